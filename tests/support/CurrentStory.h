#pragma once
#include <string>

class Story;

// Makes a story current the way the menu does (a story definition handed to the stories service in
// the service slot) and binds the current-story object to it. Needs a running host.
Story& BindCurrentStory(const std::string& key = "QY_Cover", int storyId = 0);
