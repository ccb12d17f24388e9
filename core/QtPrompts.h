#pragma once
// The prompts service of the running program: Qt's message boxes, file dialogs and font dialog,
// parented to the active window.

#include "platform/Prompts.h"

class CQtPrompts final : public platform::IPrompts {
public:
    platform::MsgResult Message(const QString& text, const QString& caption, platform::MsgIcon icon,
                                platform::MsgButtons buttons) override;
    std::optional<QString> OpenFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& initial) override;
};
