// NumberText: a number written into a text label only when it differs from the last one written,
// so a readout that looks every frame does not build its text every frame. Forget() (when the
// readout is shown again) makes the next Show write whatever the number is.
#pragma once

#include <optional>
#include <string>

#include "platform/UIText.h"

namespace chipfall {

class NumberText {
public:
    void Forget() { shown_.reset(); }

    void Show(UIText& label, long long value) {
        if (shown_ == value) return;
        shown_ = value;
        label.text = std::to_string(value);
    }

private:
    std::optional<long long> shown_;
};

}  // namespace chipfall
