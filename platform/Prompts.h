#pragma once
// One injectable service for every message box and file dialog. The program installs one that shows
// Qt dialogs; tests install a scripted double that records each message and answers from a queue.
// Without one installed, messages go to standard error and are answered with the default button.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter; // the print dialogs hand it on without using it here

namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: Yes and No with No as the default button, for a question whose safe answer
// is No.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// A font as the font chooser shows it: face, size in tenths of a point, weight (400 normal, 700
// bold) and effects.
struct FontChoice {
    QString faceName;
    int pointSize = 100;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

class IPrompts {
public:
    virtual ~IPrompts() = default;
    virtual MsgResult Message(const QString& text, const QString& caption, MsgIcon icon,
                              MsgButtons buttons) = 0;
    // A file to open or to write; nothing when the user cancels.
    virtual std::optional<QString> OpenFileName(const QString& caption, const QString& startPath,
                                                const QString& filter) = 0;
    // Several files to open; nothing when the user cancels. Without a dialog of its own for
    // this, a service offers one file.
    virtual std::optional<QStringList>
    OpenFileNames(const QString& caption, const QString& startPath, const QString& filter) {
        const std::optional<QString> one = OpenFileName(caption, startPath, filter);
        return one ? std::optional<QStringList>(QStringList{*one}) : std::nullopt;
    }
    virtual std::optional<QString> SaveFileName(const QString& caption, const QString& startPath,
                                                const QString& filter) = 0;
    // The platform's font chooser, screen fonts with effects; nothing when the user cancels.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
    // The print dialog for a job on `printer`, offering pages minPage..maxPage; the choices go
    // into the printer. False when the user cancels.
    virtual bool PrintDialog(QPrinter& printer, int minPage, int maxPage) = 0;
    // The print preview of a job on `printer`; `paint` draws every page onto the printer given.
    virtual void PrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
    // The printer and page setup; false when the user cancels.
    virtual bool PrinterSetup(QPrinter& printer) = 0;
    // Shows (true) or takes back (false) the wait cursor while a long action runs; calls nest.
    virtual void ShowWaitCursor(bool on) = 0;
};

// The installed service (never null). SetPrompts(nullptr) restores the standard-error fallback.
IPrompts& Prompts();
void SetPrompts(IPrompts* prompts);

// Shows the wait cursor for its lifetime.
class CWaitCursor {
public:
    CWaitCursor() { Prompts().ShowWaitCursor(true); }
    ~CWaitCursor() { Prompts().ShowWaitCursor(false); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// The caption of the program's own messages: its name.
QString ProgramCaption();

// Shorthand for the common case; the caption defaults to the program's name.
MsgResult MessageBox(const QString& text, const QString& caption = ProgramCaption(),
                     MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);
// A message with the program's name as its caption.
MsgResult MessageBox(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok);
// The program's everyday messages: its name as the caption, the icon of their kind.
MsgResult ShowError(const QString& text, MsgButtons buttons = MsgButtons::Ok);
MsgResult ShowWarning(const QString& text, MsgButtons buttons = MsgButtons::Ok);
MsgResult ShowInformation(const QString& text, MsgButtons buttons = MsgButtons::Ok);

} // namespace platform
