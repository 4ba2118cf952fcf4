/*
 * Puts a cover with the given key into the stories service, which is created only when its slot is
 * empty, and returns the story instance.
 */
#include "support/CurrentStory.h"

#include "common/Service.h"
#include "story/assets/current/Cover.h"
#include "story/assets/current/StoriesService.h"
#include "story/assets/current/Story.h"

Story& BindCurrentStory(const std::string& key, int storyId) {
    auto service = Service<StoriesService>::Get();
    if (!service) {
        service = std::make_shared<StoriesService>();
        Service<StoriesService>::Set(service);
    }
    Cover cover;
    cover.name = key;
    cover.storyID = storyId;
    // "QY_Cover" gives "QY"; a key without an underscore is taken whole, because substr accepts
    // npos.
    cover.scenePrefix = key.substr(0, key.find('_'));
    service->SetCurrentCover(cover);
    return Story::Instance();
}
