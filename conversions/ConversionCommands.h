#pragma once
// The six commands of "Utilities", "Unit Conversions": each opens its conversion dialog over the
// program's one conversion service (null when it could not be created).

class IProgramFrame;
struct IUnitUtilsObj;

void RegisterConversionCommands(IProgramFrame& frame, IUnitUtilsObj* service);
