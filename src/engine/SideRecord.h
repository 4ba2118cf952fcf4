#pragma once
#include <memory>

namespace engine {

// Members that nearly every instance leaves at their defaults, kept apart so that they cost one
// pointer until one of them is set: a long scene holds hundreds of thousands of commands. Reading
// a record never made gives the defaults; Edit() makes it.
template <class T>
class SideRecord {
public:
    SideRecord() = default;
    SideRecord(const SideRecord& other) : data_(other.data_ ? std::make_unique<T>(*other.data_) : nullptr) {}
    SideRecord(SideRecord&&) noexcept = default;
    SideRecord& operator=(const SideRecord& other) {
        if (this != &other) data_ = other.data_ ? std::make_unique<T>(*other.data_) : nullptr;
        return *this;
    }
    SideRecord& operator=(SideRecord&&) noexcept = default;

    const T& operator*() const { return data_ ? *data_ : Defaults(); }
    const T* operator->() const { return &**this; }
    T& Edit() {
        if (!data_) data_ = std::make_unique<T>();
        return *data_;
    }
    bool Made() const { return data_ != nullptr; }
    void Reset() { data_.reset(); }

private:
    static const T& Defaults() {
        static const T defaults{}; // never changed: a constant, not state
        return defaults;
    }
    std::unique_ptr<T> data_;
};

} // namespace engine
