#pragma once
// The Weather page (dialog 141): temperature, wind speed and general weather at the start, middle
// and end of the ride, and whether the weather helped or hurt.

#include "rides/CranksheetPropPg.h"
#include "rides/WeatherData.h"

class CAppState;
class CUnitPrefs;

class CPropPgWeather : public CCranksheetPropPg {
    Q_OBJECT
public:
    CPropPgWeather(const CAppState& app, const CUnitPrefs& units, QWidget* parent = nullptr);
    CRidePageLogic* Logic() override { return &m_data; }

private:
    CWeatherData m_data;
};
