#pragma once
// The document of the launched reports. It holds no data: its views read the database themselves
// each time they draw. It never has anything to save and reads or writes no file.

#include "core/Document.h"

class CStatsGenericReportDoc : public CDocument {
    Q_OBJECT
public:
    explicit CStatsGenericReportDoc(QObject* parent = nullptr);

    // Under a wait cursor, marks the document changed and has every view draw itself again
    // (and so read the database again).
    void RefreshReport();

    // The save check: there is never anything to save, so closing always goes ahead.
    bool SaveModified() const { return true; }
};
