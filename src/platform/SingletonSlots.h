// SingletonSlots: the one live instance of each single-instance behaviour type of an engine
// (SingletonBehaviour), by type. Kept per engine rather than per type in the program, so that
// several games in one process each find their own.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class SingletonSlots {
public:
    // The stored instance, or nullptr when none is stored or it has been destroyed since.
    Behaviour* Get(std::type_index type) const {
        const auto found = slots_.find(type);
        return found == slots_.end() ? nullptr : found->second.Get();
    }
    void Set(std::type_index type, Behaviour* instance) { slots_[type] = instance; }

private:
    std::unordered_map<std::type_index, Ref<Behaviour>> slots_;
};

}  // namespace chipfall
