#pragma once
// One unit conversion dialog: a field per unit, "Convert" fills every other field from the field
// the user changed last, "Exit" closes. Only the user's typing marks a field as changed; the values
// the dialog writes itself do not.

#include "conversions/ConversionDefs.h"

#include <QDialog>
#include <vector>

class QLineEdit;

class CConvertDlg final : public QDialog {
public:
    // `service` may be null (the program could not create it); Convert then says so.
    CConvertDlg(const conversions::SConversionDialogDef& def, IUnitUtilsObj* service,
                QWidget* parent = nullptr);

    static constexpr int kConvertButton = 1176;
    static constexpr int kExitButton = 2;

private:
    void Convert();
    void ShowValues();

    const conversions::SConversionDialogDef& m_def;
    IUnitUtilsObj* m_service;
    std::vector<QLineEdit*> m_edits;
    std::vector<double> m_values;
    int m_changed = -1;
};
