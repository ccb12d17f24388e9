/*
 * Derives ride totals from the per-point samples of a track. Ascent smooths the altitudes with a
 * centred moving average and adds up rises with a hysteresis anchor. FillFromSamples gathers
 * altitudes, heart rates and temperatures in one pass, then fills only the figures the ride does
 * not have yet, so a total the file already set is kept.
 */
#include "rides/import/RideSamples.h"

#include <algorithm>

namespace {

// Window width in points: two on each side of the point, fewer at the ends of the track.
constexpr int kSmoothingWindow = 5;
// A climb or descent counts once the smoothed altitude has moved this far (metres).
constexpr double kAscentThreshold = 2.0;

} // namespace

std::optional<double> CRideSamples::Ascent(const std::vector<double>& altitudes) {
    // NaN altitudes are dropped before smoothing, so gaps in the altitude record do not break the
    // average.
    std::vector<double> known;
    known.reserve(altitudes.size());
    for (double a : altitudes) {
        if (!std::isnan(a))
            known.push_back(a);
    }
    // With fewer than two known altitudes there is no gain at all (nullopt), which is not the same
    // as a gain of 0.
    if (known.size() < 2)
        return std::nullopt;
    const int n = static_cast<int>(known.size());
    const int half = kSmoothingWindow / 2;
    double gain = 0;
    double anchor = NAN;
    for (int i = 0; i < n; ++i) {
        // At the ends the window is cut short: for i = 0 it spans points 0..2 and averages three
        // values.
        const int lo = std::max(0, i - half);
        const int hi = std::min(n - 1, i + half);
        double sum = 0;
        for (int k = lo; k <= hi; ++k)
            sum += known[k];
        const double smooth = sum / (hi - lo + 1);
        // The anchor moves only once the smoothed altitude is at least 2 m away from it. Rises add
        // their size; drops just reset the anchor. Example: anchor 100, smooth 101.5 changes
        // nothing; 102.1 adds 2.1 and becomes the anchor; then 100.0 moves the anchor down without
        // adding gain.
        if (std::isnan(anchor)) {
            anchor = smooth;
        } else if (smooth - anchor >= kAscentThreshold) {
            gain += smooth - anchor;
            anchor = smooth;
        } else if (anchor - smooth >= kAscentThreshold) {
            anchor = smooth;
        }
    }
    return gain;
}

void CRideSamples::FillFromSamples(const std::vector<RideSample>& samples, ImportedRide* ride) {
    std::vector<double> altitudes;
    altitudes.reserve(samples.size());
    double hrSum = 0;
    int hrCount = 0;
    int hrMin = 0;
    int hrMax = 0;
    std::optional<double> firstTemp, lastTemp, maxTemp;
    for (const RideSample& s : samples) {
        altitudes.push_back(s.altitude);
        // Zero or negative readings are skipped. Each reading is rounded before min, max and sum,
        // so the average is taken over whole beats.
        if (!std::isnan(s.heartRate) && s.heartRate > 0) {
            const int hr = static_cast<int>(std::lround(s.heartRate));
            // The first counted reading seeds both the minimum and the maximum.
            hrMin = hrCount == 0 ? hr : std::min(hrMin, hr);
            hrMax = hrCount == 0 ? hr : std::max(hrMax, hr);
            hrSum += hr;
            ++hrCount;
        }
        if (!std::isnan(s.temperature)) {
            if (!firstTemp)
                firstTemp = s.temperature;
            lastTemp = s.temperature;
            maxTemp = maxTemp ? std::max(*maxTemp, s.temperature) : s.temperature;
        }
    }
    // Ascent may itself return nullopt, in which case the ride's gain stays unset.
    if (!ride->ascentMeters)
        ride->ascentMeters = Ascent(altitudes);
    if (hrCount > 0) {
        if (!ride->heartRateMax)
            ride->heartRateMax = hrMax;
        if (!ride->heartRateMin)
            ride->heartRateMin = hrMin;
        if (!ride->heartRateAvg)
            ride->heartRateAvg = static_cast<int>(std::lround(hrSum / hrCount));
    }
    // With no temperature sample, all three temperatures stay unset.
    if (!ride->startTempC)
        ride->startTempC = firstTemp;
    if (!ride->maxTempC)
        ride->maxTempC = maxTemp;
    if (!ride->endTempC)
        ride->endTempC = lastTemp;
}
