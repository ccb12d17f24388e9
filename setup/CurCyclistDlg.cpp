#include "setup/CurCyclistDlg.h"

#include "forms/NameCombo.h"
#include "setup/SetupLists.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kCannotType = 10000;
}

CCurCyclistDlg::CCurCyclistDlg(CAppState& state, Refresh refresh, QWidget* parent,
                               const QString& source)
    : QDialog(parent), m_list(setup::CyclistList(), state, source), m_refresh(std::move(refresh)) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Select the current Cyclist"));

    m_combo = new CNameCombo(setup::CyclistList().listId, this);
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
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_list.Open();
    m_combo->Fill(m_list.SortedByName());
}

void CCurCyclistDlg::accept() {
    if (const std::optional<qint32> key = m_combo->SelectedKey()) {
        m_list.SelectCurrent(m_combo->SelectedName(), *key);
        if (m_refresh)
            m_refresh();
    }
    QDialog::accept();
}

void CCurCyclistDlg::OnTyped() {
    setup::Message{kCannotType}.Show(QString(), platform::MsgIcon::Warning);
    m_combo->showPopup();
}
