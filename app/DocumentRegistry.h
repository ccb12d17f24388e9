#pragma once
// The document types the program has created, which of them are registered, and the open
// document windows of the frame's window area.

#include "core/DocumentTemplate.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <vector>

class CChildFrame;
class QMdiArea;

class CDocumentRegistry : public QObject {
    Q_OBJECT
public:
    explicit CDocumentRegistry(QMdiArea& area, QObject* parent = nullptr);
    ~CDocumentRegistry() override;

    // Creates a type; created types live as long as the registry.
    CDocumentTemplate& CreateType(int resourceId, const QString& documentClass,
                                  const QString& viewClass,
                                  CDocumentTemplate::DocumentFactory makeDocument,
                                  CDocumentTemplate::ViewFactory makeView);
    // Registering a type a second time changes nothing.
    void RegisterType(CDocumentTemplate& type);
    bool IsRegistered(const CDocumentTemplate& type) const;

    std::vector<CDocumentTemplate*> Types() const;           // in the order of creation
    std::vector<CDocumentTemplate*> RegisteredTypes() const; // in the order of registration
    // Several types share a resource number; the view class tells them apart.
    CDocumentTemplate* FindType(const QString& viewClass) const;

    // A new document of the type in a new window, shown and active; null when the document or
    // its view cannot be made.
    CChildFrame* OpenNewWindow(CDocumentTemplate& type);
    QList<CChildFrame*> OpenWindows() const;
    // Window > Cascade: every window restored, one title bar below and right of the one behind
    // it, all of one size that keeps the cascade inside the area; the active window stays in front.
    void CascadeWindows();

    // Over every open window: each moves to the cyclist (a window that moved reads the database
    // again), then the ride editor is retitled "Cranksheet Ride Editor" (retitle), reloads its
    // lists (reloadLists) and repaints (redraw); every other window reads the database again and
    // repaints (redraw).
    void RefreshAllWindows(bool retitle, bool reloadLists, bool redraw, qint32 cyclistId,
                           const QString& cyclistName);
    // Sends a registered window message to the open views of the type with this view class.
    void SendToViews(const QString& viewClass, QEvent::Type message);

private:
    QMdiArea* m_area;
    std::vector<std::unique_ptr<CDocumentTemplate>> m_types;
    std::vector<CDocumentTemplate*> m_registered;
};
