#pragma once
// The Bike Data page's contents: the equipment a ride was ridden on (bike, fork, front wheel and
// tire, rear wheel, tire and cassette) as seven drop-down lists of the items by key, and whether
// the ride was on a tandem whose usage the other rider already logged (DisableMaintenance).
// Choosing a bike proposes its usual fork and wheels, choosing a wheel its usual tire and, at the
// rear, its cassette. The page only writes the ride's columns; the editor moves the ride's usage
// on the equipment when it stores the ride.

#include "rides/RidePageLogic.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

class CBikeData : public CRidePageLogic {
public:
    // The lists in the order of the ride columns (BikeID ... RearTireID).
    static constexpr int kListCount = 7;

    CBikeData(IFormAccess& form, const CAppState& app, const CUnitPrefs& units);

    // Fills the seven lists from the equipment tables, keeping each list's selection. A table
    // that cannot be read shows its message and leaves its lists empty.
    void ReloadLists() override;

    void Clear() override;
    void Fill(const CCranksheetSet& ride) override;
    void Enable(bool on) override;
    bool CheckForSave() override { return true; }
    bool WriteToRecord(CCranksheetSet& ride, QString* error) override;

    void OnUserChange(int id) override;
    void OnListTyped(int id) override;
    void OnClicked(int id) override;

private:
    // The list of that control number, or -1.
    static int ListOf(int id);
    // The user chose in a list, or emptied it: when that changed its selection, the change is
    // remembered for the save and the list's proposals follow.
    void Selected(int list);
    // Proposes an item in a list whose use item is on; true when the item is in the list.
    bool Propose(int list, std::optional<int> item);
    void ProposeForBike(int bikeId);
    void ProposeForWheel(int wheelId, bool rear);
    // Reads the columns named of the item a list lists; a table that cannot be read shows its
    // message.
    enum class ItemRead { Found, Missing, Failed };
    ItemRead ReadItem(int list, int itemId, std::initializer_list<const char*> columns,
                      std::vector<int>* values);

    std::array<std::optional<int>, kListCount> m_shown{}; // each list's selection as last seen
    std::array<bool, kListCount> m_changed{};             // changed since the ride was shown
};
