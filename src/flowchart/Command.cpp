/*
 * Gives every command its link to the block that runs it: finding that block, moving it on,
 * stopping it, and waiting before going on. Moving on calls OnExit and then leaves a position with
 * the block. Timed waits run as a routine on the command and end in the same Continue.
 */
#include "flowchart/Command.h"

#include <algorithm>
#include <cstdint>

#include "common/Global.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "flowchart/Block.h"
#include "flowchart/CommandRegistration.h"
#include "flowchart/Flowchart.h"

namespace Quillon {

void CheckBlockNames(const Command& command, const std::vector<std::string>& names) {
    const Flowchart* flowchart = command.GetFlowchart();
    for (const auto& name : names) {
        if (name.empty()) throw std::runtime_error("names no block");
        if (!flowchart || !flowchart->FindBlock(name))
            throw std::runtime_error(
                "no block \"" + name + "\" in " +
                (flowchart ? "flowchart '" + flowchart->GetObject().Name() + "'" : "no flowchart"));
    }
}

bool Command::HasReference(const Variable& /*variable*/) const { return false; }

// A command with id 12 reads like "Main:Intro.Say#12"; a flowchart or block that cannot be found
// shows as "?".
std::string Command::GetLocationIdentifier() const {
    const Block* block = ParentBlock();
    const Flowchart* flowchart = GetFlowchart();
    return (flowchart ? flowchart->GetObject().Name() : std::string("?")) + ":" +
           (block ? block->blockName : std::string("?")) + "." + CommandTypeName() + "#" + std::to_string(itemId);
}

void Command::LoadData(const std::vector<std::any>& /*data*/) {}

namespace {

// A single slot, not a stack: a nested command's step overwrites the outer entry, and ParentBlock
// then falls back to the handle.
common::Global<Command::Running> running;

} // namespace

Command::RunningScope::RunningScope(const Command& command, Block& block) { running = {&command, &block}; }

// Cleared, not restored: a command that started another block at once, and so had that block's
// commands run inside its own step, reads its handle as before for the rest of its step.
Command::RunningScope::~RunningScope() { running = {}; }

Block* Command::ParentBlock() const {
    if (running.command == this) return running.block;
    return parentBlock_.Get();
}

void Command::ParentBlock(Block* block) {
    if (running.command == this) running = {}; // moved while it runs: its new block is not known alive
    parentBlock_ = block ? block->GetHandle<Block>() : engine::Handle<Block>();
}

Flowchart* Command::GetFlowchart() const {
    const Block* block = ParentBlock();
    return block ? block->GetFlowchart() : GetObject().Get<Flowchart>();
}

void Command::Execute() { OnEnter(); }

void Command::Continue() {
    // A command at position 4 asks for 5. Only this overload tests for executing; the one taking a
    // position acts whenever it is called.
    if (IsExecuting()) Continue(CommandIndex() + 1);
}

void Command::Continue(int nextCommandIndex) {
    OnExit();
    if (Block* block = ParentBlock()) block->JumpToCommandIndex(nextCommandIndex);
}

void Command::ContinueAfterSeconds(double seconds) {
    // The duration is a parameter, not a capture: a coroutine copies its parameters into its
    // frame, while captures would die with the lambda when this function returns.
    auto wait = [](double s) -> engine::Routine { co_await engine::Seconds(s); };
    ContinueAfter(wait(seconds));
}

void Command::ContinueAfterFrames(int frames) {
    auto wait = [](std::uint64_t n) -> engine::Routine { co_await engine::Frames(n); };
    // Clamped before the cast, as a negative count would turn into a huge unsigned one; 0 and -3
    // both wait one frame.
    ContinueAfter(wait(static_cast<std::uint64_t>(std::max(frames, 1))));
}

void Command::ContinueAfter(engine::Routine wait) {
    // Ends an earlier wait first, so its routine cannot continue the block as well.
    EndWait();
    wait_ = StartRoutine(WaitThenContinue(std::move(wait)));
    if (wait_ == 0) Continue();
}

engine::Routine Command::WaitThenContinue(engine::Routine wait) {
    co_await std::move(wait);
    // Cleared before continuing, so an EndWait reached from Continue does not try to stop the
    // routine that is running this very line.
    wait_ = 0;
    Continue();
}

void Command::EndWait() {
    if (wait_) StopRoutine(wait_);
    wait_ = 0;
}

void Command::StopParentBlock() {
    // OnExit runs first, so the command has exited before the block's completion action fires.
    OnExit();
    if (Block* block = ParentBlock()) block->Stop();
}

std::string Command::GetFlowchartLocalizationId() const {
    const Flowchart* flowchart = GetFlowchart();
    return flowchart ? flowchart->localizationId : std::string();
}

std::string Command::CommandTypeName() const {
    if (const auto* type = engine::ComponentRegistry::Shared().FindFor(*this)) return type->name;
    return typeid(*this).name();
}

} // namespace Quillon
