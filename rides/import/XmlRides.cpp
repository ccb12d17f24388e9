// The rides of TCX and GPX documents, read with the XML stream reader: one ride per TCX activity
// and per GPX track. Elements are matched by their local name, so the usual heart-rate,
// cadence and temperature extensions of any namespace prefix are understood alike.
#include "rides/import/RideFileReader.h"
#include "rides/import/RideSamples.h"

#include <QXmlStreamReader>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// Slower than this (metres per second) between two track points counts as standing still.
constexpr double kMovingSpeed = 0.5;

// A track point's sample, plus the time and position used for path length and moving time. segment
// keeps distance from being added across a gap between GPX segments.
struct Point {
    RideSample sample;
    QDateTime time; // as written: in UTC or at an offset, or local time when it names no zone
    double lat = NAN;
    double lon = NAN;
    int segment = 0;
};

// TCX lap totals as the file states them; NaN where the lap omits a value.
struct Lap {
    double seconds = NAN;
    double meters = NAN;
    double calories = NAN;
    double avgHr = NAN;
    double maxHr = NAN;
};

// One per TCX Activity or GPX trk element.
struct Track {
    QDateTime start; // from the first lap or the activity's Id
    std::vector<Lap> laps;
    std::vector<Point> points;
};

// A number as the files write them (the C form, perhaps with a sign), else NaN. Read here rather
// than by QString::toDouble, which costs a fifth of reading a track of thousands of points.
double Number(QStringView text) {
    // The '+' is stripped here because from_chars does not accept a leading plus sign.
    text = text.trimmed();
    if (text.startsWith(u'+'))
        text = text.mid(1);
    char digits[64];
    // Text of 64 characters or more, or with any non-ASCII character, gives NaN rather than
    // overflowing the buffer.
    if (text.isEmpty() || text.size() >= qsizetype(sizeof digits))
        return NAN;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() > 0x7f)
            return NAN;
        digits[i] = char(text[i].unicode());
    }
    double value = NAN;
    // The whole text must be consumed, so "12abc" gives NaN; infinities and NaN written in the
    // file are rejected as well.
    const auto [end, error] = std::from_chars(digits, digits + text.size(), value);
    return error == std::errc() && end == digits + text.size() && std::isfinite(value) ? value
                                                                                       : NAN;
}

QDateTime Time(const QString& text) {
    // Keeps the zone or offset the text states; a time without one comes back as local time.
    const QDateTime t = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    return t.isValid() ? t : QDateTime();
}

// Haversine great-circle distance on a mean Earth radius, in metres.
double Metres(const Point& a, const Point& b) {
    constexpr double kEarthRadius = 6371008.8;
    constexpr double rad = std::numbers::pi / 180;
    const double dLat = (b.lat - a.lat) * rad;
    const double dLon = (b.lon - a.lon) * rad;
    const double h =
        std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // The min guards asin against rounding that pushes sqrt(h) slightly above 1.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

// Walks a TCX or GPX document and collects its tracks.
class TrackCollector {
public:
    explicit TrackCollector(bool tcx) : m_tcx(tcx) {}

    void Start(QStringView name, const QXmlStreamAttributes& attributes) {
        // A new activity or track starts the segment count again.
        if (name == (m_tcx ? u"Activity" : u"trk")) {
            tracks.emplace_back();
            m_segment = 0;
        } else if (tracks.empty()) {
            return;
        } else if (m_tcx && name == u"Lap") {
            tracks.back().laps.emplace_back();
            // Only the first lap whose StartTime parses sets the start, unless the Activity Id
            // already did.
            if (!tracks.back().start.isValid())
                tracks.back().start = Time(attributes.value(QLatin1String("StartTime")).toString());
        } else if (!m_tcx && name == u"trkseg") {
            // Segments are numbered from 1; points outside any trkseg keep segment 0.
            ++m_segment;
        } else if (name == (m_tcx ? u"Trackpoint" : u"trkpt")) {
            // GPX gives the position as attributes; on TCX points these attributes are absent, so
            // both start as NaN and are filled later from LatitudeDegrees and LongitudeDegrees.
            m_point = Point{};
            m_point->segment = m_segment;
            m_point->lat = Number(attributes.value(QLatin1String("lat")));
            m_point->lon = Number(attributes.value(QLatin1String("lon")));
        }
    }

    // An element ended with its text; parent is the element around it.
    void End(QStringView name, QStringView parent, QStringView grand, const QString& text) {
        if (tracks.empty())
            return;
        Track& track = tracks.back();
        // While a point is open, every ending element belongs to it. The early return keeps a
        // point's DistanceMeters or heart rate out of the lap totals.
        if (m_point) {
            RideSample& s = m_point->sample;
            if (name == (m_tcx ? u"Trackpoint" : u"trkpt")) {
                // Without a valid time the sample time stays 0.
                if (m_point->time.isValid())
                    s.time = m_point->time.toSecsSinceEpoch();
                track.points.push_back(*m_point);
                m_point.reset();
            } else if (name == u"Time" || name == u"time") {
                m_point->time = Time(text);
            } else if (name == u"AltitudeMeters" || name == u"ele") {
                s.altitude = Number(text);
            } else if (name == u"DistanceMeters") {
                s.distance = Number(text);
            } else if ((name == u"Value" && parent == u"HeartRateBpm") || name == u"hr") {
                s.heartRate = Number(text);
            } else if (name == u"atemp" || name == u"temp" || name == u"Temperature") {
                s.temperature = Number(text);
            } else if (name == u"LatitudeDegrees") {
                m_point->lat = Number(text);
            } else if (name == u"LongitudeDegrees") {
                m_point->lon = Number(text);
            }
            return;
        }
        // Whichever valid time comes first, the Id or a lap's StartTime, is kept as the start.
        if (name == u"Id" && parent == u"Activity" && !track.start.isValid())
            track.start = Time(text);
        if (!m_tcx || track.laps.empty())
            return;
        Lap& lap = track.laps.back();
        // Only direct children of Lap count, so nested DistanceMeters elements do not overwrite
        // the lap's total.
        if (parent == u"Lap") {
            if (name == u"TotalTimeSeconds")
                lap.seconds = Number(text);
            else if (name == u"DistanceMeters")
                lap.meters = Number(text);
            else if (name == u"Calories")
                lap.calories = Number(text);
        } else if (name == u"Value" && grand == u"Lap") {
            if (parent == u"AverageHeartRateBpm")
                lap.avgHr = Number(text);
            else if (parent == u"MaximumHeartRateBpm")
                lap.maxHr = Number(text);
        }
    }

    std::vector<Track> tracks;

private:
    bool m_tcx;
    int m_segment = 0;
    std::optional<Point> m_point;
};

// The ride of one track, or nothing when it holds no time.
std::optional<ImportedRide> RideOf(const Track& track, const QString& path) {
    // first and last are the earliest and latest valid times, whatever the order of the points in
    // the file.
    QDateTime first, last;
    for (const Point& p : track.points) {
        if (!p.time.isValid())
            continue;
        if (!first.isValid() || p.time < first)
            first = p.time;
        if (!last.isValid() || p.time > last)
            last = p.time;
    }
    QDateTime start = track.start.isValid() ? track.start : first;
    if (!start.isValid())
        return std::nullopt;

    ImportedRide ride;
    ride.sourceFile = path;
    // Totals of the laps where the device wrote them (TCX), else of the track points.
    double lapSeconds = 0, lapMeters = 0, calories = 0, hrWeighted = 0, hrSeconds = 0, hrMax = 0;
    bool haveSeconds = false, haveMeters = false, haveCalories = false;
    for (const Lap& lap : track.laps) {
        if (!std::isnan(lap.seconds)) {
            lapSeconds += lap.seconds;
            haveSeconds = true;
        }
        if (!std::isnan(lap.meters)) {
            lapMeters += lap.meters;
            haveMeters = true;
        }
        if (!std::isnan(lap.calories)) {
            calories += lap.calories;
            haveCalories = true;
        }
        // The average is weighted by lap time: 600 s at 140 and 300 s at 170 give (84000 + 51000)
        // / 900 = 150.
        if (!std::isnan(lap.avgHr) && !std::isnan(lap.seconds)) {
            hrWeighted += lap.avgHr * lap.seconds;
            hrSeconds += lap.seconds;
        }
        if (!std::isnan(lap.maxHr))
            hrMax = std::max(hrMax, lap.maxHr);
    }

    double pathMeters = 0, movingSeconds = 0, lastDistance = NAN;
    const Point* previous = nullptr;
    std::vector<RideSample> samples;
    samples.reserve(track.points.size());
    for (const Point& p : track.points) {
        samples.push_back(p.sample);
        if (!std::isnan(p.sample.distance))
            lastDistance = p.sample.distance;
        // Distance is added only between consecutive positioned points of the same segment.
        if (previous && previous->segment == p.segment && !std::isnan(p.lat) &&
            !std::isnan(previous->lat)) {
            const double metres = Metres(*previous, p);
            pathMeters += metres;
            if (previous->time.isValid() && p.time.isValid()) {
                const double seconds = previous->time.secsTo(p.time);
                // Movement at 0.5 m/s or faster counts as riding: 10 m in 30 s (0.33 m/s) adds no
                // time.
                if (seconds > 0 && metres / seconds >= kMovingSpeed)
                    movingSeconds += seconds;
            }
        }
        // previous advances only past points with a position, so a point without one is bridged
        // over.
        if (!std::isnan(p.lat))
            previous = &p;
    }

    // The finish is the latest point time if it is after the start; otherwise it is the start plus
    // the lap time, which is the start itself when there are no laps.
    const QDateTime finish = last.isValid() && last > start
                                 ? last
                                 : start.addSecs(static_cast<qint64>(std::llround(lapSeconds)));
    ride.start = start.toLocalTime();
    // utcStart is set only when the file states a zone or offset; a time without one gives no
    // instant to compare.
    if (start.timeSpec() != Qt::LocalTime)
        ride.utcStart = start.toUTC();
    ride.finish = finish.toLocalTime();
    // Precedence: the lap sum, then the last distance a point recorded, then the length of the
    // path.
    ride.distanceMeters = haveMeters                  ? lapMeters
                          : !std::isnan(lastDistance) ? lastDistance
                                                      : pathMeters;
    // Lap time when the laps state it, else the moving time of the points.
    ride.ridingSeconds = haveSeconds ? std::llround(lapSeconds) : std::llround(movingSeconds);
    if (haveCalories)
        ride.calories = static_cast<int>(std::lround(calories));
    if (hrSeconds > 0)
        ride.heartRateAvg = static_cast<int>(std::lround(hrWeighted / hrSeconds));
    if (hrMax > 0)
        ride.heartRateMax = static_cast<int>(std::lround(hrMax));
    // Runs last, so the lap heart-rate figures set above are not overwritten.
    CRideSamples::FillFromSamples(samples, &ride);
    return ride;
}

} // namespace

RideFile CRideFileReader::XmlRides(QByteArrayView bytes, const QString& path) {
    RideFile result;
    result.path = path;
    QXmlStreamReader xml(bytes.toByteArray());
    std::optional<TrackCollector> collector;
    // Stack of the open element names. It owns the strings that the parent and grandparent views
    // passed to End point into.
    QStringList names; // their storage
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            // The root element decides TCX or GPX; any other root stops the read at once.
            if (!collector) {
                if (name == u"TrainingCenterDatabase") {
                    collector.emplace(true);
                } else if (name == u"gpx") {
                    collector.emplace(false);
                } else {
                    result.error = QStringLiteral("an XML file that is neither GPX nor TCX");
                    return result;
                }
            }
            names << name;
            // Text is cleared at both element boundaries, so End receives only the characters
            // after the last child ended.
            text.clear();
            collector->Start(name, xml.attributes());
            break;
        }
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            const qsizetype n = names.size();
            if (n > 0) {
                collector->End(names[n - 1], n > 1 ? QStringView(names[n - 2]) : QStringView(),
                               n > 2 ? QStringView(names[n - 3]) : QStringView(), text);
                names.removeLast();
            }
            text.clear();
            break;
        }
        default:
            break;
        }
    }
    // A parse error discards any tracks read so far.
    if (xml.hasError()) {
        result.error = QStringLiteral("not readable XML (line %1: %2)")
                           .arg(xml.lineNumber())
                           .arg(xml.errorString());
        return result;
    }
    // Reached when the document has no element at all.
    if (!collector) {
        result.error = QStringLiteral("an XML file that is neither GPX nor TCX");
        return result;
    }
    // Tracks with no valid time give no ride and are dropped silently.
    for (const Track& track : collector->tracks) {
        if (const std::optional<ImportedRide> ride = RideOf(track, path))
            result.rides << *ride;
    }
    if (result.rides.isEmpty())
        result.error = QStringLiteral("no track with times in the file: it holds no ride");
    return result;
}
