#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "flowchart/Block.h"
#include "flowchart/StringSubstituter.h"
#include "flowchart/Variable.h"

namespace Quillon {

// The story of one episode scene: named blocks of commands plus typed story variables, all
// components on the flowchart's own object. Every block and command carries an item id unique in
// the flowchart; the save point stores a command's item id, never its position.
class Flowchart : public engine::Component {
public:
    using Action = Block::Action;

    std::vector<engine::Handle<Variable>> variables;
    std::string description;
    std::string localizationId;
    int version = 0;
    // Editor selection (scene content); the debug panel steps through the first selected block.
    std::vector<engine::Handle<Block>> selectedBlocks;
    std::vector<engine::Handle<Command>> selectedCommands;

    // Every flowchart that is active and enabled, in the order they were enabled.
    static const std::vector<engine::Handle<Flowchart>>& CachedFlowcharts();

    // Building in code (tests, tools): a new block / variable on this object with the next item id.
    Block& AddBlock(const std::string& name);
    template <class V>
    V& AddVariable(const std::string& key, typename V::ValueType value = {},
                   VariableScope scope = VariableScope::Private) {
        static_assert(std::is_base_of_v<Variable, V>);
        V& variable = GetObject().template Add<V>();
        variable.key = key;
        variable.value = std::move(value);
        variable.scope = scope;
        variables.push_back(variable.template GetHandle<Variable>());
        return variable;
    }

    // One more than the largest item id among the blocks and commands (0 for the first).
    int NextItemId();
    // Tells the flowchart an item id is in use (items added or loaded with an id of their own).
    void NoteItemId(int id);

    // Starts a block's execution routine on this flowchart from a position (0: the first command).
    // False, with a log line, when the block is missing, belongs to another object or is running.
    bool ExecuteBlock(Block* block, int startPosition = 0, Action onComplete = {});
    // Finds the block by name and executes it from its first command.
    void ExecuteBlock(const std::string& blockName);
    // Resumes a save point: the block from the command with that item id (from its first command,
    // with a warning, when the id no longer exists). Refuses as ExecuteBlock does.
    bool ResumeBlock(Block* block, int savedItemId, Action onComplete = {});
    // Stops every executing block of this flowchart.
    void StopAllBlocks();

    Block* FindBlock(const std::string& blockName) const;
    std::vector<Block*> GetBlocks() const { return GetObject().GetAll<Block>(); }
    Block* SelectedBlock() const;

    Variable* GetVariable(const std::string& key) const;
    template <class V>
    V* GetVariable(const std::string& key) const {
        return dynamic_cast<V*>(GetVariable(key));
    }
    // The value, or the kind's empty value after the warning "Variable <key> not found.".
    bool GetBooleanVariable(const std::string& key) const;
    int GetIntegerVariable(const std::string& key) const;
    float GetFloatVariable(const std::string& key) const;
    std::string GetStringVariable(const std::string& key) const;
    // Sets the value; an unknown key does nothing.
    void SetBooleanVariable(const std::string& key, bool value);
    void SetIntegerVariable(const std::string& key, int value);
    void SetFloatVariable(const std::string& key, float value);
    void SetStringVariable(const std::string& key, const std::string& value);

    // Replaces "{$key}" tokens: this flowchart's private variables (their translation when
    // `translate` and one exists), then the public variables of every live flowchart, repeatedly.
    std::string SubstituteVariables(const std::string& text, bool translate);
    // The substitution handler of this flowchart: tokens of its public variables, untranslated.
    bool SubstituteStrings(std::string& text) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool CheckCanExecute(Block* block) const;
    StringSubstituter& Substituter();

    std::unique_ptr<StringSubstituter> stringSubstituer_;
    int largestItemId_ = -1;
    bool itemIdsKnown_ = false;
};

} // namespace Quillon
