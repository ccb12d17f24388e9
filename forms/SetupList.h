#pragma once
// What a setup list does, apart from showing it: reading the names of its table, choosing the key
// of a new row, handing the selected name to the edit dialog, deleting, and re-reading the list
// after a change until the saved name is in it. Driven by one row of the setup tables.

#include "forms/SetupDefs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CAppState;

struct SetupEntry {
    QString name;
    qint32 key = 0;
    qint32 rank = 0; // the sort order, for lists that have one
};

class CSetupList {
public:
    // After a change the list is read again until the saved name shows, at most this many times,
    // pausing between two reads: a row written through one connection can take a moment to show
    // through another.
    static constexpr int kMaxReReads = 100;
    static constexpr int kReReadPauseMs = 100;

    // Shows the edit dialog; true when it ended with OK.
    using EditRunner = std::function<bool()>;
    using Pause = std::function<void(int milliseconds)>;

    CSetupList(const setup::ListDef& def, CAppState& state, const QString& connect = QString());

    const setup::ListDef& Def() const { return m_def; }
    CAppState& State() const { return m_state; }
    const QString& Connect() const { return m_connect; }

    // Reads the list; shows the list's open failure and answers false when it cannot.
    bool Open();
    // In the order of the list query; Names() is the list the duplicate test reads.
    const std::vector<SetupEntry>& Entries() const { return m_entries; }
    QStringList Names() const;
    // As a drop-down list shows them: by name, ignoring case.
    std::vector<SetupEntry> SortedByName() const;
    const SetupEntry* Find(const QString& name) const;
    const SetupEntry* FindKey(qint32 key) const;

    // The key for a new row: one above the last row's key of the key query and above every key
    // held in the list's key references, and at least 100. Nothing, with the open failure shown,
    // when a table cannot be read.
    std::optional<qint32> NextKey();

    // Add New: hands over "add" and the new key, runs the edit dialog, and re-reads after OK.
    void AddNew(const EditRunner& edit);
    // Edit: hands over the entry's name and key and "edit existing", runs the edit dialog, and
    // re-reads after OK. With no entry chosen (null) it says why nothing happens (false).
    bool Edit(const SetupEntry* selected, const EditRunner& edit);
    // Asks, then deletes the entry's row (found by its key) in one transaction and reads the list
    // again. True when a row was deleted. With no entry chosen it says why nothing happens.
    bool Delete(const SetupEntry* selected);
    bool DeletedAny() const { return m_deletedAny; }
    // The cyclist list's choice: the named row becomes the current cyclist.
    void SelectCurrent(const QString& name, qint32 key);

    // The pause between two re-reads (a sleep of the user-interface thread by default).
    void SetPause(Pause pause) { m_pause = std::move(pause); }
    // How many reads the last re-read made, failed ones included.
    int LastReReadAttempts() const { return m_lastAttempts; }

private:
    bool Fill(QString* error);
    // The highest key held in the references (-1 when none); false with the engine's message.
    bool HighestReference(qint64* highest, QString* error) const;
    void ReRead(const setup::Message& failure);
    void Run(const EditRunner& edit, const setup::Message& failure);
    // Why Edit or Delete did nothing: the list is empty, or no entry is chosen.
    void ExplainNothingChosen(const QString& action) const;

    const setup::ListDef& m_def;
    CAppState& m_state;
    QString m_connect;
    std::vector<SetupEntry> m_entries;
    bool m_reReadPending = false;
    bool m_deletedAny = false;
    int m_lastAttempts = 0;
    Pause m_pause;
};
