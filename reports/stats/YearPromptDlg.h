#pragma once
// The year prompt (dialog 142, caption "Cranksheet"): a read-only line with the prompt and an
// edit field for a whole number. OK refuses any other text with the standard integer message and
// stays open on the field; no range is checked, so the caller decides what a year means.

#include <QDialog>
#include <optional>

class QLineEdit;

class CYearPromptDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 142;
    static constexpr int kPromptId = 1131;
    static constexpr int kYearId = 1130;

    CYearPromptDlg(const QString& prompt, int year, QWidget* parent = nullptr);

    // The year accepted by OK.
    int Year() const { return m_year; }

    void accept() override;

    // A whole number as the dialog layer reads one: optional blanks around an optional sign and
    // decimal digits, within the range of a 32-bit integer.
    static std::optional<int> ParseWholeNumber(const QString& text);

private:
    QLineEdit* m_edit;
    int m_year;
};
