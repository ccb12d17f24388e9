// The exports of Tabwright.so, the schema utility server: the class object of DbUtilsObj, the
// unload check, the registration of the class, its ProgIDs and its type library, and the sink
// through which the host shows the server's messages.
#include "platform/com/MessageSink.h"
#include "platform/com/ServerExports.h"
#include "tabwright/DbUtilsObj.h"

namespace {

using namespace platform::com;

SClassRegistration Registration() {
    STypeLibRegistration typeLib{LIBID_TABWRIGHTLib,
                                 QStringLiteral("Tabwright 1.0 Type Library"),
                                 1,
                                 0,
                                 0,
                                 {{IID_IDbUtilsObj, QStringLiteral("IDbUtilsObj")}}};
    return {CLSID_DbUtilsObj,
            QStringLiteral("DbUtilsObj Class"),
            QStringLiteral("Tabwright.DbUtilsObj.1"),
            QStringLiteral("Tabwright.DbUtilsObj"),
            QStringLiteral("Apartment"),
            std::move(typeLib)};
}

} // namespace

COM_SERVER_EXPORTS(tabwright::CDbUtilsObj, CLSID_DbUtilsObj, Registration)

COM_SERVER_EXPORT void DllSetMessageSink(ComMessageSink sink) {
    InstallServerMessageSink(sink);
}
