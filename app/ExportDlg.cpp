/*
 * Builds the Export dialog: a choice of what to export, a Rides group with the cyclist and an
 * optional first and last day, and a file path with Browse. UpdateControls enables only the parts
 * that apply to the chosen kind. Export checks the path, asks before replacing a file, and reads
 * the days through Choose and TypedDay. It then runs ExportCsv under a progress dialog whose
 * Cancel stops it, and reports the outcome. RegisterExportCommand ties a new dialog to the Export
 * command on each use.
 */
#include "app/ExportDlg.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/ProgramFrame.h"
#include "core/ValueTexts.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "resources/Commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A day typed as the program's other date fields take it (M/DD/YYYY); a QDateEdit turns a day
// typed in full ("3/1/2024") section by section into another one.
QLineEdit* DateField(const QDate& date, const QString& name, QWidget* parent) {
    // The field starts with the day in the program's own text form, so it reads back through the
    // same check as a typed day.
    auto* edit = new QLineEdit(core::DayText(date), parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("MM/DD/YYYY"));
    return edit;
}

// The day of a checked field; false, with the message shown, when its text is no day.
bool TypedDay(const QCheckBox* use, QLineEdit* field, QDate* day) {
    *day = {};
    // An unchecked box leaves the day as an invalid QDate and still counts as success, so Export's
    // range check skips that bound.
    if (!use->isChecked())
        return true;
    const QString text = field->text().trimmed();
    // Any code other than DateOk is shown to the rider with the message made for that code.
    const short code = CDateTimeUtil::ValidateDateText(text);
    if (code != CDateTimeUtil::DateOk) {
        platform::ShowWarning(CDateTimeUtil::DateCheckMessage(code, text));
        field->setFocus(); // the rider mends the day where it was typed
        field->selectAll();
        return false;
    }
    DateParts parts;
    // The text is parsed only after it passed the check above.
    CDateTimeUtil::ParseDateNumber(text, &parts);
    *day = QDate(parts.year, parts.month, parts.day);
    return true;
}

} // namespace

CExportDlg::CExportDlg(const CAppState& app, const CUnitPrefs& units, QWidget* parent)
    : QDialog(parent), m_app(app), m_units(units) {
    setObjectName(QStringLiteral("ExportDlg"));
    setWindowTitle(QStringLiteral("Export"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    for (ExportKind kind : {ExportKind::Rides, ExportKind::Equipment, ExportKind::Maintenance})
        m_kind->addItem(ExportKindTitle(kind), int(kind));
    form->addRow(QStringLiteral("&Export:"), m_kind);
    layout->addLayout(form);

    auto* rides = new QGroupBox(QStringLiteral("Rides"), this);
    auto* ridesLayout = new QGridLayout(rides);
    m_current = new QRadioButton(
        QStringLiteral("Of the current cyclist (%1)").arg(app.CurCyclistName()), rides);
    m_current->setObjectName(QStringLiteral("currentCyclist"));
    // Exactly one button starts checked: the current cyclist's when there is one (an id above 0),
    // otherwise all cyclists.
    m_current->setChecked(app.CurCyclistID() > 0);
    m_current->setEnabled(app.CurCyclistID() > 0);
    m_all = new QRadioButton(QStringLiteral("Of &all cyclists"), rides);
    m_all->setObjectName(QStringLiteral("allCyclists"));
    m_all->setChecked(app.CurCyclistID() <= 0);
    ridesLayout->addWidget(m_current, 0, 0, 1, 2);
    ridesLayout->addWidget(m_all, 1, 0, 1, 2);
    const QDate today = platform::Today();
    m_useFrom = new QCheckBox(QStringLiteral("&From"), rides);
    m_useFrom->setObjectName(QStringLiteral("useFrom"));
    // From starts on the first of January of the current year and To on today, but both stay off
    // until their boxes are checked.
    m_from = DateField(QDate(today.year(), 1, 1), QStringLiteral("from"), rides);
    m_useTo = new QCheckBox(QStringLiteral("&To"), rides);
    m_useTo->setObjectName(QStringLiteral("useTo"));
    m_to = DateField(today, QStringLiteral("to"), rides);
    ridesLayout->addWidget(m_useFrom, 2, 0);
    ridesLayout->addWidget(m_from, 2, 1);
    ridesLayout->addWidget(m_useTo, 3, 0);
    ridesLayout->addWidget(m_to, 3, 1);
    ridesLayout->setColumnStretch(1, 1);
    layout->addWidget(rides);

    auto* fileRow = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("path"));
    m_path->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    auto* fileForm = new QFormLayout;
    auto* fileLabel = new QLabel(QStringLiteral("F&ile:"), this);
    fileLabel->setBuddy(m_path);
    fileForm->addRow(fileLabel, fileRow);
    layout->addLayout(fileForm);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton =
        buttons->addButton(QStringLiteral("E&xport"), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("export"));
    exportButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons);

    // The Export button is tied to clicked rather than to the accept role, so the dialog closes
    // only after a successful export and stays open for any failed check.
    connect(exportButton, &QPushButton::clicked, this, &CExportDlg::Export);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportDlg::reject);
    connect(browse, &QPushButton::clicked, this, &CExportDlg::Browse);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CExportDlg::UpdateControls);
    connect(m_useFrom, &QCheckBox::toggled, this, &CExportDlg::UpdateControls);
    connect(m_useTo, &QCheckBox::toggled, this, &CExportDlg::UpdateControls);
    // Sets the enabled state for the first kind before the dialog is shown.
    UpdateControls();
}

ExportKind CExportDlg::Kind() const {
    // Each item carries its kind as an int.
    return ExportKind(m_kind->currentData().toInt());
}

bool CExportDlg::Choose(CsvExportChoice* choice) const {
    // A cyclist id of 0 stands for the choice of all cyclists. The && stops at a bad From day, so
    // only one warning shows and the focus goes to that field.
    choice->cyclistId = m_current->isChecked() ? m_app.CurCyclistID() : 0;
    return TypedDay(m_useFrom, m_from, &choice->from) && TypedDay(m_useTo, m_to, &choice->to);
}

QString CExportDlg::Path() const {
    return m_path->text().trimmed();
}

void CExportDlg::UpdateControls() {
    const bool rides = Kind() == ExportKind::Rides;
    const bool equipment = Kind() == ExportKind::Equipment;
    // The cyclist buttons apply only to rides, and the current-cyclist one also needs a current
    // cyclist.
    m_current->setEnabled(rides && m_app.CurCyclistID() > 0);
    m_all->setEnabled(rides);
    // The maintenance log is chosen by days too, the equipment as it stands.
    m_useFrom->setEnabled(!equipment);
    m_useTo->setEnabled(!equipment);
    // A date field can be typed in only while its box is checked.
    m_from->setEnabled(!equipment && m_useFrom->isChecked());
    m_to->setEnabled(!equipment && m_useTo->isChecked());
}

void CExportDlg::Browse() {
    // With no path typed, the file dialog opens in the home folder on the first word of the kind's
    // title; "Maintenance log" gives Maintenance.csv.
    const QString start = Path().isEmpty()
                              ? QDir::home().filePath(ExportKindTitle(Kind()).section(u' ', 0, 0) +
                                                      QStringLiteral(".csv"))
                              : Path();
    const std::optional<QString> chosen = platform::Prompts().SaveFileName(
        QStringLiteral("Export"), start, QStringLiteral("CSV files (*.csv);;All files (*)"));
    if (chosen && !chosen->isEmpty()) {
        m_path->setText(*chosen);
        // The file dialog has already asked about replacing this file, so Export does not ask
        // again while the text is unchanged.
        m_browsedPath = *chosen;
    }
}

void CExportDlg::Export() {
    QString path = Path();
    if (path.isEmpty()) {
        platform::ShowInformation(QStringLiteral("Choose the file to export to."));
        return;
    }
    // The suffix is added before the existence check, so the file asked about is the one written;
    // "rides" becomes "rides.csv".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // A typed name of a file that exists is asked about, as the file dialog asks of a chosen one.
    if (path != m_browsedPath && QFileInfo::exists(path) &&
        platform::MessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(path)),
                             platform::MsgIcon::Question,
                             platform::MsgButtons::YesNoDefaultNo) != platform::MsgResult::Yes) {
        m_path->setFocus();
        return;
    }
    CsvExportChoice choice;
    // An equipment export takes no cyclist and no days, so its choice stays at the default.
    if (Kind() != ExportKind::Equipment && !Choose(&choice))
        return;
    // The order is checked only when both days are given; From 3/01/2024 with To 2/01/2024 is
    // refused.
    if (choice.from.isValid() && choice.to.isValid() && choice.to < choice.from) {
        platform::ShowWarning(QStringLiteral("The last day comes before the first."));
        m_to->setFocus();
        m_to->selectAll();
        return;
    }
    // A range of 0 to 0 shows a busy bar until the first progress call sets a maximum. The window
    // appears only if the export lasts past m_progressDelay.
    QProgressDialog progress(QStringLiteral("Exporting..."), QStringLiteral("Cancel"), 0, 0, this);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(m_progressDelay);
    progress.setValue(0);
    QString error;
    const bool written = ExportCsv(
        Kind(), path, choice, m_units,
        [&progress](qint64 done, qint64 total) {
            // The counts are capped at INT_MAX because the dialog takes ints. A total of 0 keeps
            // the busy bar and a label without the total. Returning false after Cancel tells the
            // writer to stop.
            progress.setMaximum(int(std::min<qint64>(total, INT_MAX)));
            progress.setLabelText(
                total > 0 ? QStringLiteral("Exporting: %1 of %2 rows.").arg(done).arg(total)
                          : QStringLiteral("Exporting: %1 rows.").arg(done));
            progress.setValue(int(std::min<qint64>(done, INT_MAX)));
            return !progress.wasCanceled();
        },
        &error);
    // The progress window is closed before any message box is shown.
    progress.reset();
    if (written) {
        platform::MessageBox(
            QStringLiteral("%1 exported to:\n%2").arg(ExportKindTitle(Kind()), path),
            QStringLiteral("Cranksheet Export"), platform::MsgIcon::Information);
        accept();
    } else if (error.isEmpty()) {
        platform::MessageBox(QStringLiteral("The export was cancelled; no file was written."),
                             QStringLiteral("Cranksheet Export"), platform::MsgIcon::Information);
    } else {
        platform::MessageBox(QStringLiteral("Export Failed\n%1").arg(error),
                             QStringLiteral("Cranksheet Error"), platform::MsgIcon::Error);
    }
}

void RegisterExportCommand(IProgramFrame& frame) {
    // A new dialog is built for each command, so it reads the current cyclist and today's date
    // every time.
    frame.RegisterAppCommand(kCmdExport, [&frame] {
        CExportDlg dialog(frame.AppState(), frame.Units(), frame.DialogParent());
        dialog.exec();
    });
}
