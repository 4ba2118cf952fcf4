/*
 * Sends pointer clicks and links pressed without a pointer through the same LinkOpener::Open call,
 * so both meet its address check. Without a UiText, waking connects nothing.
 */
#include "widgets/links/HyperLink.h"

#include "engine/Object.h"
#include "engine/ui/UiText.h"
#include "widgets/links/LinkOpener.h"

void HyperLink::OnWake() {
    if (auto* text = GetObject().Get<engine::UiText>())
        pressed_ = text->LinkPressed().Connect([](const std::string& id) { LinkOpener::Open(id); });
}

bool HyperLink::OnPointerClick(engine::Vector2 point) {
    auto* text = GetObject().Get<engine::UiText>();
    if (!text) return false;
    // Empty when the point lies on no link, which makes the click return false.
    const auto link = text->LinkAt(point);
    return link && LinkOpener::Open(*link);
}
