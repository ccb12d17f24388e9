// The table layout, the blank database built from it and the twelve record classes over it.
#include "db/Tables.h"
#include "tests/support/DbFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <functional>
#include <memory>

namespace {

using db::ColumnType;
using db::TableId;

// Each test runs against the fixture's open database; SelectAllColumns reads the column order the
// database itself reports, so the layout in db::TableDef is checked against the real file and not
// only against itself.
class SchemaTest : public DbFixture {
protected:
    // Column names in the order a "SELECT *" on the database returns them.
    QStringList SelectAllColumns(const QString& table) {
        QSqlQuery q(database);
        // EXPECT rather than ASSERT because the helper returns a value; if the query fails the
        // record is empty, and the caller's comparison then fails under its own trace. The
        // brackets let names with spaces such as "Course Distance" through.
        EXPECT_TRUE(q.exec("SELECT * FROM [" + table + "]"));
        QStringList names;
        // The tables are empty when this runs, so the names come from the query's record rather
        // than from a fetched row.
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            names << r.fieldName(i);
        return names;
    }
};

// One expected column at a fixed place in a table's layout; the check reads index position - 1 of
// the SELECT * names.
struct Anchor {
    const char* table;
    int position; // 1-based, as a SELECT * numbers them
    const char* column;
};

// Landmarks of each layout: group starts and ends, the odd names.
const Anchor kAnchors[] = {
    {"Rides", 1, "ID"},
    {"Rides", 9, "CombineDay"},
    {"Rides", 41, "Notes"},
    {"Rides", 56, "CyclistID"},
    {"Rides", 65, "NotesExt4"},
    {"Bikes", 7, "HeadsetRepacked"},
    {"Bikes", 25, "3BrakeCableRepl"},
    {"Bikes", 46, "ChainReplace"},
    {"Bikes", 52, "UseForkID"},
    {"Bikes", 55, "FBrakeRepl"},
    {"Bikes", 61, "BikeUserMod"},
    {"Bikes", 62, "HeadsetInfo"},
    {"Bikes", 95, "RBrakeUserMod"},
    {"Bikes", 96, "Comp1"},
    {"Bikes", 113, "C3UserMod"},
    {"Bikes", 114, "Comp5"},
    {"Bikes", 137, "C8UserMod"},
    {"Fork", 12, "ForkGreaseUserMod"},
    {"Fork", 13, "Comp1"},
    {"Fork", 30, "C3UserMod"},
    {"Wheels", 3, "WheelHubBrand"},
    {"Wheels", 20, "SpokesUserMod"},
    {"Wheels", 21, "Comp1"},
    {"Wheels", 39, "Comp4"},
    {"Wheels", 44, "C4UserMod"},
    {"Tires", 8, "TiresUserMod"},
    {"Cassette", 7, "CassetteUserMod"},
    {"MaintenanceLog", 16, "YearDateServiced"},
    {"Cyclist", 10, "AT"},
    {"Cyclist", 16, "Link3Param"},
    {"Course", 4, "Course Distance"},
    {"RideTypes", 2, "RideType"},
    {"RideDifficulty", 2, "RatingName"},
    {"WeatherTypes", 2, "Weather"},
};

// For each table: the definition has the stated number of columns, SELECT * returns exactly those
// names in the same order, and no name repeats. Then the anchors pin single positions, and a few
// names are shown to be absent.
TEST_F(SchemaTest, SelectAllGivesEveryColumnInTheLayoutOrder) {
    // The last three tables each have three columns; the anchors and the inserts below show a text
    // column at position 2 plus Id and Rank.
    const std::pair<const char*, int> counts[] = {
        {"Rides", 65}, {"Bikes", 137},   {"Fork", 30},           {"Wheels", 44},
        {"Tires", 8},  {"Cassette", 7},  {"MaintenanceLog", 16}, {"Cyclist", 16},
        {"Course", 4}, {"RideTypes", 3}, {"RideDifficulty", 3},  {"WeatherTypes", 3},
    };
    for (const auto& [table, count] : counts) {
        SCOPED_TRACE(table);
        const db::TableDef* def = db::FindTable(table);
        ASSERT_NE(def, nullptr);
        QStringList expected;
        for (const db::ColumnDef& c : def->columns)
            expected << c.name;
        EXPECT_EQ(expected.size(), count);
        EXPECT_EQ(SelectAllColumns(table), expected);
        // removeDuplicates returns how many entries it dropped, so 0 proves every name is
        // distinct; it runs last because it changes expected.
        EXPECT_EQ(expected.removeDuplicates(), 0);
    }
    for (const Anchor& a : kAnchors) {
        SCOPED_TRACE(std::string(a.table) + " " + a.column);
        // QStringList::value gives an empty string for an index past the end, so a layout that is
        // too short fails this comparison instead of reading out of range.
        EXPECT_EQ(SelectAllColumns(a.table).value(a.position - 1), a.column);
    }
    // The custom groups skip a number on Bikes: Comp5 sits at position 114 but there is no Comp4
    // or C4Replace. Fork stops at group 3 and Wheels at group 4, so Fork has no Comp4 and Wheels
    // no Comp5.
    const QStringList bikes = SelectAllColumns("Bikes");
    EXPECT_FALSE(bikes.contains("Comp4"));
    EXPECT_FALSE(bikes.contains("C4Replace"));
    EXPECT_FALSE(SelectAllColumns("Fork").contains("Comp4"));
    EXPECT_FALSE(SelectAllColumns("Wheels").contains("Comp5"));
}

TEST_F(SchemaTest, BlankDatabaseIsMarkedIndexedEmptyAndCountsItsCounterKeys) {
    // The blank file must carry the platform's application id, use the rollback journal in delete
    // mode, and pass SQLite's own integrity check.
    EXPECT_EQ(Scalar("PRAGMA application_id").toInt(), platform::kApplicationId);
    EXPECT_EQ(Scalar("PRAGMA journal_mode").toString(), "delete");
    EXPECT_EQ(Scalar("PRAGMA integrity_check").toString(), "ok");
    // Each of these Rides columns must appear in exactly one index entry. The join counts every
    // index column that has this name, so a missing index gives 0 and a duplicate gives 2.
    for (const char* column : {"CyclistID", "BikeID", "ForkID", "FrontWheelID", "RearWheelID",
                               "CassetteID", "FrontTireID", "RearTireID", "StartDate"}) {
        SCOPED_TRACE(column);
        QSqlQuery q(database);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM pragma_index_list('Rides') l "
                                          "JOIN pragma_index_info(l.name) i WHERE i.name = '%1'")
                               .arg(column)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    // Every table in the layout starts with no rows.
    for (const db::TableDef* t : db::AllTables())
        EXPECT_EQ(Scalar("SELECT count(*) FROM [" + t->name + "]").toInt(), 0)
            << t->name.toStdString();

    // Counter keys are assigned by the database; the ride ID is unique.
    Exec("INSERT INTO RideTypes (RideType, Rank) VALUES ('Road', 1)");
    // Neither insert names Id, so the database assigns it; a max of 2 after two inserts shows
    // numbering starts at 1 on a blank file.
    Exec("INSERT INTO RideTypes (RideType, Rank) VALUES ('Trail', 2)");
    EXPECT_EQ(Scalar("SELECT max(Id) FROM RideTypes").toInt(), 2);
    Exec("INSERT INTO Rides (ID) VALUES (2003070401)");
    QString error;
    // The same explicit ride ID a second time must fail. ExecSql reports this through its return
    // value and the error text, and the test only needs SQLite's UNIQUE wording in that text.
    EXPECT_FALSE(platform::ExecSql(database, "INSERT INTO Rides (ID) VALUES (2003070401)", &error));
    EXPECT_TRUE(error.contains("UNIQUE")) << error.toStdString();
}

TEST_F(SchemaTest, BlankDatabaseRefusesAnExistingFileAndLeavesNothingWhenItFails) {
    // The fixture's database file already exists; its bytes are read first so the refused call can
    // be shown to leave it byte for byte unchanged.
    const QByteArray before = [&] {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    QString error;
    EXPECT_FALSE(db::CreateBlankDatabase(path, &error));
    EXPECT_TRUE(error.contains("already exists")) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // A path whose folders do not exist must fail with some message and must leave no file behind.
    const QString nowhere = env.FilePath("no/such/folder/Cranksheet.mdb");
    EXPECT_FALSE(db::CreateBlankDatabase(nowhere, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// A distinct value for every column, derived from the row's number.
void FillRow(CRecordset& set, int rowNumber) {
    for (int c = 0; c < set.ColumnCount(); ++c) {
        const db::ColumnDef& col = set.Table().columns[c];
        // A counter key is left unset so the database assigns it. Any other key gets 1000 +
        // rowNumber, which is 1001 for row 1, the value the class test falls back to.
        if (c == set.Table().KeyIndex()) {
            if (!set.Table().counterKey)
                set.SetLong(c, 1000 + rowNumber);
            continue;
        }
        switch (col.type) {
        case ColumnType::Long:
            set.SetLong(c, 100000 * rowNumber + c);
            break;
        case ColumnType::Int:
            // Negative values exercise the signed 16-bit type; column 5 of row 1 gets -300 - 5 - 1
            // = -306.
            set.SetInt(c, static_cast<qint16>(-300 - c - rowNumber));
            break;
        case ColumnType::Byte:
            // c % 50 keeps the value at most 200 + 49 + 2 = 251 for the row numbers used, so it
            // stays within a byte.
            set.SetByte(c, static_cast<quint8>(200 + c % 50 + rowNumber));
            break;
        case ColumnType::Bool:
            // Adding rowNumber flips the parity, so every flag in row 2 is the opposite of row 1.
            set.SetBool(c, (c + rowNumber) % 2 == 0);
            break;
        case ColumnType::Double:
            // The .1 fraction makes a value that was stored as an integer fail the comparison.
            set.SetDouble(c, c + rowNumber + 0.1);
            break;
        case ColumnType::Text:
            // The apostrophe and the accented letter check that quoting and non-ASCII text survive
            // the round trip.
            set.SetText(c, QStringLiteral("%1 'é' %2").arg(col.name).arg(rowNumber));
            break;
        }
    }
}

// Builds the expected row by running FillRow on a second recordset that this function never opens.
// It then compares each non-key column both as text and as a double, which covers every column
// type with two getters.
void ExpectRow(const CRecordset& set, int rowNumber) {
    CRecordset copy(set.Table(), QStringLiteral("DSN=unused"));
    FillRow(copy, rowNumber);
    for (int c = 0; c < set.ColumnCount(); ++c) {
        if (c == set.Table().KeyIndex())
            continue; // checked by the caller
        SCOPED_TRACE(set.Table().columns[c].name.toStdString());
        // Every non-key column was given a value, so none may read back as null.
        EXPECT_FALSE(set.IsColumnNull(c));
        EXPECT_EQ(set.GetColumnText(c), copy.GetColumnText(c));
        EXPECT_EQ(set.GetDouble(c), copy.GetDouble(c));
    }
}

// One record class: its expected class name, the table it maps, its default open type, and a
// factory that returns the concrete class behind a CRecordset pointer.
struct ClassCase {
    const char* className;
    TableId table;
    CRecordset::OpenType openType;
    std::function<std::unique_ptr<CRecordset>(const QString&)> make;
};

// The factory passes the connect string straight to the class's constructor.
template <class T> std::unique_ptr<CRecordset> Make(const QString& connect) {
    return std::make_unique<T>(connect);
}

// Rides, Bikes and Cyclist open as dynasets by default; the other nine classes open as snapshots.
const ClassCase kClasses[] = {
    {"CCranksheetSet", TableId::Rides, CRecordset::dynaset, Make<CCranksheetSet>},
    {"CBikeSet", TableId::Bikes, CRecordset::dynaset, Make<CBikeSet>},
    {"CForkSet", TableId::Fork, CRecordset::snapshot, Make<CForkSet>},
    {"CWheelSet", TableId::Wheels, CRecordset::snapshot, Make<CWheelSet>},
    {"CTireSet", TableId::Tires, CRecordset::snapshot, Make<CTireSet>},
    {"CCassetteSet", TableId::Cassette, CRecordset::snapshot, Make<CCassetteSet>},
    {"CMaintLogSet", TableId::MaintenanceLog, CRecordset::snapshot, Make<CMaintLogSet>},
    {"CCyclistSet", TableId::Cyclist, CRecordset::dynaset, Make<CCyclistSet>},
    {"CCourseSet", TableId::Course, CRecordset::snapshot, Make<CCourseSet>},
    {"CRideTypeSet", TableId::RideTypes, CRecordset::snapshot, Make<CRideTypeSet>},
    {"CDifficultySet", TableId::RideDifficulty, CRecordset::snapshot, Make<CDifficultySet>},
    {"CWeatherSet", TableId::WeatherTypes, CRecordset::snapshot, Make<CWeatherSet>},
};

// For each class this checks its defaults, then makes a full pass on one row: open empty, add,
// read back by key, edit, requery, delete, and confirm the table is empty again.
TEST_F(SchemaTest, EveryRecordClassAddsReadsEditsAndDeletesARow) {
    for (const ClassCase& k : kClasses) {
        SCOPED_TRACE(k.className);
        // Even when constructed with an empty connect string, each class reports the same fixed
        // default connect.
        EXPECT_EQ(k.make(QString())->GetDefaultConnect(), "ODBC;DSN=Cranksheet");
        const std::unique_ptr<CRecordset> set = k.make(connect);
        const db::TableDef& table = db::Table(k.table);
        // The address comparison requires the set to refer to the shared table definition itself,
        // not to an equal copy.
        EXPECT_EQ(&set->Table(), &table);
        EXPECT_EQ(table.className, k.className);
        EXPECT_EQ(set->GetDefaultSQL(), "[" + table.name + "]");
        EXPECT_EQ(set->GetDefaultOpenType(), k.openType);

        ASSERT_TRUE(set->Open()) << set->LastError().toStdString();
        // On an empty table the cursor is before the first row and after the last row at once.
        EXPECT_TRUE(set->IsBOF() && set->IsEOF());
        EXPECT_EQ(set->GetRecordCount(), 0);
        ASSERT_TRUE(set->AddNew());
        FillRow(*set, 1);
        ASSERT_EQ(set->Update(), CRecordset::UpdateResult::Written)
            << set->LastError().toStdString();
        // A counter-key table takes the database-assigned id from LastInsertId; every other table
        // uses 1001, the key FillRow set for row 1.
        const qint32 key = table.counterKey ? static_cast<qint32>(set->LastInsertId()) : 1001;
        EXPECT_GT(key, 0);

        const QString byKey =
            QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(table.name, table.keyColumn);
        // Reopens the same object on a parameterised query that returns just the new row.
        ASSERT_TRUE(set->Open(byKey, {key})) << set->LastError().toStdString();
        ASSERT_FALSE(set->IsEOF());
        EXPECT_EQ(set->GetLong(table.keyColumn), key);
        ExpectRow(*set, 1);

        ASSERT_TRUE(set->Edit());
        FillRow(*set, 2);
        // FillRow would set a non-counter key to 1002 for row 2; restoring it keeps the byKey
        // query matching after the update.
        if (!table.counterKey)
            set->SetLong(table.KeyIndex(), key); // keep the key, change everything else
        ASSERT_EQ(set->Update(), CRecordset::UpdateResult::Written)
            << set->LastError().toStdString();
        // Requery runs byKey again with the same bound key and reads the row's new values.
        ASSERT_TRUE(set->Requery());
        ASSERT_FALSE(set->IsEOF());
        ExpectRow(*set, 2);

        ASSERT_TRUE(set->Delete()) << set->LastError().toStdString();
        // After the delete, opening with only a type uses the class's default SQL, which is the
        // whole table, and that table must now be empty.
        ASSERT_TRUE(set->Open(CRecordset::snapshot));
        EXPECT_TRUE(set->IsEOF());
        set->Close();
        EXPECT_FALSE(set->IsOpen());
    }
}

} // namespace
