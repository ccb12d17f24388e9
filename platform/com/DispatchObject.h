#pragma once
// The common part of a server object with a dual interface: IUnknown, IDispatch and the interface
// itself on one table of functions, no type information (callers bind by name), and the names of
// GetIDsOfNames resolved by Derived, which provides
//     static DISPID MethodId(LPCOLESTR name);                    // DISPID_UNKNOWN when none
//     static DISPID ParameterId(DISPID method, LPCOLESTR name);  // its position, or DISPID_UNKNOWN
// and implements Invoke and the interface's own methods.

#include "platform/com/ServerModule.h"

namespace platform::com {

template <class Derived, class Interface, const IID& kInterfaceId>
class CDispatchObject : public CServerObject<Derived, Interface> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kInterfaceId)
            return this->Give(static_cast<Interface*>(this), ppv);
        return E_NOINTERFACE;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
        if (!ppTInfo)
            return E_POINTER;
        *ppTInfo = nullptr;
        return DISP_E_BADINDEX;
    }

    // The first name is the method's, the others its parameters'. Unknown names get
    // DISPID_UNKNOWN and the call answers DISP_E_UNKNOWNNAME.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                            DISPID* rgDispId) override {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (cNames == 0)
            return S_OK;
        if (!rgszNames || !rgDispId)
            return E_POINTER;
        const DISPID method = Derived::MethodId(rgszNames[0]);
        rgDispId[0] = method;
        for (UINT i = 1; i < cNames; ++i)
            rgDispId[i] = method == DISPID_UNKNOWN ? DISPID_UNKNOWN
                                                   : Derived::ParameterId(method, rgszNames[i]);
        for (UINT i = 0; i < cNames; ++i)
            if (rgDispId[i] == DISPID_UNKNOWN)
                return DISP_E_UNKNOWNNAME;
        return S_OK;
    }
};

} // namespace platform::com
