#pragma once
// The Select A Component dialog of the component ride lists: the items of one component type
// (bikes, forks, cassettes, tires or wheels), the first selected. The chosen item brings its ID,
// the ride columns that name it and the day it came into use.

#include "reports/stats/RideSelection.h"

#include <QDialog>
#include <optional>

class QComboBox;

enum class ComponentType { Bike, Fork, Cassette, Tire, Wheel };

class CSelectComponentDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 207;
    static constexpr int kListId = 1351;

    // Reads the items through the connect string; a failure is reported and leaves the list empty.
    CSelectComponentDlg(ComponentType type, const QString& connectString,
                        QWidget* parent = nullptr);

    struct Choice {
        QString name;
        ComponentRides rides;
        qint32 inUseDate = 0; // a date number; 0 when never set
    };
    // The chosen item; none when the list is empty.
    std::optional<Choice> Chosen() const;

private:
    ComponentType m_type;
    QComboBox* m_items;
};
