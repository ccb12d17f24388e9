#pragma once
// The controls of a form or page, found by the numbers they carry as object names: their values
// for the ride editor's logic (IFormAccess), and the user's actions on them reported to it
// (IFormEvents). Values the program sets never count as the user's changes.

#include "rides/FormAccess.h"

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

class CFormControls : public QObject, public IFormAccess {
    Q_OBJECT
public:
    explicit CFormControls(QWidget& container);

    // Finds every numbered control below the container and follows what the user does with it.
    void Attach();
    void SetEvents(IFormEvents* events) { m_events = events; }
    // Runs before the focus is put into a control (a page brings itself to the front).
    void SetReveal(std::function<void()> reveal) { m_reveal = std::move(reveal); }
    QWidget* Control(int id) const { return m_controls.value(id); }

    QString Text(int id) const override;
    void SetText(int id, const QString& text) override;
    bool Checked(int id) const override;
    void SetChecked(int id, bool on) override;
    QDateTime DateTime(int id) const override;
    void SetDateTime(int id, const QDateTime& value) override;
    int Value(int id) const override;
    void SetValue(int id, int value) override;
    void SetListEntries(int id, const std::vector<ListEntry>& entries) override;
    std::optional<int> SelectedData(int id) const override;
    void SelectData(int id, std::optional<int> data) override;
    bool IsListDropped(int id) const override;
    void DropList(int id) override;
    int Picture(int id) const override;
    void SetPicture(int id, int bitmap) override;
    bool IsEnabled(int id) const override;
    void SetEnabled(int id, bool on) override;
    void Focus(int id) override;

signals:
    // The program set a control's text (a label that repeats another can follow it).
    void TextSet(int id, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(int id, QWidget* control);
    // Reports a user action unless the program is setting values or another action is being
    // handled (a message box shown while a field is left moves the focus too).
    void Report(const std::function<void(IFormEvents&)>& action);

    QWidget& m_container;
    IFormEvents* m_events = nullptr;
    std::function<void()> m_reveal;
    QHash<int, QWidget*> m_controls;
    QHash<QObject*, int> m_ids;
    int m_setting = 0; // > 0 while the program sets values
};
