#pragma once
// What the ride editor's logic needs of a form or page: its controls' values by control number,
// and the user's actions on them. The widgets implement it over real controls; the logic never
// sees a widget.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// One entry of a drop-down list: the text shown and the key kept as item data.
struct ListEntry {
    QString text;
    int data = 0;
};

class IFormAccess {
public:
    virtual ~IFormAccess() = default;

    // Texts of edit fields and labels. Setting a value is never a user change.
    virtual QString Text(int id) const = 0;
    virtual void SetText(int id, const QString& text) = 0;
    // Check boxes and radio buttons.
    virtual bool Checked(int id) const = 0;
    virtual void SetChecked(int id, bool on) = 0;
    // Date and time pickers and the month calendar. A picker's value is invalid while its text
    // (Text) is empty or names no real date or time.
    virtual QDateTime DateTime(int id) const = 0;
    virtual void SetDateTime(int id, const QDateTime& value) = 0;
    // Sliders.
    virtual int Value(int id) const = 0;
    virtual void SetValue(int id, int value) = 0;
    // Drop-down lists, selected by item data; nothing selected is std::nullopt.
    virtual void SetListEntries(int id, const std::vector<ListEntry>& entries) = 0;
    virtual std::optional<int> SelectedData(int id) const = 0;
    virtual void SelectData(int id, std::optional<int> data) = 0;
    virtual bool IsListDropped(int id) const = 0;
    virtual void DropList(int id) = 0;
    // Pictures by bitmap number.
    virtual int Picture(int id) const = 0;
    virtual void SetPicture(int id, int bitmap) = 0;

    virtual bool IsEnabled(int id) const = 0;
    virtual void SetEnabled(int id, bool on) = 0;
    // Puts the keyboard focus into the control (bringing its page to the front).
    virtual void Focus(int id) = 0;
};

// The user's actions on a form's controls, as the widgets report them.
class IFormEvents {
public:
    virtual ~IFormEvents() = default;
    // The user changed a value: typed into a field, moved a picker, slider or spin control, chose
    // an entry of a list.
    virtual void OnUserChange(int id) { (void)id; }
    // Text typed into the edit part of a drop-down list.
    virtual void OnListTyped(int id) { (void)id; }
    virtual void OnFieldEntered(int id) { (void)id; }
    virtual void OnFieldLeft(int id) { (void)id; }
    // A button, check box or radio button clicked.
    virtual void OnClicked(int id) { (void)id; }
};
