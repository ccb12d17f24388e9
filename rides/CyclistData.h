#pragma once
// The Cyclist Data page's contents: heart rate and the time above, in and below the heart-rate
// zone, food and drink, calories burned, the overall feeling on a four-step slider and thirteen
// complaints, all kept in columns of the ride. EndFeeling holds the feeling as one of its low four
// bits (1, 2, 4, 8 for slider positions 0 to 3) and each complaint as one bit from bit 4 up.

#include "rides/KeptValue.h"
#include "rides/RidePageLogic.h"

#include <QtGlobal>
#include <array>
#include <map>

class CCyclistData : public CRidePageLogic {
public:
    static constexpr int kComplaintCount = 13;
    using Complaints = std::array<bool, kComplaintCount>;

    CCyclistData(IFormAccess& form, const CAppState& app, const CUnitPrefs& units);

    // The slider position of a stored EndFeeling: 1, 2, 4 and 8 give 0 to 3, anything else 1.
    static int FeelingPosition(qint32 endFeeling);
    static Complaints ComplaintsOf(qint32 endFeeling);
    // A slider position outside 0 to 3 counts as position 1.
    static qint32 EndFeeling(int position, const Complaints& complaints);
    // The picture beside the slider for a position.
    static int FeelingBitmap(int position);
    // The check box of each complaint, in bit order from bit 4.
    static const std::array<int, kComplaintCount>& ComplaintControls();

    void Clear() override;
    void Fill(const CCranksheetSet& ride) override;
    void Enable(bool on) override;
    bool CheckForSave() override;
    bool WriteToRecord(CCranksheetSet& ride, QString* error) override;

    void OnUserChange(int id) override;
    void OnFieldLeft(int id) override;
    void OnClicked(int id) override;

private:
    void LoadUnitLabels();
    void ShowFeeling(qint32 endFeeling);
    void UpdatePicture();

    std::map<int, KeptValue> m_kept; // the converted food and water fields
};
