#pragma once
// A blank database behind the data source "Cranksheet", scripted prompts, a fixed clock (4 July
// 2003), settings in memory with every use item on, and helpers to store items and rides.

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/ItemTypes.h"
#include "platform/Clock.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("NULL") : v.toString().toStdString());
}

class EquipFixture : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        platform::SetNow(QDateTime(QDate(2003, 7, 4), QTime(9, 0)));
        for (int item = 0; item < kUseItemCount; ++item)
            state.SetUsed(item, true);
    }
    void TearDown() override {
        platform::SetNow(QDateTime());
        DbFixture::TearDown();
    }

    // Stores a row of the type's table with its key and name; other columns as given, else NULL.
    void AddItem(equip::ItemType type, qint32 id, const QString& name,
                 const QVariantMap& columns = {}) {
        const equip::ItemTypeDef& def = equip::ItemTypeOf(type);
        QVariantMap all = columns;
        all.insert(QString::fromLatin1(def.keyColumn), id);
        all.insert(QString::fromLatin1(def.nameColumn), name);
        Insert(db::Table(def.table).name, all);
    }
    // A ride of cyclist 1 with the given ID; other columns as given.
    void AddRide(qint64 id, const QVariantMap& columns = {}) {
        QVariantMap all = columns;
        all.insert(QStringLiteral("ID"), id);
        all.insert(QStringLiteral("CyclistID"), 1);
        Insert(QStringLiteral("Rides"), all);
    }
    void Insert(const QString& table, const QVariantMap& columns) {
        QStringList names, marks;
        QVariantList values;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << QStringLiteral("[%1]").arg(it.key());
            marks << QStringLiteral("?");
            values << it.value();
        }
        Exec(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                 .arg(table, names.join(u','), marks.join(u',')),
             values);
    }
    QVariant Value(equip::ItemType type, qint32 id, const QString& column) {
        const equip::ItemTypeDef& def = equip::ItemTypeOf(type);
        return Scalar(
            QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?")
                .arg(column, db::Table(def.table).name, QString::fromLatin1(def.keyColumn)),
            {id});
    }

    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
};
