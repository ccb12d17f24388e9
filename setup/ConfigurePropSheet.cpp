/*
 * Builds the configuration dialog: six pages in a tab widget over an OK, Cancel and Apply row.
 * Each page's changed hook recomputes whether Apply is enabled. ApplyChanges asks every page in
 * turn to apply, saves all settings once if any page wrote, and then calls the refresh callback,
 * asking for a retitle if any written page needs it. OK applies and then closes, while Cancel is
 * the plain reject.
 */
#include "setup/ConfigurePropSheet.h"

#include "core/AppState.h"
#include "resources/StringTable.h"
#include "setup/ConfigPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kSheetCaption = 203;
// The buttons are found by these numbers as object names.
constexpr int kOkButton = 1, kCancelButton = 2, kApplyButton = 12321;
} // namespace

CConfigurePropSheet::CConfigurePropSheet(CAppState& state, CUnitPrefs& units, Refresh refresh,
                                         QWidget* parent)
    : QDialog(parent), m_state(state), m_units(units), m_refresh(std::move(refresh)),
      m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("CConfigurePropSheet"));
    setWindowTitle(LoadString(kSheetCaption));
    // Every page's tab shows at once; the sheet is as wide as they need.
    m_tabs->tabBar()->setUsesScrollButtons(false);

    // The order here is both the tab order and the order in which the pages write on apply.
    m_pages = {new CConfigUnitsPropPg(units, m_tabs),
               new CConfigUsesPropPg(state, m_tabs),
               new CConfigDefaultsPropPg(state, units, m_tabs),
               new CConfigDistPropPg(state, CConfigDistPropPg::Kind::Miles, m_tabs),
               new CConfigDistPropPg(state, CConfigDistPropPg::Kind::Kilometres, m_tabs),
               new CConfigCalendarPropPg(state, m_tabs)};
    for (CConfigPropPg* page : m_pages) {
        m_tabs->addTab(page, page->Caption());
        // The hooks fire only on later changes of a page's flag, after m_apply below exists.
        page->SetChangedHook([this] { UpdateApplyButton(); });
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QString::number(kOkButton));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QString::number(kCancelButton));
    m_apply = buttons->addButton(QDialogButtonBox::Apply);
    m_apply->setObjectName(QString::number(kApplyButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &CConfigurePropSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CConfigurePropSheet::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { ApplyChanges(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    // Every page starts unchanged, so Apply starts disabled.
    UpdateApplyButton();
}

void CConfigurePropSheet::UpdateApplyButton() {
    bool changed = false;
    for (const CConfigPropPg* page : m_pages)
        changed = changed || page->Changed();
    m_apply->setEnabled(changed);
}

bool CConfigurePropSheet::ApplyChanges() {
    bool wrote = false, retitle = false;
    // Every page is asked, without stopping at the first that wrote, so each changed page writes
    // and clears its own flag.
    for (CConfigPropPg* page : m_pages) {
        if (!page->Apply())
            continue;
        wrote = true;
        retitle = retitle || page->RefreshKind() == CConfigPropPg::Refresh::RetitleAndRedraw;
    }
    // With nothing written, there is no save and no refresh.
    if (!wrote)
        return false;
    // Saved at once, so an applied setting outlives a program that does not end normally.
    m_state.SaveAllSettings(m_units);
    // A sheet made without a callback still saves, but leaves the windows as they are.
    if (m_refresh)
        m_refresh(retitle);
    return true;
}

// OK closes even when no page had a change.
void CConfigurePropSheet::accept() {
    ApplyChanges();
    QDialog::accept();
}
