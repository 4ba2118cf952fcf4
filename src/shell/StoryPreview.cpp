/*
 * Reads the service slot on each call, so a replaced service is seen.
 */
#include "shell/StoryPreview.h"

#include "common/Service.h"
#include "shell/StoriesService.h"

std::shared_ptr<CoverMeta> StoryPreview::GetCover() {
    const auto service = Service<StoriesService>::Get();
    return service ? service->CurrentCover : nullptr;
}
