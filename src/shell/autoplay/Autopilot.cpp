/*
 * Plays the game unattended: given the view on show, it answers with one move, such as a press, a
 * tap, typed text, a wait or a stop. Decide refreshes the clock and the marks of the last change
 * and scene, then asks the step methods in a fixed order, and the first that returns a move wins.
 * An empty result means that the step has nothing to do. Moves on the game go through Made, which
 * makes the next decision wait for an answer, while Waiting turns too long a wait into a stop.
 * Flags and object ids kept between calls stop steps from acting twice.
 */
#include "shell/autoplay/Autopilot.h"

#include <algorithm>

#include "common/Nullable.h"
#include "common/Text.h"
#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/frontend/TextRenderer.h"
#include "engine/frontend/ViewReader.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiText.h"
#include "flowchart/Block.h"
#include "player/Player.h"
#include "player/records/PurchasedItems.h"
#include "rewards/AdsStories.h"
#include "services/ads/EmbeddedAds.h"
#include "shell/loading/LoadingScreen.h"
#include "shell/menu/CoverUI.h"
#include "shell/menu/MenuButton.h"
#include "shell/menu/StoryPreview.h"
#include "shell/slots/SlotStoryView.h"
#include "shell/slots/SlotsPreview.h"
#include "story/assets/current/Cover.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "story/runtime/choices/Menu.h"
#include "story/runtime/choices/MenuDialog.h"
#include "story/runtime/episode/EndSeriesUI.h"
#include "story/runtime/episode/EpisodePanel.h"
#include "story/runtime/looks/NameChange.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/say/Say.h"
#include "story/runtime/say/SayDialog.h"
#include "story/runtime/say/Writer.h"
#include "story/scene/CharacterUI.h"
#include "story/scene/UICharacterButton.h"

namespace autoplay {
namespace {

using engine::PlayerMove;
using engine::View;
using engine::ViewElement;

// The control drawn for `object`, when it is on show.
const ViewElement* ControlOf(const View& view, const engine::Object& object) {
    for (const auto& screen : view.screens)
        for (const auto& element : screen.elements)
            if (element.objectId == object.Id() && element.IsControl()) return &element;
    return nullptr;
}

// A control can be drawn and still refuse presses. A positive number marks one that can be
// pressed, and null, for not drawn, counts as unusable too.
bool Usable(const ViewElement* element) { return element && element->number > 0; }

// Whether a text or picture of `object` is on show.
bool Shows(const View& view, const engine::Object& object) {
    for (const auto& screen : view.screens)
        for (const auto& element : screen.elements)
            if (element.objectId == object.Id()) return true;
    return false;
}

std::string Pressed(const ViewElement& element) { return "> pressed " + engine::TextRenderer::Describe(element); }

std::string Coins(int coins) { return std::to_string(coins) + (coins == 1 ? " coin" : " coins"); }

// Options are still being added while a block waits in one of its Menu commands.
bool OptionsStillComing(const engine::Host& host) {
    for (auto* block : host.FindAll<Quillon::Block>())
        if (block->IsExecuting())
            if (auto* menu = dynamic_cast<Quillon::Menu*>(block->ActiveCommand()); menu && menu->IsExecuting())
                return true;
    return false;
}

// The current story's progress as the transcript tells it: "QY_Cover progress 1".
std::string StoryProgress() {
    const auto& cover = StoryPreview::CurrentCover;
    if (!cover) return {};
    PurchasedItems* record = nullptr;
    const int progress = Player::HasItem(cover->name, record) && record ? record->GetStoryProgress() : 0;
    return cover->name + " progress " + std::to_string(progress);
}

} // namespace

// Index 1 of three choices, labelled Run at price 10, gives "2 of 3: Run (10 coins)"; price 0
// gives "free". The index is not checked, so it must lie within the choices.
std::string Autopilot::Offer::Named(int index) const {
    const auto& choice = choices[static_cast<std::size_t>(index)];
    return std::to_string(index + 1) + " of " + std::to_string(choices.size()) + ": " + choice.label + " (" +
           (choice.price > 0 ? Coins(choice.price) : std::string("free")) + ")";
}

Autopilot::Autopilot(engine::Host& host, Settings settings) : host_(host), settings_(std::move(settings)) {
    now_ = lastChange_ = lastMove_ = host_.RealTime();
}

PlayerMove Autopilot::Decide(const View& view) {
    // The clock is read once, so every comparison within a decision uses the same time.
    now_ = host_.RealTime();
    if (view != lastView_) {
        lastView_ = view;
        lastChange_ = now_;
    }
    // The serial counts scene changes, so going from the menu to an episode and back gives three
    // different numbers although the menu's name returns. Menu relies on this to press Play once
    // per visit.
    if (const std::string scene = host_.ActiveSceneName(); scene != sceneName_) {
        sceneName_ = scene;
        ++sceneSerial_;
    }

    PlayerMove move = [&] {
        // The line limit's last line was tapped: the run ends once the game has taken the tap,
        // before what follows the line is shown.
        if (stopOnceTaken_ && LineLeft()) {
            // This test comes before the wait for an answer, so the stop wins in the first
            // decision after the line is left.
            PlayerMove stop = PlayerMove::Stop(Done, {"> stopped: " + std::to_string(linesShown_) +
                                                      " say lines shown and read, the last: " + lineText_});
            stop.frameShown = false;
            return stop;
        }
        // After a move nothing else is decided while the view is still the one it was made on, for
        // at most answerSeconds. A changed view or the timeout hands control back to the steps,
        // which may repeat the move.
        if (answerPending_) {
            if (view == moveView_ && now_ - moveAt_ < settings_.answerSeconds)
                return Waiting("the game to answer the last move");
            answerPending_ = false;
        }
        // The order is the priority. Dialog comes first, so a refusal or a failed video is
        // recorded before Options or Summary read the flags it sets. The say line comes after
        // these steps, so a menu shown beside a line is answered with a pick and not a tap.
        for (auto step : {&Autopilot::Dialog, &Autopilot::Summary, &Autopilot::LookPanel, &Autopilot::Carousel,
                          &Autopilot::Options, &Autopilot::Menu, &Autopilot::NameEntry})
            if (auto decided = (this->*step)(view)) return *decided;
        if (auto decided = TitleCard()) return *decided;
        if (auto decided = LongNote()) return *decided;
        if (auto decided = SayLine(view)) return *decided;
        if (host_.Find<LoadingScreen>()) return Waiting("the loading screen");
        return Waiting("something to do in the scene " + sceneName_);
    }();
    // Notes gathered by the steps go before the move's own, so a reason is told ahead of its
    // press. They also go out with a wait, and clearing them prevents repeats.
    if (!notes_.empty()) {
        move.notes.insert(move.notes.begin(), notes_.begin(), notes_.end());
        notes_.clear();
    }
    return move;
}

// ---- what is on show ----

std::optional<PlayerMove> Autopilot::Dialog(const View& view) {
    // Most dialogs are recognised by comparing the body text with the localized text of a known
    // key, the daily reward by its object's name. A dialog with text that matches nothing ends the
    // run as stuck.
    auto* modal = Halden::UI::Modal::ModalManager::Modal.Get();
    if (!modal || !modal->IsActiveAndEnabled()) return std::nullopt;
    auto* generic = dynamic_cast<Halden::UI::Modal::GenericModal*>(modal);
    const engine::UiText* body = generic ? generic->m_Body.Get() : nullptr;
    const std::string text = body ? body->Text() : std::string();
    using engine::Localization;

    // Answered this way only after Options pressed an option it knew to be too dear. The two flags
    // set below then make Options pick again, this time the cheapest option that the coins cover.
    if (text == Localization::TextOrKey("NoCrystals") && refusalExpected_) {
        const std::string back = Localization::TextOrKey("Back");
        for (const auto& button : modal->m_Buttons) {
            const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
            if (!Usable(element) || element->text != back) continue;
            refusalExpected_ = false;
            fallbackDue_ = true;
            notes_.push_back("> the game refuses the pick: not enough coins; closing its dialog");
            return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
        }
        return Waiting("the dialog's buttons");
    }
    // True while this summary's offer has been taken and has no outcome yet. Settling it here lets
    // Summary go on without the reward.
    if (offerPressed_ == summarySeen_ && offerSettled_ != summarySeen_ &&
        (text == Localization::TextOrKey("AdFailure") || text == Localization::TextOrKey("AdSkipped"))) {
        const std::string ok = Localization::TextOrKey("ОК");
        for (const auto& button : modal->m_Buttons) {
            const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
            if (!Usable(element) || element->text != ok) continue;
            offerSettled_ = summarySeen_;
            notes_.push_back("> the rewarded video paid nothing: " + text);
            return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
        }
        return Waiting("the dialog's buttons");
    }
    if (text == Localization::TextOrKey("Internet")) {
        // No step sets this count back, so the limit holds for the whole run: with retries 3 the
        // dialog is answered three times, and the fourth time ends the run.
        if (retried_ >= settings_.retries)
            return Stuck("the cloud cannot be reached: \"" + text + "\" came back after " + std::to_string(retried_) +
                         " retries");
        const std::string retry = Localization::TextOrKey("Retry");
        for (const auto& button : modal->m_Buttons) {
            const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
            if (!Usable(element) || element->text != retry) continue;
            ++retried_;
            return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
        }
        return Waiting("the dialog's buttons");
    }
    // The daily reward's dialog (from its template "Daily") has one button, which takes the reward.
    if (modal->GetObject().Name().rfind("DailyModal", 0) == 0) {
        for (const auto& button : modal->m_Buttons) {
            const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
            if (!Usable(element)) continue;
            notes_.push_back("> takes the daily reward");
            return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
        }
        return Waiting("the dialog's buttons");
    }
    if (text == Localization::TextOrKey("NoHearts"))
        return Ended("out of energy (" + std::to_string(Player::Instance().Energy()) +
                     "): an episode without a saved point needs energy to start");
    // A dialog that is not a GenericModal has empty text here as well, so it is waited on until
    // the limits in Waiting end the run.
    if (text.empty()) return Waiting("the dialog to show its text");
    return Stuck("a dialog is open that the autopilot does not answer: " + text);
}

// Works in a fixed order: wait for the rows, count the episode, settle the video offer, stop if
// the episode's end is the stop point, otherwise press the way back once. The object's id stands
// for the summary, so a later one starts these steps afresh.
std::optional<PlayerMove> Autopilot::Summary(const View& view) {
    auto* summary = host_.Find<Quillon::EndSeriesUI>();
    if (!summary) return std::nullopt;
    if (!summary->RowsShown()) return Waiting("the summary's rows");
    const std::uint64_t id = summary->GetObject().Id();
    if (summarySeen_ != id) {
        summarySeen_ = id;
        ++episodesEnded_;
    }
    // AdOffer gives no move only when it has settled the offer, so the code below is not reached
    // while a video is pending.
    if (settings_.watchAds && offerSettled_ != id)
        if (auto move = AdOffer(view, id)) return *move;
    if (settings_.untilEpisodeEnd)
        return PlayerMove::Stop(Done, {"> stopped: the episode's end is shown (" + StoryProgress() + ")"});
    if (summaryLeft_ == id) return Waiting("the way back to the menu");
    auto* button = summary->menuButton.Get();
    const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
    if (!Usable(element)) return Waiting("the summary's button back to the menu");
    summaryLeft_ = id;
    return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
}

// Two marks hold the summary's id. For summary 42 the press sets offerPressed_ to 42; payment sets
// offerSettled_ to 42 here, while a failed or skipped video does so in Dialog.
std::optional<PlayerMove> Autopilot::AdOffer(const View& view, std::uint64_t summary) {
    auto* offer = host_.Find<AdsStories>(true);
    if (offerPressed_ == summary) {
        if (offer && offer->Paid()) {
            offerSettled_ = summary;
            notes_.push_back("> the rewarded video was watched: " + Coins(Player::Instance().Coins()) + " now");
            return std::nullopt;
        }
        if (host_.FindByName(services::EmbeddedAds::ScreenName)) return Waiting("the rewarded video to end");
        return Waiting("the rewarded video's outcome");
    }
    const engine::UiButton* button = offer ? offer->OfferButton() : nullptr;
    const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
    // An offer that is not drawn is settled at once as missing; one that is drawn but cannot be
    // pressed yet is waited for.
    if (!element) {
        offerSettled_ = summary;
        notes_.push_back("> this summary has no rewarded-video offer");
        return std::nullopt;
    }
    if (!Usable(element)) return Waiting("the rewarded-video offer");
    offerPressed_ = summary;
    return Made(PlayerMove::Press(element->objectId, {"> takes the rewarded-video offer", Pressed(*element)}));
}

std::optional<PlayerMove> Autopilot::TitleCard() {
    auto* panel = Quillon::EpisodePanel::instans.Get();
    if (!panel || !panel->GetObject().IsActive()) {
        card_.since.reset();
        return std::nullopt;
    }
    // The minimum time counts from when the card is fully opaque, so a fade clears the clock. A
    // card without a group counts as opaque.
    if (const auto* group = panel->canvasGroup.Get(); group && group->Alpha() < 1) {
        card_.since.reset();
        return Waiting("the title card's fade");
    }
    return TapWhenHeld(card_, Quillon::EpisodePanel::MinimumShowSeconds, "title card");
}

// Handles notes that reach the long-note length; shorter ones give no move. When several are
// shown, the last in the panel's list is taken.
std::optional<PlayerMove> Autopilot::LongNote() {
    const Quillon::Notification* note = nullptr;
    if (auto* panel = Quillon::NotificationPanel::instance.Get())
        for (const auto* shown : panel->Shown())
            if (common::CodePointCount(shown->note) >= Quillon::NotificationPanel::kLongNoteCharacters) note = shown;
    if (!note) {
        note_.since.reset();
        return std::nullopt;
    }
    if (note->alpha < 1) {
        note_.since.reset();
        return Waiting("the note's fade");
    }
    return TapWhenHeld(note_, Quillon::NotificationPanel::kLongNoteMinimumSeconds, "note");
}

// Callers clear held.since while the thing is gone or fading, and the first call after that starts
// the clock. With a minimum of 2 and a start at 10, the first tap comes from 12.1 on; after a tap
// at 12.1 the next comes no earlier than 13.1.
std::optional<PlayerMove> Autopilot::TapWhenHeld(HeldTap& held, double minimum, const std::string& what) {
    if (!held.since) held.since = now_;
    // No tap before its minimum time; one that stays after a tap is tapped again.
    constexpr double margin = 0.1, again = 1;
    // A tap from before the start belongs to an earlier card or note and does not delay this one.
    if (now_ - *held.since < minimum + margin || (held.tapped >= *held.since && now_ - held.tapped < again))
        return Waiting("the " + what + " to take a tap");
    held.tapped = now_;
    return Made(PlayerMove::Tap("> tap (" + what + ")"));
}

// The name entry: the name typed into its field, then its submit button, once the panel is fully on show.
std::optional<PlayerMove> Autopilot::NameEntry(const View& view) {
    auto* panel = Quillon::NameChange::instans.Get();
    if (!panel || !panel->GetObject().IsActive() || !panel->AwaitsEntry()) return std::nullopt;
    if (const auto* group = panel->canvasGroup.Get(); group && group->Alpha() < 1)
        return Waiting("the name entry's fade");
    const engine::UiInput* field = panel->EnterName.Get();
    const ViewElement* fieldControl = field ? ControlOf(view, field->GetObject()) : nullptr;
    // Typing and submitting are separate moves: the field is read again in a later decision, and
    // submit is pressed once it holds the wanted name. A panel without a field goes straight to
    // submit.
    if (field && field->Text() != settings_.name) {
        if (!Usable(fieldControl)) return Waiting("the name entry's field");
        return Made(PlayerMove::Type(fieldControl->objectId, settings_.name, {"> typed the name " + settings_.name}));
    }
    const engine::UiButton* submit = panel->submitButton.Get();
    const ViewElement* button = submit ? ControlOf(view, submit->GetObject()) : nullptr;
    if (!Usable(button)) return Stuck("the name entry has no submit button to press");
    return Made(PlayerMove::Press(button->objectId, {Pressed(*button)}));
}

// Picks an option once, pages to it with one arrow press per decision, then confirms. The option
// on show is read again before each further press.
std::optional<PlayerMove> Autopilot::Carousel(const View& view) {
    auto* menu = Quillon::ChoiceMenu::ActiveMenuDialog.Get();
    if (!menu) menu = host_.Find<Quillon::ChoiceMenu>();
    if (!menu || !menu->GetObject().IsActive() || menu->choices.empty()) {
        carouselOpen_ = false;
        return std::nullopt;
    }
    if (!carouselOpen_) {
        carouselOpen_ = true;
        carouselTarget_ = -1;
        carouselFellBack_ = carouselConfirmed_ = false;
    }
    if (carouselConfirmed_) return Waiting("the choice to close");
    auto* submit = menu->submitButton.Get();
    const ViewElement* confirm = submit ? ControlOf(view, submit->GetObject()) : nullptr;
    if (!confirm) return Waiting("the choice to open");

    Offer offer;
    // Owned options count as free and negative prices as 0, so the strategy compares what a pick
    // would cost now.
    for (const auto& choice : menu->choices)
        offer.choices.push_back({choice.Text(), menu->IsOwned(choice) ? 0 : std::max(0, choice.Price())});
    // A negative target means that nothing is picked yet. Pick must run once per menu, because
    // each call counts as another choice point.
    if (carouselTarget_ < 0) {
        bool affordable = true;
        if (auto stop = Pick(offer, carouselTarget_, affordable)) return stop;
    }
    if (menu->CurrentChoiceID() != carouselTarget_) {
        // Paged forwards (the options wrap round), or backwards when only that arrow can be used.
        const ViewElement* arrow = nullptr;
        for (auto* button : {menu->rightButton.Get(), menu->leftButton.Get()})
            if (const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
                !arrow && Usable(element))
                arrow = element;
        if (!arrow) return Waiting("the choice's arrows");
        return Made(PlayerMove::Press(arrow->objectId, {Pressed(*arrow)}));
    }
    if (Usable(confirm)) {
        carouselConfirmed_ = true;
        return Made(PlayerMove::Press(confirm->objectId, {Pressed(*confirm)}));
    }
    // Here the confirm button is drawn but cannot be pressed. If the coins cover the option, or
    // the fallback was already used, this is waited out; otherwise the target changes to the
    // cheapest payable option, once per menu.
    const int coins = Player::Instance().Coins();
    if (ChoiceStrategy::Pays(offer.choices[static_cast<std::size_t>(carouselTarget_)].price, coins) ||
        carouselFellBack_)
        return Waiting("the choice's confirm button");
    // The game's refusal here is its confirm button, which cannot be pressed for this option.
    notes_.push_back("> the game refuses the pick: " + Coins(coins) + " do not pay for it (" +
                     engine::TextRenderer::Describe(*confirm) + " cannot be pressed)");
    carouselFellBack_ = true;
    if (auto stop = Fallback(offer, carouselTarget_)) return stop;
    return Waiting("the choice to show the option chosen instead");
}

// Takes one tab at a time: make it active, choose an item, page to it, go on to the next, and
// submit after the last. lookTab_ and lookTarget_ keep the place between decisions, since each
// press returns.
std::optional<PlayerMove> Autopilot::LookPanel(const View& view) {
    CharacterUI* panel = CharacterUI::instance.Get();
    if (!panel || !panel->IsShown()) {
        lookOpen_ = false;
        return std::nullopt;
    }
    if (!lookOpen_) {
        lookOpen_ = true;
        lookTab_ = 0;
        lookTarget_ = -1;
        lookSubmitted_ = false;
        // The budget is read once, on opening, and lowered by each pick: with 50 coins and a first
        // item at 30, the next tab has 20 left.
        lookBudget_ = Player::Instance().Coins();
    }
    if (lookSubmitted_ || panel->Submitted()) return Waiting("the look panel to close");
    std::vector<std::pair<const UICharacterButton*, const ViewElement*>> tabs;
    for (const auto* tab : host_.FindAll<UICharacterButton>())
        if (const ViewElement* element = ControlOf(view, tab->GetObject()); Usable(element))
            tabs.emplace_back(tab, element);
    // The tabs in turn; what the earlier tabs' picks cost is spoken for.
    for (; lookTab_ < tabs.size(); ++lookTab_, lookTarget_ = -1) {
        const auto& [tab, element] = tabs[lookTab_];
        if (panel->activeSlot != tab->mySlotID) return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
        Offer offer;
        for (const auto& item : panel->currentAssets)
            offer.choices.push_back({item->textDescription, panel->PriceOf(EBodySlot(tab->mySlotID), *item)});
        // Skipping a tab still runs the loop's step, which clears lookTarget_ for the next one.
        if (offer.choices.empty()) continue;
        if (lookTarget_ < 0) {
            // A list's positions are for the story's choices and menus; a slot takes its first item,
            // or with `cheapest` the cheapest, within the coins the earlier slots left.
            const bool cheapest = settings_.strategy.GetKind() == ChoiceStrategy::Kind::Cheapest;
            // Item 0 is the default; when the budget does not cover it, the test below replaces it
            // with the cheapest payable item. A negative result means that none can be paid for.
            lookTarget_ = cheapest ? ChoiceStrategy::CheapestAffordable(offer.choices, lookBudget_) : 0;
            if (lookTarget_ >= 0 && !ChoiceStrategy::Pays(offer.choices[std::size_t(lookTarget_)].price, lookBudget_))
                lookTarget_ = ChoiceStrategy::CheapestAffordable(offer.choices, lookBudget_);
            if (lookTarget_ < 0)
                return Stuck("no item of the look panel's " + tab->GetObject().Name() + " can be paid for with the " +
                             Coins(lookBudget_) + " left");
            notes_.push_back("> chose " + offer.Named(lookTarget_) + " in the look panel's " + tab->GetObject().Name());
        }
        if (panel->choiceID != lookTarget_) {
            auto* right = panel->rightButton.Get();
            const ViewElement* arrow = right ? ControlOf(view, right->GetObject()) : nullptr;
            if (!Usable(arrow)) return Waiting("the look panel's arrows");
            return Made(PlayerMove::Press(arrow->objectId, {Pressed(*arrow)}));
        }
        // Reached when the tab's item is on show. The loop then moves on, so the price is not
        // taken off twice.
        lookBudget_ -= offer.choices[static_cast<std::size_t>(lookTarget_)].price;
    }
    auto* submit = panel->submitButton.Get();
    const ViewElement* confirm = submit ? ControlOf(view, submit->GetObject()) : nullptr;
    if (!Usable(confirm)) return Waiting("the look panel's submit button");
    lookSubmitted_ = true;
    return Made(PlayerMove::Press(confirm->objectId, {Pressed(*confirm)}));
}

// Answers a story menu, even with a pick the player cannot pay for. Say the strategy picks an
// option at 10 with 5 coins held: it is pressed and refusalExpected_ set, Dialog closes the
// refusal and sets fallbackDue_, and the next pass presses the cheapest option within 5 coins.
std::optional<PlayerMove> Autopilot::Options(const View& view) {
    auto* dialog = Quillon::MenuDialog::ActiveMenuDialog.Get();
    if (!dialog) dialog = host_.Find<Quillon::MenuDialog>();
    if (!dialog || !dialog->IsActive() || dialog->OfferedOptions().empty()) {
        optionsPicked_ = refusalExpected_ = fallbackDue_ = false;
        return std::nullopt;
    }
    // A pick made before the last option has arrived would judge positions and prices on an
    // incomplete list.
    if (OptionsStillComing(host_)) return Waiting("the menu's options to come");
    const auto& offered = dialog->OfferedOptions();
    Offer offer;
    std::vector<const ViewElement*> elements;
    for (const auto& option : offered) {
        auto* button = option.button.Get();
        const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
        // One unusable option holds up the pick. This keeps elements and offer.choices in step, so
        // the index picked from one can be pressed in the other.
        if (!Usable(element)) return Waiting("the menu's options to take presses");
        elements.push_back(element);
        offer.choices.push_back({option.label, std::max(0, option.price)});
    }
    // A refusal comes as a dialog, which Dialog handles before this step runs. When none has come
    // within answerSeconds, the fallback is made anyway.
    if (refusalExpected_) {
        if (now_ - refusalSince_ < settings_.answerSeconds) return Waiting("the game's answer to the pick");
        notes_.push_back("> the game neither takes nor refuses the pick");
        refusalExpected_ = false;
        fallbackDue_ = true;
    }
    // Without this, a menu that stays on show after the press would be picked from again, and
    // choicePoint_ would run ahead.
    if (optionsPicked_ && !fallbackDue_) return Waiting("the pick to take effect");

    int index = -1;
    bool affordable = true;
    if (fallbackDue_) {
        fallbackDue_ = false;
        if (auto stop = Fallback(offer, index)) return stop;
    } else if (auto stop = Pick(offer, index, affordable)) {
        return stop;
    }
    optionsPicked_ = true;
    if (!affordable) {
        refusalExpected_ = true;
        refusalSince_ = now_;
    }
    return Made(PlayerMove::Press(elements[static_cast<std::size_t>(index)]->objectId, {}));
}

// A line counts as current once its writer waits for input; until then the result is empty
// although the command runs. The execution count is part of the id, so the same command run again
// is a new line.
std::optional<Autopilot::LineId> Autopilot::CurrentLine() const {
    auto* say = Quillon::Say::_lastSayCommand.Get();
    if (!say || !say->IsExecuting()) return std::nullopt;
    auto* dialog = Quillon::SayDialog::ActiveSayDialog.Get();
    auto* writer = dialog ? dialog->writer.Get() : nullptr;
    if (!writer || !dialog->GetObject().IsActive() || !writer->IsWaitingForInput()) return std::nullopt;
    return LineId{say->GetObject().Id(), say->ItemId(), say->executionCount};
}

// An empty handle, a command that no longer executes or a changed execution count each mean that
// the tapped line is over. The count catches a command that was left and entered again between two
// decisions.
bool Autopilot::LineLeft() const {
    // A line ends when its block moves on, which enters what follows in the same step.
    const auto* say = tappedSay_.Get();
    return !say || !say->IsExecuting() || !tapped_ || say->executionCount != tapped_->execution;
}

std::optional<PlayerMove> Autopilot::SayLine(const View& view) {
    const auto line = CurrentLine();
    if (!line) {
        auto* say = Quillon::Say::_lastSayCommand.Get();
        if (say && say->IsExecuting()) return Waiting("the say line to be written out");
        return std::nullopt;
    }
    // The writer may be done before the dialog has faded in: a line is read once it can be seen whole.
    auto* dialog = Quillon::SayDialog::ActiveSayDialog.Get();
    const engine::UiText* text = dialog ? dialog->storyText.Get() : nullptr;
    if (!text || !Shows(view, text->GetObject()) || engine::UiGroup::EffectiveAlpha(text->GetObject()) < 1)
        return Waiting("the say line to show");
    // Counting is kept apart from tapping, so a repeated tap on one line does not raise
    // linesShown_.
    if (line_ != line) {
        line_ = line;
        ++linesShown_;
        lineText_ = engine::ViewReader::ReadableText(*text);
    }
    // The same line is tapped again only after answerSeconds, even if a changed view has already
    // ended the wait in Decide.
    if (tapped_ == line && now_ - moveAt_ < settings_.answerSeconds) return Waiting("the game to take the tap");
    tapped_ = line;
    tappedSay_ = Quillon::Say::_lastSayCommand;
    if (settings_.lines > 0 && linesShown_ >= settings_.lines) stopOnceTaken_ = true;
    return Made(PlayerMove::Tap("> tap (line " + std::to_string(linesShown_) + ")"));
}

// With a story selected and its Play button drawn, the preview decides; otherwise the first usable
// cover card is pressed. The save slot is settled before Play, so no episode starts in the wrong
// one.
std::optional<PlayerMove> Autopilot::Menu(const View& view) {
    if (auto* preview = host_.Find<StoryPreview>(); preview && StoryPreview::CurrentCover) {
        const std::shared_ptr<Cover> cover = StoryPreview::CurrentCover;
        auto* label = preview->buttonText.Get();
        auto* play = label ? label->GetObject().FindInParents<engine::UiButton>() : nullptr;
        if (auto decided = ChooseSlot(view)) return *decided;
        if (const ViewElement* element = play ? ControlOf(view, play->GetObject()) : nullptr) {
            PurchasedItems* record = nullptr;
            const int progress = Player::HasItem(cover->name, record) && record ? record->GetStoryProgress() : 0;
            // The next episode is progress + 1: with 3 released and 3 finished, 3 < 4 ends the
            // run, while 2 finished goes on to episode 3.
            if (cover->releasedEpisodeCount < progress + 1)
                return Ended("the story has no further episode to play (" + cover->name + ": " +
                             std::to_string(progress) + " of " + std::to_string(cover->releasedEpisodeCount) +
                             " released episodes finished)");
            // Play is pressed once per visit; a scene change moves the serial on, and the mark no
            // longer matches.
            if (playPressedIn_ == sceneSerial_) return Waiting("the episode to load");
            if (!Usable(element)) return Waiting("the Play button");
            playPressedIn_ = sceneSerial_;
            return Made(PlayerMove::Press(
                element->objectId,
                {Pressed(*element) + ": episode " + std::to_string(progress + 1) + " (" + StoryProgress() + ")"}));
        }
    }
    for (auto* card : host_.FindAll<CoverUI>()) {
        auto* button = card->_playButton.Get();
        const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
        if (Usable(element)) return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
    }
    return std::nullopt;
}

// Opens the panel, presses the card and closes the panel, reading the record again in each
// decision to see how far it has got. An empty result means that no slot was asked for, or that
// the wanted one is selected and the panel closed.
std::optional<PlayerMove> Autopilot::ChooseSlot(const View& view) {
    if (settings_.slot <= 0 || slotChosen_) return std::nullopt;
    auto* panel = host_.Find<SlotsPreview>(true);
    PurchasedItems* record = SlotStoryView::Record();
    if (!panel || !record) return Waiting("the preview's save slots");
    // The setting counts from 1 and slot ids from 0, so setting 2 looks for id 1.
    const int id = settings_.slot - 1;
    const std::string name = "save slot " + std::to_string(settings_.slot);
    const PurchasedItems::StorySlot* slot = record->SlotWithId(id);
    if (!slot)
        return Stuck("the story has no " + name + " (" + std::to_string(common::ListSize(record->Slots)) + " slots)");
    const bool open = panel->IsActiveAndEnabled();

    if (slot->IsUnlocked && record->SelectedIndex == id) {
        if (!open) {
            slotChosen_ = true;
            return std::nullopt;
        }
        if (slotPanelClosing_) return Waiting("the save slots to close");
        auto* close = panel->_closeButton.Get();
        const ViewElement* element = close ? ControlOf(view, close->GetObject()) : nullptr;
        if (!Usable(element)) return Waiting("the save slots' close button");
        slotPanelClosing_ = true;
        return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
    }
    if (!open) {
        // The opener is found by what it does, a MenuButton that shows this panel, so its name and
        // place do not matter.
        for (auto* opener : host_.FindAll<MenuButton>())
            if (opener->target.Get() == &panel->GetObject() && opener->call == "Object.Show")
                if (const ViewElement* element = ControlOf(view, opener->GetObject()); Usable(element))
                    return Made(PlayerMove::Press(element->objectId, {Pressed(*element)}));
        return Waiting("the preview's save slots button");
    }
    for (auto* card : host_.FindAll<SlotStoryView>()) {
        if (card->Slot != id) continue;
        auto* button = card->_button.Get();
        const ViewElement* element = button ? ControlOf(view, button->GetObject()) : nullptr;
        if (!Usable(element)) return Waiting("the button of " + name);
        // The price is checked before the press: a null price or too few coins ends the run here.
        if (!slot->IsUnlocked) {
            const int* price = SlotStoryView::Price(id);
            const int coins = Player::Instance().Coins();
            if (!price || coins < *price)
                return Stuck(name + " is locked and " + Coins(coins) +
                             (price ? " do not pay its " + Coins(*price) : std::string(" cannot buy it")));
            notes_.push_back("> buying " + name + " for " + Coins(*price));
        }
        return Made(PlayerMove::Press(element->objectId, {Pressed(*element) + ": " + name}));
    }
    return Waiting("the card of " + name);
}

// ---- picks ----

std::optional<PlayerMove> Autopilot::Pick(const Offer& offer, int& index, bool& affordable) {
    // An empty result means that index is set; a move is a stop for the caller to return. A pick
    // beyond the coins still sets index, with affordable false, and the caller decides what
    // follows.
    const int coins = Player::Instance().Coins();
    // The point is passed counting from 0 and raised at once, so the first choice is 0 for the
    // strategy and 1 in the notes.
    const auto pick = settings_.strategy.Choose(choicePoint_, offer.choices, coins);
    const int point = ++choicePoint_;
    const std::string count = std::to_string(offer.choices.size());
    using Outcome = ChoiceStrategy::Pick::Outcome;
    switch (pick.outcome) {
    case Outcome::NoneAffordable:
        return Stuck("none of the " + count + " options of choice " + std::to_string(point) + " can be paid for with " +
                     Coins(coins));
    case Outcome::Chosen:
    case Outcome::Unaffordable:
        break;
    }
    index = pick.index;
    affordable = pick.outcome == Outcome::Chosen;
    if (pick.pastOffer)
        notes_.push_back("> the list asks for option " + std::to_string(pick.asked) + " at choice " +
                         std::to_string(point) + ", but " + count + " are offered: the last is taken");
    notes_.push_back("> chose " + offer.Named(index) + (affordable ? "" : ", more than the " + Coins(coins) + " held"));
    return std::nullopt;
}

// Replaces a pick at the same choice point, so choicePoint_ stays as it is and later choices are
// not shifted.
std::optional<PlayerMove> Autopilot::Fallback(const Offer& offer, int& index) {
    const int coins = Player::Instance().Coins();
    const int cheapest = ChoiceStrategy::CheapestAffordable(offer.choices, coins);
    if (cheapest < 0)
        return Stuck("none of the " + std::to_string(offer.choices.size()) + " options can be paid for with " +
                     Coins(coins));
    index = cheapest;
    notes_.push_back("> chose " + offer.Named(index) + " instead, the cheapest that " + Coins(coins) + " pay for");
    return std::nullopt;
}

// ---- moves ----

PlayerMove Autopilot::Made(PlayerMove move) {
    // Decide has just brought lastView_ up to date, so the copy is the view this move was made on,
    // which the next decision compares with its own.
    lastMove_ = moveAt_ = now_;
    answerPending_ = true;
    moveView_ = lastView_;
    return move;
}

// Ends the run when a wait lasts too long. With stuckSeconds 30 and idleLimitSeconds 120, a still
// view stops it 30 s after the last move or change, whichever came later; a view that keeps
// changing holds that off until 120 s without a move.
PlayerMove Autopilot::Waiting(std::string what) {
    waitingFor_ = std::move(what);
    const double idle = now_ - lastMove_, still = now_ - lastChange_;
    if (idle >= settings_.stuckSeconds && still >= settings_.stuckSeconds)
        return Stuck("nothing changed for " + engine::TextRenderer::Number(static_cast<float>(settings_.stuckSeconds)) +
                     " s of game time while waiting for " + waitingFor_);
    if (idle >= settings_.idleLimitSeconds)
        return Stuck("nothing to do for " +
                     engine::TextRenderer::Number(static_cast<float>(settings_.idleLimitSeconds)) +
                     " s of game time while waiting for " + waitingFor_);
    return PlayerMove::Wait();
}

PlayerMove Autopilot::Stuck(const std::string& why) {
    PlayerMove stop = PlayerMove::Stop(Failed, {"! stuck: " + why + "; on show:"});
    stop.wholeFrame = true;
    return stop;
}

// For an end that the game itself brings about. Without a stop point the run is done; with one,
// ending early is a failure that names what was not reached.
PlayerMove Autopilot::Ended(const std::string& why) {
    if (!HasStopPoint()) return PlayerMove::Stop(Done, {"> stopped: " + why});
    return PlayerMove::Stop(Failed, {"! " + why + ", before the stop point (" + StopPointText() + ")"});
}

std::string Autopilot::StopPointText() const {
    std::string text;
    if (settings_.untilEpisodeEnd) text = "the episode's end";
    // With both stop points set and a limit of 5 this gives "the episode's end or 5 say lines".
    if (settings_.lines > 0) text += (text.empty() ? "" : " or ") + std::to_string(settings_.lines) + " say lines";
    return text;
}

} // namespace autoplay
