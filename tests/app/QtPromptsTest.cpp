// The program's own prompts on the offscreen platform: each kind of message box shows its icon
// and buttons, and the file dialogs show every column of a folder of backups whole.
#include "app/QtPrompts.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TempEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Runs `check` on the next modal dialog once `ready` holds for it, then closes it with Escape's
// answer.
void WhenReady(std::function<bool(QWidget&)> ready, std::function<void(QWidget&)> check) {
    // Because `check` runs as its own function, a failed ASSERT inside it returns only from
    // `check`. The dialog is still rejected below, so the prompt call under test returns instead
    // of waiting for a click.
    WhenModal(
        std::move(ready),
        [check](QWidget& modal) {
            check(modal);
            // Message boxes and file dialogs are both QDialogs; reject() gives them the answer
            // Escape would.
            if (auto* dialog = qobject_cast<QDialog*>(&modal))
                dialog->reject();
        },
        QStringLiteral("a ready dialog"));
}

} // namespace

TEST(QtPrompts, EachKindOfMessageShowsItsIconAndButtons) {
    const struct {
        MsgIcon icon;
        MsgButtons buttons;
        QMessageBox::Icon shown;
        QMessageBox::StandardButtons shownButtons;
        // A box with only OK answers Escape with Ok, while OK/Cancel gives Cancel and Yes/No gives
        // No.
        MsgResult closed; // the answer of a box closed with Escape
        // Left at NoButton, the default-button check below is skipped. Only the YesNoDefaultNo
        // case requires No to be the default.
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton; // any, when none
    } cases[] = {
        {MsgIcon::Information, MsgButtons::Ok, QMessageBox::Information, QMessageBox::Ok,
         MsgResult::Ok},
        {MsgIcon::Warning, MsgButtons::OkCancel, QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel, MsgResult::Cancel},
        {MsgIcon::Question, MsgButtons::YesNo, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, MsgResult::No},
        {MsgIcon::Error, MsgButtons::Ok, QMessageBox::Critical, QMessageBox::Ok, MsgResult::Ok},
        {MsgIcon::Question, MsgButtons::YesNoDefaultNo, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, MsgResult::No, QMessageBox::No},
    };
    CQtPrompts prompts;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.icon));
        // The hook is registered before Message is called, because Message blocks in the box's
        // modal loop until the hook rejects it.
        WhenReady([](QWidget& w) { return w.isVisible(); },
                  [&](QWidget& w) {
                      auto* box = qobject_cast<QMessageBox*>(&w);
                      ASSERT_NE(box, nullptr);
                      EXPECT_EQ(box->icon(), c.shown);
                      EXPECT_EQ(box->standardButtons(), c.shownButtons);
                      EXPECT_EQ(box->windowTitle(), QStringLiteral("Cranksheet"));
                      if (c.defaultButton != QMessageBox::NoButton) {
                          // button() maps the standard button to the QPushButton the box created
                          // for it, so equal pointers mean that very button is the default.
                          EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
                      }
                  });
        // The returned MsgResult is the program's translation of the rejected box's answer,
        // compared against `closed`.
        EXPECT_EQ(prompts.Message(QStringLiteral("Changes Saved"), QStringLiteral("Cranksheet"),
                                  c.icon, c.buttons),
                  c.closed);
    }
}

// A box of a short text is wide enough for its whole title beside the title bar's icon and
// buttons, whatever the text.
TEST(QtPrompts, ABoxIsWideEnoughForItsTitle) {
    CQtPrompts prompts;
    // "OK" is shorter than the title, so the box's width must come from the title and not from its
    // text.
    for (const QString& text : {QStringLiteral("Changes Saved"), QStringLiteral("OK")}) {
        int width = 0, wanted = 0;
        WhenReady([](QWidget& w) { return w.isVisible(); },
                  [&](QWidget& w) {
                      QFont bold = w.font();
                      bold.setBold(true);
                      const QFontMetrics metrics(bold);
                      // The title is measured in a bold copy of the box's font, plus eight line
                      // heights for the icon and the title bar's buttons. For example, a 70-pixel
                      // title with 16-pixel lines wants 70 + 128 = 198 pixels.
                      wanted = metrics.horizontalAdvance(QStringLiteral("Cranksheet")) +
                               8 * metrics.height();
                      width = w.width();
                  });
        prompts.Message(text, QStringLiteral("Cranksheet"), MsgIcon::Information, MsgButtons::Ok);
        EXPECT_GE(width, wanted) << text.toStdString();
    }
}

TEST(QtPrompts, FileDialogsShowNamesSizesTypesAndDatesWhole) {
    TempEnvironment env;
    const QString folder = env.FilePath(QStringLiteral("Backups"));
    QDir().mkpath(folder);
    const QStringList names = {QStringLiteral("Cranksheet before the spring tour 2024.mdb"),
                               QStringLiteral("CranksheetBAK.mdb")};
    for (const QString& name : names) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writing 200000 bytes gives each file a non-zero size, so the Size column has a real
        // value to fit.
        file.write(QByteArray(200000, 'x'));
    }
    // The file system model lists a folder in the background, so the check waits until both files
    // are rows under the dialog's root.
    auto listed = [](QWidget& w) {
        auto* details = w.findChild<QTreeView*>(QStringLiteral("treeView"));
        return details && w.isVisible() && details->model()->rowCount(details->rootIndex()) == 2;
    };
    auto columnsWhole = [](QWidget& w) {
        // Pending layout and resize events are handled first, so the sections are measured at
        // their final sizes.
        QApplication::processEvents();
        auto* details = w.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        const QHeaderView* header = details->header();
        const QAbstractItemView* view = details; // where the contents' width is public
        for (int column = 0; column < header->count(); ++column) {
            SCOPED_TRACE(column);
            EXPECT_FALSE(header->isSectionHidden(column));
            // Each column must be at least as wide as its widest entry and as its header label, so
            // no text is elided.
            EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column));
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        }
        // The header's total length must fit the viewport, so every column is visible without
        // scrolling sideways.
        EXPECT_LE(header->length(), details->viewport()->width());
    };
    const QString filter = QStringLiteral("Cranksheet Database (*.mdb);;All Files (*.*)");
    CQtPrompts prompts;
    WhenReady(listed, columnsWhole);
    // A rejected dialog yields no file name, so the call returns a false value.
    EXPECT_FALSE(
        prompts.OpenFileName(QStringLiteral("Restore Cranksheet Database"), folder, filter));
    WhenReady(listed, columnsWhole);
    // The save dialog opens on a default name inside the same folder, and it is checked the same
    // way before being rejected.
    EXPECT_FALSE(prompts.SaveFileName(QStringLiteral("Backup Cranksheet Database"),
                                      folder + QStringLiteral("/CranksheetBAK.mdb"), filter));
}
