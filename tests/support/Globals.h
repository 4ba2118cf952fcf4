#pragma once

// Puts every process-wide piece of state (single instances, service slots, shared asset store and
// content delivery) back as a fresh process has it. EngineTest calls it for every test; add new
// global state here rather than resetting it by hand in tests.
void ResetGlobalState();
