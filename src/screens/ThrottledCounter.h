// ThrottledCounter: what the jelly and block counters share — a count of obstacles that means a
// search of the whole scene, so it is refreshed at once when shown and then at most every 0.3 s of
// unscaled time. JellyCounter and BlockCounter say what they count.
#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class UIText;

class ThrottledCounter : public Behaviour {
public:
    static constexpr float refreshInterval = 0.3f;

    // The text on this object, found when it is created.
    Ref<UIText> label;
    int32_t count = 0;
    // Unscaled seconds of the latest refresh.
    float lastUpdate = 0;

protected:
    // The number of counted objects in the scene now.
    virtual int32_t CountNow() const = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace chipfall
