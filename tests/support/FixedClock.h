#pragma once
// Fixes the program's clock at a moment for as long as it lives; the system clock comes back when
// it goes out of scope, whatever way the test ends.

#include "platform/Clock.h"

class FixedClock {
public:
    explicit FixedClock(const QDateTime& at) { platform::SetNow(at); }
    ~FixedClock() { platform::SetNow({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // Moves the fixed moment.
    void Set(const QDateTime& at) { platform::SetNow(at); }
};
