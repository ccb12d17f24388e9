#pragma once
// An up-down control beside a number field: its arrows step the whole number in the field within
// a range. The field itself stays a plain text field, so what the user types there is checked
// when the field is left, as every other field of the ride editor.

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinButtons : public QWidget {
    Q_OBJECT
public:
    CSpinButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    QLineEdit* Buddy() const { return m_buddy; }
    int Minimum() const { return m_min; }
    int Maximum() const { return m_max; }
    void SetRange(int minimum, int maximum);
    // Moves the field's value one step (up for +1), staying within the range.
    void Step(int direction);

signals:
    // The field's text was changed by the arrows.
    void Stepped();

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min, m_max;
};
