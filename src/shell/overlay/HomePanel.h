#pragma once
#include <string>

#include "engine/Component.h"

// The panel the overlay's home button opens over an episode. Its Menu button leaves the episode for
// the story menu; the episode resumes later at the line that was on show, where it was saved.
class HomePanel : public engine::Component {
public:
    std::string loadingScreenGO; // template of the loader overlay carrying a LoadingScene

    void ToMenu();
};
