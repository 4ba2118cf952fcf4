/*
 * Binds the classes of the choice carousel and the option menu to names in a component registry,
 * with a table of named members for each. Commands go through RegisterCommand, the other
 * components through the registry's own Register. The carousel command and the timer also declare
 * which blocks they name, through a callback that reads them from an instance.
 */
#include "story/runtime/choices/ChoiceComponents.h"

#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flowchart/Block.h"
#include "flowchart/CommandRegistration.h"
#include "flowchart/Flowchart.h"
#include "story/assets/catalogue/StoryDB.h"
#include "story/assets/characters/Character.h"
#include "story/runtime/choices/ChoiceMenu.h"
#include "story/runtime/choices/ChoiceMenuCommand.h"
#include "story/runtime/choices/ChoiceValues.h"
#include "story/runtime/choices/CoinsPanel.h"
#include "story/runtime/choices/Menu.h"
#include "story/runtime/choices/MenuDialog.h"
#include "story/runtime/choices/MenuTimer.h"
#include "story/runtime/choices/OptionButton.h"
#include "widgets/SwitchUIObject.h"

namespace Quillon {

void RegisterChoiceComponents(engine::ComponentRegistry& registry) {
    {
        // The braces give each builder its own scope, so the short name `b` can serve again for
        // the next class.
        auto b = RegisterCommand<ChoiceMenuCommand>(registry, "ChoiceMenuCommand");
        // The text is the field's key and the member pointer is what it reaches. The compiler
        // checks only the pointer: changing a text still builds but changes the key, so spellings
        // such as SetAssecccoryImage and varible have to stay as they are.
        b.Field("choices", &ChoiceMenuCommand::choices);
        b.Field("affectedBodySlot", &ChoiceMenuCommand::affectedBodySlot);
        b.Field("SetclothImage", &ChoiceMenuCommand::SetclothImage);
        b.Field("SetAssecccoryImage", &ChoiceMenuCommand::SetAssecccoryImage);
        b.Field("SetHairImage", &ChoiceMenuCommand::SetHairImage);
        b.Field("Character", &ChoiceMenuCommand::Character);
        b.Field("duration", &ChoiceMenuCommand::duration);
        b.Field("fadeColor", &ChoiceMenuCommand::fadeColor);
        b.Field("Overlay", &ChoiceMenuCommand::Overlay);
        b.Field("Element", &ChoiceMenuCommand::Element);
        b.Field("varible", &ChoiceMenuCommand::varible);
        // An option without a block goes on after the carousel.
        NamesBlocks(b, "choices", [](const ChoiceMenuCommand& c) {
            // Names keep the order of the options and may repeat: options leading to A, nowhere
            // and A give A, A.
            std::vector<std::string> names;
            for (const auto& choice : c.choices)
                if (!choice.nextBlock.empty()) names.push_back(choice.nextBlock);
            return names;
        });
    }
    {
        // The menu declares no block names of its own; its targetBlock is worked out by LoadChoice
        // from the option on display.
        auto b = registry.Register<ChoiceMenu>("ChoiceMenu");
        b.Field("Particle", &ChoiceMenu::Particle);
        // ChoiceMenu::Fill overwrites choiceCommand, choices, affectedBodySlot, element and
        // varible at each opening, so values set through this table last only until then.
        b.Field("choiceCommand", &ChoiceMenu::choiceCommand);
        b.Field("storyDB", &ChoiceMenu::storyDB);
        b.Field("choices", &ChoiceMenu::choices);
        b.Field("affectedBodySlot", &ChoiceMenu::affectedBodySlot);
        b.Field("choiceLabel", &ChoiceMenu::choiceLabel);
        b.Field("submitButtonText", &ChoiceMenu::submitButtonText);
        b.Field("coinText", &ChoiceMenu::coinText);
        b.Field("priceText", &ChoiceMenu::priceText);
        b.Field("CoinAnim", &ChoiceMenu::CoinAnim);
        b.Field("submitButton", &ChoiceMenu::submitButton);
        b.Field("leftButton", &ChoiceMenu::leftButton);
        b.Field("rightButton", &ChoiceMenu::rightButton);
        b.Field("eyeButton", &ChoiceMenu::eyeButton);
        b.Field("UIPanel", &ChoiceMenu::UIPanel);
        // Two keys differ by one letter: characterImages is the hero's body picture, while
        // characterImage is the preview for the CHARACTER slot. Swapping them would still compile
        // if their types match.
        b.Field("characterImages", &ChoiceMenu::characterImages);
        b.Field("characterHair", &ChoiceMenu::characterHair);
        b.Field("emoImage", &ChoiceMenu::emoImage);
        b.Field("clothImage", &ChoiceMenu::clothImage);
        b.Field("choiceImage", &ChoiceMenu::choiceImage);
        b.Field("coinImage", &ChoiceMenu::coinImage);
        b.Field("characterJewelry", &ChoiceMenu::characterJewelry);
        b.Field("roomImage", &ChoiceMenu::roomImage);
        b.Field("characterImage", &ChoiceMenu::characterImage);
        b.Field("tc", &ChoiceMenu::tc);
        b.Field("fwm", &ChoiceMenu::fwm);
        b.Field("targetBlock", &ChoiceMenu::targetBlock);
        // LoadChoice passes both timings to the cross-fade between option pictures.
        b.Field("_timerAnim", &ChoiceMenu::_timerAnim);
        b.Field("_delay", &ChoiceMenu::_delay);
        b.Field("element", &ChoiceMenu::element);
        b.Field("varible", &ChoiceMenu::varible);
    }
    {
        auto b = RegisterCommand<Menu>(registry, "Menu");
        b.Field("text", &Menu::text);
        b.Field("price", &Menu::price);
        // Not a repeat of the line above: price and Price are two members whose keys differ only
        // in case, and they are registered by different calls.
        b.Asset("Price", &Menu::Price);
        b.Field("description", &Menu::description);
        b.Field("targetBlock", &Menu::targetBlock);
        b.Field("hideIfVisited", &Menu::hideIfVisited);
        b.Field("interactable", &Menu::interactable);
        b.Field("setMenuDialog", &Menu::setMenuDialog);
        b.Field("hideThisOption", &Menu::hideThisOption);
    }
    {
        auto b = RegisterCommand<MenuTimer>(registry, "MenuTimer");
        b.Field("_duration", &MenuTimer::_duration);
        b.Field("index", &MenuTimer::index);
        b.Field("targetBlock", &MenuTimer::targetBlock);
        b.Field("durationOLD", &MenuTimer::durationOLD);
        // There is a single target here, so the callback returns the member itself and builds no
        // list.
        NamesBlocks(b, "targetBlock", [](const MenuTimer& c) { return c.targetBlock; });
    }
    // Calls are chained from here on, since no NamesBlocks call needs the builder by name. In this
    // table Ref takes one reference, Refs the list of buttons and Asset the sprites.
    registry.Register<MenuDialog>("MenuDialog")
        .Field("autoSelectFirstButton", &MenuDialog::autoSelectFirstButton)
        .Ref("OptionFree", &MenuDialog::OptionFree)
        .Ref("OptionPay", &MenuDialog::OptionPay)
        .Refs("cachedButtons", &MenuDialog::cachedButtons)
        .Asset("freeChoiceSprite", &MenuDialog::freeChoiceSprite)
        .Asset("paidChoiceSprite", &MenuDialog::paidChoiceSprite)
        .Field("paidTextColor", &MenuDialog::paidTextColor)
        .Field("freeTextColor", &MenuDialog::freeTextColor)
        .Ref("cachedSlider", &MenuDialog::cachedSlider)
        .Ref("countdownText", &MenuDialog::countdownText)
        .Ref("coinsPanel", &MenuDialog::coinsPanel)
        .Field("nextOptionIndex", &MenuDialog::nextOptionIndex);
    registry.Register<CoinsPanel>("CoinsPanel").Ref("Child", &CoinsPanel::Child);
    registry.Register<OptionButton>("OptionButton")
        .Ref("_back", &OptionButton::_back)
        .Ref("_textLabel", &OptionButton::_textLabel)
        .Ref("_priceLabel", &OptionButton::_priceLabel);
}

} // namespace Quillon
