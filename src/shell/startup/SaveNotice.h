#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "engine/ui/UiText.h"

// The line over everything that tells the player the record is not reaching the store, for as long
// as that lasts: the localized "SaveFailed" with the reason. It takes no taps, so play goes on (the
// next change saves again); a save that reaches the store hides it.
class SaveNotice : public engine::Component {
public:
    static inline engine::SingleInstance<SaveNotice> instance;

    // Shows the problem, making the notice (persistent, named "SaveNotice") on first use; an empty
    // problem hides it.
    static void Report(const std::string& problem);

    engine::Handle<engine::UiText> line;

protected:
    void OnDestroyed() override { instance.Release(*this); }
};
