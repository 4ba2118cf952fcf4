#pragma once

// Turns the cloud record service's reports into what the player sees: a failed record load becomes
// the dialog "UserLoginFailed" with "OK" and "CopyUID" (which copies the user id), saves that do not
// reach the store the SaveNotice line. The service below the shell reports; only the shell shows.
// Safe to call again.
void InstallCloudDialogs();
