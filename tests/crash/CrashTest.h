// The crash test's driver: the prepared folders, the rounds of kills and their checks, the full
// disk and the figures of a run.
#pragma once

#include "CrashChildRun.h"
#include "CrashScenarios.h"

#include <QString>

#include <map>
#include <random>

namespace crash {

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
    CCrashTest(const QString& work, quint64 randomStart);
    bool Prepare();
    bool RunKills(int count, const QStringList& names);
    void RunFullDiskCases();
    const Figures& Results() const { return m_figures; }
    void Print(quint64 randomStart) const;

private:
    QString Round() const { return m_work + QStringLiteral("/round"); }
    QString Data() const { return Round() + QStringLiteral("/data/Tallwyn/Cranksheet"); }
    QString Database() const { return Data() + QStringLiteral("/Cranksheet.mdb"); }
    QString Backups() const { return Round() + QStringLiteral("/backups"); }
    QString Sources() const { return Round() + QStringLiteral("/sources"); }
    QString Prepared(const QString& name) const {
        return m_work + QStringLiteral("/prepared/") + name;
    }

    ChildRun Child(const QStringList& args, qint64 killAfterMs = -1) const;
    static bool Sound(const ChildRun& run, const char* what, bool start = false);
    bool Keep(const QString& name) const;
    void ResetRound(const QString& from) const;

    qint64 Uniform(qint64 low, qint64 high) {
        return std::uniform_int_distribution<qint64>(low, high)(m_random);
    }

    // The checks after a kill.
    static QString StartProblem(const ChildRun& start);
    QStringList IntegrityProblems() const;
    QStringList Leftovers() const;
    QStringList EquipmentProblems(const ChildRun& work) const;
    QStringList ImportProblems(const ChildRun& work, const Reference& reference) const;
    QStringList SettingsProblems(const ChildRun& work, const ChildRun& start) const;

    const Reference& ReferenceOf(const Scenario& s);
    bool RunRound(int round, const Scenario& s);
    void RunFullDisk(bool smallFileSystem);

    QString m_work;
    std::mt19937_64 m_random;
    QString m_child;
    QString m_log;
    Figures m_figures;
    std::map<QString, Reference> m_references;
};

} // namespace crash
