#pragma once
#include "engine/Handle.h"
#include "flowchart/Command.h"

namespace Quillon {

class End;

// Base of the commands that branch: a true condition runs the commands indented below it, a false
// one goes on at the next ElseIf, Else or End of its level. Game conditions override
// EvaluateCondition.
class Condition : public Command {
public:
    engine::Handle<End> endCommand;

    void OnEnter() override;
    bool OpenBlock() const override { return true; }
    bool CloseBlock() const override { return IsElseIf(); }
    Color GetButtonColor() const override { return {253 / 255.f, 253 / 255.f, 150 / 255.f, 1}; }

    virtual bool IsLooping() const { return false; }
    // Goes on after the End that closes this condition's chain; stops the block when there is none.
    virtual void MoveToEnd();
    // Finds the End that closes this condition (stored in endCommand); false when there is none.
    virtual bool EnsureRequiredEnd();
    virtual void EvaluateAndContinue();
    virtual void OnTrue() { Continue(); }
    virtual void OnFalse();
    virtual bool EvaluateCondition() = 0;
    virtual bool HasNeededProperties() const { return true; }
    virtual bool IsElseIf() const { return false; }
    virtual void PreEvaluate() {}
    // An else-if runs only when the branch before it was not taken: the block came to it straight
    // from a condition of its level that evaluated false.
    virtual bool DoesPassElifSanityCheck() const;

    // What the last evaluation gave (false before the first).
    bool LastResult() const { return lastResult_; }

protected:
    // Position of the End of this level after this command, or -1.
    int FindMatchingEnd() const;

private:
    bool lastResult_ = false;
};

} // namespace Quillon
