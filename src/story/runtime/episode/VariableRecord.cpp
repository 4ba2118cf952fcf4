#include "story/runtime/episode/VariableRecord.h"

#include <stdexcept>
#include <string>

#include "common/Global.h"
#include "engine/Host.h"
#include "engine/Object.h"
#include "flowchart/SetVariable.h"
#include "flowchart/Variable.h"
#include "flowchart/VariableInfo.h"
#include "player/records/SerializedVariable.h"
#include "story/assets/catalogue/StoryAsset.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/current/Story.h"
#include "story/runtime/say/NotificationPanel.h"

namespace Quillon {
namespace {

// The catalogue every command of a run reads, found once instead of by a walk of the scene per
// command. It is taken again once it is gone, inactive or no longer tagged. The pointer is read
// only while the handle says the catalogue is alive, which spares a lock per command.
struct SharedCatalogue {
    engine::Handle<engine::Component> handle; // of the catalogue, as commands keep it
    StoryDB* catalogue = nullptr;
    StoryDB* Live() const { return handle.Empty() ? nullptr : catalogue; }
};
common::Global<SharedCatalogue> sharedCatalogue;

bool StillTheCatalogue(const StoryDB* catalogue) {
    if (!catalogue || catalogue->IsDestroying()) return false;
    const engine::Object& holder = catalogue->GetObject();
    return holder.IsActive() && !holder.IsDestroying() && holder.Tag() == "STORY_DB";
}

// The command keeps the catalogue it found, so a later run of it asks for nothing.
const StoryDB& Catalogue(SetVariable& command) {
    StoryDB* shared = sharedCatalogue.Live();
    if (shared && command._storyDB == sharedCatalogue.handle && StillTheCatalogue(shared)) return *shared;
    if (const auto* own = dynamic_cast<const StoryDB*>(command._storyDB.Get()); own && StillTheCatalogue(own))
        return *own;
    if (!StillTheCatalogue(shared)) {
        engine::Object* holder = engine::Host::Current().FindByTag("STORY_DB");
        if (!holder) throw std::runtime_error("no object is tagged STORY_DB");
        shared = holder->Get<StoryDB>();
        if (!shared) throw std::runtime_error("the object tagged STORY_DB holds no story catalogue");
        sharedCatalogue = {shared->GetHandle<engine::Component>(), shared};
    }
    command._storyDB = sharedCatalogue.handle;
    return *shared;
}

void Record(SetVariable& command, const Variable& target) {
    // Into the playthrough in memory only; it reaches the cloud with the next save.
    SerializedVariable::SetValue(target.key, target.ToText(), std::string(target.TypeName()),
                                 Story::RunningVariables());
    const StoryDB& catalogue = Catalogue(command);

    if (auto alias = catalogue.GetVariableAlias(target.key)) {
        NotificationPanel* panel = NotificationPanel::instance.Get();
        if (!panel) throw std::runtime_error("there is no notification panel");
        panel->LoadPanel(VariableInfo{alias->assetID, command.anyVar.GetDataDescription(), alias->sprite},
                         command.setOperator);
        command.Continue(); // the block does not wait for the notification
    }

    if (auto alias = catalogue.GetCharacterAlias(target.key)) {
        std::string note;
        if (command.setOperator == SetOperator::Add) note = alias->textDescription;
        else if (command.setOperator == SetOperator::Subtract) note = alias->textDescription2;
        NotificationPanel* panel = NotificationPanel::instance.Get();
        if (!panel) throw std::runtime_error("there is no notification panel");
        auto self = command.GetHandle<SetVariable>();
        panel->LoadPanel(note, 0, [self] {
            if (auto* c = self.Get()) c->Continue();
        });
        return;
    }

    command.Continue();
}

} // namespace

void BindVariableRecord() { SetVariable::Recorded = Record; }

} // namespace Quillon
