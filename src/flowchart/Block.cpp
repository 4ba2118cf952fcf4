/*
 * Keeps a block's ordered commands and runs them as a routine, one at a time. StartExecution goes
 * through Launch, which starts the routine or queues it when commands are already nested, and Run
 * then walks the list. After each command Run goes on at jumpToCommandIndex_, waiting frame by
 * frame while that is -1. Stop ends a run from outside, and the run's generation number lets the
 * old routine notice this when it resumes. Edits to the list may leave positions and indents
 * outdated, marked by structureDirty_, until UpdateIndentLevels redoes them.
 */
#include "flowchart/Block.h"

#include <algorithm>
#include <cctype>
#include <deque>

#include "engine/Host.h"
#include "engine/Log.h"
#include "flowchart/Flowchart.h"
#include "flowchart/FrameworkCommands.h"
#include "flowchart/TextElements.h"

namespace Quillon {
namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Block starts asked for while a command runs, and whether a block's command is on the stack.
struct PendingStart {
    // Held by handle, so a start whose owner is gone by its turn is dropped.
    engine::Handle<engine::Component> owner;
    engine::Routine routine;
};
struct PendingStarts {
    std::deque<PendingStart> waiting;
    int commandDepth = 0;
    bool draining = false;
    void Clear() {
        waiting.clear();
        commandDepth = 0;
        draining = false;
    }
};
common::Global<PendingStarts> pending;

// Counts a command for as long as it is on the stack, also when it leaves by an exception. A copy
// would lower the depth without having raised it, hence no copying.
struct CommandOnStack {
    CommandOnStack() { ++pending.commandDepth; }
    ~CommandOnStack() { --pending.commandDepth; }
    CommandOnStack(const CommandOnStack&) = delete;
    CommandOnStack& operator=(const CommandOnStack&) = delete;
};

// Runs the waiting starts; only the outermost caller does, so the stack never holds more than two
// blocks' commands.
void StartWaiting() {
    // A routine started by the loop below comes back here after its own commands. The draining
    // flag sends it away, and the loop picks up whatever it queued instead of nesting deeper.
    if (pending.draining || pending.commandDepth > 0) return;
    pending.draining = true;
    while (!pending.waiting.empty()) {
        // Taken out of the queue before it starts, since the routine may add further starts to the
        // same queue.
        PendingStart next = std::move(pending.waiting.front());
        pending.waiting.pop_front();
        if (auto* owner = next.owner.Get()) owner->StartRoutine(std::move(next.routine));
    }
    pending.draining = false;
}

} // namespace

// True means started or queued, so the routine may not have begun yet when this returns.
bool Block::Launch(engine::Component& owner, engine::Routine routine) {
    if (!owner.IsActiveAndEnabled()) return owner.StartRoutine(std::move(routine)) != 0; // logs the refusal
    // A start from the command of a block that was not itself started by a command begins at once,
    // so a call's target runs before the caller goes on; one level deeper it waits its turn.
    if (pending.commandDepth > 1) {
        // If a command of A starts B, the depth is 1 and B begins at once. If a command of B then
        // starts C, the depth is 2 and C waits until A's command has returned.
        pending.waiting.push_back({owner.GetHandle<engine::Component>(), std::move(routine)});
        return true;
    }
    return owner.StartRoutine(std::move(routine)) != 0;
}

bool Block::CountCommand(const Command& command) {
    const std::uint64_t frame = engine::Host::Current().FrameCount();
    // The count belongs to one frame and starts again when the frame number changes, so a loop
    // that waits at least a frame never adds up.
    if (frame != countedFrame_) {
        countedFrame_ = frame;
        commandsThisFrame_ = 0;
    }
    if (++commandsThisFrame_ <= RunawayCommandCount) return true;
    engine::Log::Error(engine::Log::Format("Block {0} ran {1} commands in one frame without waiting and is stopped at "
                                           "{2}: a loop without a waiting command",
                                           blockName, RunawayCommandCount, command.GetLocationIdentifier()));
    // Stop raises BlockEnded and runs the completion action, so whoever waits for this block is
    // released even when it ran away.
    Stop();
    if (RunawayStopped) RunawayStopped();
    return false;
}

void Block::OnWake() { UpdateIndentLevels(); }

// A position outside the list, such as -1, appends.
void Block::Adopt(Command& command, int position) {
    const int count = CommandCount();
    if (position < 0 || position > count) position = count;
    commandList.insert(commandList.begin() + position, command.GetHandle<Command>());
    command.ParentBlock(this);
    command.CommandIndex(position);
    // A negative id means none was given yet. An id that is already set is kept and only reported
    // to the flowchart.
    if (command.itemId < 0)
        if (auto* flowchart = GetFlowchart()) command.itemId = flowchart->NextItemId();
    if (auto* flowchart = GetFlowchart()) flowchart->NoteItemId(command.itemId);
    // Appending can place the new command at once; an insertion shifts the ones after it.
    if (position != count) {
        structureDirty_ = true;
    } else if (!structureDirty_) {
        // The count was taken before the insertion, so this is the former last command. If it sits
        // at level 1 and opens a block, the new command goes to 2, or to 1 if it closes one.
        const Command* last = count > 0 ? CommandAt(count - 1) : nullptr;
        const int level = last ? last->IndentLevel() + (last->OpenBlock() ? 1 : 0) : 0;
        command.IndentLevel(level - (command.CloseBlock() ? 1 : 0));
    }
    command.OnCommandAdded(*this);
}

void Block::RemoveCommand(Command& command) {
    auto it = std::find_if(commandList.begin(), commandList.end(),
                           [&](const engine::Handle<Command>& h) { return h.Get() == &command; });
    if (it == commandList.end()) return;
    commandList.erase(it);
    command.OnCommandRemoved(*this);
    command.Destroy();
    structureDirty_ = true;
}

// Null for an index out of range and also for an entry whose command is gone, so callers that walk
// the list check each result.
Command* Block::CommandAt(int index) const {
    if (index < 0 || index >= CommandCount()) return nullptr;
    return commandList[static_cast<std::size_t>(index)].Get();
}

Command* Block::PreviousActiveCommand() const { return CommandAt(previousActiveCommandIndex_); }

Flowchart* Block::GetFlowchart() const { return GetObject().Get<Flowchart>(); }

// Closing applies before a command's own level is set and opening after it: opener, body, closer
// get 0, 1, 0. A command that does both sits one level out and indents what follows. Surplus
// closers are held at 0, so they cannot shift later commands.
void Block::UpdateIndentLevels() {
    int level = 0;
    for (int i = 0; i < CommandCount(); ++i) {
        Command* c = CommandAt(i);
        if (!c) continue;
        c->ParentBlock(this);
        c->CommandIndex(i);
        if (c->CloseBlock()) --level;
        c->IndentLevel(std::max(level, 0));
        level = std::max(level, 0);
        if (c->OpenBlock()) ++level;
    }
    structureDirty_ = false;
}

// Gives the first match when several labels share a key, and -1 for an empty key or no match.
int Block::GetLabelIndex(const std::string& labelKey) const {
    if (labelKey.empty()) return -1;
    for (int i = 0; i < CommandCount(); ++i)
        if (auto* label = dynamic_cast<const Label*>(CommandAt(i)); label && EqualsIgnoreCase(label->key, labelKey))
            return i;
    return -1;
}

int Block::FindCommandIndexByItemId(int id) const {
    for (int i = 0; i < CommandCount(); ++i)
        if (auto* c = CommandAt(i); c && c->itemId == id) return i;
    return -1;
}

void Block::StartExecution(int startPosition) { Launch(*this, Execute(startPosition)); }

engine::Routine Block::Execute(int startPosition, Action onComplete) {
    return Run(startPosition, std::move(onComplete));
}

engine::Routine Block::ExecuteFromItemId(int savedItemId, Action onComplete) {
    EnsureStructure();
    int position = FindCommandIndexByItemId(savedItemId);
    if (position < 0) {
        engine::Log::Warning(engine::Log::Format(
            "Block {0} has no command with item id {1}; starting it from its first command", blockName, savedItemId));
        position = 0;
    }
    return Run(position, std::move(onComplete));
}

// Every check of IsStale guards against a routine that outlived its execution: the block was stopped
// (and possibly started again) while this routine waited or while its command ran. Such a routine
// ends without touching the block, so a restarted block runs once.
engine::Routine Block::Run(int startPosition, Action onComplete) {
    // A refused run never calls its onComplete.
    if (executionState_ != ExecutionState::Idle) {
        engine::Log::Warning(blockName + " cannot be executed, it is already running.");
        co_return;
    }
    EnsureStructure();
    if (auto* host = engine::Host::TryCurrent())
        if (auto* label = host->FindByTag("BlockText")) TextElements::SetText(*label, blockName);

    if (self_.Empty()) self_ = GetHandle<Block>();
    lastOnCompleteAction_ = std::move(onComplete);
    // This number identifies the run; a later start raises the count, which tells an older routine
    // that the block is no longer its own.
    const int generation = ++executionCount_;
    executionState_ = ExecutionState::Executing;
    BlockStarted.Raise(*this);
    if (IsStale(generation)) co_return;
    // Set after the listeners ran, and needed on every run: an earlier Stop leaves INT_MAX here,
    // which would end the new run before its first command.
    jumpToCommandIndex_ = std::max(startPosition, 0);

    int index = 0;
    while (true) {
        if (jumpToCommandIndex_ != -1) {
            index = std::max(jumpToCommandIndex_, 0);
            jumpToCommandIndex_ = -1;
        }
        // Shared ownership keeps the command alive through its own Execute, even if that call
        // destroys it.
        std::shared_ptr<Command> next;
        for (; index < CommandCount(); ++index)
            if (next = commandList[static_cast<std::size_t>(index)].Weak().lock(); next && !next->IsPassedOver()) break;
        if (index >= CommandCount()) break;

        Command* command = next.get();
        if (!CountCommand(*command)) co_return;
        // Must be read before the two members below change, as ActiveCommand still answers with
        // the previous command here.
        const Command* previous = ActiveCommand();
        previousActiveCommandIndex_ = previous ? previous->CommandIndex() : -1;
        activeCommand_.Reset();
        heldCommand_ = std::move(next);
        command->IsExecuting(true);
        CommandStarted.Raise(*this, *command, index, CommandCount());
        {
            CommandOnStack onStack;
            if (command->InBlock(self_)) {
                Command::RunningScope running(*command, *this);
                command->Execute();
            } else {
                command->Execute(); // adopted by another block since: it continues that one
            }
        }
        // Comes after the scope above has closed, because StartWaiting does nothing while a
        // command is counted on the stack.
        StartWaiting();
        if (IsStale(generation)) co_return;

        // A jump set during Execute skips the wait, so such commands follow each other within one
        // frame.
        if (jumpToCommandIndex_ == -1) {
            // Past this frame only a handle may say whether it lives. Only a stop or a new run
            // replaces the active command, and either leaves this run stale.
            activeRaw_ = command;
            activeCommand_ = engine::Handle<Command>(std::weak_ptr<Command>(heldCommand_));
            heldCommand_.reset();
            do {
                co_await engine::NextFrame();
                // Checked before the jump index is read again, since by now that index may belong
                // to a newer run.
                if (IsStale(generation)) co_return;
            } while (jumpToCommandIndex_ == -1);
        }
        if (auto* c = ActiveCommand()) c->IsExecuting(false);
    }

    if (IsStale(generation)) co_return;
    // Idle is set before anyone is told, so a listener or the completion action can start the
    // block again.
    executionState_ = ExecutionState::Idle;
    ForgetActiveCommand();
    BlockEnded.Raise(*this);
    // The action is moved out before the call, so it runs once and can store a new one by
    // restarting the block.
    if (auto action = std::exchange(lastOnCompleteAction_, {})) action();
}

Command* Block::ActiveCommand() const {
    // While a command is held, a use count of 1 means the block is its last owner; the command has
    // been destroyed elsewhere and counts as gone. During a wait the handle decides instead.
    if (heldCommand_) return heldCommand_.use_count() > 1 ? heldCommand_.get() : nullptr;
    return activeCommand_.Empty() ? nullptr : activeRaw_;
}

void Block::Stop() {
    if (auto* c = ActiveCommand()) {
        c->IsExecuting(false);
        c->EndWait();
        c->OnStopExecuting();
    }
    // Lies past the end of any list, so a run that still reads it leaves its loop.
    jumpToCommandIndex_ = INT_MAX;
    // Stopping a block that is not executing raises no BlockEnded and runs no completion action.
    if (executionState_ != ExecutionState::Executing) return;
    executionState_ = ExecutionState::Idle;
    ForgetActiveCommand();
    BlockEnded.Raise(*this);
    if (auto action = std::exchange(lastOnCompleteAction_, {})) action();
}

} // namespace Quillon
