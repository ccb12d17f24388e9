/*
 * Shows the prompt as a read-only line above an edit field that starts with the given year, all
 * text selected. accept checks the text before closing, so m_year only changes when OK closes the
 * dialog with a valid year. Cancel leaves it at the initial year.
 */
#include "reports/stats/YearPromptDlg.h"

#include "core/DateTimeUtil.h"
#include "platform/Prompts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

CYearPromptDlg::CYearPromptDlg(const QString& prompt, int year, QWidget* parent)
    : QDialog(parent), m_year(year) {
    // The object names are the header's numeric IDs for the dialog, the prompt line and the year
    // field.
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Cranksheet"));
    auto* layout = new QVBoxLayout(this);
    auto* promptLine = new QLineEdit(prompt, this);
    promptLine->setObjectName(QString::number(kPromptId));
    promptLine->setReadOnly(true);
    promptLine->setFrame(false);
    // The prompt line takes no focus, and the year text is selected so that typing replaces it.
    promptLine->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(promptLine);
    m_edit = new QLineEdit(QString::number(year), this);
    m_edit->setObjectName(QString::number(kYearId));
    m_edit->selectAll();
    layout->addWidget(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CYearPromptDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CYearPromptDlg::reject);
    layout->addWidget(buttons);
}

void CYearPromptDlg::accept() {
    const std::optional<int> year = CDateTimeUtil::ParseYearText(m_edit->text());
    // Bad text shows the warning, reselects the field and returns without closing, leaving m_year
    // as it was.
    if (!year) {
        platform::MessageBox(CDateTimeUtil::YearTextMessage(), windowTitle(),
                             platform::MsgIcon::Warning);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // The only place the accepted year is stored, just before the dialog closes.
    m_year = *year;
    QDialog::accept();
}
