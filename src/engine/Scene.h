#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// A set of root objects loaded under one name. The host keeps loaded scenes in load order.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : name_(std::move(name)), persistent_(persistent) {}
    Scene(const Scene&) = delete; // objects point at their scene
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    const std::vector<std::shared_ptr<Object>>& Roots() const { return roots_; }
    Object* FindRoot(const std::string& name) const;

private:
    friend class Host;
    friend class Object;
    friend class HookList;

    std::string name_;
    bool persistent_;
    std::uint64_t order_ = 0; // its place in load order: scenes load after the persistent one
    bool loaded_ = true;
    std::vector<std::shared_ptr<Object>> roots_;
};

} // namespace engine
