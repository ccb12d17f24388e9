#pragma once
// The document of a chart window. It only carries the window: the chart view holds the chart's
// parameters and its series. It never has anything to save and reads or writes no file.

#include "core/Document.h"

class CChartGraphReportDoc : public CDocument {
    Q_OBJECT
public:
    explicit CChartGraphReportDoc(QObject* parent = nullptr);

    // Under a wait cursor, has every view draw its chart again.
    void RefreshReport();

    // The save check: there is never anything to save, so closing always goes ahead.
    bool SaveModified() const { return true; }
};
