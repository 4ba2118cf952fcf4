#pragma once

// Points the game's device-local keys at the device store in the service slot: the story being
// played ("CurrentStoryID", written by every episode start) is kept there and flushed at once.
// The game calls it once at start-up, after the store is in its slot; with no store the keys are
// only logged.
void BindDeviceKeys();
