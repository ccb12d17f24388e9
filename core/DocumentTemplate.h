#pragma once
// A document type: its resource number (menu, icon, document string), its document and view
// classes, and the factories that make a new document and its view.

#include "core/DocumentTypes.h"

#include <QString>
#include <functional>
#include <memory>

class CDocument;
class CDocumentView;
class QWidget;

class CDocumentTemplate;

// The two factories a part of the program brings for one of its document types.
struct ViewFactory {
    std::function<std::unique_ptr<CDocument>()> makeDocument;
    std::function<CDocumentView*(CDocument& document, QWidget* parent)> makeView;
};

class CDocumentTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using ViewFactory = std::function<CDocumentView*(CDocument& document, QWidget* parent)>;

    CDocumentTemplate(int resourceId, QString documentClass, QString viewClass,
                      DocumentFactory makeDocument, ViewFactory makeView);

    int ResourceId() const { return m_resourceId; }
    QString DocumentClass() const { return m_documentClass; }
    QString ViewClass() const { return m_viewClass; }
    const CDocumentString& Strings() const { return m_strings; }

    // A new empty document numbered like "Calendar1", "Calendar2".
    std::unique_ptr<CDocument> CreateDocument();
    CDocumentView* CreateView(CDocument& document, QWidget* parent) const;

private:
    int m_resourceId;
    QString m_documentClass, m_viewClass;
    CDocumentString m_strings;
    DocumentFactory m_makeDocument;
    ViewFactory m_makeView;
    int m_untitled = 0;
};
