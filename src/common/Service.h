#pragma once

#include <functional>
#include <memory>

// Service Locator: one slot per service type, so a caller finds the ads service or the stories
// service without knowing who created it. Used on the main thread only.
namespace common {

// Remembers how to empty every slot that was ever filled, so tests can start from nothing.
class ServiceRegistry {
public:
    // Empties every slot that was set at least once.
    static void ResetAll();

    // Called by a slot on its first Set.
    static void RegisterReset(std::function<void()> reset);
};

} // namespace common

template <class T>
class Service {
public:
    // The instance stored for T, null when none was stored.
    static std::shared_ptr<T> Get() { return Slot(); }
    // The same without sharing it, for a caller that reads it in place and keeps nothing.
    static T* Peek() { return Slot().get(); }

    // Stores the instance for T, replacing any earlier one.
    static void Set(std::shared_ptr<T> instance) {
        static const bool registered = [] {
            common::ServiceRegistry::RegisterReset([] { Slot().reset(); });
            return true;
        }();
        (void)registered;
        Slot() = std::move(instance);
    }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};
