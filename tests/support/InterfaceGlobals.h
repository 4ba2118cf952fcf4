#pragma once

// Puts back the process-wide state of the interface layer: the tween runner, the localization
// table with its language store, the dialog service's single instance and open dialogs, and the
// text-input sinks. Fixtures call it before and after each test.
void ResetInterfaceGlobals();
