/*
 * Seeds the lookup tables the pages read (ride types, difficulty, weather types and one course) on
 * top of RideDbFixture, then builds a CRideEditor over in-memory forms when a test calls Open.
 * Open gives each of the four page logics the rides record and fills its lists, initialises the
 * editor, attaches the pages and loads a day. Because lists are read in Open, a test inserts its
 * own rows first, and it may call Open again to rebuild the editor under changed settings.
 */
#pragma once
// The ride editor's logic over forms held in memory, with its four pages attached, on a blank
// database; the calendar starts on 4 July 2003.

#include "rides/BikeData.h"
#include "rides/CranksheetDoc.h"
#include "rides/CyclistData.h"
#include "rides/RideControls.h"
#include "rides/RideEditor.h"
#include "rides/RideNotes.h"
#include "rides/WeatherData.h"
#include "tests/rides/MemoryForm.h"
#include "tests/rides/RideDbFixture.h"

#include <memory>

class EditorFixture : public RideDbFixture {
protected:
    static constexpr int kJuly4 = 7042003;

    void SetUp() override {
        RideDbFixture::SetUp();
        // If the database could not be set up, the seeding inserts are skipped rather than run
        // against it.
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("INSERT INTO RideTypes (RideType, Rank) VALUES ('Road', 1), "
                            "('Commute', 2)"));
        Exec(QStringLiteral("INSERT INTO RideDifficulty (RatingName, Rank) VALUES ('Easy', 1)"));
        Exec(QStringLiteral("INSERT INTO WeatherTypes (Weather, Rank) VALUES ('Sunny', 1), "
                            "('Rain', 2)"));
        Exec(QStringLiteral(
            "INSERT INTO Course (CourseID, CourseName, [Course Distance]) VALUES (5, 'Loop', 20)"));
    }
    void TearDown() override {
        // The editor was built over doc.Rides() and the forms, so it is destroyed here, before the
        // database fixture's own teardown runs.
        editor.reset();
        RideDbFixture::TearDown();
    }

    // Builds the editor as its view does and loads the selected day.
    void Open(QDate day = QDate(2003, 7, 4)) {
        editor = std::make_unique<CRideEditor>(doc.Rides(), form, app, units);
        editor->SetOpenCyclistSetup([this] { ++cyclistSetupOpened; });
        editor->SetRidesChanged([this] { ++ridesChanged; });
        // Each page gets the rides record and fills its lists before the editor is initialised and
        // attaches the pages.
        for (CRidePageLogic* page :
             {static_cast<CRidePageLogic*>(&bike), static_cast<CRidePageLogic*>(&cyclist),
              static_cast<CRidePageLogic*>(&weather), static_cast<CRidePageLogic*>(&notes)}) {
            page->SetRecord(&doc.Rides());
            page->ReloadLists();
        }
        editor->Initialise();
        editor->AttachPages({&bike, &cyclist, &weather, &notes});
        // The date number is month, day and year packed into decimal places: 4 July 2003 gives
        // 7*1000000 + 4*10000 + 2003 = 7042003, the same as kJuly4.
        ASSERT_TRUE(editor->SelectDay(day.month() * 1000000 + day.day() * 10000 + day.year()));
        ASSERT_TRUE(editor->LoadDay());
    }
    void PickDay(QDate day) {
        form.SetDateTime(ride::kCalendar, QDateTime(day, QTime(0, 0)));
        // Setting the calendar alone changes nothing; reporting it as a user change makes the
        // editor load the picked day.
        editor->OnUserChange(ride::kCalendar);
    }
    // The user types a text into a field and leaves it.
    void Type(int id, const QString& text) {
        form.SetText(id, text);
        editor->OnUserChange(id);
        editor->OnFieldLeft(id);
    }
    QString Text(int id) const { return form.Text(id); }

    CCranksheetDoc doc;
    MemoryForm form, bikeForm, cyclistForm, weatherForm, notesForm;
    CBikeData bike{bikeForm, app, units};
    CCyclistData cyclist{cyclistForm, app, units};
    CWeatherData weather{weatherForm, app, units};
    CRideNotes notes{notesForm, app, units};
    // Null until Open is called.
    std::unique_ptr<CRideEditor> editor;
    int cyclistSetupOpened = 0;
    int ridesChanged = 0;
};
