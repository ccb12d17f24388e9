#pragma once
// A blank database in a temporary folder behind the data source "Cranksheet" of a temporary
// settings store, scripted prompts, a fixed clock, settings in memory with cyclist 1 "Pat" as the
// current cyclist, and helpers to store and read rides.

#include "core/AppState.h"
#include "core/RideEditState.h"
#include "core/UnitPrefs.h"
#include "platform/Clock.h"
#include "tests/support/DbFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("NULL") : v.toString().toStdString());
}

class RideDbFixture : public DbFixture {
protected:
    static constexpr char kConnect[] = "ODBC;DSN=Cranksheet";

    FixedClock clock{QDateTime(QDate(2003, 7, 4), QTime(9, 0))};

    void SetUp() override {
        DbFixture::SetUp();
        app.SetCurCyclistID(1);
        app.SetCurCyclistName(QStringLiteral("Pat"));
        Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (1, 'Pat'), (2, 'Sam')"));
    }

    QVariant RideValue(qint64 id, const QString& column) {
        return Scalar(QStringLiteral("SELECT [%1] FROM Rides WHERE ID = ?").arg(column), {id});
    }
    int RideCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM Rides")).toInt(); }
    // A ride of a cyclist on a day (date number); the other columns as given, else 0.
    void AddRide(qint64 id, int cyclist, int startDate, const QVariantMap& columns = {}) {
        QStringList names{QStringLiteral("ID"), QStringLiteral("CyclistID"),
                          QStringLiteral("StartDate")};
        QVariantList values{id, cyclist, startDate};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << QStringLiteral("[%1]").arg(it.key());
            values << it.value();
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        Exec(QStringLiteral("INSERT INTO Rides (%1) VALUES (%2)")
                 .arg(names.join(u','), marks.join(u',')),
             values);
    }
    // A message with this text was shown.
    bool Shown(const QString& text) const { return prompts.Texts().contains(text); }

    ScriptedPrompts prompts;
    CAppState app;
    CUnitPrefs units;
};
