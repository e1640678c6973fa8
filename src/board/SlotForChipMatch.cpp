#include <array>
#include <charconv>
#include <string_view>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace chipfall {

namespace {

// The name "Slot_" + x + "x" + y written into a buffer of its own: the analysis runs for every
// cell each time the board is searched, and the name index takes a view.
class CellName {
public:
    CellName() { prefix.copy(buffer_.data(), prefix.size()); }

    std::string_view Of(int x, int y) {
        char* const end = buffer_.data() + buffer_.size();
        // The x stops one short of the end, so the separator always has its place.
        char* const separator = std::to_chars(buffer_.data() + prefix.size(), end - 1, x).ptr;
        *separator = 'x';
        char* const last = std::to_chars(separator + 1, end, y).ptr;
        return {buffer_.data(), static_cast<size_t>(last - buffer_.data())};
    }

private:
    static constexpr std::string_view prefix = "Slot_";
    std::array<char, 32> buffer_{};
};

// One direction of the walk: the equal, matchable chips met one after the other.
struct Run {
    int count = 0;
    int potencial = 0;
};

Run Walk(const Scene& scene, const Chip& origin, int x, int y, int dx, int dy, int width, int height) {
    CellName name;
    Run run;
    for (int i = x + dx, j = y + dy; i >= 0 && i < width && j >= 0 && j < height; i += dx, j += dy) {
        SceneObject* object = scene.Find(name.Of(i, j));
        if (!object) break;
        Slot* slot = object->GetBehaviour<Slot>();
        if (!slot) break;
        Chip* chip = slot->GetChip();
        if (!chip || chip->id != origin.id || !chip->IsMatcheble()) break;
        ++run.count;
        run.potencial += chip->GetPotencial();
    }
    return run;
}

}  // namespace

std::optional<SessionAssistant::Solution> SlotForChip::MatchAnaliz() const {
    const Chip* c = GetChip();
    if (!c || !c->IsMatcheble()) return std::nullopt;
    const int width = FieldAssistant::width();
    const int height = FieldAssistant::height();
    const int x = slot->x;
    const int y = slot->y;
    const Scene& scene = GetScene();

    const Run right = Walk(scene, *c, x, y, 1, 0, width, height);
    const Run left = Walk(scene, *c, x, y, -1, 0, width, height);
    const Run up = Walk(scene, *c, x, y, 0, 1, width, height);
    const Run down = Walk(scene, *c, x, y, 0, -1, width, height);
    if (right.count + left.count < 2 && up.count + down.count < 2) return std::nullopt;

    SessionAssistant::Solution s;
    s.posH = right.count;
    s.negH = left.count;
    s.posV = up.count;
    s.negV = down.count;
    s.h = s.posH + s.negH >= 2;
    s.v = s.posV + s.negV >= 2;
    s.x = x;
    s.y = y;
    s.id = c->id;
    s.count = 1 + (s.v ? s.posV + s.negV : 0) + (s.h ? s.posH + s.negH : 0);
    s.potencial = (s.v ? up.potencial + down.potencial : 0) + (s.h ? right.potencial + left.potencial : 0) +
                  c->GetPotencial();
    return s;
}

}  // namespace chipfall
