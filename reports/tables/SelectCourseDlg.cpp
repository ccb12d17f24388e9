/*
 * Builds the course picker of the course report: a course list read once from the Course table in
 * ID order, and a date field that follows the selection. Each course change queries the cyclist's
 * rides on that course and puts the day of the lowest ride ID, or the given no-ride day, into the
 * field; the user may still edit the date before accepting. The accessors read the widgets'
 * current state, so after exec they give what was accepted.
 */
#include "reports/tables/SelectCourseDlg.h"

#include "core/DateTimeUtil.h"
#include "db/Tables.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kOkId = 1, kCancelId = 2;

} // namespace

CSelectCourseDlg::CSelectCourseDlg(const QString& connectString, qint32 cyclistId,
                                   const QDate& noRide, QWidget* parent)
    : QDialog(parent), m_connect(connectString), m_cyclistId(cyclistId), m_noRide(noRide),
      m_courses(new QComboBox(this)), m_date(new QDateEdit(this)) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Report"));
    auto* prompt = new QLineEdit(QStringLiteral("Select A Course"), this);
    prompt->setObjectName(QString::number(kPromptId));
    prompt->setReadOnly(true);
    prompt->setFrame(false);
    m_courses->setObjectName(QString::number(kCourseListId));
    m_date->setObjectName(QString::number(kDateId));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // The no-ride day shows until ShowFirstRide runs below, and stays when the course list is
    // empty.
    m_date->setDate(noRide);

    CCourseSet courses(connectString);
    if (courses.Open(QStringLiteral("SELECT CourseID, CourseName FROM Course ORDER BY CourseID"))) {
        while (!courses.IsEOF()) {
            m_courses->addItem(courses.GetText(QStringLiteral("CourseName")),
                               courses.GetLong(QStringLiteral("CourseID")));
            if (!courses.MoveNext())
                break;
        }
    }
    if (!courses.LastError().isEmpty())
        platform::ShowError(courses.LastError());
    courses.Close();
    m_courses->setCurrentIndex(m_courses->count() > 0 ? 0 : -1);
    // The signal is connected only after the list is filled, so the first course's day comes from
    // this direct call.
    ShowFirstRide();
    connect(m_courses, &QComboBox::currentIndexChanged, this, [this] { ShowFirstRide(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOkId));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancelId));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(prompt);
    layout->addRow(m_courses);
    layout->addRow(QStringLiteral("Select A Date"), m_date);
    layout->addRow(buttons);
}

void CSelectCourseDlg::ShowFirstRide() {
    const auto course = CourseId();
    if (!course)
        return;
    CCranksheetSet rides(m_connect);
    QDate first = m_noRide;
    // The day is derived from the ride ID itself, and the lowest ID is taken as the first ride.
    if (rides.Open(QStringLiteral("SELECT ID FROM Rides WHERE CyclistID = ? AND Course = ? "
                                  "ORDER BY ID LIMIT 1"),
                   {m_cyclistId, *course})) {
        if (!rides.IsEOF()) {
            const int key = CDateTimeUtil::DateKeyFromRideId(rides.GetLong(QStringLiteral("ID")));
            const QDate day = CDateTimeUtil::DateFromDateKey(key);
            // A ride ID whose key gives no valid date leaves the no-ride day in place.
            if (day.isValid())
                first = day;
        }
    } else {
        // Here only a failed open is shown; the field then keeps the no-ride day, as it does when
        // the cyclist has no ride on the course.
        platform::ShowError(rides.LastError());
    }
    rides.Close();
    // Each call overwrites the field, so a date the user typed is replaced whenever the course
    // changes.
    m_date->setDate(first);
}

std::optional<qint32> CSelectCourseDlg::CourseId() const {
    // An empty list has index -1 and gives no ID rather than zero.
    if (m_courses->currentIndex() < 0)
        return std::nullopt;
    return m_courses->currentData().toInt();
}

QString CSelectCourseDlg::CourseName() const {
    return m_courses->currentText();
}

QDate CSelectCourseDlg::StartDate() const {
    return m_date->date();
}
