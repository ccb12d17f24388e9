#pragma once
// The six pages of the System Configuration sheet. Each fills its controls from the settings when
// it is made, sets its changed flag at any change of a control, and on Apply writes what it edits
// into the application state or the unit preferences. A page finds its controls by number, so
// the numbers that repeat from page to page stay apart.

#include <QWidget>
#include <functional>
#include <map>
#include <span>

class CAppState;
class CUnitPrefs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace config {
struct BandField;
}

class CConfigPropPg : public QWidget {
public:
    // How much of the open windows must follow the page's change.
    enum class Refresh { Redraw, RetitleAndRedraw };

    CConfigPropPg(int dialogId, const QString& caption, Refresh refresh, QWidget* parent);

    const QString& Caption() const { return m_caption; }
    Refresh RefreshKind() const { return m_refresh; }
    bool Changed() const { return m_changed; }
    // Called at every change of the flag (the sheet enables Apply with it).
    void SetChangedHook(std::function<void()> hook) { m_changedHook = std::move(hook); }

    // Writes the page's fields into the settings and clears the changed flag; nothing without a
    // change. True when it wrote.
    bool Apply();

protected:
    virtual void Write() = 0;
    void SetChanged(bool changed);
    // Set-up changes of the controls are nobody's edits.
    void Watch(QComboBox* list);
    void Watch(QCheckBox* box);
    void Watch(QLineEdit* field);
    void Watch(QSpinBox* spin);
    void Watch(QTimeEdit* picker);

private:
    QString m_caption;
    Refresh m_refresh;
    bool m_changed = false;
    std::function<void()> m_changedHook;
};

// Dialog 193: the display units, with the bike speed and elevation rate units they give.
class CConfigUnitsPropPg final : public CConfigPropPg {
public:
    CConfigUnitsPropPg(CUnitPrefs& units, QWidget* parent);

protected:
    void Write() override;

private:
    void ShowDerived();

    CUnitPrefs& m_units;
    std::map<int, QComboBox*> m_lists; // by unit kind
    QLineEdit* m_bikeSpeed;
    QLineEdit* m_elevationRate;
};

// Dialog 194: the fifteen use items.
class CConfigUsesPropPg final : public CConfigPropPg {
public:
    CConfigUsesPropPg(CAppState& state, QWidget* parent);

protected:
    void Write() override;

private:
    CAppState& m_state;
    std::map<int, QCheckBox*> m_boxes; // by use item
};

// Dialog 157: the defaults of a new ride in the ride editor.
class CConfigDefaultsPropPg final : public CConfigPropPg {
public:
    CConfigDefaultsPropPg(CAppState& state, const CUnitPrefs& units, QWidget* parent);

protected:
    void Write() override;

private:
    // Fills a list from its table; false (the list keeps what it holds) when it cannot be read.
    bool FillList(QComboBox* list, int selectedId);

    CAppState& m_state;
    QTimeEdit* m_start;
    QTimeEdit* m_finish;
    QSpinBox* m_hours;
    QSpinBox* m_minutes;
    QSpinBox* m_seconds;
    QComboBox* m_difficulty;
    QComboBox* m_rideType;
    QCheckBox* m_recalc;
    // A list is written back only when it was filled and the user chose in it, so a stored
    // default is never lost to a list that could not be read.
    std::map<QComboBox*, bool> m_listFilled, m_listChosen;
};

// Dialogs 167 and 166: the limits of the mile or kilometre distance bands.
class CConfigDistPropPg final : public CConfigPropPg {
public:
    enum class Kind { Miles, Kilometres };
    CConfigDistPropPg(CAppState& state, Kind kind, QWidget* parent);

protected:
    void Write() override;

private:
    double Limit(int band) const;

    CAppState& m_state;
    Kind m_kind;
    std::span<const config::BandField> m_fields;
    std::map<int, QLineEdit*> m_edits; // by control
};

// Dialog 206: the statistic shown on each of the calendar's four value lines.
class CConfigCalendarPropPg final : public CConfigPropPg {
public:
    CConfigCalendarPropPg(CAppState& state, QWidget* parent);

protected:
    void Write() override;

private:
    CAppState& m_state;
    QComboBox* m_lines[4];
    // A line the user did not choose in keeps its setting, even one no entry shows.
    bool m_chosen[4] = {};
};
