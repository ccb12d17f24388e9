#pragma once
// The ride editor's state, shared by the whole program for the run: whether the editor shows a
// ride, is adding or editing one, or is being built. Commands that change configuration or
// equipment, synchronise or back up the database read it and refuse while a ride is being added or
// edited.

#include <QObject>

// What the ride editor does once it shows a day: nothing, or the Add New, Edit or Delete command.
enum class RideAction { None = 0, Add = 1, Edit = 2, Delete = 3 };

class CRideEditState : public QObject {
    Q_OBJECT
public:
    bool Showing() const { return m_showing; }
    bool Adding() const { return m_adding; }
    bool Editing() const { return m_editing; }
    bool Creating() const { return m_creating; }
    bool AddingOrEditing() const { return m_adding || m_editing; }

    void SetShowing(bool on);
    // At most one of adding and editing is on: turning one on turns the other off.
    void SetAdding(bool on);
    void SetEditing(bool on);
    void SetCreating(bool on);
    // Every flag off, as at start-up.
    void Clear();

    // While a ride is being added or edited, shows the string with this number (caption
    // "Cranksheet", OK) and answers true: the caller then does nothing else.
    bool RefuseWhileEditing(int stringId) const;

signals:
    void Changed();

private:
    void Set(bool& flag, bool on);

    bool m_showing = false;
    bool m_adding = false;
    bool m_editing = false;
    bool m_creating = false;
};

// The one state of the run.
CRideEditState& RideEditState();
