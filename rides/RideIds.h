#pragma once
// The ID a new ride gets. The day sequence is the count of the day's rides (of every cyclist) plus
// one, moved on to the next sequence no ride of the day holds, so that a sequence left free by a
// deletion in the middle of a day can never make a duplicate. The sequence has two digits: a day
// holds at most 99 rides.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class CRideIds {
public:
    static constexpr int kMaxRidesPerDay = 99;

    // The next free ID of the day after ridesOnDay rides. Nothing when every sequence is taken
    // (error empty) or when the IDs cannot be read (error set).
    static std::optional<qint64> NextFreeRideId(const QString& connect, int dateKey, int ridesOnDay,
                                                QString* error);
    // The same for a day (a date number) as the log holds it now, counting its rides first.
    static std::optional<qint64> NextFreeRideIdOfDay(const QString& connect, int dateNumber,
                                                     QString* error);
    // The rides of every cyclist on a day (a date number). False with the reason.
    static bool RidesOnDay(const QString& connect, int dateNumber, int* count, QString* error);
    // The same over the sequences the day's rides already hold.
    static std::optional<int> NextFreeSequence(int ridesOnDay, const QList<int>& takenSequences);
};
