#pragma once
// The import of ride files: the rides found in the chosen files with what will happen to each,
// the equipment for all of them (at first that of the cyclist's last ride), and the import itself
// with a progress bar and Cancel. File > "Import Ride Files..." and files dropped on the main
// window both lead here.

#include "rides/import/RideImporter.h"

#include <QDialog>
#include <functional>

class CAppState;
class CUnitPrefs;
class IProgramFrame;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class CImportRidesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr char kConnect[] = "ODBC;DSN=Cranksheet";

    CImportRidesDlg(const QStringList& files, const CAppState& app, const CUnitPrefs& units,
                    QWidget* parent = nullptr);

    // Reads the files, with a progress window whose Cancel ends the import, and the log, and
    // fills the dialog; false when reading was cancelled or the log cannot be read (the reason
    // shown).
    bool Load();
    // The progress window of the reading shows once it has run this long (milliseconds), so
    // that a few files read at once show none.
    void ShowProgressAfter(int milliseconds) { m_progressDelay = milliseconds; }
    // Imports every new ride with the chosen equipment; runs when Import is clicked.
    void Import();
    // Called once rides were stored, for the windows to follow.
    void SetRidesChanged(std::function<void()> changed) { m_ridesChanged = std::move(changed); }

    const QList<ImportRow>& Rows() const { return m_rows; }
    QComboBox* EquipmentBox(int kind) const { return m_equipment.at(kind - 1); }
    QPushButton* ImportButton() const { return m_import; }
    QTreeWidget* List() const { return m_list; }

protected:
    void reject() override;

private:
    bool ReadFiles(QList<RideFile>* files);
    void FillList();
    void ShowRow(int index);
    RideEquipment ChosenEquipment() const;

    QStringList m_files;
    const CAppState& m_app;
    const CUnitPrefs& m_units;
    CRideImporter m_importer;
    QList<ImportRow> m_rows;
    QStringList m_ignored; // a line for each CSV file with columns not imported
    QLabel* m_summary;
    QTreeWidget* m_list;
    QList<QComboBox*> m_equipment;
    QProgressBar* m_progress;
    QPushButton* m_import;
    QPushButton* m_close;
    bool m_running = false;
    bool m_cancelled = false;
    int m_progressDelay = 400;
    std::function<void()> m_ridesChanged;
};

// The whole command: asks for the files when none are given, refuses while a ride is being added
// or edited or when no cyclist is chosen, shows the dialog and refreshes the windows after it.
inline constexpr char kImportWhileEditing[] =
    "Cannot Import Ride Files while Adding or Editing a ride.";
void RunRideImport(IProgramFrame& frame, const QStringList& paths = {});
// File > "Import Ride Files...".
void RegisterImportCommands(IProgramFrame& frame);
