/*
 * Offers a list of story options, takes payment for the one clicked and starts its block.
 * GetMenuDialog finds or makes the dialog, and AddOption fills either the ready buttons or copies
 * of a template, with nextOptionIndex counting places until Clear resets it. A click reaches
 * OptionClicked with its own copy of the Pick. An affordable click and a time-out end alike: Clear
 * empties the list, the say dialog is told to fade, and a block is started at the end of the
 * frame.
 */
#include "story/runtime/choices/MenuDialog.h"

#include "story/runtime/say/SayDialog.h"

#include <cmath>
#include <random>

#include "dialogs/ModalManager.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneDocument.h"
#include "engine/Templates.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLocalized.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "flowchart/FrameworkCommands.h"
#include "player/Player.h"
#include "player/purchase/Purchase.h"
#include "player/purchase/ShopOpener.h"
#include "story/runtime/choices/ChoicePurchase.h"
#include "story/runtime/choices/CoinsPanel.h"
#include "widgets/TimeOut.h"

namespace Quillon {
namespace {

using engine::Log;

std::string WithPlainBlanks(std::string text) {
    static const std::string noBreak = "\xC2\xA0";
    // Each two-byte UTF-8 no-break space shrinks to one blank, so the search resumes at `at + 1`,
    // just past it; a four-byte text with one between two letters ends up three bytes long.
    for (auto at = text.find(noBreak); at != std::string::npos; at = text.find(noBreak, at + 1))
        text.replace(at, noBreak.size(), " ");
    return text;
}

bool CoinsPanelOpen(const CoinsPanel& panel) {
    const auto* child = panel.Child.Get();
    return child && child->IsActiveSelf();
}

// The option's label: the first text below it that is not the price.
engine::UiText* LabelOf(engine::Object& option) {
    std::vector<engine::UiText*> texts;
    option.FindAllInChildren<engine::UiText>(texts, true);
    for (auto* text : texts)
        if (text->GetObject().Name() != "priceGO") return text;
    return nullptr;
}

// Starts a block once the frame that chose it is over, so the click or time-out that chose it has
// finished clearing the list first.
engine::Routine StartAtEndOfFrame(engine::Handle<Block> block, int startIndex) {
    co_await engine::EndOfFrame();
    // Resolved after the wait, since the block may have been destroyed in the meantime.
    Block* b = block.Get();
    if (!b) co_return;
    if (Flowchart* flowchart = b->GetFlowchart()) flowchart->ExecuteBlock(b, startIndex);
}

void StartBlock(Block& block, int startIndex) {
    // The routine belongs to the block's flowchart, not to the dialog whose list is being cleared;
    // a block without a flowchart is not started.
    if (Flowchart* flowchart = block.GetFlowchart())
        flowchart->StartRoutine(StartAtEndOfFrame(block.GetHandle<Block>(), startIndex));
}

} // namespace

// Tries the active dialog, then the first living one among the enabled dialogs, then a new copy of
// the prefab. A dialog found by the later steps becomes the active one, so the next call returns
// it at once.
MenuDialog* MenuDialog::GetMenuDialog() {
    if (auto* active = ActiveMenuDialog.Get()) return active;
    MenuDialog* found = nullptr;
    for (const auto& dialog : inPlay_)
        if ((found = dialog.Get())) break;
    if (found) {
        Log::Info("Find " + found->GetObject().Name());
        ActiveMenuDialog = found->GetHandle<MenuDialog>();
        return found;
    }
    engine::Object* made = engine::Templates::TryInstantiate("Prefabs/MenuDialog");
    if (!made) return nullptr;
    // A new dialog stays inactive until a caller shows it, as Menu does with SetActive(true).
    made->Activate(false);
    made->SetName("MenuDialog");
    auto* dialog = made->Get<MenuDialog>();
    if (!dialog) {
        Log::Warning("Prefabs/MenuDialog has no MenuDialog");
        made->Destroy();
        return nullptr;
    }
    ActiveMenuDialog = dialog->GetHandle<MenuDialog>();
    return dialog;
}

void MenuDialog::OnEnabled() { inPlay_.push_back(GetHandle<MenuDialog>()); }

void MenuDialog::OnDisabled() {
    // Sweeps out handles of destroyed dialogs along with this one.
    std::erase_if(inPlay_, [this](const auto& dialog) { return !dialog || dialog.Get() == this; });
}

void MenuDialog::OnStart() {
    // AddOption and ShowTimer may have prepared the dialog before its start; a Clear() here would
    // then wipe the options already offered.
    if (!prepared_) {
        Prepare();
        Clear();
    }
}

void MenuDialog::Prepare() {
    prepared_ = true;
    std::vector<engine::UiButton*> buttons;
    GetObject().FindAllInChildren<engine::UiButton>(buttons, true);
    cachedButtons.clear();
    // The order found here is the order in which AddOption fills the buttons.
    for (auto* button : buttons)
        if (!IsTemplate(button->GetObject())) cachedButtons.push_back(button->GetHandle<engine::UiButton>());
    // Takes the timer widgets and the coin panel from the instances awake at this moment; without
    // a slider, ShowTimer logs a warning and does nothing more.
    if (auto* holder = TimeOut::instance.Get()) {
        cachedSlider = holder->cachedSlider;
        countdownText = holder->TimeText;
    }
    if (auto* panel = CoinsPanel::instance.Get()) coinsPanel = panel->GetHandle<CoinsPanel>();
}

// Templates may lie inside the dialog (inactive); their buttons and copies are not options.
bool MenuDialog::IsTemplate(const engine::Object& object) const {
    // Climbs through the parents, so the template itself and anything nested in it count.
    // AddOption places its copies directly under the dialog, which lets Clear() tell them from a
    // template lying beside them.
    for (const auto& templ : {OptionFree, OptionPay})
        if (const auto* t = templ.Get())
            for (const engine::Object* o = &object; o; o = o->Parent())
                if (o == &t->GetObject()) return true;
    return false;
}

void MenuDialog::SetActive(bool active) { GetObject().Activate(active); }

bool MenuDialog::IsActive() const { return GetObject().IsActive(); }

int MenuDialog::DisplayedOptionsCount() const {
    int shown = 0;
    for (const auto& button : cachedButtons)
        if (const auto* b = button.Get(); b && b->GetObject().IsActive()) ++shown;
    return shown;
}

bool MenuDialog::AddOption(std::string text, bool interactable, bool hideOption, Block* targetBlock, int price,
                           int commandId) {
    if (!prepared_) Prepare();
    Log::Info(GetObject().Name());
    text = WithPlainBlanks(std::move(text));

    // The open check keeps a second paid option from activating the panel again.
    if (price >= 1)
        if (auto* panel = coinsPanel.Get(); panel && !CoinsPanelOpen(*panel)) panel->Active(true);

    // Copied into the click action, with the block as a handle, so a block destroyed before the
    // click reads as null.
    Pick pick{price, commandId, targetBlock ? targetBlock->GetHandle<Block>() : engine::Handle<Block>(), {}};

    if (OptionFree) {
        ++nextOptionIndex;
        if (hideOption) return true;
        // A priced option falls back to the free template when OptionPay is not set.
        OptionButton* templ = (price > 0 && OptionPay) ? OptionPay.Get() : OptionFree.Get();
        engine::SceneDocument documents;
        engine::Object* copy = nullptr;
        try {
            // Copies the template by writing it out as a scene document and instantiating that
            // under the dialog. A failure is logged and costs just this option; the menu goes on.
            copy = &documents.Instantiate(documents.Write({&templ->GetObject()}, templ->GetObject().Name()),
                                          &GetObject(), templ->GetObject().Name());
        } catch (const std::exception& e) {
            Log::Warning("Menu option " + text + " is not shown: " + e.what());
            return true;
        }
        copy->SetName(templ->GetObject().Name() + "(Clone)");
        copy->Activate(true);
        // `text` may be a localization key or plain words; without an entry it is shown as it
        // stands.
        const std::string label = engine::Localization::Find(text).value_or(text);
        if (auto* option = copy->Get<OptionButton>())
            option->SetData(label, price >= 1 ? std::to_string(price) : std::string());
        pick.option = copy->GetHandle();
        if (auto* button = copy->FindInChildren<engine::UiButton>(true)) {
            auto self = GetHandle<MenuDialog>();
            button->AddClickAction([self, pick] {
                if (auto* dialog = self.Get()) dialog->OptionClicked(pick);
            });
            offered_.push_back({label, price, button->GetHandle<engine::UiButton>()});
        }
        return true;
    }

    // With 4 cached buttons, indices 0 to 3 can be filled; a fifth option has index 4 and is
    // skipped with a warning.
    if (nextOptionIndex >= static_cast<int>(cachedButtons.size()) || !cachedButtons[nextOptionIndex]) {
        Log::Warning(Log::Format("Menu dialog {0} has {1} buttons; option \"{2}\" is skipped", GetObject().Name(),
                                 cachedButtons.size(), text));
        return true;
    }
    engine::UiButton& button = *cachedButtons[nextOptionIndex].Get();
    engine::Object& object = button.GetObject();
    if (auto* back = object.Get<engine::UiImage>()) back->sprite = price > 0 ? paidChoiceSprite : freeChoiceSprite;
    engine::UiText* label = LabelOf(object);
    if (label) label->colour = price > 0 ? paidTextColor : freeTextColor;
    engine::Object* priceObject = object.FindDescendant("priceGO");
    // Counted before the hidden check, so a hidden option keeps its place: if the first of three
    // is hidden, the others still take buttons 1 and 2.
    ++nextOptionIndex;
    if (hideOption) return true;

    object.Activate(true);
    button.interactable = interactable;
    if (label) {
        // A localized label gets the text as both key and fallback; a plain one is looked up once,
        // here.
        if (auto* localized = label->GetObject().Get<engine::UiLocalized>()) {
            localized->SetFallback(text);
            localized->SetKey(text);
        } else {
            label->SetText(engine::Localization::Find(text).value_or(text));
        }
    }
    if (priceObject) {
        priceObject->Activate(price >= 1);
        if (price >= 1)
            if (auto* priceText = priceObject->Get<engine::UiText>())
                priceText->SetText(Log::Format("{0}  <sprite=0>", price));
    }
    pick.option = object.GetHandle();
    auto self = GetHandle<MenuDialog>();
    button.AddClickAction([self, pick] {
        if (auto* dialog = self.Get()) dialog->OptionClicked(pick);
    });
    offered_.push_back({engine::Localization::Find(text).value_or(text), price, button.GetHandle<engine::UiButton>()});
    return true;
}

void MenuDialog::OptionClicked(const Pick& pick) {
    // Refused before anything is recorded or cleared, so the same options still stand after a
    // visit to the shop.
    if (!Purchase::Affordable(pick.price)) {
        auto self = GetHandle<MenuDialog>();
        using Halden::UI::Modal::ModalButton;
        Halden::UI::Modal::ModalManager::Show("NoCrystals",
                                              {ModalButton("Shop",
                                                           [self] {
                                                               if (auto* dialog = self.Get()) dialog->OpenShop();
                                                           }),
                                               ModalButton("Back")},
                                              true);
        Player::Instance().SetValueNotification("NoCrystals", true);
        if (auto* option = pick.option.Get())
            if (auto* graphic = option->Get<engine::UiImage>()) {
                auto handle = graphic->GetHandle<engine::UiImage>();
                engine::Tweens::Colour(
                    handle, [handle] { return handle ? handle->colour : engine::Colour::White(); },
                    [handle](const engine::Colour& c) {
                        if (auto* g = handle.Get()) g->colour = c;
                    },
                    engine::Colour{1, 0, 0, 1}, RefusedShakeSeconds)
                    ->SetEase(engine::Ease::Shake);
            }
        return;
    }

    Log::Info("Check call");
    ChoicePurchase purchase;
    purchase.price = pick.price; // the coin setter saves the purchase even when the option is free
    // Paying 20 for command 7 records 7, and Menu offers that option at 0 from then on; a free
    // option records no command, just the fork.
    if (pick.price >= 1) purchase.command = pick.commandId;
    // Resolved into a local up front, because Clear() removes the click actions and `pick` lives
    // in one of them; nothing after Clear() reads `pick`.
    Block* target = pick.target.Get();
    if (target) purchase.fork = target->BlockName();
    purchase.Complete();
    StopTimedRoutines();
    Clear();
    HideSayDialog();
    if (target) StartBlock(*target, 0);
}

void MenuDialog::OpenShop() { ShopOpener::Open(); }

void MenuDialog::StopTimedRoutines() {
    // With endingTimeout_ set, the call comes from inside the timer routine by way of TimeOutEnded
    // and Clear, so the routine must not stop itself; TimeOutEnded resets the id afterwards.
    if (timeoutRoutine_ != 0 && !endingTimeout_) StopRoutine(timeoutRoutine_);
    if (!endingTimeout_) timeoutRoutine_ = 0;
}

void MenuDialog::Clear() {
    StopTimedRoutines();
    nextOptionIndex = 0;
    offered_.clear();
    for (std::size_t i = 0; i < cachedButtons.size(); ++i) {
        auto* button = cachedButtons[i].Get();
        if (!button) continue;
        button->RemoveAllClickActions();
        // Matches the sibling order to the cached order, so options appear in the order they are
        // added.
        button->GetObject().SetSiblingIndex(i);
        button->GetObject().Activate(false);
    }
    // Ready buttons are just hidden for reuse, but template copies are made anew for each list and
    // so are destroyed.
    if (OptionFree) {
        std::vector<OptionButton*> options;
        GetObject().FindAllInChildren<OptionButton>(options, true);
        for (auto* option : options)
            if (!IsTemplate(option->GetObject())) option->GetObject().Destroy();
    }
    if (auto* slider = cachedSlider.Get()) slider->GetObject().Activate(false);
    if (auto* panel = coinsPanel.Get(); panel && CoinsPanelOpen(*panel)) panel->Active(false);
}

void MenuDialog::HideSayDialog() {
    if (auto* say = SayDialog::ActiveSayDialog.Get()) say->fadeWhenDone = true;
}

void MenuDialog::ShowTimer(float seconds, std::vector<Block*> blocks, int startIndex) {
    if (!prepared_) Prepare();
    auto* slider = cachedSlider.Get();
    if (!slider) {
        Log::Warning("Unable to show timer, no slider set");
        return;
    }
    slider->GetObject().Activate(true);
    SetActive(true);
    // An earlier countdown is stopped so that its end cannot clear the list while the new one
    // runs.
    StopTimedRoutines();
    // The routine outlives this call, so it gets handles instead of raw pointers; null blocks are
    // dropped.
    std::vector<engine::Handle<Block>> handles;
    for (auto* block : blocks)
        if (block) handles.push_back(block->GetHandle<Block>());
    timeoutRoutine_ = StartRoutine(WaitForTimeout(seconds, std::move(handles), startIndex));
}

engine::Routine MenuDialog::WaitForTimeout(float seconds, std::vector<engine::Handle<Block>> blocks, int startIndex) {
    auto& host = engine::Host::Current();
    float elapsed = 0;
    // For 10 seconds with 2.5 elapsed, the slider stands at 0.75 and the text at 8, rounded from
    // 7.5. Below half a second the count rounds to 0 and the text goes blank. A duration of 0 or
    // less skips the loop, and with it the division.
    while (elapsed < seconds) {
        if (auto* slider = cachedSlider.Get()) {
            slider->SetValue(1 - elapsed / seconds);
            if (auto* text = countdownText.Get()) {
                const long remaining = std::lround(seconds - elapsed);
                text->SetText(remaining == 0 ? std::string() : std::to_string(remaining));
            }
        }
        elapsed += static_cast<float>(host.DeltaTime());
        co_await engine::NextFrame();
    }
    TimeOutEnded(std::move(blocks), startIndex);
}

void MenuDialog::TimeOutEnded(std::vector<engine::Handle<Block>> blocks, int startIndex) {
    // Raised around Clear(), which would otherwise stop the routine this code is running in.
    endingTimeout_ = true;
    Clear();
    HideSayDialog();
    endingTimeout_ = false;
    timeoutRoutine_ = 0;
    // Blocks may vanish during the countdown; with none left, the list has still been closed and
    // nothing is started.
    std::erase_if(blocks, [](const engine::Handle<Block>& b) { return !b; });
    if (blocks.empty()) return;
    // Both bounds are inclusive, so three blocks give 0 to 2; the empty check above keeps size() -
    // 1 from wrapping around.
    std::uniform_int_distribution<std::size_t> pick(0, blocks.size() - 1);
    StartBlock(*blocks[pick(FrameworkRandom())].Get(), startIndex);
}

} // namespace Quillon
