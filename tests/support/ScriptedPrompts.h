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
    // Print, preview and printer setup dialogs: which were asked for ("print 1-4", "preview",
    // "setup"), and the answers of print and setup (cancel when empty). A preview runs
    // previewHandler when one is set (a widget test can point the printer at a file and paint).
    QStringList printRequests;
    std::deque<bool> printAnswers;
    std::function<void(QPrinter&, const std::function<void(QPrinter*)>&)> previewHandler;
    // How often the wait cursor was shown, and whether it shows now.
    int waitCursorShown = 0;
    int waitCursorDepth = 0;

    QStringList Texts() const;

    platform::MsgResult Message(const QString& text, const QString& caption, platform::MsgIcon icon,
                                platform::MsgButtons buttons) override;
    std::optional<QString> OpenFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& initial) override;
    bool PrintDialog(QPrinter& printer, int minPage, int maxPage) override;
    void PrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
    bool PrinterSetup(QPrinter& printer) override;
    void ShowWaitCursor(bool on) override;

private:
    std::optional<QString> NextFile(const QString& caption);
    platform::IPrompts* m_previous;
};
