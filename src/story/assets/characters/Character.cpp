/*
 * Finds the component that draws this character's portrait by searching the object's components,
 * and remembers it in a weak handle so later calls skip the search. Waking the character runs the
 * first search.
 */
#include "story/assets/characters/Character.h"

#include "engine/Object.h"
#include "story/assets/characters/ExtendedCharacter.h"

namespace Quillon {

void Character::OnWake() { CharacterDrawer(); }

ICharacterDrawer* Character::CharacterDrawer() {
    if (auto* drawer = _characterDrawer.Get()) return drawer;
    for (const auto& component : GetObject().Components()) {
        // A drawer on its way out is passed over, so that its replacement on the same object can
        // be found.
        if (component->IsDestroying()) continue;
        if (auto drawer = std::dynamic_pointer_cast<ICharacterDrawer>(component)) {
            _characterDrawer = engine::Handle<ICharacterDrawer>(std::weak_ptr<ICharacterDrawer>(drawer));
            return drawer.get();
        }
    }
    return nullptr;
}

ExtendedCharacter* Character::GetExtendedCharacter() {
    if (auto* cached = _extendedCharacter.Get()) return cached;
    if (auto* drawer = GetObject().Get<ExtendedCharacter>()) {
        _extendedCharacter = drawer->GetHandle<ExtendedCharacter>();
        return drawer;
    }
    return nullptr;
}

} // namespace Quillon
