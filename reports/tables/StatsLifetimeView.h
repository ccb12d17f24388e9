#pragma once
// The lifetime rider statistics of one cyclist; "&Refresh View" is command 32818.

#include "reports/tables/RiderStatsView.h"

class CStatsLifetimeDoc;

class CStatsLifetimeView final : public CRiderStatsView {
    Q_OBJECT
public:
    CStatsLifetimeView(CStatsLifetimeDoc& document, const CAppState& state,
                       QWidget* parent = nullptr);
};
