#pragma once
// Everything the program remembers between runs outside the database, held in memory for the run:
// loaded from the settings store at start-up, changed by the windows and dialogs, written back at
// shutdown. Also the current cyclist, the month and day names, and the hand-over values by which a
// setup list tells its edit dialog what to edit.

#include <QString>
#include <array>
#include <optional>

class CRegistryKey;
class CUnitPrefs;

// The kinds of item a setup list can hand over to its edit dialog.
enum class HandOverKind {
    RideType,
    Difficulty,
    WeatherType,
    Cyclist,
    Course,
    Bike,
    Fork,
    Wheel,
    Tire,
    Cassette,
    Count
};

// The report font as the settings describe it.
struct FontSettings {
    QString faceName = QStringLiteral("Arial");
    qint32 height = -13; // logical units; negative means character height
    qint32 width = 0;
    qint32 weight = 0;
    qint32 italic = 0;
    qint32 strikeout = 0;
    qint32 underline = 0;
    qint32 characterSet = 1;
    qint32 quality = 0;
    qint32 outPrecision = 5; // read, never written
    qint32 pointSize = 100;  // tenths of a point
};

struct Margins {
    double top = 0.5, bottom = 0.5, left = 0.5, right = 0.5; // in the page-margin unit
};

struct CalendarGraphics {
    bool temperature = true, temperatureScale = true, wind = true, windScale = true;
};

struct EditorDefaults {
    bool enableRecalc = true;
    qint32 difficulty = 0; // Id of the preselected difficulty rating, 0 for none
    qint32 rideType = 0;   // Id of the preselected ride type, 0 for none
    QString startTime = QStringLiteral("8:00:00");
    QString finishTime = QStringLiteral("12:00:00");
    QString ridingTime = QStringLiteral("4:00:00");
};

// The use items: each says whether that part of a ride is recorded and shown.
enum UseItem {
    kUseBikes,
    kUseForks,
    kUseWheels,
    kUseCassettes,
    kUseTires,
    kUseWeather,
    kUseFood,
    kUseHeartRate,
    kUseFeelings,
    kUseNotes,
    kUseDateTime,
    kUseRidingTime,
    kRateDifficulty,
    kUseRideTypes,
    kUseCourses,
    kUseItemCount
};

class CAppState {
public:
    static constexpr int kKmBands = 16;
    static constexpr int kMileBands = 17;
    static constexpr int kCalendarLines = 4;
    static constexpr int kStatisticCount = 85; // statistic indexes are 0..84
    static constexpr int kHandOverNameLength = 50;

    CAppState();

    // The settings groups, in this order: database state, font, current cyclist, units and
    // calendar lines, page margins, calendar graphics, editor defaults, use items, distance bands.
    void LoadAllSettings(CUnitPrefs& units);
    void SaveAllSettings(const CUnitPrefs& units) const;

    qint32 CurCyclistID() const { return m_cyclistId; }
    void SetCurCyclistID(qint32 id) { m_cyclistId = id; }
    QString CurCyclistName() const { return m_cyclistName; }
    void SetCurCyclistName(const QString& name) { m_cyclistName = name; }

    static QString MonthName(int month); // 1..12, "Invalid" otherwise
    static QString DayName(int day);     // 1..7 from "Sun", "Invalid" otherwise

    int CalendarLine(int line) const;
    void SetCalendarLine(int line, int statistic); // a statistic outside 0..84 is ignored

    bool IsUsed(int item) const;
    void SetUsed(int item, bool used);

    const EditorDefaults& Defaults() const { return m_defaults; }
    EditorDefaults& Defaults() { return m_defaults; }
    const Margins& PageMargins() const { return m_margins; }
    Margins& PageMargins() { return m_margins; }
    const CalendarGraphics& Graphics() const { return m_graphics; }
    CalendarGraphics& Graphics() { return m_graphics; }
    const FontSettings& Font() const { return m_font; }
    FontSettings& Font() { return m_font; }

    double KmBand(int i) const;
    void SetKmBand(int i, double miles);
    double MileBand(int i) const;
    void SetMileBand(int i, double miles);
    static double DefaultKmBand(int i);
    static double DefaultMileBand(int i);

    qint32 DatabaseVersion() const { return m_dbVersion; }
    void SetDatabaseVersion(qint32 v) { m_dbVersion = v; }
    bool TemperaturesConverted() const { return m_tempsConverted != 0; }
    void SetTemperaturesConverted(bool done) { m_tempsConverted = done ? 1 : 0; }
    bool MaintLogDatesConverted() const { return m_maintDatesConverted != 0; }
    void SetMaintLogDatesConverted(bool done) { m_maintDatesConverted = done ? 1 : 0; }

    // Read from and written to the store at once: the date key of the last backup, 0 for none.
    static qint32 GetLastBackup();
    static bool SetLastBackup(qint32 dateKey);

    // Hand-over values. The cyclist's have a slot of their own: editing or adding a cyclist never
    // renames the current one.
    QString SelectedName(HandOverKind kind) const; // at most 50 characters
    void SetSelectedName(HandOverKind kind, const QString& name);
    // The key of the entry to edit, which tells apart two entries of one name; none when only
    // the name is known. Handing a name over forgets the key of the one before.
    std::optional<qint32> SelectedKey(HandOverKind kind) const;
    void SetSelectedKey(HandOverKind kind, std::optional<qint32> key);
    bool EditExisting(HandOverKind kind) const;
    void SetEditExisting(HandOverKind kind, bool edit);
    qint32 NewKey(HandOverKind kind) const;
    void SetNewKey(HandOverKind kind, qint32 key);

private:
    struct HandOver {
        QString name;
        std::optional<qint32> key;
        bool editExisting = false;
        qint32 newKey = 0;
    };
    struct SettingRow;
    static const SettingRow* Layout(int& count);

    void LoadDatabaseState(const CRegistryKey& user, const CRegistryKey& machine);
    void LoadCyclist(const CRegistryKey& user, const CRegistryKey& machine);
    void LoadUseItems(const CRegistryKey& user);
    void LoadBands(const CRegistryKey& user);
    void SaveBands(CRegistryKey& user) const;

    qint32 m_dbVersion = 0;
    qint32 m_tempsConverted = 0;
    qint32 m_maintDatesConverted = 0;
    qint32 m_cyclistId = 0;
    QString m_cyclistName;
    FontSettings m_font;
    std::array<int, kCalendarLines> m_calendarLines{0, 1, 77, 2};
    Margins m_margins;
    CalendarGraphics m_graphics;
    EditorDefaults m_defaults;
    std::array<bool, kUseItemCount> m_used;
    std::array<double, kKmBands> m_kmBands;
    std::array<double, kMileBands> m_mileBands;
    std::array<HandOver, static_cast<int>(HandOverKind::Count)> m_handOver;
};
