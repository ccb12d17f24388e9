/*
 * Sends every message through the service installed with SetPrompts, or through a built-in
 * fallback that prints the caption and text to standard error and answers at once without asking
 * anyone. The Show* helpers add the program's name as the caption and the icon of their kind, then
 * go through MessageBox to Prompts().Message, which looks up the installed service on each call.
 */
#include "platform/Prompts.h"

#include <cstdio>

namespace platform {

namespace {

class CStandardErrorPrompts final : public IPrompts {
public:
    MsgResult Message(const QString& text, const QString& caption, MsgIcon,
                      MsgButtons buttons) override {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        // The fallback's answer for each button set: Yes for YesNo and YesNoCancel, No for
        // YesNoDefaultNo, Cancel (never Retry) for RetryCancel, and Ok for Ok and OkCancel.
        switch (buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::Yes;
        case MsgButtons::YesNoDefaultNo:
            return MsgResult::No;
        case MsgButtons::RetryCancel:
            return MsgResult::Cancel;
        default:
            return MsgResult::Ok;
        }
    }
    // Dialogs answer as if cancelled: no file name, no font, and false from the print and setup
    // dialogs. The wait cursor is ignored.
    std::optional<QString> OpenFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<FontChoice> ChooseFont(const FontChoice&) override { return std::nullopt; }
    bool PrintDialog(QPrinter&, int, int) override { return false; }
    void PrintPreview(QPrinter&, const std::function<void(QPrinter*)>&) override {}
    bool PrinterSetup(QPrinter&) override { return false; }
    void ShowWaitCursor(bool) override {}
};

CStandardErrorPrompts g_fallback;
// The pointer is stored as given and is not owned, so an installed service has to outlive its
// installation.
IPrompts* g_installed = nullptr;

} // namespace

IPrompts& Prompts() {
    return g_installed ? *g_installed : g_fallback;
}

void SetPrompts(IPrompts* prompts) {
    g_installed = prompts;
}

MsgResult MessageBox(const QString& text, const QString& caption, MsgIcon icon,
                     MsgButtons buttons) {
    return Prompts().Message(text, caption, icon, buttons);
}

QString ProgramCaption() {
    return QStringLiteral("Cranksheet");
}

MsgResult MessageBox(const QString& text, MsgIcon icon, MsgButtons buttons) {
    return MessageBox(text, ProgramCaption(), icon, buttons);
}

MsgResult ShowError(const QString& text, MsgButtons buttons) {
    return MessageBox(text, MsgIcon::Error, buttons);
}

MsgResult ShowWarning(const QString& text, MsgButtons buttons) {
    return MessageBox(text, MsgIcon::Warning, buttons);
}

MsgResult ShowInformation(const QString& text, MsgButtons buttons) {
    return MessageBox(text, MsgIcon::Information, buttons);
}

} // namespace platform
