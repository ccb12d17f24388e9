#pragma once
// The frame's commands for courses and cyclists: 32859 "Setup Co&urses", 32860 "Setup C&yclists"
// and 32861 "&Change" (the current cyclist). The router refuses all three while a ride is being
// added or edited; a change here makes every open window reload its lists and repaint.

class IProgramFrame;

void RegisterSetupCommands(IProgramFrame& frame);
