#pragma once
// The Tabwright server as its clients see it: the class, interface and type library ids, and the
// dual interface IDbUtilsObj. After the seven slots of IDispatch its table of functions holds the
// eleven methods in dispatch-id order. Every method answers S_OK (E_POINTER when an out pointer is
// null); outcomes come back only through the out values and the status log.

#include "platform/com/Interfaces.h"

inline constexpr CLSID CLSID_DbUtilsObj =
    platform::com::GuidLiteral("{8B1A46DA-1A6C-4AE0-9D08-9C7EC133984C}");
inline constexpr IID IID_IDbUtilsObj =
    platform::com::GuidLiteral("{39129717-51D2-4F09-80C8-0D0A41F190D8}");
inline constexpr GUID LIBID_TABWRIGHTLib =
    platform::com::GuidLiteral("{1EF7E7C7-F3F6-4BB4-8E01-65799C92273B}");

struct IDbUtilsObj : IDispatch {
    // 1 connected, 0 not.
    virtual HRESULT STDMETHODCALLTYPE ConnToDbUsingDSN(BSTR szConn, SHORT* nRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseDBConn() = 0;
    // 1 when the script was opened, connected and run to its end.
    virtual HRESULT STDMETHODCALLTYPE ExecuteDbInfoFile(BSTR szInfoFile, SHORT* nRetVal) = 0;
    // Non-zero nLogTrue opens (replaces) the log, zero closes it.
    virtual HRESULT STDMETHODCALLTYPE LogToFile(BSTR szLogFname, SHORT nLogTrue) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseLogFile() = 0;
    // The five schema commands set iRetVal to 1 on failure and leave it alone on success.
    virtual HRESULT STDMETHODCALLTYPE CreateTable(BSTR szTableNm, SHORT* iRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveTable(BSTR szTableNm, SHORT* iRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddField(BSTR szTableNm, BSTR szFldInfo, SHORT* iRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE AlterField(BSTR szTableNm, BSTR szFldInfo,
                                                 SHORT* iRetVal) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveField(BSTR szTableNm, BSTR szFldInfo,
                                                  SHORT* iRetVal) = 0;
    // 1 when a query of the table succeeds, else 0.
    virtual HRESULT STDMETHODCALLTYPE CheckTableExist(BSTR szTblNm, SHORT* nRetVal) = 0;

protected:
    ~IDbUtilsObj() = default;
};
