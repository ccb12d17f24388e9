#pragma once
// The System Configuration sheet: six pages (units, use items, ride editor defaults, mile and
// kilometre distance bands, calendar lines) with OK, Cancel and Apply. Apply and OK write the
// pages that changed into the settings, save them, and refresh every open window; a page without
// a change writes nothing. Cancel closes and keeps what was applied before.

#include <QDialog>
#include <functional>
#include <vector>

class CAppState;
class CConfigPropPg;
class CUnitPrefs;
class QPushButton;
class QTabWidget;

class CConfigurePropSheet : public QDialog {
public:
    // Told after an apply whether the ride editors must be given their title again as well.
    using Refresh = std::function<void(bool retitle)>;

    CConfigurePropSheet(CAppState& state, CUnitPrefs& units, Refresh refresh, QWidget* parent);

    QTabWidget& Pages() const { return *m_tabs; }
    // Writes the changed pages; false when none had changed.
    bool ApplyChanges();

    void accept() override;

private:
    void UpdateApplyButton();

    CAppState& m_state;
    CUnitPrefs& m_units;
    Refresh m_refresh;
    QTabWidget* m_tabs;
    std::vector<CConfigPropPg*> m_pages;
    QPushButton* m_apply;
};
