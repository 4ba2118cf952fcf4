#include "flowchart/SetVariable.h"

#include <stdexcept>

#include "common/Global.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "player/SerializedVariable.h"
#include "story/assets/Story.h"
#include "story/assets/StoryAsset.h"
#include "story/assets/StoryDB.h"
#include "story/runtime/say/NotificationPanel.h"

namespace Quillon {

void SetVariable::OnEnter() {
    try {
        Apply();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SetVariable error ") + e.what());
        Continue();
    }
}

namespace {

// The catalogue every command of a run reads, found once instead of by a walk of the scene per
// command. It is taken again once it is gone, inactive or no longer tagged. The pointer is read
// only while the handle says the catalogue is alive, which spares a lock per command.
struct SharedCatalogue {
    engine::Handle<::StoryDB> handle;
    ::StoryDB* catalogue = nullptr;
    ::StoryDB* Live() const { return handle.Empty() ? nullptr : catalogue; }
};
common::Global<SharedCatalogue> sharedCatalogue;

bool StillTheCatalogue(const ::StoryDB* catalogue) {
    if (!catalogue || catalogue->IsDestroying()) return false;
    const engine::Object& holder = catalogue->GetObject();
    return holder.IsActive() && !holder.IsDestroying() && holder.Tag() == "STORY_DB";
}

} // namespace

const ::StoryDB& SetVariable::Catalogue() {
    ::StoryDB* shared = sharedCatalogue.Live();
    if (shared && _storyDB == sharedCatalogue.handle && StillTheCatalogue(shared)) return *shared;
    if (const ::StoryDB* own = _storyDB.Get(); own && StillTheCatalogue(own)) return *own;
    if (!StillTheCatalogue(shared)) {
        engine::Object* holder = engine::Host::Current().FindByTag("STORY_DB");
        if (!holder) throw std::runtime_error("no object is tagged STORY_DB");
        shared = holder->Get<::StoryDB>();
        if (!shared) throw std::runtime_error("the object tagged STORY_DB holds no story catalogue");
        sharedCatalogue = {shared->GetHandle<::StoryDB>(), shared};
    }
    _storyDB = sharedCatalogue.handle;
    return *shared;
}

void SetVariable::Apply() {
    const Variable& target = anyVar.SetOp(setOperator);
    // Into the playthrough in memory only; it reaches the cloud with the next save.
    SerializedVariable::SetValue(target.key, target.ToText(), std::string(target.TypeName()),
                                 Story::RunningVariables());
    const ::StoryDB& catalogue = Catalogue();

    if (auto alias = catalogue.GetVariableAlias(target.key)) {
        NotificationPanel* panel = NotificationPanel::instance.Get();
        if (!panel) throw std::runtime_error("there is no notification panel");
        panel->LoadPanel(VariableInfo{alias->assetID, anyVar.GetDataDescription(), alias->sprite}, setOperator);
        Continue(); // the block does not wait for the notification
    }

    if (auto alias = catalogue.GetCharacterAlias(target.key)) {
        std::string note;
        if (setOperator == SetOperator::Add) note = alias->textDescription;
        else if (setOperator == SetOperator::Subtract) note = alias->textDescription2;
        NotificationPanel* panel = NotificationPanel::instance.Get();
        if (!panel) throw std::runtime_error("there is no notification panel");
        auto self = GetHandle<SetVariable>();
        panel->LoadPanel(note, 0, [self] {
            if (auto* command = self.Get()) command->Continue();
        });
        return;
    }

    Continue();
}

std::string SetVariable::GetSummary() const {
    const Variable* v = anyVar.variable.Get();
    if (!v) return "Error: Variable not selected";
    static const char* const ops[] = {" = ", " =! ", " += ", " -= ", " *= ", " /= "};
    return v->key + ops[static_cast<int>(setOperator)] + anyVar.GetDataDescription();
}

void SetVariable::LoadData(SetOperator op, Variable* target, int quantity) {
    anyVar.variable = target ? target->GetHandle<Variable>() : engine::Handle<Variable>();
    setOperator = op;
    anyVar.data.integerData.val = quantity; // the literal: a generated command has no operand variable
    engine::Log::Info("HIDDENSTAT " + (target ? target->key : std::string()));
}

void SetVariable::LoadData(const std::vector<std::any>& data) {
    const auto* op = data.size() > 0 ? std::any_cast<SetOperator>(&data[0]) : nullptr;
    Variable* const* target = data.size() > 1 ? std::any_cast<Variable*>(&data[1]) : nullptr;
    const int* quantity = data.size() > 2 ? std::any_cast<int>(&data[2]) : nullptr;
    if (!op || !target || !quantity) {
        engine::Log::Error(GetLocationIdentifier() + ": expected a set operator, a variable and an integer");
        return;
    }
    LoadData(*op, *target, *quantity);
}

void SetVariable::FoldLegacyFields() {
    if (!legacy->variable) return;
    anyVar.variable = legacy->variable;
    anyVar.data.booleanData = legacy->booleanData;
    anyVar.data.integerData = legacy->integerData;
    anyVar.data.others.Edit().floatData = legacy->floatData;
    anyVar.data.others.Edit().stringData = legacy->stringData;
    legacy.Edit().variable.Reset(); // the operands stay, as stored
}

} // namespace Quillon
