#pragma once
// The temperature plot of one cyclist's year: the start, mid and end temperature of each day's
// last ride, for the 366 days from 1 January, in the user's temperature unit. Days without a ride,
// and rides without that reading, have no point. The plot is computed when it opens and again on
// Refresh View; the document follows the current cyclist and never has anything to save.

#include "core/Document.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class CCranksheetSet;
class CUnitPrefs;

// One recorded reading: the day counted from 1 January (0-365) and the temperature in the
// user's unit.
struct PlotReading {
    int day = 0;
    double value = 0.0;
    bool operator==(const PlotReading&) const = default;
};

// What the plot draws: the three series in catalogue order (start, mid, end temperature).
struct TemperaturePlot {
    static constexpr int kSeriesCount = 3;
    static constexpr std::array<int, kSeriesCount> kStatIndex{9, 10, 11};
    // The range of the scale when nothing was recorded, in stored degrees Fahrenheit.
    static constexpr double kUsualLowF = 30.0, kUsualHighF = 90.0;

    int year = 0;
    QString cyclistName;
    QString unitLabel; // of the user's temperature unit
    std::array<QString, kSeriesCount> names;
    std::array<std::vector<PlotReading>, kSeriesCount> readings;
    double usualLow = kUsualLowF, usualHigh = kUsualHighF; // in the user's unit

    bool HasReadings() const;
};

class DataForPlotDoc final : public CDocument {
    Q_OBJECT
public:
    // rides: the shared Rides record object, opened for each computation and closed again; null
    // makes the document use a record object of its own.
    DataForPlotDoc(const CUnitPrefs& units, CCranksheetSet* rides, QObject* parent = nullptr);
    ~DataForPlotDoc() override;

    // The cyclist and year plotted, with the window title; the next Recompute reads them. Any
    // whole number is taken as a year: one no ride can have gives an empty plot.
    void SetYear(int year, qint32 cyclistId, const QString& cyclistName);
    int Year() const { return m_plot.year; }
    qint32 CyclistId() const { return m_cyclistId; }

    // Under a wait cursor: reads the cyclist's rides of the year, builds the three series and
    // redraws the view. A database failure is reported with the database's message and leaves
    // the plot empty. False on failure.
    bool Recompute();

    const TemperaturePlot& Plot() const { return m_plot; }

    // The same year of another cyclist.
    bool ShowCyclist(qint32 id, const QString& name) override;

    // The save check: there is never anything to save.
    bool SaveModified() const { return true; }

private:
    bool Compute(QString* error);

    const CUnitPrefs& m_units;
    std::unique_ptr<CCranksheetSet> m_ownRides;
    CCranksheetSet* m_rides;
    qint32 m_cyclistId = 0;
    TemperaturePlot m_plot;
};
