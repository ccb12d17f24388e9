#pragma once
// The Measurix server as its clients see it: the class, interface and type library ids, and the
// dual interface IUnitUtilsObj. After the seven slots of IDispatch its table of functions holds the
// 110 conversions in dispatch-id order (measurix/UnitConversions.h), each taking the value, a
// pointer that receives the result and the number of decimals, and answering S_OK (E_POINTER when
// the result pointer is null).

#include "measurix/UnitConversions.h"
#include "platform/com/Interfaces.h"

inline constexpr CLSID CLSID_UnitUtilsObj =
    platform::com::GuidLiteral("{5B5D331F-1F3C-44E9-8337-18EF7EADDED2}");
inline constexpr IID IID_IUnitUtilsObj =
    platform::com::GuidLiteral("{43BBE1E5-B433-4786-A3FA-F291E2306859}");
inline constexpr GUID LIBID_MEASURIXLib =
    platform::com::GuidLiteral("{9445DE3E-0879-4C52-A8F8-A83AADBB38C6}");

#define MX_DECLARE_METHOD(id, name, ...)                                                           \
    virtual HRESULT STDMETHODCALLTYPE name(double dInVal, double* dOutVal, SHORT iprec) = 0;

struct IUnitUtilsObj : IDispatch {
    MEASURIX_CONVERSIONS(MX_DECLARE_METHOD)

protected:
    ~IUnitUtilsObj() = default;
};

#undef MX_DECLARE_METHOD
