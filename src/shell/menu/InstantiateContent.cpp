/*
 * Downloads the content behind objectRef and instantiates it, and while that object exists each
 * further press flips its own active state. The handle go and the flag loading_ together decide
 * what a press does.
 */
#include "shell/menu/InstantiateContent.h"

#include "engine/ContentDelivery.h"
#include "engine/Host.h"
#include "engine/Templates.h"

void InstantiateContent::InitAndInstantiate() {
    if (auto* made = go.Get()) {
        made->Activate(!made->IsActiveSelf());
        return;
    }
    if (loading_) return;
    loading_ = true;
    auto self = GetHandle<InstantiateContent>();
    const std::string key = objectRef;
    (void)engine::ContentDelivery::Shared().DownloadDependencies(key).Then(
        engine::Host::Current().MainQueue(), [self, key](const engine::Task<void>& done) {
            auto* button = self.Get();
            // Cleared after a failed download too, so a later press can try again.
            if (button) button->loading_ = false;
            if (!done.IsCompleted() || !button) return; // a failed load does nothing
            if (auto* made = engine::Templates::TryInstantiate(key)) button->go = made->GetHandle();
        });
}
