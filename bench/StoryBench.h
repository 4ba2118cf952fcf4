#pragma once
// What the story benchmarks share.
#include "common/LogSink.h"
#include "common/Service.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"

#include <memory>
#include <string_view>

namespace bench {

// Log lines are built as in play but go nowhere: a bench measures the game, not a sink.
struct QuietLog {
    QuietLog() {
        common::SetLogSink([](common::LogLevel, std::string_view) {});
    }
    ~QuietLog() { common::SetLogSink(nullptr); }
};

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
