#pragma once
// The numbers of the ride editor's form (dialog 101), of its four pages and of their controls and
// pictures. Every control carries its number as its object name.

#include "core/AppState.h"

#include <QDate>

namespace ride {

// The days a ride can have: the years whose ride IDs fit the ID column.
inline const QDate kFirstRideDay(1900, 1, 1);
inline const QDate kLastRideDay(2147, 12, 31);

// Dialogs.
constexpr int kFormDialog = 101;
constexpr int kCyclistPage = 138;
constexpr int kBikePage = 139;
constexpr int kNotesPage = 140;
constexpr int kWeatherPage = 141;

// Pictures: the mode of the editor, and the rider's overall feeling.
constexpr int kBitmapAdding = 170;
constexpr int kBitmapEditing = 171;
constexpr int kBitmapViewOnly = 172;
constexpr int kBitmapFeeling0 = 135;
constexpr int kBitmapFeeling1 = 136;
constexpr int kBitmapFeeling2 = 132;
constexpr int kBitmapFeeling3 = 137;

// The main form.
enum FormControl : int {
    kCyclistName = 1003,
    kRideId = 1033,
    kRideOfDay = 1038,
    kDistance = 1004,
    kDistanceUnit = 1006,
    kElevation = 1005,
    kElevationUnit = 1007,
    kElevationRate = 1012,
    kStartDate = 1009,
    kStartTime = 1010,
    kFinishDate = 1008,
    kFinishTime = 1011,
    kRidingHours = 1021,
    kRidingMinutes = 1022,
    kRidingSeconds = 1024,
    kRidingHoursSpin = 1020,
    kRidingMinutesSpin = 1023,
    kRidingSecondsSpin = 1025,
    kElapsedHours = 1027,
    kElapsedMinutes = 1028,
    kElapsedSeconds = 1030,
    kElapsedHoursSpin = 1026,
    kElapsedMinutesSpin = 1029,
    kElapsedSecondsSpin = 1031,
    kRidingSpeed = 1013,
    kOverallSpeed = 1014,
    kSpeedUnit = 1015,
    kRideType = 1036,
    kDifficulty = 1035,
    kCourse = 1034,
    kCombine = 1037,
    kCalendar = 1087,
    kPrevRide = 1144,
    kNextRide = 1145,
    kAddNewButton = 1040,
    kEditButton = 1039,
    kDeleteButton = 1041,
    kOkButton = 1042,
    kCancelButton = 1043,
    kFinishR = 1032,
    kRidingR = 1044,
    kOverallR = 1045,
    kTimeOnBikeR = 1046,
    kElapsedR = 1047,
    kModePicture = 1165,
};

// The form's data fields: a change to one of them while only viewing asks to edit or add a ride
// (except for Combine), and entering one while a picker holds the focus claim sends the focus back.
bool IsDataField(int id);

// The form's three drop-down lists: the use item that shows each and the ride column it edits.
struct RideListField {
    int id;
    int useItem;
    const char* column;
};
constexpr RideListField kRideLists[] = {
    {kDifficulty, kRateDifficulty, "DifficultyRating"},
    {kRideType, kUseRideTypes, "RideType"},
    {kCourse, kUseCourses, "Course"},
};

// The Bike Data page.
enum BikeControl : int {
    kBikeList = 1048,
    kForkList = 1049,
    kCassetteList = 1050,
    kRearWheelList = 1051,
    kFrontWheelList = 1052,
    kFrontTireList = 1053,
    kRearTireList = 1054,
    kTandem = 1055,
};

// The Cyclist Data page.
enum CyclistControl : int {
    kHeartRateMax = 1056,
    kHeartRateAvg = 1057,
    kHeartRateMin = 1058,
    kAboveHours = 1060,
    kAboveMinutes = 1061,
    kAboveSeconds = 1063,
    kInHours = 1066,
    kInMinutes = 1067,
    kInSeconds = 1069,
    kBelowHours = 1072,
    kBelowMinutes = 1073,
    kBelowSeconds = 1075,
    kAboveHoursSpin = 1059,
    kAboveMinutesSpin = 1062,
    kAboveSecondsSpin = 1064,
    kInHoursSpin = 1065,
    kInMinutesSpin = 1068,
    kInSecondsSpin = 1070,
    kBelowHoursSpin = 1071,
    kBelowMinutesSpin = 1074,
    kBelowSecondsSpin = 1076,
    kWater = 1080,
    kCaloriesIn = 1081,
    kCarbs = 1082,
    kProtein = 1100,
    kFat = 1101,
    kCaloriesBurned = 1079,
    kFeelingSlider = 1077,
    kFeelingPicture = 1107,
    kHeartRateUnit = 1105,
    kWaterUnit = 1103,
    kCaloriesInUnit = 1083,
    kCarbsUnit = 1102,
    kCaloriesBurnedUnit = 1104,
    kBackache = 1078,
    kHeadache = 1085,
    kNeckache = 1086,
    kShoulderache = 1090,
    kStomachache = 1091,
    kLegCramps = 1092,
    kBonked = 1093,
    kBloated = 1094,
    kHungry = 1095,
    kTired = 1096,
    kNausea = 1097,
    kCold = 1098,
    kOverheated = 1099,
};

// The Weather page.
enum WeatherControl : int {
    kStartTemp = 1091,
    kMidTemp = 1106,
    kEndTemp = 1108,
    kStartWind = 1109,
    kMidWind = 1111,
    kEndWind = 1112,
    kTempUnit = 1105,
    kWindUnit = 1110,
    kStartWx = 1103,
    kMidWx = 1113,
    kEndWx = 1114,
    kEffectNone = 1107,
    kEffectHelped = 1115,
    kEffectHurt = 1116,
};

// The Ride Notes page.
enum NotesControl : int {
    kNotesText = 1101,
    kNotesCount = 1192,
};

} // namespace ride
