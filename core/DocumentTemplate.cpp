/*
 * Makes the documents and views of one document type from the factories it is given. The type's
 * document string is read once, at construction, and names each new document.
 */
#include "core/DocumentTemplate.h"

#include "core/Document.h"
#include "core/DocumentView.h"

CDocumentTemplate::CDocumentTemplate(int resourceId, QString documentClass, QString viewClass,
                                     DocumentFactory makeDocument, ViewFactory makeView)
    : m_resourceId(resourceId), m_documentClass(std::move(documentClass)),
      m_viewClass(std::move(viewClass)), m_strings(CDocumentString::ForType(resourceId)),
      m_makeDocument(std::move(makeDocument)), m_makeView(std::move(makeView)) {}

std::unique_ptr<CDocument> CDocumentTemplate::CreateDocument() {
    // A missing factory, or one that returns null, gives null without using up a number.
    std::unique_ptr<CDocument> doc = m_makeDocument ? m_makeDocument() : nullptr;
    if (!doc)
        return nullptr;
    doc->SetResourceId(m_resourceId);
    // The counter is raised before use, so the first title ends in 1. Numbers are never reused
    // while the template lives.
    doc->SetTitle(m_strings.docName + QString::number(++m_untitled));
    return doc;
}

CDocumentView* CDocumentTemplate::CreateView(CDocument& document, QWidget* parent) const {
    return m_makeView ? m_makeView(document, parent) : nullptr;
}
