// Scratch: reusable lists for work that needs a temporary one, such as a walk of a subtree that
// callbacks may change under it. A use that starts inside another (a callback that walks again)
// gets a list of its own; lists keep their capacity, so a steady frame allocates nothing for them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace chipfall {

template <class T>
class Scratch {
public:
    // A list, empty, for as long as the lease lives; emptied again when it ends.
    class Lease {
    public:
        explicit Lease(Scratch& owner) : owner_(owner), list_(owner.Acquire()) {}
        ~Lease() {
            list_.clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() const { return list_; }
        std::vector<T>* operator->() const { return &list_; }

    private:
        Scratch& owner_;
        std::vector<T>& list_;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<T>& Acquire() {
        // Behind pointers, so that lists already lent out stay where they are when this grows.
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        return *lists_[depth_++];
    }

    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    size_t depth_ = 0;
};

}  // namespace chipfall
