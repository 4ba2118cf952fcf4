#pragma once
#include <string>

namespace ZEP {

enum class ZEPAnimationType { DEFAULT = 0, SHOWTIME = 1 };

// The animation strategy made for each say line. This part holds its timers and the choice of what a
// line does from what the previous line did; the moves themselves act on the say dialog's portrait.
class ZEPAnimation {
public:
    enum class State { AUTHOR_HIDE_LAST = -1, AUTHOR = 0, NO_ANIM = 1, JUST_SHOW = 2, HIDE_AND_SHOW = 3, CAMERA_AND_SHOW = 4 };

    static constexpr float TIMER_IN = 0.15f;
    static constexpr float TIMER_OUT = 0.15f;

    virtual ~ZEPAnimation() = default;
    virtual float TimerIn() const { return timerIn; }
    virtual void TimerIn(float seconds) { timerIn = seconds; }
    virtual float TimerOut() const { return timerOut; }
    virtual void TimerOut(float seconds) { timerOut = seconds; }
    virtual void Execute() {}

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
};

} // namespace ZEP
