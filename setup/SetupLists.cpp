/*
 * Constant definitions of the course and cyclist setup dialogs. Each list definition names its
 * table, columns, key query, messages and buttons, and points at an edit definition, which in turn
 * points at a field table describing each control of the edit dialog. A message is given either as
 * a resource id in braces or as a literal. The accessors hand out references to these file-level
 * constants, so callers may keep them for the whole run.
 */
#include "setup/SetupLists.h"

#include "core/UnitPrefs.h"

namespace setup {

namespace {

using K = FieldKind;
using platform::MsgButtons;

// Resource ids of messages and of new-item names, used below in braces.
constexpr int kNameTooLong = 10672;
constexpr int kDescriptionTooLong = 10674;
constexpr int kMustEnterValidName = 10011;
constexpr int kTypedIntoList = 10010;
constexpr int kDeleteCyclistWarning = 10501;
constexpr int kDefaultCourseName = 320;
constexpr int kNewCyclistName = 321;
// Maximum length of names and course descriptions; the cyclist name note states the same 50.
constexpr int kNameLength = 50;

// Group label shared by the five heart-rate fields of a cyclist.
constexpr char kHeartRate[] = "Heart Rate (BPM)";
// Fixed unit text for the two oxygen fields, which carry it instead of a unit kind.
constexpr char kOxygenUnit[] = "ml kg min";

// Designated initializers must name FieldDef's members in declaration order, and omitted members
// take their defaults. The course distance is a Measure in the distance unit kind, bounded from 0
// to 4000000.
const FieldDef kCourseFields[] = {
    {.controlId = kIdField, .label = "ID", .column = "CourseID", .kind = K::Key},
    {.controlId = kNameField,
     .label = "Name",
     .column = "CourseName",
     .kind = K::Name,
     .maxLength = kNameLength,
     .tooLong = {kNameTooLong}},
    {.controlId = 1207,
     .label = "Descr",
     .column = "CourseDescription",
     .kind = K::Text,
     .maxLength = kNameLength,
     .tooLong = {kDescriptionTooLong}},
    {.controlId = 1004,
     .label = "Course Distance",
     .column = "Course Distance",
     .kind = K::Measure,
     .unitKind = kUnitDistance,
     .unitLabelId = 1010,
     .minimum = 0.0,
     .maximum = 4000000.0},
};

// Byte fields hold the heart rates and oxygen values; only the weight is a Measure, from 0 to 2000
// in the weight unit kind.
const FieldDef kCyclistFields[] = {
    {.controlId = kIdField, .label = "ID", .column = "ID", .kind = K::Key},
    {.controlId = kNameField,
     .label = "Name",
     .column = "Cyclist",
     .kind = K::Name,
     .note = "50 Character Maximum Name",
     .maxLength = kNameLength,
     .tooLong = {kNameTooLong}},
    {.controlId = 1347,
     .label = "Weight",
     .column = "Weight",
     .kind = K::Measure,
     .unitKind = kUnitWeight,
     .unitLabelId = 1348,
     .minimum = 0.0,
     .maximum = 2000.0},
    {.controlId = 1349,
     .label = "Resting",
     .column = "RestHR",
     .kind = K::Byte,
     .group = kHeartRate},
    {.controlId = 1350,
     .label = "Orthostatic",
     .column = "OrthoHR",
     .kind = K::Byte,
     .group = kHeartRate},
    {.controlId = 1351,
     .label = "Maximum",
     .column = "MaxHR",
     .kind = K::Byte,
     .group = kHeartRate},
    {.controlId = 1353,
     .label = "Orthostatic After Exercise",
     .column = "OrthoHRAE",
     .kind = K::Byte,
     .group = kHeartRate},
    {.controlId = 1355,
     .label = "At Anerobic Threshold",
     .column = "ATHR",
     .kind = K::Byte,
     .group = kHeartRate},
    {.controlId = 1352,
     .label = "VO2Max",
     .column = "Vo2Max",
     .kind = K::Byte,
     .fixedUnit = kOxygenUnit},
    {.controlId = 1354,
     .label = "Anaerobic Threshold",
     .column = "AT",
     .kind = K::Byte,
     .fixedUnit = kOxygenUnit},
};

// Course edit: a new course takes its name from a resource id, while an empty name on leaving is
// reported with a literal message.
const EditDef kCourseEdit = {
    .dialogId = 162,
    .caption = "Edit Course",
    .table = db::TableId::Course,
    .kind = HandOverKind::Course,
    .nameColumn = "CourseName",
    .fields = kCourseFields,
    .newName = {kDefaultCourseName},
    .openFailed = {.literal = "Could NOT Open Course Recordset"},
    .duplicate = {.literal = "Duplicate - Course Name Already Defined\nEnter Another Course Name"},
    .emptyNameOnLeave = {.literal = "Must have a valid Name"},
    .programKey = true,
};

// Cyclist edit: the same shape as the course edit, with its empty-name message taken from a
// resource id instead.
const EditDef kCyclistEdit = {
    .dialogId = 172,
    .caption = "Edit Cyclist",
    .table = db::TableId::Cyclist,
    .kind = HandOverKind::Cyclist,
    .nameColumn = "Cyclist",
    .fields = kCyclistFields,
    .newName = {kNewCyclistName},
    .openFailed = {.literal = "Could NOT Open Cyclist Recordset"},
    .duplicate = {.literal =
                      "Duplicate - Cyclist Name Already Defined\nEnter Another Cyclist Name"},
    .emptyNameOnLeave = {kMustEnterValidName},
    .programKey = true,
};

// Rides rows hold course keys in their Course column and cyclist keys in CyclistID; the list
// definitions carry these pairs alongside their key queries.
const KeyReference kCourseReferences[] = {{db::TableId::Rides, "Course"}};
const KeyReference kCyclistReferences[] = {{db::TableId::Rides, "CyclistID"}};

// Courses have no Select button, so Exit is the only way out, and a delete can make Exit refresh
// every window; delete asks OK or Cancel.
const ListDef kCourseList = {
    .dialogId = 161,
    .caption = "Select Course or Add a New Course",
    .listId = 1206,
    .iconId = 159,
    .table = db::TableId::Course,
    .kind = HandOverKind::Course,
    .listSql = "",
    .nameColumn = "CourseName",
    .rankColumn = nullptr,
    .keySql = "SELECT * FROM Course ORDER BY CourseID",
    .keyReferences = kCourseReferences,
    .hasSelect = false,
    .refreshAfterDelete = true,
    .openFailed = {.literal = "Could Not Open Course Recordset"},
    .reReadAfterAdd = {.literal = "Could Not Re-Open Course Recordset after adding record"},
    .reReadAfterEdit = {.literal = "Could Not Re-Open Course Recordset after adding record"},
    .reOpenAfterDelete = {.literal = "Could Not Reopen Course Recordset after Delete"},
    .deleteQuestion = {.literal = "Delete Current Selection - Are You Sure?"},
    .deleteButtons = MsgButtons::OkCancel,
    .typedIntoList = {kTypedIntoList},
    .edit = &kCourseEdit,
    .emptyText = "No courses yet: click Add New to add one.",
};

// Cyclists get a default Select button that makes the chosen cyclist current; Exit after a delete
// refreshes nothing, and delete asks Yes or No.
const ListDef kCyclistList = {
    .dialogId = 171,
    .caption = "Select Cyclist, Edit, or Add a New Cyclist",
    .listId = 1239,
    .iconId = 155,
    .table = db::TableId::Cyclist,
    .kind = HandOverKind::Cyclist,
    .listSql = "",
    .nameColumn = "Cyclist",
    .rankColumn = nullptr,
    .keySql = "SELECT * FROM Cyclist ORDER BY ID",
    .keyReferences = kCyclistReferences,
    .hasSelect = true,
    .refreshAfterDelete = false,
    .openFailed = {.literal = "Could Not Open Cyclist Recordset"},
    .reReadAfterAdd = {.literal = "Could Not Re-Open Cyclist Recordset after adding record"},
    .reReadAfterEdit = {.literal = "Could Not Re-Open Cyclist Recordset after adding record"},
    .reOpenAfterDelete = {.literal = "Could Not Reopen Cyclist Recordset after Delete"},
    .deleteQuestion = {kDeleteCyclistWarning},
    .deleteButtons = MsgButtons::YesNo,
    .typedIntoList = {kTypedIntoList},
    .edit = &kCyclistEdit,
    .emptyText = "No cyclists yet: click Add New to add one, then Select to make that cyclist "
                 "the current one.",
};

} // namespace

// Each accessor returns a file-level constant, so the reference stays valid for the whole run.
const ListDef& CourseList() {
    return kCourseList;
}
const ListDef& CyclistList() {
    return kCyclistList;
}
const EditDef& CourseEdit() {
    return kCourseEdit;
}
const EditDef& CyclistEdit() {
    return kCyclistEdit;
}

} // namespace setup
