/*
 * Keeps the program's settings in memory and moves them between the settings store and the state.
 * One static row table describes the font, margin, graphics and default values. Its entries reach
 * members through small accessor functions, so loading and saving are loops over the same rows.
 * The database version, cyclist, units, calendar lines, used items and distance bands have their
 * own code. LoadAllSettings and SaveAllSettings visit these in the same order, and a value missing
 * from the store leaves its member as it was. The other accessors check their index, returning
 * zero or empty for reads outside it and ignoring such writes.
 */
#include "core/AppState.h"

#include "core/LeadingNumber.h"
#include "core/UnitPrefs.h"
#include "platform/Prompts.h"
#include "platform/RegistryKey.h"
#include "platform/SettingsStore.h"
#include "resources/StringTable.h"

#include <variant>

namespace {

// Subkeys of the store; each value name inside them is loaded from the string table by id.
const QString kConfig = QStringLiteral("System Configuration");
const QString kLogFont = QStringLiteral("System Configuration/Font/LogFont");
const QString kFont = QStringLiteral("System Configuration/Font");
const QString kCyclist = QStringLiteral("System Configuration/Cyclist");
const QString kUnits = QStringLiteral("System Configuration/Units");
const QString kPage = QStringLiteral("System Configuration/PageAttributes");
const QString kCalendar = QStringLiteral("System Configuration/CalendarView");
const QString kDefaults = QStringLiteral("System Configuration/Defaults");
const QString kUseItems = QStringLiteral("System Configuration/UseItems");
const QString kDistances = QStringLiteral("System Configuration/Distances");

constexpr int kDatabaseVersionId = 300, kTempsConvertedId = 319, kMaintDatesConvertedId = 318;
constexpr int kCyclistIdId = 250, kLastBackupId = 290, kUseItemsId = 305;
// Base ids: calendar line i is named by string kCalendarLineId + i, and band i by kKmLabelId + i
// or kMileLabelId + i.
constexpr int kCalendarLineId = 560;
constexpr int kKmLabelId = 1100, kMileLabelId = 1130;
// Text capacity, terminator included, for text rows that give none of their own.
constexpr int kTextCapacity = 64;

// Band defaults, copied by the constructor and returned by DefaultKmBand and DefaultMileBand;
// stored values replace them one entry at a time.
constexpr double kKmBandDefaults[CAppState::kKmBands] = {
    0.01,  18.64,  24.85,  31.06,  37.28,  43.49,  49.7,   55.92,
    62.13, 124.27, 186.41, 248.54, 310.68, 372.82, 621.37, 745.64};
constexpr double kMileBandDefaults[CAppState::kMileBands] = {
    0.01, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 300, 400, 500, 700, 1000};

} // namespace

// One row of the settings layout: where a value lives in the store and in the state.
struct CAppState::SettingRow {
    // The group picks which loop call handles a row, so the rows of one group load and save
    // together at that group's place in the sequence.
    enum class Group { Font, Units, Margins, Graphics, Defaults };
    // How the value is kept in the store.
    enum class Store { Number, Text, HeightText, MarginText };
    using IntRef = qint32& (*)(CAppState&);
    using BoolRef = bool& (*)(CAppState&);
    using TextRef = QString& (*)(CAppState&);
    using RealRef = double& (*)(CAppState&);

    Group group;
    const QString* subkey;
    int nameId;
    Store store;
    // A function returning a reference into the given state, so the one static table serves any
    // CAppState. Its alternative must match the store kind, since the load and save code fetch it
    // with std::get.
    std::variant<IntRef, BoolRef, TextRef, RealRef> member;
    int textCapacity = kTextCapacity; // characters the value may hold, terminator included
    // A row with saved false is read on load but never written back.
    bool saved = true;
};

const CAppState::SettingRow* CAppState::Layout(int& count) {
    using G = SettingRow::Group;
    using S = SettingRow::Store;
    using IntRef = SettingRow::IntRef;
    using BoolRef = SettingRow::BoolRef;
    using TextRef = SettingRow::TextRef;
    using RealRef = SettingRow::RealRef;
    // Built once on the first call; within a group, the row order is the order in which values are
    // read and written.
    static const SettingRow rows[] = {
        {G::Font, &kLogFont, 500, S::Text,
         TextRef([](CAppState& s) -> QString& { return s.m_font.faceName; }), 33},
        {G::Font, &kLogFont, 501, S::HeightText,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.height; })},
        {G::Font, &kLogFont, 508, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.width; })},
        {G::Font, &kLogFont, 505, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.weight; })},
        {G::Font, &kLogFont, 502, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.italic; })},
        {G::Font, &kLogFont, 503, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.strikeout; })},
        {G::Font, &kLogFont, 504, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.underline; })},
        {G::Font, &kLogFont, 506, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.characterSet; })},
        {G::Font, &kLogFont, 509, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.quality; })},
        {G::Font, &kLogFont, 510, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.outPrecision; }), kTextCapacity,
         false},
        {G::Font, &kFont, 515, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_font.pointSize; })},
        {G::Margins, &kPage, 600, S::MarginText,
         RealRef([](CAppState& s) -> double& { return s.m_margins.top; })},
        {G::Margins, &kPage, 601, S::MarginText,
         RealRef([](CAppState& s) -> double& { return s.m_margins.bottom; })},
        {G::Margins, &kPage, 602, S::MarginText,
         RealRef([](CAppState& s) -> double& { return s.m_margins.left; })},
        {G::Margins, &kPage, 603, S::MarginText,
         RealRef([](CAppState& s) -> double& { return s.m_margins.right; })},
        {G::Graphics, &kCalendar, 650, S::Number,
         BoolRef([](CAppState& s) -> bool& { return s.m_graphics.temperature; })},
        {G::Graphics, &kCalendar, 652, S::Number,
         BoolRef([](CAppState& s) -> bool& { return s.m_graphics.temperatureScale; })},
        {G::Graphics, &kCalendar, 651, S::Number,
         BoolRef([](CAppState& s) -> bool& { return s.m_graphics.wind; })},
        {G::Graphics, &kCalendar, 653, S::Number,
         BoolRef([](CAppState& s) -> bool& { return s.m_graphics.windScale; })},
        {G::Defaults, &kDefaults, 306, S::Number,
         BoolRef([](CAppState& s) -> bool& { return s.m_defaults.enableRecalc; })},
        {G::Defaults, &kDefaults, 307, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_defaults.difficulty; })},
        {G::Defaults, &kDefaults, 308, S::Number,
         IntRef([](CAppState& s) -> qint32& { return s.m_defaults.rideType; })},
        {G::Defaults, &kDefaults, 310, S::Text,
         TextRef([](CAppState& s) -> QString& { return s.m_defaults.startTime; }), 9},
        {G::Defaults, &kDefaults, 311, S::Text,
         TextRef([](CAppState& s) -> QString& { return s.m_defaults.finishTime; }), 9},
        {G::Defaults, &kDefaults, 309, S::Text,
         // A duration of up to 999 hours: "999:59:59" and its terminator.
         TextRef([](CAppState& s) -> QString& { return s.m_defaults.ridingTime; }), 10},
    };
    // count receives the row total, which bounds the loops in LoadAllSettings and SaveAllSettings.
    count = int(std::size(rows));
    return rows;
}

CAppState::CAppState() {
    // Every item counts as used until stored settings say otherwise.
    m_used.fill(true);
    for (int i = 0; i < kKmBands; ++i)
        m_kmBands[i] = kKmBandDefaults[i];
    for (int i = 0; i < kMileBands; ++i)
        m_mileBands[i] = kMileBandDefaults[i];
}

void CAppState::LoadAllSettings(CUnitPrefs& units) {
    // The machine key serves only as a fallback for the database version and the cyclist.
    const CRegistryKey user(CRegistryKey::Part::User);
    const CRegistryKey machine(CRegistryKey::Part::Machine);

    int count = 0;
    const SettingRow* rows = Layout(count);
    // For each row of the group, a missing value keeps the member as it was. A number goes to an
    // int member as it is, and to a bool member as nonzero. A text is read with the row's
    // capacity, then stored as it is or cut to its leading number for heights and margins.
    auto loadGroup = [&](SettingRow::Group group) {
        for (int i = 0; i < count; ++i) {
            const SettingRow& row = rows[i];
            if (row.group != group)
                continue;
            const QString name = LoadString(row.nameId);
            if (row.store == SettingRow::Store::Number) {
                qint32 n = 0;
                if (!user.ReadNumber(*row.subkey, name, n))
                    continue;
                if (auto ref = std::get_if<SettingRow::IntRef>(&row.member))
                    (*ref)(*this) = n;
                else if (auto bref = std::get_if<SettingRow::BoolRef>(&row.member))
                    (*bref)(*this) = n != 0;
                continue;
            }
            QString text;
            if (!user.ReadText(*row.subkey, name, text, row.textCapacity))
                continue;
            switch (row.store) {
            case SettingRow::Store::Text:
                std::get<SettingRow::TextRef>(row.member)(*this) = text;
                break;
            case SettingRow::Store::HeightText:
                // The leading number is cast to qint32, which drops any fraction.
                std::get<SettingRow::IntRef>(row.member)(*this) =
                    static_cast<qint32>(core::LeadingNumber(text));
                break;
            case SettingRow::Store::MarginText:
                std::get<SettingRow::RealRef>(row.member)(*this) = core::LeadingNumber(text);
                break;
            case SettingRow::Store::Number:
                break;
            }
        }
    };

    // This order mirrors SaveAllSettings, with the units loaded between the cyclist and the
    // calendar lines.
    LoadDatabaseState(user, machine);
    loadGroup(SettingRow::Group::Font);
    LoadCyclist(user, machine);
    units.Load(user);
    // SetCalendarLine rejects a stored statistic outside its range, leaving that line as it was.
    for (int line = 0; line < kCalendarLines; ++line) {
        qint32 n = 0;
        if (user.ReadNumber(kUnits, LoadString(kCalendarLineId + line), n))
            SetCalendarLine(line, n);
    }
    loadGroup(SettingRow::Group::Margins);
    loadGroup(SettingRow::Group::Graphics);
    loadGroup(SettingRow::Group::Defaults);
    LoadUseItems(user);
    LoadBands(user);
}

void CAppState::SaveAllSettings(const CUnitPrefs& units) const {
    // One write of the settings file for all of them, however large the file.
    const platform::CSettingsBatch batch;
    CRegistryKey user(CRegistryKey::Part::User);
    CAppState& self = const_cast<CAppState&>(*this); // the layout's references are only read here

    int count = 0;
    const SettingRow* rows = Layout(count);
    auto saveGroup = [&](SettingRow::Group group) {
        for (int i = 0; i < count; ++i) {
            const SettingRow& row = rows[i];
            if (row.group != group || !row.saved)
                continue;
            const QString name = LoadString(row.nameId);
            switch (row.store) {
            case SettingRow::Store::Number:
                if (auto ref = std::get_if<SettingRow::IntRef>(&row.member))
                    user.WriteNumber(*row.subkey, name, (*ref)(self));
                else
                    user.WriteNumber(*row.subkey, name,
                                     std::get<SettingRow::BoolRef>(row.member)(self) ? 1 : 0);
                break;
            case SettingRow::Store::Text:
                user.WriteText(*row.subkey, name, std::get<SettingRow::TextRef>(row.member)(self));
                break;
            case SettingRow::Store::HeightText:
                // Heights are written as decimal integer text and margins below with up to 7
                // significant digits, e.g. 0.75 as "0.75" and 1.0 as "1", forms the loader's
                // leading-number parse reads back.
                user.WriteText(*row.subkey, name,
                               QString::number(std::get<SettingRow::IntRef>(row.member)(self)));
                break;
            case SettingRow::Store::MarginText:
                user.WriteText(
                    *row.subkey, name,
                    QString::number(std::get<SettingRow::RealRef>(row.member)(self), 'g', 7));
                break;
            }
        }
    };

    user.WriteNumber(kConfig, LoadString(kDatabaseVersionId), m_dbVersion);
    user.WriteNumber(kConfig, LoadString(kTempsConvertedId), m_tempsConverted);
    user.WriteNumber(kConfig, LoadString(kMaintDatesConvertedId), m_maintDatesConverted);
    saveGroup(SettingRow::Group::Font);
    user.WriteNumber(kCyclist, LoadString(kCyclistIdId), m_cyclistId);
    units.Save(user);
    for (int line = 0; line < kCalendarLines; ++line)
        user.WriteNumber(kUnits, LoadString(kCalendarLineId + line), m_calendarLines[line]);
    saveGroup(SettingRow::Group::Margins);
    saveGroup(SettingRow::Group::Graphics);
    saveGroup(SettingRow::Group::Defaults);
    // The mask LoadUseItems reads: bit i is set when item i is used.
    qint32 mask = 0;
    for (int i = 0; i < kUseItemCount; ++i)
        if (m_used[i])
            mask |= 1 << i;
    user.WriteNumber(kUseItems, LoadString(kUseItemsId), mask);
    SaveBands(user);
}

// The version comes from the user key, else the machine key, else 0; the two conversion flags come
// only from the user key and default to 0.
void CAppState::LoadDatabaseState(const CRegistryKey& user, const CRegistryKey& machine) {
    const QString version = LoadString(kDatabaseVersionId);
    qint32 n = 0;
    if (user.ReadNumber(kConfig, version, n))
        m_dbVersion = n;
    else
        m_dbVersion = machine.ReadNumber(kConfig, version, n) ? n : 0;
    m_tempsConverted = user.ReadNumber(kConfig, LoadString(kTempsConvertedId), n) ? n : 0;
    m_maintDatesConverted = user.ReadNumber(kConfig, LoadString(kMaintDatesConvertedId), n) ? n : 0;
}

void CAppState::LoadCyclist(const CRegistryKey& user, const CRegistryKey& machine) {
    const QString name = LoadString(kCyclistIdId);
    qint32 id = 0;
    // The name is cleared on every load; the id comes from the user key, else the machine key,
    // else is 0.
    m_cyclistName.clear();
    if (user.ReadNumber(kCyclist, name, id)) {
        m_cyclistId = id;
        return;
    }
    m_cyclistId = 0;
    if (machine.ReadNumber(kCyclist, name, id))
        m_cyclistId = id;
}

void CAppState::LoadUseItems(const CRegistryKey& user) {
    qint32 mask = 0;
    const bool present = user.ReadNumber(kUseItems, LoadString(kUseItemsId), mask);
    // With no stored mask every item is used; otherwise only the items whose bit is set. Example:
    // mask 5 marks items 0 and 2 used and item 1 unused.
    for (int i = 0; i < kUseItemCount; ++i)
        m_used[i] = !present || (mask & (1 << i)) != 0;
}

void CAppState::LoadBands(const CRegistryKey& user) {
    // Each band is read on its own with a capacity of 11 characters; a missing one keeps its
    // current value.
    auto load = [&](int labelId, auto& bands) {
        for (size_t i = 0; i < bands.size(); ++i) {
            QString text;
            if (user.ReadText(kDistances, LoadString(labelId + int(i)), text, 11))
                bands[i] = core::LeadingNumber(text);
        }
    };
    load(kKmLabelId, m_kmBands);
    load(kMileLabelId, m_mileBands);
}

void CAppState::SaveBands(CRegistryKey& user) const {
    // Bands are written with two decimals, e.g. 20 as "20.00" and 18.64 as "18.64".
    auto save = [&](int labelId, const auto& bands) {
        for (size_t i = 0; i < bands.size(); ++i)
            user.WriteText(kDistances, LoadString(labelId + int(i)),
                           QString::number(bands[i], 'f', 2));
    };
    save(kKmLabelId, m_kmBands);
    save(kMileLabelId, m_mileBands);
}

QString CAppState::MonthName(int month) {
    static const char* const names[] = {"Invalid", "January",  "February", "March",  "April",
                                        "May",     "June",     "July",     "August", "September",
                                        "October", "November", "December"};
    // Months 1 to 12 map to their names; anything else, such as 0 or 13, gives "Invalid".
    return QString::fromLatin1(month >= 1 && month <= 12 ? names[month] : names[0]);
}

QString CAppState::DayName(int day) {
    // Day 1 is Sunday and 7 is Saturday; any other number gives "Invalid".
    static const char* const names[] = {"Invalid", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return QString::fromLatin1(day >= 1 && day <= 7 ? names[day] : names[0]);
}

int CAppState::CalendarLine(int line) const {
    return line >= 0 && line < kCalendarLines ? m_calendarLines[line] : 0;
}

void CAppState::SetCalendarLine(int line, int statistic) {
    // Both the line and the statistic must be in range; otherwise the call changes nothing.
    if (line < 0 || line >= kCalendarLines || statistic < 0 || statistic >= kStatisticCount)
        return;
    m_calendarLines[line] = statistic;
}

bool CAppState::IsUsed(int item) const {
    // Items outside the range read as unused.
    return item >= 0 && item < kUseItemCount && m_used[item];
}

void CAppState::SetUsed(int item, bool used) {
    if (item >= 0 && item < kUseItemCount)
        m_used[item] = used;
}

// Reads outside the band range give 0, and the setters below ignore indexes outside it.
double CAppState::KmBand(int i) const {
    return i >= 0 && i < kKmBands ? m_kmBands[i] : 0.0;
}
double CAppState::MileBand(int i) const {
    return i >= 0 && i < kMileBands ? m_mileBands[i] : 0.0;
}
void CAppState::SetKmBand(int i, double miles) {
    if (i >= 0 && i < kKmBands)
        m_kmBands[i] = miles;
}
void CAppState::SetMileBand(int i, double miles) {
    if (i >= 0 && i < kMileBands)
        m_mileBands[i] = miles;
}
double CAppState::DefaultKmBand(int i) {
    return i >= 0 && i < kKmBands ? kKmBandDefaults[i] : 0;
}
double CAppState::DefaultMileBand(int i) {
    return i >= 0 && i < kMileBands ? kMileBandDefaults[i] : 0;
}

// Reads straight from the user key, apart from LoadAllSettings; 0 when no backup date is stored.
qint32 CAppState::GetLastBackup() {
    const CRegistryKey user(CRegistryKey::Part::User);
    qint32 key = 0;
    return user.ReadNumber(kConfig, LoadString(kLastBackupId), key) ? key : 0;
}

// Writes at once instead of waiting for SaveAllSettings, and returns the store's result.
bool CAppState::SetLastBackup(qint32 dateKey) {
    CRegistryKey user(CRegistryKey::Part::User);
    return user.WriteNumber(kConfig, LoadString(kLastBackupId), dateKey);
}

QString CAppState::SelectedName(HandOverKind kind) const {
    const int k = static_cast<int>(kind);
    // The name is cut to kHandOverNameLength characters on reading; a kind outside the slots gives
    // an empty name.
    return k >= 0 && k < int(m_handOver.size()) ? m_handOver[k].name.left(kHandOverNameLength)
                                                : QString();
}

void CAppState::SetSelectedName(HandOverKind kind, const QString& name) {
    const int k = static_cast<int>(kind);
    if (k >= 0 && k < int(m_handOver.size()))
        m_handOver[k] = {name, std::nullopt, m_handOver[k].editExisting, m_handOver[k].newKey};
}

std::optional<qint32> CAppState::SelectedKey(HandOverKind kind) const {
    const int k = static_cast<int>(kind);
    // A kind outside the slots has no key.
    return k >= 0 && k < int(m_handOver.size()) ? m_handOver[k].key : std::nullopt;
}

void CAppState::SetSelectedKey(HandOverKind kind, std::optional<qint32> key) {
    const int k = static_cast<int>(kind);
    if (k >= 0 && k < int(m_handOver.size()))
        m_handOver[k].key = key;
}

bool CAppState::EditExisting(HandOverKind kind) const {
    const int k = static_cast<int>(kind);
    // A kind outside the slots never counts as editing an existing item.
    return k >= 0 && k < int(m_handOver.size()) && m_handOver[k].editExisting;
}

void CAppState::SetEditExisting(HandOverKind kind, bool edit) {
    const int k = static_cast<int>(kind);
    if (k >= 0 && k < int(m_handOver.size()))
        m_handOver[k].editExisting = edit;
}

qint32 CAppState::NewKey(HandOverKind kind) const {
    const int k = static_cast<int>(kind);
    // A kind outside the slots gives 0.
    return k >= 0 && k < int(m_handOver.size()) ? m_handOver[k].newKey : 0;
}

void CAppState::SetNewKey(HandOverKind kind, qint32 key) {
    const int k = static_cast<int>(kind);
    if (k >= 0 && k < int(m_handOver.size()))
        m_handOver[k].newKey = key;
}
