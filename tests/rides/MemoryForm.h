/*
 * Implements IFormAccess over a map from control number to a Control record, which any setter
 * creates on first write. Getters on a number never written read one shared default record, so
 * they yield empty text, no check, no selection and enabled without adding an entry. A selection
 * is kept as an index into the control's entries: new entries clear it, and SelectData also copies
 * the chosen entry's text, as a drop-down list shows it.
 */
#pragma once
// A form held in memory, for testing the ride editor's logic without widgets: each control number
// keeps a text, a check mark, a date and time, a slider value, list entries with a selection, a
// picture and its enabled state. Records where the focus was put.

#include "rides/FormAccess.h"

#include <map>

class MemoryForm final : public IFormAccess {
public:
    struct Control {
        QString text;
        bool checked = false;
        QDateTime dateTime;
        int value = 0;
        std::vector<ListEntry> entries;
        int selected = -1;
        bool dropped = false;
        int picture = 0;
        bool enabled = true;
    };

    QString Text(int id) const override { return Get(id).text; }
    void SetText(int id, const QString& text) override { controls[id].text = text; }
    bool Checked(int id) const override { return Get(id).checked; }
    void SetChecked(int id, bool on) override { controls[id].checked = on; }
    QDateTime DateTime(int id) const override { return Get(id).dateTime; }
    void SetDateTime(int id, const QDateTime& value) override { controls[id].dateTime = value; }
    int Value(int id) const override { return Get(id).value; }
    void SetValue(int id, int value) override { controls[id].value = value; }
    void SetListEntries(int id, const std::vector<ListEntry>& entries) override {
        controls[id].entries = entries;
        // The old index would point into the replaced entries, so the selection goes back to none.
        controls[id].selected = -1;
    }
    std::optional<int> SelectedData(int id) const override {
        const Control& c = Get(id);
        if (c.selected < 0)
            return std::nullopt;
        return c.entries[c.selected].data;
    }
    void SelectData(int id, std::optional<int> data) override {
        Control& c = controls[id];
        c.selected = -1;
        // With no data the loop does not run, leaving no selection and empty text; if several
        // entries share the data, the last one is selected.
        for (size_t i = 0; data && i < c.entries.size(); ++i) {
            if (c.entries[i].data == *data)
                c.selected = static_cast<int>(i);
        }
        c.text = c.selected < 0 ? QString() : c.entries[c.selected].text;
    }
    bool IsListDropped(int id) const override { return Get(id).dropped; }
    void DropList(int id) override { controls[id].dropped = true; }
    int Picture(int id) const override { return Get(id).picture; }
    void SetPicture(int id, int bitmap) override { controls[id].picture = bitmap; }
    bool IsEnabled(int id) const override { return Get(id).enabled; }
    void SetEnabled(int id, bool on) override { controls[id].enabled = on; }
    void Focus(int id) override { focus = id; }

    std::map<int, Control> controls;
    int focus = 0;

private:
    const Control& Get(int id) const {
        // find is used instead of operator[] so a const read never inserts; the static record
        // answers for every unknown number.
        static const Control empty;
        auto it = controls.find(id);
        return it == controls.end() ? empty : it->second;
    }
};
