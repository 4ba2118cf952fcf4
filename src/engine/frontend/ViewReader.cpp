#include "engine/frontend/ViewReader.h"

#include <algorithm>
#include <optional>
#include <set>

#include "common/Text.h"
#include "engine/Host.h"
#include "engine/Object.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/display/SkeletalPlayer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

namespace engine {
namespace {

constexpr std::string_view kObjectReplacement = "\xEF\xBF\xBC"; // how a text stands for an inline picture

// Steps through a text the way UiText counts glyphs: one code point each, a stray byte alone.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += common::DecodeUtf8(text, i).length) ++count;
    return count;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

bool Shows(const Component& component) { return component.IsActiveAndEnabled() && !component.IsDestroying(); }

bool Transparent(const Object& object) { return UiGroup::EffectiveAlpha(object) <= 0; }

bool ImageShows(const UiImage& image) { return Shows(image) && image.colour.a > 0 && !Transparent(image.GetObject()); }

bool TextShows(const UiText& text) { return Shows(text) && text.colour.a > 0 && !Transparent(text.GetObject()); }

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

bool IsControl(const Component& c) {
    return dynamic_cast<const UiButton*>(&c) || dynamic_cast<const UiToggle*>(&c) || dynamic_cast<const UiInput*>(&c) ||
           dynamic_cast<const UiSlider*>(&c) || dynamic_cast<const UiDropdown*>(&c);
}

// Reads one moment of the model into a View.
class Walker {
public:
    Walker(const ViewOptions& options, std::set<const UiText*> fieldLabels)
        : options_(options), fieldLabels_(std::move(fieldLabels)) {}

    void Screen(const Scene& scene, Object& root) {
        ViewScreen screen{scene.Name(), root.Name(), root.Id(), {}};
        screen_ = &screen;
        Visit(root, root.Name(), 0);
        if (!screen.elements.empty()) view_.screens.push_back(std::move(screen));
        screen_ = nullptr;
    }

    View Finish() {
        for (const auto& [panel, count] : panels_)
            if (count > 0) view_.panels.push_back(panel);
        MarkTop();
        Number();
        Focus();
        return std::move(view_);
    }

private:
    struct Cover {
        std::string name;
        std::uint64_t objectId;
        std::size_t first, end; // elements drawn inside it, counted across screens
    };

    void Visit(Object& object, const std::string& path, int depth) {
        if (!object.IsActive()) return;
        const std::size_t first = drawn_;
        std::optional<std::size_t> panel;
        if (depth == 1 || HasActiveGroup(object)) {
            panel = panels_.size();
            panels_.push_back({{object.Name(), object.Id()}, 0});
        }
        std::optional<std::size_t> cover;
        if (IsCover(object)) {
            cover = covers_.size();
            covers_.push_back({object.Name(), object.Id(), first, first});
        }

        if (!Control(object, path)) {
            for (const auto& component : object.Components()) {
                if (auto* image = dynamic_cast<UiImage*>(component.get()); image && ImageShows(*image) && image->sprite)
                    Add({.kind = ViewElement::Kind::Picture, .picture = image->sprite->name}, object, path);
                if (auto* rig = dynamic_cast<SkeletalPlayer*>(component.get()); rig && Shows(*rig))
                    if (std::string clips = Joined(rig->PlayingClips()); !clips.empty())
                        Add({.kind = ViewElement::Kind::Animation, .text = std::move(clips)}, object, path);
                if (auto* text = dynamic_cast<UiText*>(component.get());
                    text && TextShows(*text) && !fieldLabels_.count(text)) {
                    std::string readable = ViewReader::ReadableText(*text, options_);
                    if (!IsBlank(readable))
                        Add({.kind = ViewElement::Kind::Text, .text = std::move(readable), .ticking = text->ticking},
                            object, path);
                    if (text->TakesLinkPresses()) AddLinks(*text, object, path);
                }
            }
            for (const auto& child : object.Children()) Visit(*child, path + "/" + child->Name(), depth + 1);
        }

        if (panel) panels_[*panel].second = drawn_ - first;
        if (cover) covers_[*cover].end = drawn_;
    }

    // A control stands for its whole subtree. False when the object holds none.
    bool Control(Object& object, const std::string& path) {
        Component* control = nullptr;
        for (const auto& component : object.Components())
            if (!component->IsDestroying() && IsControl(*component)) {
                control = component.get();
                break;
            }
        if (!control) return false;
        if (Transparent(object)) return true;

        Look look;
        LookAt(object, look);
        if (!look.seen) return true; // nothing of it can be seen

        ViewElement element{.text = look.label, .picture = look.picture, .usable = ViewReader::IsUsable(*control)};
        element.control = control->GetHandle();
        if (dynamic_cast<UiButton*>(control)) {
            element.kind = ViewElement::Kind::Button;
        } else if (auto* toggle = dynamic_cast<UiToggle*>(control)) {
            element.kind = ViewElement::Kind::Toggle;
            element.on = toggle->IsOn();
        } else if (auto* input = dynamic_cast<UiInput*>(control)) {
            element.kind = ViewElement::Kind::Input;
            element.masked = input->GetContentType() == UiInput::ContentType::Password;
            // Read from the field, never from its label: a label may still hold clear text from before
            // the field became a password field.
            element.text = element.masked ? std::string(CodePoints(input->Text()), '*') : input->Text();
        } else if (auto* slider = dynamic_cast<UiSlider*>(control)) {
            element.kind = ViewElement::Kind::Slider;
            element.value = slider->Value();
            element.min = slider->Min();
            element.max = slider->Max();
        } else if (auto* list = dynamic_cast<UiDropdown*>(control)) {
            element.kind = ViewElement::Kind::List;
            element.value = static_cast<float>(list->Value());
            element.max = static_cast<float>(list->Options().size());
            element.text = list->Options().empty() ? std::string() : list->Options()[list->Value()].text;
        }
        Add(std::move(element), object, path);
        return true;
    }

    struct Look {
        bool seen = false;
        std::string label;   // its visible texts in drawing order, so a price beside a label reads too
        std::string picture; // first visible named picture
    };

    void LookAt(const Object& object, Look& look) const {
        if (!object.IsActive()) return;
        for (const auto& component : object.Components()) {
            if (auto* image = dynamic_cast<UiImage*>(component.get()); image && ImageShows(*image)) {
                look.seen = true;
                if (look.picture.empty() && image->sprite) look.picture = image->sprite->name;
            }
            if (auto* text = dynamic_cast<UiText*>(component.get()); text && TextShows(*text)) {
                std::string readable = ViewReader::ReadableText(*text, options_);
                if (IsBlank(readable)) continue;
                look.seen = true;
                if (fieldLabels_.count(text)) continue;
                look.label += look.label.empty() ? readable : " · " + readable;
            }
        }
        for (const auto& child : object.Children()) LookAt(*child, look);
    }

    static bool HasActiveGroup(const Object& object) {
        for (auto* group : object.GetAll<UiGroup>())
            if (Shows(*group)) return true;
        return false;
    }

    static bool IsCover(const Object& object) {
        if (Transparent(object)) return false;
        for (auto* group : object.GetAll<UiGroup>())
            if (Shows(*group) && group->blocksInput && group->interactable) return true;
        return false;
    }

    void AddLinks(UiText& text, const Object& object, const std::string& path) {
        const auto links = text.Links();
        for (std::size_t i = 0; i < links.size(); ++i) {
            ViewElement link{.kind = ViewElement::Kind::Link,
                             .text = links[i].id,
                             .usable = ViewReader::IsUsable(text),
                             .value = static_cast<float>(i)};
            link.control = text.GetHandle();
            Add(std::move(link), object, path);
        }
    }

    void Add(ViewElement element, const Object& object, const std::string& path) {
        element.objectId = object.Id();
        element.name = object.Name();
        element.path = path;
        screen_->elements.push_back(std::move(element));
        ++drawn_;
    }

    template <class Fn>
    void ForEachElement(Fn fn) {
        std::size_t index = 0;
        for (auto& screen : view_.screens)
            for (auto& element : screen.elements) fn(element, index++);
    }

    // The topmost blocking group that covers something: the last one drawn, unless it lies inside the
    // one already chosen (a group inside a dialog does not cover the dialog).
    void MarkTop() {
        const Cover* top = nullptr;
        for (const Cover& entry : covers_) {
            const Cover* cover = &entry;
            if (cover->end == cover->first || cover->first == 0) continue;
            if (top && cover->first >= top->first && cover->end <= top->end) continue;
            top = cover;
        }
        if (!top) return;
        view_.topName = top->name;
        view_.topObjectId = top->objectId;
        ForEachElement([&](ViewElement& e, std::size_t i) { e.onTop = i >= top->first && i < top->end; });
    }

    // Usable controls are numbered in drawing order. While a blocking group covers the rest, only its
    // controls take input, so only they are numbered: a number typed never reaches beneath a dialog.
    void Number() {
        const bool covered = view_.topObjectId != 0;
        int next = 1;
        ForEachElement([&](ViewElement& e, std::size_t) {
            if (e.usable && (e.onTop || !covered)) e.number = next++;
        });
    }

    void Focus() {
        ViewElement* chosen = nullptr;
        ViewElement* first = nullptr;
        ForEachElement([&](ViewElement& e, std::size_t) {
            if (e.kind != ViewElement::Kind::Input || e.number == 0) return;
            if (!first || e.number < first->number) first = &e;
            if (options_.focusedInput != 0 && e.objectId == options_.focusedInput) chosen = &e;
        });
        if (!chosen) chosen = first;
        if (chosen) chosen->focused = true;
    }

    const ViewOptions& options_;
    std::set<const UiText*> fieldLabels_;
    View view_;
    ViewScreen* screen_ = nullptr;
    std::size_t drawn_ = 0;
    std::vector<std::pair<ViewPanel, std::size_t>> panels_; // with the elements drawn inside
    std::vector<Cover> covers_;
};

// What the sources play now. A source's volume and the listener's decide whether it is heard; a clip
// on its way out (a fade) reads as playing until it stops.
std::vector<ViewSound> Sounds(const Host& host) {
    std::vector<ViewSound> sounds;
    for (auto* source : host.FindAll<SoundPlayer>()) {
        if (source->IsDestroying()) continue;
        const bool silent = source->AudibleVolume() <= 0;
        if (source->IsPlaying() && source->Clip()) sounds.push_back({source->channel, source->Clip()->name, silent});
        for (auto& clip : source->OnceClips()) sounds.push_back({std::string(), std::move(clip), silent});
    }
    return sounds;
}

} // namespace

View ViewReader::Read(const Host& host, const ViewOptions& options) {
    // A field's label shows the field's text; it is read through the field (masked where it must be),
    // wherever the label sits, so it never shows on its own.
    std::set<const UiText*> fieldLabels;
    for (auto* input : host.FindAll<UiInput>(true))
        if (auto* label = input->textComponent.Get()) fieldLabels.insert(label);

    // Screens draw by their canvas's sort order, then in scene and sibling order: a dialog service kept
    // across scenes still draws over the scene that loaded after it.
    std::vector<std::pair<const Scene*, Object*>> roots;
    for (auto* scene : host.LoadedScenes())
        for (const auto& root : scene->Roots()) roots.emplace_back(scene, root.get());
    const auto sortOrder = [](const Object* root) {
        const auto* canvas = root->Get<UiCanvas>();
        return canvas ? canvas->sortOrder : 0;
    };
    std::stable_sort(roots.begin(), roots.end(),
                     [&](const auto& a, const auto& b) { return sortOrder(a.second) < sortOrder(b.second); });
    Walker walker(options, std::move(fieldLabels));
    for (const auto& [scene, root] : roots) walker.Screen(*scene, *root);
    View view = walker.Finish();
    view.sounds = Sounds(host);
    view.frame = host.FrameCount();
    return view;
}

std::string ViewReader::ReadableText(const UiText& text, const ViewOptions& options) {
    if (!text.richText) return text.Text();
    const std::string plain = text.PlainText();
    const std::vector<int> sprites = text.SpriteIndices();
    const std::vector<UiText::Link> links = text.Links();

    // Each inline picture stands as one replacement character. A text may also hold that character
    // itself; then which is which cannot be told, and all read as a plain picture mark.
    std::size_t replacements = 0;
    for (std::size_t at = plain.find(kObjectReplacement); at != std::string::npos;
         at = plain.find(kObjectReplacement, at + kObjectReplacement.size()))
        ++replacements;
    const bool spritesKnown = replacements == sprites.size();

    // Bold reads as **...** and italic as _..._, nested inside links and inside one another as they
    // open, and closed where the visible part ends.
    const std::vector<unsigned> styles = text.GlyphStyles();
    std::vector<unsigned> open;
    const auto marker = [](unsigned style) { return style == UiText::Bold ? "**" : "_"; };
    const auto closeUntil = [&](unsigned wanted, std::string& out) {
        std::size_t keep = 0;
        while (keep < open.size() && (wanted & open[keep])) ++keep;
        while (open.size() > keep) {
            out += marker(open.back());
            open.pop_back();
        }
    };

    std::string out;
    std::size_t glyph = 0, sprite = 0;
    const std::size_t shown = text.visibleGlyphs < 0 ? SIZE_MAX : static_cast<std::size_t>(text.visibleGlyphs);
    for (std::size_t i = 0; i < plain.size() && glyph < shown; ++glyph) {
        const unsigned style = glyph < styles.size() ? styles[glyph] : 0;
        closeUntil(style, out);
        for (const auto& link : links)
            if (link.count > 0 && link.first == glyph) {
                closeUntil(0, out);
                out += "[[";
            }
        for (unsigned bit : {UiText::Bold, UiText::Italic})
            if ((style & bit) && std::find(open.begin(), open.end(), bit) == open.end()) {
                open.push_back(bit);
                out += marker(bit);
            }
        const std::size_t length = common::DecodeUtf8(plain, i).length;
        if (plain.compare(i, length, kObjectReplacement) == 0) {
            if (spritesKnown) {
                const int index = sprites[sprite++];
                const auto mark = options.spriteMarks.find(index);
                out += mark != options.spriteMarks.end() ? "(" + mark->second + ")"
                                                         : "(picture " + std::to_string(index) + ")";
            } else {
                out += "(picture)";
            }
        } else {
            out.append(plain, i, length);
        }
        for (const auto& link : links)
            if (link.count > 0 && link.first + link.count - 1 == glyph) {
                closeUntil(0, out);
                out += "]]";
            }
        i += length;
    }
    closeUntil(0, out);
    return out;
}

bool ViewReader::Covered(const Host& host, const Component& control) {
    const View view = Read(host);
    if (view.topObjectId == 0) return false;
    for (const auto& screen : view.screens)
        for (const auto& e : screen.elements)
            if (e.objectId == control.GetObject().Id()) return !e.onTop;
    return true; // not even drawn: nothing of it can be reached
}

bool ViewReader::IsUsable(const Component& control) {
    if (!Shows(control)) return false;
    if (auto* button = dynamic_cast<const UiButton*>(&control)) return button->CanBeClicked();
    bool interactable = false;
    if (auto* text = dynamic_cast<const UiText*>(&control)) interactable = text->TakesLinkPresses();
    else if (auto* toggle = dynamic_cast<const UiToggle*>(&control)) interactable = toggle->interactable;
    else if (auto* input = dynamic_cast<const UiInput*>(&control)) interactable = input->interactable;
    else if (auto* slider = dynamic_cast<const UiSlider*>(&control)) interactable = slider->interactable;
    else if (auto* list = dynamic_cast<const UiDropdown*>(&control)) interactable = list->interactable;
    return interactable && UiGroup::AllowsUse(control.GetObject());
}

} // namespace engine
