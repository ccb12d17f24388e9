// Late-bound calls of UnitUtilsObj through IDispatch, and all 110 methods walked through the
// table of functions and through Invoke against the conversion library.
#include "tests/measurix/MeasurixFixture.h"

#include "platform/com/BStr.h"

namespace {

using measurix::CUnitConversions;
using platform::com::VariantOf;
using platform::com::VariantRefOf;

// Helpers on top of the registered fixture object for calling it late-bound by id or by name.
class MeasurixDispatch : public MeasurixFixture {
protected:
    // Invokes method `id` with (x, &out, iprec) given as a client passes them: in reverse order.
    HRESULT Call(DISPID id, VARIANT value, double& out, VARIANT precision,
                 WORD flags = DISPATCH_METHOD) {
        // IDispatch takes positional arguments last-first: rgvarg[0] is iprec and rgvarg[2] is x;
        // `out` goes by reference so the method writes straight into it.
        VARIANT args[3] = {precision, VariantRefOf(&out), value};
        DISPPARAMS params{args, nullptr, 3, 0};
        VARIANT result;
        VariantInit(&result);
        // Seeded with 99 and a cleared EXCEPINFO so a test can see whether Invoke wrote them.
        m_argErr = 99;
        m_excep = EXCEPINFO{};
        const HRESULT hr = m_obj->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result,
                                         &m_excep, &m_argErr);
        // A conversion answers only through the out reference and the HRESULT; the result VARIANT
        // must stay empty.
        EXPECT_EQ(result.vt, VT_EMPTY);
        return hr;
    }
    // Typed overload: x goes as a double and the precision as a 16-bit integer.
    HRESULT Call(DISPID id, double x, double& out, SHORT iprec) {
        return Call(id, VariantOf(x), out, VariantOf(iprec));
    }

    // The HRESULT of the lookup is kept in m_lastHr; the id is returned as the object wrote it,
    // DISPID_UNKNOWN for an unknown name.
    DISPID IdOf(const char16_t* name) {
        LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
        DISPID id = 0;
        m_lastHr = m_obj->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        return id;
    }

    UINT m_argErr = 0;
    EXCEPINFO m_excep{};
    HRESULT m_lastHr = S_OK;
};

TEST_F(MeasurixDispatch, CallsByNameAndById) {
    // Name lookup ignores case, as the lowercase lookup below shows, and the id of a method does
    // not depend on how it was written.
    const DISPID id = IdOf(u"PSIToKiloPascal");
    EXPECT_EQ(m_lastHr, S_OK);
    EXPECT_EQ(id, 72);
    EXPECT_EQ(IdOf(u"psitokilopascal"), 72);
    double out = 0;
    EXPECT_EQ(Call(id, 1, out, 2), S_OK);
    EXPECT_EQ(out, 6.89);
    // Id 1 is MilesToKilometers: one mile at two decimals gives 1.60.
    EXPECT_EQ(Call(1, 1, out, 2), S_OK);
    EXPECT_EQ(out, 1.60);

    // Arguments as a script passes them: the value as text, the precision as a 32-bit integer.
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"212");
    // Invoke coerces its arguments: the text "212" becomes a double and the 32-bit precision
    // becomes the 16-bit one the method takes.
    EXPECT_EQ(Call(IdOf(u"FahrenheitToCentigrade"), text, out, VariantOf(LONG(1))), S_OK);
    EXPECT_EQ(out, 100.0);
    // Frees the BSTR allocated above.
    VariantClear(&text);
}

TEST_F(MeasurixDispatch, ParameterNamesAndNamedArguments) {
    LPOLESTR names[4] = {const_cast<LPOLESTR>(u"MilesToKilometers"), const_cast<LPOLESTR>(u"IPREC"),
                         const_cast<LPOLESTR>(u"dInVal"), const_cast<LPOLESTR>(u"speed")};
    DISPID ids[4] = {};
    // Names after the first are parameter names: IPREC matches iprec regardless of case and dInVal
    // is parameter 0; the unknown "speed" makes the whole call DISP_E_UNKNOWNNAME, yet the known
    // ids are still filled in.
    EXPECT_EQ(m_obj->GetIDsOfNames(IID_NULL, names, 4, LOCALE_USER_DEFAULT, ids),
              DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], DISPID_UNKNOWN);

    // MilesToKilometers(dOutVal:=out, iprec:=3, dInVal:=10)
    double out = 0;
    // With named arguments rgdispidNamedArgs[i] gives the parameter of rgvarg[i], so the order is
    // free: here out, precision, then value.
    VARIANT args[3] = {VariantRefOf(&out), VariantOf(SHORT(3)), VariantOf(10.0)};
    DISPID named[3] = {1, 2, 0};
    DISPPARAMS params{args, named, 3, 3};
    // Result, EXCEPINFO and argument-error pointers may all be null.
    EXPECT_EQ(m_obj->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(out, 16.093);
}

TEST_F(MeasurixDispatch, BadCallsHaveTheirCodes) {
    EXPECT_EQ(IdOf(u"MilesToLightYears"), DISPID_UNKNOWN);
    EXPECT_EQ(m_lastHr, DISP_E_UNKNOWNNAME);
    EXPECT_EQ(IdOf(u"Miles\u00e4ToKilometers"), DISPID_UNKNOWN);

    double out = -1;
    // Valid ids run from 1 to 110, so 0 and 111 miss; putting a property on a method misses too.
    EXPECT_EQ(Call(0, 1, out, 2), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(111, 1, out, 2), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(1, VariantOf(1.0), out, VariantOf(SHORT(2)), DISPATCH_PROPERTYPUT),
              DISP_E_MEMBERNOTFOUND);
    // A proper call right after the refused ones still succeeds.
    EXPECT_EQ(Call(1, 1, out, 2), S_OK);

    // 40000 does not fit the 16-bit precision; m_argErr 0 is the index of the precision in the
    // reversed rgvarg.
    EXPECT_EQ(Call(1, VariantOf(1.0), out, VariantOf(LONG(40000))), DISP_E_OVERFLOW);
    EXPECT_EQ(m_argErr, 0u);
    VARIANT word;
    VariantInit(&word);
    word.vt = VT_BSTR;
    word.bstrVal = SysAllocString(u"one");
    // "one" cannot become a double; m_argErr 2 is the index of the value.
    EXPECT_EQ(Call(1, word, out, VariantOf(SHORT(2))), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(m_argErr, 2u);
    VariantClear(&word);

    VARIANT twoArgs[2] = {VariantOf(SHORT(2)), VariantOf(1.0)};
    DISPPARAMS two{twoArgs, nullptr, 2, 0};
    EXPECT_EQ(m_obj->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &two, nullptr, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // riid must be IID_NULL; any other interface is refused with that code even though the
    // argument count is wrong as well.
    EXPECT_EQ(m_obj->Invoke(1, IID_IDispatch, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);

    // A null out reference reaches the method, which refuses it; Invoke reports that as an
    // exception carrying the method's code.
    VARIANT args[3] = {VariantOf(SHORT(2)), VariantRefOf(nullptr), VariantOf(1.0)};
    DISPPARAMS nullOut{args, nullptr, 3, 0};
    EXCEPINFO excep{};
    EXPECT_EQ(m_obj->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &nullOut, nullptr, &excep, nullptr),
              DISP_E_EXCEPTION);
    // The method's own E_POINTER comes back in scode, with the prog ID as source; the caller frees
    // both BSTRs.
    EXPECT_EQ(excep.scode, E_POINTER);
    EXPECT_EQ(platform::com::BstrToQString(excep.bstrSource), "Measurix.UnitUtilsObj");
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);

    // Seeded with 9 so a write of 0 (no type information) is visible.
    UINT count = 9;
    EXPECT_EQ(m_obj->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

// Each method as a client bound to the binary layout reaches it: the object's first word points at
// its table of functions, IDispatch fills slots 0 to 6 and the conversions follow in id order.
using RawConversion = HRESULT (*)(IUnitUtilsObj*, double, double*, SHORT);
using RawGetTypeInfoCount = HRESULT (*)(IUnitUtilsObj*, UINT*);

// Slot 3 is GetTypeInfoCount, right after the three IUnknown slots; conversion id n sits at slot
// kDispatchSlotCount + n - 1, so id 1 follows the last IDispatch slot.
TEST_F(MeasurixDispatch, AllMethodsAgreeWithTheLibraryThroughVtableAndInvoke) {
    void** vtable = *reinterpret_cast<void***>(m_obj);
    UINT count = 9;
    EXPECT_EQ(reinterpret_cast<RawGetTypeInfoCount>(vtable[3])(m_obj, &count), S_OK);
    EXPECT_EQ(count, 0u);

    for (const measurix::SConversion& c : CUnitConversions::All()) {
        SCOPED_TRACE(std::string(c.name));
        const std::u16string name(c.name.begin(), c.name.end());
        // ASSERT because the vtable slot below is derived from this id.
        ASSERT_EQ(IdOf(name.c_str()), c.id);
        const auto method = reinterpret_cast<RawConversion>(vtable[kDispatchSlotCount + c.id - 1]);
        for (double x : {0.0, 1.0, -12.345, 1234.5678}) {
            for (SHORT p : {0, 2, 5, 12}) {
                // Both paths must equal the library's own result exactly, for zero, negative and
                // fractional inputs and precisions up to 12.
                const double expected = CUnitConversions::Convert(c, x, p);
                // NaN never compares equal, so an output the call did not write fails the check.
                double byVtable = NAN;
                double byInvoke = NAN;
                EXPECT_EQ(method(m_obj, x, &byVtable, p), S_OK);
                EXPECT_EQ(Call(c.id, x, byInvoke, p), S_OK);
                EXPECT_EQ(byVtable, expected) << x << " to " << p;
                EXPECT_EQ(byInvoke, expected) << x << " to " << p;
            }
        }
    }
}

} // namespace
