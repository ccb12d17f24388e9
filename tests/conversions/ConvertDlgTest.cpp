// The six unit conversion dialogs over a conversion service created as the program creates it:
// the conversions from each kind of field, the calorie fields, the field changed last, bad text
// and a missing service.
#include "tests/measurix/MeasurixFixture.h"
#include "tests/setup/DialogDriver.h"
#include "tests/support/ScriptedPrompts.h"

#include "app/MainFrame.h"
#include "conversions/ConversionCommands.h"
#include "conversions/ConversionDefs.h"
#include "conversions/ConvertDlg.h"
#include "core/AppState.h"
#include "core/UnitPrefs.h"

#include <QLineEdit>
#include <map>

namespace {

using conversions::ConversionDialogs;
using conversions::FindConversionDialog;

// The dialogs run over m_obj, the conversion service the fixture creates. `prompts` captures every
// message the dialogs show, so tests can assert on them.
class ConvertDlgTest : public MeasurixFixture {
protected:
    // FindConversionDialog's result is dereferenced without a check, so dialogId must be one of
    // the defined dialogs. The returned pointer owns the dialog, which is destroyed when it leaves
    // scope, so each loop pass starts fresh.
    std::unique_ptr<CConvertDlg> Open(int dialogId, IUnitUtilsObj* service) {
        auto dlg = std::make_unique<CConvertDlg>(*FindConversionDialog(dialogId), service);
        dlg->show();
        return dlg;
    }
    // Keys each line edit by its object name read as an int, which is how control ids are matched
    // here. A name that is not a number maps to 0.
    static std::map<int, QString> Fields(QWidget& dlg) {
        std::map<int, QString> texts;
        for (QLineEdit* edit : dlg.findChildren<QLineEdit*>())
            texts[edit->objectName().toInt()] = edit->text();
        return texts;
    }
    ScriptedPrompts prompts;
};

// Only the controls listed in `expected` are checked, so a case may leave fields out.
struct SCase {
    int dialog;
    int source;
    const char* value;
    std::map<int, QString> expected;
};

TEST_F(ConvertDlgTest, ConvertFillsEveryOtherFieldFromTheChangedOne) {
    // Texts compare exactly, so each field's number of decimals is part of the expectation, as
    // '1.6' beside '1609.34' shows. Several cases in one dialog start from different fields to
    // cover each direction.
    const SCase cases[] = {
        {174, 1168, "1", {{1172, "1.6"}, {1170, "5280"}, {1171, "63360"}, {1173, "1609.34"}}},
        {174, 1175, "1000000", {{1168, "0.62"}, {1173, "1000"}, {1172, "1"}}},
        {210, 1185, "100", {{1186, "212"}, {1187, "373.15"}}},
        {210, 1185, "-40", {{1186, "-40"}, {1187, "233.15"}}},
        {208, 1180, "1000", {{1177, "0.26"}, {1178, "1"}, {1179, "33.81"}}},
        {209, 1182, "1", {{1181, "0.45"}, {1183, "16"}, {1184, "453.59"}}},
        {211, 1192, "100", {{1189, "6.89"}, {1191, "689.47"}, {1190, "7.03"}, {1188, "6.8"}}},
        // The two gram fields have no conversion between them: the other one becomes 0.
        {212, 1195, "9", {{1193, "81"}, {1194, "0"}}},
        {212, 1194, "10", {{1193, "40"}, {1195, "0"}}},
        {212, 1193, "100", {{1194, "25"}, {1195, "11.11"}}},
    };
    // A new dialog for each case, so the field changed last in one case cannot become the source
    // of the next.
    for (const SCase& c : cases) {
        auto dlg = Open(c.dialog, m_obj);
        TypeInto(*dlg, c.source, QString::fromLatin1(c.value));
        Click(*dlg, CConvertDlg::kConvertButton);
        const std::map<int, QString> shown = Fields(*dlg);
        for (const auto& [control, text] : c.expected)
            EXPECT_EQ(shown.at(control), text)
                << c.dialog << " from " << c.source << " field " << control;
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Walks every ordered pair of distinct fields in every dialog. A pair must have a conversion
// exactly when the two units do not both end in Grams.
TEST_F(ConvertDlgTest, EveryPairOfUnitsHasAMethodExceptTheTwoGramFields) {
    for (const auto& def : ConversionDialogs())
        for (const auto& from : def.fields)
            for (const auto& to : def.fields) {
                const bool grams = from.unit.ends_with("Grams") && to.unit.ends_with("Grams");
                if (from.control != to.control) {
                    EXPECT_EQ(conversions::HasConversion(from.unit, to.unit), !grams)
                        << from.unit << " to " << to.unit;
                }
            }
}

TEST_F(ConvertDlgTest, OnlyTheUsersTypingChoosesTheSource) {
    auto dlg = Open(174, m_obj);
    // With nothing typed, Convert leaves every field of dialog 174 at '0'.
    Click(*dlg, CConvertDlg::kConvertButton);
    for (const auto& [control, text] : Fields(*dlg))
        EXPECT_EQ(text, "0") << control;

    TypeInto(*dlg, 1168, "2");
    Click(*dlg, CConvertDlg::kConvertButton);
    EXPECT_EQ(Fields(*dlg).at(1172), "3.21");
    // The values the dialog wrote do not count as a change: miles stay the source.
    Click(*dlg, CConvertDlg::kConvertButton);
    EXPECT_EQ(Fields(*dlg).at(1168), "2");
    EXPECT_EQ(Fields(*dlg).at(1172), "3.21");

    // Typing makes 1172 the source now, and 1168 is recomputed from it.
    TypeInto(*dlg, 1172, "10");
    Click(*dlg, CConvertDlg::kConvertButton);
    EXPECT_EQ(Fields(*dlg).at(1168), "6.21");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ConvertDlgTest, BadTextOrNoServiceConvertsNothing) {
    // Text that is no number, 'inf' and empty text each bring the same single prompt and put focus
    // back on the field. Field 1186 keeps '32', its opening value.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("inf"), QString()}) {
        auto dlg = Open(210, m_obj);
        prompts.messages.clear();
        TypeInto(*dlg, 1185, text);
        Click(*dlg, CConvertDlg::kConvertButton);
        ASSERT_EQ(prompts.Texts(), QStringList{"Please enter a number."}) << text.toStdString();
        EXPECT_EQ(dlg->focusWidget(), Control<QLineEdit>(*dlg, 1185));
        EXPECT_EQ(Fields(*dlg).at(1186), "32");
    }

    // Without a service, 1186 opens at '0'. A conversion brings one 'not available' message and
    // leaves the typed text in place.
    auto dlg = Open(210, nullptr);
    prompts.messages.clear();
    TypeInto(*dlg, 1185, "100");
    Click(*dlg, CConvertDlg::kConvertButton);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("not available"));
    EXPECT_EQ(Fields(*dlg).at(1186), "0");
    EXPECT_EQ(Fields(*dlg).at(1185), "100");
}

TEST_F(ConvertDlgTest, TemperaturesBelowAbsoluteZeroAreRefusedInEveryScale) {
    const struct {
        int source;
        const char* value;
        const char* message;
    } refused[] = {
        {1185, "-300",
         "-300 Centigrade is below absolute zero, -273.15 Centigrade. No temperature is lower: "
         "enter one of at least -273.15 Centigrade."},
        {1186, "-460",
         "-460 Fahrenheit is below absolute zero, -459.67 Fahrenheit. No temperature is lower: "
         "enter one of at least -459.67 Fahrenheit."},
        {1187, "-0.01",
         "-0.01 Kelvin is below absolute zero, 0 Kelvin. No temperature is lower: enter one of at "
         "least 0 Kelvin."},
    };
    // Each scale is tried with a value just below its lower limit. The message text and the
    // Warning icon are matched exactly, focus returns to the typed field, and every other field
    // keeps its opening text.
    for (const auto& c : refused) {
        auto dlg = Open(210, m_obj);
        const std::map<int, QString> before = Fields(*dlg);
        prompts.messages.clear();
        TypeInto(*dlg, c.source, QString::fromLatin1(c.value));
        Click(*dlg, CConvertDlg::kConvertButton);
        ASSERT_EQ(prompts.messages.size(), 1) << c.value;
        EXPECT_EQ(prompts.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Warning);
        EXPECT_EQ(dlg->focusWidget(), Control<QLineEdit>(*dlg, c.source));
        // The other fields keep what they showed.
        for (const auto& [control, text] : Fields(*dlg))
            if (control != c.source)
                EXPECT_EQ(text, before.at(control)) << c.value << " field " << control;
    }

    // Absolute zero itself converts.
    const SCase lowest[] = {
        {210, 1187, "0", {{1185, "-273.15"}, {1186, "-459.67"}}},
        {210, 1185, "-273.15", {{1187, "0"}, {1186, "-459.67"}}},
    };
    // Values exactly at absolute zero must convert with no message, so the limit itself is
    // allowed.
    prompts.messages.clear();
    for (const SCase& c : lowest) {
        auto dlg = Open(c.dialog, m_obj);
        TypeInto(*dlg, c.source, QString::fromLatin1(c.value));
        Click(*dlg, CConvertDlg::kConvertButton);
        for (const auto& [control, text] : c.expected)
            EXPECT_EQ(Fields(*dlg).at(control), text) << c.value << " field " << control;
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
}

TEST_F(ConvertDlgTest, EveryDialogOpensWithFieldsThatAgree) {
    // The temperature dialog opens with three values that agree. Every other dialog opens with
    // every field at '0'.
    auto temperature = Open(210, m_obj);
    EXPECT_EQ(Fields(*temperature),
              (std::map<int, QString>{{1185, "0"}, {1186, "32"}, {1187, "273.15"}}));
    for (const auto& def : ConversionDialogs()) {
        if (def.dialogId == 210)
            continue;
        auto dlg = Open(def.dialogId, m_obj);
        for (const auto& [control, text] : Fields(*dlg))
            EXPECT_EQ(text, "0") << def.dialogId << " field " << control;
    }
}

TEST_F(ConvertDlgTest, EachCommandOpensItsDialogOverTheProgramsService) {
    // Builds a main frame with fresh state and unit preferences, then registers the conversion
    // commands over m_obj.
    CAppState state;
    CUnitPrefs units;
    CMainFrame frame(state, units);
    RegisterConversionCommands(frame, m_obj);
    frame.show();
    for (const auto& def : ConversionDialogs()) {
        bool shown = false;
        // WhenShown is set up before the command runs, so the callback drives the dialog and
        // closes it with Exit. `shown` proves that the command opened that dialog.
        WhenShown(def.dialogId, [&](QDialog& dlg) {
            shown = true;
            EXPECT_EQ(dlg.windowTitle(), QString::fromUtf16(def.caption));
            TypeInto(dlg, def.fields[0].control, "1");
            Click(dlg, CConvertDlg::kConvertButton);
            // Converting 1 from the first field must give a non-zero second field, which shows the
            // dialog received a working service.
            EXPECT_NE(Fields(dlg).at(def.fields[1].control), "0") << def.dialogId;
            Click(dlg, CConvertDlg::kExitButton);
        });
        EXPECT_TRUE(frame.Action(def.command)->isEnabled()) << def.command;
        frame.ExecuteCommand(def.command);
        EXPECT_TRUE(shown) << def.dialogId;
    }
}

// Each dialog is captured after converting 1 from its first field and saved as convert_ followed
// by its id.
TEST_F(ConvertDlgTest, Screenshots) {
    for (const auto& def : ConversionDialogs()) {
        auto dlg = Open(def.dialogId, m_obj);
        TypeInto(*dlg, def.fields[0].control, "1");
        Click(*dlg, CConvertDlg::kConvertButton);
        Screenshot(*dlg, QStringLiteral("convert_%1").arg(def.dialogId));
    }
}

} // namespace
