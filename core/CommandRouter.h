#pragma once
// Routes each command to the object that answers it: the active view first, then the
// application's handlers. A command nothing answers is disabled; a command marked "edit" in the
// command table is refused with string 10504 while a ride is being added or edited.

#include "core/CommandMap.h"

#include <QObject>

// What a view offers the router.
class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    virtual bool AnswersCommand(int id) const = 0;
    virtual bool IsCommandEnabled(int id) const = 0;
    virtual void OnCommand(int id) = 0;
};

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    using Handler = CCommandMap::Handler;
    using EnabledTest = CCommandMap::EnabledTest;
    using TargetProvider = std::function<ICommandTarget*()>;

    explicit CCommandRouter(QObject* parent = nullptr);

    // An application-level handler; it replaces any handler the command had.
    void RegisterAppCommand(int id, Handler handler, EnabledTest enabled = {});
    void UnregisterAppCommand(int id);
    bool HasAppHandler(int id) const { return m_app.Answers(id); }

    // Where the router finds the active view, asked anew at every command.
    void SetActiveTargetProvider(TargetProvider provider);

    bool IsEnabled(int id) const;
    // Runs an enabled command: refused by the edit guard, or given to the active view when it
    // answers, else to the application. False when the command did not run.
    bool Execute(int id);

    // For views and handlers whose enabled state changed: the frame updates its menus and buttons.
    void NotifyStateChanged();

signals:
    void CommandStateChanged();

private:
    ICommandTarget* ActiveTarget() const;

    CCommandMap m_app;
    TargetProvider m_provider;
};
