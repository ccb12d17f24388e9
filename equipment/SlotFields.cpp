/*
 * Builds one slot's rows of widgets on an editor page and keeps them in step with the editor in
 * both directions. The constructor adds a date, distance and time row, plus a name row and an info
 * row only when the slot definition asks for them. Each field's typed text goes straight to the
 * editor, and leaving the name or date field commits it. Refresh works the other way: it pulls the
 * slot's state and enabling back from the editor. The page's changed and focusWanted signals carry
 * the results outward.
 */
#include "equipment/SlotFields.h"

#include "core/UnitPrefs.h"
#include "equipment/EditorDefs.h"
#include "equipment/EquipControls.h"
#include "equipment/EquipPage.h"
#include "equipment/EquipmentEditor.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace equip {

namespace {

// Shows a text without moving the cursor of a field being typed in.
void Show(QLineEdit* field, const QString& text) {
    // The null check lets Refresh pass the name and info fields even when this slot never created
    // them.
    if (field && field->text() != text)
        field->setText(text);
}

} // namespace

QLineEdit* CSlotFields::Field(int field, int chars) {
    auto* edit = new QLineEdit(&m_page);
    // Names the widget with the number SlotControl derives from this slot and field.
    edit->setObjectName(QString::number(SlotControl(m_slot, static_cast<SlotField>(field))));
    if (chars > 0)
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
    return edit;
}

QLabel* CSlotFields::Label(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, &m_page);
    label->setBuddy(buddy);
    // Captions made here are dimmed with their buddy in Refresh; the custom name's caption is made
    // without this and is not in the list.
    m_captions << label;
    return label;
}

CSlotFields::CSlotFields(CEquipmentEditor& editor, int slot, CEquipPage& page, QGridLayout& grid,
                         int& row)
    : QObject(&page), m_editor(editor), m_slot(slot), m_page(page) {
    // The slot definition's flags and captions decide which rows are built and how they are
    // labelled.
    const ComponentSlot& def = *editor.Slot(slot).slot;
    const CUnitPrefs& units = editor.Units();

    // The name is handed to the editor only when the field is left, while date, distance, time and
    // info go to the editor on every edit.
    if (def.IsCustom()) {
        m_name = Field(static_cast<int>(SlotField::Name), 0);
        m_name->setMaxLength(kNameLength);
        grid.addWidget(new QLabel(QStringLiteral("Name"), &page), row, 0);
        grid.addWidget(m_name, row++, 1, 1, 3);
        OnLeave(m_name, [this] {
            m_editor.LeaveCustomName(m_slot, m_name->text());
            emit m_page.changed();
        });
    }
    m_date = Field(static_cast<int>(SlotField::Date), 10);
    grid.addWidget(Label(QString::fromLatin1(def.dateCaption), m_date), row, 0);
    grid.addWidget(m_date, row++, 1);
    // Each keystroke passes the raw date text to the editor; checking it is left to LeaveDate when
    // the field is left.
    connect(m_date, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editor.TypeDate(m_slot, text); });
    OnLeave(m_date, [this] { LeaveDate(); });

    m_distance = Field(static_cast<int>(SlotField::Distance), 10);
    m_distanceUnit = new QLabel(units.UnitLabel(kUnitDistance), &page);
    m_distanceUnit->setObjectName(QString::number(SlotControl(slot, SlotField::DistanceUnit)));
    grid.addWidget(Label(QString::fromLatin1(def.distanceCaption), m_distance), row, 0);
    grid.addWidget(m_distance, row, 1);
    grid.addWidget(m_distanceUnit, row++, 2);
    connect(m_distance, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editor.TypeDistance(m_slot, text); });

    m_time = Field(static_cast<int>(SlotField::Time), 10);
    m_timeUnit = new QLabel(units.UnitLabel(kUnitTime), &page);
    m_timeUnit->setObjectName(QString::number(SlotControl(slot, SlotField::TimeUnit)));
    m_userMod = new QCheckBox(QStringLiteral("User Modified"), &page);
    m_userMod->setObjectName(QString::number(SlotControl(slot, SlotField::UserMod)));
    m_userMod->setEnabled(false); // set by the editor, never by hand
    grid.addWidget(Label(QString::fromLatin1(def.timeCaption), m_time), row, 0);
    grid.addWidget(m_time, row, 1);
    grid.addWidget(m_timeUnit, row, 2);
    grid.addWidget(m_userMod, row++, 3);
    connect(m_time, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editor.TypeTime(m_slot, text); });

    // Without an info column, m_info stays null, and Refresh and Show both allow for that.
    if (def.infoColumn) {
        m_info = Field(static_cast<int>(SlotField::Info), 0);
        m_info->setMaxLength(kInfoLength);
        grid.addWidget(Label(QStringLiteral("Info"), m_info), row, 0);
        grid.addWidget(m_info, row++, 1, 1, 3);
        connect(m_info, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_editor.TypeInfo(m_slot, text); });
    }
}

void CSlotFields::LeaveDate() {
    // The page announces a change whatever the result. For a refused, cancelled or unconfirmed
    // date it also asks for focus back on the date field so it can be corrected.
    const auto result = m_editor.LeaveDate(m_slot);
    emit m_page.changed();
    if (result == CEquipmentEditor::DateResult::Refused ||
        result == CEquipmentEditor::DateResult::Cancelled ||
        result == CEquipmentEditor::DateResult::Unconfirmed)
        emit m_page.focusWanted(m_date);
}

void CSlotFields::Refresh() {
    const SlotState& s = m_editor.Slot(m_slot);
    const CEquipmentEditor::Enabling on = m_editor.EnabledFields(m_slot);
    Show(m_name, s.name);
    // While a date is being typed, the typed text is shown instead of the stored date text, so the
    // entry in progress is not replaced.
    Show(m_date, s.dateTyped ? s.typedDate : s.dateText);
    Show(m_distance, s.distanceText);
    Show(m_time, s.timeText);
    Show(m_info, s.info);
    m_userMod->setChecked(s.userMod);
    m_date->setEnabled(on.date);
    m_distance->setEnabled(on.distance);
    m_time->setEnabled(on.time);
    if (m_info)
        m_info->setEnabled(on.info);
    for (QLabel* caption : m_captions)
        caption->setEnabled(caption->buddy() ? caption->buddy()->isEnabled() : true);
}

} // namespace equip
