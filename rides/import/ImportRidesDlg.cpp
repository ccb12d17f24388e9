/*
 * Drives a ride import from the chosen paths to stored rides. RunRideImport checks the program
 * state, expands the paths into files and shows the dialog only when Load succeeds. Load reads the
 * files behind a cancellable progress window, has the importer plan a fate for each ride against
 * the log, and preselects the equipment of the cyclist's last ride. Import then stores each row
 * still planned as new, redrawing its row and the progress bar as it goes. m_rows is the state
 * that FillList, ShowRow and Import share, so Load must run before the dialog is shown.
 */
#include "rides/import/ImportRidesDlg.h"

#include "core/AppState.h"
#include "core/DisplayRounding.h"
#include "core/ProgramFrame.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "platform/Prompts.h"
#include "resources/Commands.h"
#include "rides/import/RideFileReader.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Labels indexed by kind minus one: kind 1 shows Bike and kind 4 Front Wheel.
const char* const kKindLabels[equip::kRideKindCount] = {
    "Bike", "Fork", "Cassette", "Front Wheel", "Rear Wheel", "Front Tire", "Rear Tire"};

// Column indexes of the ride list, in the order of the header labels set in the constructor;
// FillList relies on kFateColumn coming last.
enum Column { kDateColumn, kStartColumn, kDistanceColumn, kTimeColumn, kFileColumn, kFateColumn };

// The word ShowRow puts before the reason of a fate that does not read plainly on its own, giving
// texts such as "Day full: ...".
QString FateWord(ImportFate fate) {
    switch (fate) {
    case ImportFate::NewRide:
        return QStringLiteral("New ride");
    case ImportFate::InLog:
        return QStringLiteral("Already in the log");
    case ImportFate::DayFull:
        return QStringLiteral("Day full");
    case ImportFate::Unreadable:
        return QStringLiteral("Unreadable");
    case ImportFate::Refused:
        return QStringLiteral("Refused");
    case ImportFate::Imported:
        return QStringLiteral("Imported");
    case ImportFate::Failed:
        return QStringLiteral("Not stored");
    case ImportFate::SameRide:
        return QStringLiteral("Skipped");
    case ImportFate::NotImported:
        return QStringLiteral("Not imported");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace

// Builds the widgets only and reads nothing, so the caller must call Load before showing the
// dialog; the importer is bound here to the current cyclist.
CImportRidesDlg::CImportRidesDlg(const QStringList& files, const CAppState& app,
                                 const CUnitPrefs& units, QWidget* parent)
    : QDialog(parent), m_files(files), m_app(app), m_units(units),
      m_importer(QString::fromLatin1(kConnect), app.CurCyclistID()) {
    setObjectName(QStringLiteral("ImportRidesDlg"));
    setWindowTitle(QStringLiteral("Import Ride Files"));
    auto* layout = new QVBoxLayout(this);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("rides"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    // The distance header names the user's distance unit, the same prefs ShowRow converts each
    // ride's distance with.
    m_list->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Start"),
                             QStringLiteral("Distance (%1)").arg(units.UnitLabel(kUnitDistance)),
                             QStringLiteral("Time"), QStringLiteral("File"),
                             QStringLiteral("What happens")});
    layout->addWidget(m_list, 1);

    auto* group = new QGroupBox(QStringLiteral("Equipment for all imported rides"), this);
    auto* form = new QGridLayout(group);
    // One labelled box per kind, kept in m_equipment at index kind minus one; EquipmentBox, Load
    // and ChosenEquipment all index it this way.
    for (int kind = 1; kind <= equip::kRideKindCount; ++kind) {
        auto* box = new QComboBox(group);
        box->setObjectName(QStringLiteral("equipment%1").arg(kind));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(14);
        auto* label = new QLabel(QLatin1String(kKindLabels[kind - 1]), group);
        label->setBuddy(box);
        // Bike, fork and cassette on the left; the wheels and tires on the right.
        const int row = kind <= 3 ? kind - 1 : kind - 4;
        // Kind 2 goes to row 1, column 0; kind 5 goes to row 1, column 2, with its box in column
        // 3.
        const int column = kind <= 3 ? 0 : 2;
        form->addWidget(label, row, column);
        form->addWidget(box, row, column + 1);
        m_equipment << box;
    }
    // Only the box columns stretch, so the labels keep their width as the dialog widens.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    layout->addWidget(group);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    // FillList sets the range once the number of new rides is known.
    m_progress->setValue(0);
    layout->addWidget(m_progress);

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("import"));
    // This button also stops a running import, because reject only sets a flag while Import runs;
    // afterwards it is renamed Close.
    m_close = buttons->addButton(QDialogButtonBox::Cancel);
    m_close->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons);
    connect(m_import, &QPushButton::clicked, this, &CImportRidesDlg::Import);
    connect(m_close, &QPushButton::clicked, this, &CImportRidesDlg::reject);
    resize(940, 540);
}

// Reads every file through CRideFileReader::ReadAll, driving a progress window from its callback,
// and notes one line for each CSV file with ignored columns. Returns false only when the user
// cancelled; the files read before the cancel are still in *files.
bool CImportRidesDlg::ReadFiles(QList<RideFile>* files) {
    QProgressDialog progress(QStringLiteral("Reading ride files..."), QStringLiteral("Cancel"), 0,
                             int(m_files.size()), parentWidget());
    progress.setObjectName(QStringLiteral("readProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    // With the default of 400 ms, a few small files finish before the window ever appears.
    progress.setMinimumDuration(m_progressDelay);
    progress.setValue(0);
    *files = CRideFileReader::ReadAll(
        m_files,
        [&progress](int done, int total) {
            progress.setLabelText(
                QStringLiteral("Reading ride files: %1 of %2 read.").arg(done).arg(total));
            progress.setValue(done); // also lets Cancel be clicked
            // False makes ReadAll stop after the file just read.
            return !progress.wasCanceled();
        },
        m_units);
    // The columns of CSV files that were not understood are named, so that nothing is dropped
    // unseen.
    m_ignored.clear();
    for (const RideFile& file : std::as_const(*files)) {
        if (!file.ignoredColumns.isEmpty())
            m_ignored << QStringLiteral("Columns of %1 not imported: %2.")
                             .arg(QFileInfo(file.path).fileName(),
                                  file.ignoredColumns.join(QStringLiteral(", ")));
    }
    // Checked again, so a cancel clicked during the last file's update still counts even though
    // ReadAll returned every file.
    return !progress.wasCanceled();
}

// The order matters: files first, then the plan, which queries the log for each ride, then the
// equipment names. Any failure shows its error and returns false, and RunRideImport then never
// shows the dialog.
bool CImportRidesDlg::Load() {
    QList<RideFile> files;
    if (!ReadFiles(&files))
        return false; // the user cancelled: nothing to say
    // The cursor covers the log queries; the reading had its own progress window.
    platform::CWaitCursor wait;
    QString error;
    RideEquipment last;
    // Plan fills m_rows with one row per ride, unreadable file or refused CSV row.
    // LastRideEquipment gives the IDs on the cyclist's most recent ride, all zero when there is
    // none.
    if (!m_importer.Plan(files, &m_rows, &error) || !m_importer.LastRideEquipment(&last, &error)) {
        platform::ShowError(error);
        return false;
    }
    for (int kind = 1; kind <= equip::kRideKindCount; ++kind) {
        QList<std::pair<qint64, QString>> items;
        if (!CRideImporter::EquipmentNames(QString::fromLatin1(kConnect), kind, &items, &error)) {
            platform::ShowError(error);
            return false;
        }
        QComboBox* box = m_equipment[kind - 1];
        // "(none)" carries ID 0, the value LastRideEquipment leaves when there is no ride, so a
        // cyclist without rides starts with every box on "(none)".
        box->addItem(QStringLiteral("(none)"), qint64(0));
        for (const auto& [id, name] : items)
            box->addItem(name, id);
        // An ID on the last ride that the table no longer lists is not found (-1) and falls back
        // to "(none)".
        const int at = box->findData(last[kind - 1]);
        box->setCurrentIndex(at >= 0 ? at : 0);
    }
    FillList();
    return true;
}

void CImportRidesDlg::FillList() {
    m_list->clear();
    int fresh = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        // Each row gets its item before ShowRow runs, because ShowRow finds the item by index;
        // list items and m_rows share indexes.
        new QTreeWidgetItem(m_list);
        ShowRow(i);
        fresh += m_rows[i].fate == ImportFate::NewRide;
    }
    // Every column except the fate column is sized to its contents; a long reason there can still
    // be read in full in the tooltip ShowRow sets.
    for (int c = kDateColumn; c < kFateColumn; ++c)
        m_list->resizeColumnToContents(c);
    m_summary->setText(
        QStringLiteral("%1 ride(s) found in %2 file(s) for %3; %4 new.")
            .arg(m_rows.size() - std::count_if(m_rows.begin(), m_rows.end(),
                                               [](const ImportRow& r) { return !r.ride; }))
            .arg(m_files.size())
            .arg(m_app.CurCyclistName())
            .arg(fresh) +
        (m_ignored.isEmpty() ? QString() : u'\n' + m_ignored.join(u'\n')));
    // At least 1, because a 0..0 range makes QProgressBar show a busy indicator; with no new rides
    // the Import button stays disabled.
    m_progress->setRange(0, std::max(fresh, 1));
    m_import->setEnabled(fresh > 0);
}

// Writes row index of m_rows into the list item with the same index. FillList calls it for every
// row, and Import calls it again after each change of fate. Rows without a ride leave the date,
// start, distance and time columns blank.
void CImportRidesDlg::ShowRow(int index) {
    const ImportRow& row = m_rows[index];
    QTreeWidgetItem* item = m_list->topLevelItem(index);
    if (row.ride) {
        const ImportedRide& ride = *row.ride;
        item->setText(kDateColumn, core::DayText(ride.start.date()));
        item->setText(kStartColumn, core::ClockText(ride.start.time()));
        // As the ride editor will show the stored ride.
        const double shown = m_units.ToDisplay(CRideImporter::StoredMiles(ride), kUnitDistance);
        item->setText(kDistanceColumn, DisplayText(shown));
        item->setTextAlignment(kDistanceColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(kTimeColumn, core::ClockText(ride.ridingSeconds));
    }
    const int line = row.ride ? row.ride->line : 0;
    item->setText(kFileColumn,
                  line > 0
                      ? QStringLiteral("%1, line %2").arg(QFileInfo(row.path).fileName()).arg(line)
                      : QFileInfo(row.path).fileName());
    item->setToolTip(kFileColumn, row.path);
    // For these fates the reason reads as a sentence by itself, so only its first letter is raised
    // ("new ride" becomes "New ride"). The other fates get their word from FateWord in front.
    const bool plain = row.fate == ImportFate::NewRide || row.fate == ImportFate::Imported ||
                       row.fate == ImportFate::SameRide;
    item->setText(kFateColumn, plain
                                   ? row.reason.left(1).toUpper() + row.reason.mid(1)
                                   : QStringLiteral("%1: %2").arg(FateWord(row.fate), row.reason));
    item->setToolTip(kFateColumn, item->text(kFateColumn));
    // Refused, unreadable, failed and day-full rows show in dark red; rows skipped as already
    // logged, duplicated or not reached show in dark gray; new and imported rows use the default
    // colour.
    const bool bad = row.fate == ImportFate::Unreadable || row.fate == ImportFate::Failed ||
                     row.fate == ImportFate::Refused || row.fate == ImportFate::DayFull;
    const bool skipped = row.fate == ImportFate::InLog || row.fate == ImportFate::SameRide ||
                         row.fate == ImportFate::NotImported;
    item->setForeground(kFateColumn, bad       ? QBrush(Qt::darkRed)
                                     : skipped ? QBrush(Qt::darkGray)
                                               : QBrush());
}

// Reads the ID stored as each box's item data, 0 for "(none)", in kind order.
RideEquipment CImportRidesDlg::ChosenEquipment() const {
    RideEquipment equipment{};
    for (int kind = 1; kind <= equip::kRideKindCount; ++kind)
        equipment[kind - 1] = m_equipment[kind - 1]->currentData().toLongLong();
    return equipment;
}

// Stores the rides one at a time on the GUI thread, handing control to the event loop after each
// so that Cancel is seen. m_running blocks a second run started from inside processEvents, and it
// also tells reject to set m_cancelled instead of closing.
void CImportRidesDlg::Import() {
    if (m_running)
        return;
    m_running = true;
    m_cancelled = false;
    m_import->setEnabled(false);
    // The boxes are locked and read only once below, so every ride of the import gets the same
    // equipment; they stay disabled afterwards, like the Import button.
    for (QComboBox* box : m_equipment)
        box->setEnabled(false);
    const RideEquipment equipment = ChosenEquipment();
    int done = 0, stored = 0;
    for (int i = 0; i < m_rows.size() && !m_cancelled; ++i) {
        // Only rows planned as new are stored; every other row keeps the fate the plan gave it.
        if (m_rows[i].fate != ImportFate::NewRide)
            continue;
        // The ride is checked again while it is stored, so a row can end as Refused, InLog,
        // DayFull or Failed instead of Imported.
        m_importer.Import(&m_rows[i], equipment);
        stored += m_rows[i].fate == ImportFate::Imported;
        ShowRow(i);
        // done counts attempts, not successes, so the bar reaches its maximum (the number of new
        // rides) even when some fail.
        m_progress->setValue(++done);
        // Lets Cancel be clicked; the ride just stored stays, the rest are not imported.
        QApplication::processEvents();
    }
    m_running = false;
    if (m_cancelled) {
        // Counted before MarkNotImported turns these rows into NotImported.
        const int waiting = int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const auto& r) {
            return r.fate == ImportFate::NewRide;
        }));
        CRideImporter::MarkNotImported(&m_rows);
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].fate == ImportFate::NotImported)
                ShowRow(i);
        }
        m_summary->setText(QStringLiteral("Cancelled: %1 ride(s) imported, %2 not imported.")
                               .arg(stored)
                               .arg(waiting));
    } else {
        m_summary->setText(QStringLiteral("%1 ride(s) imported.").arg(stored));
    }
    m_close->setText(QStringLiteral("Close"));
    // The windows are refreshed only when at least one ride was stored.
    if (stored > 0 && m_ridesChanged)
        m_ridesChanged();
}

// Escape, the window's close box and Cancel all arrive here. While an import runs, this only stops
// the loop after the current ride, and the dialog stays open to show the results.
void CImportRidesDlg::reject() {
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

void RunRideImport(IProgramFrame& frame, const QStringList& paths) {
    // Refuses while a ride is being added or edited.
    if (RideEditState().AddingOrEditing()) {
        platform::ShowWarning(QString::fromLatin1(kImportWhileEditing));
        return;
    }
    // An ID of 0 or less means no cyclist is chosen; the importer stores every ride under this ID.
    if (frame.AppState().CurCyclistID() <= 0) {
        platform::ShowInformation(
            QStringLiteral("Rides are imported for the current cyclist.\nChoose "
                           "or add a cyclist first."));
        return;
    }
    QStringList chosen = paths;
    // With no paths given the user is asked; an empty optional means the file dialog was
    // cancelled.
    if (chosen.isEmpty()) {
        const std::optional<QStringList> picked = platform::Prompts().OpenFileNames(
            QStringLiteral("Import Ride Files"), QString(),
            QStringLiteral("Ride files (*.fit *.tcx *.gpx *.csv *.FIT *.TCX *.GPX *.CSV);;All "
                           "files (*)"));
        if (!picked)
            return;
        chosen = *picked;
    }
    // Folders expand to the ride files inside them, so a dropped folder without any ride files
    // ends here with a message.
    const QStringList files = CRideFileReader::RideFilesIn(chosen);
    if (files.isEmpty()) {
        platform::ShowInformation(
            QStringLiteral("No FIT, TCX, GPX or CSV files were found there."));
        return;
    }
    CImportRidesDlg dialog(files, frame.AppState(), frame.Units(), frame.DialogParent());
    // frame is captured by reference; the dialog lives only inside this function, so frame
    // outlives it.
    dialog.SetRidesChanged([&frame] { frame.RefreshAllWindows(false, false, true); });
    if (dialog.Load())
        dialog.exec();
}

void RegisterImportCommands(IProgramFrame& frame) {
    // Runs with no paths, so the user is always asked for the files.
    frame.RegisterAppCommand(kCmdImportRides, [&frame] { RunRideImport(frame); });
}
