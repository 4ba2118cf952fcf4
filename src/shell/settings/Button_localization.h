#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "widgets/ButtonWiring.h"

// The settings' language button: each click makes the next language of the tables current (after
// the last, the first again), which keeps the choice on the device and in the player's record, and
// asks an active say dialog to show its line again in the new language.
class Button_localization : public engine::Component {
public:
    std::vector<std::string> Languages; // the tables' languages, in their order, taken at start
    int i = -1;                         // the index of the shown language; -1 when it is not in the list

    // A click (the button on this object is wired to it at start).
    void OnClick();

    // The step a click makes over `languages` from index `i`: i moves on (wrapping), that language
    // becomes current and the active say dialog re-shows its line. Nothing for an empty list.
    static void Switch(const std::vector<std::string>& languages, int& i);
    // The same step from the current language over the tables as they are now (the terminal's
    // language key, which has no button). The language now current; empty without tables.
    static std::string SwitchToNext();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    ButtonWiring wiring_;
};
