/*
 * Keeps component types by name and by C++ type, both maps pointing at the same slot, plus
 * fallbacks by base name. Registration fills a slot through Slot; lookups return null when nothing
 * matches.
 */
#include "engine/ComponentRegistry.h"

namespace engine {

// The pointer leads into the fields vector, so adding a field later may invalidate it.
const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Slot(const std::string& name, std::type_index type) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        ComponentType& existing = *it->second;
        // Must come before the reset, which loses the old type. The slot is reused in place, so
        // pointers to it stay valid but show the new registration.
        byType_.erase(existing.type);
        existing = ComponentType{};
        existing.name = name;
        existing.type = type;
        byType_[type] = &existing;
        return existing;
    }
    types_.emplace_back();
    ComponentType& slot = types_.back();
    slot.name = name;
    slot.type = type;
    byName_[name] = &slot;
    byType_[type] = &slot;
    return slot;
}

const ComponentType* ComponentRegistry::FindByName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentRegistry::Fallback* ComponentRegistry::FindFallback(const std::string& base) const {
    auto it = fallbacks_.find(base);
    return it == fallbacks_.end() ? nullptr : &it->second;
}

} // namespace engine
