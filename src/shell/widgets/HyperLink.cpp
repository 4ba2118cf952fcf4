/*
 * A click becomes a link lookup in the text component of the same object; no text, no link at the
 * point and a failed open all give false.
 */
#include "shell/widgets/HyperLink.h"

#include "engine/Object.h"
#include "engine/ui/UiText.h"
#include "shell/widgets/LinkOpener.h"

bool HyperLink::OnPointerClick(engine::Vector2 point) {
    auto* text = GetObject().Get<engine::UiText>();
    if (!text) return false;
    const auto link = text->LinkAt(point);
    return link && LinkOpener::Open(*link);
}
