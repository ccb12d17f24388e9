#include "measurix/UnitUtilsObj.h"

#include "platform/com/DispatchArgs.h"

#include <string>

namespace measurix {

namespace {

using Method = HRESULT (STDMETHODCALLTYPE IUnitUtilsObj::*)(double, double*, SHORT);

// The interface's methods in dispatch-id order: Invoke calls through the table of functions, as a
// client bound early would.
#define MX_METHOD_POINTER(id, name, ...) &IUnitUtilsObj::name,
constexpr Method kMethods[] = {MEASURIX_CONVERSIONS(MX_METHOD_POINTER)};
#undef MX_METHOD_POINTER
static_assert(std::size(kMethods) == kConversionCount);

// The parameter names every method shares, by position.
constexpr std::string_view kParameterNames[] = {"dInVal", "dOutVal", "iprec"};

// A name as the conversion table spells names: plain ASCII, else nothing.
std::string Ascii(LPCOLESTR name) {
    std::string out;
    for (; name && *name; ++name) {
        if (*name > 0x7F)
            return {};
        out += char(*name);
    }
    return out;
}

} // namespace

DISPID CUnitUtilsObj::MethodId(LPCOLESTR name) {
    const SConversion* c = CUnitConversions::Find(Ascii(name));
    return c ? c->id : DISPID_UNKNOWN;
}

DISPID CUnitUtilsObj::ParameterId(DISPID, LPCOLESTR name) {
    const std::string parameter = Ascii(name);
    for (std::size_t i = 0; i < std::size(kParameterNames); ++i)
        if (detail::SameName(kParameterNames[i], parameter))
            return DISPID(i);
    return DISPID_UNKNOWN;
}

HRESULT CUnitUtilsObj::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                              DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                              UINT* puArgErr) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!CUnitConversions::Find(dispIdMember) || !(wFlags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    const platform::com::CDispatchArgs args(pDispParams, std::size(kParameterNames), puArgErr);
    double value = 0;
    double* result = nullptr;
    SHORT precision = 0;
    HRESULT hr = args.Check();
    if (SUCCEEDED(hr))
        hr = args.GetDouble(0, value);
    if (SUCCEEDED(hr))
        hr = args.GetDoubleOut(1, result);
    if (SUCCEEDED(hr))
        hr = args.GetShort(2, precision);
    if (FAILED(hr))
        return hr;
    hr = (this->*kMethods[dispIdMember - 1])(value, result, precision);
    if (FAILED(hr))
        return platform::com::ReportInvokeFailure(pExcepInfo, hr,
                                                  QStringLiteral("Measurix.UnitUtilsObj"));
    // The methods return their value through the out argument only.
    VariantInit(pVarResult);
    return S_OK;
}

HRESULT CUnitUtilsObj::Convert(int id, double dInVal, double* dOutVal, SHORT iprec) {
    if (!dOutVal)
        return E_POINTER;
    *dOutVal = CUnitConversions::Convert(*CUnitConversions::Find(id), dInVal, iprec);
    return S_OK;
}

} // namespace measurix
