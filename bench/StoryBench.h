#pragma once
// What the story benchmarks share.
#include "common/Service.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"

#include "QuietLog.h"

#include <memory>
#include <string_view>

namespace bench {

// The demo story made current as the menu makes it, so what the story writes lands in its save.
inline void MakeDemoStoryCurrent() {
    Service<StoriesService>::Set(std::make_shared<StoriesService>());
    Cover cover;
    cover.name = "QY_Cover";
    cover.scenePrefix = "QY";
    Service<StoriesService>::Get()->SetCurrentCover(cover);
    Story::Instance();
}

} // namespace bench
