// The crash test's summary of a run.
#include "CrashTest.h"

#include <cstdio>

namespace crash {

// Prints one line per counter in m_figures. randomStart is printed so the run can be repeated with
// --random.
void CCrashTest::Print(quint64 randomStart) const {
    const Figures& f = m_figures;
    std::printf("\nCrash test, random sequence %llu:\n",
                static_cast<unsigned long long>(randomStart));
    // A round whose child ended before its kill counts in endedBeforeKill, not in kills. So kills
    // can be fewer than the rounds run.
    std::printf("  kills                %5d  (%d at random moments, %d at stop points; %d runs "
                "ended before their kill)\n",
                f.kills, f.killsAtRandom, f.killsAtStops, f.endedBeforeKill);
    // journalsLeft counts rounds whose workload left a non-empty "-journal" file. It is reported,
    // not counted as a failure.
    std::printf("  journals left        %5d  (kills in the middle of a transaction)\n",
                f.journalsLeft);
    std::printf("  integrity failures   %5d\n", f.integrityFailures);
    std::printf("  start failures       %5d\n", f.startFailures);
    // ridesLost is summed per lost ride, and ridesCommitted per "ride" line the children printed.
    std::printf("  rides lost           %5d  (of %d committed)\n", f.ridesLost, f.ridesCommitted);
    std::printf("  upgrades completed   %5d  (of %d interrupted)\n", f.upgradesCompleted,
                f.upgradesInterrupted);
    // equipmentSaves counts the "equip" lines; the disagreements are counted per failed check.
    std::printf("  equipment saves      %5d  (%d rounds where item and log disagree)\n",
                f.equipmentSaves, f.equipmentDisagreements);
    std::printf("  imported rides       %5d  (%d rounds with a ride not whole)\n", f.importedRides,
                f.importFailures);
    std::printf("  other failures       %5d\n", f.otherFailures);
    std::printf("  disk-full cases      %5d  (%d failed)\n", f.fullDiskCases, f.fullDiskFailures);
    std::printf("%s\n", f.Failures() == 0 ? "No failures." : "FAILED: see the rounds above.");
}

} // namespace crash
