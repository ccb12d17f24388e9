// The child of the crash test: runs one of the program's own writing paths on the settings and data
// folders that XDG_CONFIG_HOME and XDG_DATA_HOME name, and tells the driver on standard output, one
// line at a time, what it did. A line about a write is written only after that write returned, so
// whatever the child told survives its kill. "ready" comes right before the work starts: the driver
// times its kill from there.
//
//   cranksheet-crash-child MODE [ARGUMENTS] [--kill-at N] [--file-limit BYTES]
//
// Modes that set up a case: prepare SOURCES-FOLDER (on an installed program: a cyclist, a few
// rides, a last backup and two restore sources), legacy VERSION (the database replaced by one of an
// older layout with rows in its terms). Modes the driver kills: start (the program's own start-up,
// headless, then shut down again: the first start of a new user, and the check after each kill),
// save (rides added through the ride editor), backup TARGET (rides and backups in turn), restore
// SOURCE, settings (every setting saved and the servers registered, as each exit and start does),
// upgrade. And full TARGET SOURCE: a ride save, a settings save, a backup and a restore on a disk
// that is full. On a fleet (mode fleet: bikes, forks, wheels, tires and cassettes with every slot
// dated and 20,000 rides naming them): equip (the equipment editor's OK in turn: bike 100's chain
// serviced on the next day with its brand changed, told as "equip N") and sync (Synchronize DB).
// On the fleet with zero totals (mode equipped): import FOLDER (ride files written into FOLDER,
// imported pass after pass, each ride told as "ride ID"); import-cli FOLDER (the same, as the
// command line's --import stores them); equipment-check COPY (Synchronize DB on
// a copy of the database, each item that differs told as "differs ...", else "equipment agrees").
//
// --kill-at N: the child kills itself at its Nth stop point: the Nth time a complete copy is about
// to be moved into place, for the upgrade right after step N (db::UpgradeStep), for sync after
// its Nth item row. --file-limit:
// no file may grow beyond BYTES (a disk that is full, without a small file system to fill).
#include "app/CommandJobs.h"
#include "app/CranksheetApp.h"
#include "core/AppState.h"
#include "core/StartupSteps.h"
#include "core/UnitPrefs.h"
#include "db/BackupCommands.h"
#include "db/ComponentSlots.h"
#include "db/CurrentCyclist.h"
#include "db/DatabaseFile.h"
#include "db/DatabaseUpgrade.h"
#include "equipment/EquipmentEditor.h"
#include "equipment/SyncEquipment.h"
#include "platform/DataSource.h"
#include "platform/RegistryKey.h"
#include "platform/com/ComRuntime.h"
#include "resources/StringTable.h"
#include "rides/CranksheetDoc.h"
#include "rides/CyclistData.h"
#include "rides/RideControls.h"
#include "rides/RideEditor.h"
#include "rides/RideNotes.h"
#include "rides/WeatherData.h"
#include "rides/import/RideFileReader.h"
#include "rides/import/RideImporter.h"
#include "tests/rides/MemoryForm.h"
#include "tests/support/LegacyDatabase.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kConnect = QStringLiteral("ODBC;DSN=Cranksheet");
const QString kConfig = QStringLiteral("System Configuration");
constexpr int kDatabaseVersionId = 300, kTempsConvertedId = 319, kMaintDatesConvertedId = 318;

// One line to the driver, written at once: nothing waits in a buffer that a kill would lose.
void Tell(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += n;
    }
}

[[noreturn]] void KillSelf() {
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}

const char* IconName(platform::MsgIcon icon) {
    switch (icon) {
    case platform::MsgIcon::Information:
        return "information";
    case platform::MsgIcon::Warning:
        return "warning";
    case platform::MsgIcon::Error:
        return "error";
    case platform::MsgIcon::Question:
        return "question";
    case platform::MsgIcon::None:
        break;
    }
    return "none";
}

// Tells the messages shown since the last call, then forgets them.
void TellMessages(ScriptedPrompts& prompts) {
    for (const RecordedMessage& m : prompts.messages)
        Tell(QStringLiteral("message %1 %2")
                 .arg(QLatin1String(IconName(m.icon)), QString(m.text).replace(u'\n', u' ')));
    prompts.messages.clear();
}

bool Shown(const ScriptedPrompts& prompts, const QString& start) {
    for (const RecordedMessage& m : prompts.messages)
        if (m.text.startsWith(start))
            return true;
    return false;
}

QString DatabasePath() {
    QString path;
    CRegistryKey().DatabasePath(path);
    return path;
}

bool Exec(const QString& connect, const QString& sql, const QVariantList& params = {}) {
    QSqlDatabase db;
    QString error;
    if (platform::OpenConnection(connect, &db, &error) &&
        platform::ExecSql(db, sql, &error, params))
        return true;
    Tell(QStringLiteral("error %1: %2").arg(sql, error));
    return false;
}

// A database file with a few rides, at the current layout or an older one; an older layout holds
// its rows in that layout's terms (built-in codes, measured zeros, no sortable service dates).
bool MakeDatabase(const QString& path, int version) {
    QString error;
    QFile::remove(path);
    if (!(version == 3 ? db::CreateStartingDatabase(path, &error)
                       : CreateLegacyDatabase(path, version, &error))) {
        Tell(QStringLiteral("error %1: %2").arg(path, error));
        return false;
    }
    const QString connect = QStringLiteral("DBQ=") + path;
    const QString ride =
        QStringLiteral("INSERT INTO Rides (ID, CyclistID, StartDate, Distance, RideType, "
                       "DifficultyRating, StartWx, MaxWx, EndWx, StartTemp, MaxTemp, EndTemp, "
                       "StartWind, MaxWind, EndWind) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?)");
    const QVariantList rides[] = {
        {2004050101, 5012004, 21.5, 1207, 1303, 1400, 1401, 1413, 0, 0, 0, 0, 0, 5},
        {2004050201, 5022004, 35.0, 1208, 1306, 1402, 1402, 1402, 0, 0, 5, 0, 0, 0},
        {2004050202, 5022004, 8.25, 0, 0, 0, 0, 0, 50, 60, 55, 10, 12, 8},
    };
    bool ok =
        Exec(connect, QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (1, 'Pat')")) &&
        Exec(connect, QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, ChainDistance) "
                                     "VALUES (1, 'Road', 1234.5)")) &&
        Exec(connect, QStringLiteral("INSERT INTO MaintenanceLog (ID, DateServiced, "
                                     "ItemName) VALUES (1, 7042003, 'Road')"));
    for (const QVariantList& values : rides) {
        QVariantList row = values;
        if (version == 3) // the current layout's codes are lookup Ids; no measured zeros
            for (int i = 3; i < row.size(); ++i)
                row[i] = i < 8 ? 1 : 60;
        ok = ok && Exec(connect, ride, row);
    }
    platform::CloseConnection(connect);
    return ok;
}

// Cyclist "Pat" as the current cyclist, three rides, a last backup and two restore sources.
int Prepare(const QString& sources) {
    CAppState state;
    CUnitPrefs units;
    state.LoadAllSettings(units);
    state.SetCurCyclistID(1);
    state.SaveAllSettings(units);
    CAppState::SetLastBackup(20030704);
    bool ok = Exec(kConnect, QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (1, 'Pat')"));
    for (int day = 4; day <= 6; ++day)
        ok = ok && Exec(kConnect,
                        QStringLiteral("INSERT INTO Rides (ID, CyclistID, StartDate, Distance, "
                                       "RideType) VALUES (?, 1, ?, 15.5, 1)"),
                        {2003070001LL + day * 100, 7002003 + day * 10000});
    platform::CloseAllConnections();
    QDir().mkpath(sources);
    ok = ok && MakeDatabase(sources + QStringLiteral("/Current.mdb"), 3) &&
         MakeDatabase(sources + QStringLiteral("/Older.mdb"), 2);
    return ok ? 0 : 1;
}

// The database replaced by one of an older layout, as a user of an earlier release has it.
int MakeLegacy(int version) {
    const QString database = DatabasePath();
    if (!MakeDatabase(database, version))
        return 1;
    CRegistryKey user(CRegistryKey::Part::User);
    const bool ok = user.WriteNumber(kConfig, LoadString(kDatabaseVersionId), version) &&
                    user.WriteNumber(kConfig, LoadString(kTempsConvertedId), 0) &&
                    user.WriteNumber(kConfig, LoadString(kMaintDatesConvertedId), 0);
    return ok ? 0 : 1;
}

// Kills the child at the Nth complete copy about to be moved into place.
void KillAtCopy(int n) {
    if (n <= 0)
        return;
    db::SetBeforeMoveIntoPlace([n, calls = 0](const QString&) mutable {
        if (++calls == n)
            KillSelf();
    });
}

// The settings as the next start finds them, told before anything reads or writes them.
void TellSettings() {
    const CRegistryKey machine;
    QString folder, database;
    machine.InstallFolder(folder);
    machine.DatabasePath(database);
    CAppState state;
    CUnitPrefs units;
    state.LoadAllSettings(units);
    Tell(QStringLiteral("setting install %1").arg(folder));
    Tell(QStringLiteral("setting database %1").arg(database));
    Tell(QStringLiteral("setting font %1").arg(state.Font().pointSize));
    Tell(QStringLiteral("setting last-backup %1").arg(CAppState::GetLastBackup()));
}

// The program's own start-up and shutdown, headless.
int Start(int killAt) {
    ScriptedPrompts prompts;
    TellSettings();
    TellMessages(prompts);
    KillAtCopy(killAt);
    Tell(QStringLiteral("ready"));
    bool started = false;
    int version = 0;
    {
        CCranksheetApp app;
        started = app.InitInstance(TestAppOptions());
        version = app.AppState().DatabaseVersion();
        TellMessages(prompts);
        app.ExitInstance();
    }
    TellMessages(prompts);
    Tell(QStringLiteral("started %1").arg(started ? 1 : 0));
    Tell(QStringLiteral("version %1").arg(version));
    QString error;
    Tell(QStringLiteral("layout %1").arg(db::DetectLayoutVersion(DatabasePath(), &error)));
    return 0;
}

// The ride editor over forms held in memory, as its window drives it, with its three data pages.
class CRideWriter {
public:
    CRideWriter(CAppState& state, CUnitPrefs& units, ScriptedPrompts& prompts)
        : m_prompts(prompts), m_cyclist(m_cyclistForm, state, units),
          m_weather(m_weatherForm, state, units), m_notes(m_notesForm, state, units),
          m_editor(m_doc.Rides(), m_form, state, units) {
        for (CRidePageLogic* page :
             {static_cast<CRidePageLogic*>(&m_cyclist), static_cast<CRidePageLogic*>(&m_weather),
              static_cast<CRidePageLogic*>(&m_notes)})
            page->SetRecord(&m_doc.Rides());
        m_weather.ReloadLists();
        m_editor.Initialise();
        m_editor.AttachPages({&m_cyclist, &m_weather, &m_notes});
    }

    // Adds the next ride (three a day from 1 January 2010) and tells its ID once it is saved.
    // The ride's ID, or 0 when the editor did not save it.
    qint64 AddRide() {
        const int n = m_count++;
        m_form.SetDateTime(ride::kCalendar, QDateTime(QDate(2010, 1, 1).addDays(n / 3), QTime()));
        m_editor.OnUserChange(ride::kCalendar);
        m_editor.AddNew();
        const qint64 id = m_editor.NewRideId();
        m_form.SetText(ride::kDistance, QString::number(10 + n % 40));
        m_editor.OkSave();
        const bool saved = Shown(m_prompts, LoadString(12004));
        if (saved)
            Tell(QStringLiteral("ride %1").arg(id));
        TellMessages(m_prompts);
        return saved ? id : 0;
    }

private:
    ScriptedPrompts& m_prompts;
    CCranksheetDoc m_doc;
    MemoryForm m_form, m_cyclistForm, m_weatherForm, m_notesForm;
    CCyclistData m_cyclist;
    CWeatherData m_weather;
    CRideNotes m_notes;
    CRideEditor m_editor;
    int m_count = 0;
};

// Bikes, forks, wheels, tires and cassettes with every slot dated (a week apart from 1 January
// 2004), each slot holding the given totals.
bool AddFleet(double distance, int seconds) {
    using namespace equip;
    const struct {
        ItemType type;
        int first, count;
    } fleet[] = {
        {kBike, 100, 10}, {kFork, 500, 5},      {kWheel, 200, 20},
        {kTire, 300, 20}, {kCassette, 400, 10},
    };
    bool ok = true;
    for (const auto& f : fleet) {
        const ItemTypeDef& def = ItemTypeOf(f.type);
        QStringList columns{QLatin1String(def.keyColumn), QLatin1String(def.nameColumn)};
        const auto typeSlots = SlotsOf(f.type);
        for (const ComponentSlot& slot : typeSlots)
            columns << QLatin1String(slot.dateColumn) << QLatin1String(slot.distanceColumn)
                    << QLatin1String(slot.timeColumn);
        QStringList quoted, marks;
        for (const QString& c : columns) {
            quoted << db::TableDef::Quoted(c);
            marks << QStringLiteral("?");
        }
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(db::Table(def.table).name, quoted.join(u','), marks.join(u','));
        for (int id = f.first; id < f.first + f.count; ++id) {
            QVariantList values{id, QStringLiteral("%1 %2").arg(ItemTypeName(f.type)).arg(id)};
            for (size_t i = 0; i < typeSlots.size(); ++i) {
                const QDate d = QDate(2004, 1, 1).addDays(7 * qint64(i) + id % 5);
                values << d.month() * 1000000 + d.day() * 10000 + d.year() << distance << seconds;
            }
            ok = ok && Exec(kConnect, insert, values);
        }
    }
    return ok;
}

// A fleet on the installed program with totals that no ride gives, and ten rides a day from
// 1 January 2004 naming the items in turn (every fiftieth a tandem ride).
int PrepareFleet() {
    bool ok = AddFleet(1.5, 1);
    ok =
        ok &&
        Exec(kConnect,
             QStringLiteral(
                 "INSERT INTO Rides (ID, CyclistID, StartDate, Distance, RidingTime, RideType, "
                 "BikeID, ForkID, FrontWheelID, RearWheelID, FrontTireID, RearTireID, "
                 "CassetteID, DisableMaintenance) "
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                 "SELECT CAST(strftime('%Y%m%d', d) AS INTEGER) * 100 + i % 10 + 1, 1, "
                 "CAST(strftime('%m', d) AS INTEGER) * 1000000 + "
                 "CAST(strftime('%d', d) AS INTEGER) * 10000 + CAST(strftime('%Y', d) AS INTEGER), "
                 "10 + i % 37, 1800 + i % 3600, 1, 100 + i % 10, 500 + i % 5, 200 + i % 20, "
                 "200 + (i + 1) % 20, 300 + i % 20, 300 + (i + 7) % 20, 400 + i % 10, "
                 "i % 50 = 0 "
                 "FROM (SELECT i, date('2004-01-01', '+' || (i / 10) || ' days') AS d FROM n)"));
    platform::CloseAllConnections();
    return ok ? 0 : 1;
}

// The settings a running program keeps, loaded as at start-up with the current cyclist.
struct Program {
    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
    Program() {
        state.LoadAllSettings(units);
        LookupCurCyclist(state);
    }
};

bool Backup(Program& p, const QString& target) {
    p.prompts.fileAnswers.push_back(target);
    return db::RunBackupCommand(false);
}

bool Restore(Program& p, const QString& source) {
    p.prompts.fileAnswers.push_back(source);
    return db::RunRestoreCommand(p.state, {});
}

[[noreturn]] void SaveRides(Program& p) {
    CRideWriter writer(p.state, p.units, p.prompts);
    Tell(QStringLiteral("ready"));
    for (;;)
        writer.AddRide();
}

// A ride, then a backup that holds it, in turn.
[[noreturn]] void SaveAndBackUp(Program& p, const QString& target, int killAt) {
    CRideWriter writer(p.state, p.units, p.prompts);
    KillAtCopy(killAt);
    Tell(QStringLiteral("ready"));
    for (qint64 last = 0;;) {
        last = std::max(last, writer.AddRide());
        if (Backup(p, target) && last != 0)
            Tell(QStringLiteral("backup %1").arg(last));
        TellMessages(p.prompts);
    }
}

int RestoreOnce(Program& p, const QString& source, int killAt) {
    KillAtCopy(killAt);
    Tell(QStringLiteral("ready"));
    if (Restore(p, source))
        Tell(QStringLiteral("restored"));
    TellMessages(p.prompts);
    return 0;
}

// Each round saves every setting with a new report font size, then registers both servers.
[[noreturn]] void SaveSettings(Program& p) {
    Tell(QStringLiteral("ready"));
    for (qint32 n = 1000;; ++n) {
        p.state.Font().pointSize = n;
        p.state.SaveAllSettings(p.units);
        startup::RegisterServer(QStringLiteral(CRANKSHEET_BIN_DIR), QStringLiteral("Tabwright.so"));
        startup::RegisterServer(QStringLiteral(CRANKSHEET_BIN_DIR), QStringLiteral("Measurix.so"));
        Tell(QStringLiteral("settings %1").arg(n));
        TellMessages(p.prompts);
    }
}

int Upgrade(Program& p, int killAt) {
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    db::UpgradeOptions options{QStringLiteral(CRANKSHEET_BIN_DIR), 0, db::UpgradeStep::None};
    if (killAt > 0)
        options.stopAfter = static_cast<db::UpgradeStep>(killAt);
    Tell(QStringLiteral("ready"));
    const bool done = db::DatabaseUpgrade(p.state, options);
    if (killAt > 0 && !done)
        KillSelf();
    Tell(done ? QStringLiteral("upgraded") : QStringLiteral("not upgraded"));
    TellMessages(p.prompts);
    CoUninitialize();
    return 0;
}

// The equipment editor's OK in turn: round N services bike 100's chain on the Nth day of 2010 with
// N + 10 miles typed on the new chain, and names the brand "Brand N"; the item and the log entry go
// in one transaction.
[[noreturn]] void EditEquipment(Program& p) {
    using namespace equip;
    const HandOverKind handOver = ItemTypeOf(kBike).handOver;
    int chain = -1;
    for (const ComponentSlot& slot : SlotsOf(kBike))
        if (QLatin1String(slot.dateColumn) == QLatin1String("ChainReplace"))
            chain = SlotIndex(slot);
    Tell(QStringLiteral("ready"));
    for (int n = 1;; ++n) {
        p.state.SetEditExisting(handOver, true);
        p.state.SetSelectedName(handOver, QStringLiteral("Bike 100"));
        CEquipmentEditor editor(kBike, p.state, p.units, {});
        editor.SetChooser([](const ServiceCheckData&) { return ServiceChoice::UseExisting; });
        const QDate day = QDate(2010, 1, 1).addDays(n);
        bool ok = editor.Load() == CEquipmentEditor::LoadResult::Ready;
        if (ok) {
            editor.TypeDate(chain, QStringLiteral("%1/%2/%3")
                                       .arg(day.month())
                                       .arg(day.day(), 2, 10, QLatin1Char('0'))
                                       .arg(day.year()));
            ok = editor.LeaveDate(chain) == CEquipmentEditor::DateResult::Taken;
            editor.TypeDistance(chain, QString::number(n + 10));
            editor.TypeBrand(QStringLiteral("Brand %1").arg(n));
        }
        ok = ok && editor.Ok().action == CEquipmentEditor::OkOutcome::Accept;
        if (!ok) {
            TellMessages(p.prompts);
            Tell(QStringLiteral("error the equipment editor did not save round %1").arg(n));
            std::exit(1);
        }
        Tell(QStringLiteral("equip %1").arg(n));
        p.prompts.messages.clear();
    }
}

// Synchronize DB, killed after its Nth item row when asked.
int Synchronize(Program& p, int killAt) {
    int rows = 0;
    Tell(QStringLiteral("ready"));
    QString error;
    const bool done = equip::SynchronizeEquipment(
        kConnect,
        [&rows, killAt](equip::ItemType, int, int) {
            if (++rows == killAt)
                KillSelf();
        },
        &error);
    Tell(done ? QStringLiteral("synced") : QStringLiteral("error ") + error);
    TellMessages(p.prompts);
    return done ? 0 : 1;
}

// Every write of a ride, the settings, a backup and a restore, on a disk that is full. Each step
// is told ("step NAME"), then the messages it showed, then "result done" or "result refused".
int OnFullDisk(Program& p, const QString& target, const QString& source, rlim_t fileLimit) {
    CRideWriter writer(p.state, p.units, p.prompts);
    if (fileLimit > 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the child
        const rlimit limit{fileLimit, fileLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
    }
    Tell(QStringLiteral("ready"));
    auto step = [&p](const char* name, const std::function<bool()>& write) {
        Tell(QStringLiteral("step ") + QLatin1String(name));
        const bool done = write();
        TellMessages(p.prompts);
        Tell(done ? QStringLiteral("result done") : QStringLiteral("result refused"));
    };
    step("ride", [&] { return writer.AddRide() != 0; });
    step("settings", [&] {
        p.state.Font().pointSize = 4242;
        p.state.SaveAllSettings(p.units);
        CAppState stored;
        CUnitPrefs units;
        stored.LoadAllSettings(units);
        return stored.Font().pointSize == 4242;
    });
    step("backup", [&] { return Backup(p, target); });
    step("restore", [&] { return Restore(p, source); });
    return 0;
}

// The installed program with a fleet whose totals are those of its rides: none yet.
int PrepareEquipped() {
    const bool ok = AddFleet(0.0, 0);
    platform::CloseAllConnections();
    return ok ? 0 : 1;
}

// The ride files of the fixtures, a folder for each pass: the text files with their times moved
// on by a week a pass, so that every pass brings new rides, and the FIT files as they are, found
// in the log from the second pass on.
bool WriteRideFolders(const QString& folder, int passes) {
    static const QRegularExpression day(QStringLiteral("(\\d{4}-\\d{2}-\\d{2})T"));
    const QDir fixtures(QStringLiteral(CRANKSHEET_FIXTURES "/rides"));
    const QStringList names = fixtures.entryList(
        {QStringLiteral("*.fit"), QStringLiteral("*.tcx"), QStringLiteral("*.gpx")}, QDir::Files);
    for (int pass = 0; pass < passes; ++pass) {
        const QString to = folder + QStringLiteral("/pass-%1").arg(pass, 2, 10, QLatin1Char('0'));
        QDir().mkpath(to);
        for (const QString& name : names) {
            if (name.startsWith(QLatin1String("bad-")))
                continue;
            QFile in(fixtures.filePath(name)), out(to + u'/' + name);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                return false;
            QByteArray bytes = in.readAll();
            if (!name.endsWith(QLatin1String(".fit"))) {
                QString text = QString::fromUtf8(bytes), moved;
                qsizetype done = 0;
                for (const QRegularExpressionMatch& m : day.globalMatch(text)) {
                    moved += text.mid(done, m.capturedStart(1) - done) +
                             QDate::fromString(m.captured(1), Qt::ISODate)
                                 .addDays(7 * pass)
                                 .toString(Qt::ISODate);
                    done = m.capturedEnd(1);
                }
                bytes = (moved + text.mid(done)).toUtf8();
            }
            if (out.write(bytes) != bytes.size())
                return false;
        }
        // A CSV ride log too, its days a week later each pass.
        QFile csv(to + QStringLiteral("/spreadsheet.csv"));
        QByteArray text = "Date,Start,Riding Time,Distance (mi),Avg HR,Calories,Notes\r\n";
        for (int ride = 0; ride < 6; ++ride) {
            const QDate day = QDate(2023, 3, 1).addDays(7 * pass + ride);
            text +=
                QStringLiteral("%1,07:%2:00,1:%2:00,%3.5,%4,%5,\"ride %6, \"\"pass\"\" %7\"\r\n")
                    .arg(day.toString(Qt::ISODate))
                    .arg(10 + ride)
                    .arg(20 + ride)
                    .arg(130 + ride)
                    .arg(500 + 10 * ride)
                    .arg(ride)
                    .arg(pass)
                    .toUtf8();
        }
        if (!csv.open(QIODevice::WriteOnly) || csv.write(text) != text.size())
            return false;
    }
    return true;
}

// Imports the ride files of every pass folder in turn, as the import dialog does, with bike 100
// and its parts; tells each ride stored ("ride ID").
int ImportRides(Program& p, const QString& folder) {
    constexpr int kPasses = 8;
    if (!WriteRideFolders(folder, kPasses)) {
        Tell(QStringLiteral("error cannot write the ride files in ") + folder);
        return 1;
    }
    const RideEquipment equipment{100, 500, 400, 200, 201, 300, 301};
    const CRideImporter importer(kConnect, p.state.CurCyclistID());
    Tell(QStringLiteral("ready"));
    for (int pass = 0; pass < kPasses; ++pass) {
        QList<RideFile> files;
        for (const QString& path : CRideFileReader::RideFilesIn(
                 {folder + QStringLiteral("/pass-%1").arg(pass, 2, 10, QLatin1Char('0'))}))
            files << CRideFileReader::Read(path);
        QList<ImportRow> rows;
        QString error;
        if (!importer.Plan(files, &rows, &error)) {
            Tell(QStringLiteral("error the import plan failed: ") + error);
            return 1;
        }
        for (ImportRow& row : rows) {
            if (row.fate != ImportFate::NewRide)
                continue;
            importer.Import(&row, equipment);
            if (row.fate != ImportFate::Imported) {
                Tell(QStringLiteral("error %1 was not imported: %2").arg(row.path, row.reason));
                return 1;
            }
            Tell(QStringLiteral("ride ") + row.reason.section(u' ', -1));
        }
    }
    Tell(QStringLiteral("imported"));
    TellMessages(p.prompts);
    return 0;
}

// The same files imported as the command line's --import does, a pass folder at a time, with
// the equipment of the last ride; tells each ride stored ("ride ID").
int ImportRidesAsCommandLine(Program& p, const QString& folder) {
    constexpr int kPasses = 8;
    if (!WriteRideFolders(folder, kPasses)) {
        Tell(QStringLiteral("error cannot write the ride files in ") + folder);
        return 1;
    }
    Tell(QStringLiteral("ready"));
    for (int pass = 0; pass < kPasses; ++pass) {
        bool refused = false;
        QString error;
        if (!ImportRideFiles(
                {folder + QStringLiteral("/pass-%1").arg(pass, 2, 10, QLatin1Char('0'))},
                p.state.CurCyclistID(), p.units, {},
                [](const ImportRow& row) {
                    Tell(QStringLiteral("ride ") + row.reason.section(u' ', -1));
                },
                &refused, &error) ||
            refused) {
            Tell(QStringLiteral("error the import refused a file: ") + error);
            return 1;
        }
    }
    Tell(QStringLiteral("imported"));
    TellMessages(p.prompts);
    return 0;
}

// The rows of an item table by key, and its column names.
bool ItemRows(const QString& connect, const QString& table, const QString& key,
              QList<QVariantList>* rows, QStringList* columns, QString* error) {
    QSqlDatabase db;
    if (!platform::OpenConnection(connect, &db, error))
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                        .arg(db::TableDef::Quoted(table), db::TableDef::Quoted(key)))) {
        *error = query.lastError().text();
        return false;
    }
    for (int i = 0; i < query.record().count(); ++i)
        *columns << query.record().fieldName(i);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows->append(row);
    }
    return true;
}

// Synchronize DB on a copy of the database, then every item of the copy against the database:
// the totals the rides moved onto their items one at a time are the totals of all the rides.
// Tells "equipment agrees" or each difference.
int CheckEquipment(const QString& copy) {
    using namespace equip;
    QFile::remove(copy);
    QString error;
    const QString copyConnect = QStringLiteral("DBQ=") + copy;
    if (!QFile::copy(DatabasePath(), copy) || !SynchronizeEquipment(copyConnect, {}, &error)) {
        Tell(QStringLiteral("error Synchronize DB on the copy failed: ") + error);
        return 1;
    }
    int differences = 0;
    for (ItemType type : {kBike, kFork, kWheel, kTire, kCassette}) {
        const ItemTypeDef& def = ItemTypeOf(type);
        const QString table = db::Table(def.table).name, key = QLatin1String(def.keyColumn);
        QList<QVariantList> stored, synced;
        QStringList columns, syncedColumns;
        if (!ItemRows(kConnect, table, key, &stored, &columns, &error) ||
            !ItemRows(copyConnect, table, key, &synced, &syncedColumns, &error)) {
            Tell(QStringLiteral("error ") + error);
            return 1;
        }
        if (stored.size() != synced.size()) {
            Tell(QStringLiteral("differs %1 holds %2 rows, %3 after the synchronization")
                     .arg(table)
                     .arg(stored.size())
                     .arg(synced.size()));
            ++differences;
            continue;
        }
        for (qsizetype r = 0; r < stored.size(); ++r)
            for (qsizetype c = 0; c < stored[r].size(); ++c) {
                const QVariant &a = stored[r][c], &b = synced[r][c];
                const bool same = a.typeId() == QMetaType::Double
                                      ? std::abs(a.toDouble() - b.toDouble()) < 1e-6
                                      : a == b;
                if (!same && differences++ < 10)
                    Tell(QStringLiteral("differs %1 %2 %3 holds %4, the rides give %5")
                             .arg(table, stored[r][0].toString())
                             .arg(columns.value(c), a.toString(), b.toString()));
            }
    }
    platform::CloseAllConnections();
    QFile::remove(copy);
    if (differences == 0)
        Tell(QStringLiteral("equipment agrees"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    auto option = [&args](const QString& name) {
        const qsizetype at = args.indexOf(name);
        if (at < 0 || at + 1 >= args.size())
            return 0LL;
        const long long value = args[at + 1].toLongLong();
        args.remove(at, 2);
        return value;
    };
    const int killAt = static_cast<int>(option(QStringLiteral("--kill-at")));
    const auto fileLimit = static_cast<rlim_t>(option(QStringLiteral("--file-limit")));
    const QString mode = args.value(0);
    const QString arg1 = args.value(1), arg2 = args.value(2);

    if (mode == QLatin1String("start"))
        return Start(killAt);
    if (mode == QLatin1String("prepare"))
        return Prepare(arg1);
    if (mode == QLatin1String("legacy"))
        return MakeLegacy(arg1.toInt());
    if (mode == QLatin1String("fleet"))
        return PrepareFleet();
    if (mode == QLatin1String("equipped"))
        return PrepareEquipped();
    if (mode == QLatin1String("equipment-check"))
        return CheckEquipment(arg1);
    Program program;
    if (mode == QLatin1String("save"))
        SaveRides(program);
    if (mode == QLatin1String("backup"))
        SaveAndBackUp(program, arg1, killAt);
    if (mode == QLatin1String("restore"))
        return RestoreOnce(program, arg1, killAt);
    if (mode == QLatin1String("settings"))
        SaveSettings(program);
    if (mode == QLatin1String("upgrade"))
        return Upgrade(program, killAt);
    if (mode == QLatin1String("equip"))
        EditEquipment(program);
    if (mode == QLatin1String("sync"))
        return Synchronize(program, killAt);
    if (mode == QLatin1String("import"))
        return ImportRides(program, arg1);
    if (mode == QLatin1String("import-cli"))
        return ImportRidesAsCommandLine(program, arg1);
    if (mode == QLatin1String("full"))
        return OnFullDisk(program, arg1, arg2, fileLimit);
    Tell(QStringLiteral("error unknown mode %1").arg(mode));
    return 2;
}
