#pragma once
// The setup lists of the five equipment types (dialogs 133, 137, 112, 134, 135): rows of the
// setup-list table, so they are read, added to, edited and deleted from as the course and cyclist
// lists are. A new item's key is above every key of its type still held anywhere: its table, the
// rides, the other items' Use*ID columns and the maintenance log.

#include "db/ItemTypes.h"
#include "forms/SetupDefs.h"

namespace equip {

const setup::ListDef& EquipmentList(ItemType type);

} // namespace equip
