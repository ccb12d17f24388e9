// The frame's course and cyclist commands: refused while a ride is being added or edited, and the
// current cyclist chosen through "&Change" reaching the status bar and every open ride editor.
#include "tests/setup/DialogDriver.h"
#include "tests/setup/SetupFixture.h"

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "core/Document.h"
#include "core/DocumentView.h"
#include "core/RideEditState.h"
#include "resources/Commands.h"
#include "setup/SetupCommands.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

namespace {

// A ride editor stand-in that counts how often it was told to reload its lists.
class ListReloadCounter final : public QWidget, public CDocumentView {
public:
    // Built by the view factory in OpenRideEditor, so the document it wraps is the one that type's
    // document factory has just made.
    ListReloadCounter(CDocument& doc, QWidget* parent) : QWidget(parent), CDocumentView(doc) {}
    QWidget* ViewWidget() override { return this; }
    void Redraw() override { update(); }
    void ReloadLists() override { ++reloads; }
    int reloads = 0;
};

class SetupCommandsTest : public SetupFixture {
protected:
    // The fixture's database, prompts, state and units come first because the frame is built on
    // state and units; the setup commands are registered before show so each command id has an
    // action and a handler.
    void SetUp() override {
        SetupFixture::SetUp();
        frame = std::make_unique<CMainFrame>(state, units);
        RegisterSetupCommands(*frame);
        frame->show();
    }
    // The frame and its open windows are destroyed first, while everything the fixture owns still
    // exists.
    void TearDown() override {
        frame.reset();
        SetupFixture::TearDown();
    }
    ListReloadCounter* OpenRideEditor() {
        // Each call registers another type numbered 103 whose view is the counter, then opens one
        // window of that type.
        CDocumentTemplate& type = frame->Documents().CreateType(
            103, QStringLiteral("CTestDoc"), QStringLiteral("CTestRideEditor"),
            [] { return std::make_unique<CDocument>(); },
            [](CDocument& doc, QWidget* parent) { return new ListReloadCounter(doc, parent); });
        CChildFrame* child = frame->Documents().OpenNewWindow(type);
        // The cast holds because the view factory above made the view; a window that failed to
        // open gives null, which the callers assert against.
        return child ? static_cast<ListReloadCounter*>(child->View()) : nullptr;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(SetupCommandsTest, EveryOneIsRefusedWhileARideIsBeingEdited) {
    for (int id : {kCmdSetupCourses, kCmdSetupCyclists, kCmdChangeCyclist, kCmdSetupRideTypes,
                   kCmdSetupDifficultyTypes, kCmdSetupWeatherTypes, kCmdSystemSetup}) {
        // Each action starts enabled, also after the Clear at the end of the previous round, so
        // the refusal comes from the handler at run time and not from a disabled action.
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
        prompts.messages.clear();
        RideEditState().SetEditing(true);
        EXPECT_FALSE(frame->Router().Execute(id)) << id;
        ASSERT_EQ(prompts.messages.size(), 1) << id;
        EXPECT_EQ(prompts.messages[0].text,
                  QStringLiteral(
                      "Cannot Configure System, Add or Edit Components while editing a ride."));
        EXPECT_EQ(prompts.messages[0].caption, QStringLiteral("Cranksheet"));
        // Editing is still set, so this run has both flags on and is refused as well; only the
        // first refusal's message is checked.
        RideEditState().SetAdding(true);
        EXPECT_FALSE(frame->Router().Execute(id)) << id;
        RideEditState().Clear();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SetupCommandsTest, ChangeSetsTheCurrentCyclistForEveryOpenWindow) {
    AddCyclist(100, QStringLiteral("Bob"));
    AddCyclist(101, QStringLiteral("alice"));
    ListReloadCounter* editor = OpenRideEditor();
    ASSERT_NE(editor, nullptr);

    // Handles dialog 173 when the Execute below opens it: picks the item by its text in combo
    // 1239, then clicks control 1.
    WhenShown(173, [](QDialog& dlg) {
        auto* list = Control<QComboBox>(dlg, 1239);
        list->setCurrentIndex(list->findText(QStringLiteral("Bob")));
        Click(dlg, 1);
    });
    EXPECT_TRUE(frame->Router().Execute(kCmdChangeCyclist));
    EXPECT_EQ(state.CurCyclistID(), 100);
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Bob"));
    // One confirmed change reloads the open editor's lists exactly once.
    EXPECT_EQ(editor->reloads, 1);
    bool shown = false;
    for (QLabel* pane : frame->statusBar()->findChildren<QLabel*>())
        shown = shown || pane->text() == QStringLiteral("Cyclist: Bob");
    EXPECT_TRUE(shown);

    // The course and cyclist lists open from their commands too.
    WhenShown(161, [](QDialog& dlg) { Click(dlg, 2); });
    EXPECT_TRUE(frame->Router().Execute(kCmdSetupCourses));
    WhenShown(171, [](QDialog& dlg) { Click(dlg, 2); });
    EXPECT_TRUE(frame->Router().Execute(kCmdSetupCyclists));
    // Neither the change nor opening and closing the two lists raised a prompt.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
