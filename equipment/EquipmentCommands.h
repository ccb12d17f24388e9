#pragma once
// The frame's "&Bike Setup" commands: 32772 "&Bike", 32776 "&Fork", 32775 "&Cassette", 32773
// "&Wheel" and 32774 "&Tire" open the setup list of their type, whose Add New and Edit run the
// type's editor. The router refuses them while a ride is being added or edited; once a list
// closes, every open window reloads its lists and repaints.

class IProgramFrame;

void RegisterEquipmentCommands(IProgramFrame& frame);
