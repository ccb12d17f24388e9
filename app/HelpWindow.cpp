/*
 * A separate top-level window over its owner holding a QTextBrowser and a toolbar. ShowPage loads
 * a page from the guide's resource root and brings the window to the front; Back and Forward
 * follow the browser's history, and the title follows the title of the page shown. The window
 * deletes itself when closed.
 */
#include "app/HelpWindow.h"

#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// ShowPage puts this in front of a page name and CurrentPage strips it, so
// "units.html#conversions" loads "qrc:/help/units.html#conversions" and reads back as
// "units.html#conversions"; a source outside the root comes back as its full URL.
const QString kGuideRoot = QStringLiteral("qrc:/help/");
}

CHelpWindow::CHelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this)) {
    // CHelpCommands::PageFor looks for this name to answer help asked from within the help window
    // with the contents page.
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Cranksheet Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenLinks(true);
    // Links outside the guide open in the desktop's browser.
    m_browser->setOpenExternalLinks(true);

    auto* bar = new QToolBar(this);
    QAction* contents = bar->addAction(QStringLiteral("&Contents"));
    QAction* back = bar->addAction(QStringLiteral("&Back"));
    QAction* forward = bar->addAction(QStringLiteral("&Forward"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled; backwardAvailable and forwardAvailable turn them on once the browser
    // has history to go to.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QAction::triggered, this, [this] { ShowPage(ContentsPage()); });
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        // A page with no title of its own leaves the plain window title.
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Cranksheet Help")
                                       : QStringLiteral("Cranksheet Help - %1").arg(title));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(720, 640);
}

void CHelpWindow::ShowPage(const QString& page) {
    m_browser->setSource(QUrl(kGuideRoot + page));
    show();
    raise();
    activateWindow();
}

QString CHelpWindow::CurrentPage() const {
    const QString url = m_browser->source().toString();
    return url.startsWith(kGuideRoot) ? url.mid(kGuideRoot.size()) : url;
}
