#pragma once
// The Ride Notes page (dialog 140): a free text of at most 1275 characters and its count.

#include "rides/CranksheetPropPg.h"
#include "rides/RideNotes.h"

class CAppState;
class CUnitPrefs;

class CPropPgNotes : public CCranksheetPropPg {
    Q_OBJECT
public:
    CPropPgNotes(const CAppState& app, const CUnitPrefs& units, QWidget* parent = nullptr);
    CRidePageLogic* Logic() override { return &m_notes; }

private:
    CRideNotes m_notes;
};
