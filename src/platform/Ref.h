// Weak handles between scene objects and behaviours. A `Ref<T>` reads as none once the object or
// behaviour it names has been destroyed, which is how the rules ask "does that chip still exist".
// The scene alone owns objects; a Ref never keeps anything alive but a shared liveness flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace chipfall {

// The flag a tracked object and every handle to it share: cleared when the object dies, freed
// when the last of them lets go. Flags come from SmallBlocks, so making and dropping them costs
// no heap allocation in a steady frame. Objects and their handles live on one thread (a scene is
// stepped by one thread), so the count needs no atomics.
class Liveness {
public:
    static Liveness* Make();
    void Hold() { ++holders_; }
    void Release() {
        if (--holders_ == 0) Free();
    }
    bool IsAlive() const { return alive_; }
    void Die() { alive_ = false; }

private:
    Liveness() = default;
    void Free();

    uint32_t holders_ = 1;
    bool alive_ = true;
};

// Base of everything a Ref may point at. The flag outlives the object for as long as handles
// to it exist, and is cleared when the object dies.
class Tracked {
public:
    Tracked() : alive_(Liveness::Make()) {}
    // A copy is a different object with a liveness of its own.
    Tracked(const Tracked&) : alive_(Liveness::Make()) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() {
        alive_->Die();
        alive_->Release();
    }

    Liveness* GetLiveness() const { return alive_; }

protected:
    // Ends the object's life for its handles, which read as none from now on, and starts a new
    // one: an object kept for reuse after it was destroyed.
    void RenewLiveness() {
        alive_->Die();
        alive_->Release();
        alive_ = Liveness::Make();
    }

private:
    Liveness* alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), alive_(target ? target->GetLiveness() : nullptr) { Hold(); }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(Upcast(other.Get())) {}
    Ref(const Ref& other) : target_(other.target_), alive_(other.alive_) { Hold(); }
    Ref(Ref&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)), alive_(std::exchange(other.alive_, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (other.alive_) other.alive_->Hold();
        Drop();
        target_ = other.target_;
        alive_ = other.alive_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Drop();
            target_ = std::exchange(other.target_, nullptr);
            alive_ = std::exchange(other.alive_, nullptr);
        }
        return *this;
    }
    ~Ref() { Drop(); }

    T* Get() const { return alive_ && alive_->IsAlive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static T* Upcast(T* target) { return target; }
    void Hold() {
        if (alive_) alive_->Hold();
    }
    void Drop() {
        if (alive_) std::exchange(alive_, nullptr)->Release();
    }

    T* target_ = nullptr;
    Liveness* alive_ = nullptr;
};

}  // namespace chipfall
