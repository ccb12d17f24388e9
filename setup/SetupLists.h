#pragma once
// The setup lists of this folder, rows of the setup-list tables: courses and cyclists, and the
// lookup lists of the rides.

#include "forms/SetupDefs.h"

namespace setup {

const ListDef& CourseList();
const ListDef& CyclistList();
const EditDef& CourseEdit();
const EditDef& CyclistEdit();
// The lookup lists of the rides: ride types, difficulty ratings and weather types.
const ListDef& RideTypeList();
const ListDef& DifficultyList();
const ListDef& WeatherList();

} // namespace setup
