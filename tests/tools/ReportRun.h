#pragma once
// Runs the program's report commands as a user would, for the report-pdfs tool: a command of the
// main frame is executed, the dialog it asks with is answered, and the report window it opens is
// printed to a PDF file and closed. Only command numbers, the dialogs' numbered controls and the
// report view's print function are used, so the tool does not depend on how a report reads rides.

#include <QDir>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class CMainFrame;
class QDialog;
class ScriptedPrompts;

// The answer to the dialog a command shows: what it does to the dialog, which it must close.
struct DialogAnswer {
    int dialogId = 0; // 0: the command shows no dialog
    std::function<void(QDialog&)> answer;
};

class ReportRun {
public:
    ReportRun(CMainFrame& frame, ScriptedPrompts& prompts, const QDir& output);

    // Runs the command with the answer and prints the one window it opens as <name>.pdf; false,
    // with the failure noted, when the dialog did not show, no window or more than one opened, the
    // report could not be printed or the program showed a message.
    bool Print(const QString& name, int command, const DialogAnswer& answer);
    // Runs the command and answers its dialog, expecting no window (a change of cyclist, a look at
    // what a dialog offers); false, with the failure noted, otherwise.
    bool Answer(const QString& what, int command, const DialogAnswer& answer);

    const QStringList& Printed() const { return m_printed; }
    // The commands whose reports were printed.
    const QSet<int>& PrintedCommands() const { return m_commands; }
    const QStringList& Failures() const { return m_failures; }
    void Fail(const QString& text);
    // A dialog did not show: its answer still waits and would answer another one, so nothing more
    // is run.
    bool Broken() const { return m_broken; }

private:
    // Runs the command; false when the dialog of the answer did not show and get answered.
    bool Run(const QString& what, int command, const DialogAnswer& answer);
    bool NoMessages(const QString& what);
    void CloseWindows();

    CMainFrame& m_frame;
    ScriptedPrompts& m_prompts;
    QDir m_output;
    QStringList m_printed;
    QSet<int> m_commands;
    QStringList m_failures;
    bool m_broken = false;
};

// Helpers for answers: the control of that number in the dialog, or a failure noted and null.
QWidget* Control(QDialog& dialog, int id);
template <typename T> T* ControlAs(QDialog& dialog, int id) {
    return qobject_cast<T*>(Control(dialog, id));
}
