// Reading the arguments of a late-bound call by parameter position.
#include "platform/com/BStr.h"
#include "platform/com/DispatchArgs.h"

#include <gtest/gtest.h>

namespace {

using platform::com::CDispatchArgs;

// Arguments for a method (double value, double* out, short count), as a client passes them.
class DispatchArgsTest : public ::testing::Test {
protected:
    // Builds the three arguments the way a client fills DISPPARAMS, with the last parameter at
    // rgvarg[0].
    void SetUp() override {
        for (VARIANT& v : m_args)
            VariantInit(&v);
        // Reverse order: rgvarg[2] is the first parameter.
        m_args[2].vt = VT_R8;
        m_args[2].dblVal = 12.5;
        m_args[1].vt = VT_BYREF | VT_R8;
        m_args[1].pdblVal = &m_out;
        m_args[0].vt = VT_I4;
        m_args[0].lVal = 3;
        // The fields are rgvarg, the named-argument ids, the argument count and the named count:
        // three positional arguments and none named.
        m_params = {m_args, nullptr, 3, 0};
    }

    VARIANT m_args[3];
    double m_out = 0;
    DISPPARAMS m_params{};
    // Starts at 99 so a test can tell whether CDispatchArgs wrote an index into it.
    UINT m_argErr = 99;
};

TEST_F(DispatchArgsTest, PositionalArgumentsStandInReverse) {
    // The arguments are the call's parameters, the number of parameters the method takes, and
    // where to report the index of a bad argument. Check validates the counts before any getter is
    // used.
    CDispatchArgs args(&m_params, 3, &m_argErr);
    ASSERT_EQ(args.Check(), S_OK);
    double value = 0;
    SHORT count = 0;
    double* out = nullptr;
    // Getters take the parameter position, not the rgvarg index: position 0 reads rgvarg[2].
    EXPECT_EQ(args.GetDouble(0, value), S_OK);
    EXPECT_EQ(args.GetDoubleOut(1, out), S_OK);
    EXPECT_EQ(args.GetShort(2, count), S_OK);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(out, &m_out);
    EXPECT_EQ(count, 3);
}

TEST_F(DispatchArgsTest, NamedArgumentsFindTheirParameters) {
    // count given by name first, then value and out positionally.
    VARIANT args[3] = {m_args[0], m_args[1], m_args[2]};
    // Named arguments come first in rgvarg, in the order of their DISPIDs, and the positional ones
    // follow in reverse. Here args[0] is parameter 2, args[2] is position 0 and args[1] is
    // position 1.
    DISPID names[1] = {2};
    DISPPARAMS params{args, names, 3, 1};
    CDispatchArgs named(&params, 3, &m_argErr);
    ASSERT_EQ(named.Check(), S_OK);
    double value = 0;
    SHORT count = 0;
    EXPECT_EQ(named.GetDouble(0, value), S_OK);
    EXPECT_EQ(named.GetShort(2, count), S_OK);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(count, 3);

    // Naming one parameter twice, or naming an id beyond the parameter count, makes Check fail
    // with DISP_E_PARAMNOTFOUND.
    DISPID twice[2] = {2, 2};
    DISPPARAMS repeated{args, twice, 3, 2};
    EXPECT_EQ(CDispatchArgs(&repeated, 3, &m_argErr).Check(), DISP_E_PARAMNOTFOUND);
    DISPID unknown[1] = {7};
    DISPPARAMS beyond{args, unknown, 3, 1};
    EXPECT_EQ(CDispatchArgs(&beyond, 3, &m_argErr).Check(), DISP_E_PARAMNOTFOUND);
}

TEST_F(DispatchArgsTest, WrongCountsAndTypesAreRefused) {
    // Two arguments for three parameters, or a null rgvarg claiming three, both give
    // DISP_E_BADPARAMCOUNT. A null DISPPARAMS is accepted only when no parameters are expected.
    DISPPARAMS two{m_args, nullptr, 2, 0};
    EXPECT_EQ(CDispatchArgs(&two, 3, &m_argErr).Check(), DISP_E_BADPARAMCOUNT);
    DISPPARAMS missing{nullptr, nullptr, 3, 0};
    EXPECT_EQ(CDispatchArgs(&missing, 3, &m_argErr).Check(), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(CDispatchArgs(nullptr, 0, &m_argErr).Check(), S_OK);

    m_args[2].vt = VT_BSTR;
    // This string is allocated here, and the VariantClear at the end of the test frees it.
    m_args[2].bstrVal = SysAllocString(u"fast");
    CDispatchArgs args(&m_params, 3, &m_argErr);
    double value = 0;
    EXPECT_EQ(args.GetDouble(0, value), DISP_E_TYPEMISMATCH);
    // The error index is the rgvarg index, not the parameter position: position 0 lives at
    // rgvarg[2].
    EXPECT_EQ(m_argErr, 2u); // the rgvarg index of the bad argument
    double* out = nullptr;
    EXPECT_EQ(args.GetDoubleOut(0, out), DISP_E_TYPEMISMATCH); // a value is no reference
    m_args[0].lVal = 70000;
    SHORT count = 0;
    // 70000 exceeds SHORT's maximum of 32767. The reported index is 0, the rgvarg slot of position
    // 2.
    EXPECT_EQ(args.GetShort(2, count), DISP_E_OVERFLOW);
    EXPECT_EQ(m_argErr, 0u);
    VariantClear(&m_args[2]);
}

// When the out argument is a reference to a VARIANT, GetDoubleOut returns a pointer to that
// variant's dblVal. The checks after writing through it show the variant's type has become VT_R8.
TEST_F(DispatchArgsTest, OutValueMayBeAVariantReference) {
    VARIANT target;
    VariantInit(&target);
    target.vt = VT_BSTR;
    target.bstrVal = SysAllocString(u"old");
    m_args[1].vt = VT_BYREF | VT_VARIANT;
    m_args[1].pvarVal = &target;
    CDispatchArgs args(&m_params, 3, &m_argErr);
    double* out = nullptr;
    ASSERT_EQ(args.GetDoubleOut(1, out), S_OK);
    ASSERT_EQ(out, &target.dblVal);
    *out = 4.5;
    EXPECT_EQ(target.vt, VT_R8);
    EXPECT_EQ(target.dblVal, 4.5);
}

// ReportInvokeFailure fills the code, source and system message text and returns DISP_E_EXCEPTION.
// The two BSTRs then belong to the caller, hence the frees. A null EXCEPINFO still yields
// DISP_E_EXCEPTION.
TEST(DispatchFailure, FillsTheExceptionInfo) {
    EXCEPINFO info{};
    EXPECT_EQ(platform::com::ReportInvokeFailure(&info, E_POINTER, QStringLiteral("Server.Class")),
              DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_POINTER);
    EXPECT_EQ(platform::com::BstrToQString(info.bstrSource), "Server.Class");
    EXPECT_EQ(platform::com::BstrToQString(info.bstrDescription), "Invalid pointer");
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    EXPECT_EQ(platform::com::ReportInvokeFailure(nullptr, E_FAIL, QString()), DISP_E_EXCEPTION);
}

} // namespace
