/*
 * Starts, resumes and stops a flowchart's blocks, looks up its variables by key and puts their
 * values into text. Enabled flowcharts register themselves in one shared list of handles, and text
 * replacement goes through that list so that public variables reach the texts of other flowcharts.
 * Starting and resuming pass the same check before a block's routine is launched on this
 * flowchart. Item ids come from a running maximum that is found by one scan when first needed.
 */
#include "flowchart/Flowchart.h"
#include "common/Global.h"

#include <algorithm>

#include "engine/Log.h"
#include "flowchart/Translator.h"

namespace Quillon {
namespace {

std::vector<engine::Handle<Flowchart>>& LiveFlowcharts() {
    static common::Global<std::vector<engine::Handle<Flowchart>>> live;
    return live;
}

void NotFound(const std::string& key) { engine::Log::Warning("Variable " + key + " not found."); }

} // namespace

const std::vector<engine::Handle<Flowchart>>& Flowchart::CachedFlowcharts() {
    // The caller gets a reference to the live list, not a copy: enabling or disabling a flowchart
    // while looping over it changes the list under the loop.
    auto& live = LiveFlowcharts();
    std::erase_if(live, [](const engine::Handle<Flowchart>& h) { return h.Empty(); });
    return live;
}

void Flowchart::OnEnabled() {
    auto& live = LiveFlowcharts();
    // Taking this flowchart out first keeps it listed once, and one that is enabled again moves to
    // the back.
    std::erase_if(live, [this](const engine::Handle<Flowchart>& h) { return h.Empty() || h.Get() == this; });
    live.push_back(GetHandle<Flowchart>());
}

void Flowchart::OnDisabled() {
    std::erase_if(LiveFlowcharts(),
                  [this](const engine::Handle<Flowchart>& h) { return h.Empty() || h.Get() == this; });
}

Block& Flowchart::AddBlock(const std::string& name) {
    // The id is taken before the block is added; otherwise the first scan would also count the new
    // block's initial id.
    const int id = NextItemId();
    Block& block = GetObject().Add<Block>();
    block.itemId = id;
    block.blockName = name;
    return block;
}

int Flowchart::NextItemId() {
    // Blocks and commands share one range of ids. With 0, 3 and 7 in use the scan finds 7, so this
    // call gives 8 and the next gives 9 without scanning again; gaps are not filled. Starting from
    // -1 makes the first id 0.
    if (!itemIdsKnown_) {
        largestItemId_ = -1;
        for (const auto& c : GetObject().Components()) {
            if (c->IsDestroying()) continue;
            if (auto* b = dynamic_cast<const Block*>(c.get())) largestItemId_ = std::max(largestItemId_, b->itemId);
            else if (auto* cmd = dynamic_cast<const Command*>(c.get()))
                largestItemId_ = std::max(largestItemId_, cmd->itemId);
        }
        itemIdsKnown_ = true;
    }
    return ++largestItemId_;
}

void Flowchart::NoteItemId(int id) {
    // Before the first scan there is nothing to update, since the scan reads the ids of the
    // object's items itself. A smaller id leaves the maximum as it is.
    if (itemIdsKnown_) largestItemId_ = std::max(largestItemId_, id);
}

bool Flowchart::CheckCanExecute(Block* block) const {
    if (!block) {
        engine::Log::Error("Block must not be null");
        return false;
    }
    if (&block->GetObject() != &GetObject()) {
        engine::Log::Error("Block must belong to the same gameobject as this Flowchart");
        return false;
    }
    if (block->IsExecuting()) {
        engine::Log::Warning(block->blockName + " cannot be called/executed, it is already running.");
        return false;
    }
    return true;
}

bool Flowchart::ExecuteBlock(Block* block, int startPosition, Action onComplete) {
    // Checked before Execute is called, so a refused block gets no routine and onComplete is
    // dropped without being called.
    if (!CheckCanExecute(block)) return false;
    return Block::Launch(*this, block->Execute(startPosition, std::move(onComplete)));
}

void Flowchart::ExecuteBlock(const std::string& blockName) {
    Block* block = FindBlock(blockName);
    if (!block) {
        engine::Log::Error("Block " + blockName + " does not exist");
        return;
    }
    // A block refused by the check leaves two log lines: the reason from CheckCanExecute, then
    // this one.
    if (!ExecuteBlock(block, 0)) engine::Log::Warning("Block " + blockName + " failed to execute");
}

bool Flowchart::ResumeBlock(Block* block, int savedItemId, Action onComplete) {
    if (!CheckCanExecute(block)) return false;
    return Block::Launch(*this, block->ExecuteFromItemId(savedItemId, std::move(onComplete)));
}

void Flowchart::StopAllBlocks() {
    for (auto* block : GetBlocks())
        if (block->IsExecuting()) block->Stop();
}

Block* Flowchart::FindBlock(const std::string& blockName) const {
    // Names are not forced to be unique here; the first block with the name wins.
    for (auto* block : GetBlocks())
        if (block->blockName == blockName) return block;
    return nullptr;
}

Block* Flowchart::SelectedBlock() const { return selectedBlocks.empty() ? nullptr : selectedBlocks.front().Get(); }

Variable* Flowchart::GetVariable(const std::string& key) const {
    // The first variable with the key wins, whatever its type, and the typed lookup casts only
    // that one. If an IntegerVariable "a" is listed before a BooleanVariable "a",
    // GetBooleanVariable("a") warns and returns false.
    for (const auto& h : variables)
        if (auto* v = h.Get(); v && v->key == key) return v;
    return nullptr;
}

bool Flowchart::GetBooleanVariable(const std::string& key) const {
    if (auto* v = GetVariable<BooleanVariable>(key)) return v->value;
    NotFound(key);
    return false;
}

int Flowchart::GetIntegerVariable(const std::string& key) const {
    if (auto* v = GetVariable<IntegerVariable>(key)) return v->value;
    NotFound(key);
    return 0;
}

float Flowchart::GetFloatVariable(const std::string& key) const {
    if (auto* v = GetVariable<FloatVariable>(key)) return v->value;
    NotFound(key);
    return 0;
}

std::string Flowchart::GetStringVariable(const std::string& key) const {
    if (auto* v = GetVariable<StringVariable>(key)) return v->value;
    NotFound(key);
    return {};
}

void Flowchart::SetBooleanVariable(const std::string& key, bool value) {
    // A key that belongs to a variable of another type is ignored just like an unknown one, and
    // without the warning the getters give.
    if (auto* v = GetVariable<BooleanVariable>(key)) v->value = value;
}

void Flowchart::SetIntegerVariable(const std::string& key, int value) {
    if (auto* v = GetVariable<IntegerVariable>(key)) v->value = value;
}

void Flowchart::SetFloatVariable(const std::string& key, float value) {
    if (auto* v = GetVariable<FloatVariable>(key)) v->value = value;
}

void Flowchart::SetStringVariable(const std::string& key, const std::string& value) {
    if (auto* v = GetVariable<StringVariable>(key)) v->value = value;
}

StringSubstituter& Flowchart::Substituter() {
    if (!stringSubstituer_) {
        stringSubstituer_ = std::make_unique<StringSubstituter>(
            [] {
                std::vector<StringSubstituter::Handler> handlers;
                // Handlers are gathered when the lambda is called, not when the substituter is
                // made, so the list then matches the flowcharts enabled at that time. Each handler
                // holds a handle, so a flowchart that has gone in the meantime simply changes
                // nothing.
                for (const auto& h : CachedFlowcharts())
                    handlers.push_back([h](std::string& text) {
                        auto* flowchart = h.Get();
                        return flowchart && flowchart->SubstituteStrings(text);
                    });
                return handlers;
            },
            5);
    }
    return *stringSubstituer_;
}

std::string Flowchart::SubstituteVariables(const std::string& text, bool translate) {
    std::string result = text;
    bool changed = false;
    // Tokens are taken from the original text, while the replacing is done in `result`. If the
    // text is "{$a}" and private a holds "{$b}", a private b is not filled in; a public b still
    // can be, in the step after the loop.
    for (const auto& token : StringSubstituter::FindTokens(text)) {
        for (const auto& h : variables) {
            const Variable* v = h.Get();
            if (!v || v->scope != VariableScope::Private || v->key != token.key) continue;
            const std::string value = translate ? Translator::TranslateOrKey(v->ToText()) : v->ToText();
            if (StringSubstituter::ReplaceAll(result, token.token, value)) changed = true;
        }
    }
    // Runs after the private variables, so for a key that is both private here and public
    // elsewhere the private value is used.
    if (Substituter().SubstituteStrings(result)) changed = true;
    return changed ? result : text;
}

bool Flowchart::SubstituteStrings(std::string& text) const {
    bool changed = false;
    for (const auto& token : StringSubstituter::FindTokens(text)) {
        for (const auto& h : variables) {
            const Variable* v = h.Get();
            // Private variables are passed over because this handler also serves texts of other
            // flowcharts; a flowchart fills in its own private ones in SubstituteVariables.
            if (!v || v->scope != VariableScope::Public || v->key != token.key) continue;
            if (StringSubstituter::ReplaceAll(text, token.token, v->ToText())) changed = true;
        }
    }
    return changed;
}

} // namespace Quillon
