#pragma once
// The year prompt (dialog 142, caption "Cranksheet"): a read-only line with the prompt and an
// edit field for the year. OK takes only a whole year from 1 to 9999; any other text is refused
// with the year message and the dialog stays open on the field.

#include <QDialog>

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

private:
    QLineEdit* m_edit;
    int m_year;
};
