/*
 * Each method builds its Qt dialog on the stack, runs it modally and translates the outcome.
 * Cancelling gives an empty optional or false, and the file dialogs also give nothing when the
 * first selection is empty.
 */
#pragma once
// The prompts service of the running program: Qt's message boxes, file dialogs, font dialog and
// print dialogs, parented to the active window.

#include "platform/Prompts.h"

class CQtPrompts final : public platform::IPrompts {
public:
    // A box closed without a button answers Ok, No or Cancel, depending on the buttons shown.
    platform::MsgResult Message(const QString& text, const QString& caption, platform::MsgIcon icon,
                                platform::MsgButtons buttons) override;
    std::optional<QString> OpenFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    std::optional<QStringList> OpenFileNames(const QString& caption, const QString& startPath,
                                             const QString& filter) override;
    std::optional<QString> SaveFileName(const QString& caption, const QString& startPath,
                                        const QString& filter) override;
    // Point sizes travel in tenths of a point, so 105 means 10.5 points.
    std::optional<platform::FontChoice> ChooseFont(const platform::FontChoice& initial) override;
    bool PrintDialog(QPrinter& printer, int minPage, int maxPage) override;
    void PrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
    bool PrinterSetup(QPrinter& printer) override;
    void ShowWaitCursor(bool on) override;
};
