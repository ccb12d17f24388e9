#pragma once
// The Select A Course dialog of the course report: a list of every course (the first selected)
// and the day from which the report lists rides. The day follows the chosen course: the cyclist's
// first ride on it, or the day given when the cyclist has not ridden it.

#include <QDate>
#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;

class CSelectCourseDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 152;
    static constexpr int kPromptId = 1141;
    static constexpr int kCourseListId = 1142;
    static constexpr int kDateId = 1002;

    // Reads the courses through the connect string; a failure is reported and leaves the list
    // empty.
    CSelectCourseDlg(const QString& connectString, qint32 cyclistId, const QDate& noRide,
                     QWidget* parent = nullptr);

    // The chosen course's ID, none when the list is empty.
    std::optional<qint32> CourseId() const;
    QString CourseName() const;
    QDate StartDate() const;

private:
    // Puts the day on the cyclist's first ride on the chosen course.
    void ShowFirstRide();

    QString m_connect;
    qint32 m_cyclistId;
    QDate m_noRide;
    QComboBox* m_courses;
    QDateEdit* m_date;
};
