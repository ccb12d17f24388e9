#pragma once
// The rider statistics of a year or a month; "&Refresh View" is command 32820.

#include "reports/tables/RiderStatsView.h"

class CStatsYearDoc;

class CStatsYearView final : public CRiderStatsView {
    Q_OBJECT
public:
    CStatsYearView(CStatsYearDoc& document, const CAppState& state, QWidget* parent = nullptr);
};
