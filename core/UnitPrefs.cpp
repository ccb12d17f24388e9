/*
 * Keeps one unit code per quantity kind, starting from each kind's default and loaded from or
 * saved to the user settings under one value name per kind. The kKinds table, indexed by UnitKind,
 * gives each kind its allowed codes and the multiplying factors of the codes that need one.
 * ToDisplay and ToStored look up the current code's factor, with Celsius as the only offset
 * conversion.
 */
#include "core/UnitPrefs.h"

#include "platform/RegistryKey.h"
#include "resources/StringTable.h"

#include <initializer_list>

namespace {

constexpr int kCelsius = 1017;
const QString kUnitsKey = QStringLiteral("System Configuration/Units");

struct Factor {
    int code;
    // toDisplay multiplies a stored value and toStored a displayed one, each roughly the other's
    // reciprocal; e.g. 10 stored under kKm shows as 16.09344 and converts back to about 10.
    double toDisplay;
    double toStored;
};

struct UnitKindDef {
    int nameId; // string number of the settings value name
    int defaultCode;
    std::initializer_list<int> codes;      // every code the kind can take
    std::initializer_list<Factor> factors; // codes not listed here have factor 1
};

const Factor kKm{1001, 1.609344, 0.621371192};
const Factor kNm{1002, 0.868977, 1.150779};
const Factor kKph{1015, 1.609344, 0.621371192};
const Factor kKts{1016, 0.868977, 1.150779};

// Must keep UnitKind order with one entry per kind, since it is indexed by the kind number. The
// two food kinds share name 553 and their codes but not their factors. Time under code 1011 turns
// 7200 stored into about 2.0.
const UnitKindDef kKinds[kUnitKindCount] = {
    {550, 1000, {1000, 1001, 1002}, {kKm, kNm}},
    {551, 1003, {1003, 1004}, {{1004, 0.304800008827, 3.2808398}}},
    {552,
     1007,
     {1005, 1006, 1007, 1008},
     {{1005, 29.570000737476, 0.033818058},
      {1006, 0.029570000737, 33.81805884},
      {1008, 0.0078125, 128}}},
    {553, 1009, {1009, 1010}, {{1010, 0.25, 4}}},
    {553, 1009, {1009, 1010}, {{1010, 0.111111, 9}}},
    {554, 1011, {1011, 1012, 1013}, {{1011, 0.00027777778, 3600}, {1012, 0.01666666667, 60}}},
    {555, 1014, {1014, 1015, 1016}, {kKph, kKts}},
    {556, 1018, {1017, 1018}, {}}, // Celsius is an offset conversion, handled apart
    {557, 1014, {1014, 1015, 1016}, {kKph, kKts}},
    {558, 1019, {1019, 1020}, {{1020, 0.45359237, 2.204622621}}},
    {559, 1021, {1021}, {}},
    {564, 1022, {1022, 1023, 1024, 1025}, {}},
    {565, 1009, {1009}, {}},
    {566, 1026, {1026, 1027, 1028}, {}},
    {567, 1029, {1029}, {}},
    {568, 1030, {1030, 1031}, {}},
    {569, 1034, {1034, 1035}, {{1035, 25.4, 0.039370078}}},
};

bool ValidKind(int kind) {
    return kind >= 0 && kind < kUnitKindCount;
}

// A linear search of the kind's short factor list; a code without a factor gives nullptr, which
// both conversions treat as factor 1.
const Factor* FactorFor(int kind, int code) {
    for (const Factor& f : kKinds[kind].factors)
        if (f.code == code)
            return &f;
    return nullptr;
}

} // namespace

CUnitPrefs::CUnitPrefs() {
    for (int k = 0; k < kUnitKindCount; ++k)
        m_codes[k] = kKinds[k].defaultCode;
}

int CUnitPrefs::UnitCode(int kind) const {
    return ValidKind(kind) ? m_codes[kind] : 0;
}

bool CUnitPrefs::IsCodeAllowed(int kind, int code) {
    if (!ValidKind(kind))
        return false;
    for (int c : kKinds[kind].codes)
        if (c == code)
            return true;
    return false;
}

int CUnitPrefs::DefaultCode(int kind) {
    return ValidKind(kind) ? kKinds[kind].defaultCode : 0;
}

bool CUnitPrefs::SetUnitCode(int kind, int code) {
    if (!IsCodeAllowed(kind, code))
        return false;
    // Setting both food kinds keeps them equal, so Save can write them under their one shared
    // name.
    if (kind == kUnitFood || kind == kUnitFoodFat)
        m_codes[kUnitFood] = m_codes[kUnitFoodFat] = code;
    else
        m_codes[kind] = code;
    return true;
}

QString CUnitPrefs::UnitLabel(int kind) const {
    return ValidKind(kind) ? LoadString(m_codes[kind]) : QString();
}

double CUnitPrefs::ToDisplay(double value, int kind) const {
    if (!ValidKind(kind))
        return value;
    // Fahrenheit to Celsius by offset, e.g. 212 gives 180 x 0.555556 = 100.00008; ToStored maps
    // 100 back to exactly 212.
    if (kind == kUnitTemperature && m_codes[kind] == kCelsius)
        return (value - 32) * 0.555556;
    const Factor* f = FactorFor(kind, m_codes[kind]);
    return f ? value * f->toDisplay : value;
}

double CUnitPrefs::ToStored(double value, int kind) const {
    if (!ValidKind(kind))
        return value;
    if (kind == kUnitTemperature && m_codes[kind] == kCelsius)
        return value * 1.8 + 32;
    const Factor* f = FactorFor(kind, m_codes[kind]);
    return f ? value * f->toStored : value;
}

void CUnitPrefs::Load(const CRegistryKey& user) {
    for (int k = 0; k < kUnitKindCount; ++k) {
        // The two food kinds share a name and a code list, so both read the same stored code, and
        // SetUnitCode sets them together.
        qint32 code = 0;
        // A missing value, or a code the kind cannot take, keeps the default.
        if (user.ReadNumber(kUnitsKey, LoadString(kKinds[k].nameId), code))
            SetUnitCode(k, code);
    }
}

void CUnitPrefs::Save(CRegistryKey& user) const {
    // The two food kinds share one value: it is written for each, so the stored value is the
    // fat kind's (they never differ).
    for (int k = 0; k < kUnitKindCount; ++k)
        user.WriteNumber(kUnitsKey, LoadString(kKinds[k].nameId), m_codes[k]);
}
