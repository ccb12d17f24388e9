#pragma once
// The totals a ride file's samples give where the device recorded no total of its own: the
// elevation gain of the smoothed altitude, the moving time, and the heart rate and temperature
// figures of the track.

#include "rides/import/ImportedRide.h"

#include <cmath>
#include <vector>

struct RideSample {
    qint64 time = 0;        // seconds, any epoch; 0 when the sample has no time
    double altitude = NAN;  // metres
    double heartRate = NAN; // beats per minute
    double temperature = NAN;
    double distance = NAN; // metres from the start of the segment, when the device gives it
};

class CRideSamples {
public:
    // Gain of the altitudes after a five-point moving average, counting a climb only once it
    // exceeds a small threshold, so that sensor noise adds nothing.
    static std::optional<double> Ascent(const std::vector<double>& altitudes);
    // Fills the figures of ride that are not set yet from the samples: elevation gain, heart rate
    // maximum, average and minimum, start, maximum and end temperature.
    static void FillFromSamples(const std::vector<RideSample>& samples, ImportedRide* ride);
};
