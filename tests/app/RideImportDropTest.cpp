// Ride files dropped on the main window: the drop reaches the import through the running program,
// and the import refuses, with a message and nothing stored, while a ride is being edited or when
// no cyclist is chosen.
#include "app/CranksheetApp.h"
#include "core/RideEditState.h"
#include "db/Tables.h"
#include "rides/import/ImportRidesDlg.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace driver;

const QString kRides = QStringLiteral(CRANKSHEET_FIXTURES "/rides/");

// The notes of the rides in the log, in ID order.
QStringList RideNotes() {
    CCranksheetSet rides;
    QStringList notes;
    if (rides.Open(QStringLiteral("SELECT * FROM Rides ORDER BY ID")))
        for (; !rides.IsEOF(); rides.MoveNext())
            notes << rides.GetText(QStringLiteral("Notes"));
    return notes;
}

// Drags `urls` over the window and drops them there; whether the window took the drag and the
// drop. What the drop starts runs in the event loop after it.
std::pair<bool, bool> DragAndDrop(CMainFrame& frame, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = frame.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(&frame, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(&frame, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

QList<QUrl> FixtureUrls() {
    return {QUrl::fromLocalFile(kRides + QStringLiteral("evening-ride.tcx")),
            QUrl::fromLocalFile(kRides + QStringLiteral("lake-loop-gpx11.gpx"))};
}

} // namespace

TEST(RideImportDrop, DroppedFilesOpenTheImportAndItsRidesAreStored) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    AddCyclist(frame, QStringLiteral("Ann"));
    ChooseCyclist(frame, QStringLiteral("Ann"));
    prompts.messages.clear();

    // A web link is no file: the window takes neither the drag nor the drop.
    EXPECT_EQ(DragAndDrop(frame, {QUrl(QStringLiteral("https://example.org/ride.gpx"))}),
              std::make_pair(false, false));
    QApplication::processEvents();
    EXPECT_TRUE(RideNotes().isEmpty());

    QStringList listed;
    WhenShown(QStringLiteral("ImportRidesDlg"), [&listed](QDialog& dialog) {
        for (const ImportRow& row : static_cast<CImportRidesDlg&>(dialog).Rows())
            listed << QFileInfo(row.path).fileName();
        dialog.findChild<QPushButton*>(QStringLiteral("import"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    });
    EXPECT_EQ(DragAndDrop(frame, FixtureUrls()), std::make_pair(true, true));
    QApplication::processEvents(); // the import runs after the drop
    EXPECT_EQ(listed, (QStringList{QStringLiteral("evening-ride.tcx"),
                                   QStringLiteral("lake-loop-gpx11.gpx")}));
    EXPECT_EQ(RideNotes(), (QStringList{QStringLiteral("Imported from evening-ride.tcx"),
                                        QStringLiteral("Imported from lake-loop-gpx11.gpx")}));
    for (const RecordedMessage& m : prompts.messages)
        ADD_FAILURE() << "shown: " << m.text.toStdString();
    app.ExitInstance();
}

TEST(RideImportDrop, RefusedWhileARideIsEditedAndWithoutACyclist) {
    const struct {
        const char* name;
        bool cyclist, editing;
        QString message;
        platform::MsgIcon icon;
    } cases[] = {
        {"a ride being edited", true, true, QString::fromLatin1(kImportWhileEditing),
         platform::MsgIcon::Warning},
        {"no current cyclist", false, false,
         QStringLiteral(
             "Rides are imported for the current cyclist.\nChoose or add a cyclist first."),
         platform::MsgIcon::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempEnvironment env;
        ScriptedPrompts prompts;
        CCranksheetApp app;
        ASSERT_TRUE(app.InitInstance(TestAppOptions()));
        CMainFrame& frame = *app.MainFrame();
        if (c.cyclist) {
            AddCyclist(frame, QStringLiteral("Ann"));
            ChooseCyclist(frame, QStringLiteral("Ann"));
        }
        RideEditState().SetEditing(c.editing);
        prompts.messages.clear();

        // An import dialog that shows after all fails the case instead of waiting for a click.
        const NoModalDialog noImport(QStringLiteral("the import dialog"));
        EXPECT_EQ(DragAndDrop(frame, FixtureUrls()), std::make_pair(true, true));
        QApplication::processEvents();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, c.message);
        EXPECT_EQ(prompts.messages[0].icon, c.icon);
        EXPECT_TRUE(RideNotes().isEmpty());
        RideEditState().Clear();
        app.ExitInstance();
    }
}
