/*
 * Puts a random localized tip into the text at construction and again each time the countdown of
 * scaled time runs out.
 */
#include "shell/loading/LoadingTip.h"

#include <random>

#include "engine/localization/Localization.h"
#include "flowchart/FrameworkCommands.h"

LoadingTip::LoadingTip(engine::Handle<engine::UiText> text, std::vector<std::string> tips, float duration)
    : timer(duration), m_countdown(duration), tips(std::move(tips)), text(std::move(text)) {
    ShowTip();
}

void LoadingTip::Update(float deltaTime) {
    m_countdown -= deltaTime;
    if (m_countdown > 0) return;
    ShowTip();
    // Starts from the full duration, so time past zero is dropped: a frame ending at -0.2 still
    // gives the next tip 5 seconds.
    m_countdown = timer;
}

void LoadingTip::ShowTip() {
    // With an empty list, size() - 1 below would wrap around to a huge index.
    if (tips.empty()) return;
    // The game's one random source, so a seeded run shows the same tips.
    std::uniform_int_distribution<std::size_t> pick(0, tips.size() - 1);
    if (auto* t = text.Get()) t->SetText(engine::Localization::TextOrKey(tips[pick(Quillon::FrameworkRandom())]));
}
