/*
 * Hands the wait to the scene's hint when there is one, and otherwise runs the same delay and tap
 * wait as its own routine.
 */
#include "story/runtime/say/WaitUntilMouseClickCommand.h"

#include "story/runtime/say/WaitUntilMouseClick.h"

namespace Quillon {

void WaitUntilMouseClickCommand::OnEnter() {
    if (auto* waiter = WaitUntilMouseClick::instance.Get()) {
        // The hint can outlive this command, so the completion holds a handle and does nothing
        // when the command is gone.
        waiter->WaitClickStart(WaitForSeconds, [self = GetHandle<WaitUntilMouseClickCommand>()] {
            if (auto* command = self.Get()) command->Continue();
        });
        return;
    }
    if (StartRoutine(WaitingForTap()) == 0) Continue(); // an inactive flowchart cannot wait
}

engine::Routine WaitUntilMouseClickCommand::WaitingForTap() {
    co_await engine::Seconds(WaitForSeconds);
    co_await engine::Until([] { return WaitUntilMouseClick::Pressed(); });
    Continue();
}

} // namespace Quillon
