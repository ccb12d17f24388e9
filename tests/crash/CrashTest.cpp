// The crash test: runs the program's writing paths (ride saves, backups, restores, settings, the
// upgrade, a first start, the equipment editor's OK, Synchronize DB and the import of ride files)
// in a child process, cranksheet-crash-child, kills it with SIGKILL at a random moment or at one of
// the stop points the child offers, and then checks what the user finds: every database file passes
// PRAGMA integrity_check, the program starts (its own start-up, run headless), no ride the child
// had seen committed is missing, the settings are still there, no temporary file or journal is
// left, a restore, an upgrade or a synchronization ends as a whole or not at all (an upgrade always
// completes at the next start, with the rows of an uninterrupted one), an item and its maintenance
// log agree, and every imported ride is stored whole with its usage on its items once. Then writes
// on a full disk: a small file system when the test may mount one, and a limit on the size of
// files.
//
//   cranksheet-crash-test [--kills N] [--random N] [--work FOLDER] [--keep] [--no-full-disk]
//                         [--scenarios NAME,...] [--help]
//
// --random gives the starting number of the random sequence (printed, so that a run can be
// repeated); --work the folder to work in (a new temporary one by default, removed after a run
// without failures unless --keep); --no-full-disk leaves out the full disk; --scenarios runs only
// the scenarios named (all of them by default). Exits with 1 when anything failed, and with 2,
// before anything runs, on an option it does not know (the usage goes with the message).
#include "CrashTest.h"

#include "CrashFiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace crash {

CCrashTest::CCrashTest(const QString& work, quint64 randomStart)
    : m_work(work), m_random(randomStart),
      m_child(QCoreApplication::applicationDirPath() + QStringLiteral("/cranksheet-crash-child")),
      m_log(work + QStringLiteral("/children.log")) {
    for (const char* old : {"/round", "/prepared", "/failed", "/scratch"})
        QDir(m_work + QLatin1String(old)).removeRecursively();
    QFile::remove(m_log);
    QDir().mkpath(Round());
    QDir().mkpath(m_work + QStringLiteral("/runtime"));
    QFile::setPermissions(m_work + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Round() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(Round() + QStringLiteral("/data")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_work + QStringLiteral("/runtime")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The prepared folders every round starts from; false when the program could not be set up.
bool CCrashTest::Prepare() {
    ClearFolder(Round());
    if (!Keep(QStringLiteral("empty")) || !Sound(Child({"start"}), "first start", true) ||
        !Sound(Child({"prepare", Sources()}), "prepare") || !Keep(QStringLiteral("installed")))
        return false;
    ResetRound(QStringLiteral("installed"));
    if (!Sound(Child({"fleet"}), "fleet") || !Keep(QStringLiteral("fleet")))
        return false;
    ResetRound(QStringLiteral("installed"));
    if (!Sound(Child({"equipped"}), "equipment") || !Keep(QStringLiteral("equipped")))
        return false;
    for (const char* version : {"1", "2"}) {
        ResetRound(QStringLiteral("installed"));
        if (!Sound(Child({"legacy", version}), "legacy database") ||
            !Keep(QStringLiteral("legacy-") + QLatin1String(version)))
            return false;
    }
    return true;
}

// Kills in the scenarios named (every one when none is), in turn.
bool CCrashTest::RunKills(int count, const QStringList& names) {
    std::vector<const Scenario*> chosen;
    for (const Scenario& s : kScenarios)
        if (names.isEmpty() || names.contains(QLatin1String(s.name)))
            chosen.push_back(&s);
    if (chosen.empty() || (!names.isEmpty() && int(chosen.size()) != names.size())) {
        std::printf("Unknown scenario among: %s\n", qPrintable(names.join(u',')));
        return false;
    }
    const int rounds = int(chosen.size());
    for (int round = 0; m_figures.kills < count && round < count * 3; ++round)
        if (!RunRound(round, *chosen[round % rounds]))
            return false;
    return true;
}

ChildRun CCrashTest::Child(const QStringList& args, qint64 killAfterMs) const {
    QStringList filled;
    for (QString a : args)
        filled << a.replace(QStringLiteral("{backups}"), Backups())
                      .replace(QStringLiteral("{sources}"), Sources());
    return RunChild(m_child, m_log, filled, killAfterMs);
}

bool CCrashTest::Sound(const ChildRun& run, const char* what, bool start) {
    const QString problem = start ? StartProblem(run) : run.trouble;
    if (problem.isEmpty())
        return true;
    std::printf("Cannot set up the test, %s: %s\n", what, qPrintable(problem));
    return false;
}

bool CCrashTest::Keep(const QString& name) const {
    QDir(Prepared(name)).removeRecursively();
    return CopyFolder(Round(), Prepared(name));
}

void CCrashTest::ResetRound(const QString& from) const {
    ClearFolder(Round());
    CopyFolder(Prepared(from), Round());
    QDir().mkpath(Backups());
}

const Reference& CCrashTest::ReferenceOf(const Scenario& s) {
    auto found = m_references.find(s.name);
    if (found != m_references.end())
        return found->second;
    Reference& r = m_references[s.name];
    if (s.mayStayBefore) {
        ResetRound(QLatin1String(s.from));
        Child({"start"});
        r.before = Contents(Database());
    }
    ResetRound(QLatin1String(s.from));
    const ChildRun work = Child(s.work);
    r.workMs = work.workMs;
    const QString problem = work.trouble.isEmpty() ? StartProblem(Child({"start"})) : work.trouble;
    if (!problem.isEmpty()) {
        ++m_figures.otherFailures;
        std::printf("     %s without a kill FAILED: %s\n", s.name, qPrintable(problem));
    }
    r.after = Contents(Database());
    r.rides = CDbFile(Database(), true).Rows(QStringLiteral("SELECT * FROM Rides ORDER BY ID"));
    return r;
}

// One round: the workload of the scenario killed once, then every check. False when the test
// cannot go on.
bool CCrashTest::RunRound(int round, const Scenario& s) {
    const bool oneShot = s.loopMs == 0;
    const Reference* reference = oneShot ? &ReferenceOf(s) : nullptr;
    QStringList args = s.work;
    QString how;
    qint64 delay = -1;
    if (s.lastStop > 0 && Uniform(0, 1) == 0) {
        const int stop = static_cast<int>(Uniform(s.firstStop, s.lastStop));
        args << QStringLiteral("--kill-at") << QString::number(stop);
        how = QStringLiteral("stop point %1").arg(stop);
    } else {
        delay = Uniform(0, oneShot ? reference->workMs * 6 / 5 : s.loopMs);
        how = QStringLiteral("after %1 ms").arg(delay);
    }
    ResetRound(QLatin1String(s.from));
    const ChildRun work = Child(args, delay);
    if (QFileInfo(Database() + QStringLiteral("-journal")).size() > 0)
        ++m_figures.journalsLeft;
    if (work.killed) {
        ++m_figures.kills;
        ++(delay < 0 ? m_figures.killsAtStops : m_figures.killsAtRandom);
    } else {
        ++m_figures.endedBeforeKill;
    }

    QStringList failures;
    auto fail = [&failures](int& counter, const QString& what, int count = 1) {
        counter += count;
        failures << what;
    };
    if (!work.trouble.isEmpty())
        fail(m_figures.otherFailures, QStringLiteral("the workload ") + work.trouble);
    for (const QString& problem : IntegrityProblems())
        fail(m_figures.integrityFailures, QStringLiteral("integrity: ") + problem);

    const ChildRun start = Child({"start"});
    if (const QString problem = StartProblem(start); !problem.isEmpty())
        fail(m_figures.startFailures, problem);
    for (const QString& problem : IntegrityProblems())
        fail(m_figures.integrityFailures, QStringLiteral("integrity after the start: ") + problem);
    if (const QStringList left = Leftovers(); !left.isEmpty())
        fail(m_figures.otherFailures, QStringLiteral("left after the start: ") + left.join(u' '));

    if (QLatin1String(s.from) != QLatin1String("empty")) {
        for (const QString& problem : SettingsProblems(work, start))
            fail(m_figures.otherFailures, problem);
    }

    // Every ride the child saw committed is there.
    const QSet<qint64> present = RideIds(Database());
    const QStringList committed = work.Values(QStringLiteral("ride"));
    m_figures.ridesCommitted += committed.size();
    int lost = 0;
    for (const QString& id : committed)
        lost += present.contains(id.toLongLong()) ? 0 : 1;
    if (lost > 0)
        fail(m_figures.ridesLost, QStringLiteral("%1 committed rides lost").arg(lost), lost);

    if (s.equipmentLog) {
        m_figures.equipmentSaves += work.Values(QStringLiteral("equip")).size();
        for (const QString& problem : EquipmentProblems(work))
            fail(m_figures.equipmentDisagreements, problem);
    }

    // The last backup told of holds the rides saved before it.
    if (const QStringList backups = work.Values(QStringLiteral("backup")); !backups.isEmpty()) {
        const QString file = Backups() + QStringLiteral("/CranksheetBAK.mdb");
        if (!RideIds(file).contains(backups.last().toLongLong()))
            fail(m_figures.otherFailures,
                 QStringLiteral("the backup lacks ride %1 it was made with").arg(backups.last()));
    }

    if (s.rideImport) {
        m_figures.importedRides += int(committed.size());
        for (const QString& problem : ImportProblems(work, *reference))
            fail(m_figures.importFailures, problem);
    }

    // A restore ends whole or not at all; an upgrade always ends whole at the next start.
    if (oneShot && !s.rideImport) {
        const QString now = Contents(Database());
        const bool whole = now == reference->after;
        const QString what = s.work.first();
        if (what == QLatin1String("upgrade") && work.killed) {
            ++m_figures.upgradesInterrupted;
            if (whole)
                ++m_figures.upgradesCompleted;
            else
                failures << QStringLiteral("the upgrade did not complete as an uninterrupted one");
        } else if (!whole && !(s.mayStayBefore && now == reference->before)) {
            fail(m_figures.otherFailures,
                 QStringLiteral("the database is neither as before nor as after a whole ") + what);
        }
    }

    std::printf("%4d %-14s %-16s %-8s %s\n", round + 1, s.name, qPrintable(how),
                work.killed ? "killed" : "ended", failures.isEmpty() ? "ok" : "FAILED");
    for (const QString& failure : failures)
        std::printf("       %s\n", qPrintable(failure));
    std::fflush(stdout);
    if (!failures.isEmpty())
        CopyFolder(Round(), m_work + QStringLiteral("/failed/%1-%2").arg(round + 1).arg(s.name));
    return work.killed || !work.trouble.startsWith(QLatin1String("cannot start"));
}

} // namespace crash

namespace {

struct Options {
    int kills = 40;
    quint64 randomStart = 0;
    QString work;
    bool keep = false, fullDisk = true;
    QStringList scenarios;
};

// The options of the command line; nothing, with the exit code, when the run is not to start
// (--help, or an option that is unknown or lacks a usable value: the usage goes with the error).
std::optional<Options> ParseArguments(int* exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Kills the program's writing paths at random moments and at their stop points, then "
        "checks what is left; then writes on a full disk."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption kills(QStringLiteral("kills"),
                                   QStringLiteral("Kill the child N times (40)."),
                                   QStringLiteral("N"), QStringLiteral("40"));
    const QCommandLineOption random(
        QStringLiteral("random"),
        QStringLiteral("Start the random sequence at N, to repeat a run (printed by each run)."),
        QStringLiteral("N"));
    const QCommandLineOption work(
        QStringLiteral("work"),
        QStringLiteral("Work in FOLDER and keep it (a new temporary folder by default)."),
        QStringLiteral("FOLDER"));
    const QCommandLineOption keep(QStringLiteral("keep"),
                                  QStringLiteral("Keep the work folder after a run that passed."));
    const QCommandLineOption noFullDisk(QStringLiteral("no-full-disk"),
                                        QStringLiteral("Leave out the writes on a full disk."));
    const QCommandLineOption scenarios(
        QStringLiteral("scenarios"),
        QStringLiteral("Run only the scenarios named (all by default): %1.").arg([] {
            QStringList names;
            for (const crash::Scenario& s : crash::kScenarios)
                names << QLatin1String(s.name);
            return names.join(QStringLiteral(", "));
        }()),
        QStringLiteral("NAME,..."));
    parser.addOptions({help, kills, random, work, keep, noFullDisk, scenarios});

    QString error;
    Options o;
    bool numbers = true;
    if (parser.parse(QCoreApplication::arguments())) {
        o.kills = parser.value(kills).toInt(&numbers);
        numbers = numbers && o.kills > 0;
        bool ok = true;
        o.randomStart = parser.isSet(random)
                            ? parser.value(random).toULongLong(&ok)
                            : quint64(QDateTime::currentMSecsSinceEpoch() % 100000);
        numbers = numbers && ok;
        if (!numbers)
            error = QStringLiteral("--kills needs a whole number above 0 and --random a whole "
                                   "number.");
        else if (!parser.positionalArguments().isEmpty())
            error = QStringLiteral("Unexpected argument: %1")
                        .arg(parser.positionalArguments().join(u' '));
    } else {
        error = parser.errorText();
    }
    if (error.isEmpty() && parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        *exitCode = 0;
        return std::nullopt;
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
        *exitCode = 2;
        return std::nullopt;
    }
    o.work = parser.value(work);
    o.keep = parser.isSet(keep) || parser.isSet(work);
    o.fullDisk = !parser.isSet(noFullDisk);
    if (parser.isSet(scenarios))
        o.scenarios = parser.value(scenarios).split(u',', Qt::SkipEmptyParts);
    return o;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int exitCode = 0;
    const std::optional<Options> options = ParseArguments(&exitCode);
    if (!options)
        return exitCode;
    QString work = options->work;
    if (work.isEmpty()) {
        QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/cranksheet-crash-XXXXXX"));
        temporary.setAutoRemove(false);
        work = temporary.path();
    }
    work = QDir(work).absolutePath();

    std::printf("Crash test in %s: %d kills, random sequence %llu\n", qPrintable(work),
                options->kills, static_cast<unsigned long long>(options->randomStart));
    crash::CCrashTest test(work, options->randomStart);
    if (!test.Prepare())
        return 1;
    if (!test.RunKills(options->kills, options->scenarios))
        return 1;
    if (options->fullDisk)
        test.RunFullDiskCases();
    test.Print(options->randomStart);
    const bool failed = test.Results().Failures() > 0;
    if (failed || options->keep)
        std::printf("The work folder is kept: %s\n", qPrintable(work));
    else
        QDir(work).removeRecursively();
    return failed ? 1 : 0;
}
