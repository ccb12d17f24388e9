/*
 * Builds a conversion dialog from its definition: a label, then a form with one line edit per unit
 * field beside the Convert and Exit buttons, over a vector of current values that the edits
 * display. Typing in an edit records that edit's index. Convert parses that edit's text and checks
 * it against the field's lowest value and the service. Only when every field converts does it
 * replace the values and redisplay them all.
 */
#include "conversions/ConvertDlg.h"

#include "core/LeadingNumber.h"
#include "platform/Prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConvertDlg::CConvertDlg(const conversions::SConversionDialogDef& def, IUnitUtilsObj* service,
                         QWidget* parent)
    : QDialog(parent), m_def(def), m_service(service), m_values(def.fields.size(), 0.0) {
    setObjectName(QString::number(def.dialogId));
    setWindowTitle(QString::fromUtf16(def.caption));

    auto* text = new QLabel(QStringLiteral("Enter a value in one of the edit boxes, then click the "
                                           "Convert button.  The conversions will be displayed in "
                                           "each of the other edit boxes."));
    text->setWordWrap(true);

    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::number(def.fields[i].control));
        // textEdited fires only for user edits, not for the setText calls in ShowValues, so this
        // index always names the field typed into last.
        connect(edit, &QLineEdit::textEdited, this, [this, i] { m_changed = int(i); });
        form->addRow(QString::fromUtf16(def.fields[i].label), edit);
        m_edits.push_back(edit);
    }

    auto* convert = new QPushButton(QStringLiteral("Convert"));
    convert->setObjectName(QString::number(kConvertButton));
    // As the default button, Enter in any edit runs Convert.
    convert->setDefault(true);
    connect(convert, &QPushButton::clicked, this, &CConvertDlg::Convert);
    auto* exit = new QPushButton(QStringLiteral("Exit"));
    exit->setObjectName(QString::number(kExitButton));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(convert);
    buttons->addWidget(exit);
    buttons->addStretch();

    auto* row = new QHBoxLayout;
    row->addLayout(form, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);

    // The fields open agreeing with each other: 0 in the first, converted into the others (0 C
    // shows 32 F and 273.15 K). Without the service they all show 0.
    if (m_service) {
        // If this first conversion fails, every field keeps its starting 0.
        if (auto converted = conversions::ConvertFrom(m_def, m_values, 0, *m_service))
            m_values = std::move(*converted);
    }
    ShowValues();
}

void CConvertDlg::ShowValues() {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(conversions::FormatValue(m_values[i]));
}

void CConvertDlg::Convert() {
    // With nothing typed since the dialog opened, Convert only redisplays the current values. The
    // index is not reset after a conversion, so later clicks convert again from the same field.
    if (m_changed < 0) {
        ShowValues();
        return;
    }
    QLineEdit* source = m_edits[m_changed];
    // A refused value leaves every field as it was, with the typing field ready to be corrected.
    auto refuse = [source](const QString& message) {
        platform::ShowWarning(message);
        source->setFocus();
        source->selectAll();
    };
    // The edit's whole text must read as a number; when nothing is parsed the user is asked for
    // one.
    const std::optional<double> typed =
        core::WholeTextNumber(source->text(), core::Blanks::AnySpace);
    if (!typed)
        return refuse(QStringLiteral("Please enter a number."));
    const double value = *typed;
    if (const auto refusal = conversions::RefusalOf(m_def.fields[m_changed], value))
        return refuse(*refusal);
    // The checks above run even without the service, so a bad value is reported before the missing
    // service is.
    if (!m_service) {
        platform::ShowError(QStringLiteral("The unit conversion service is not available, so "
                                           "nothing can be converted."));
        return;
    }
    // Converting a copy leaves m_values untouched when the service fails.
    std::vector<double> values = m_values;
    values[m_changed] = value;
    const auto converted = conversions::ConvertFrom(m_def, values, m_changed, *m_service);
    if (!converted) {
        platform::ShowError(QStringLiteral("The conversion failed; the values were left as they "
                                           "were."));
        return;
    }
    m_values = *converted;
    ShowValues();
}
