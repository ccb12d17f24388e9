#pragma once
// The Ride Notes page's contents: a free text of at most 1275 characters, stored over five text
// columns of 255 characters (Notes, NotesExt to NotesExt4). Line breaks are stored as carriage
// return and line feed and count as two characters. Typing beyond the limit is refused, so no
// note is ever cut short when it is stored.

#include "rides/RidePageLogic.h"

#include <QStringList>

class CRideNotes : public CRidePageLogic {
public:
    static constexpr int kMaxLength = 1275;
    static constexpr int kColumnLength = 255;

    CRideNotes(IFormAccess& form, const CAppState& app, const CUnitPrefs& units);

    // The stored form of a typed text (line breaks as CR LF) and back.
    static QString ToStored(const QString& typed);
    static QString ToTyped(const QString& stored);
    // The five column values of a stored text; characters from 1275 on are not kept.
    static QStringList Split(const QString& stored);
    // The stored text of a ride's five note columns, and the text written over them.
    static QString ReadStored(const CCranksheetSet& ride);
    static void WriteStored(CCranksheetSet& ride, const QString& stored);

    void Clear() override;
    void Fill(const CCranksheetSet& ride) override;
    void Enable(bool on) override;
    bool CheckForSave() override { return true; }
    bool WriteToRecord(CCranksheetSet& ride, QString* error) override;

    void OnUserChange(int id) override;

private:
    void Show(const QString& typed);

    QString m_shown;    // the text as the page showed it when it was filled or cleared
    QString m_accepted; // the text as it stood after the last accepted change
};
