#pragma once
// A blank database in a temporary folder behind the data source "Cranksheet" (the one every
// record object uses by default), scripted prompts, and the application state and units.

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "setup/SetupLists.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

class SetupFixture : public DbFixture {
protected:
    void AddCourse(qint32 id, const QString& name, double miles, const QString& descr = {}) {
        Exec(QStringLiteral("INSERT INTO Course (CourseID, CourseName, CourseDescription, "
                            "[Course Distance]) VALUES (?, ?, ?, ?)"),
             {id, name, descr, miles});
    }
    void AddCyclist(qint32 id, const QString& name) {
        Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (?, ?)"), {id, name});
    }
    bool MessageShown(const QString& start) const {
        for (const QString& t : prompts.Texts()) {
            if (t.startsWith(start))
                return true;
        }
        return false;
    }

    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
};
