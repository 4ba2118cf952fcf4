#pragma once
#include "common/Global.h"
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "flowchart/Command.h"

namespace Quillon {

class Flowchart;

enum class ExecutionState { Idle = 0, Executing = 1 };

// A named, ordered list of commands on the flowchart's object, run one after another by a
// frame-stepped routine. A command that finishes during its own enter step hands over in the same
// frame; one that waits keeps the block waiting frame by frame.
class Block : public engine::Component {
public:
    using Action = std::function<void()>;

    int itemId = -1;
    std::string blockName = "New Block";
    std::string description;
    std::vector<engine::Handle<Command>> commandList;

    // Signals of the framework; nothing in the game listens to them.
    static inline common::Global<Event<Block&>> BlockStarted;
    static inline common::Global<Event<Block&, Command&, int, int>> CommandStarted; // block, command, index, count
    static inline common::Global<Event<Block&>> BlockEnded;

    // Adds a command of type T to the flowchart's object at the end of this block (or at a position),
    // gives it the flowchart's next item id, and returns it.
    template <class T, class... Args>
    T& AddCommand(Args&&... args) {
        static_assert(std::is_base_of_v<Command, T>);
        T& command = GetObject().template Add<T>(std::forward<Args>(args)...);
        Adopt(command, -1);
        return command;
    }
    // Takes a command already on the flowchart's object into this block at a position (-1: the end).
    void Adopt(Command& command, int position = -1);
    // Removes a command from this block and destroys it.
    void RemoveCommand(Command& command);

    // Commands a block may run in one frame without waiting; a block past it is a loop that never
    // gives up the frame (a Jump back, a Call of its own block), so it is stopped with an error and
    // the player is told. Real episodes run a few hundred commands in a frame at the most.
    static constexpr int RunawayCommandCount = 100000;
    // How the player is told that a runaway block was stopped; the game binds its own road there.
    // Unbound, the error in the log is all.
    static inline common::Hook<void()> RunawayStopped;

    // Starts a block routine on its owner, at once unless two blocks' commands are already on the
    // stack (a call made by a block that a call started): then it waits until the outermost command
    // has returned, which runs the waiting starts in turn, still in this frame. Blocks starting one
    // another never deepen the stack. False when the owner cannot run routines.
    static bool Launch(engine::Component& owner, engine::Routine routine);

    // Starts Execute(startPosition) as a routine on the block itself.
    void StartExecution(int startPosition);
    // The execution routine: runs from a position in the list (0 is the first command; at or past the
    // end the block ends at once). The completion action runs once when the block returns to Idle.
    engine::Routine Execute(int startPosition, Action onComplete = {});
    // The routine for a save point: starts at the command with that item id; a saved id that no
    // longer exists starts the block at 0 with a warning.
    engine::Routine ExecuteFromItemId(int savedItemId, Action onComplete = {});

    // Stops at once: the active command is told, the block is Idle and its completion action runs now;
    // the routine notices at its next step and ends.
    void Stop();
    bool IsExecuting() const { return executionState_ == ExecutionState::Executing; }
    ExecutionState GetExecutionState() const { return executionState_; }
    int GetExecutionCount() const { return executionCount_; }
    // Position of the Label whose key equals the text ignoring case; -1 when none.
    int GetLabelIndex(const std::string& labelKey) const;
    // Position of the command with this item id; -1 when none.
    int FindCommandIndexByItemId(int id) const;
    const std::string& BlockName() const { return blockName; }
    const std::vector<engine::Handle<Command>>& CommandList() const { return commandList; }
    // The command running or waiting; null once it is gone.
    Command* ActiveCommand() const;
    int JumpToCommandIndex() const { return jumpToCommandIndex_; }
    void JumpToCommandIndex(int index) { jumpToCommandIndex_ = index; }
    int PreviousActiveCommandIndex() const { return previousActiveCommandIndex_; }
    Command* PreviousActiveCommand() const;
    Flowchart* GetFlowchart() const;

    // Recomputes every command's position and indent level from the order of the conditions.
    void UpdateIndentLevels();
    Command* CommandAt(int index) const;
    int CommandCount() const { return static_cast<int>(commandList.size()); }

protected:
    void OnWake() override;

private:
    engine::Routine Run(int startPosition, Action onComplete);
    // Counts a command run in this frame; false, with the error shown, once the block has run away.
    bool CountCommand(const Command& command);
    bool IsStale(int generation) const {
        return executionState_ != ExecutionState::Executing || executionCount_ != generation;
    }
    void EnsureStructure() {
        if (structureDirty_) UpdateIndentLevels();
    }
    void ForgetActiveCommand() {
        heldCommand_.reset();
        activeCommand_.Reset();
    }

    ExecutionState executionState_ = ExecutionState::Idle;
    // The active command is held by the run through the commands that finish in their own enter
    // step (which spares a weak handle per command), and only by a handle once it waits for a later
    // frame, so a command destroyed meanwhile is freed as before. Held, it counts as gone once the
    // run is the only one holding it.
    std::shared_ptr<Command> heldCommand_;
    engine::Handle<Command> activeCommand_;
    Command* activeRaw_ = nullptr; // what activeCommand_ held when it was set
    engine::Handle<Block> self_;   // taken on the first run, to tell which commands are this block's
    Action lastOnCompleteAction_;
    int previousActiveCommandIndex_ = -1;
    int jumpToCommandIndex_ = -1;
    int executionCount_ = 0;
    bool structureDirty_ = true;
    std::uint64_t countedFrame_ = 0;
    int commandsThisFrame_ = 0;
};

} // namespace Quillon
