/*
 * Builds and refreshes the three kinds of editor page over the shared CEquipmentEditor. Each edit
 * sends the typed text straight to an editor method, and where that method returns the text to
 * keep (a quote dropped, a name cut to length), the field shows that text instead. Refresh reads
 * the editor's current values back into the widgets. The slot fields are built by CSlotFields into
 * the page's own grid.
 */
#include "equipment/EquipPages.h"

#include "db/ComponentSlots.h"
#include "equipment/EditorDefs.h"
#include "equipment/EquipControls.h"
#include "equipment/EquipmentEditor.h"
#include "equipment/SlotFields.h"
#include "forms/NameCombo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace equip {

namespace {

QLineEdit* Field(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

void Show(QLineEdit* field, const QString& text) {
    // A null field is allowed: a type without a count never makes m_count, and Refresh still
    // passes it. Writing only changed text keeps a field that already matches untouched.
    if (field && field->text() != text)
        field->setText(text);
}

} // namespace

// --- the main page ---------------------------------------------------------------------------

CEquipMainPage::CEquipMainPage(CEquipmentEditor& editor, int dialogId, QWidget* parent)
    : CEquipPage(editor, dialogId, parent) {
    const EditorDef& def = editor.Def();
    auto* grid = new QGridLayout;
    int row = 0;
    auto* id = Field(this, kIdField);
    id->setReadOnly(true);
    // The ID is shown only; with no focus policy, tabbing skips it.
    id->setFocusPolicy(Qt::NoFocus);
    id->setText(QString::number(editor.Key()));
    // Wide enough for eleven digits plus a 12 pixel margin.
    id->setFixedWidth(id->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);
    grid->addWidget(new QLabel(QStringLiteral("ID"), this), row, 0);
    grid->addWidget(id, row++, 1);

    m_name = Field(this, kNameField);
    m_name->setMaxLength(kNameLength);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 3);
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { Show(m_name, m_editor.TypeName(text)); });
    OnLeave(m_name, [this] {
        // LeaveName returns text only when the name was refused; the field keeps that text and
        // asks the dialog to bring the focus back to it.
        if (auto restored = m_editor.LeaveName(m_name->text())) {
            Show(m_name, *restored);
            emit focusWanted(m_name);
        }
    });

    m_brand = Field(this, kBrandField);
    m_brand->setMaxLength(kNameLength);
    grid->addWidget(new QLabel(QString::fromLatin1(def.brandLabel), this), row, 0);
    grid->addWidget(m_brand, row++, 1, 1, 3);
    connect(m_brand, &QLineEdit::textEdited, this,
            [this](const QString& text) { Show(m_brand, m_editor.TypeBrand(text)); });

    // Slot index 0 is the whole item; its fields go into this same grid from `row` on, before the
    // count.
    m_whole = new CSlotFields(editor, 0, *this, *grid, row);

    // Only types whose definition has a count label get a count field; for the others m_count
    // stays null.
    if (def.countLabel) {
        m_count = Field(this, kCountField);
        // Room for ten digits plus a 12 pixel margin.
        m_count->setFixedWidth(m_count->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 +
                               12);
        grid->addWidget(new QLabel(QString::fromLatin1(def.countLabel), this), row, 0);
        grid->addWidget(m_count, row++, 1);
        connect(m_count, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_editor.TypeCount(text); });
    }
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void CEquipMainPage::Refresh() {
    Show(m_name, m_editor.Name());
    Show(m_brand, m_editor.Brand());
    Show(m_count, m_editor.CountText());
    m_whole->Refresh();
}

// --- a page of component slots -----------------------------------------------------------------

CEquipSlotPage::CEquipSlotPage(CEquipmentEditor& editor, int dialogId, QWidget* parent)
    : CEquipPage(editor, dialogId, parent) {
    // Two groups side by side, as many rows as needed.
    auto* layout = new QGridLayout(this);
    // Group n goes to row n / 2 and column n % 2, so the third group (n = 2) starts the second row
    // on the left.
    int n = 0;
    for (const ComponentSlot* slot : SlotsOnPage(dialogId)) {
        auto* group = new QGroupBox(slot->Label(), this);
        const int index = SlotIndex(*slot);
        auto* grid = new QGridLayout(group);
        int row = 0;
        m_groups.push_back({group, index, new CSlotFields(editor, index, *this, *grid, row)});
        grid->setColumnStretch(3, 1);
        grid->setRowStretch(row, 1);
        layout->addWidget(group, n / 2, n % 2);
        ++n;
    }
    // The row below the last group takes the spare height: with three groups, rows 0 and 1 are
    // used and row 2 stretches.
    layout->setRowStretch((n + 1) / 2, 1);
}

void CEquipSlotPage::Refresh() {
    for (const Group& g : m_groups) {
        // A custom part is known by the name the user gives it.
        const SlotState& s = m_editor.Slot(g.slot);
        // Only custom slots are renamed; a blank name falls back to "User Component" and the
        // slot's custom number.
        if (s.slot->IsCustom())
            g.box->setTitle(s.name.isEmpty()
                                ? QStringLiteral("User Component %1").arg(s.slot->custom)
                                : s.name);
        g.fields->Refresh();
    }
}

// --- a configuration page ----------------------------------------------------------------------

CEquipConfigPage::CEquipConfigPage(CEquipmentEditor& editor, int dialogId, QWidget* parent)
    : CEquipPage(editor, dialogId, parent) {
    auto* grid = new QGridLayout;
    const auto& configs = editor.Configs();
    for (size_t i = 0; i < configs.size(); ++i) {
        // The lists take consecutive control numbers from kFirstConfigList, in the order of the
        // editor's configs.
        auto* list = new CNameCombo(kFirstConfigList + static_cast<int>(i), this);
        m_lists.push_back(list);
        auto* label = new QLabel(QString::fromLatin1(configs[i].list->label), this);
        label->setBuddy(list);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(list, static_cast<int>(i), 1);
        Fill(static_cast<int>(i));
        // activated fires only on a user's choice, not on the setCurrentIndex in Refresh, so a
        // refresh never marks a list changed. The blank entry has no data, so choosing it passes
        // nullopt.
        connect(list, &QComboBox::activated, this, [this, i, list](int) {
            const QVariant key = list->currentData();
            m_editor.Choose(static_cast<int>(i),
                            key.isValid() ? std::optional<qint32>(key.toInt()) : std::nullopt);
        });
        // Nothing can be typed into the list: say so and open it.
        connect(list, &CNameCombo::typedWhileClosed, this, [list] {
            // The list is opened right after the warning so that the user can pick from it.
            setup::Message{kTypedIntoConfigList}.Show(QString(), platform::MsgIcon::Warning);
            list->showPopup();
        });
    }
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    if (editor.Def().configNote)
        layout->addWidget(new QLabel(QString::fromLatin1(editor.Def().configNote), this));
    layout->addStretch(1);
}

// The blank entry first (nothing fitted), then the items by name.
void CEquipConfigPage::Fill(int index) {
    CNameCombo* list = m_lists[index];
    const ConfigState& c = m_editor.Configs()[index];
    list->clear();
    // The blank entry is always index 0, which Refresh falls back on.
    list->addItem(QString());
    for (const auto& [name, key] : c.entries)
        list->addItem(name, key);
}

void CEquipConfigPage::Refresh() {
    for (size_t i = 0; i < m_lists.size(); ++i) {
        CNameCombo* list = m_lists[i];
        const ConfigState& c = m_editor.Configs()[i];
        // No chosen item, or one that is not in the list, shows the blank entry.
        const int found = c.chosen ? list->findData(*c.chosen) : -1;
        list->setCurrentIndex(found >= 0 ? found : 0);
        // The list is disabled when its use item is off; the editor then keeps the stored item at
        // save.
        list->setEnabled(m_editor.ConfigEnabled(static_cast<int>(i)));
    }
}

} // namespace equip
