/*
 * Decides which main-form controls count as data fields by a switch over a fixed set of numbers.
 * Any other number, such as a unit label, spinner, button or the start date, gives false.
 */
#include "rides/RideControls.h"

namespace ride {

bool IsDataField(int id) {
    switch (id) {
    case kDistance:
    case kElevation:
    case kStartTime:
    case kFinishDate:
    case kFinishTime:
    case kRidingHours:
    case kRidingMinutes:
    case kRidingSeconds:
    case kElapsedHours:
    case kElapsedMinutes:
    case kElapsedSeconds:
    case kRidingSpeed:
    case kOverallSpeed:
    case kRideType:
    case kDifficulty:
    case kCourse:
    case kCombine:
        return true;
    default:
        return false;
    }
}

} // namespace ride
