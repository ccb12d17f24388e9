#pragma once
// A document: the data behind one document window. Documents read no files; each is created empty
// and fills itself from the database. Its one view draws it.

#include <QObject>
#include <QString>

class CDocument : public QObject {
    Q_OBJECT
public:
    explicit CDocument(QObject* parent = nullptr);

    // The number of the document type: it names the window's menu and document string.
    int ResourceId() const { return m_resourceId; }
    void SetResourceId(int id) { m_resourceId = id; }

    QString Title() const { return m_title; }
    void SetTitle(const QString& title);

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Called once before the window opens; a document fills itself from the database here.
    // False keeps the window from opening.
    virtual bool OnNewDocument() { return true; }

    // The cyclist whose data every window shows: the current one. A document of one cyclist's
    // data takes the cyclist it is given (its next recomputation reads that cyclist's rides) and
    // says whether that changed it; a document of no particular cyclist ignores it.
    virtual bool ShowCyclist(qint32 id, const QString& name) { return false; }

    // Asks the document's view to draw itself again.
    void UpdateAllViews();

signals:
    void TitleChanged(const QString& title);
    void ViewsNeedUpdate();

private:
    int m_resourceId = 0;
    QString m_title;
    bool m_modified = false;
};
