/*
 * Chooses where a block goes next at a condition, an Else or an End, using indent levels and
 * positions in the command list. A condition stores its result in lastResult_, then enters its
 * branch or scans forward for the next ElseIf, Else or End of its level. A following else-if reads
 * that stored result to see whether it may run. Else jumps past the matching End, and End goes on
 * or returns to the looping condition that linked itself to it.
 */
#include "flowchart/Condition.h"

#include "engine/Log.h"
#include "flowchart/Block.h"
#include "flowchart/Else.h"
#include "flowchart/End.h"

// Else and End are defined here as well: all three walk the same condition levels.

namespace Quillon {
namespace {

// Position of the End that closes the level of the command at `from`, or -1.
int MatchingEnd(const Block& block, int from, int level) {
    // Deeper commands are skipped, so a nested End does not match: with If at 0 and End at 3 on
    // level 0, and If at 1 and End at 2 on level 1, the search from 0 gives 3.
    for (int i = from + 1; i < block.CommandCount(); ++i) {
        const Command* c = block.CommandAt(i);
        if (!c) continue;
        if (c->IndentLevel() < level) return -1; // left the level without an End
        if (c->IndentLevel() == level && dynamic_cast<const End*>(c)) return i;
    }
    return -1;
}

} // namespace

void Condition::OnEnter() {
    Block* block = ParentBlock();
    if (!block) return;
    // Must come before evaluation: this call also links the End back to the loop, and End::OnEnter
    // needs that link to return here.
    if (IsLooping() && !EnsureRequiredEnd()) {
        engine::Log::Error(GetLocationIdentifier() + " is looping but has no matching End command");
        Continue();
        return;
    }
    if (!HasNeededProperties()) {
        engine::Log::Error(GetLocationIdentifier() + " cannot run due to missing required properties");
        Continue();
        return;
    }
    if (IsElseIf() && !DoesPassElifSanityCheck()) {
        MoveToEnd();
        return;
    }
    EvaluateAndContinue();
}

void Condition::EvaluateAndContinue() {
    PreEvaluate();
    lastResult_ = EvaluateCondition();
    if (lastResult_) OnTrue();
    else OnFalse();
}

int Condition::FindMatchingEnd() const {
    const Block* block = ParentBlock();
    return block ? MatchingEnd(*block, CommandIndex(), IndentLevel()) : -1;
}

bool Condition::EnsureRequiredEnd() {
    const int at = FindMatchingEnd();
    Block* block = ParentBlock();
    auto* end = at >= 0 && block ? dynamic_cast<End*>(block->CommandAt(at)) : nullptr;
    // A failed search empties the handle, so endCommand does not keep an End found earlier.
    endCommand = end ? end->GetHandle<End>() : engine::Handle<End>();
    if (end && IsLooping()) end->loopBack = GetHandle<Condition>();
    return end != nullptr;
}

void Condition::MoveToEnd() {
    const int at = FindMatchingEnd();
    if (at < 0) StopParentBlock();
    else Continue(at + 1);
}

void Condition::OnFalse() {
    Block* block = ParentBlock();
    const int last = block->CommandCount() - 1;
    for (int i = CommandIndex() + 1; i <= last; ++i) {
        Command* c = block->CommandAt(i);
        if (!c || c->IsPassedOver() || c->IndentLevel() != IndentLevel()) continue;
        if (dynamic_cast<Else*>(c) || dynamic_cast<End*>(c)) {
            // With nothing after the Else or End, the block stops instead of continuing past its
            // list.
            if (i == last) StopParentBlock();
            else Continue(i + 1);
            return;
        }
        if (auto* condition = dynamic_cast<Condition*>(c); condition && condition->IsElseIf()) {
            // Goes to the else-if itself, not behind it, so that its own OnEnter checks and
            // evaluates it.
            Continue(i);
            return;
        }
    }
    StopParentBlock();
}

bool Condition::DoesPassElifSanityCheck() const {
    const Block* block = ParentBlock();
    const auto* previous = block ? dynamic_cast<const Condition*>(block->PreviousActiveCommand()) : nullptr;
    // After a taken branch the previous command is a deeper one, or, if the branch was empty, the
    // condition itself with a true result; either refuses the else-if.
    return previous && previous->IndentLevel() == IndentLevel() && !previous->IsLooping() && !previous->LastResult();
}

void Else::OnEnter() {
    Block* block = ParentBlock();
    const int at = block ? MatchingEnd(*block, CommandIndex(), IndentLevel()) : -1;
    if (at < 0) StopParentBlock();
    else Continue(at + 1);
}

void End::OnEnter() {
    // The parent check matters because CommandIndex is a position in the loop's own block and
    // would mean another command elsewhere.
    if (auto* loop = loopBack.Get(); loop && loop->IsLooping() && loop->ParentBlock() == ParentBlock()) {
        Continue(loop->CommandIndex());
        return;
    }
    Continue();
}

} // namespace Quillon
