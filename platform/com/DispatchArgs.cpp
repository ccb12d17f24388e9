/*
 * Every parameter position is resolved to an rgvarg index once, in the constructor, and each
 * getter reads through that table. A failed check stays in m_status and every getter returns it.
 * Getters convert into a local variant, and failures point puArgErr at the bad argument's rgvarg
 * index.
 */
#include "platform/com/DispatchArgs.h"

#include "platform/com/BStr.h"
#include "platform/com/ResultCodes.h"

namespace platform::com {

namespace {
constexpr UINT kMissing = ~0u;
} // namespace

CDispatchArgs::CDispatchArgs(const DISPPARAMS* params, UINT paramCount, UINT* puArgErr)
    : m_params(params), m_argErr(puArgErr), m_index(paramCount, kMissing) {
    const UINT count = params ? params->cArgs : 0;
    const UINT named = params ? params->cNamedArgs : 0;
    // Every parameter is required, so the argument count must match exactly. Null arrays with
    // nonzero counts are rejected before any indexing.
    if (count != paramCount || named > count || (count > 0 && !params->rgvarg) ||
        (named > 0 && !params->rgdispidNamedArgs)) {
        m_status = DISP_E_BADPARAMCOUNT;
        return;
    }
    for (UINT i = 0; i < named; ++i) {
        const DISPID p = params->rgdispidNamedArgs[i];
        // A negative, out-of-range or repeated named dispid fails. i is also that argument's
        // rgvarg index, since named arguments come first.
        if (p < 0 || UINT(p) >= paramCount || m_index[UINT(p)] != kMissing) {
            m_status = DISP_E_PARAMNOTFOUND;
            if (m_argErr)
                *m_argErr = i;
            return;
        }
        m_index[UINT(p)] = i;
    }
    // The positional arguments fill the remaining parameters from the first, read from the end.
    UINT next = count;
    // Example: three parameters and one named argument, for parameter 1, at rgvarg[0]. The index
    // becomes {missing, 0, missing}, then parameter 0 takes 2 and parameter 2 takes 1.
    for (UINT& index : m_index)
        if (index == kMissing)
            index = --next;
}

HRESULT CDispatchArgs::Fail(UINT position, HRESULT hr) const {
    if (m_argErr && position < m_index.size())
        *m_argErr = m_index[position];
    return hr;
}

HRESULT CDispatchArgs::Coerced(UINT position, VARTYPE vt, VARIANT& out) const {
    // Initialised before any early return, so Read's VariantClear is valid on every path.
    VariantInit(&out);
    if (FAILED(m_status) || position >= m_index.size())
        return FAILED(m_status) ? m_status : DISP_E_PARAMNOTFOUND;
    const HRESULT hr = VariantChangeType(&out, &m_params->rgvarg[m_index[position]], 0, vt);
    // Any conversion failure except overflow is reported as a type mismatch.
    return FAILED(hr) ? Fail(position, hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH) : S_OK;
}

template <class Take> HRESULT CDispatchArgs::Read(UINT position, VARTYPE vt, Take take) const {
    VARIANT v;
    const HRESULT hr = Coerced(position, vt, v);
    if (SUCCEEDED(hr))
        take(v);
    VariantClear(&v);
    return hr;
}

HRESULT CDispatchArgs::GetDouble(UINT position, double& out) const {
    return Read(position, VT_R8, [&out](const VARIANT& v) { out = v.dblVal; });
}

HRESULT CDispatchArgs::GetShort(UINT position, SHORT& out) const {
    return Read(position, VT_I2, [&out](const VARIANT& v) { out = v.iVal; });
}

HRESULT CDispatchArgs::GetString(UINT position, QString& out) const {
    return Read(position, VT_BSTR, [&out](const VARIANT& v) { out = BstrToQString(v.bstrVal); });
}

HRESULT CDispatchArgs::GetDoubleOut(UINT position, double*& out) const {
    out = nullptr;
    if (FAILED(m_status) || position >= m_index.size())
        return FAILED(m_status) ? m_status : DISP_E_PARAMNOTFOUND;
    VARIANT& arg = m_params->rgvarg[m_index[position]];
    if (arg.vt == (VT_BYREF | VT_R8)) {
        out = arg.pdblVal;
        return S_OK;
    }
    if (arg.vt == (VT_BYREF | VT_VARIANT)) {
        // A null variant reference succeeds with out left null. Otherwise its old contents are
        // cleared and it becomes a zero double that the method writes through out.
        if (arg.pvarVal) {
            VariantClear(arg.pvarVal);
            arg.pvarVal->vt = VT_R8;
            arg.pvarVal->dblVal = 0;
            out = &arg.pvarVal->dblVal;
        }
        return S_OK;
    }
    return Fail(position, DISP_E_TYPEMISMATCH);
}

HRESULT ReportInvokeFailure(EXCEPINFO* excepInfo, HRESULT hr, const QString& source) {
    if (excepInfo) {
        *excepInfo = EXCEPINFO{};
        excepInfo->scode = hr;
        excepInfo->bstrSource = AllocBstr(source);
        excepInfo->bstrDescription = AllocBstr(ResultCodeMessage(hr));
    }
    return DISP_E_EXCEPTION;
}

} // namespace platform::com
