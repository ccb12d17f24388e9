#pragma once
// File > "Export...": the rides (of the current cyclist or of all, from and to chosen days), the
// equipment or the maintenance log written to a CSV file, with a progress window and Cancel.

#include "app/CsvJobs.h"

#include <QDialog>

class CAppState;
class CUnitPrefs;
class IProgramFrame;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CExportDlg : public QDialog {
    Q_OBJECT
public:
    CExportDlg(const CAppState& app, const CUnitPrefs& units, QWidget* parent = nullptr);

    ExportKind Kind() const;
    // The cyclist and the days chosen; false, with the message shown, when a day typed is none.
    bool Choose(CsvExportChoice* choice) const;
    QString Path() const;
    // The progress window shows once the export has run this long (milliseconds).
    void ShowProgressAfter(int milliseconds) { m_progressDelay = milliseconds; }

    // Runs when Export is clicked: the export with its progress window, then the outcome's
    // message; the dialog closes once the file is written.
    void Export();

private:
    void Browse();
    void UpdateControls();

    const CAppState& m_app;
    const CUnitPrefs& m_units;
    QComboBox* m_kind;
    QRadioButton* m_current;
    QRadioButton* m_all;
    QCheckBox* m_useFrom;
    QCheckBox* m_useTo;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_path;
    QString m_browsedPath; // the file dialog asked already whether to replace it
    int m_progressDelay = 400;
};

// File > "Export...".
void RegisterExportCommand(IProgramFrame& frame);
