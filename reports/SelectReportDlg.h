#pragma once
// The Select Report dialog of the bike, month, totals and distance reports: the year (unless the
// report covers every year), and the text report or a chart of one measure. The command sets the
// caption, the all-years flag, the report kind and which measures and chart types it offers.

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QRadioButton;

class CSelectReportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 192;
    static constexpr int kYearId = 1219;
    static constexpr int kTextReportId = 1363, kGraphicReportId = 1364;
    static constexpr int kDistanceId = 1356, kTimeId = 1357, kRidesId = 1358, kElevationId = 1359;
    static constexpr int kPieId = 1353, kBarId = 1354, kLineId = 1355;

    // Bits of the disabled measures and chart types.
    enum MeasureBit { kNoDistance = 1, kNoTime = 2, kNoElevation = 4, kNoRides = 8 };
    enum ChartBit { kNoPie = 1, kNoBar = 2, kNoLine = 4 };
    // The measure and chart type read after "View Report" (0: the text report).
    enum Measure {
        kTextMeasure = 0,
        kDistance = 1,
        kRidingTime = 2,
        kElevation = 3,
        kRideCount = 4
    };
    enum ChartType { kTextChart = 0, kPie = 1, kBar = 2, kLine = 3 };

    struct Setup {
        QString caption;
        bool allYears = false;
        int kind = 0;
        int disabledMeasures = 0;
        int disabledCharts = 0;
    };

    // The year edit holds `year` unless the report covers every year.
    CSelectReportDlg(const Setup& setup, int year, QWidget* parent = nullptr);

    // After "View Report": the year typed (a whole year from 1 to 9999; the year given for a
    // report of every year).
    int Year() const { return m_year; }
    int MeasureChosen() const { return m_measure; }
    int ChartChosen() const { return m_chart; }
    const Setup& Settings() const { return m_setup; }

    void accept() override;

private:
    void ShowTextReport();
    void ShowGraphicReport();
    // Enables the buttons whose bit is not disabled and checks the first of them in the order
    // given.
    void OfferChoices(QButtonGroup* group, const QList<QRadioButton*>& order,
                      const QList<int>& bits, int disabled);
    static void ClearGroup(QButtonGroup* group);

    Setup m_setup;
    QLineEdit* m_yearEdit;
    QRadioButton* m_text;
    QRadioButton* m_graphic;
    QButtonGroup* m_measures;
    QButtonGroup* m_charts;
    QRadioButton *m_distance, *m_time, *m_rides, *m_elevation;
    QRadioButton *m_pie, *m_bar, *m_line;
    int m_year = 0;
    int m_measure = 0;
    int m_chart = 0;
};
