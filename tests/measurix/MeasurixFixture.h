#pragma once
// Measurix.so registered in a temporary settings store and one UnitUtilsObj created through the
// component run time, as the program does at start-up.

#include "measurix/IUnitUtilsObj.h"
#include "platform/com/ComRuntime.h"
#include "tests/support/TempEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

class MeasurixFixture : public ::testing::Test {
protected:
    static QString LibraryPath() {
        return QFileInfo(QStringLiteral(CRANKSHEET_BIN_DIR "/Measurix.so")).canonicalFilePath();
    }

    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        const platform::com::SServerCallResult r =
            platform::com::RegisterServerLibrary(LibraryPath());
        ASSERT_EQ(r.status, platform::com::SServerCallResult::EStatus::Called);
        ASSERT_EQ(r.result, S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_UnitUtilsObj, IID_IUnitUtilsObj,
                                   reinterpret_cast<void**>(&m_obj)),
                  S_OK);
    }

    void TearDown() override {
        if (m_obj)
            m_obj->Release();
        CoUninitialize();
    }

    TempEnvironment m_env;
    IUnitUtilsObj* m_obj = nullptr;
};
