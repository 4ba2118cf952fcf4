/*
 * Runs the priced carousel: LoadMenu fills the option list and dresses the preview, LoadChoice
 * displays one option, Submit charges and records it, and Close hides the menu and sends the story
 * on. Arrows, swipes, coin changes and the submit button call back through handles, so an event
 * that arrives after the menu is gone does nothing. LoadChoice keeps choiceID_ and targetBlock in
 * step; submitted_ then stops it from moving them after a confirm, until Fill or OnEnabled clears
 * the flag.
 */
#include "story/runtime/choices/ChoiceMenu.h"

#include <algorithm>
#include <exception>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/UiAspect.h"
#include "engine/ui/UiCrossFade.h"
#include "flowchart/Block.h"
#include "flowchart/Flowchart.h"
#include "player/Player.h"
#include "player/purchase/Purchase.h"
#include "player/records/SerializedVariable.h"
#include "player/records/StoryData.h"
#include "story/assets/catalogue/AccessoryItems.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/assets/characters/ExtendedCharacter.h"
#include "story/assets/current/Story.h"
#include "story/runtime/choices/ChoiceMenuCommand.h"
#include "story/runtime/choices/ChoicePurchase.h"
#include "story/runtime/say/NotificationPanel.h"
#include "story/runtime/say/WaitUntilMouseClick.h"
#include "story/runtime/say/ZEPAnimator.h"
#include "story/runtime/views/CameraManager.h"
#include "story/runtime/views/CloseBehindWhite.h"
#include "story/runtime/views/CustomBackground.h"
#include "story/runtime/views/EpisodeOverlay.h"
#include "story/scene/CarouselStep.h"
#include "widgets/OnParticleStopped.h"
#include "widgets/SwitchUIObject.h"

namespace Quillon {
namespace {

// Where the story goes on after a confirm: the option's block from its start, else the command after
// the carousel; none when the carousel ends its block.
const Command* NextAfterConfirm(const Block* target, const Command* carousel) {
    const Block* block = target ? target : carousel ? carousel->ParentBlock() : nullptr;
    // A carousel at index 4 of a block of 6 commands gives 5, the last command; at index 5 it
    // gives 6, which fails the bound below and yields null. An empty target block yields null too.
    const int at = target ? 0 : carousel ? carousel->CommandIndex() + 1 : 0;
    return block && at < block->CommandCount() ? block->commandList[static_cast<std::size_t>(at)].Get() : nullptr;
}

void Show(const engine::Handle<engine::UiImage>& image, bool on) {
    if (auto* i = image.Get()) i->GetObject().Activate(on);
}
// Switching the parent takes the image's siblings along, not just the image.
void ShowParentOf(const engine::Handle<engine::UiImage>& image, bool on) {
    if (auto* i = image.Get())
        if (auto* parent = i->GetObject().Parent()) parent->Activate(on);
}
// A null sprite is stored as well, so a missing picture blanks the image instead of leaving the
// previous one on it.
void Put(const engine::Handle<engine::UiImage>& image, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* i = image.Get()) i->sprite = std::move(sprite);
}
std::shared_ptr<const engine::Sprite> PictureOf(const std::shared_ptr<StoryAsset>& asset) {
    return asset ? std::shared_ptr<const engine::Sprite>(asset->GetSprite()) : nullptr;
}

} // namespace

// ---- access ----

ChoiceMenu* ChoiceMenu::GetMenuDialog() {
    // The remembered menu is tried first, then one already in the host, then a new instance of the
    // template. Either later result is remembered, so the next call ends here.
    if (auto* active = ActiveMenuDialog.Get()) return active;
    auto& host = engine::Host::Current();
    if (auto* found = host.Find<ChoiceMenu>(true)) {
        ActiveMenuDialog = found->GetHandle<ChoiceMenu>();
        return found;
    }
    engine::Object* made = engine::Templates::TryInstantiate("Prefabs/ChoiceMenu");
    if (!made) return nullptr;
    made->SetName("ChoiceMenu");
    auto* menu = made->Get<ChoiceMenu>();
    // The component may sit on the template's root or somewhere below it.
    if (!menu) menu = made->FindInChildren<ChoiceMenu>(true);
    if (!menu) {
        engine::Log::Error("The template Prefabs/ChoiceMenu holds no choice menu");
        // The instance is of no use without a menu; destroying it keeps repeated calls from piling
        // up copies.
        made->Destroy();
        return nullptr;
    }
    made->Activate(false);
    ActiveMenuDialog = menu->GetHandle<ChoiceMenu>();
    return menu;
}

const Choice* ChoiceMenu::Current() const {
    // The index is 0 even for an empty list, so emptiness has to be tested before it is used.
    if (choices.empty()) return nullptr;
    return &choices[static_cast<std::size_t>(choiceID_)];
}

void ChoiceMenu::CurrentChoiceID(int value) {
    // Whatever Wrap answers for an empty list, the stored index does not go below 0.
    choiceID_ = std::max(0, carousel::Wrap(value, static_cast<int>(choices.size())));
}

// ---- lifecycle ----

void ChoiceMenu::OnWake() {
    ActiveMenuDialog = GetHandle<ChoiceMenu>();
    // A catalogue or flowchart assigned beforehand is kept; only an unset one is looked up.
    if (!storyDB)
        if (auto* catalogue = Story::GetStoryDB()) storyDB = catalogue->GetHandle<::StoryDB>();
    if (!fwm)
        if (auto* flowchart = engine::Host::Current().Find<Flowchart>(true)) fwm = flowchart->GetHandle<Flowchart>();
    auto self = GetHandle<ChoiceMenu>();
    // The tokens are kept so that OnDestroyed can remove exactly these actions and leave any
    // others on the arrows alone.
    if (auto* right = rightButton.Get())
        arrowTokens_.emplace_back(rightButton, right->AddClickAction([self] {
            if (auto* m = self.Get()) m->NextChoice();
        }));
    if (auto* left = leftButton.Get())
        arrowTokens_.emplace_back(leftButton, left->AddClickAction([self] {
            if (auto* m = self.Get()) m->PrevChoice();
        }));
    GetObject().Activate(false);
}

void ChoiceMenu::OnEnabled() {
    open_ = true;
    submitted_ = false;
    if (auto* hint = WaitUntilMouseClick::instance.Get()) hint->show = false;
    auto self = GetHandle<ChoiceMenu>();
    swipe_ = SwipeDetector::OnSwipe().Connect([self](const SwipeData& swipe) {
        if (auto* m = self.Get()) m->DetectSwipeHorizontal(swipe);
    });
    coins_ = Player::OnCoinChange.Connect([self](int change, int previous) {
        if (auto* m = self.Get()) m->OnPlayerCoinsUpdate(change, previous);
    });
    OnChoiceMenuStateChanged.Raise(true);
    if (auto* button = submitButton.Get()) {
        // The old actions go first: if they piled up over several openings, one tap would call
        // Submit several times.
        button->RemoveAllClickActions();
        button->AddClickAction([self] {
            if (auto* m = self.Get()) m->Submit();
        });
    }
}

void ChoiceMenu::OnDisabled() {
    // A second disable in a row stops here, so the hint, the state change and OnHided are handled
    // once per opening.
    if (!open_) return;
    open_ = false;
    if (auto* hint = WaitUntilMouseClick::instance.Get()) hint->show = true;
    OnChoiceMenuStateChanged.Raise(false);
    StopListening();
    OnHided.Raise();
    if (auto* button = submitButton.Get()) button->RemoveAllClickActions();
}

void ChoiceMenu::OnDestroyed() {
    // Another menu may have taken the handle since, and it must not be cleared by this one's end.
    if (ActiveMenuDialog.Get() == this) ActiveMenuDialog.Reset();
    for (auto& [button, token] : arrowTokens_)
        if (auto* b = button.Get()) b->RemoveClickAction(token);
    arrowTokens_.clear();
    StopListening();
}

// ---- filling ----

void ChoiceMenu::Fill(const std::vector<Choice>& list, EBodySlot slot, Flowchart* flowchart, ChoiceMenuCommand* command,
                      bool elementFlag, const std::string& variable) {
    varible = variable;
    element = elementFlag;
    choiceCommand = command ? command->GetHandle<ChoiceMenuCommand>() : engine::Handle<ChoiceMenuCommand>();
    // A null flowchart leaves the one found earlier in place.
    if (flowchart) fwm = flowchart->GetHandle<Flowchart>();
    // Label, picture, price and ownership all come from the item: an option without one cannot be
    // shown or confirmed, so it is left out rather than stalling the carousel.
    choices.clear();
    for (const auto& choice : list) {
        if (choice.asset) choices.push_back(choice);
        else engine::Log::Warning("Choice menu: an option without an item is left out");
    }
    // The old index may lie beyond the new list: 3 would read past the end of two options.
    choiceID_ = 0;
    affectedBodySlot = slot;
    submitted_ = false;
    // Undoes the lock that Submit put on the arrows at the last confirm.
    EnableArrows(true);
}

void ChoiceMenu::EnableArrows(bool on) {
    for (const auto* arrow : {&leftButton, &rightButton})
        if (auto* button = arrow->Get()) button->interactable = on;
}

void ChoiceMenu::ShowPreviewFor(EBodySlot slot) {
    // Slots other than these three are previewed on the hero figure. The four areas exclude one
    // another: for HAIR the container `tc` is on and the other three are off.
    const bool hero = slot != EBodySlot::UNUSABLE && slot != EBodySlot::ROOM && slot != EBodySlot::CHARACTER;
    if (auto* container = tc.Get()) container->Activate(hero);
    ShowParentOf(choiceImage, slot == EBodySlot::UNUSABLE);
    Show(roomImage, slot == EBodySlot::ROOM);
    Show(characterImage, slot == EBodySlot::CHARACTER);
}

void ChoiceMenu::LoadMenu(const std::vector<Choice>& list, EBodySlot slot, Flowchart* flowchart,
                          ChoiceMenuCommand* command, std::shared_ptr<const engine::Sprite> cloth,
                          std::shared_ptr<const engine::Sprite> hair, std::shared_ptr<const engine::Sprite> accessory,
                          bool elementFlag, const std::string& variable) {
    Fill(list, slot, flowchart, command, elementFlag, variable);
    ShowPreviewFor(slot);
    const bool hero = slot != EBodySlot::UNUSABLE && slot != EBodySlot::ROOM && slot != EBodySlot::CHARACTER;
    ::StoryDB* catalogue = storyDB.Get();
    const StoryData* data = Story::GetStoryData();
    // Without a catalogue or a story record the hero pictures stay as they were, and the option is
    // still loaded below.
    if (hero && catalogue && data) {
        const auto& types = catalogue->typeAssets;
        // currentRace is an index into typeAssets: with three entries 0 to 2 are accepted, while
        // -1 or 3 leaves the body picture alone.
        if (data->currentRace >= 0 && static_cast<std::size_t>(data->currentRace) < types.size())
            Put(characterImages, PictureOf(types[static_cast<std::size_t>(data->currentRace)]));
        engine::Log::Info("Current hair " + std::to_string(data->currentHair));
        // A sprite passed by the caller wins over the one the playthrough has saved; the cloth
        // below follows the same rule.
        Put(characterHair, hair ? hair : PictureOf(catalogue->GetAsset(data->currentHair, EBodySlot::HAIR)));
        AccessoryItems* layers = tc ? tc->FindInChildren<AccessoryItems>(true) : nullptr;
        if (layers) {
            // Pieces from the last opening are removed first, because sub-slots with an id below 0
            // are skipped and would otherwise keep theirs.
            layers->ClearAll();
            if (data->CurrentJewelryDic)
                for (const auto& [subSlot, id] : *data->CurrentJewelryDic)
                    if (id >= 0)
                        if (auto asset = catalogue->GetAsset(id, EBodySlot::ACCESSORY)) layers->UpdateSkin(asset);
        } else {
            Put(characterJewelry,
                accessory ? accessory : PictureOf(catalogue->GetAsset(data->currentJewelry, EBodySlot::ACCESSORY)));
        }
        Put(clothImage, cloth ? cloth : PictureOf(catalogue->GetAsset(data->currentCloth, EBodySlot::CLOTH)));
    }
    // This has to come last: it puts the first option's picture over the saved one in the affected
    // slot.
    LoadChoice(0);
}

void ChoiceMenu::LoadMenu(const std::vector<Choice>& list, EBodySlot slot, Flowchart* flowchart,
                          ChoiceMenuCommand* command, Character* character, bool elementFlag,
                          const std::string& variable) {
    Fill(list, slot, flowchart, command, elementFlag, variable);
    ShowPreviewFor(slot);
    // The character's jewelry arrives as one picture for characterJewelry, so pieces left on the
    // separate layers would show on top of another look.
    if (AccessoryItems* layers = tc ? tc->FindInChildren<AccessoryItems>(true) : nullptr) layers->ClearAll();
    // Only an ExtendedCharacter can hand out its elements; with any other drawer, or no character,
    // the pictures stay as they were.
    auto* drawer = character ? dynamic_cast<ExtendedCharacter*>(character->CharacterDrawer()) : nullptr;
    if (drawer) {
        // The character as its drawer draws it, body included: a plain drawer's temporary looks on
        // its first portrait, the hero's look of the playthrough. The emotion it draws with stays.
        const CharacterElements look = drawer->GetCharacterElements(nullptr, drawer->activeEmotion);
        Put(characterImages, look.race);
        Put(characterHair, look.hair);
        Put(characterJewelry, look.jewelry);
        Put(clothImage, look.cloth);
    }
    LoadChoice(0);
}

// ---- one option ----

engine::UiImage* ChoiceMenu::PreviewImage() const {
    // Picks the image that paging through options changes. The answer is null when that image is
    // not assigned, and LoadChoice then falls back to the accessory layers.
    switch (affectedBodySlot) {
    case EBodySlot::UNUSABLE:
        return choiceImage.Get();
    case EBodySlot::CLOTH:
        return clothImage.Get();
    case EBodySlot::HAIR:
        return characterHair.Get();
    case EBodySlot::ACCESSORY:
        return characterJewelry.Get();
    case EBodySlot::ROOM:
        return roomImage.Get();
    case EBodySlot::CHARACTER:
        return characterImage.Get();
    default:
        return characterImages.Get();
    }
}

void ChoiceMenu::SetCoinAnim(int value) {
    if (auto* anim = CoinAnim.Get()) anim->SetIntParam("coin", value);
}

void ChoiceMenu::LoadChoice(int index) {
    if (submitted_) return;
    CurrentChoiceID(index);
    const Choice* choice = Current();
    if (!choice) return;
    if (auto* label = choiceLabel.Get()) label->SetText(choice->Text());
    Block* block = fwm && !choice->nextBlock.empty() ? fwm->FindBlock(choice->nextBlock) : nullptr;
    // An empty or unknown block name clears the target of the option before, so Close continues
    // the carousel's command instead of jumping to a stale block.
    targetBlock = block ? block->GetHandle<Block>() : engine::Handle<Block>();

    if (auto* eye = eyeButton.Get()) eye->Activate(affectedBodySlot != EBodySlot::UNUSABLE);
    const auto picture = choice->ChoiceSprite();
    engine::UiImage* image = PreviewImage();
    // A picture of 1600 by 900 gives a ratio of about 1.78. The height test prevents a division by
    // zero, and the casts prevent a whole-number result of 1.
    if (affectedBodySlot == EBodySlot::ROOM && image && picture && picture->height > 0)
        if (auto* aspect = image->GetObject().Get<engine::UiAspect>())
            aspect->ratio = static_cast<float>(picture->width) / static_cast<float>(picture->height);

    AccessoryItems* layers = tc ? tc->FindInChildren<AccessoryItems>(true) : nullptr;
    if (!image && layers) {
        layers->ClearAll();
        if (choice->asset) layers->UpdateSkin(choice->asset);
    } else if (image) {
        // The picture shown so far stays behind the new one while it fades in; the copy of the option
        // before fades out and goes.
        if (_lastImage) engine::UiCrossFade::FadeOutAndDestroy(_lastImage, _delay, _timerAnim);
        _lastImage.Reset();
        // The copy has to be taken before the new sprite is assigned, or it would hold the new
        // picture. With no earlier sprite or no parent there is no copy, and the picture simply
        // appears.
        if (image->sprite && image->GetObject().Parent()) _lastImage = engine::UiCrossFade::Begin(*image, _timerAnim);
        image->sprite = picture;
        image->preserveAspect = true;
    }

    // The cost, not the item's price, drives everything below, so an owned item shows neither
    // price nor coin.
    const int cost = CostOf(*choice);
    CheckIsChoiceAvalible(cost);
    const bool showPrice = cost > 0;
    if (auto* text = priceText.Get()) {
        text->GetObject().Activate(showPrice);
        if (showPrice) text->SetText(std::to_string(cost));
    }
    Show(coinImage, showPrice);
    if (showPrice) {
        if (auto* coins = coinText.Get()) coins->SetText(std::to_string(Player::Instance().Coins()));
    }
    SetCoinAnim(showPrice ? 1 : 2);
}

void ChoiceMenu::DetectSwipeHorizontal(const SwipeData& swipe) {
    if (swipe.Direction == SwipeDirection::Left) PrevChoice();
    else if (swipe.Direction == SwipeDirection::Right) NextChoice();
}

void ChoiceMenu::StopListening() {
    coins_.Reset();
    swipe_.Reset();
}

bool ChoiceMenu::IsOwned(const Choice& choice) const { return ChoicePurchase::Owns(choice, affectedBodySlot); }

// A picture or character kept by name but with no name to keep could never be owned, so it would be
// charged on every confirm: such content is given, not sold.
bool ChoiceMenu::Unremembered(const Choice& choice) const {
    return ChoicePurchase::KeptByName(affectedBodySlot) && ChoicePurchase::KeptName(choice, affectedBodySlot).empty();
}

int ChoiceMenu::CostOf(const Choice& choice) const {
    // LoadChoice, OnPlayerCoinsUpdate and Submit all ask here, so the displayed price and the
    // charge follow one rule. A price of 30 costs 30, or 0 when the option is owned or cannot be
    // remembered.
    return IsOwned(choice) || Unremembered(choice) ? 0 : choice.Price();
}

void ChoiceMenu::CheckIsChoiceAvalible(int price) {
    const bool enough = Purchase::Affordable(price);
    if (auto* button = submitButton.Get()) button->interactable = enough;
    if (auto* label = submitButtonText.Get()) label->SetKey(enough ? "Select" : "NoMoney");
}

void ChoiceMenu::OnPlayerCoinsUpdate(int, int) {
    const Choice* choice = Current();
    if (!choice) return;
    // Coins gained while the menu is open can make the option affordable, so the button is judged
    // again along with the number.
    CheckIsChoiceAvalible(CostOf(*choice));
    if (auto* coins = coinText.Get()) coins->SetText(std::to_string(Player::Instance().Coins()));
}

// ---- confirm ----

void ChoiceMenu::SetRoom(const Choice& choice) {
    const std::string value = ChoicePurchase::PictureName(choice);
    if (fwm) fwm->SetStringVariable(varible, value);
    engine::Log::Info("CREATE/UPDATE ROOM VARIABLE " + varible + " new value -> " + value);
    // The name is also written to the story's running variables, even when there is no flowchart
    // to hold it.
    SerializedVariable::SetValue(varible, value, std::string("StringVariable"), Story::RunningVariables());
    // While an animation is set the background is not refreshed here; the new room name is stored
    // all the same.
    if (!ZEP::ZEPAnimator::animation)
        if (auto* background = engine::Host::Current().Find<CustomBackground>()) background->SetBackground();
}

void ChoiceMenu::Submit() {
    const Choice* current = Current();
    // Fill leaves out options without an item, but `choices` is also a registered field and can be
    // set without passing through Fill.
    if (!current || !current->asset) {
        engine::Log::Error("Choice menu: no option to confirm");
        return;
    }
    if (submitted_) return; // one confirmation per opening; a second tap changes nothing
    // A copy, so that the purchase and its callback do not depend on the list staying unchanged.
    const Choice choice = *current;
    const int cost = CostOf(choice);
    if (!Purchase::Affordable(cost)) {
        engine::Log::Warning("Choice menu: " + std::to_string(Player::Instance().Coins()) + " coins do not pay for " +
                             choice.asset->assetID + " at " + std::to_string(cost));
        CheckIsChoiceAvalible(cost);
        return;
    }
    // Tested before anything is locked or charged, so a failure here leaves the menu usable.
    if (!ChoicePurchase::Record()) {
        engine::Log::Error("Choice menu: no story record to confirm into");
        return;
    }
    // The option and its block are locked from here on: the closing moments must not page away
    // from what was paid for.
    submitted_ = true;
    EnableArrows(false);

    // An unassigned effect is looked up at the first confirm and remembered for later ones.
    if (!Particle) {
        if (auto* relay = engine::Host::Current().Find<OnParticleStopped>())
            if (auto* fx = relay->System()) Particle = fx->GetHandle<engine::ParticleFx>();
    }
    auto self = GetHandle<ChoiceMenu>();
    OnParticleStopped* relay = Particle ? Particle->GetObject().Get<OnParticleStopped>() : nullptr;
    // The action has to be in place before the effect plays further down, because the relay is
    // what leads to Close.
    if (relay)
        relay->action = [self] {
            if (auto* m = self.Get()) m->Close();
        };

    SetCoinAnim(2);
    SwitchUIObject* panel = nullptr;
    if (auto* button = submitButton.Get()) panel = button->GetObject().FindInParents<SwitchUIObject>();
    // The panel nearest above the button is preferred; UIPanel serves when there is none.
    if (!panel) panel = UIPanel.Get();
    if (panel) panel->Close();

    const bool unremembered = Unremembered(choice);
    ChoicePurchase purchase;
    if (IsOwned(choice)) engine::Log::Info("FREE ITEM : " + choice.Text());
    else if (unremembered && choice.Price() > 0)
        engine::Log::Error("Choice menu: the paid option " + choice.Text() +
                           " has neither a picture nor an item id to be remembered by; it is not charged");
    purchase.price = cost;
    // The callback refers to the local `choice` and to `this`, so it is valid only while Submit
    // runs. It must not be stored for later.
    purchase.unlock = [this, &choice] {
        if (affectedBodySlot == EBodySlot::ROOM) SetRoom(choice);
        AffectVariables(choice.affectedVariables);
        // The save that carries the effect moves the save point past the carousel too: a resume from
        // the line before it would replay the carousel and add the effect again.
        StoryData* data = Story::GetStoryData();
        // With neither a target block nor a command after the carousel, the save point stays where
        // it was.
        if (const Command* next = NextAfterConfirm(targetBlock.Get(), choiceCommand.Get()); data && next) {
            data->savedBlock = next->ParentBlock()->blockName;
            data->savedCommand = next->ItemId();
        }
    };
    purchase.item = &choice;
    purchase.slot = affectedBodySlot;
    // This looks at the item's price and not at the cost: an owned item priced 30 is charged 0 yet
    // still counts as paid.
    purchase.itemPaid = choice.Price() > 0 && !unremembered;
    if (element) purchase.element = choice.asset->id;
    // The fork is named by the target block if there is one, else by a ChoiceKey that is more than
    // blanks, else by the item's assetID. A key of two spaces therefore falls through to the
    // assetID.
    if (auto* block = targetBlock.Get()) purchase.fork = block->blockName;
    else if (choice.ChoiceKey.find_first_not_of(" \t\r\n") != std::string::npos) purchase.fork = choice.ChoiceKey;
    else purchase.fork = choice.asset->assetID;
    // Every field has to be set before this call, which works from them.
    purchase.Complete();

    if (_lastImage) _lastImage->GetObject().Destroy();
    _lastImage.Reset();
    // Waiting makes sense only with both the effect and its relay; if either is absent nothing
    // would call Close later, so it is called directly.
    if (auto* fx = Particle.Get(); fx && relay) {
        fx->Play();
    } else {
        engine::Log::Warning("Choice menu: no particle effect to wait for; closing at once");
        Close();
    }
}

void ChoiceMenu::Close() {
    auto self = GetHandle<ChoiceMenu>();
    CloseBehindWhite([self] {
        ChoiceMenu* menu = self.Get();
        if (!menu) return;
        if (auto* emo = menu->emoImage.Get()) emo->Enable(false);
        // Both handles are copied before the menu is deactivated, since that raises events whose
        // listeners could refill the menu and change where the story goes on.
        const engine::Handle<Block> block = menu->targetBlock;
        const engine::Handle<ChoiceMenuCommand> command = menu->choiceCommand;
        menu->StopAllRoutines();
        menu->GetObject().Activate(false);
        EpisodeOverlay::Show();
        // The block takes precedence and the carousel's command is then not continued, so the
        // story does not run on in two places.
        if (block) StartAtEndOfFrame(block);
        else if (auto* c = command.Get()) c->Continue();
    });
}

// ---- variable effects ----

void ChoiceMenu::AffectVariables(const std::vector<AffectedVariable>& effects) {
    Flowchart* flowchart = fwm.Get();
    // Effects are tried in order until one finds its variable; that one is applied, or logs its
    // error, and ends the loop.
    for (const auto& effect : effects) {
        if (effect.variableasset) {
            const std::string& key = effect.variableasset->assetID;
            auto* variable = flowchart ? flowchart->GetVariable<IntegerVariable>(key) : nullptr;
            // An alias without a matching integer variable moves on to the next effect; its own
            // variable pair is not tried.
            if (!variable) continue;
            try {
                variable->Apply(effect.setOperator, effect.variableValue);
            } catch (const std::exception& e) {
                engine::Log::Error("Choice variable " + key + ": " + e.what());
                return;
            }
            // Stored after the change, so the record gets the new value; an operator that throws
            // has already returned and records nothing.
            SerializedVariable::SetValue(key, variable->ToText(), std::string(variable->TypeName()),
                                         Story::RunningVariables());
            // The panel gets the operand and operator, not the result: for a variable going from 3
            // to 5 it is handed the 2.
            if (auto* panel = NotificationPanel::instance.Get())
                panel->LoadPanel(VariableInfo{key, std::to_string(effect.variableValue), effect.variableasset->sprite},
                                 effect.setOperator);
            return;
        }
        if (Variable* variable = effect.varibles.variable.Get()) {
            // The old text has to be read now, because SetOp changes the variable itself and the
            // log line below names both values.
            const std::string before = variable->ToText();
            // The effects are const here, so the operation runs on a copy of the pair, which still
            // refers to the same variable.
            AnyVariableAndDataPair pair = effect.varibles;
            try {
                pair.SetOp(effect.setOperator);
            } catch (const std::exception& e) {
                engine::Log::Error("Choice variable " + variable->key + ": " + e.what());
                return;
            }
            engine::Log::Info(
                engine::Log::Format("{0} Changed from {1} to {2}", variable->key, before, variable->ToText()));
            // The variable's own value text and type: a text or flag variable is not an integer.
            SerializedVariable::SetValue(variable->key, variable->ToText(), std::string(variable->TypeName()),
                                         Story::RunningVariables());
            return;
        }
        // Reached when the effect has neither an alias nor a variable; the loop then goes on to
        // the next one.
        engine::Log::Info("No variable name");
    }
}

} // namespace Quillon
