#pragma once

// Turns the cloud record service's reports into the dialogs the player sees: a failed record load
// becomes "UserLoginFailed" with "OK" and "CopyUID" (which copies the user id). The service below
// the shell reports; only the shell opens dialogs. Safe to call again.
void InstallCloudDialogs();
