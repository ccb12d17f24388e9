#include "app/QtPrompts.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The answer for a box closed without a button (Escape or the close box).
MsgResult ClosedAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

QWidget* Parent() {
    return QApplication::activeWindow();
}

// A box of a short text comes out narrower than the window manager needs for its title beside the
// title bar's icon and buttons, and the title is cut ("Cra... eet"). The box is made at least as
// wide as its title in a bold face plus room for those, which grow with the font.
void WidenForTitle(QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    constexpr int kTitleBarLines = 9; // icon, three buttons and the gaps, in line heights
    const int wanted =
        metrics.horizontalAdvance(box.windowTitle()) + kTitleBarLines * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// Qt's own file dialog (used where the desktop offers none of its own) opens large enough for
// whole names, sizes, types and dates: each column is as wide as its contents and the name column
// takes the rest. The chosen file, or nothing when the user cancels.
// Every file chosen; nothing when the user cancels.
std::optional<QStringList> RunFileDialogForAll(QFileDialog& dialog) {
    const QScreen* screen =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    QSize size(820, 520);
    if (screen)
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog.resize(size);
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        dialog.selectedFiles().constFirst().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles();
}

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
    const std::optional<QStringList> files = RunFileDialogForAll(dialog);
    return files ? std::optional<QString>(files->constFirst()) : std::nullopt;
}

} // namespace

MsgResult CQtPrompts::Message(const QString& text, const QString& caption, MsgIcon icon,
                              MsgButtons buttons) {
    QMessageBox box(ToQt(icon), caption, text, ToQt(buttons), Parent());
    WidenForTitle(box);
    if (buttons == MsgButtons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    default:
        return ClosedAnswer(buttons);
    }
}

std::optional<QString> CQtPrompts::OpenFileName(const QString& caption, const QString& startPath,
                                                const QString& filter) {
    QFileDialog dialog(Parent(), caption, startPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog);
}

std::optional<QStringList>
CQtPrompts::OpenFileNames(const QString& caption, const QString& startPath, const QString& filter) {
    QFileDialog dialog(Parent(), caption, startPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return RunFileDialogForAll(dialog);
}

std::optional<QString> CQtPrompts::SaveFileName(const QString& caption, const QString& startPath,
                                                const QString& filter) {
    QFileDialog dialog(Parent(), caption, startPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunFileDialog(dialog);
}

std::optional<FontChoice> CQtPrompts::ChooseFont(const FontChoice& initial) {
    QFont start(initial.faceName);
    start.setPointSizeF(initial.pointSize / 10.0);
    start.setWeight(static_cast<QFont::Weight>(std::clamp(initial.weight, 1, 1000)));
    start.setItalic(initial.italic);
    start.setUnderline(initial.underline);
    start.setStrikeOut(initial.strikeout);

    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, start, Parent(), QStringLiteral("Font"));
    if (!ok)
        return std::nullopt;
    FontChoice c;
    c.faceName = font.family();
    // A font sized in pixels has no point size; the screen's resolution gives one.
    double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    c.pointSize = static_cast<int>(std::lround(points * 10));
    c.weight = font.weight();
    c.italic = font.italic();
    c.underline = font.underline();
    c.strikeout = font.strikeOut();
    return c;
}

bool CQtPrompts::PrintDialog(QPrinter& printer, int minPage, int maxPage) {
    QPrintDialog dialog(&printer, Parent());
    dialog.setMinMax(minPage, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

void CQtPrompts::PrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, Parent());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(target); });
    dialog.exec();
}

bool CQtPrompts::PrinterSetup(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, Parent());
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    return dialog.exec() == QDialog::Accepted;
}

void CQtPrompts::ShowWaitCursor(bool on) {
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
