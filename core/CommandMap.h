#pragma once
// The commands one object answers: a handler per command number and, where the command is not
// always available, the test that says whether it is enabled now.

#include <functional>
#include <map>

class CCommandMap {
public:
    using Handler = std::function<void()>;
    using EnabledTest = std::function<bool()>;

    // Replaces what was there for this number. Without a test the command is always enabled.
    void Add(int id, Handler handler, EnabledTest enabled = {});
    void Remove(int id);

    bool Answers(int id) const { return m_entries.count(id) != 0; }
    bool IsEnabled(int id) const;
    // Runs the handler when the command is answered and enabled; false when nothing ran.
    bool Run(int id) const;

private:
    struct Entry {
        Handler handler;
        EnabledTest enabled;
    };
    std::map<int, Entry> m_entries;
};
