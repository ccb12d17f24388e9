#pragma once
// The Cyclist Data page (dialog 138): heart rate and zone times, food and drink, calories burned,
// the overall feeling and thirteen complaints.

#include "rides/CranksheetPropPg.h"
#include "rides/CyclistData.h"

class CAppState;
class CUnitPrefs;

class CPropPgCyclist : public CCranksheetPropPg {
    Q_OBJECT
public:
    CPropPgCyclist(const CAppState& app, const CUnitPrefs& units, QWidget* parent = nullptr);
    CRidePageLogic* Logic() override { return &m_data; }

private:
    CCyclistData m_data;
};
