// Document types and windows, the refresh of every open window, and the application commands
// that work today: Font and About.
#include "tests/app/FrameFixture.h"

#include "app/AboutDlg.h"
#include "core/DocumentTypes.h"
#include "resources/Commands.h"
#include "tests/support/ModalDriver.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A document whose OnNewDocument returns false, so it cannot be set up; no window may appear for
// it.
class RefusingDocument final : public CDocument {
public:
    bool OnNewDocument() override { return false; }
};

} // namespace

// Builds every row of DocumentTypeRows as a type, then checks type lookup, duplicate registration
// and window numbering on the calendar type.
TEST_F(FrameTest, EveryTypeCreatedOnlyRegisteredOnesListedWindowsNumbered) {
    CDocumentRegistry& docs = frame->Documents();
    CDocumentTemplate* calendar = nullptr;
    for (const DocumentTypeRow& row : DocumentTypeRows()) {
        CDocumentTemplate& t = AddType(row.resourceId, QString::fromLatin1(row.viewClass));
        if (row.resourceId == kCalendarType)
            calendar = &t;
    }
    // The sixteen of the system and the Service Due list.
    ASSERT_EQ(docs.Types().size(), 17u);
    // Types() keeps creation order, so index 0 is the first row of DocumentTypeRows.
    EXPECT_EQ(docs.Types()[0]->Strings().docName, QStringLiteral("Ride Editor"));
    EXPECT_EQ(docs.FindType(QStringLiteral("CStatsCourse"))->ResourceId(), 110);
    EXPECT_EQ(docs.FindType(QStringLiteral("CStatsCourse"))->Strings().regFileTypeName,
              QStringLiteral("Ride List Document"));
    EXPECT_EQ(docs.FindType(QStringLiteral("Nothing")), nullptr);

    // Registering the same template twice must leave exactly one entry, pointing at that template.
    docs.RegisterType(*calendar);
    docs.RegisterType(*calendar);
    ASSERT_EQ(docs.RegisteredTypes().size(), 1u);
    EXPECT_EQ(docs.RegisteredTypes()[0], calendar);

    RecordingView* first = Open(*calendar);
    RecordingView* second = Open(*calendar);
    ASSERT_TRUE(first && second);
    // Each type numbers its windows from 1, in opening order, after its document name.
    EXPECT_EQ(first->Document().Title(), QStringLiteral("Calendar1"));
    EXPECT_EQ(second->Document().Title(), QStringLiteral("Calendar2"));
    EXPECT_EQ(first->Document().ResourceId(), 107);
    ASSERT_EQ(docs.OpenWindows().size(), 2);

    // A document's title is its window's title; closing the window deletes the document.
    first->Document().SetTitle(QStringLiteral("Calendar March 2004"));
    // OpenWindows keeps opening order, so index 0 is the first calendar's window, which now
    // carries the new document title.
    EXPECT_EQ(docs.OpenWindows()[0]->windowTitle(), QStringLiteral("Calendar March 2004"));
    // QPointer turns null when the document object is destroyed, which is how its deletion with
    // the window is seen.
    QPointer<CDocument> doc = &first->Document();
    docs.OpenWindows()[0]->close();
    // Flushes deferred-delete events, so objects whose deletion was deferred are gone before the
    // checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(doc.isNull());
    EXPECT_EQ(docs.OpenWindows().size(), 1);
}

// A document refusing OnNewDocument and an empty view factory must each give nullptr and leave no
// window, and the frame stays on menu 102, its menu while no window is open.
TEST_F(FrameTest, NoWindowWhenTheDocumentOrViewCannotBeMade) {
    CDocumentRegistry& docs = frame->Documents();
    CDocumentTemplate& refusing = docs.CreateType(
        108, "CStatsYearDoc", "CStatsYearView", [] { return std::make_unique<RefusingDocument>(); },
        [](CDocument& d, QWidget* p) { return new RecordingView(d, p); });
    CDocumentTemplate& viewless = docs.CreateType(109, "DataForPlotDoc", "DataForPlotView",
                                                  [] { return std::make_unique<CDocument>(); }, {});
    EXPECT_EQ(docs.OpenNewWindow(refusing), nullptr);
    EXPECT_EQ(docs.OpenNewWindow(viewless), nullptr);
    EXPECT_TRUE(docs.OpenWindows().isEmpty());
    EXPECT_EQ(frame->CurrentMenuId(), 102);
}

// Each case sets the three refresh flags and says how often the Ride Editor window and the two
// other windows get each call, and whether the editor's document is retitled.
TEST_F(FrameTest, RefreshAllWindowsTreatsTheRideEditorAndOtherWindowsApart) {
    struct Case {
        const char* name;
        bool retitle, reloadLists, redraw;
        // The fields run reloadLists, recompute, redraw, commands: {1, 0, 1, {}} is one reload, no
        // recompute and one redraw, the editor's share under "everything", while the other windows
        // recompute and redraw but never reload.
        ViewCalls editor, other; // calls expected per window
        bool editorRetitled;
    };
    const Case cases[] = {
        {"everything", true, true, true, {1, 0, 1, {}}, {0, 1, 1, {}}, true},
        {"retitle only", true, false, false, {0, 0, 0, {}}, {0, 0, 0, {}}, true},
        {"lists only", false, true, false, {1, 0, 0, {}}, {0, 0, 0, {}}, false},
        {"redraw only", false, false, true, {0, 0, 1, {}}, {0, 1, 1, {}}, false},
        {"nothing", false, false, false, {0, 0, 0, {}}, {0, 0, 0, {}}, false},
    };
    CDocumentTemplate& editorType = AddType(kRideEditorType, QStringLiteral("CCranksheetView"));
    CDocumentTemplate& reportType = AddType(kReportType, QStringLiteral("CStatsBikeView"));
    CDocumentTemplate& calendarType = AddType(kCalendarType, QStringLiteral("CCalendarView"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows are opened afresh for each case, so every counter starts at zero.
        RecordingView* editor = Open(editorType);
        RecordingView* report = Open(reportType);
        RecordingView* calendar = Open(calendarType);
        frame->RefreshAllWindows(c.retitle, c.reloadLists, c.redraw);
        for (RecordingView* v : {editor, report, calendar}) {
            const ViewCalls& want = v == editor ? c.editor : c.other;
            EXPECT_EQ(v->calls.reloadLists, want.reloadLists);
            EXPECT_EQ(v->calls.recompute, want.recompute);
            EXPECT_EQ(v->calls.redraw, want.redraw);
        }
        // Only the editor's document takes the editor title, and only when the case asks for a
        // retitle.
        EXPECT_EQ(editor->Document().Title() == QStringLiteral("Cranksheet Ride Editor"),
                  c.editorRetitled);
        EXPECT_NE(report->Document().Title(), QStringLiteral("Cranksheet Ride Editor"));
        // Closes and deletes every window so the next case starts with none open.
        frame->WindowArea().closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The Font command seeds the chooser from the stored font, stores an accepted choice field by
// field and refreshes every window as RefreshAllWindows does with all three flags; Cancel stores
// and refreshes nothing.
TEST_F(FrameTest, FontStartsFromTheReportFontStoresTheChoiceAndRefreshesEveryWindow) {
    RecordingView* report = Open(AddType(kReportType, QStringLiteral("CStatsBikeView")));
    RecordingView* editor = Open(AddType(kRideEditorType, QStringLiteral("CCranksheetView")));
    state.Font().characterSet = 0;

    // Cancel changes nothing and refreshes nothing.
    frame->Action(kCmdFont)->trigger();
    // No answer is queued, so the scripted chooser cancels; the request still records what the
    // chooser was seeded with.
    ASSERT_EQ(prompts.fontRequests.size(), 1);
    EXPECT_EQ(prompts.fontRequests[0].faceName, QStringLiteral("Arial"));
    // Point sizes are in tenths of a point: 100 is 10 points, and 120 below is 12.
    EXPECT_EQ(prompts.fontRequests[0].pointSize, 100);
    EXPECT_EQ(prompts.fontRequests[0].weight, 400);
    EXPECT_EQ(state.Font().faceName, QStringLiteral("Arial"));
    EXPECT_EQ(report->calls.redraw, 0);

    // FontChoice fields run face, size in tenths, weight, then italic, underline and strikeout, as
    // the checks below show.
    prompts.fontAnswers.push_back(
        platform::FontChoice{QStringLiteral("Liberation Serif"), 120, 700, true, false, true});
    frame->Action(kCmdFont)->trigger();
    const FontSettings& f = state.Font();
    EXPECT_EQ(f.faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f.pointSize, 120);
    // The height is the negated pixel size: 120 tenths is 12 points, 12 × 96 / 72 = 16 pixels,
    // stored as -16.
    EXPECT_EQ(f.height, -16); // 12 points on a 96 dots-per-inch screen
    EXPECT_EQ(f.weight, 700);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.underline, 0);
    EXPECT_EQ(f.strikeout, 1);
    EXPECT_EQ(f.characterSet, 0); // not the chooser's business
    // One accepted choice refreshes like RefreshAllWindows(true, true, true): the report
    // recomputes and redraws, and the editor reloads its lists and is retitled.
    EXPECT_EQ(report->calls.recompute, 1);
    EXPECT_EQ(report->calls.redraw, 1);
    EXPECT_EQ(editor->calls.reloadLists, 1);
    EXPECT_EQ(editor->Document().Title(), QStringLiteral("Cranksheet Ride Editor"));

    // The next choice starts from the stored one; a choice without face or size keeps those.
    prompts.fontAnswers.push_back(platform::FontChoice{QString(), 0, 400, false, false, false});
    frame->Action(kCmdFont)->trigger();
    // Index 2 is the third request, after the cancelled one and the accepted one; it is seeded
    // with the face and size stored by the second.
    EXPECT_EQ(prompts.fontRequests[2].faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(prompts.fontRequests[2].pointSize, 120);
    EXPECT_EQ(state.Font().faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(state.Font().pointSize, 120);
    // An empty face and a size of 0 keep the stored values, while the weight of 400 still replaces
    // 700.
    EXPECT_EQ(state.Font().weight, 400);
}

// Checks the About box on screen, then closes it with its OK button.
void CheckAbout(QWidget* modal, bool& seen) {
    // qobject_cast gives null for any other dialog class; the ASSERT then returns from this helper
    // before seen is set.
    auto* dlg = qobject_cast<CAboutDlg*>(modal);
    ASSERT_NE(dlg, nullptr);
    seen = true;
    // The dialog and its controls are found by numeric object names: 100 for the dialog, 102 for
    // the icon and 1 for OK.
    EXPECT_EQ(dlg->objectName(), QStringLiteral("100"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("About Cranksheet"));
    auto* icon = dlg->findChild<QLabel*>(QStringLiteral("102"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    QLabel* text = nullptr;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Cranksheet(TM)  Version 3.0.1.2"))
            text = l;
    ASSERT_NE(text, nullptr);
    auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // The icon stands left of the whole text, and OK below both at the right.
    auto at = [dlg](QWidget* w) { return QRect(w->mapTo(dlg, QPoint()), w->size()); };
    EXPECT_LT(at(icon).right(), at(text).left());
    // A label at least as wide as its size hint shows its text unclipped.
    EXPECT_GE(text->width(), text->sizeHint().width());
    EXPECT_GT(at(ok).top(), std::max(at(icon).bottom(), at(text).bottom()));
    EXPECT_GE(at(ok).right(), at(text).right());
    ok->click();
}

TEST_F(FrameTest, AboutShowsDialog100WithIconNameVersionAndOk) {
    bool seen = false;
    AnswerNextDialog([&](QDialog& modal) {
        CheckAbout(&modal, seen);
        // If a check above returned early the dialog is still open; closing it here lets the
        // trigger below return.
        if (modal.isVisible())
            modal.close();
    });
    frame->Action(kCmdAbout)->trigger();
    // Stays false if no dialog came up or it was not a CAboutDlg.
    EXPECT_TRUE(seen);
}
