/*
 * Drives report commands through the main frame's router, one at a time. Run first registers the
 * answer for the expected dialog, then executes the command and drains events. Print and Answer
 * both go through Run, then compare the open child windows with those open before, close every
 * window but the first, and turn any message the program showed into a failure. After one dialog
 * fails to show, the run is broken and every later call returns false at once.
 */
#include "tests/tools/ReportRun.h"

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/page/RkScrollView.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <cstdio>

namespace {

// processEvents does not deliver DeferredDelete events; sending them here destroys windows closed
// with deleteLater before the next count.
void Events() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

QWidget* Control(QDialog& dialog, int id) {
    // Controls are found by an object name equal to their number.
    QWidget* control = dialog.findChild<QWidget*>(QString::number(id));
    if (!control)
        std::fprintf(stderr, "dialog %s has no control %d\n", qPrintable(dialog.objectName()), id);
    return control;
}

ReportRun::ReportRun(CMainFrame& frame, ScriptedPrompts& prompts, const QDir& output)
    : m_frame(frame), m_prompts(prompts), m_output(output) {}

void ReportRun::Fail(const QString& text) {
    std::fprintf(stderr, "FAILED %s\n", qPrintable(text));
    m_failures << text;
}

bool ReportRun::Run(const QString& what, int command, const DialogAnswer& answer) {
    if (m_broken)
        return false;
    // Shared with the handler copy that WhenShown keeps. An answer without a dialog starts out
    // answered.
    auto answered = std::make_shared<bool>(answer.dialogId == 0);
    if (answer.dialogId != 0)
        WhenShown(answer.dialogId, [answered, step = answer.answer](QDialog& dialog) {
            *answered = true;
            step(dialog);
            // An answer that could not make its choice leaves the dialog open: nothing opens.
            if (dialog.isVisible())
                dialog.reject();
        });
    // The handler is registered before the command runs, so it is already in place when the
    // command shows its dialog.
    if (!m_frame.Router().Execute(command)) {
        Fail(QStringLiteral("%1: command %2 did not run").arg(what).arg(command));
        return false;
    }
    Events();
    if (!*answered) {
        // The unused handler still waits for that dialog number and could answer a later command's
        // dialog, so the run stops here.
        m_broken = true;
        Fail(QStringLiteral("%1: dialog %2 did not show").arg(what).arg(answer.dialogId));
        return false;
    }
    return true;
}

bool ReportRun::NoMessages(const QString& what) {
    const QStringList texts = m_prompts.Texts();
    // Cleared in every case, so messages from one command are never charged to the next.
    m_prompts.messages.clear();
    if (texts.isEmpty())
        return true;
    Fail(QStringLiteral("%1: the program said: %2").arg(what, texts.join(QStringLiteral(" | "))));
    return false;
}

void ReportRun::CloseWindows() {
    // Every report window goes; the calendar of the start stays as the program keeps it.
    const QList<CChildFrame*> windows = m_frame.Documents().OpenWindows();
    // Starts at 1, so the first open window stays open.
    for (qsizetype i = 1; i < windows.size(); ++i)
        windows[i]->close();
    Events();
}

bool ReportRun::Answer(const QString& what, int command, const DialogAnswer& answer) {
    const qsizetype before = m_frame.Documents().OpenWindows().size();
    bool ok = Run(what, command, answer);
    if (ok && m_frame.Documents().OpenWindows().size() != before) {
        Fail(what + QStringLiteral(": a window opened"));
        ok = false;
    }
    CloseWindows();
    return NoMessages(what) && ok;
}

bool ReportRun::Print(const QString& name, int command, const DialogAnswer& answer) {
    // Windows are compared by pointer, not by count, so a window that closed while another opened
    // is still caught.
    const QList<CChildFrame*> before = m_frame.Documents().OpenWindows();
    bool ok = Run(name, command, answer);
    QList<CChildFrame*> opened;
    for (CChildFrame* window : m_frame.Documents().OpenWindows())
        if (!before.contains(window))
            opened << window;
    if (ok && opened.size() != 1) {
        Fail(QStringLiteral("%1: %2 windows opened").arg(name).arg(opened.size()));
        ok = false;
    }
    if (ok) {
        // opened holds exactly one window here, so opened[0] is valid.
        auto* view = dynamic_cast<CRkScrollView*>(opened[0]->View());
        const QString path = m_output.filePath(name + QStringLiteral(".pdf"));
        if (!view) {
            Fail(name + QStringLiteral(": the window is no report"));
            ok = false;
        } else if (!view->PrintToPdf(path)) {
            Fail(name + QStringLiteral(": not printed"));
            ok = false;
        } else {
            // Only reports that actually printed count toward the coverage check.
            m_printed << name;
            m_commands.insert(command);
            std::printf("%s\n", qPrintable(path));
            std::fflush(stdout);
        }
    }
    // Windows close even after a failure, so the next command starts from the same state.
    CloseWindows();
    // NoMessages comes first so that it runs, and clears the prompts, even when ok is false.
    return NoMessages(name) && ok;
}
