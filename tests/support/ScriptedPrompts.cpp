/*
 * Each call appends what was asked to a public list, then takes the next answer from the matching
 * queue the test filled, falling back to cancel or to the dialog's default button when that queue
 * is empty. The constructor installs the object as the prompts service and keeps the one before it
 * in m_previous.
 */
#include "tests/support/ScriptedPrompts.h"

using namespace platform;

namespace {

// The next scripted answer, or nothing (cancel) when the test gave no more.
template <typename T> std::optional<T> PopAnswer(std::deque<std::optional<T>>& queue) {
    // An empty queue means cancel; an answer queued as nullopt cancels too.
    if (queue.empty())
        return std::nullopt;
    std::optional<T> r = std::move(queue.front());
    queue.pop_front();
    return r;
}

} // namespace

ScriptedPrompts::ScriptedPrompts() : m_previous(&Prompts()) {
    SetPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts() {
    SetPrompts(nullptr);
}

QStringList ScriptedPrompts::Texts() const {
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

MsgResult ScriptedPrompts::Message(const QString& text, const QString& caption, MsgIcon icon,
                                   MsgButtons buttons) {
    messages.append({text, caption, icon, buttons});
    // A queued answer is taken whatever buttons the message has.
    if (!answers.empty()) {
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // Without a queued answer the default button wins: YesNo and YesNoCancel give Yes,
    // YesNoDefaultNo gives No, RetryCancel gives Retry, and any other set gives Ok.
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::YesNoDefaultNo:
        return MsgResult::No;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    default:
        return MsgResult::Ok;
    }
}

std::optional<QString> ScriptedPrompts::NextFile(const QString& caption) {
    fileCaptions << caption;
    return PopAnswer(fileAnswers);
}

std::optional<QString> ScriptedPrompts::OpenFileName(const QString& caption, const QString&,
                                                     const QString&) {
    return NextFile(caption);
}

std::optional<QString> ScriptedPrompts::SaveFileName(const QString& caption, const QString&,
                                                     const QString&) {
    return NextFile(caption);
}

std::optional<FontChoice> ScriptedPrompts::ChooseFont(const FontChoice& initial) {
    fontRequests << initial;
    return PopAnswer(fontAnswers);
}

// The page range is recorded as text, so pages 1 to 4 give "print 1-4"; an empty queue means the
// user cancelled.
bool ScriptedPrompts::PrintDialog(QPrinter&, int minPage, int maxPage) {
    printRequests << QStringLiteral("print %1-%2").arg(minPage).arg(maxPage);
    if (printAnswers.empty())
        return false;
    const bool answer = printAnswers.front();
    printAnswers.pop_front();
    return answer;
}

// A preview takes no answer; without a previewHandler nothing is painted.
void ScriptedPrompts::PrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    printRequests << QStringLiteral("preview");
    if (previewHandler)
        previewHandler(printer, paint);
}

// This shares printAnswers with PrintDialog, so answers are taken in the order the two dialogs
// open.
bool ScriptedPrompts::PrinterSetup(QPrinter&) {
    printRequests << QStringLiteral("setup");
    if (printAnswers.empty())
        return false;
    const bool answer = printAnswers.front();
    printAnswers.pop_front();
    return answer;
}

// waitCursorShown counts only the times it was turned on, while waitCursorDepth rises and falls,
// so balanced calls bring it back to zero.
void ScriptedPrompts::ShowWaitCursor(bool on) {
    if (on)
        ++waitCursorShown;
    waitCursorDepth += on ? 1 : -1;
}
