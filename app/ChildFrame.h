#pragma once
// The frame of every document window: it holds the window's document and view, shows the
// document's title and deletes both when it closes.

#include <QMdiSubWindow>
#include <memory>

class CDocument;
class CDocumentTemplate;
class CDocumentView;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // Takes the document; the view is made by the template as a child of this frame.
    CChildFrame(CDocumentTemplate& type, std::unique_ptr<CDocument> document,
                QWidget* parent = nullptr);
    ~CChildFrame() override;

    CDocumentTemplate& Type() const { return *m_type; }
    CDocument& Document() const { return *m_document; }
    // Null when the template could not make one.
    CDocumentView* View() const { return m_view; }

private:
    CDocumentTemplate* m_type;
    std::unique_ptr<CDocument> m_document;
    CDocumentView* m_view = nullptr;
};
