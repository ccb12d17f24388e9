#pragma once
// The checks of a typed value that the ride editor and its pages run when a field is left, and
// the stricter reading of every field when a ride is saved. A failed check gives the corrected
// text to write back into the field and the message to show.

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>

class IFormAccess;

// String numbers of the entry check messages.
enum EntryMessage : int {
    kMsgOrder = 10670,
    kMsgNotNegative = 10676,
    kMsgTooLarge = 10701,
    kMsgWholeNumber = 10702,
    kMsgNumber = 10703,
    kMsgWholeOrBlank = 10704,
};

struct CheckResult {
    bool ok = true;
    QString text;      // the text to leave in the field: the original, or its correction
    int messageId = 0; // the string to show when the check failed

    static CheckResult Passed(const QString& text) { return {true, text, 0}; }
};

// How a field is read when the ride is saved: a number of zero or more, or a whole number within
// a range (which may be left blank).
struct SaveRule {
    enum Kind { Number, Integer, OptionalInteger };
    int id;
    Kind kind;
    qint64 min = 0;
    qint64 max = 0;
};

class CEntryChecks {
public:
    // A number of zero or more (distance, elevation, speeds, food).
    static CheckResult Number(const QString& text);
    // A whole number from 0 to max.
    static CheckResult WholeNumber(const QString& text, qint64 max);
    // A whole number that may be left blank (temperatures and wind speeds); winds may not be
    // negative.
    static CheckResult WholeNumberOrBlank(const QString& text, qint64 max, bool allowNegative);

    // The code of ValidateTimeText for the duration the three fields make, and its text. Hours are
    // not bounded here: an hour value beyond three digits is left to the range check on saving.
    static short DurationCode(qint64 hours, qint64 minutes, qint64 seconds, QString* text);
    // The codes of a date picker's and a clock picker's value, or of the text typed into it when
    // there is one; an empty picker passes.
    static short PickerDateCode(const QDateTime& value, const QString& typed, QString* text);
    static short PickerTimeCode(const QDateTime& value, const QString& typed, QString* text);

    // A failed check as every field reports it: the corrected text back into the field, the focus
    // into it and the check's message (OK only). Answers whether the check passed.
    static bool Report(IFormAccess& form, int id, const CheckResult& result);

    // The message a save shows for a field that breaks its rule; nothing when the text is fine.
    static std::optional<QString> SaveRuleMessage(const QString& text, const SaveRule& rule);
    // Reads the fields in order; at the first that breaks its rule, shows the message, puts the
    // focus into it and answers false.
    static bool CheckForSave(IFormAccess& form, std::span<const SaveRule> rules);
};
