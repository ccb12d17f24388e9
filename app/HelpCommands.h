#pragma once
// The help commands: Help Topics opens the user guide's contents, F1 the guide's page about the
// active window (a document window, or the dialog in front), and context help (Shift+F1) turns
// the pointer into a question mark until a click chooses the window whose page opens.

#include <QObject>
#include <QPointer>

class CHelpWindow;
class CMainFrame;
class QWidget;

class CHelpCommands : public QObject {
    Q_OBJECT
public:
    explicit CHelpCommands(CMainFrame& frame);
    ~CHelpCommands() override;

    // The guide's page about the window that holds the widget: a dialog, a document window by its
    // view, or the main window.
    static QString PageFor(const QWidget* widget);
    // The page about the active document window, or the first steps when none is open.
    QString PageForActiveWindow() const;

    // Opens the page in the help window, over the dialog in front when there is one.
    void OpenPage(const QString& page);
    CHelpWindow* Window() const;

    void StartContextHelp();
    bool InContextHelp() const { return m_contextHelp; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndContextHelp();

    CMainFrame* m_frame;
    QPointer<CHelpWindow> m_window;
    bool m_contextHelp = false;
};
