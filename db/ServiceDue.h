#pragma once
// The Service Due list: every component slot that carries a service interval, with what it has
// been ridden since its service, how much of its interval that uses, and the day it is projected
// to come due from how the item has been ridden lately.
//
// The projection takes the item's distance and riding time per day over the last 56 days (the
// rides of any cyclist that used the item, tandem rides left out as the usage accounting leaves
// them out): the remaining distance, or time, divided by that rate gives the days left. A days
// interval falls due its number of days after the service date. The earliest of these is the
// projected date. An item not ridden in 56 days has no distance or time projection.
//
// A slot is Overdue when it has used all of some interval, Due soon when it has used 90 % of one
// or is projected within 14 days, otherwise OK. A slot without a service date cannot be judged:
// it is OK and listed first among the OK ones. The list is sorted most urgent first.
//
// Reading is one pass over each item table that has intervals and one over the rides of the last
// 56 days; nothing is written.

#include "db/ServiceIntervals.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

class CUnitPrefs;

namespace db {

inline constexpr int kDueWindowDays = 56;
inline constexpr int kDueSoonDays = 14;
inline constexpr double kDueSoonUsed = 0.9;

enum class DueStatus { Overdue, DueSoon, Ok };

struct ServiceDueRow {
    int itemType = 0;
    qint32 itemId = 0;
    QString itemName;
    QString component;          // the slot's log name, or the custom component's name
    int page = 0;               // the editor page that shows the slot
    int slotIndex = 0;          // the slot's place among its type's slots
    int serviceDate = 0;        // date number; 0: no service date
    double distanceSince = 0.0; // miles
    qint64 timeSince = 0;       // seconds
    qint64 daysSince = 0;
    ServiceInterval every;

    // Judged: the largest fraction of an interval used (negative when it cannot be judged), the
    // projected date (a date number, 0 for none) and the status.
    double used = -1.0;
    int projectedDate = 0;
    bool notRiddenLately = false;
    DueStatus status = DueStatus::Ok;
};

// How many slots are Overdue or Due soon.
int CountDue(const std::vector<ServiceDueRow>& rows);

// Reads and judges the list on the day `today` (a date number), sorted most urgent first:
// Overdue, Due soon, OK; among the OK ones those without a service date first; then by projected
// date (none last), the larger share used, type, item and slot order.
bool ReadServiceDue(const QSqlDatabase& db, int today, std::vector<ServiceDueRow>* rows,
                    QString* error);
// The same from a database file opened read-only on a connection of its own.
bool ReadServiceDueFromFile(const QString& file, int today, std::vector<ServiceDueRow>* rows,
                            QString* error);

// The texts of the list. Distances in the user's unit with two decimals, times as h:mm:ss, dates
// in the program's date text, the share used as a whole per cent.
QString DueStatusText(DueStatus status);
struct DueTexts {
    QString itemType, item, component, serviced;
    QString distance, everyDistance, time, everyTime, days, everyDays;
    QString used, projected, status;
};
DueTexts DueRowTexts(const ServiceDueRow& row, const CUnitPrefs& units);
// The list as tab-separated lines, a heading line first, each line ending with a line feed.
QString DueTabSeparated(const std::vector<ServiceDueRow>& rows, const CUnitPrefs& units);

} // namespace db
