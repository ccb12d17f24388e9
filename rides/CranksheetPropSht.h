#pragma once
// The sheet of the ride editor's four pages, embedded in the editor's form as a child window
// (not a dialog of its own); its pages are switched by their tabs.

#include <QRect>
#include <QTabWidget>

class CCranksheetPropPg;

class CCranksheetPropSht : public QTabWidget {
    Q_OBJECT
public:
    explicit CCranksheetPropSht(QWidget* form);

    QWidget* Form() const { return m_form; }
    void AddPage(CCranksheetPropPg* page, const QString& title);
    // Makes the sheet a visible child of the parent and records its client rectangle as created
    // and as current. False when it cannot be made.
    bool Create(QWidget* parent);
    // Refreshes and answers the current client rectangle.
    QRect ClientRect();
    QRect CreatedRect() const { return m_created; }
    void Move(int x, int y, int width, int height);

private:
    QWidget* m_form;
    QRect m_created;
    QRect m_current;
};
