#pragma once
// The Weather page's contents: temperature, wind speed and the general weather at the start,
// middle and end of a ride, and whether the weather helped or hurt. A temperature or wind column
// at -9999 or below holds no value and shows as an empty field; an empty field stores -9999.

#include "rides/KeptValue.h"
#include "rides/RidePageLogic.h"

#include <map>

class CWeatherData : public CRidePageLogic {
public:
    static constexpr double kNoValue = -9999.0;

    CWeatherData(IFormAccess& form, const CAppState& app, const CUnitPrefs& units);

    // The three General Weather lists from the WeatherTypes table; a database error is reported
    // and the lists keep what they hold.
    void ReloadLists() override;

    void Clear() override;
    void Fill(const CCranksheetSet& ride) override;
    void Enable(bool on) override;
    bool CheckForSave() override;
    bool WriteToRecord(CCranksheetSet& ride, QString* error) override;

    void OnUserChange(int id) override;
    void OnListTyped(int id) override;
    void OnFieldLeft(int id) override;
    void OnClicked(int id) override;

private:
    void LoadUnitLabels();

    std::map<int, KeptValue> m_kept;
};
