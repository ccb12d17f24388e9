#pragma once
// The arguments of one IDispatch::Invoke call, read by parameter position the way a server's
// method takes them: positional arguments (in reverse order in rgvarg) and named ones (by parameter
// index in rgdispidNamedArgs) resolve to the same positions. Each getter converts with the
// automation rules and reports the rgvarg index of a bad argument through puArgErr.

#include "platform/com/Interfaces.h"

#include <QString>
#include <vector>

namespace platform::com {

class CDispatchArgs {
public:
    // paramCount: how many parameters the method has; all are required.
    CDispatchArgs(const DISPPARAMS* params, UINT paramCount, UINT* puArgErr);

    // S_OK when every parameter has exactly one argument; DISP_E_BADPARAMCOUNT,
    // DISP_E_PARAMNOTFOUND (a named argument of no such parameter, or one given twice) otherwise.
    HRESULT Check() const { return m_status; }

    HRESULT GetDouble(UINT position, double& out) const;
    HRESULT GetShort(UINT position, SHORT& out) const;
    HRESULT GetString(UINT position, QString& out) const;
    // An out double: a reference to a double (VT_BYREF | VT_R8), or to a variant that then becomes
    // a double (VT_BYREF | VT_VARIANT). out is null when the reference is null.
    HRESULT GetDoubleOut(UINT position, double*& out) const;

private:
    HRESULT Coerced(UINT position, VARTYPE vt, VARIANT& out) const;
    // Converts the argument to vt and hands it to take.
    template <class Take> HRESULT Read(UINT position, VARTYPE vt, Take take) const;
    HRESULT Fail(UINT position, HRESULT hr) const;

    const DISPPARAMS* m_params;
    UINT* m_argErr;
    HRESULT m_status = S_OK;
    std::vector<UINT> m_index; // rgvarg index of each parameter
};

// Fills excepInfo (when given) for a method that failed with hr and returns DISP_E_EXCEPTION, as a
// dual interface's Invoke reports its methods' failures.
HRESULT ReportInvokeFailure(EXCEPINFO* excepInfo, HRESULT hr, const QString& source);

} // namespace platform::com
