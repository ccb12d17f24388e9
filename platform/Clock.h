#pragma once
// The one clock the program reads today's date and time from; tests set it.

#include <QDateTime>

namespace platform {

QDateTime Now();
QDate Today();
// Fixes the clock at the given moment; an invalid value returns to the system clock.
void SetNow(const QDateTime& fixed);

} // namespace platform
