// The checks after a kill: what the program's start finds, the database files, the leftovers, the
// settings, the equipment editor's rounds and the import.
#include "CrashTest.h"

#include "CrashFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace crash {

constexpr qint32 kPreparedLastBackup = 20030704;

// The start-up after a kill: the program comes up without a message other than information,
// at version 3 with a database of the current layout. Empty when sound, else why not.
QString CCrashTest::StartProblem(const ChildRun& start) {
    if (!start.trouble.isEmpty())
        return QStringLiteral("the start ") + start.trouble;
    for (const QString& message : start.Values(QStringLiteral("message")))
        if (!message.startsWith(QLatin1String("information ")))
            return QStringLiteral("the start showed: ") + message;
    if (start.Value(QStringLiteral("started")) != QLatin1String("1"))
        return QStringLiteral("the program did not start");
    if (start.Value(QStringLiteral("version")) != QLatin1String("3") ||
        start.Value(QStringLiteral("layout")) != QLatin1String("3"))
        return QStringLiteral("after the start the settings say version %1, the file has layout %2")
            .arg(start.Value(QStringLiteral("version")), start.Value(QStringLiteral("layout")));
    return {};
}

// Checks every database file of the round on a copy, so that the program still finds a
// journal left beside one; the problems found.
QStringList CCrashTest::IntegrityProblems() const {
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

// What a start followed by a clean exit must not leave: temporary files (the copies' and the safe
// file writer's, such as ".WindTempConvLog.txt.k3x9q2"), and a rollback journal (a journal that
// SQLite did not need is never removed by it).
QStringList CCrashTest::Leftovers() const {
    static const QRegularExpression temporary(
        QStringLiteral("^\\..*\\.(tmp|pending|[a-z0-9]{6})$|-journal$"));
    QStringList found;
    for (const QString& folder : {Data(), Backups()})
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (temporary.match(name).hasMatch())
                found << name;
    return found;
}

// The equipment editor's rounds: the log holds the chain services of rounds 1 to N, among
// them every round the child saw committed, and bike 100 is as round N left it (as prepared
// when N is 0): the item row and its log entry were written together.
QStringList CCrashTest::EquipmentProblems(const ChildRun& work) const {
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
            problems << QStringLiteral("service %1 of the log is dated %2").arg(n).arg(log[n - 1]);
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
QStringList CCrashTest::ImportProblems(const ChildRun& work, const Reference& reference) const {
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
    const ChildRun check = Child({"equipment-check", m_work + QStringLiteral("/scratch-sync.mdb")});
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
QStringList CCrashTest::SettingsProblems(const ChildRun& work, const ChildRun& start) const {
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

} // namespace crash
