#pragma once
// What every in-process server library needs: the count of its live objects and locks that
// DllCanUnloadNow answers from, its own full path for registration, a reference-counted object
// base, and the class factory DllGetClassObject hands out. Each server links its own copy of the
// platform library, so these counts are per library.

#include "platform/com/Interfaces.h"
#include "platform/com/ResultCodes.h"

#include <QString>
#include <atomic>
#include <new>

// Marks a server library's exports: C linkage, visible although the library hides everything else.
#define COM_SERVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace platform::com {

class CServerModule {
public:
    static void ObjectCreated();
    static void ObjectDestroyed();
    static void Lock(bool lock);
    // S_OK when no object lives and no lock is held, else S_FALSE.
    static HRESULT CanUnloadNow();
    // The full path of the library (or program) holding this code.
    static QString ModulePath();
};

// Reference counting for a server object implementing Interface; the object counts as live in its
// library from construction to its last Release. Derived must be final and implement
// QueryInterface.
template <class Derived, class Interface> class CServerObject : public Interface {
public:
    CServerObject() { CServerModule::ObjectCreated(); }
    CServerObject(const CServerObject&) = delete;
    CServerObject& operator=(const CServerObject&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --m_refs;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

protected:
    ~CServerObject() { CServerModule::ObjectDestroyed(); }

    // The common part of QueryInterface: hands out `itf` with one more reference.
    HRESULT Give(void* itf, void** ppv) {
        *ppv = itf;
        AddRef();
        return S_OK;
    }

private:
    std::atomic<ULONG> m_refs{0};
};

// The class object of T, which creates one T per CreateInstance.
template <class T>
class CClassFactory final : public CServerObject<CClassFactory<T>, IClassFactory> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IClassFactory)
            return this->Give(static_cast<IClassFactory*>(this), ppv);
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return CreateAndQuery<T>(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        CServerModule::Lock(lock != 0);
        return S_OK;
    }

    // A new object of type U handing out riid; it is freed again when it has no such interface.
    template <class U> static HRESULT CreateAndQuery(REFIID riid, void** ppv) {
        U* object = new (std::nothrow) U;
        if (!object)
            return E_OUTOFMEMORY;
        object->AddRef();
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
};

// The body of DllGetClassObject for a library serving the one class `served` with objects of T.
template <class T>
HRESULT GetClassObject(REFCLSID served, REFCLSID rclsid, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (rclsid != served)
        return CLASS_E_CLASSNOTAVAILABLE;
    return CClassFactory<T>::template CreateAndQuery<CClassFactory<T>>(riid, ppv);
}

} // namespace platform::com
