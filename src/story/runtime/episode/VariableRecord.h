#pragma once

// A flowchart variable change lands in the running story's save and, when the catalogue gives the
// variable an alias, is announced on the notification panel (the block waits for a character's
// note). Binds the flowchart's SetVariable::Recorded; the story's registration calls it.
namespace Quillon {

void BindVariableRecord();

} // namespace Quillon
