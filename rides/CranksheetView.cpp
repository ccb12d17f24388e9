#include "rides/CranksheetView.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "core/RideEditState.h"
#include "platform/WindowMessage.h"
#include "resources/Commands.h"
#include "rides/CranksheetDoc.h"
#include "rides/CranksheetPropPg.h"
#include "rides/CranksheetPropSht.h"
#include "rides/RideControls.h"
#include "rides/RidePageLogic.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>

CCranksheetView::CCranksheetView(CCranksheetDoc& doc, CAppState& app, CUnitPrefs& units,
                                 IProgramFrame* frame, QWidget* parent)
    : QWidget(parent), CDocumentView(doc), m_doc(doc), m_app(app), m_units(units), m_frame(frame),
      m_controls(*this), m_editor(doc.Rides(), m_controls, app, units) {
    setObjectName(QStringLiteral("101"));
    BuildForm();
    m_controls.Attach();
    m_controls.SetEvents(&m_editor);

    m_editor.SetRidesChanged([this] {
        if (m_frame)
            m_frame->RefreshAllWindows(false, false, true);
    });
    m_editor.SetOpenCyclistSetup([this] {
        if (m_frame)
            m_frame->ExecuteCommand(kCmdSetupCyclists);
    });

    // Record navigation; while a ride is added or edited, or none is shown, the commands stay
    // available and say why they cannot move.
    auto movable = [this](int step) {
        return [this, step] {
            const CRideEditState& state = RideEditState();
            return state.AddingOrEditing() || !state.Showing() || m_editor.CanMove(step);
        };
    };
    AnswerCommand(
        kCmdFirstRide, [this] { m_editor.FirstRide(); }, movable(-1));
    AnswerCommand(
        kCmdPreviousRide, [this] { m_editor.PreviousRide(); }, movable(-1));
    AnswerCommand(
        kCmdNextRide, [this] { m_editor.NextRide(); }, movable(+1));
    AnswerCommand(
        kCmdLastRide, [this] { m_editor.LastRide(); }, movable(+1));
}

CCranksheetView::~CCranksheetView() {
    if (!m_closed) {
        m_closed = true;
        m_editor.OnClosing(false);
    }
}

void CCranksheetView::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    m_doc.SetTitle(QStringLiteral("Cranksheet Ride Editor"));

    // Making each page current once raises changes that are nobody's edits.
    RideEditState().SetCreating(true);
    m_editor.Initialise();
    std::vector<IRidePage*> pages;
    for (CCranksheetPropPg* page : m_pages) {
        if (CRidePageLogic* logic = page->Logic()) {
            logic->SetRecord(&m_doc.Rides());
            logic->ReloadLists();
            pages.push_back(logic);
        }
    }
    m_editor.AttachPages(pages);
    // From the last page to the first, so that every page exists; the first page that can be
    // used ends in front.
    for (int i = m_sheet->count() - 1; i >= 0; --i) {
        if (m_sheet->isTabEnabled(i))
            m_sheet->setCurrentIndex(i);
    }
    RideEditState().SetCreating(false);

    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w)) {
            w->installEventFilter(this);
            break;
        }
    }
}

void CCranksheetView::ReloadLists() {
    m_editor.ReloadLists();
    for (CCranksheetPropPg* page : m_pages) {
        if (CRidePageLogic* logic = page->Logic())
            logic->ReloadLists();
    }
    // The lists may follow a change of the settings: the shown ride is read again in their units
    // and enabling.
    if (m_initialised)
        m_editor.ReloadDay();
}

bool CCranksheetView::ShowCyclist(qint32, const QString&) {
    if (m_initialised)
        m_editor.ShowCurrentCyclist();
    return false;
}

void CCranksheetView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The day is loaded when the form is first shown, unless an action has loaded it already.
    QTimer::singleShot(0, this, [this] {
        if (!m_closed && m_initialised && !m_editor.DayLoaded())
            m_editor.LoadDay();
    });
}

bool CCranksheetView::event(QEvent* event) {
    if (event->type() == platform::RegisterWindowMessage(QStringLiteral("Record Is Being Saved"))) {
        m_editor.SavePagesToRecord();
        return true;
    }
    return QWidget::event(event);
}

bool CCranksheetView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && !m_closed)
        Close();
    return QWidget::eventFilter(watched, event);
}

void CCranksheetView::Close() {
    m_closed = true;
    m_editor.OnClosing();
}
