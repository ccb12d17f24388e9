/*
 * Now returns the fixed moment while one is set and valid, and otherwise the system's current
 * time.
 */
#include "platform/Clock.h"

namespace platform {

namespace {
QDateTime g_fixed;
}

QDateTime Now() {
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate Today() {
    return Now().date();
}

void SetNow(const QDateTime& fixed) {
    g_fixed = fixed;
}

} // namespace platform
