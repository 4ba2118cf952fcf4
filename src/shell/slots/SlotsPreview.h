#pragma once
#include <string>
#include <vector>

#include "common/Event.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

class SlotStoryView;

// The save-slot panel of the story preview: one card per slot of the current story, made when the
// panel shows and gone when it hides, with an opening and a closing animation.
class SlotsPreview : public engine::Component {
public:
    std::string _slotPrefab;                   // template carrying a SlotStoryView
    engine::Handle<engine::Object> _container; // parent of the cards, with a layout and a size fitter
    engine::Handle<engine::UiButton> _closeButton;
    engine::Handle<engine::UiImage> _back;      // backdrop
    engine::Handle<engine::UiImage> _arrowDown; // arrow
    float _timeBack = 0.2f;
    float _timeSpawn = 0.12f; // not read
    float _spawnButton = 0.3f;
    std::vector<engine::Handle<SlotStoryView>> _slots;

    // How far a card moves sideways as it comes and goes, in canvas pixels (two world units).
    static constexpr float CardShift = 200;

    void OpenAnim();
    void CloseAnim();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Routine Opening();
    void SetLayout(bool on);

    Event<>::Token close_ = 0;
    bool closeWired_ = false;
};
