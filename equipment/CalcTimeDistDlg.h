#pragma once
// The Calculated Time and Distance dialog (183): a slot's distance and time differ from what the
// rides since its old date add up to; the user keeps one of the two or cancels the date change.

#include "equipment/ServiceCheck.h"

#include <QDialog>

class CUnitPrefs;
class QRadioButton;

namespace equip {

class CCalcTimeDistDlg : public QDialog {
    Q_OBJECT
public:
    CCalcTimeDistDlg(const ServiceCheckData& data, const CUnitPrefs& units,
                     QWidget* parent = nullptr);
    // The radio button chosen when the dialog ended with OK.
    ServiceChoice Choice() const;

private:
    QRadioButton* m_calculated = nullptr;
};

// Shows the dialog; Cancel when it was cancelled.
ServiceChoice AskServiceChoice(const ServiceCheckData& data, const CUnitPrefs& units,
                               QWidget* parent);

} // namespace equip
