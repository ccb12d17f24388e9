/*
 * Builds a test fixture that hosts the ride editor in a shown main frame over the base database
 * fixture. SetUp seeds one ride type and one weather type, then shows the frame and registers the
 * ride editor's views; TearDown destroys the frame before the base teardown. Open and
 * OpenOtherWindow return the new window's view, or nullptr. Control finds a widget by its numeric
 * id.
 */
#pragma once
// The ride editor in a main frame on the offscreen platform, over a blank database, with a window
// of another kind that records the refreshes it is asked for.

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/FeatureWindows.h"
#include "app/MainFrame.h"
#include "core/Document.h"
#include "core/DocumentView.h"
#include "rides/CranksheetPropSht.h"
#include "rides/CranksheetView.h"
#include "rides/RideControls.h"
#include "tests/rides/RideDbFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <memory>

// A window of another kind, counting the recomputes the frame asks of it.
class CountingView final : public QWidget, public CDocumentView {
public:
    // Counts Recompute calls so a test can check which refreshes the frame sent to a window of
    // another kind.
    CountingView(CDocument& doc, QWidget* parent) : QWidget(parent), CDocumentView(doc) {}
    QWidget* ViewWidget() override { return this; }
    void Redraw() override { update(); }
    void Recompute() override { ++recomputes; }
    int recomputes = 0;
};

class ViewFixture : public RideDbFixture {
protected:
    void SetUp() override {
        RideDbFixture::SetUp();
        // After a fatal failure in the base SetUp, nothing else is built.
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("INSERT INTO RideTypes (RideType, Rank) VALUES ('Road', 1)"));
        Exec(QStringLiteral("INSERT INTO WeatherTypes (Weather, Rank) VALUES ('Sunny', 1)"));
        frame = std::make_unique<CMainFrame>(app, units);
        frame->resize(1500, 900);
        frame->show();
        frame->activateWindow();
        RegisterRideEditorViews(*frame);
        // Lets the show and activation events run before a test starts.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The windows go away before the base fixture's teardown runs.
        frame.reset();
        RideDbFixture::TearDown();
    }

    CCranksheetView* Open(int dateNumber = 7042003, RideAction action = RideAction::None) {
        CChildFrame* window = OpenRideEditor(*frame, dateNumber, action);
        if (!window)
            return nullptr;
        window->showMaximized();
        QApplication::processEvents();
        // Gives nullptr if the window's view is not a CCranksheetView.
        return dynamic_cast<CCranksheetView*>(window->View());
    }
    CountingView* OpenOtherWindow() {
        CDocumentTemplate& type = frame->Documents().CreateType(
            107, QStringLiteral("CTestDoc"), QStringLiteral("CTestView"),
            [] { return std::make_unique<CDocument>(); },
            [](CDocument& doc, QWidget* parent) { return new CountingView(doc, parent); });
        CChildFrame* window = frame->Documents().OpenNewWindow(type);
        // The cast relies on this type's factory always making a CountingView.
        return window ? static_cast<CountingView*>(window->View()) : nullptr;
    }
    // Matches the child whose object name is the id in decimal, such as "12" for 12; gives nullptr
    // if there is none of type T.
    template <typename T = QWidget> T* Control(QWidget* in, int id) {
        return in->findChild<T*>(QString::number(id));
    }

    std::unique_ptr<CMainFrame> frame;
};
