/*
 * Steps through the languages of the localization tables. A click and SwitchToNext share Switch;
 * the click works on the list and index the component took at start, SwitchToNext on a fresh copy
 * whose index is looked up from the current language.
 */
#include "shell/settings/Button_localization.h"

#include <algorithm>

#include "engine/localization/Localization.h"
#include "story/runtime/say/SayDialog.h"

namespace {

int IndexOfCurrent(const std::vector<std::string>& languages) {
    const auto found = std::find(languages.begin(), languages.end(), engine::Localization::CurrentLanguage());
    return found == languages.end() ? -1 : static_cast<int>(found - languages.begin());
}

} // namespace

void Button_localization::OnStart() {
    const auto& known = engine::Localization::Languages();
    Languages.insert(Languages.end(), known.begin(), known.end());
    i = IndexOfCurrent(Languages);
    wiring_.Connect(GetObject(), [this] { OnClick(); });
}

void Button_localization::OnDestroyed() { wiring_.Disconnect(); }

void Button_localization::OnClick() { Switch(Languages, i); }

void Button_localization::Switch(const std::vector<std::string>& languages, int& i) {
    if (languages.empty()) return; // nothing to step through (the index would fall outside)
    // The cast keeps the comparison signed, so -1 counts as lying before the first entry. With
    // three languages -1 gives 0, 0 gives 1 and 2 wraps to 0; an index outside the list also
    // restarts at 0.
    i = i >= -1 && i < static_cast<int>(languages.size()) - 1 ? i + 1 : 0;
    engine::Localization::SetLanguage(languages[static_cast<std::size_t>(i)]);
    Quillon::SayDialog* dialog = Quillon::SayDialog::ActiveSayDialog.Get();
    if (dialog && dialog->IsActiveAndEnabled()) dialog->SayLocalization();
}

std::string Button_localization::SwitchToNext() {
    const std::vector<std::string> languages = engine::Localization::Languages();
    int i = IndexOfCurrent(languages);
    Switch(languages, i);
    return engine::Localization::CurrentLanguage();
}
