#pragma once
// DbUtilsObj, the one class of the Tabwright server: the eleven methods of IDbUtilsObj through the
// interface's table of functions and through late-bound dispatch by name or id. Releasing the last
// reference closes the object's connection and its log.

#include "platform/com/DispatchObject.h"
#include "tabwright/DbUtils.h"
#include "tabwright/IDbUtilsObj.h"

namespace tabwright {

class CDbUtilsObj final
    : public platform::com::CDispatchObject<CDbUtilsObj, IDbUtilsObj, IID_IDbUtilsObj> {
public:
    // Method and parameter names as the interface spells them, in any case.
    static DISPID MethodId(LPCOLESTR name);
    static DISPID ParameterId(DISPID method, LPCOLESTR name);

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    HRESULT STDMETHODCALLTYPE ConnToDbUsingDSN(BSTR szConn, SHORT* nRetVal) override;
    HRESULT STDMETHODCALLTYPE CloseDBConn() override;
    HRESULT STDMETHODCALLTYPE ExecuteDbInfoFile(BSTR szInfoFile, SHORT* nRetVal) override;
    HRESULT STDMETHODCALLTYPE LogToFile(BSTR szLogFname, SHORT nLogTrue) override;
    HRESULT STDMETHODCALLTYPE CloseLogFile() override;
    HRESULT STDMETHODCALLTYPE CreateTable(BSTR szTableNm, SHORT* iRetVal) override;
    HRESULT STDMETHODCALLTYPE RemoveTable(BSTR szTableNm, SHORT* iRetVal) override;
    HRESULT STDMETHODCALLTYPE AddField(BSTR szTableNm, BSTR szFldInfo, SHORT* iRetVal) override;
    HRESULT STDMETHODCALLTYPE AlterField(BSTR szTableNm, BSTR szFldInfo, SHORT* iRetVal) override;
    HRESULT STDMETHODCALLTYPE RemoveField(BSTR szTableNm, BSTR szFldInfo, SHORT* iRetVal) override;
    HRESULT STDMETHODCALLTYPE CheckTableExist(BSTR szTblNm, SHORT* nRetVal) override;

private:
    HRESULT Command(ESchemaCommand command, BSTR table, BSTR info, SHORT* iRetVal);

    CDbUtils m_utils;
};

} // namespace tabwright
