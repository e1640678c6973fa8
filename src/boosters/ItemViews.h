// The live item counters and item masks of the games on this thread, which ItemCounter::RefreshAll
// walks. Each joins when it is enabled and leaves when it is disabled; games stepped on other
// threads keep lists of their own.
#pragma once

#include <algorithm>
#include <vector>

namespace chipfall {

template <class View>
class ItemViews {
public:
    static void Join(View* view) { Live().push_back(view); }
    static void Leave(View* view) { std::erase(Live(), view); }
    // A copy: a refresh may enable or disable views while the list is walked.
    static std::vector<View*> Snapshot() { return Live(); }

private:
    static std::vector<View*>& Live() {
        static thread_local std::vector<View*> live;
        return live;
    }
};

}  // namespace chipfall
