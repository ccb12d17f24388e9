// The rides of a comma-separated ride log: a header row naming the columns, one ride a row.

#include "core/CsvText.h"
#include "core/CsvValues.h"
#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "rides/RideCsvColumns.h"
#include "rides/import/RideFileReader.h"
#include "rides/import/RideImporter.h"

#include <QHash>
#include <cmath>

namespace {

using Field = CRideCsvColumns::Field;

// The units a header may name, with what a value in them is in the units of the program's unit
// settings: `scale` times the value, in the unit `code`.
struct UnitWord {
    const char* word;
    int kind;
    int code;
    double scale;
};
// Entries are looked up by kind and word together. A "ft" header on a distance column gives 1/5280
// in code 1000, while on an elevation column it gives code 1003 unchanged. Example: 1500 in a
// distance column headed "m" becomes 1500 × 0.001 = 1.5 in code 1001, the same code "km" gives.
// The word must equal an entry exactly.
constexpr UnitWord kUnitWords[] = {
    {"mi", kUnitDistance, 1000, 1},          {"miles", kUnitDistance, 1000, 1},
    {"km", kUnitDistance, 1001, 1},          {"kilometres", kUnitDistance, 1001, 1},
    {"kilometers", kUnitDistance, 1001, 1},  {"m", kUnitDistance, 1001, 0.001},
    {"metres", kUnitDistance, 1001, 0.001},  {"meters", kUnitDistance, 1001, 0.001},
    {"ft", kUnitDistance, 1000, 1 / 5280.0}, {"feet", kUnitDistance, 1000, 1 / 5280.0},
    {"nm", kUnitDistance, 1002, 1},          {"ft", kUnitElevation, 1003, 1},
    {"feet", kUnitElevation, 1003, 1},       {"m", kUnitElevation, 1004, 1},
    {"metres", kUnitElevation, 1004, 1},     {"meters", kUnitElevation, 1004, 1},
    {"km", kUnitElevation, 1004, 1000},      {"mi", kUnitElevation, 1003, 5280},
    {"f", kUnitTemperature, 1018, 1},        {"°f", kUnitTemperature, 1018, 1},
    {"c", kUnitTemperature, 1017, 1},        {"°c", kUnitTemperature, 1017, 1},
};

// How one column's values reach the log's base units.
struct Unit {
    // Holds a copy of the user's unit settings with at most one kind's code replaced. A field
    // missing from the units hash yields a default Unit with scale 1.
    CUnitPrefs prefs;
    double scale = 1;
    // The scale is applied first, so the settings' conversion sees the value already in the unit
    // of `code`.
    double ToStored(double value, int kind) const { return prefs.ToStored(value * scale, kind); }
};

// Returns false only when the word is non-empty and matches no entry of the column's kind. That
// case refuses the whole file.
bool UnitOf(const QString& word, int kind, const CUnitPrefs& user, Unit* unit) {
    unit->prefs = user;
    if (word.isEmpty())
        return true; // the user's own unit
    for (const UnitWord& u : kUnitWords) {
        if (u.kind == kind && word == QString::fromUtf8(u.word)) {
            unit->prefs.SetUnitCode(kind, u.code);
            unit->scale = u.scale;
            return true;
        }
    }
    return false;
}

// A date and a time in one value ("2024-05-31 07:30:00", "2024-05-31T07:30:00"), apart; a value
// that does not begin with a date is a time alone ("6:15 PM").
std::pair<QString, QString> DateAndTime(const QString& value) {
    const QString text = value.trimmed();
    // The first space splits the date from the time, and 'T' is tried only when there is no space
    // at all. So "2024-05-31T07:30:00" splits at index 10.
    qsizetype at = text.indexOf(u' ');
    if (at < 0)
        at = text.indexOf(u'T');
    if (at >= 0 && CCsvValues::FormOf(text.left(at)))
        return {text.left(at), text.mid(at + 1).trimmed()};
    // When the split finds no date, the whole text is tested as a date alone and otherwise taken
    // as a time alone, so the result never carries both halves.
    return CCsvValues::FormOf(text) ? std::pair{text, QString()} : std::pair{QString(), text};
}

struct RowReader {
    // These are references into the caller's row and header maps; one reader is made for each row
    // and must not outlive them.
    const QStringList& values;
    const QHash<Field, int>& columns;
    const QHash<Field, Unit>& units;
    // Only the first refusal's reason is kept. Later reads still run, but their reasons are
    // dropped.
    QString error;

    QString Text(Field field) const {
        const int at = columns.value(field, -1);
        // A column the header lacks, or one beyond a short row, reads the same as an empty cell.
        return at >= 0 && at < values.size() ? values.at(at).trimmed() : QString();
    }
    // Always returns false, so a caller can write return reader.Refuse(...).
    bool Refuse(const QString& why) {
        if (error.isEmpty())
            error = why;
        return false;
    }
    // A measured value in the log's base unit; none when empty.
    std::optional<double> Measured(Field field, int kind, const char* what) {
        const QString text = Text(field);
        if (text.isEmpty())
            return std::nullopt;
        const std::optional<double> value = CCsvValues::ParseNumber(text);
        if (!value) {
            Refuse(QStringLiteral("the %1 %2 is not a number").arg(QLatin1String(what), text));
            return std::nullopt;
        }
        return units.value(field).ToStored(*value, kind);
    }
    // A whole number from 0 to `most`; none when empty.
    std::optional<int> Whole(Field field, qint64 most, const char* what) {
        const QString text = Text(field);
        if (text.isEmpty())
            return std::nullopt;
        const std::optional<double> value = CCsvValues::ParseNumber(text);
        // The floor test refuses fractions, while "72.0" passes as 72. With most 255, a heart rate
        // of 256 is refused.
        if (!value || *value < 0 || *value > double(most) || std::floor(*value) != *value) {
            Refuse(QStringLiteral("the %1 %2 is not a whole number from 0 to %3")
                       .arg(QLatin1String(what), text)
                       .arg(most));
            return std::nullopt;
        }
        return int(*value);
    }
    std::optional<QDateTime> When(Field dateField, Field timeField, const QDate& defaultDate,
                                  const char* what) {
        const auto [dateInTime, timeText] = DateAndTime(Text(timeField));
        const auto [dateText, timeInDate] = DateAndTime(Text(dateField));
        // Each column's own part wins over a part carried in the other column. Date "2024-05-31"
        // with Start "07:30" gives that day at 07:30, and so does a lone Start "2024-05-31 07:30".
        const QString dayText = dateText.isEmpty() ? dateInTime : dateText;
        const QString clockText = timeText.isEmpty() ? timeInDate : timeText;
        // For the start, the default is an invalid QDate. A row with no date anywhere therefore
        // returns no value but no error at the check below, and ReadRide then refuses it.
        QDate day = defaultDate;
        if (!dayText.isEmpty()) {
            day = CCsvValues::ParseDate(dayText);
            if (!day.isValid()) {
                Refuse(QStringLiteral("the %1 date %2 is not a real date")
                           .arg(QLatin1String(what), dayText));
                return std::nullopt;
            }
            // The log holds the days its date fields take.
            if (CDateTimeUtil::ValidateDateText(core::DayText(day)) != CDateTimeUtil::DateOk) {
                Refuse(QStringLiteral("the %1 date %2 is not a day the log holds (the years 1900 "
                                      "to 9999)")
                           .arg(QLatin1String(what), dayText));
                return std::nullopt;
            }
        }
        // The date is checked before this point, so a bad date is reported even without a time. No
        // time gives no value and no error, which leaves the finish to the duration columns.
        if (clockText.isEmpty())
            return std::nullopt;
        const std::optional<QTime> time = CCsvValues::ParseTime(clockText);
        if (!time) {
            Refuse(QStringLiteral("the %1 time %2 is not a time of day")
                       .arg(QLatin1String(what), clockText));
            return std::nullopt;
        }
        if (!day.isValid())
            return std::nullopt;
        // The rider's clock as written: no zone of this machine moves it (a spring change's
        // skipped hour would leave no such local time at all).
        return QDateTime(day, *time, Qt::UTC);
    }
    std::optional<qint64> Duration(Field field, const char* what) {
        const QString text = Text(field);
        if (text.isEmpty())
            return std::nullopt;
        const std::optional<qint64> seconds = CCsvValues::ParseDuration(text);
        if (!seconds)
            Refuse(QStringLiteral("the %1 %2 is not a duration (H:MM:SS)")
                       .arg(QLatin1String(what), text));
        // On a bad duration, the empty optional comes back together with the refusal.
        return seconds;
    }
};

// The ride of one row; false with the reason in reader.error.
bool ReadRide(RowReader& reader, ImportedRide* ride) {
    const CUnitPrefs& device = CRideImporter::DeviceUnits();
    const std::optional<QDateTime> start = reader.When(Field::Date, Field::Start, {}, "start");
    if (!start)
        return reader.Refuse(QStringLiteral("the row has no start date and time"));
    ride->start = *start;
    // The two durations and the finish are all read before the single error check, so the reason
    // given is that of the first bad value in this order.
    const std::optional<qint64> riding = reader.Duration(Field::RidingTime, "riding time");
    const std::optional<qint64> elapsed = reader.Duration(Field::ElapsedTime, "elapsed time");
    std::optional<QDateTime> finish =
        reader.When(Field::FinishDate, Field::Finish, start->date(), "finish");
    if (!reader.error.isEmpty())
        return false;
    // A finish time before the start without a finish date is on the next day.
    if (finish && reader.Text(Field::FinishDate).isEmpty() && *finish < *start)
        finish = finish->addDays(1);
    if (!finish && (elapsed || riding))
        finish = start->addSecs(elapsed ? *elapsed : *riding);
    ride->finish = finish.value_or(*start);
    // Without a riding time, the riding time is the whole start-to-finish span, which is 0 when
    // the finish fell back to the start.
    ride->ridingSeconds = riding ? *riding : ride->start.secsTo(ride->finish);

    const std::optional<double> miles = reader.Measured(Field::Distance, kUnitDistance, "distance");
    // An empty or missing distance stores 0, while an empty elevation below leaves ascentMeters
    // untouched. Both go through the ratios of CRideImporter::DeviceUnits.
    ride->distanceMeters = miles.value_or(0) / device.ToStored(1, kUnitDistance) * 1000;
    if (const auto feet = reader.Measured(Field::Elevation, kUnitElevation, "elevation gain"))
        ride->ascentMeters = *feet / device.ToStored(1, kUnitElevation);
    ride->heartRateAvg = reader.Whole(Field::AvgHr, 255, "average heart rate");
    ride->heartRateMax = reader.Whole(Field::MaxHr, 255, "maximum heart rate");
    ride->heartRateMin = reader.Whole(Field::MinHr, 255, "minimum heart rate");
    // These upper bounds keep int(*value) in Whole within int.
    ride->calories = reader.Whole(Field::Calories, 2147483647, "calories");
    const std::pair<Field, std::optional<double>*> temps[] = {{Field::StartTemp, &ride->startTempC},
                                                              {Field::MaxTemp, &ride->maxTempC},
                                                              {Field::EndTemp, &ride->endTempC}};
    // Each temperature column fills its own member. The value is converted from Fahrenheit: 50
    // gives (50 − 32) / 1.8 = 10.
    for (const auto& [field, celsius] : temps) {
        if (const auto f = reader.Measured(field, kUnitTemperature, "temperature"))
            *celsius = (*f - 32) / 1.8;
    }
    if (reader.columns.contains(Field::Notes))
        ride->notes = reader.values.value(reader.columns.value(Field::Notes));
    // A bad value read after the start still refuses the row, even though members were already
    // filled.
    return reader.error.isEmpty();
}

} // namespace

RideFile CRideFileReader::CsvRides(QByteArrayView bytes, const QString& path,
                                   const CUnitPrefs& units) {
    RideFile file;
    file.path = path;
    CCsvText::Rows rows;
    if (!CCsvText::Parse(bytes, &rows, &file.error))
        return file;
    if (rows.values.isEmpty()) {
        file.error = QStringLiteral("the file is empty");
        return file;
    }
    // The header: each column it names once; the rest are listed and ignored.
    QHash<Field, int> columns;
    QHash<Field, Unit> columnUnits;
    const QStringList& header = rows.values.front();
    for (int i = 0; i < header.size(); ++i) {
        const CRideCsvColumns::Column* column = CRideCsvColumns::Find(header.at(i));
        // Only the first column naming a field is used. Unknown headers and later duplicates go to
        // ignoredColumns unless they are blank.
        if (!column || columns.contains(column->field)) {
            if (!header.at(i).trimmed().isEmpty())
                file.ignoredColumns << header.at(i).trimmed();
            continue;
        }
        const QString unit = CCsvValues::SplitHeader(header.at(i)).unit;
        Unit u;
        // A field with a unitKind below 0 skips the unit lookup and keeps a default Unit.
        if (column->unitKind >= 0 && !UnitOf(unit, column->unitKind, units, &u)) {
            file.error = QStringLiteral("the unit of the column %1 is not one the log knows")
                             .arg(header.at(i).trimmed());
            return file;
        }
        columns.insert(column->field, i);
        columnUnits.insert(column->field, u);
    }
    // A Start column alone is enough, since its values may carry the date.
    if (!columns.contains(Field::Date) && !columns.contains(Field::Start)) {
        file.error = QStringLiteral("no column of the header row names the rides' dates (Date)");
        return file;
    }
    // The form of the dates is decided for the whole file, never row by row.
    QStringList dates;
    // Dates are gathered from every data row, including rows later refused for having too many
    // values, and from all three date columns, so that one decision fits the whole file.
    for (qsizetype r = 1; r < rows.values.size(); ++r) {
        for (Field f : {Field::Date, Field::Start, Field::FinishDate}) {
            const int at = columns.value(f, -1);
            if (at >= 0 && at < rows.values[r].size())
                dates << DateAndTime(rows.values[r].at(at)).first;
        }
    }
    QString bad;
    if (!CCsvValues::DatesUnambiguous(dates, &bad)) {
        file.error = CCsvValues::AmbiguousDatesText(bad);
        return file;
    }
    for (qsizetype r = 1; r < rows.values.size(); ++r) {
        const QStringList& values = rows.values[r];
        const int line = rows.lines[r];
        // More values than the header has columns refuses just that row. A row with fewer values
        // is read, with its missing columns treated as empty.
        if (values.size() > header.size()) {
            file.refusedRows << QStringLiteral("line %1: %2 values where the header names %3 "
                                               "columns")
                                    .arg(line)
                                    .arg(values.size())
                                    .arg(header.size());
            continue;
        }
        // A new reader is made for each row, so one row's error never carries into the next.
        RowReader reader{values, columns, columnUnits, {}};
        ImportedRide ride;
        ride.sourceFile = path;
        ride.line = line;
        if (ReadRide(reader, &ride))
            file.rides << ride;
        else
            file.refusedRows << QStringLiteral("line %1: %2").arg(line).arg(reader.error);
    }
    // When every row is refused, the file gets no error of its own; the refused rows give the
    // reasons.
    if (file.rides.isEmpty() && file.refusedRows.isEmpty())
        file.error = QStringLiteral("the file holds no rides, only its header row");
    return file;
}
