#pragma once
// The base of the ride editor's four pages: a page of the embedded sheet built on one dialog
// number (139 Bike Data, 138 Cyclist Data, 141 Weather, 140 Ride Notes), whose controls the
// page's logic reads and writes by number.

#include "rides/FormControls.h"

#include <QWidget>

class CRidePageLogic;

class CCranksheetPropPg : public QWidget {
    Q_OBJECT
public:
    explicit CCranksheetPropPg(int dialogId, QWidget* parent = nullptr);

    int DialogId() const { return m_dialogId; }
    CFormControls& Controls() { return m_controls; }
    // The page's contents, or null for a page that has none yet.
    virtual CRidePageLogic* Logic() { return nullptr; }

protected:
    // Once every control is made: the logic follows them, and putting the focus into one of them
    // brings the page to the front.
    void AttachControls();

private:
    int m_dialogId;
    CFormControls m_controls;
};
