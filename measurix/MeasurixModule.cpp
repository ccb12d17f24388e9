// The exports of Measurix.so, the unit conversion server: the class object of UnitUtilsObj, the
// unload check, and the registration of the class, its ProgIDs and its type library.
#include "measurix/UnitUtilsObj.h"
#include "platform/com/ServerExports.h"

namespace {

using namespace platform::com;

SClassRegistration Registration() {
    STypeLibRegistration typeLib{LIBID_MEASURIXLib,
                                 QStringLiteral("Measurix 1.0 Type Library"),
                                 1,
                                 0,
                                 1033,
                                 {{IID_IUnitUtilsObj, QStringLiteral("IUnitUtilsObj")}}};
    return {CLSID_UnitUtilsObj,
            QStringLiteral("UnitUtilsObj Class"),
            QStringLiteral("Measurix.UnitUtilsObj.1"),
            QStringLiteral("Measurix.UnitUtilsObj"),
            QStringLiteral("Apartment"),
            std::move(typeLib)};
}

} // namespace

COM_SERVER_EXPORTS(measurix::CUnitUtilsObj, CLSID_UnitUtilsObj, Registration)
