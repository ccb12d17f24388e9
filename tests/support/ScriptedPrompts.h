#pragma once
// The test double of the prompts service: records every message and file request, and answers from
// queues filled by the test (the default button, or cancel for file dialogs, when a queue is
// empty). Installs itself for its lifetime.

#include "platform/Prompts.h"

#include <QList>
#include <QStringList>
#include <deque>

struct RecordedMessage {
    QString text;
    QString caption;
    platform::MsgIcon icon;
    platform::MsgButtons buttons;
};

class ScriptedPrompts final : public platform::IPrompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    std::deque<platform::MsgResult> answers;
    std::deque<std::optional<QString>> fileAnswers;
    QList<RecordedMessage> messages;
    QStringList fileCaptions;
    // Font chooser: the fonts it was opened with, and its answers (cancel when empty).
    QList<platform::FontChoice> fontRequests;
    std::deque<std::optional<platform::FontChoice>> fontAnswers;

    QStringList Texts() const;

    platform::MsgResult Message(const QString& text, const QString& caption, platform::MsgIcon icon,
                                platform::MsgButtons buttons) override;
    std::optional<QString> OpenFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& initial) override;

private:
    std::optional<QString> NextFile(const QString& caption);
    platform::IPrompts* m_previous;
};
