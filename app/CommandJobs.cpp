/*
 * Runs the headless jobs in two stages. JobOf first checks that the command line names one job
 * with fitting arguments; only then does Run take the per-user instance lock, check the ride log,
 * load settings and hand off to Export, Import or Backup. Output sends result lines to standard
 * output and failures to standard error, while the exit status travels back as the return value.
 * ImportRideFiles plans every file's rows before storing any, then reports one summary line per
 * file.
 */
#include "app/CommandJobs.h"

#include "app/CsvJobs.h"
#include "core/AppState.h"
#include "core/CsvValues.h"
#include "core/StartupSteps.h"
#include "core/UnitPrefs.h"
#include "db/BackupCommands.h"
#include "db/CurrentCyclist.h"
#include "db/DatabaseFile.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "platform/InstanceLock.h"
#include "rides/import/RideFileReader.h"
#include "rides/import/RideImporter.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;
constexpr int kRunning = 3;

const QString kExport = QStringLiteral("export");
const QString kImport = QStringLiteral("import");
const QString kBackup = QStringLiteral("backup");
const QString kCyclist = QStringLiteral("cyclist");
const QString kAllCyclists = QStringLiteral("all-cyclists");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");

// Flushes after every write so each line reaches a pipe or file before the next file is worked on;
// standard output is otherwise buffered when it is not a terminal.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(qUtf8Printable(text), stream);
    std::fflush(stream);
}

// What a job prints, as it goes: a script sees each file's line once the file is done.
struct Output {
    void Line(const QString& text) { Print(stdout, text + u'\n'); }
    // Prefixes the message with the program name and returns the given code, so a caller can end
    // with return o.Fail(...).
    int Fail(int code, const QString& message) {
        Print(stderr, QStringLiteral("cranksheet: %1\n").arg(message));
        return code;
    }
};

// What a job works with once it holds the lock: the settings and the cyclist.
struct JobContext {
    CAppState state;
    CUnitPrefs units;
    QString connect = QString::fromLatin1(CRecordset::kDefaultConnect);
};

// The ride log must be one this program can work on as it is: made by a first start and of the
// current layout (an older one is brought up to date by the program, with its servers).
bool CheckLog(Output& o, int* code) {
    const auto source = platform::FindDataSource(QLatin1String(startup::kDataSourceName));
    if (!source || !QFileInfo(source->databaseFile).isFile()) {
        *code = o.Fail(kRefused, QStringLiteral("there is no ride log yet: start Cranksheet once "
                                                "to make it"));
        return false;
    }
    // Filled with the log's layout number; 3 or above passes the test below, while 2 is refused
    // with status 1.
    int layout = 0;
    QString reason;
    if (!db::CheckDatabaseFile(source->databaseFile, &layout, &reason)) {
        *code = o.Fail(
            kRefused,
            QStringLiteral("the ride log %1 cannot be used: %2").arg(source->databaseFile, reason));
        return false;
    }
    if (layout < 3) {
        *code = o.Fail(kRefused, QStringLiteral("the ride log is of an older layout: start "
                                                "Cranksheet once to bring it up to date"));
        return false;
    }
    return true;
}

// The cyclist named on the command line, else the current one; false with the reason.
bool ChooseCyclist(const QCommandLineParser& p, JobContext& job, Output& o, int* code) {
    if (!p.isSet(kCyclist)) {
        // Fills job.state with the stored current cyclist; a run with an ID of 0 or an empty name
        // is refused with status 1.
        LookupCurCyclist(job.state, job.connect);
        if (job.state.CurCyclistID() > 0 && !job.state.CurCyclistName().isEmpty())
            return true;
        *code = o.Fail(kRefused, QStringLiteral("there is no current cyclist: name one with "
                                                "--cyclist NAME"));
        return false;
    }
    // Names are kept without leading or trailing spaces, as the name fields store them.
    const QString name = p.value(kCyclist).trimmed();
    CCyclistSet cyclists(job.connect);
    // Names may repeat; ORDER BY ID makes the row with the lowest ID the one taken.
    if (!cyclists.Open(QStringLiteral("SELECT * FROM Cyclist WHERE Cyclist = ? ORDER BY ID"),
                       {name})) {
        *code = o.Fail(kRefused, cyclists.LastError());
        return false;
    }
    if (cyclists.IsEOF()) {
        *code = o.Fail(kRefused, QStringLiteral("no cyclist is named %1").arg(name));
        return false;
    }
    job.state.SetCurCyclistID(cyclists.GetLong(QStringLiteral("ID")));
    job.state.SetCurCyclistName(name);
    return true;
}

// An absent option succeeds and leaves *day as it was; a given one must parse as a date, or the
// run ends with usage status 2.
bool ParseDay(const QCommandLineParser& p, const QString& option, QDate* day, Output& o,
              int* code) {
    if (!p.isSet(option))
        return true;
    *day = CCsvValues::ParseDate(p.value(option));
    if (day->isValid())
        return true;
    *code = o.Fail(
        kUsage, QStringLiteral("--%1 %2 is not a date (YYYY-MM-DD)").arg(option, p.value(option)));
    return false;
}

int Export(const QCommandLineParser& p, JobContext& job, Output& o) {
    // JobOf has already refused an unknown kind and any file count but one, so *kind and
    // files.front() both have values here.
    const std::optional<ExportKind> kind = ExportKindNamed(p.value(kExport));
    const QStringList files = p.positionalArguments();
    CsvExportChoice choice;
    int code = kDone;
    if (!ParseDay(p, kFrom, &choice.from, o, &code) || !ParseDay(p, kTo, &choice.to, o, &code))
        return code;
    // Only checked when both bounds are given; a --to equal to --from passes, one day before it is
    // refused with status 2.
    if (choice.from.isValid() && choice.to.isValid() && choice.to < choice.from)
        return o.Fail(
            kUsage,
            QStringLiteral("--from %1 comes after --to %2").arg(p.value(kFrom), p.value(kTo)));
    // Only a rides export is narrowed to one cyclist; equipment and maintenance exports never read
    // --cyclist, and --all-cyclists leaves cyclistId as CsvExportChoice sets it.
    if (kind == ExportKind::Rides && !p.isSet(kAllCyclists)) {
        if (!ChooseCyclist(p, job, o, &code))
            return code;
        choice.cyclistId = job.state.CurCyclistID();
    }
    QString error;
    if (!ExportCsv(*kind, files.front(), choice, job.units, {}, &error))
        return o.Fail(kRefused, error);
    o.Line(QStringLiteral("%1 exported to %2").arg(ExportKindTitle(*kind), files.front()));
    return kDone;
}

// The line of one file: what happened to its rides, with the reasons of those refused.
QString FileLine(const QString& path, const QList<const ImportRow*>& rows,
                 const QStringList& ignoredColumns, bool* refused) {
    // Counts each row by its fate: Imported is stored, InLog and SameRide are duplicates, and any
    // other fate is refused and contributes its reason.
    int stored = 0, duplicates = 0;
    QStringList reasons;
    for (const ImportRow* row : rows) {
        switch (row->fate) {
        case ImportFate::Imported:
            ++stored;
            break;
        case ImportFate::InLog:
        case ImportFate::SameRide:
            ++duplicates;
            break;
        default:
            reasons << row->reason;
            break;
        }
    }
    // With one row each word stands alone ("stored"); with several it carries its count, so three
    // stored rows and one refused give "stored 3, refused 1: reason".
    const bool several = rows.size() > 1;
    auto part = [several](const char* word, qsizetype count) {
        return several ? QStringLiteral("%1 %2").arg(QLatin1String(word)).arg(count)
                       : QString::fromLatin1(word);
    };
    QStringList parts;
    if (stored > 0)
        parts << part("stored", stored);
    if (duplicates > 0)
        parts << part("duplicate", duplicates);
    if (!reasons.isEmpty())
        parts << part("refused", reasons.size()) + QStringLiteral(": ") +
                     reasons.join(QStringLiteral("; "));
    if (parts.isEmpty())
        parts << QStringLiteral("no rides");
    *refused = !reasons.isEmpty();
    QString line = QStringLiteral("%1: %2").arg(path, parts.join(QStringLiteral(", ")));
    if (!ignoredColumns.isEmpty())
        line += QStringLiteral(" (columns not imported: %1)")
                    .arg(ignoredColumns.join(QStringLiteral(", ")));
    return line;
}

// The cyclist is chosen before any file is looked at; RideFilesIn is called here only to refuse a
// search that finds nothing, and ImportRideFiles searches the same paths again.
int Import(const QCommandLineParser& p, JobContext& job, Output& o) {
    int code = kDone;
    if (!ChooseCyclist(p, job, o, &code))
        return code;
    const QStringList paths = p.positionalArguments();
    if (CRideFileReader::RideFilesIn(paths).isEmpty())
        return o.Fail(kRefused, QStringLiteral("no FIT, TCX, GPX or CSV files were found in %1")
                                    .arg(paths.join(QStringLiteral(", "))));
    bool refused = false;
    QString error;
    if (!ImportRideFiles(
            paths, job.state.CurCyclistID(), job.units, [&o](const QString& line) { o.Line(line); },
            {}, &refused, &error))
        return o.Fail(kRefused, error);
    // Every file's line is already printed by now; one refused ride or file turns the whole run's
    // status to 1.
    return refused ? kRefused : kDone;
}

// A target without an extension gains .mdb: "log" becomes "log.mdb", while "log.bak" is kept as
// given.
int Backup(const QCommandLineParser& p, Output& o) {
    QString target = p.value(kBackup);
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".mdb");
    QString error;
    if (!db::BackupDatabaseTo(target, &error))
        return o.Fail(kRefused, QStringLiteral("the backup failed: %1").arg(error));
    o.Line(QStringLiteral("Backed up to %1").arg(target));
    return kDone;
}

// The job the command line names, checked before anything is locked or read; none when it names
// none. A command line that cannot be run sets *code.
std::optional<QString> JobOf(const QCommandLineParser& p, Output& o, int* code) {
    QStringList jobs;
    for (const QString& job : {kExport, kImport, kBackup}) {
        if (p.isSet(job))
            jobs << job;
    }
    if (jobs.isEmpty())
        return std::nullopt;
    *code = kUsage;
    if (jobs.size() > 1) {
        o.Fail(kUsage,
               QStringLiteral("one job at a time: --%1").arg(jobs.join(QStringLiteral(", --"))));
        // Two jobs at once return an empty name rather than none, so RunJob still treats a job as
        // named and ends with the code instead of starting the window.
        return QString();
    }
    const QString job = jobs.front();
    const qsizetype files = p.positionalArguments().size();
    const QString backup = p.value(kBackup);
    // The checks run in order and only the first that fails prints; an unknown export kind is
    // reported before a wrong file count.
    if (job == kExport && !ExportKindNamed(p.value(kExport)))
        o.Fail(kUsage, QStringLiteral("--export takes rides, equipment or maintenance, not %1")
                           .arg(p.value(kExport)));
    else if (job == kExport && files != 1)
        o.Fail(kUsage, QStringLiteral("--export %1 takes one file to write").arg(p.value(kExport)));
    else if (job == kImport && files == 0)
        o.Fail(kUsage, QStringLiteral("--import takes the files or folders to import"));
    else if (job == kBackup && (backup.trimmed().isEmpty() || QFileInfo(backup).isDir()))
        o.Fail(kUsage,
               QStringLiteral("--backup takes the file to write the backup to, not %1")
                   .arg(backup.trimmed().isEmpty() ? QStringLiteral("an empty name") : backup));
    else if (job == kBackup && files > 0)
        o.Fail(
            kUsage,
            QStringLiteral("--backup takes one file: %1").arg(p.positionalArguments().join(u' ')));
    else
        *code = kDone;
    return job;
}

int Run(const QCommandLineParser& p, const QString& job) {
    Output o;
    QDir().mkpath(startup::DefaultInstallFolder());
    platform::CInstanceLock lock(startup::DefaultInstallFolder() +
                                 QStringLiteral("/Cranksheet.lock"));
    const platform::InstanceLockResult locked = lock.TryLock();
    // A lock held by a live process gives status 3; any other result but Acquired gives 1.
    if (locked == platform::InstanceLockResult::HeldByLiveProcess)
        return o.Fail(kRunning, lock.RefusalText());
    if (locked != platform::InstanceLockResult::Acquired)
        return o.Fail(kRefused, lock.RefusalText());
    int code = kDone;
    if (!CheckLog(o, &code))
        return code;
    JobContext context;
    context.state.LoadAllSettings(context.units);
    if (job == kExport)
        code = Export(p, context, o);
    else if (job == kImport)
        code = Import(p, context, o);
    else
        code = Backup(p, o);
    platform::CloseAllConnections();
    return code;
}

std::optional<int> RunJob(const QCommandLineParser& p) {
    Output o;
    int code = kDone;
    // No job gives none, and the caller goes on to a normal start. A job with a bad command line
    // returns 2 before the lock is taken or the log read; a good one runs.
    const std::optional<QString> job = JobOf(p, o, &code);
    if (!job)
        return std::nullopt;
    if (code != kDone)
        return code;
    return Run(p, *job);
}

} // namespace

void AddJobOptions(QCommandLineParser& parser) {
    // --export and --backup take a value, while --import and --all-cyclists take none; the files
    // of --export and --import come from the positional arguments.
    parser.addOptions({
        {kExport,
         QStringLiteral("Writes the rides, the equipment or the maintenance log to a CSV file: "
                        "--export rides|equipment|maintenance FILE."),
         QStringLiteral("rides|equipment|maintenance")},
        {kImport,
         QStringLiteral("Imports the ride files (FIT, TCX, GPX) and CSV ride logs given, and "
                        "those in the folders given, for the current cyclist: --import "
                        "FILE|FOLDER...")},
        {kBackup, QStringLiteral("Makes a checked backup of the database in FILE."),
         QStringLiteral("FILE")},
        {kCyclist,
         QStringLiteral("The cyclist whose rides are exported or imported (else the current "
                        "one)."),
         QStringLiteral("NAME")},
        {kAllCyclists, QStringLiteral("Exports the rides of every cyclist.")},
        {kFrom, QStringLiteral("The first day of the rides or services exported."),
         QStringLiteral("DATE")},
        {kTo, QStringLiteral("The last day of the rides or services exported."),
         QStringLiteral("DATE")},
    });
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The file --export writes, or the files and "
                                                "folders --import reads."),
                                 QStringLiteral("[FILE...]"));
}

std::optional<int> RunCommandJob(const QCommandLineParser& parser) {
    return RunJob(parser);
}

bool ImportRideFiles(const QStringList& paths, qint64 cyclistId, const CUnitPrefs& units,
                     const std::function<void(const QString& line)>& fileDone,
                     const std::function<void(const ImportRow& row)>& rideStored, bool* refused,
                     QString* error) {
    *refused = false;
    const QString connect = QString::fromLatin1(CRecordset::kDefaultConnect);
    const QList<RideFile> read =
        CRideFileReader::ReadAll(CRideFileReader::RideFilesIn(paths), {}, units);
    CRideImporter importer(connect, cyclistId);
    QList<ImportRow> rows;
    RideEquipment equipment;
    // Plans rows for every file before any is stored. If planning or reading the equipment of the
    // cyclist's last ride fails, nothing is stored and false is returned with *error from the
    // importer.
    if (!importer.Plan(read, &rows, error) || !importer.LastRideEquipment(&equipment, error))
        return false;
    for (const RideFile& file : read) {
        QList<const ImportRow*> fileRows;
        // The rows of each file are found by comparing paths over the whole list, so the lines
        // follow the order ReadAll returned the files in.
        for (ImportRow& row : rows) {
            if (row.path != file.path)
                continue;
            // Only rows planned as NewRide are stored; the fate is read again after Import, and
            // rideStored hears only of rows that became Imported.
            if (row.fate == ImportFate::NewRide) {
                importer.Import(&row, equipment);
                if (row.fate == ImportFate::Imported && rideStored)
                    rideStored(row);
            }
            fileRows << &row;
        }
        bool fileRefused = false;
        const QString line = FileLine(file.path, fileRows, file.ignoredColumns, &fileRefused);
        // Both callbacks may be empty std::function objects and are then skipped; the command-line
        // import passes none for rideStored.
        if (fileDone)
            fileDone(line);
        *refused = *refused || fileRefused;
    }
    return true;
}
