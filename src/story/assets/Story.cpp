/*
 * Keeps the bound playthrough in one function-local pointer, null until the first
 * SetCurrentStoryData and replaced by each later one.
 */
#include "story/assets/Story.h"

namespace {
StoryData*& Current() {
    static StoryData* current = nullptr;
    return current;
}
} // namespace

StoryData* Story::GetStoryData() { return Current(); }

void Story::SetCurrentStoryData(StoryData* data) { Current() = data; }
