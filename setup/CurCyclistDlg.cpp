/*
 * Lets the user pick the current cyclist from a drop-down of the cyclist list, sorted by name. The
 * setup list is built from the cyclist list definition and opened in the constructor before the
 * combo is filled from it. OK commits the selected name and key through the list and then calls
 * the refresh callback. Typing into the closed drop-down gives a warning and opens the list.
 */
#include "setup/CurCyclistDlg.h"

#include "forms/NameCombo.h"
#include "setup/SetupLists.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Message number shown when the user types into the closed list.
constexpr int kCannotType = 10000;
}

CCurCyclistDlg::CCurCyclistDlg(CAppState& state, Refresh refresh, QWidget* parent,
                               const QString& source)
    : QDialog(parent), m_list(setup::CyclistList(), state, source), m_refresh(std::move(refresh)) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Select the current Cyclist"));

    m_combo = new CNameCombo(setup::CyclistList().listId, this);
    // The combo takes no typed names, so any typing goes to OnTyped.
    connect(m_combo, &CNameCombo::typedWhileClosed, this, &CCurCyclistDlg::OnTyped);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(setup::kOkButton));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(setup::kCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &CCurCyclistDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCurCyclistDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_combo);
    // Open must come before SortedByName and Entries, which read the opened list.
    m_list.Open();
    m_combo->Fill(m_list.SortedByName());
    // With no cyclists, a hint tells the user where to add one.
    if (m_list.Entries().empty()) {
        auto* hint = new QLabel(QStringLiteral("No cyclists yet: add one with Setup, Setup "
                                               "Cyclists, then choose that cyclist here."),
                                this);
        hint->setObjectName(QStringLiteral("emptyHint"));
        hint->setWordWrap(true);
        layout->addWidget(hint);
    }
    layout->addWidget(buttons);
    // A fixed size lets the dialog fit its contents, with or without the hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CCurCyclistDlg::accept() {
    // With nothing selected, OK closes without changing the current cyclist and without a refresh.
    if (const std::optional<qint32> key = m_combo->SelectedKey()) {
        m_list.SelectCurrent(m_combo->SelectedName(), *key);
        if (m_refresh)
            m_refresh();
    }
    QDialog::accept();
}

void CCurCyclistDlg::OnTyped() {
    setup::Message{kCannotType}.Show(QString(), platform::MsgIcon::Warning);
    // Opening the list leaves choosing an entry as the only way forward.
    m_combo->showPopup();
}
