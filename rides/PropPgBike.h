#pragma once
// The Bike Data page (dialog 139): the bike and its fork, the front wheel with its tire, the rear
// wheel with its tire and cassette, and the tandem box.

#include "rides/BikeData.h"
#include "rides/CranksheetPropPg.h"

class CAppState;
class CUnitPrefs;

class CPropPgBike : public CCranksheetPropPg {
    Q_OBJECT
public:
    CPropPgBike(const CAppState& app, const CUnitPrefs& units, QWidget* parent = nullptr);
    CRidePageLogic* Logic() override { return &m_bike; }

private:
    CBikeData m_bike;
};
