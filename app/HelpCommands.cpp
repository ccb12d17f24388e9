/*
 * Maps windows to pages of the user guide and serves Help Topics, F1 and context help. PageFor
 * climbs from a widget through its parents: the help window gives the contents page, a document
 * window a page chosen by its view class, a dialog a page from its numeric object name through
 * kDialogPages or from its class name, and the climb ends on the first steps page. The object
 * filters every event of the application, so F1 and Shift+F1 also work inside a modal dialog, and
 * while context help is on it swallows mouse clicks and opens the page of the widget clicked. One
 * help window is kept in m_window and remade whenever the window that should own it changes.
 */
#include "app/HelpCommands.h"

#include "app/ChildFrame.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "core/DocumentTemplate.h"
#include "core/DocumentTypes.h"
#include "resources/Commands.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>

namespace {

// Page file names relative to the guide's root; the table below holds pointers to these strings.
const QString kFirstSteps = QStringLiteral("getting-started.html");
const QString kRideEditor = QStringLiteral("ride-editor.html");
const QString kEquipment = QStringLiteral("equipment.html");
const QString kReports = QStringLiteral("reports.html");
const QString kUnits = QStringLiteral("units.html");

// Dialogs by number, and the page that explains them.
struct DialogPage {
    // Compared with a dialog's objectName read as an integer.
    int dialogId;
    const QString* page;
    // Appended to the page as it stands; an empty anchor opens the top of the page.
    const char* anchor;
};
// Searched front to back in PageOfDialog, and the first row with a matching id wins, so a repeated
// id further down would never be reached.
const DialogPage kDialogPages[] = {
    {193, &kUnits, "#units"},
    {194, &kUnits, ""},
    {157, &kUnits, ""},
    {167, &kUnits, ""},
    {166, &kUnits, ""},
    {206, &kUnits, ""},
    {174, &kUnits, "#conversions"},
    {208, &kUnits, "#conversions"},
    {209, &kUnits, "#conversions"},
    {210, &kUnits, "#conversions"},
    {211, &kUnits, "#conversions"},
    {212, &kUnits, "#conversions"},
    {133, &kEquipment, ""},
    {112, &kEquipment, ""},
    {137, &kEquipment, ""},
    {135, &kEquipment, ""},
    {134, &kEquipment, ""},
    {183, &kEquipment, ""},
    {160, &kFirstSteps, ""},
    {161, &kFirstSteps, ""},
    {162, &kFirstSteps, ""},
    {171, &kFirstSteps, ""},
    {172, &kFirstSteps, ""},
    {173, &kFirstSteps, ""},
    {201, &kFirstSteps, ""},
    {202, &kFirstSteps, ""},
    {203, &kFirstSteps, ""},
    {204, &kFirstSteps, ""},
    {205, &kFirstSteps, ""},
    {131, &kReports, ""},
    {142, &kReports, ""},
    {143, &kReports, ""},
    {144, &kReports, ""},
};

// A dialog named by its class: the configuration sheet and the equipment editors.
QString PageOfDialogClass(const QString& name) {
    // Equipment editors are matched by prefix, so any class name starting with "CBike" or "CTire"
    // gets the equipment page; an empty result lets PageFor keep climbing.
    if (name == QStringLiteral("CConfigurePropSheet"))
        return kUnits;
    for (const char* item : {"CBike", "CFork", "CWheel", "CTire", "CCassette"})
        if (name.startsWith(QLatin1String(item)))
            return kEquipment;
    return {};
}

QString PageOfDialog(const QWidget& dialog) {
    bool isNumber = false;
    // The ok flag separates numbered dialogs from those named by class: an objectName of "174"
    // finds its row and gives "units.html#conversions", while a name that is not a number goes to
    // the class check.
    const int id = dialog.objectName().toInt(&isNumber);
    if (!isNumber)
        return PageOfDialogClass(dialog.objectName());
    for (const DialogPage& row : kDialogPages)
        if (row.dialogId == id)
            return *row.page + QLatin1String(row.anchor);
    return {};
}

QString PageOfView(const QString& viewClass) {
    // The ride editor has its own page, any view class containing "Maint" the equipment page, and
    // every other view falls to the reports page.
    if (viewClass == QLatin1String(kRideEditorViewClass))
        return kRideEditor;
    if (viewClass.contains(QStringLiteral("Maint")))
        return kEquipment;
    return kReports;
}

} // namespace

CHelpCommands::CHelpCommands(CMainFrame& frame) : QObject(&frame), m_frame(&frame) {
    // Each handler captures this; the object is a child of the frame, so it is deleted with it.
    frame.RegisterAppCommand(kCmdHelpTopics, [this] { OpenPage(CHelpWindow::ContentsPage()); });
    frame.RegisterAppCommand(kCmdHelp, [this] { OpenPage(PageForActiveWindow()); });
    frame.RegisterAppCommand(kCmdContextHelp, [this] { StartContextHelp(); });
    // F1 and Shift+F1 reach a dialog in front too, where the frame's keys do not.
    qApp->installEventFilter(this);
}

CHelpCommands::~CHelpCommands() {
    // Taking the filter out and ending context help keep a deleted object out of event delivery
    // and put back the cursor pushed by StartContextHelp.
    qApp->removeEventFilter(this);
    EndContextHelp();
}

QString CHelpCommands::PageFor(const QWidget* widget) {
    // Nearest window first: a document window or the help window always decides, while a dialog
    // whose name maps to no page lets the climb go on to its parents.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("helpWindow"))
            return CHelpWindow::ContentsPage();
        if (auto* frame = qobject_cast<const CChildFrame*>(w))
            return PageOfView(frame->Type().ViewClass());
        if (qobject_cast<const QDialog*>(w)) {
            const QString page = PageOfDialog(*w);
            if (!page.isEmpty())
                return page;
        }
    }
    return kFirstSteps;
}

QString CHelpCommands::PageForActiveWindow() const {
    QMdiSubWindow* active = m_frame->WindowArea().currentSubWindow();
    // With no document window current, the first steps page opens even if a dialog is in front.
    return active ? PageFor(active) : kFirstSteps;
}

CHelpWindow* CHelpCommands::Window() const {
    return m_window;
}

void CHelpCommands::OpenPage(const QString& page) {
    // Over a modal dialog only a window of its own can be used.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = m_frame;
    // m_window is a QPointer and the help window deletes itself on close, so a closed window reads
    // null here; one made for another owner is hidden, deleted later and replaced by a new one
    // under the current owner.
    if (m_window && m_window->parentWidget() != owner) {
        m_window->hide();
        m_window->deleteLater();
        m_window = nullptr;
    }
    if (!m_window)
        m_window = new CHelpWindow(owner);
    m_window->ShowPage(page);
}

void CHelpCommands::StartContextHelp() {
    // The flag keeps the override cursor pushed only once, so the single restore in EndContextHelp
    // balances it.
    if (m_contextHelp)
        return;
    m_contextHelp = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void CHelpCommands::EndContextHelp() {
    if (!m_contextHelp)
        return;
    m_contextHelp = false;
    QApplication::restoreOverrideCursor();
}

bool CHelpCommands::eventFilter(QObject* watched, QEvent* event) {
    // While context help is on: Escape ends it, a press on a widget ends it and opens that
    // widget's page, and the release and double click that follow are swallowed so the click never
    // reaches the widget.
    if (m_contextHelp) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            EndContextHelp();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            EndContextHelp();
            OpenPage(PageFor(static_cast<QWidget*>(watched)));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // Only key presses aimed at a widget inside the active modal dialog are handled; without one,
    // or for other windows, events go on untouched.
    if (event->type() == QEvent::KeyPress && modal && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == modal) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Modifiers must match exactly, so Ctrl+F1 or Ctrl+Shift+F1 pass through.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::ShiftModifier) {
            StartContextHelp();
            return true;
        }
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            // Plain F1 asks for the page of the dialog itself, not of the widget that has the
            // focus.
            OpenPage(PageFor(modal));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
