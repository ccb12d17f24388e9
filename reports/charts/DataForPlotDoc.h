#pragma once
// The temperature plot of one cyclist's year: the start, mid and end temperature of each day's
// last ride, for the 366 days from 1 January, in the user's temperature unit. Days without a ride,
// and rides without that reading, have no point. The plot is computed when it opens and again on
// Refresh View; the document follows the current cyclist.

#include "reports/stats/RideStatsDoc.h"

#include <QString>
#include <array>
#include <vector>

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

class DataForPlotDoc final : public CRideStatsDoc {
    Q_OBJECT
public:
    // An empty connect string reads from the default data source.
    explicit DataForPlotDoc(const CUnitPrefs& units, const QString& connect = QString(),
                            QObject* parent = nullptr);

    // The cyclist and year plotted, with the window title; the next Recompute reads them. Any
    // whole number is taken as a year: one no ride can have gives an empty plot.
    void SetYear(int year, qint32 cyclistId, const QString& cyclistName);
    int Year() const { return m_plot.year; }
    qint32 CyclistId() const { return m_cyclistId; }

    // Recompute reads the cyclist's rides of the year and builds the three series; a database
    // failure leaves the plot empty.
    const TemperaturePlot& Plot() const { return m_plot; }

    // The same year of another cyclist.
    bool ShowCyclist(qint32 id, const QString& name) override;

protected:
    // The rides strictly between the bounds of the year's IDs.
    RideSelection Selection() const override;
    void ClearResults() override;
    bool Compute(CStatEngine& engine, QString* error) override;

private:
    qint32 m_cyclistId = 0;
    TemperaturePlot m_plot;
};
