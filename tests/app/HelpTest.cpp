// The help: Help Topics opens the user guide's contents, every page of the guide is in the
// program, F1 opens the page of the active window or of the dialog in front, and context help
// opens the page of the window clicked next.
#include "tests/app/FrameFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Screenshots.h"

#include "app/HelpCommands.h"
#include "app/HelpWindow.h"
#include "resources/Commands.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The seven pages of the user guide, loaded from qrc:/help/.
const char* const kGuidePages[] = {"index.html",     "getting-started.html", "ride-editor.html",
                                   "equipment.html", "reports.html",         "backup.html",
                                   "units.html"};

// Help() finds the frame's CHelpCommands child and dereferences it without a check; ShownPage
// reports "none" unless the help window exists and is visible.
class HelpTest : public FrameTest {
protected:
    CHelpCommands& Help() { return *frame->findChild<CHelpCommands*>(); }
    QString ShownPage() {
        CHelpWindow* window = Help().Window();
        return window && window->isVisible() ? window->CurrentPage() : QStringLiteral("none");
    }
};

using HelpScreenshots = ScreenshotSuite<HelpTest>;

} // namespace

TEST_F(HelpTest, HelpTopicsOpensTheContentsAndEveryPageIsThere) {
    ASSERT_TRUE(frame->Action(kCmdHelpTopics)->isEnabled());
    EXPECT_TRUE(frame->Action(kCmdHelp)->isEnabled());
    EXPECT_TRUE(frame->Action(kCmdContextHelp)->isEnabled());
    frame->ExecuteCommand(kCmdHelpTopics);
    EXPECT_EQ(ShownPage(), QStringLiteral("index.html"));

    QTextBrowser& browser = Help().Window()->Browser();
    const QString contents = browser.toHtml();
    // Every page except the index must be linked from the contents, and must load with a title and
    // more than 400 characters of text.
    for (const char* page : kGuidePages) {
        SCOPED_TRACE(page);
        if (QLatin1String(page) != QLatin1String("index.html")) {
            EXPECT_TRUE(contents.contains(QLatin1String(page))) << "not in the contents";
        }
        browser.setSource(QUrl(QStringLiteral("qrc:/help/") + QLatin1String(page)));
        EXPECT_FALSE(browser.documentTitle().isEmpty());
        EXPECT_GT(browser.toPlainText().size(), 400);
    }
}

TEST_F(HelpTest, F1OpensThePageOfTheActiveWindow) {
    frame->ExecuteCommand(kCmdHelp);
    // With no document window open, F1 falls back to the getting-started page.
    EXPECT_EQ(ShownPage(), QStringLiteral("getting-started.html"));

    const struct {
        const char* viewClass;
        const char* page;
    } cases[] = {
        {"CCranksheetView", "ride-editor.html"},
        {"CCalendarView", "reports.html"},
        {"CStatsLifetimeView", "reports.html"},
        {"CMaintHistoryView", "equipment.html"},
    };
    // Each case gets its own resource id, counting up from 900.
    int resource = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewClass);
        ASSERT_NE(Open(AddType(resource++, QString::fromLatin1(c.viewClass))), nullptr);
        // The key goes to the main window, in front of the guide opened before.
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame.get(), Qt::Key_F1);
        EXPECT_EQ(ShownPage(), QString::fromLatin1(c.page));
    }
}

TEST_F(HelpTest, F1InADialogOpensItsPageOverIt) {
    QDialog dialog(frame.get());
    dialog.setObjectName(QStringLiteral("208")); // a unit conversion dialog
    auto* field = new QLineEdit(&dialog);
    // QPointer turns null if the help window is deleted along with the dialog, so the ASSERT below
    // catches that.
    QPointer<CHelpWindow> shownOver;
    // Runs once the dialog is shown inside exec; reject ends exec so the checks after it can run.
    WhenShown(QStringLiteral("208"), [&](QDialog&) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_F1);
        shownOver = Help().Window();
        EXPECT_EQ(ShownPage(), QStringLiteral("units.html#conversions"));
        dialog.reject();
    });
    dialog.exec();
    ASSERT_TRUE(shownOver);
    // A page opened from a dialog is parented to that dialog, not to the frame.
    EXPECT_EQ(shownOver->parentWidget(), &dialog);
}

TEST_F(HelpTest, ContextHelpOpensThePageOfTheWindowClicked) {
    RecordingView* editor = Open(AddType(901, QStringLiteral("CCranksheetView")));
    ASSERT_NE(editor, nullptr);
    frame->ExecuteCommand(kCmdContextHelp);
    // Context help mode puts up the What's This cursor until a window is clicked.
    ASSERT_TRUE(Help().InContextHelp());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    QTest::mouseClick(editor, Qt::LeftButton);
    EXPECT_FALSE(Help().InContextHelp());
    // The click ends the mode and removes the override cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ShownPage(), QStringLiteral("ride-editor.html"));

    // Esc leaves the mode and opens nothing.
    Help().Window()->close();
    frame->ExecuteCommand(kCmdContextHelp);
    // Escape ends the mode without opening a page; the guide was closed first, so "none" shows
    // nothing opened.
    QTest::keyClick(frame.get(), Qt::Key_Escape);
    EXPECT_FALSE(Help().InContextHelp());
    EXPECT_EQ(ShownPage(), QStringLiteral("none"));
}

TEST_F(HelpScreenshots, EveryPageOfTheGuide) {
    for (const char* page : kGuidePages) {
        Help().OpenPage(QString::fromLatin1(page));
        QApplication::processEvents();
        // Each image is named after its page without the extension, as help-index.png for
        // index.html.
        Help().Window()->grab().save(
            QStringLiteral("%1/help-%2.png")
                .arg(folder, QString::fromLatin1(page).section(u'.', 0, 0)));
    }
}
