/*
 * Compares a View with what the previous call remembered and writes the differences as lines. Next
 * goes through panels, elements, the offer of numbered controls, channels and sounds without a
 * channel, in that order, replacing each remembered part once it has been compared. Its result
 * therefore depends on the views passed before, which must arrive in the order they were shown;
 * Reset forgets them all for a fresh run.
 */
#include "engine/frontend/Transcript.h"

#include <algorithm>

#include "engine/frontend/TextRenderer.h"

namespace engine {
namespace {

bool Contains(const std::vector<ViewPanel>& panels, const ViewPanel& panel) {
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

// The line an element reads as in a transcript; buttons are read in the offer line only.
std::string Entry(const ViewElement& e) {
    using Kind = ViewElement::Kind;
    switch (e.kind) {
    case Kind::Text:
        return "text: " + TextRenderer::Describe(e);
    case Kind::Picture:
        return "picture: " + e.picture;
    case Kind::Button:
        return "";
    case Kind::Toggle:
        return "toggle: " + TextRenderer::Describe(e);
    case Kind::Input:
        // Put together here because Describe adds a typing mark, which would make a mere move of
        // the focus read as a changed field.
        return "input: " + e.name + ": \"" + e.text + "\"";
    case Kind::Slider:
        return "slider: " + TextRenderer::Describe(e);
    case Kind::List:
        return "list: " + TextRenderer::Describe(e);
    case Kind::Animation:
        return TextRenderer::Describe(e);
    case Kind::Link:
        return ""; // read in the offer line, as buttons are
    }
    return "";
}

// The numbered controls by their numbers, which need not run without gaps.
std::string Offer(const View& view) {
    std::vector<const ViewElement*> numbered;
    for (const auto& screen : view.screens)
        for (const auto& e : screen.elements)
            if (e.number > 0) numbered.push_back(&e);
    std::sort(numbered.begin(), numbered.end(),
              [](const ViewElement* a, const ViewElement* b) { return a->number < b->number; });
    std::string offer;
    for (const ViewElement* e : numbered) {
        if (!offer.empty()) offer += " | ";
        // Sliders, inputs and lists appear by object name alone, so a new value leaves the offer
        // as it was. A toggle's text includes its state, so flipping it writes both a toggle line
        // and a new offer.
        offer +=
            TextRenderer::Marker(*e) + (e->kind == ViewElement::Kind::Button || e->kind == ViewElement::Kind::Toggle ||
                                                e->kind == ViewElement::Kind::Link
                                            ? TextRenderer::Describe(*e)
                                            : e->name);
    }
    return offer;
}

// A channel's clips as one text: "theme", "theme, night (silent)".
std::map<std::string, std::string> Channels(const View& view, std::vector<std::string>& order) {
    std::map<std::string, std::string> channels;
    for (const auto& sound : view.sounds) {
        if (sound.channel.empty()) continue;
        auto [at, added] = channels.emplace(sound.channel, std::string());
        // The map sorts by channel name, so the order in which channels first appear is kept
        // separately for writing.
        if (added) order.push_back(sound.channel);
        if (!at->second.empty()) at->second += ", ";
        at->second += sound.clip + (sound.silent ? " (silent)" : "");
    }
    return channels;
}

} // namespace

std::vector<std::string> Transcript::Next(const View& view) {
    std::vector<std::string> lines;
    // Panels match by name and object id together, so a renamed panel reads as closed and then
    // opened.
    for (const auto& panel : panels_)
        if (!Contains(view.panels, panel)) lines.push_back("closed " + panel.name);
    for (const auto& panel : view.panels)
        if (!Contains(panels_, panel)) lines.push_back("opened " + panel.name);

    std::map<Key, std::string> shown;
    std::map<std::pair<std::uint64_t, int>, int> ordinal;
    for (const auto& screen : view.screens)
        for (const auto& e : screen.elements) {
            const int kind = static_cast<int>(e.kind);
            // The count tells apart elements of one kind on one object: two texts on object 7 get
            // (7, 0, 0) and (7, 0, 1). If the first goes away, the second takes over its key and
            // is compared with the first one's entry.
            const Key key{e.objectId, kind, ordinal[{e.objectId, kind}]++};
            std::string entry = Entry(e);
            if (entry.empty()) continue;
            const auto before = shown_.find(key);
            // A ticking text is written when it shows, not on every tick.
            if (before == shown_.end() || (before->second != entry && !e.ticking)) lines.push_back(entry);
            else if (e.ticking) entry = before->second;
            // A ticking text keeps the entry last written, not its current one, so when it stops
            // ticking its final text is compared with what the transcript already says.
            shown.emplace(key, std::move(entry));
        }
    // Replaced as a whole, not merged, so an element absent from one view is written again when it
    // returns.
    shown_ = std::move(shown);
    panels_ = view.panels;

    std::string offer = Offer(view);
    // The remembered offer starts out empty, so "none" is written only after some control had been
    // offered.
    if (offer != offer_) lines.push_back("buttons: " + (offer.empty() ? std::string("none") : offer));
    offer_ = std::move(offer);

    std::vector<std::string> order;
    auto channels = Channels(view, order);
    for (const auto& [channel, clips] : channels_)
        if (!channels.count(channel)) lines.push_back(channel + ": none");
    for (const auto& channel : order) {
        const auto before = channels_.find(channel);
        if (before == channels_.end() || before->second != channels[channel])
            lines.push_back(channel + ": " + channels[channel]);
    }
    channels_ = std::move(channels);

    std::map<std::string, int> sounding;
    for (const auto& sound : view.sounds) {
        if (!sound.channel.empty()) continue;
        const std::string entry = TextRenderer::DescribeSound(sound);
        // Counts copies of the same entry: if one "sound: knock" played before and two play now,
        // only the second exceeds the old count and is written. Looking up an unknown entry adds a
        // zero to the old map, which is harmless as that map is replaced below.
        if (++sounding[entry] > sounding_[entry]) lines.push_back(entry);
    }
    sounding_ = std::move(sounding);
    return lines;
}

void Transcript::Reset() {
    shown_.clear();
    panels_.clear();
    offer_.clear();
    channels_.clear();
    sounding_.clear();
}

} // namespace engine
