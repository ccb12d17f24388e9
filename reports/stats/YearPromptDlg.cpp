#include "reports/stats/YearPromptDlg.h"

#include "core/LeadingNumber.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

namespace {
constexpr int kNotAnInteger = 14507;
} // namespace

CYearPromptDlg::CYearPromptDlg(const QString& prompt, int year, QWidget* parent)
    : QDialog(parent), m_year(year) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Cranksheet"));
    auto* layout = new QVBoxLayout(this);
    auto* promptLine = new QLineEdit(prompt, this);
    promptLine->setObjectName(QString::number(kPromptId));
    promptLine->setReadOnly(true);
    promptLine->setFrame(false);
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

std::optional<int> CYearPromptDlg::ParseWholeNumber(const QString& text) {
    const std::optional<qint64> value = core::WholeTextInteger(text);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

void CYearPromptDlg::accept() {
    const auto year = ParseWholeNumber(m_edit->text());
    if (!year) {
        platform::MessageBox(LoadString(kNotAnInteger), windowTitle(), platform::MsgIcon::Warning);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_year = *year;
    QDialog::accept();
}
