#include "story/runtime/episode/LoadCommand.h"

#include "engine/Host.h"
#include "story/assets/current/Story.h"

namespace Quillon {

void LoadCommand::OnEnter() {
    // Only a current-story object the scene already has: making one here would bind a story the
    // scene was not opened for.
    Story* story = Story::instance.Get();
    if (!story) story = engine::Host::Current().Find<Story>();
    if (story) story->LoadStory();
    Continue();
}

} // namespace Quillon
