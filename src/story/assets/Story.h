#pragma once

class StoryData;

// Stand-in for the current-story object: only the playthrough of the running episode, which the
// variable and character find-or-create operations fall back on. The real object binds the
// scene's story to the player's record and replaces this file.
class Story {
public:
    // The selected playthrough of the running story; null when no story is bound.
    static StoryData* GetStoryData();

    // Binds (or, with null, unbinds) the running story's playthrough. The record is owned by the
    // player record; whoever binds it unbinds it before that record goes away.
    static void SetCurrentStoryData(StoryData* data);
};
