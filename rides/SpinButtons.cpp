/*
 * Two arrow buttons stacked beside a text field. Each click reads the whole number in the field,
 * steps it by one within the range, writes it back, and emits Stepped.
 */
#include "rides/SpinButtons.h"

#include "rides/RideMetrics.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

CSpinButtons::CSpinButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this)),
      m_min(minimum), m_max(maximum) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* b : {m_up, m_down}) {
        b->setArrowType(b == m_up ? Qt::UpArrow : Qt::DownArrow);
        // The arrows never take focus, so clicking them leaves the focus on the field where it
        // was.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow repeats the click, so a held arrow keeps stepping.
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        column->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    setFixedWidth(16);
}

void CSpinButtons::SetRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
}

void CSpinButtons::Step(int direction) {
    if (!isEnabled() || !m_buddy)
        return;
    const int now = CRideMetrics::LeadingInteger(m_buddy->text());
    const int next = std::clamp(now + direction, m_min, m_max);
    // Nothing is written or emitted only when the value is already at the range limit and the
    // field shows exactly that number. Example with maximum 10: "10" stays; "12" becomes "10"; "10
    // " is rewritten as "10".
    if (next == now && QString::number(now) == m_buddy->text())
        return;
    m_buddy->setText(QString::number(next));
    emit Stepped();
}
