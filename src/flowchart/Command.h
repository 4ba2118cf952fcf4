#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SideRecord.h"

namespace Quillon {

class Block;
class Flowchart;
class Variable;

// Editor colour of a command's button (components 0..1).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// One step of a block (Command pattern). A command is a component on its flowchart's object and
// sits in its block's ordered list. The block calls Execute(), which calls OnEnter(); the command
// then continues its block, either during OnEnter (nothing to wait for: the block moves on in the
// same frame) or later, from the completion action it handed to whatever it waits for.
//
// Writing a command: derive, override OnEnter (and GetSummary / GetButtonColor for the editor),
// call Continue() when done, Continue(position) to go elsewhere, or StopParentBlock().
class Command : public engine::Component {
public:
    int itemId = -1;     // unique within the flowchart; -1 until the command is added
    int indentLevel = 0; // nesting inside conditions; recomputed by the block

    // Variable-reference interface (editor search).
    virtual bool HasReference(const Variable& variable) const;
    // Whether it records the save point a resume starts at (a say line, a title card).
    virtual bool IsSavePoint() const { return false; }
    virtual std::string GetLocationIdentifier() const;

    // The story-script importer fills a generated command through this; the base ignores it.
    virtual void LoadData(const std::vector<std::any>& data);

    virtual int ItemId() const { return itemId; }
    virtual void ItemId(int id) { itemId = id; }
    virtual const std::string& ErrorMessage() const { return *errorMessage_; }
    void ErrorMessage(std::string message) { errorMessage_.Edit() = std::move(message); }
    virtual int IndentLevel() const { return indentLevel; }
    virtual void IndentLevel(int level) { indentLevel = level < 0 ? 0 : level; }
    virtual int CommandIndex() const { return commandIndex_; }
    virtual void CommandIndex(int index) { commandIndex_ = index; }
    virtual bool IsExecuting() const { return isExecuting_; }
    virtual void IsExecuting(bool on) { isExecuting_ = on; }
    virtual float ExecutingIconTimer() const { return executingIconTimer_; }
    virtual void ExecutingIconTimer(float t) { executingIconTimer_ = t; }
    virtual Block* ParentBlock() const;
    virtual void ParentBlock(Block* block);
    // Whether this command's block is the one behind the handle (compared without locking either).
    bool InBlock(const engine::Handle<Block>& block) const { return parentBlock_ == block; }
    virtual Flowchart* GetFlowchart() const;

    virtual void Execute();
    // Continues the block with the next command, when this command is executing; a late call from a
    // command that has already moved on does nothing.
    virtual void Continue();
    // Exits this command and asks its block to go on at a position.
    virtual void Continue(int nextCommandIndex);
    virtual void StopParentBlock();
    virtual void OnStopExecuting() {}
    virtual void OnCommandAdded(Block& /*parent*/) {}
    virtual void OnCommandRemoved(Block& /*parent*/) {}
    virtual void OnEnter() { Continue(); }
    virtual void OnExit() {}
    virtual void OnReset() {}
    virtual void GetConnectedBlocks(std::vector<Block*>& /*connected*/) const {}
    virtual void OnValidate() {}
    virtual std::string GetSummary() const { return {}; }
    virtual std::string GetSearchableContent() const { return GetSummary(); }
    virtual std::string GetHelpText() const { return {}; }
    // A marker in the list (a comment, a label) that the block passes over instead of running.
    virtual bool IsMarker() const { return false; }
    // Whether the block passes over it: disabled, or a marker.
    bool IsPassedOver() const { return !IsEnabled() || IsMarker(); }
    // Condition structure: an opening command indents the ones after it, a closing one ends a level.
    virtual bool OpenBlock() const { return false; }
    virtual bool CloseBlock() const { return false; }
    virtual Color GetButtonColor() const { return {}; }
    virtual bool IsPropertyVisible(const std::string& /*property*/) const { return true; }
    virtual bool IsReorderableArray(const std::string& /*property*/) const { return false; }
    virtual std::string GetFlowchartLocalizationId() const;

    // The type name documents and the log use ("Say", "SetVariable").
    virtual std::string CommandTypeName() const;

    // Ends a wait begun with ContinueAfterSeconds/Frames; the block calls it when it stops the
    // command, so a wait left running cannot move a later run of the block on.
    void EndWait();

    // The command a block is running through its enter step, and that block: the block reads back
    // from the command without locking its handle on every continue and condition step. The block
    // outlives the step (its routine is running), so the pointer is sound while the record names it.
    struct Running {
        const Command* command = nullptr;
        Block* block = nullptr;
    };
    class RunningScope {
    public:
        RunningScope(const Command& command, Block& block);
        ~RunningScope();
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;
    };

protected:
    // Continues the block once the game time (or the frames, at least one) has passed. A command that
    // cannot run routines (its object is inactive) goes on at once: nothing would end the wait.
    void ContinueAfterSeconds(double seconds);
    void ContinueAfterFrames(int frames);

private:
    void ContinueAfter(engine::Routine wait);
    engine::Routine WaitThenContinue(engine::Routine wait);

    // Ordered for packing: a long episode holds hundreds of thousands of commands.
    engine::SideRecord<std::string> errorMessage_; // set by editing tools only
    engine::RoutineId wait_ = 0;
    engine::Handle<Block> parentBlock_;
    int commandIndex_ = -1;
    float executingIconTimer_ = 0;
    bool isExecuting_ = false;
};

} // namespace Quillon
