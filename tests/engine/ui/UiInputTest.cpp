/*
 * Checks that an input field cuts text to its character limit and that its label switches between
 * plain and masked text whenever the content type changes, while the stored text stays readable.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiInput.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UiInputTest : public EngineTest {};

TEST_F(UiInputTest, PasswordShowsOneMaskPerCharacterAndLimitCountsCharacters) {
    auto& object = host.CreateObject("input");
    auto& label = host.CreateObject("label", &object).Add<UiText>();
    auto& input = object.Add<UiInput>();
    input.textComponent = label.GetHandle<UiText>();
    input.characterLimit = 4;

    input.SetText("пароль"); // six characters, twelve bytes
    // Four letters of two bytes each survive; a limit counted in bytes would have left only two.
    EXPECT_EQ(input.Text(), "паро");
    EXPECT_EQ(label.Text(), "паро");
    input.SetContentType(UiInput::ContentType::Password);
    EXPECT_EQ(label.Text(), "****") << "a field that becomes a password field hides its text at once";
    input.SetContentType(UiInput::ContentType::Standard);
    EXPECT_EQ(label.Text(), "паро");
}

} // namespace
