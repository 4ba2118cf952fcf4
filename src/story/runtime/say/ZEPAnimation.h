#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Vector.h"

namespace Quillon {
class Character;
class SayDialog;
} // namespace Quillon

namespace ZEP {

enum class ZEPAnimationType { DEFAULT = 0, SHOWTIME = 1 };

// The animation strategy made for each say line (Strategy): it decides from what the previous line did
// whether the portrait slides in, slides out first, shows at once or is left alone, and in camera mode
// where the camera pans. Its moves chain through completions on later frames, so each callback keeps
// the strategy alive; the line it animates is held through weak handles.
class ZEPAnimation : public std::enable_shared_from_this<ZEPAnimation> {
public:
    using Action = std::function<void()>;

    enum class State {
        AUTHOR_HIDE_LAST = -1,
        AUTHOR = 0,
        NO_ANIM = 1,
        JUST_SHOW = 2,
        HIDE_AND_SHOW = 3,
        CAMERA_AND_SHOW = 4
    };

    static constexpr float TIMER_IN = 0.15f;
    static constexpr float TIMER_OUT = 0.15f;
    static constexpr float CAMERA_PAN = 0.3f;

    // The say line being animated: its dialog and speaker, the action that draws the speaker's layers
    // and the one that writes the line.
    struct Line {
        engine::Handle<Quillon::SayDialog> dialog;
        engine::Handle<Quillon::Character> character;
        Action draw;
        Action completion;
    };

    ZEPAnimation() = default;
    explicit ZEPAnimation(Line line) : line(std::move(line)) {}
    virtual ~ZEPAnimation() = default;

    virtual float TimerIn() const { return timerIn; }
    virtual void TimerIn(float seconds) { timerIn = seconds; }
    virtual float TimerOut() const { return timerOut; }
    virtual void TimerOut(float seconds) { timerOut = seconds; }
    // Slide mode: the line's portrait moves by the slide table.
    virtual void Invoke();
    // Camera mode: the line's portrait moves by the camera cases, panning the main camera.
    virtual void SetCamera();
    // Writes the line, then remembers its dialog and speaker as the previous line's.
    virtual void SetLastData();
    // Pans the main camera to `target` (rotation and size kept), then shows the speaker and records
    // the line.
    virtual void PositionShow(engine::Vector3 target);
    // Slides the last speaker out when it has a record, then runs `then` (the other-dialog case).
    virtual void HideAndSHow(bool hideOnly, Action then);
    // Slides the last speaker out when it has a record, then slides the speaker in and runs `then`.
    virtual void HideAndSHow(Action then);
    // Slides the last speaker out over the out timer, then runs `then`; at once when it has no record.
    virtual void HideLast(Action then);
    virtual void Execute() {}

    // Remembers this line as the previous one: its dialog, speaker and the dialog's portrait owner.
    void RememberLine() const;

    // Slide mode: what the line does, from whether the speaker has a portrait drawer, whether a
    // previous line exists (a last speaker and a previous dialog), and whether the speaker and the
    // dialog are the previous line's.
    static State SlideState(bool drawer, bool history, bool sameSpeaker, bool sameDialog);

    // Camera mode: which case a line is, from whether there was a previous dialog and whether the
    // previous and the current dialog's portrait owners are extended characters. JUST_SHOW is the
    // first-line case, NO_ANIM the same-dialog case, HIDE_AND_SHOW the other-dialog case and
    // AUTHOR_HIDE_LAST the leaving case.
    static State CameraCase(bool previousDialog, bool previousExtended, bool currentExtended, bool sameDialog);

    // The camera's x for a first line: the active view's x moved 0.4 towards the dialog's side (right
    // when the dialog holder's right anchor is 1), or -0.4 without a holder.
    static float FirstLineTargetX(float activeViewX, bool hasHolder, float holderAnchorMaxX);
    // The camera's move for a line in another dialog: 0.8 towards the new dialog's side.
    static float OtherDialogOffset(bool hasHolder, float holderAnchorMaxX);

    static std::string StateName(State state);

    float timerIn = TIMER_IN;
    float timerOut = TIMER_OUT;
    State m_state = State::AUTHOR_HIDE_LAST;
    Line line;

private:
    // Shows the speaker's record over `seconds`, then runs `then`; a speaker without a record is
    // not animated and `then` runs at once.
    void ShowSpeaker(float seconds, Action then);
    void CameraFirstLine();
};

} // namespace ZEP
