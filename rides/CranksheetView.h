#pragma once
// The ride editor's window (form 101): the month calendar that selects the day, the fields of the
// ride shown, the five buttons, the record navigation and the embedded sheet of the four pages,
// in a scroll area for windows smaller than the form.
// What the form does is the logic of CRideEditor; this class makes the controls and hands the
// user's actions over to it.

#include "core/DocumentView.h"
#include "rides/FormControls.h"
#include "rides/RideEditor.h"

#include <QWidget>
#include <vector>

class CAppState;
class CCranksheetDoc;
class CCranksheetPropPg;
class CCranksheetPropSht;
class IProgramFrame;
class CUnitPrefs;
class QScrollArea;

class CCranksheetView : public QWidget, public CDocumentView {
    Q_OBJECT
public:
    // The frame, when there is one, refreshes the other windows after a save or a delete and
    // opens the cyclist setup.
    CCranksheetView(CCranksheetDoc& doc, CAppState& app, CUnitPrefs& units, IProgramFrame* frame,
                    QWidget* parent = nullptr);
    ~CCranksheetView() override;

    QWidget* ViewWidget() override { return this; }
    void Redraw() override { update(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void OnInitialUpdate() override;
    void ReloadLists() override;
    // The editor always works for the current cyclist; a change of it reloads the day shown.
    bool ShowCyclist(qint32 id, const QString& name) override;

    CRideEditor& Editor() { return m_editor; }
    CFormControls& Controls() { return m_controls; }
    CCranksheetPropSht& Sheet() const { return *m_sheet; }
    // The pages in their order: Bike Data, Cyclist Data, Weather, Ride Notes.
    const std::vector<CCranksheetPropPg*>& Pages() const { return m_pages; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void BuildSheet();
    void Close();

    CCranksheetDoc& m_doc;
    CAppState& m_app;
    CUnitPrefs& m_units;
    IProgramFrame* m_frame;
    CFormControls m_controls;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_form = nullptr; // the controls, inside the scroll area
    CRideEditor m_editor;
    CCranksheetPropSht* m_sheet = nullptr;
    std::vector<CCranksheetPropPg*> m_pages;
    bool m_initialised = false;
    bool m_closed = false;
};
