#pragma once
// The user guide's window: a browser over the guide's pages, shipped in the program's resources
// under qrc:/help/, with Contents, Back and Forward. One window serves every help request; it is
// made over the window that asked, so that it can be used beside an open dialog.

#include <QWidget>

class QTextBrowser;

class CHelpWindow : public QWidget {
public:
    explicit CHelpWindow(QWidget* owner);

    // Shows a page of the guide by file name ("ride-editor.html", or with an #anchor).
    void ShowPage(const QString& page);
    QString CurrentPage() const;
    QTextBrowser& Browser() const { return *m_browser; }

    static QString ContentsPage() { return QStringLiteral("index.html"); }

private:
    QTextBrowser* m_browser;
};
