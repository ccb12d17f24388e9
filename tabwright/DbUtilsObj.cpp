/*
 * Forwards each interface method to the object's CDbUtils engine, turning BSTR arguments into
 * QString and letting the engine write SHORT results through the caller's out pointers. A method
 * with an out pointer returns E_POINTER for a null one before anything runs. Otherwise the call
 * runs inside Guarded, which maps std::bad_alloc to E_OUTOFMEMORY and otherwise answers S_OK, so
 * the HRESULT never says whether the database step worked. The five schema methods share Command,
 * which passes the engine only as many arguments as the command's table entry takes.
 */
#include "tabwright/DbUtilsObj.h"

#include "platform/com/BStr.h"

#include <new>

namespace tabwright {

namespace {

using platform::com::BstrToQString;

// No exception may leave a method of the interface; running out of memory is the one possible.
template <class Call> HRESULT Guarded(Call call) {
    // Only std::bad_alloc is caught here, so the engine calls reached through this wrapper are
    // relied on to report their own failures through out values and the log.
    try {
        call();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

} // namespace

HRESULT CDbUtilsObj::ConnToDbUsingDSN(BSTR szConn, SHORT* nRetVal) {
    if (!nRetVal)
        return E_POINTER;
    // The engine sets *nRetVal itself; S_OK only means the call returned.
    return Guarded([&] { m_utils.ConnToDbUsingDSN(BstrToQString(szConn), *nRetVal); });
}

HRESULT CDbUtilsObj::CloseDBConn() {
    return Guarded([&] { m_utils.CloseDBConn(); });
}

HRESULT CDbUtilsObj::ExecuteDbInfoFile(BSTR szInfoFile, SHORT* nRetVal) {
    if (!nRetVal)
        return E_POINTER;
    return Guarded([&] { m_utils.ExecuteDbInfoFile(BstrToQString(szInfoFile), *nRetVal); });
}

HRESULT CDbUtilsObj::LogToFile(BSTR szLogFname, SHORT nLogTrue) {
    return Guarded([&] { m_utils.LogToFile(BstrToQString(szLogFname), nLogTrue); });
}

HRESULT CDbUtilsObj::CloseLogFile() {
    return Guarded([&] { m_utils.CloseLogFile(); });
}

HRESULT CDbUtilsObj::Command(ESchemaCommand command, BSTR table, BSTR info, SHORT* iRetVal) {
    if (!iRetVal)
        return E_POINTER;
    return Guarded([&] {
        // Both arguments are converted even for one-argument commands; the span built below
        // decides how many the engine sees.
        const QString args[2] = {BstrToQString(table), BstrToQString(info)};
        // argumentCount comes from kSchemaCommands: e.g. NewTable has 1, so the span holds only
        // args[0] and the null info passed by CreateTable never reaches the engine; NewField has
        // 2.
        const int count = SchemaCommand(command).argumentCount;
        m_utils.RunSchemaCommand(command, std::span(args, std::size_t(count)), *iRetVal);
    });
}

HRESULT CDbUtilsObj::CreateTable(BSTR szTableNm, SHORT* iRetVal) {
    // The null-pointer check on iRetVal happens in Command, shared by all five schema methods.
    return Command(ESchemaCommand::NewTable, szTableNm, nullptr, iRetVal);
}

HRESULT CDbUtilsObj::RemoveTable(BSTR szTableNm, SHORT* iRetVal) {
    return Command(ESchemaCommand::RemoveTable, szTableNm, nullptr, iRetVal);
}

HRESULT CDbUtilsObj::AddField(BSTR szTableNm, BSTR szFldInfo, SHORT* iRetVal) {
    return Command(ESchemaCommand::NewField, szTableNm, szFldInfo, iRetVal);
}

HRESULT CDbUtilsObj::AlterField(BSTR szTableNm, BSTR szFldInfo, SHORT* iRetVal) {
    return Command(ESchemaCommand::AlterField, szTableNm, szFldInfo, iRetVal);
}

HRESULT CDbUtilsObj::RemoveField(BSTR szTableNm, BSTR szFldInfo, SHORT* iRetVal) {
    return Command(ESchemaCommand::RemoveField, szTableNm, szFldInfo, iRetVal);
}

HRESULT CDbUtilsObj::CheckTableExist(BSTR szTblNm, SHORT* nRetVal) {
    if (!nRetVal)
        return E_POINTER;
    return Guarded([&] { m_utils.CheckTableExist(BstrToQString(szTblNm), *nRetVal); });
}

} // namespace tabwright
