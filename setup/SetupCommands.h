#pragma once
// The frame's setup commands: 32859 "Setup Co&urses", 32860 "Setup C&yclists", 32861 "&Change"
// (the current cyclist), and the lookup lists 32865 "Setup &Weather Types", 32866 "Setup
// &Difficulty Types" and 32867 "Setup &Ride Types", and 32855 "&System Setup" (the System
// Configuration sheet). The router refuses them while a ride is being
// added or edited; a change here makes every open window reload its lists and repaint.

class IProgramFrame;

void RegisterSetupCommands(IProgramFrame& frame);
