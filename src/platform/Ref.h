// Weak handles between scene objects and behaviours. A `Ref<T>` reads as none once the object or
// behaviour it names has been destroyed, which is how the rules ask "does that chip still exist".
// The scene alone owns objects; a Ref never keeps anything alive but a shared liveness flag.
#pragma once

#include <memory>

namespace chipfall {

// Base of everything a Ref may point at. The flag outlives the object for as long as handles
// to it exist, and is cleared when the object dies.
class Tracked {
public:
    Tracked() = default;
    // A copy is a different object with a liveness of its own.
    Tracked(const Tracked&) : alive_(std::make_shared<bool>(true)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { *alive_ = false; }

    const std::shared_ptr<bool>& Liveness() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), alive_(target ? target->Liveness() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.Get()), alive_(target_ ? target_->Liveness() : nullptr) {}

    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace chipfall
