// Late-bound calls of DbUtilsObj: names to dispatch ids, and Invoke with the argument forms an
// automation client passes.
#include "tests/tabwright/TabwrightFixture.h"

#include <vector>

namespace {

using DispatchTest = TabwrightFixture;
using platform::com::VariantOf;

// A variant holding a new string.
VARIANT Text(const QString& text) {
    // The string is freed by VariantClear, which Call runs, or which the test runs by hand when it
    // passes the variant straight to Invoke.
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = platform::com::AllocBstr(text);
    return v;
}

// A reference to an out value of the given type.
VARIANT Ref(VARTYPE type, void* target) {
    // byref points at the caller's variable, so Invoke writes the out value there; clearing a
    // BYREF variant leaves the target alone.
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BYREF | type;
    v.byref = target;
    return v;
}

class CInvoker {
public:
    explicit CInvoker(IDispatch* dispatch) : m_dispatch(dispatch) {}

    // An unknown name fails the expectation and returns DISPID_UNKNOWN.
    DISPID Id(const char16_t* name) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        return id;
    }

    // Calls the method with the arguments in their natural order; they are freed afterwards.
    HRESULT Call(DISPID id, std::vector<VARIANT> args, UINT* argErr = nullptr) {
        // IDispatch takes its arguments last first in rgvarg, so {a, b} is passed as b, a.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params{reversed.data(), nullptr, UINT(reversed.size()), 0};
        VARIANT result;
        VariantInit(&result);
        const HRESULT hr =
            m_dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, argErr);
        for (VARIANT& v : reversed)
            VariantClear(&v);
        // The methods answer only through out parameters, so the result variant must stay empty.
        EXPECT_EQ(result.vt, VT_EMPTY);
        return hr;
    }

private:
    IDispatch* m_dispatch;
};

TEST_F(DispatchTest, NamesGiveTheIdsOneToEleven) {
    const char16_t* names[] = {u"ConnToDbUsingDSN", u"CloseDBConn",    u"ExecuteDbInfoFile",
                               u"LogToFile",        u"CloseLogFile",   u"CreateTable",
                               u"RemoveTable",      u"AddField",       u"AlterField",
                               u"RemoveField",      u"checktableexist"};
    CInvoker invoker(obj);
    // The eleven names map to ids 1 to 11 in the order listed.
    for (DISPID id = 1; id <= 11; ++id)
        EXPECT_EQ(invoker.Id(names[id - 1]), id);

    // Parameter names after the method name give their positions: for AddField, iRetVal is 2 and
    // szTableNm is 0.
    LPOLESTR withParams[] = {const_cast<LPOLESTR>(u"AddField"), const_cast<LPOLESTR>(u"iRetVal"),
                             const_cast<LPOLESTR>(u"szTableNm")};
    DISPID ids[3] = {};
    EXPECT_EQ(obj->GetIDsOfNames(IID_NULL, withParams, 3, 0, ids), S_OK);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 0);
    LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"DropDatabase")};
    // One unknown name fails the whole lookup and marks its slot DISPID_UNKNOWN.
    EXPECT_EQ(obj->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
}

TEST_F(DispatchTest, CallsByNameReachTheMethods) {
    CInvoker invoker(obj);
    // Logging starts first, so the calls after it show in Log().
    ASSERT_EQ(invoker.Call(invoker.Id(u"LogToFile"), {Text(logPath), VariantOf(SHORT(1))}), S_OK);
    SHORT connected = -1;
    ASSERT_EQ(
        invoker.Call(invoker.Id(u"ConnToDbUsingDSN"), {Text(kTestConnect), Ref(VT_I2, &connected)}),
        S_OK);
    EXPECT_EQ(connected, 1);

    // An out value held in a variant keeps the caller's 0 on success and becomes 1 on failure.
    VARIANT added;
    VariantInit(&added);
    EXPECT_EQ(invoker.Call(invoker.Id(u"AddField"),
                           {Text(QStringLiteral("Rides")), Text(QStringLiteral("Cadence INTEGER")),
                            Ref(VT_VARIANT, &added)}),
              S_OK);
    EXPECT_EQ(added.vt, VT_I2);
    EXPECT_EQ(added.iVal, 0);
    // Adding the same column again fails, so the out value becomes 1 and the log records the
    // exception.
    EXPECT_EQ(invoker.Call(invoker.Id(u"AddField"),
                           {Text(QStringLiteral("Rides")), Text(QStringLiteral("Cadence INTEGER")),
                            Ref(VT_VARIANT, &added)}),
              S_OK);
    EXPECT_EQ(added.iVal, 1);

    SHORT exists = -1;
    // Name lookup ignores case: CheckTableExist finds the method listed as checktableexist.
    EXPECT_EQ(invoker.Call(invoker.Id(u"CheckTableExist"),
                           {Text(QStringLiteral("Rides")), Ref(VT_I2, &exists)}),
              S_OK);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(invoker.Call(invoker.Id(u"CloseDBConn"), {}), S_OK);
    EXPECT_EQ(invoker.Call(invoker.Id(u"CloseLogFile"), {}), S_OK);
    EXPECT_EQ(Log(),
              LogLines({QStringLiteral("Database opened."),
                        QStringLiteral("Field - Cadence INTEGER - added to Table - Rides"),
                        QStringLiteral("Exception thrown while adding - Cadence INTEGER - to "
                                       "Table - Rides"),
                        QStringLiteral("Database Closed")}));
}

TEST_F(DispatchTest, NamedArgumentsFindTheirParameters) {
    SHORT ret = 0;
    // With named arguments, rgvarg[i] goes to the parameter named[i], so this order is free and
    // not reversed.
    std::vector<VARIANT> args = {Ref(VT_I2, &ret), Text(QStringLiteral("Trail (A TEXT)"))};
    DISPID named[] = {1, 0}; // iRetVal, szTableNm
    DISPPARAMS params{args.data(), named, 2, 2};
    SHORT connected = 0;
    obj->ConnToDbUsingDSN(Bstr(kTestConnect).Get(), &connected);
    // Id 6 is CreateTable, and it is called here without a result variant.
    EXPECT_EQ(obj->Invoke(6, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(ret, 0);
    VariantClear(&args[1]);
    obj->CloseDBConn();
    // The text "Trail (A TEXT)" created table Trail with the single column A.
    EXPECT_EQ(Columns(QStringLiteral("Trail")), QStringList{QStringLiteral("A")});
}

TEST_F(DispatchTest, BadCallsAreRefused) {
    CInvoker invoker(obj);
    SHORT ret = 0;
    // Ids outside 1 to 11 are not members.
    EXPECT_EQ(invoker.Call(0, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(invoker.Call(12, {}), DISP_E_MEMBERNOTFOUND);
    // CreateTable is given one argument where it needs two, and CloseDBConn is given one where it
    // takes none.
    EXPECT_EQ(invoker.Call(6, {Text(QStringLiteral("T (A)"))}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(invoker.Call(2, {VariantOf(SHORT(1))}), DISP_E_BADPARAMCOUNT);
    // An out value passed by value cannot be written.
    UINT argErr = 99;
    // Id 11 is checktableexist. argErr is 0 because it indexes rgvarg, which Call reversed, so the
    // second argument sits at index 0.
    EXPECT_EQ(invoker.Call(11, {Text(QStringLiteral("Rides")), VariantOf(SHORT(0))}, &argErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u);
    // A variant that cannot hold a 16-bit integer.
    VARIANT big;
    VariantInit(&big);
    big.vt = VT_R8;
    big.dblVal = 1e9;
    // 1e9 is far outside the 16-bit range, so this variant cannot take the out value.
    EXPECT_EQ(invoker.Call(6, {Text(QStringLiteral("T (A)")), Ref(VT_VARIANT, &big)}, &argErr),
              DISP_E_TYPEMISMATCH);
    // A null out pointer for ConnToDbUsingDSN is reported as DISP_E_EXCEPTION, and the test then
    // checks that no server connection is left open.
    EXPECT_EQ(invoker.Call(1, {Text(kTestConnect), Ref(VT_I2, nullptr)}), DISP_E_EXCEPTION);
    EXPECT_EQ(ret, 0);
    EXPECT_TRUE(ServerConnections().isEmpty());
}

} // namespace
