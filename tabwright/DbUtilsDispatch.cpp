// Late-bound calls of DbUtilsObj: names to dispatch ids, and Invoke, which reads the arguments and
// calls the method through the interface's table of functions, as a client bound early would.
#include "tabwright/DbUtilsObj.h"

#include "platform/com/BStr.h"
#include "platform/com/DispatchArgs.h"

#include <variant>
#include <vector>

namespace tabwright {

namespace {

using platform::com::CBstr;
using platform::com::CDispatchArgs;

// The four shapes the methods come in.
using TextOut = HRESULT (STDMETHODCALLTYPE IDbUtilsObj::*)(BSTR, SHORT*);
using NoArgs = HRESULT (STDMETHODCALLTYPE IDbUtilsObj::*)();
using TextNumber = HRESULT (STDMETHODCALLTYPE IDbUtilsObj::*)(BSTR, SHORT);
using TextTextOut = HRESULT (STDMETHODCALLTYPE IDbUtilsObj::*)(BSTR, BSTR, SHORT*);

struct SMethod {
    const char16_t* name;
    std::vector<const char16_t*> parameters;
    std::variant<TextOut, NoArgs, TextNumber, TextTextOut> call;
};

// In dispatch-id order, from 1.
const SMethod kMethods[] = {
    {u"ConnToDbUsingDSN", {u"szConn", u"nRetVal"}, &IDbUtilsObj::ConnToDbUsingDSN},
    {u"CloseDBConn", {}, &IDbUtilsObj::CloseDBConn},
    {u"ExecuteDbInfoFile", {u"szInfoFile", u"nRetVal"}, &IDbUtilsObj::ExecuteDbInfoFile},
    {u"LogToFile", {u"szLogFname", u"nLogTrue"}, &IDbUtilsObj::LogToFile},
    {u"CloseLogFile", {}, &IDbUtilsObj::CloseLogFile},
    {u"CreateTable", {u"szTableNm", u"iRetVal"}, &IDbUtilsObj::CreateTable},
    {u"RemoveTable", {u"szTableNm", u"iRetVal"}, &IDbUtilsObj::RemoveTable},
    {u"AddField", {u"szTableNm", u"szFldInfo", u"iRetVal"}, &IDbUtilsObj::AddField},
    {u"AlterField", {u"szTableNm", u"szFldInfo", u"iRetVal"}, &IDbUtilsObj::AlterField},
    {u"RemoveField", {u"szTableNm", u"szFldInfo", u"iRetVal"}, &IDbUtilsObj::RemoveField},
    {u"CheckTableExist", {u"szTblNm", u"nRetVal"}, &IDbUtilsObj::CheckTableExist},
};

// Automation names are matched without regard to case.
bool SameName(const char16_t* known, LPCOLESTR name) {
    return name && QStringView(known).compare(QStringView(name), Qt::CaseInsensitive) == 0;
}

// The arguments of one call, read by parameter position.
class CCallArgs {
public:
    CCallArgs(DISPPARAMS* params, UINT count, UINT* argErr)
        : m_params(params), m_count(count), m_argErr(argErr), m_args(params, count, argErr) {}

    HRESULT Check() const { return m_args.Check(); }

    HRESULT Text(UINT position, CBstr& out) const {
        QString text;
        const HRESULT hr = m_args.GetString(position, text);
        if (SUCCEEDED(hr))
            out = CBstr(text);
        return hr;
    }

    HRESULT Number(UINT position, SHORT& out) const { return m_args.GetShort(position, out); }

    // An out 16-bit integer: a reference to one (VT_BYREF | VT_I2), or to a variant, which then
    // holds its present value as a 16-bit integer, so that a method that leaves the value alone
    // on success leaves it as the caller set it.
    HRESULT NumberOut(UINT position, SHORT*& out) const {
        out = nullptr;
        VARIANT& arg = m_params->rgvarg[Index(position)];
        if (arg.vt == (VT_BYREF | VT_I2)) {
            out = arg.piVal;
            return S_OK;
        }
        if (arg.vt == (VT_BYREF | VT_VARIANT) && arg.pvarVal) {
            VARIANT* target = arg.pvarVal;
            if (target->vt != VT_I2 && FAILED(VariantChangeType(target, target, 0, VT_I2)))
                return Fail(position);
            out = &target->iVal;
            return S_OK;
        }
        return Fail(position);
    }

private:
    // The rgvarg index of a parameter: named arguments by their parameter index, then the
    // positional ones, which fill the remaining parameters from the first and stand in reverse.
    UINT Index(UINT position) const {
        const UINT named = m_params->cNamedArgs;
        for (UINT i = 0; i < named; ++i)
            if (m_params->rgdispidNamedArgs[i] == DISPID(position))
                return i;
        UINT before = 0; // positional parameters ahead of this one
        for (UINT p = 0; p < position; ++p) {
            bool isNamed = false;
            for (UINT i = 0; i < named; ++i)
                isNamed = isNamed || m_params->rgdispidNamedArgs[i] == DISPID(p);
            before += isNamed ? 0 : 1;
        }
        return m_count - 1 - before;
    }

    HRESULT Fail(UINT position) const {
        if (m_argErr)
            *m_argErr = Index(position);
        return DISP_E_TYPEMISMATCH;
    }

    DISPPARAMS* m_params;
    UINT m_count;
    UINT* m_argErr;
    CDispatchArgs m_args;
};

// One overload per shape: read the arguments, then call through the table of functions.
HRESULT Call(IDbUtilsObj* self, TextOut method, const CCallArgs& args) {
    CBstr text;
    SHORT* out = nullptr;
    HRESULT hr = args.Text(0, text);
    if (SUCCEEDED(hr))
        hr = args.NumberOut(1, out);
    return FAILED(hr) ? hr : (self->*method)(text.Get(), out);
}

HRESULT Call(IDbUtilsObj* self, NoArgs method, const CCallArgs&) {
    return (self->*method)();
}

HRESULT Call(IDbUtilsObj* self, TextNumber method, const CCallArgs& args) {
    CBstr text;
    SHORT number = 0;
    HRESULT hr = args.Text(0, text);
    if (SUCCEEDED(hr))
        hr = args.Number(1, number);
    return FAILED(hr) ? hr : (self->*method)(text.Get(), number);
}

HRESULT Call(IDbUtilsObj* self, TextTextOut method, const CCallArgs& args) {
    CBstr table, info;
    SHORT* out = nullptr;
    HRESULT hr = args.Text(0, table);
    if (SUCCEEDED(hr))
        hr = args.Text(1, info);
    if (SUCCEEDED(hr))
        hr = args.NumberOut(2, out);
    return FAILED(hr) ? hr : (self->*method)(table.Get(), info.Get(), out);
}

} // namespace

DISPID CDbUtilsObj::MethodId(LPCOLESTR name) {
    for (std::size_t i = 0; i < std::size(kMethods); ++i)
        if (SameName(kMethods[i].name, name))
            return DISPID(i + 1);
    return DISPID_UNKNOWN;
}

DISPID CDbUtilsObj::ParameterId(DISPID method, LPCOLESTR name) {
    const std::vector<const char16_t*>& parameters = kMethods[method - 1].parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (SameName(parameters[i], name))
            return DISPID(i);
    return DISPID_UNKNOWN;
}

HRESULT CDbUtilsObj::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                            DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                            UINT* puArgErr) {
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (dispIdMember < 1 || std::size_t(dispIdMember) > std::size(kMethods) ||
        !(wFlags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    const SMethod& method = kMethods[dispIdMember - 1];
    const CCallArgs args(pDispParams, UINT(method.parameters.size()), puArgErr);
    HRESULT hr = args.Check();
    if (FAILED(hr))
        return hr;
    try {
        hr = std::visit([&](auto call) { return Call(this, call, args); }, method.call);
    } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    }
    if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW)
        return hr;
    if (FAILED(hr))
        return platform::com::ReportInvokeFailure(pExcepInfo, hr,
                                                  QStringLiteral("Tabwright.DbUtilsObj"));
    // The methods return their values through the out arguments only.
    if (pVarResult)
        VariantInit(pVarResult);
    return S_OK;
}

} // namespace tabwright
