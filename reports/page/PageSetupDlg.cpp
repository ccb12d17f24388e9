/*
 * Builds one grid row per kFields entry, holding a label, an editable field and a read-only unit
 * field, and remembers the text each field was shown with. On OK, accept parses only fields whose
 * text changed, into a copy of the stored margins. That copy is written back only when every
 * changed field parsed.
 */
#include "reports/page/PageSetupDlg.h"

#include "core/AppState.h"
#include "core/LeadingNumber.h"
#include "core/UnitPrefs.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>
#include <optional>

namespace {

constexpr int kNotANumber = 13900;
// Margins are saved with seven significant digits, so more would only show conversion noise.
constexpr int kShownDigits = 7;

struct MarginField {
    int editId;
    int unitId;
    const char* label;
    // A pointer to member, so one loop can read and write any of the four Margins fields.
    double Margins::*margin;
};

const MarginField kFields[] = {
    {1132, 1136, "Top Margin", &Margins::top},
    {1133, 1137, "Bottom Margin", &Margins::bottom},
    {1134, 1138, "Left Margin", &Margins::left},
    {1135, 1139, "Right Margin", &Margins::right},
};

} // namespace

CPageSetupDlg::CPageSetupDlg(CAppState& state, const CUnitPrefs& units, QWidget* parent)
    : QDialog(parent), m_state(state), m_units(units) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Page SetUp"));
    auto* grid = new QGridLayout(this);
    const QString unit = m_units.UnitLabel(kUnitPageMargins);
    for (int i = 0; i < 4; ++i) {
        const MarginField& f = kFields[i];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(f.editId));
        const double shown = m_units.ToDisplay(m_state.PageMargins().*f.margin, kUnitPageMargins);
        // The 'g' format with seven significant digits shows 0.333333333 as 0.3333333.
        m_shown[i] = QString::number(shown, 'g', kShownDigits);
        edit->setText(m_shown[i]);
        m_edits[i] = edit;

        auto* unitField = new QLineEdit(unit, this);
        unitField->setObjectName(QString::number(f.unitId));
        unitField->setReadOnly(true);
        unitField->setFocusPolicy(Qt::NoFocus);
        // The unit field is held to the width of four 'm' characters in the dialog's font.
        unitField->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("mmmm")));

        auto* label = new QLabel(QString::fromLatin1(f.label), this);
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(unitField, i, 2);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPageSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPageSetupDlg::reject);
    grid->addWidget(buttons, 4, 0, 1, 3);
}

void CPageSetupDlg::accept() {
    // Working on a copy means a refusal partway through leaves every stored margin unchanged,
    // including ones already parsed.
    Margins typed = m_state.PageMargins();
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = m_edits[i];
        // Comparing the text rather than a parsed number avoids a round trip through the display
        // unit, which could shift the stored inches by rounding.
        if (edit->text() == m_shown[i])
            continue; // untouched: the stored inches stay exactly as they were
        const auto value = core::WholeTextNumber(edit->text());
        if (!value) {
            platform::MessageBox(LoadString(kNotANumber), windowTitle(),
                                 platform::MsgIcon::Warning);
            // Focus and selection return to the refused field so it can be retyped at once.
            edit->setFocus();
            edit->selectAll();
            return;
        }
        typed.*kFields[i].margin = m_units.ToStored(*value, kUnitPageMargins);
    }
    m_state.PageMargins() = typed;
    QDialog::accept();
}
