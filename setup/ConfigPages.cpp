/*
 * Builds the configuration dialog's pages on a shared base, CConfigPropPg, which tracks whether
 * the user changed anything and lets Apply call the page's Write only then. Each page reads its
 * values from the unit preferences or the app state when it is constructed, watches its controls
 * so that an edit marks the page changed, and writes the values back in Write. Some lists also
 * remember whether the user picked from them, so Write keeps stored values those lists could not
 * show. Each page is constructed with an id, a caption and a Refresh value kept by the base.
 */
#include "setup/ConfigPages.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "setup/ConfigSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The clock-style unit code that selects the 12-hour picker format.
constexpr int kTwelveHourClock = 1030;

// Sets the widget's object name to its numeric id and returns the widget, so a control can be
// created and named in one expression.
template <typename T> T* Named(T* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// A display-only field kept out of the Tab order (NoFocus) and sized to about seven wide letters,
// whatever its text.
QLineEdit* ReadOnlyField(QWidget* parent, int id, const QString& text) {
    auto* field = Named(new QLineEdit(text, parent), id);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("mmmmmmm")));
    return field;
}

// A grid of labelled controls in a titled box; the labels name their controls for the keyboard.
class LabelledGrid {
public:
    // Column 2 takes the spare width, so the controls in column 1 keep their size and any trailing
    // widget sits right next to them.
    LabelledGrid(QWidget* page, QVBoxLayout* column, const QString& title)
        : m_box(new QGroupBox(title, page)), m_grid(new QGridLayout(m_box)) {
        m_grid->setColumnStretch(2, 1);
        column->addWidget(m_box);
    }
    QWidget* Box() const { return m_box; }
    void Add(const QString& label, QWidget* control, QWidget* after = nullptr) {
        auto* text = new QLabel(label, m_box);
        // The buddy lets an & mnemonic in the label move focus to the control.
        text->setBuddy(control);
        m_grid->addWidget(text, m_row, 0);
        m_grid->addWidget(control, m_row, 1);
        if (after)
            m_grid->addWidget(after, m_row, 2, Qt::AlignLeft);
        ++m_row;
    }
    // A layout gets a plain label with no buddy, because a buddy must be a widget; the layout
    // spans columns 1 and 2.
    void Add(const QString& label, QLayout* controls) {
        m_grid->addWidget(new QLabel(label, m_box), m_row, 0);
        m_grid->addLayout(controls, m_row, 1, 1, 2);
        ++m_row;
    }

private:
    QGroupBox* m_box;
    QGridLayout* m_grid;
    int m_row = 0;
};

QVBoxLayout* PageColumn(QWidget* page) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 10, 10, 10);
    return column;
}

} // namespace

// The page frame
// ------------------------------------------------------------------------------------------------

CConfigPropPg::CConfigPropPg(int dialogId, const QString& caption, Refresh refresh, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_refresh(refresh) {
    setObjectName(QString::number(dialogId));
}

// Returns whether anything was written. An unchanged page is skipped, and SetChanged(false)
// afterwards also notifies the hook.
bool CConfigPropPg::Apply() {
    if (!m_changed)
        return false;
    Write();
    SetChanged(false);
    return true;
}

// The hook runs on every call, even when the flag keeps its value.
void CConfigPropPg::SetChanged(bool changed) {
    m_changed = changed;
    if (m_changedHook)
        m_changedHook();
}

// currentIndexChanged, toggled, valueChanged and timeChanged also fire on changes made in code, so
// each page calls Watch only after setting its initial values.
void CConfigPropPg::Watch(QComboBox* list) {
    connect(list, &QComboBox::currentIndexChanged, this, [this] { SetChanged(true); });
}
void CConfigPropPg::Watch(QCheckBox* box) {
    connect(box, &QCheckBox::toggled, this, [this] { SetChanged(true); });
}
// textEdited fires only on user edits, never on setText.
void CConfigPropPg::Watch(QLineEdit* field) {
    connect(field, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
}
void CConfigPropPg::Watch(QSpinBox* spin) {
    connect(spin, &QSpinBox::valueChanged, this, [this] { SetChanged(true); });
}
void CConfigPropPg::Watch(QTimeEdit* picker) {
    connect(picker, &QTimeEdit::timeChanged, this, [this] { SetChanged(true); });
}

// Units
// ------------------------------------------------------------------------------------------------

CConfigUnitsPropPg::CConfigUnitsPropPg(CUnitPrefs& units, QWidget* parent)
    : CConfigPropPg(193, QStringLiteral("Units Configure"), Refresh::Redraw, parent),
      m_units(units) {
    QVBoxLayout* column = PageColumn(this);
    LabelledGrid chosen(this, column, QStringLiteral("Units shown and entered"));
    for (const config::UnitList& def : config::UnitLists()) {
        auto* list = Named(new QComboBox(chosen.Box()), def.controlId);
        for (int code : def.codes)
            list->addItem(LoadString(code), code);
        // The entry whose label is the current unit's.
        list->setCurrentIndex(list->findText(m_units.UnitLabel(def.kind)));
        // A current unit whose label matches no entry leaves the list at index -1; ShowDerived
        // then uses the stored unit code, and Write passes no choice for that kind.
        chosen.Add(QString::fromLatin1(def.label), list);
        m_lists[def.kind] = list;
    }
    LabelledGrid derived(this, column, QStringLiteral("Units that follow"));
    // Bike speed and elevation rate depend on the distance and elevation units, and ShowDerived
    // refreshes them while those lists change; the time field is not refreshed.
    m_bikeSpeed = ReadOnlyField(derived.Box(), 1047, m_units.UnitLabel(kUnitBikeSpeed));
    m_elevationRate = ReadOnlyField(derived.Box(), 1048, m_units.UnitLabel(kUnitElevationRate));
    derived.Add(QStringLiteral("Bike Speed"), m_bikeSpeed);
    derived.Add(QStringLiteral("ElevRate"), m_elevationRate);
    derived.Add(QStringLiteral("Time"),
                ReadOnlyField(derived.Box(), 1044, m_units.UnitLabel(kUnitTime)));
    column->addStretch(1);

    // Every list marks the page changed, but only the distance and elevation lists drive the
    // derived fields.
    for (auto& [kind, list] : m_lists) {
        Watch(list);
        if (kind == kUnitDistance || kind == kUnitElevation)
            connect(list, &QComboBox::currentIndexChanged, this, &CConfigUnitsPropPg::ShowDerived);
    }
}

// Derives the labels from the lists' pending choices, not from the saved preferences, so the page
// previews them before Apply.
void CConfigUnitsPropPg::ShowDerived() {
    const auto code = [this](int kind) {
        const QComboBox* list = m_lists.at(kind);
        return list->currentIndex() >= 0 ? list->currentData().toInt() : m_units.UnitCode(kind);
    };
    const config::DerivedUnits derived = config::Derive(code(kUnitDistance), code(kUnitElevation));
    m_bikeSpeed->setText(LoadString(derived.bikeSpeed));
    m_elevationRate->setText(LoadString(derived.elevationRate));
}

// Only lists with a selection contribute. After applying, the elevation-rate field is refilled
// from the preferences now in effect.
void CConfigUnitsPropPg::Write() {
    std::vector<std::pair<int, int>> chosen;
    for (const auto& [kind, list] : m_lists)
        if (list->currentIndex() >= 0)
            chosen.emplace_back(kind, list->currentData().toInt());
    config::ApplyUnits(m_units, chosen);
    m_elevationRate->setText(m_units.UnitLabel(kUnitElevationRate));
}

// Uses
// ------------------------------------------------------------------------------------------------

CConfigUsesPropPg::CConfigUsesPropPg(CAppState& state, QWidget* parent)
    : CConfigPropPg(194, QStringLiteral("Uses Configure"), Refresh::RetitleAndRedraw, parent),
      m_state(state) {
    QVBoxLayout* column = PageColumn(this);
    auto* box = new QGroupBox(QStringLiteral("Parts of a ride that are recorded and shown"), this);
    auto* grid = new QGridLayout(box);
    const std::span<const config::UseBox> boxes = config::UseBoxes();
    // Two columns filled top to bottom, with the extra box of an odd count in the first column.
    // For example, 7 boxes give 4 rows per column: indexes 0 to 3 on the left, 4 to 6 on the
    // right.
    const int perColumn = int(boxes.size() + 1) / 2;
    for (int i = 0; i < int(boxes.size()); ++i) {
        const config::UseBox& def = boxes[i];
        auto* check = Named(new QCheckBox(QString::fromLatin1(def.text), box), def.controlId);
        check->setChecked(m_state.IsUsed(def.item));
        grid->addWidget(check, i % perColumn, i / perColumn);
        m_boxes[def.item] = check;
        Watch(check);
    }
    column->addWidget(box);
    column->addStretch(1);
}

// Writes every box's state, whether it was toggled or not.
void CConfigUsesPropPg::Write() {
    for (const auto& [item, box] : m_boxes)
        m_state.SetUsed(item, box->isChecked());
}

// Defaults
// ------------------------------------------------------------------------------------------------

CConfigDefaultsPropPg::CConfigDefaultsPropPg(CAppState& state, const CUnitPrefs& units,
                                             QWidget* parent)
    : CConfigPropPg(157, QStringLiteral("Defaults Configure"), Refresh::RetitleAndRedraw, parent),
      m_state(state) {
    const EditorDefaults& defaults = m_state.Defaults();
    QVBoxLayout* column = PageColumn(this);

    LabelledGrid times(this, column, QStringLiteral("Times of a new ride"));
    // The time pickers follow the user's clock style.
    const QString format = units.UnitCode(kUnitClockStyle) == kTwelveHourClock
                               ? QStringLiteral("h:mm:ss AP")
                               : QStringLiteral("H:mm:ss");
    auto picker = [&](int id, const QString& text) {
        // Stored times are clock text: they are parsed here for the picker and formatted back with
        // ClockText in Write.
        auto* edit = Named(new QTimeEdit(CDateTimeUtil::TimeOfClockText(text), times.Box()), id);
        edit->setDisplayFormat(format);
        return edit;
    };
    m_start = picker(1152, defaults.startTime);
    m_finish = picker(1168, defaults.finishTime);
    times.Add(QStringLiteral("Start Tm"), m_start);
    times.Add(QStringLiteral("Finish Tm"), m_finish);

    const config::RidingTime riding = config::SplitRidingTime(defaults.ridingTime);
    auto spin = [&](int id, int maximum, int value, const QString& unit) {
        auto* edit = Named(new QSpinBox(times.Box()), id);
        edit->setRange(0, maximum);
        // A stored value above the maximum shows as the maximum, and applying any change on this
        // page then stores that clamped value.
        edit->setValue(std::min(value, maximum));
        edit->setSuffix(unit);
        return edit;
    };
    m_hours = spin(1162, config::kMaxRidingHours, riding.hours, QStringLiteral(" h"));
    m_minutes = spin(1164, 59, riding.minutes, QStringLiteral(" min"));
    m_seconds = spin(1166, 59, riding.seconds, QStringLiteral(" s"));
    auto* ridingLine = new QHBoxLayout;
    for (QSpinBox* part : {m_hours, m_minutes, m_seconds})
        ridingLine->addWidget(part);
    ridingLine->addStretch(1);
    times.Add(QStringLiteral("Ride Tm"), ridingLine);

    LabelledGrid kinds(this, column, QStringLiteral("Preselected in a new ride"));
    m_difficulty = Named(new QComboBox(kinds.Box()), 1081);
    m_rideType = Named(new QComboBox(kinds.Box()), 1082);
    for (QComboBox* list : {m_difficulty, m_rideType})
        list->setMinimumContentsLength(24);
    kinds.Add(QStringLiteral("Difficulty"), m_difficulty);
    kinds.Add(QStringLiteral("Rd Type"), m_rideType);
    // m_listFilled records whether each list could be read; Write uses it with m_listChosen to
    // decide whether to trust the list.
    m_listFilled[m_difficulty] = FillList(m_difficulty, defaults.difficulty);
    m_listFilled[m_rideType] = FillList(m_rideType, defaults.rideType);

    m_recalc = Named(new QCheckBox(QStringLiteral("Enable Auto Recalc"), this), 1197);
    m_recalc->setChecked(defaults.enableRecalc);
    column->addWidget(m_recalc);
    column->addStretch(1);

    Watch(m_start);
    Watch(m_finish);
    for (QSpinBox* part : {m_hours, m_minutes, m_seconds})
        Watch(part);
    for (QComboBox* list : {m_difficulty, m_rideType}) {
        Watch(list);
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, list] { m_listChosen[list] = true; });
    }
    Watch(m_recalc);
}

// Reads the difficulty or ride-type names ordered by Rank. On a read error it shows the message,
// leaves the list empty and returns false, so Write keeps the stored id.
bool CConfigDefaultsPropPg::FillList(QComboBox* list, int selectedId) {
    const bool difficulty = list == m_difficulty;
    CRecordset rows(db::Table(difficulty ? db::TableId::RideDifficulty : db::TableId::RideTypes));
    const QString name = difficulty ? QStringLiteral("RatingName") : QStringLiteral("RideType");
    bool ok = rows.Open(difficulty ? QStringLiteral("SELECT * FROM RideDifficulty ORDER BY Rank")
                                   : QStringLiteral("SELECT * FROM RideTypes ORDER BY Rank"));
    std::vector<std::pair<QString, int>> entries;
    for (; ok && !rows.IsEOF(); rows.MoveNext())
        entries.emplace_back(rows.GetText(name), int(rows.GetLong(QStringLiteral("Id"))));
    ok = ok && rows.LastError().isEmpty();
    if (!ok) {
        platform::ShowError(rows.LastError());
        return false;
    }
    // The empty entry means no preselection.
    list->addItem(QString(), 0);
    for (const auto& [text, id] : entries)
        list->addItem(text, id);
    // findData gives -1 for an id the table no longer has, which leaves nothing selected; a stored
    // 0 selects the empty entry.
    list->setCurrentIndex(list->findData(selectedId));
    return true;
}

void CConfigDefaultsPropPg::Write() {
    EditorDefaults& defaults = m_state.Defaults();
    // Keeps the stored id unless the list was filled and the user picked from it, so an id the
    // list could not show survives when other fields are applied; a list left at -1 gives 0.
    auto chosenId = [this](QComboBox* list, qint32 stored) {
        if (!m_listFilled[list] || !m_listChosen[list])
            return stored;
        return list->currentIndex() >= 0 ? qint32(list->currentData().toInt()) : 0;
    };
    defaults.difficulty = chosenId(m_difficulty, defaults.difficulty);
    defaults.rideType = chosenId(m_rideType, defaults.rideType);
    // Cleared so that the next Apply again keeps the stored ids unless the lists are picked from
    // anew.
    m_listChosen.clear();
    defaults.enableRecalc = m_recalc->isChecked();
    defaults.startTime = core::ClockText(m_start->time());
    defaults.finishTime = core::ClockText(m_finish->time());
    // The three spin values are joined back into the stored riding-time text.
    defaults.ridingTime =
        config::RidingTimeText({m_hours->value(), m_minutes->value(), m_seconds->value()});
}

// Distances
// ------------------------------------------------------------------------------------------------

CConfigDistPropPg::CConfigDistPropPg(CAppState& state, Kind kind, QWidget* parent)
    : CConfigPropPg(kind == Kind::Miles ? 167 : 166,
                    kind == Kind::Miles ? QStringLiteral("Distances mi")
                                        : QStringLiteral("Distances Km"),
                    Refresh::RetitleAndRedraw, parent),
      m_state(state), m_kind(kind),
      m_fields(kind == Kind::Miles ? config::MileBandFields() : config::KmBandFields()) {
    QVBoxLayout* column = PageColumn(this);
    auto* note = new QLabel(config::BandPageNote(kind == Kind::Miles), this);
    note->setWordWrap(true);
    column->addWidget(note);
    LabelledGrid bands(this, column, QStringLiteral("Distance bands"));
    QLineEdit* unit = ReadOnlyField(bands.Box(), 1010, QStringLiteral("mi"));
    bands.Add(QStringLiteral("Limits in"), unit);
    for (const config::BandField& def : m_fields) {
        auto* edit = Named(new QLineEdit(bands.Box()), def.controlId);
        // Each field starts with the band limit for the page's kind, as formatted by BandText.
        edit->setText(config::BandText(Limit(def.band)));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000000.00")));
        bands.Add(QString::fromLatin1(def.label), edit, new QLabel(unit->text(), bands.Box()));
        m_edits[def.controlId] = edit;
        Watch(edit);
    }
    column->addStretch(1);
}

// Reads from the mile or the kilometre band table, by the page's kind.
double CConfigDistPropPg::Limit(int band) const {
    return m_kind == Kind::Miles ? m_state.MileBand(band) : m_state.KmBand(band);
}

// Every field is parsed and written whenever the page applies, to the band table of the page's
// kind; no range or order check is made here.
void CConfigDistPropPg::Write() {
    for (const config::BandField& def : m_fields) {
        const double miles = config::BandValue(m_edits.at(def.controlId)->text());
        if (m_kind == Kind::Miles)
            m_state.SetMileBand(def.band, miles);
        else
            m_state.SetKmBand(def.band, miles);
    }
}

// Calendar
// ------------------------------------------------------------------------------------------------

CConfigCalendarPropPg::CConfigCalendarPropPg(CAppState& state, QWidget* parent)
    : CConfigPropPg(206, QStringLiteral("Calendar Configure"), Refresh::Redraw, parent),
      m_state(state) {
    QVBoxLayout* column = PageColumn(this);
    auto* text = new QLabel(QStringLiteral("Select the data you wish to be displayed for each of "
                                           "the four available lines on the Cranksheet Calendar."),
                            this);
    text->setWordWrap(true);
    column->addWidget(text);
    LabelledGrid lines(this, column, QStringLiteral("Calendar lines"));
    const std::vector<config::StatisticChoice> choices = config::CalendarLineChoices();
    // Four lines share the same choices, and their control ids run consecutively from 1163.
    for (int line = 0; line < 4; ++line) {
        QComboBox* list = m_lines[line] = Named(new QComboBox(lines.Box()), 1163 + line);
        for (const config::StatisticChoice& choice : choices)
            list->addItem(choice.label, choice.statistic);
        const int at = list->findData(m_state.CalendarLine(line));
        // A stored statistic that is not among the choices shows the first choice; m_chosen keeps
        // that choice from being written unless the user picks it.
        list->setCurrentIndex(at >= 0 ? at : 0);
        lines.Add(QStringLiteral("Line %1").arg(line + 1), list);
        Watch(list);
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, line] { m_chosen[line] = true; });
    }
    column->addStretch(1);
}

// Only lines the user picked are written, and the flags reset so that a later Apply writes only
// newer picks.
void CConfigCalendarPropPg::Write() {
    for (int line = 0; line < 4; ++line) {
        if (m_chosen[line] && m_lines[line]->currentIndex() >= 0)
            m_state.SetCalendarLine(line, m_lines[line]->currentData().toInt());
        m_chosen[line] = false;
    }
}
