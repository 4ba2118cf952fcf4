#pragma once
#include "engine/SingleInstance.h"
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "story/runtime/views/View.h"

namespace Quillon {

// The scene's background holder. Backgrounds are template objects kept in the scene (usually under an
// inactive parent); the holder shows one copy of one of them as its only child and moves its own four
// camera views onto that copy's views, so commands and the resume can keep naming the holder's views.
class BackgroungManager : public engine::Component {
public:
    // The holder of the loaded episode; set when a holder is enabled, empty once it goes.
    static inline engine::SingleInstance<BackgroungManager> instance;

    std::vector<engine::Handle<engine::Object>> Backgroung; // the episode's backgrounds, found by object name
    std::vector<std::string> BackgroundAssets;              // optional preloading: template keys
    engine::Handle<View> AUTHOR;
    engine::Handle<View> GG;
    engine::Handle<View> NPC;
    engine::Handle<View> START;
    engine::Handle<engine::Object> CurrentBack;     // the background now shown
    std::map<std::string, std::string> Backgrounds; // preloaded: template root name -> key
    std::vector<std::string> _loaded;               // preloaded keys, released together

    // Shows the named background: records the name as the save's background (also when no template
    // matches), replaces the holder's child with a copy of the matching template (the first template
    // when none matches) and moves the holder's views onto it. Returns the new background, or null
    // when the name is unknown (a dialog then tells the player) or the holder has no template.
    engine::Object* SetBackgroung(const std::string& name);

    // The template whose object name equals the text ignoring case; null when none.
    engine::Object* GetBack(const std::string& name) const;

    // Moves a holder view onto a background view: position, rotation and size.
    static void SetView(View* holderView, const View* backgroundView);

    // Optional preloading of the template keys in BackgroundAssets, one after another: a completed
    // download keeps its key and maps the template's root name to it; a failed one is released. The
    // episode road does not use it.
    engine::Routine LoadBackGrounds();
    void ReleaseBackgrounds();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

} // namespace Quillon
