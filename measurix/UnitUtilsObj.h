#pragma once
// UnitUtilsObj, the one class of the Measurix server: the 110 conversions through the interface's
// table of functions and through late-bound dispatch by name or id. It holds no state.

#include "measurix/IUnitUtilsObj.h"
#include "platform/com/DispatchObject.h"

namespace measurix {

#define MX_IMPLEMENT_METHOD(id, name, ...)                                                         \
    HRESULT STDMETHODCALLTYPE name(double dInVal, double* dOutVal, SHORT iprec) override {         \
        return Convert(id, dInVal, dOutVal, iprec);                                                \
    }

class CUnitUtilsObj final
    : public platform::com::CDispatchObject<CUnitUtilsObj, IUnitUtilsObj, IID_IUnitUtilsObj> {
public:
    // Method names as the conversion table spells them, in any case; the parameters are dInVal,
    // dOutVal and iprec.
    static DISPID MethodId(LPCOLESTR name);
    static DISPID ParameterId(DISPID method, LPCOLESTR name);

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    MEASURIX_CONVERSIONS(MX_IMPLEMENT_METHOD)

private:
    static HRESULT Convert(int id, double dInVal, double* dOutVal, SHORT iprec);
};

#undef MX_IMPLEMENT_METHOD

} // namespace measurix
