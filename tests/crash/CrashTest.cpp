// The crash test: runs the program's writing paths (ride saves, backups, restores, settings, the
// upgrade, a first start, the equipment editor's OK, Synchronize DB and the import of ride files)
// in a child process, cranksheet-crash-child, kills it with SIGKILL at a random moment or at one of
// the stop points the child offers, and then checks what the user finds: every database file passes
// PRAGMA integrity_check, the program starts (its own start-up, run headless), no ride the child
// had seen committed is missing, the settings are still there, no temporary file is left, a
// restore, an upgrade or a synchronization ends as a whole or not at all (an upgrade always
// completes at the next start, with the rows of an uninterrupted one), an item and its maintenance
// log agree, and every imported ride is stored whole with its usage on its items once. Then writes
// on a full disk: a small file system when the test may mount one, and a limit on the size of
// files.
//
//   cranksheet-crash-test [--kills N] [--random N] [--work FOLDER] [--keep] [--no-full-disk]
//                         [--scenarios NAME,...]
//
// --random gives the starting number of the random sequence (printed, so that a run can be
// repeated); --work the folder to work in (a new temporary one by default, removed after a run
// without failures unless --keep); --no-full-disk leaves out the full disk; --scenarios runs only
// the scenarios named (all of them by default). Exits with 1 when anything failed.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// ---- The cases ----------------------------------------------------------------------------------

// A round starts from a prepared folder: "empty" (a user who never started the program),
// "installed" (after a first start, with a cyclist, rides and two restore sources), "fleet" (the
// installed program with equipment whose totals the rides do not give and 20,000 rides naming it),
// "equipped" (the installed program with that equipment, its totals zero and no ride naming it) or
// "legacy-1" and "legacy-2" (the database of an earlier release's layout).
struct Scenario {
    const char* name;
    const char* from;
    QStringList work; // the child's arguments; {backups} and {sources} name those folders
    int firstStop = 0, lastStop = 0; // the child's stop points (--kill-at); none when 0
    int loopMs = 0;                  // a workload that runs until killed: the span of the kill
    bool mayStayBefore = false;      // a one-shot workload killed early may leave no trace
    bool equipmentLog = false;       // bike 100 and its maintenance log must agree
    bool rideImport = false;         // each ride stored whole, its usage on its items once
};

const Scenario kScenarios[] = {
    {"save", "installed", {"save"}, 0, 0, 1000},
    {"backup", "installed", {"backup", "{backups}/CranksheetBAK.mdb"}, 1, 3, 1500},
    {"restore", "installed", {"restore", "{sources}/Current.mdb"}, 1, 2, 0, true},
    {"restore-older", "installed", {"restore", "{sources}/Older.mdb"}, 1, 2, 0, true},
    {"settings", "installed", {"settings"}, 0, 0, 2000},
    // Stop points are db::UpgradeStep: 1 (version-1 copy) to 16 (version 3 marked); a version-2
    // file starts at 4 (version-2 copy).
    {"upgrade-1", "legacy-1", {"upgrade"}, 1, 16},
    {"upgrade-2", "legacy-2", {"upgrade"}, 4, 16},
    {"first-start", "empty", {"start"}, 1, 1},
    {"equip", "fleet", {"equip"}, 0, 0, 1500, false, true},
    // Stop points: the item rows of the fleet (10 bikes, 5 forks, 10 cassettes, 20 tires, 20
    // wheels).
    {"sync", "fleet", {"sync"}, 1, 65, 0, true},
    // Ride files imported pass after pass, each ride in a transaction of its own.
    {"import", "equipped", {"import", "{backups}/rides"}, 0, 0, 0, false, false, true},
};

constexpr qint32 kPreparedLastBackup = 20030704;
constexpr int kHangMs = 120000;

// ---- The child ----------------------------------------------------------------------------------

struct ChildRun {
    QStringList lines;   // what the child told
    bool killed = false; // ended by SIGKILL, the driver's or its own
    QString trouble;     // ended another wrong way: another signal, an error exit, a hang
    qint64 workMs = 0;   // from "ready" to the end

    // The rest of every line that starts with `key` and a space.
    QStringList Values(const QString& key) const {
        QStringList out;
        for (const QString& line : lines)
            if (line.startsWith(key + u' '))
                out << line.mid(key.size() + 1);
        return out;
    }
    QString Value(const QString& key) const { return Values(key).value(0); }
};

// Runs the child with `args`; kills it `killAfterMs` after it said "ready" (never when negative).
ChildRun RunChild(const QString& program, const QString& log, const QStringList& args,
                  qint64 killAfterMs = -1) {
    ChildRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.trouble = QStringLiteral("no pipe");
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const QByteArray logName = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logName.constData(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& a : args)
        words.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        run.trouble = QStringLiteral("cannot start %1").arg(program);
        return run;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 readyAt = -1;
    bool sent = false;
    QByteArray pending;
    for (;;) {
        int wait = 100;
        if (!sent && readyAt >= 0 && killAfterMs >= 0)
            wait = static_cast<int>(
                std::clamp<qint64>(readyAt + killAfterMs - clock.elapsed(), 0, 100));
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, wait) > 0) {
            char chunk[4096];
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            if (n <= 0)
                break;
            pending.append(chunk, n);
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
                run.lines << QString::fromUtf8(pending.left(end));
                if (readyAt < 0 && run.lines.last() == QLatin1String("ready"))
                    readyAt = clock.elapsed();
            }
        }
        const bool due =
            readyAt >= 0 && killAfterMs >= 0 && clock.elapsed() >= readyAt + killAfterMs;
        if (!sent && (due || clock.elapsed() > kHangMs)) {
            if (!due)
                run.trouble = QStringLiteral("hung");
            ::kill(pid, SIGKILL);
            sent = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.workMs = readyAt >= 0 ? clock.elapsed() - readyAt : 0;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        run.killed = run.trouble.isEmpty();
    else if (WIFSIGNALED(status))
        run.trouble = QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        run.trouble = QStringLiteral("exited with %1").arg(WEXITSTATUS(status));
    if (run.trouble.isEmpty() && !run.Value(QStringLiteral("error")).isEmpty())
        run.trouble = run.Value(QStringLiteral("error"));
    return run;
}

// ---- Database files, read with SQLite itself ---------------------------------------------------

class CDbFile {
public:
    CDbFile(const QString& path, bool readOnly) {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) !=
            SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    ~CDbFile() { sqlite3_close(m_db); }
    CDbFile(const CDbFile&) = delete;
    CDbFile& operator=(const CDbFile&) = delete;

    // Every row of a query, its values joined by '|'; the engine's message as the only row after
    // an error.
    QStringList Rows(const QString& sql) const {
        if (!m_error.isEmpty())
            return {QStringLiteral("error: ") + m_error};
        sqlite3_stmt* statement = nullptr;
        QStringList rows;
        int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(statement)) != SQLITE_ROW)
                break;
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = sqlite3_column_text(statement, i);
                values << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                                : QStringLiteral("NULL"));
            }
            rows << values.join(u'|');
        }
        if (rc != SQLITE_DONE)
            rows = QStringList{QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// Everything a database holds: its tables with their columns and rows, and its upgrade mark.
QString Contents(const QString& path) {
    const CDbFile file(path, true);
    QStringList out = file.Rows(QStringLiteral("PRAGMA user_version"));
    for (const QString& table : file.Rows(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        out << table + QStringLiteral(": ") +
                   file.Rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))
                       .join(u',');
        out << file.Rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    return out.join(u'\n');
}

QSet<qint64> RideIds(const QString& path) {
    QSet<qint64> ids;
    for (const QString& id : CDbFile(path, true).Rows(QStringLiteral("SELECT ID FROM Rides")))
        ids.insert(id.toLongLong());
    return ids;
}

// ---- Files -------------------------------------------------------------------------------------

void ClearFolder(const QString& path) {
    QDir folder(path);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::System)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

bool CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = to + entry.filePath().mid(from.size());
        if (entry.isDir() ? !QDir().mkpath(target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

qint64 FolderSize(const QString& path) {
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ---- The test ----------------------------------------------------------------------------------

struct Figures {
    int kills = 0, killsAtRandom = 0, killsAtStops = 0, endedBeforeKill = 0;
    int journalsLeft = 0; // kills in the middle of a transaction: the next open rolls it back
    int integrityFailures = 0, startFailures = 0;
    int ridesCommitted = 0, ridesLost = 0;
    int upgradesInterrupted = 0, upgradesCompleted = 0;
    int equipmentSaves = 0, equipmentDisagreements = 0; // the editor's OKs told committed
    int importedRides = 0, importFailures = 0;          // rides the import told stored
    int otherFailures = 0;
    int fullDiskCases = 0, fullDiskFailures = 0;

    int Failures() const {
        return integrityFailures + startFailures + ridesLost + equipmentDisagreements +
               importFailures + otherFailures + fullDiskFailures +
               (upgradesInterrupted - upgradesCompleted);
    }
};

// What a run of the unharmed workload leaves, to compare a killed one with.
struct Reference {
    QString before; // the program started without the workload
    QString after;  // the program started after the whole workload
    qint64 workMs = 0;
    QStringList rides; // the ride rows after the whole workload
};

class CCrashTest {
public:
    CCrashTest(const QString& work, quint64 randomStart)
        : m_work(work), m_random(randomStart), m_child(QCoreApplication::applicationDirPath() +
                                                       QStringLiteral("/cranksheet-crash-child")),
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
    bool Prepare() {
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
    bool RunKills(int count, const QStringList& names) {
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

    void RunFullDiskCases() {
        RunFullDisk(false);
        RunFullDisk(true);
    }

    const Figures& Results() const { return m_figures; }

    void Print(quint64 randomStart) const {
        const Figures& f = m_figures;
        std::printf("\nCrash test, random sequence %llu:\n",
                    static_cast<unsigned long long>(randomStart));
        std::printf("  kills                %5d  (%d at random moments, %d at stop points; %d runs "
                    "ended before their kill)\n",
                    f.kills, f.killsAtRandom, f.killsAtStops, f.endedBeforeKill);
        std::printf("  journals left        %5d  (kills in the middle of a transaction)\n",
                    f.journalsLeft);
        std::printf("  integrity failures   %5d\n", f.integrityFailures);
        std::printf("  start failures       %5d\n", f.startFailures);
        std::printf("  rides lost           %5d  (of %d committed)\n", f.ridesLost,
                    f.ridesCommitted);
        std::printf("  upgrades completed   %5d  (of %d interrupted)\n", f.upgradesCompleted,
                    f.upgradesInterrupted);
        std::printf("  equipment saves      %5d  (%d rounds where item and log disagree)\n",
                    f.equipmentSaves, f.equipmentDisagreements);
        std::printf("  imported rides       %5d  (%d rounds with a ride not whole)\n",
                    f.importedRides, f.importFailures);
        std::printf("  other failures       %5d\n", f.otherFailures);
        std::printf("  disk-full cases      %5d  (%d failed)\n", f.fullDiskCases,
                    f.fullDiskFailures);
        std::printf("%s\n", f.Failures() == 0 ? "No failures." : "FAILED: see the rounds above.");
    }

private:
    QString Round() const { return m_work + QStringLiteral("/round"); }
    QString Data() const { return Round() + QStringLiteral("/data/Tallwyn/Cranksheet"); }
    QString Database() const { return Data() + QStringLiteral("/Cranksheet.mdb"); }
    QString Backups() const { return Round() + QStringLiteral("/backups"); }
    QString Sources() const { return Round() + QStringLiteral("/sources"); }
    QString Prepared(const QString& name) const {
        return m_work + QStringLiteral("/prepared/") + name;
    }

    ChildRun Child(const QStringList& args, qint64 killAfterMs = -1) const {
        QStringList filled;
        for (QString a : args)
            filled << a.replace(QStringLiteral("{backups}"), Backups())
                          .replace(QStringLiteral("{sources}"), Sources());
        return RunChild(m_child, m_log, filled, killAfterMs);
    }

    static bool Sound(const ChildRun& run, const char* what, bool start = false) {
        const QString problem = start ? StartProblem(run) : run.trouble;
        if (problem.isEmpty())
            return true;
        std::printf("Cannot set up the test, %s: %s\n", what, qPrintable(problem));
        return false;
    }

    bool Keep(const QString& name) const {
        QDir(Prepared(name)).removeRecursively();
        return CopyFolder(Round(), Prepared(name));
    }

    void ResetRound(const QString& from) const {
        ClearFolder(Round());
        CopyFolder(Prepared(from), Round());
        QDir().mkpath(Backups());
    }

    qint64 Uniform(qint64 low, qint64 high) {
        return std::uniform_int_distribution<qint64>(low, high)(m_random);
    }

    // The start-up after a kill: the program comes up without a message other than information,
    // at version 3 with a database of the current layout. Empty when sound, else why not.
    static QString StartProblem(const ChildRun& start) {
        if (!start.trouble.isEmpty())
            return QStringLiteral("the start ") + start.trouble;
        for (const QString& message : start.Values(QStringLiteral("message")))
            if (!message.startsWith(QLatin1String("information ")))
                return QStringLiteral("the start showed: ") + message;
        if (start.Value(QStringLiteral("started")) != QLatin1String("1"))
            return QStringLiteral("the program did not start");
        if (start.Value(QStringLiteral("version")) != QLatin1String("3") ||
            start.Value(QStringLiteral("layout")) != QLatin1String("3"))
            return QStringLiteral(
                       "after the start the settings say version %1, the file has layout %2")
                .arg(start.Value(QStringLiteral("version")), start.Value(QStringLiteral("layout")));
        return {};
    }

    // Checks every database file of the round on a copy, so that the program still finds a
    // journal left beside one; the problems found.
    QStringList IntegrityProblems() const {
        QStringList problems;
        const QString scratch = m_work + QStringLiteral("/scratch");
        for (const QString& folder : {Data(), Backups()}) {
            for (const QFileInfo& file : QDir(folder).entryInfoList({"*.mdb"}, QDir::Files)) {
                QDir(scratch).removeRecursively();
                QDir().mkpath(scratch);
                for (const char* suffix : {"", "-journal", "-wal"})
                    QFile::copy(file.filePath() + QLatin1String(suffix),
                                scratch + u'/' + file.fileName() + QLatin1String(suffix));
                const QStringList result = CDbFile(scratch + u'/' + file.fileName(), false)
                                               .Rows(QStringLiteral("PRAGMA integrity_check"));
                if (result != QStringList{QStringLiteral("ok")})
                    problems << file.fileName() + QStringLiteral(": ") + result.join(u' ');
            }
        }
        return problems;
    }

    QStringList Leftovers() const {
        static const QRegularExpression temporary(QStringLiteral("^\\..*\\.(tmp|pending)$"));
        QStringList found;
        for (const QString& folder : {Data(), Backups()})
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (temporary.match(name).hasMatch())
                    found << name;
        return found;
    }

    const Reference& ReferenceOf(const Scenario& s) {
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
        const QString problem =
            work.trouble.isEmpty() ? StartProblem(Child({"start"})) : work.trouble;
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
    bool RunRound(int round, const Scenario& s) {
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
            fail(m_figures.integrityFailures,
                 QStringLiteral("integrity after the start: ") + problem);
        if (const QStringList left = Leftovers(); !left.isEmpty())
            fail(m_figures.otherFailures,
                 QStringLiteral("left after the start: ") + left.join(u' '));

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
                     QStringLiteral("the backup lacks ride %1 it was made with")
                         .arg(backups.last()));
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
                    failures << QStringLiteral(
                        "the upgrade did not complete as an uninterrupted one");
            } else if (!whole && !(s.mayStayBefore && now == reference->before)) {
                fail(m_figures.otherFailures,
                     QStringLiteral("the database is neither as before nor as after a whole ") +
                         what);
            }
        }

        std::printf("%4d %-14s %-16s %-8s %s\n", round + 1, s.name, qPrintable(how),
                    work.killed ? "killed" : "ended", failures.isEmpty() ? "ok" : "FAILED");
        for (const QString& failure : failures)
            std::printf("       %s\n", qPrintable(failure));
        std::fflush(stdout);
        if (!failures.isEmpty())
            CopyFolder(Round(),
                       m_work + QStringLiteral("/failed/%1-%2").arg(round + 1).arg(s.name));
        return work.killed || !work.trouble.startsWith(QLatin1String("cannot start"));
    }

    // The equipment editor's rounds: the log holds the chain services of rounds 1 to N, among
    // them every round the child saw committed, and bike 100 is as round N left it (as prepared
    // when N is 0): the item row and its log entry were written together.
    QStringList EquipmentProblems(const ChildRun& work) const {
        const char* const bikeSql = "SELECT ChainReplace, quote(BikeBrand) FROM Bikes "
                                    "WHERE BikeID = 100";
        const CDbFile file(Database(), true);
        const QStringList log = file.Rows(QStringLiteral(
            "SELECT DateServiced FROM MaintenanceLog WHERE ItemType = 2050 AND ItemID = 100 AND "
            "Component = 'Chain' ORDER BY ID"));
        const int told = int(work.Values(QStringLiteral("equip")).size());
        const int rounds = int(log.size());
        QStringList problems;
        if (rounds < told || rounds > told + 1)
            problems << QStringLiteral("the log holds %1 chain services; the child saw %2 saved")
                            .arg(rounds)
                            .arg(told);
        auto dateOf = [](int n) {
            const QDate d = QDate(2010, 1, 1).addDays(n);
            return QString::number(d.month() * 1000000 + d.day() * 10000 + d.year());
        };
        for (int n = 1; n <= rounds; ++n)
            if (log[n - 1] != dateOf(n)) {
                problems
                    << QStringLiteral("service %1 of the log is dated %2").arg(n).arg(log[n - 1]);
                break;
            }
        const QStringList bike = file.Rows(QLatin1String(bikeSql));
        const QStringList wanted =
            rounds == 0 ? CDbFile(Prepared(QStringLiteral("fleet")) +
                                      QStringLiteral("/data/Tallwyn/Cranksheet/Cranksheet.mdb"),
                                  true)
                              .Rows(QLatin1String(bikeSql))
                        : QStringList{dateOf(rounds) + QStringLiteral("|'Brand %1'").arg(rounds)};
        if (bike != wanted)
            problems << QStringLiteral("bike 100 is %1 after %2 logged services, not %3")
                            .arg(bike.join(u' '))
                            .arg(rounds)
                            .arg(wanted.join(u' '));
        return problems;
    }

    // An import killed anywhere: every ride row is one an uninterrupted import stores, byte for
    // byte (none stored partly), a whole import stores them all, and the items hold exactly the
    // usage of the rides stored (Synchronize DB on a copy gives the totals they hold).
    QStringList ImportProblems(const ChildRun& work, const Reference& reference) const {
        QStringList problems;
        const QString rides = QStringLiteral("SELECT * FROM Rides ORDER BY ID");
        const QStringList now = CDbFile(Database(), true).Rows(rides);
        const QStringList whole = reference.rides;
        const QSet<QString> wanted(whole.begin(), whole.end());
        int foreign = 0;
        for (const QString& row : now)
            if (!wanted.contains(row) && foreign++ < 3)
                problems << QStringLiteral("a ride row no whole import stores: ") + row;
        if (!work.killed && now != whole)
            problems << QStringLiteral("the import ended, but the log holds %1 rides, not %2")
                            .arg(now.size())
                            .arg(whole.size());
        const ChildRun check =
            Child({"equipment-check", m_work + QStringLiteral("/scratch-sync.mdb")});
        if (!check.trouble.isEmpty())
            problems << QStringLiteral("the equipment check ") + check.trouble;
        problems << check.Values(QStringLiteral("differs"));
        if (check.trouble.isEmpty() &&
            check.Value(QStringLiteral("equipment")) != QLatin1String("agrees") &&
            check.Values(QStringLiteral("differs")).isEmpty())
            problems << QStringLiteral("the equipment check told nothing");
        return problems;
    }

    // The settings as the start after the kill found them: the program's folder and data source,
    // the last backup, and at least the report font size the child had seen saved.
    QStringList SettingsProblems(const ChildRun& work, const ChildRun& start) const {
        QStringList problems;
        auto expect = [&](const char* name, const QString& wanted, bool ok) {
            if (!ok)
                problems << QStringLiteral("setting %1 is \"%2\", not %3")
                                .arg(QLatin1String(name),
                                     start.Value(QStringLiteral("setting ") + QLatin1String(name)),
                                     wanted);
        };
        auto value = [&](const char* name) {
            return start.Value(QStringLiteral("setting ") + QLatin1String(name));
        };
        expect("install", Data(), value("install") == Data());
        expect("database", Database(), value("database") == Database());
        expect("last-backup", QStringLiteral("a date"),
               value("last-backup").toInt() >= kPreparedLastBackup);
        const QStringList saved = work.Values(QStringLiteral("settings"));
        if (!saved.isEmpty())
            expect("font", QStringLiteral("at least ") + saved.last(),
                   value("font").toInt() >= saved.last().toInt());
        return problems;
    }

    // A full disk: every write is refused with a message and leaves what was there; afterwards,
    // with room again, the program starts.
    void RunFullDisk(bool smallFileSystem) {
        const char* name = smallFileSystem ? "full file system" : "file size limit";
        ClearFolder(Round());
        const QByteArray round = QFile::encodeName(Round());
        if (smallFileSystem) {
            const qint64 room = FolderSize(Prepared(QStringLiteral("installed"))) + 256 * 1024;
            const QByteArray size = "size=" + QByteArray::number(room);
            if (::geteuid() != 0 ||
                ::mount("tmpfs", round.constData(), "tmpfs", 0, size.constData()) != 0) {
                std::printf("%-19s skipped: a small file system can be made only by root (%s)\n",
                            name, std::strerror(errno));
                return;
            }
        }
        ResetRound(QStringLiteral("installed"));
        const QString userSettings = Round() + QStringLiteral("/config/Tallwyn/Cranksheet.conf");
        const QString machineSettings =
            Round() + QStringLiteral("/config/Tallwyn/Cranksheet-machine.conf");
        const QByteArray userBefore = Bytes(userSettings), machineBefore = Bytes(machineSettings);
        const QString contentsBefore = Contents(Database());
        const QString filler = Round() + QStringLiteral("/filler");
        if (smallFileSystem) {
            QFile fill(filler);
            const QByteArray block(4096, 'x');
            if (fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                while (fill.write(block) == block.size()) {
                }
        }
        const QString target = Backups() + QStringLiteral("/CranksheetBAK.mdb");
        QStringList args{QStringLiteral("full"), target,
                         Sources() + QStringLiteral("/Current.mdb")};
        if (!smallFileSystem)
            args << QStringLiteral("--file-limit") << QStringLiteral("1024");
        const ChildRun work = Child(args);
        QFile::remove(filler);

        // The steps: "step NAME", the messages it showed, "result done|refused".
        QStringList failures;
        if (!work.trouble.isEmpty())
            failures << QStringLiteral("the child ") + work.trouble;
        QString step;
        std::map<QString, QStringList> shown;
        std::map<QString, QString> result;
        for (const QString& line : work.lines) {
            if (line.startsWith(QLatin1String("step ")))
                step = line.mid(5);
            else if (line.startsWith(QLatin1String("message ")) &&
                     !line.startsWith(QLatin1String("message information ")))
                shown[step] << line.mid(8);
            else if (line.startsWith(QLatin1String("result ")))
                result[step] = line.mid(7);
        }
        for (const char* s : {"ride", "settings", "backup", "restore"})
            if (result[QLatin1String(s)] != QLatin1String("done") &&
                shown[QLatin1String(s)].isEmpty())
                failures
                    << QStringLiteral("the failed %1 write was not reported").arg(QLatin1String(s));
        const bool databaseWritten =
            result["ride"] == QLatin1String("done") || result["restore"] == QLatin1String("done");
        if (!databaseWritten && Contents(Database()) != contentsBefore)
            failures << QStringLiteral("the database changed although every write was refused");
        // Each setting is written on its own: a failed save may leave some values new, but never
        // a file cut short.
        const QByteArray userAfter = Bytes(userSettings);
        if (userAfter != userBefore && result["settings"] != QLatin1String("done"))
            failures << QStringLiteral("the settings file changed although its write failed");
        if (userAfter.count('\n') < userBefore.count('\n'))
            failures << QStringLiteral(
                            "the settings file was cut short: %1 of its %2 lines are left")
                            .arg(userAfter.count('\n'))
                            .arg(userBefore.count('\n'));
        if (Bytes(machineSettings) != machineBefore)
            failures << QStringLiteral("the machine settings changed");
        if (result["backup"] != QLatin1String("done") && QFile::exists(target))
            failures << QStringLiteral("a refused backup left a file");
        for (const QString& problem : IntegrityProblems())
            failures << QStringLiteral("integrity: ") + problem;

        const ChildRun start = Child({"start"});
        if (const QString problem = StartProblem(start); !problem.isEmpty())
            failures << problem;
        if (const QStringList left = Leftovers(); !left.isEmpty())
            failures << QStringLiteral("left after the start: ") + left.join(u' ');

        ++m_figures.fullDiskCases;
        m_figures.fullDiskFailures += failures.isEmpty() ? 0 : 1;
        std::printf("%-19s %s\n", name, failures.isEmpty() ? "ok" : "FAILED");
        for (const char* s : {"ride", "settings", "backup", "restore"})
            std::printf("       %-8s %-8s %s\n", s, qPrintable(result[QLatin1String(s)]),
                        qPrintable(shown[QLatin1String(s)].join(QStringLiteral(" / "))));
        for (const QString& failure : failures)
            std::printf("       %s\n", qPrintable(failure));
        if (!failures.isEmpty())
            CopyFolder(Round(), m_work + QStringLiteral("/failed/") + QLatin1String(name));
        if (smallFileSystem) {
            ClearFolder(Round());
            ::umount(round.constData());
        }
    }

    QString m_work;
    std::mt19937_64 m_random;
    QString m_child;
    QString m_log;
    Figures m_figures;
    std::map<QString, Reference> m_references;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    auto option = [&args](const char* name, const QString& otherwise) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : otherwise;
    };
    const int kills = option("--kills", QStringLiteral("40")).toInt();
    const quint64 randomStart =
        option("--random", QString::number(QDateTime::currentMSecsSinceEpoch() % 100000))
            .toULongLong();
    const bool keep =
        args.contains(QLatin1String("--keep")) || args.contains(QLatin1String("--work"));
    QString work = option("--work", QString());
    if (work.isEmpty()) {
        QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/cranksheet-crash-XXXXXX"));
        temporary.setAutoRemove(false);
        work = temporary.path();
    }
    work = QDir(work).absolutePath();

    std::printf("Crash test in %s: %d kills, random sequence %llu\n", qPrintable(work), kills,
                static_cast<unsigned long long>(randomStart));
    CCrashTest test(work, randomStart);
    if (!test.Prepare())
        return 1;
    const QString scenarios = option("--scenarios", QString());
    if (!test.RunKills(kills, scenarios.isEmpty() ? QStringList() : scenarios.split(u',')))
        return 1;
    if (!args.contains(QLatin1String("--no-full-disk")))
        test.RunFullDiskCases();
    test.Print(randomStart);
    const bool failed = test.Results().Failures() > 0;
    if (failed || keep)
        std::printf("The work folder is kept: %s\n", qPrintable(work));
    else
        QDir(work).removeRecursively();
    return failed ? 1 : 0;
}
