#pragma once
// What every document window's view offers the frame: the commands it answers and the three steps
// by which the program refreshes open windows. A view is a widget of any kind (a form, a scroll
// view) that also derives from this class; it reads the database when it draws.

#include "core/CommandRouter.h"
#include "core/Document.h"

class QWidget;

class CDocumentView : public ICommandTarget {
public:
    explicit CDocumentView(CDocument& document) : m_document(&document) {}
    ~CDocumentView() override = default;

    CDocument& Document() const { return *m_document; }
    // The view itself as a widget.
    virtual QWidget* ViewWidget() = 0;

    // Called once the view sits in its window.
    virtual void OnInitialUpdate() {}

    // Moves the view to the cyclist (see CDocument::ShowCyclist); true when what it shows changed
    // and it must read the database again.
    virtual bool ShowCyclist(qint32 id, const QString& name) {
        return m_document->ShowCyclist(id, name);
    }

    // Refresh steps. The ride editor reloads its lists; other views read the database again.
    virtual void ReloadLists() {}
    virtual void Recompute() {}
    // Repaints; a scroll view repaints its viewport.
    virtual void Redraw() = 0;

    bool AnswersCommand(int id) const override { return m_commands.Answers(id); }
    bool IsCommandEnabled(int id) const override { return m_commands.IsEnabled(id); }
    void OnCommand(int id) override { m_commands.Run(id); }

protected:
    // Declares a command this view answers; enabled while the view is active and the test holds.
    void AnswerCommand(int id, CCommandMap::Handler handler,
                       CCommandMap::EnabledTest enabled = {}) {
        m_commands.Add(id, std::move(handler), std::move(enabled));
    }

private:
    CDocument* m_document;
    CCommandMap m_commands;
};
