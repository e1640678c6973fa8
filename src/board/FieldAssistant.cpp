#include "board/FieldAssistant.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "board/Utils.h"
#include "board/Wall.h"
#include "chips/Chip.h"
#include "chips/ChipKind.h"
#include "chips/SimpleChip.h"
#include "chips/StoneChip.h"
#include "obstacles/Block.h"
#include "obstacles/BlockInterface.h"
#include "obstacles/Branch.h"
#include "obstacles/Jelly.h"
#include "obstacles/Weed.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
// Written in place: the board search looks up every cell each time it runs.
std::string CellKey(int x, int y) {
    char text[32];
    char* separator = std::to_chars(text, text + sizeof text - 1, x).ptr;
    *separator = 'x';
    const char* end = std::to_chars(separator + 1, text + sizeof text, y).ptr;
    return std::string(text, static_cast<size_t>(end - text));
}

const char* ColourName(int id) {
    if (id < 0 || id > 5)
        throw std::out_of_range("FieldAssistant: colour id " + std::to_string(id) + " is not 0-5");
    return FieldAssistant::chipTypes[static_cast<size_t>(id)];
}

// The template and object names of a chip kind in each colour, made once: a name put together
// for every new chip would cost an allocation whenever it is too long to be stored in place.
struct ChipNames {
    std::string templateName;
    std::string objectName;
};
using ColourNames = std::array<ChipNames, FieldAssistant::chipTypes.size()>;

ColourNames MakeNames(const char* templatePrefix, const char* objectPrefix) {
    ColourNames names;
    for (size_t id = 0; id < names.size(); ++id) {
        names[id] = {templatePrefix + std::string(FieldAssistant::chipTypes[id]),
                     objectPrefix + std::string(FieldAssistant::chipTypes[id])};
    }
    return names;
}

const ChipNames& NamesOf(const ColourNames& names, int id) {
    ColourName(id);
    return names[static_cast<size_t>(id)];
}

const ColourNames& SimpleChipNames() {
    static const ColourNames names = MakeNames("SimpleChip", "Chip_");
    return names;
}
const ColourNames& SimpleBombNames() {
    static const ColourNames names = MakeNames("SimpleBomb", "Bomb_");
    return names;
}
const ColourNames& CrossBombNames() {
    static const ColourNames names = MakeNames("CrossBomb", "CrossBomb_");
    return names;
}
const ColourNames& ColorBombNames() {
    static const ColourNames names = MakeNames("ColorBomb", "ColorBomb");
    return names;
}

// A chip replaced outright by a new one in its cell: no score, no sound, no destruction routine.
// The object goes at the end of the frame; until then it is marked destroyed so that nothing
// moves, matches or draws on it as a chip of the board.
void RemoveReplaced(Chip& chip) {
    chip.destroing = true;
    chip.ParentRemove();
    chip.Object().Destroy();
}
}  // namespace

void FieldAssistant::Awake() {
    main = this;
}

void FieldAssistant::OnDestroy() {
    if (main == this) main = nullptr;
}

int FieldAssistant::width() {
    return main && main->field ? main->field->width : 0;
}
int FieldAssistant::height() {
    return main && main->field ? main->field->height : 0;
}

Vector3 FieldAssistant::CellPosition(float x, float y) const {
    return {slotoffset * (x - (field->width - 1) / 2.0f), slotoffset * (y - (field->height - 1) / 2.0f), 0};
}

void FieldAssistant::RemoveField() {
    SceneObject* root = slotFolder.Get();
    if (!root || root->IsDestroying()) return;
    // The board goes at the end of the frame, but a new level prepares the session's counters
    // now. Chips still falling or being crushed give their counts back at once and stop, so that
    // their removal cannot drive the next level's counters below zero and keep it from settling.
    for (Chip* chip : root->GetBehavioursInChildren<Chip>(true)) {
        if (chip->move) {
            chip->move = false;
            if (SessionAssistant::main) --SessionAssistant::main->gravity;
        }
        chip->destroing = true;
        if (auto* kind = chip->Object().GetBehaviour<ChipKind>()) kind->matching(false);
    }
    // Switched off at once, not only at the end of the frame: a new board may be built in this
    // same frame, and the old cells' generators, gravity and teleports, its weeds and its blasts
    // would otherwise still take their turn in it and reach the new board by its coordinates.
    root->SetActive(false);
    root->Destroy();
}

void FieldAssistant::CreateField() {
    if (!LevelProfile::main) throw std::logic_error("FieldAssistant::CreateField: no level is selected");
    const LevelProfile& level = *LevelProfile::main;
    RemoveField();
    field = std::make_unique<Field>(level.width, level.height, GetRandom());
    field->chipCount = level.chipCount;
    SessionAssistant::Reset();
    BuildCells(level);
    BuildJelly(level);
    BuildBlockers(level);
    BuildWalls(level);
    BuildChips(level);
    BuildBombs(level);
    SessionAssistant::main->EventCounter();
}

void FieldAssistant::BuildCells(const LevelProfile& level) {
    const int w = field->width, h = field->height;
    SceneObject& root = GetScene().CreateObject("Slots");
    slotFolder = &root;
    slots.clear();
    cells_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), nullptr);
    std::vector<Slot*> created;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int r = h - 1 - y;
            field->slots(x, y) = level.GetSlot(x, r);
            field->generator(x, y) = level.GetGenerator(x, r);
            field->sugarDrop(x, y) = level.GetSugarDrop(x, r);
            field->teleport(x, y) = level.GetTeleport(x, r);
            if (!field->slots(x, y)) continue;
            SceneObject& cell = ContentAssistant::main->GetItem("SlotEmpty", CellPosition(x, y));
            cell.SetName("Slot_" + CellKey(x, y));
            cell.SetParent(&root);
            Slot& slot = *cell.GetBehaviour<Slot>();
            slot.x = x;
            slot.y = y;
            if (field->generator(x, y)) cell.AddBehaviour<SlotGenerator>();
            if (field->teleport(x, y) > 0) cell.AddBehaviour<SlotTeleport>().targetID = field->teleport(x, y);
            if (level.target == FieldTarget::SugarDrop && field->sugarDrop(x, y)) {
                slot.sugarDropSlot = true;
                SceneObject& marker = ContentAssistant::main->GetItem("SugarDrop", cell.GetPosition());
                marker.SetName("SugarDrop");
                marker.SetParent(&cell);
            }
            slots[CellKey(x, y)] = &slot;
            cells_[static_cast<size_t>(x) + static_cast<size_t>(w) * static_cast<size_t>(y)] = &slot;
            created.push_back(&slot);
        }
    }
    for (Slot* slot : created) slot->Initialize();
}

void FieldAssistant::BuildJelly(const LevelProfile& level) {
    for (int x = 0; x < field->width; ++x) {
        for (int y = 0; y < field->height; ++y) {
            const int value = level.GetJelly(x, field->height - 1 - y);
            field->jellies(x, y) = value;
            Slot* slot = GetSlot(x, y);
            if (!slot || value <= 0) continue;
            SceneObject& object = ContentAssistant::main->GetItem("Jelly", slot->Object().GetPosition());
            object.SetName("Jelly_" + CellKey(x, y));
            object.SetParent(&slot->Object());
            Jelly* jelly = object.GetBehaviour<Jelly>();
            jelly->level = value;
            slot->SetJelly(jelly);
        }
    }
}

void FieldAssistant::BuildBlockers(const LevelProfile& level) {
    // Every blocker is named after its cell, lives under it, and the cell and the blocker know
    // each other before the blocker takes the cell.
    auto place = [](Slot& slot, BlockInterface& blocker, const std::string& prefix) {
        blocker.Object().SetName(prefix + "_" + CellKey(slot.x, slot.y));
        blocker.Object().SetParent(&slot.Object());
        slot.SetBlock(&blocker);
        blocker.slot = &slot;
    };
    for (int x = 0; x < field->width; ++x) {
        for (int y = 0; y < field->height; ++y) {
            const int value = level.GetBlock(x, field->height - 1 - y);
            field->blocks(x, y) = value;
            Slot* slot = GetSlot(x, y);
            if (!slot || value <= 0) continue;
            const Vector3 position = slot->Object().GetPosition();
            if (value <= 3) {
                Block& block = ContentAssistant::main->GetItem<Block>("Block", position);
                place(*slot, block, "Block");
                block.level = value;
                block.Initialize();
            } else if (value == 4) {
                Weed& weed = ContentAssistant::main->GetItem<Weed>("Weed", position);
                place(*slot, weed, "Weed");
                weed.Initialize();
            } else if (value == 5) {
                Branch& branch = ContentAssistant::main->GetItem<Branch>("Branch", position);
                place(*slot, branch, "Branch");
                branch.Initialize();
            }
        }
    }
    SlotGravity::Reshading();
}

void FieldAssistant::BuildWalls(const LevelProfile& level) {
    const int w = field->width, h = field->height;
    std::vector<Wall*> walls;
    auto place = [&](int x, int y, bool horizontal, Vector3 position) {
        Slot* slot = GetSlot(x, y);
        if (!slot) return;
        const Vector3 rotation = horizontal ? Vector3{0, 0, -90} : Vector3{};
        SceneObject& object = ContentAssistant::main->GetItem("Wall", position, rotation);
        object.SetName((horizontal ? "WallH_" : "WallV_") + CellKey(x, y));
        object.SetParent(&slot->Object());
        Wall& wall = *object.GetBehaviour<Wall>();
        wall.x = x;
        wall.y = y;
        wall.h = horizontal;
        walls.push_back(&wall);
    };
    for (int x = 0; x + 1 < w; ++x) {
        for (int y = 0; y < h; ++y) {
            field->wallsV(x, y) = level.GetWallV(x, h - 1 - y);
            if (field->wallsV(x, y)) place(x, y, false, CellPosition(x + 0.5f, static_cast<float>(y)));
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y + 1 < h; ++y) {
            field->wallsH(x, y) = level.GetWallH(x, h - 2 - y);
            if (field->wallsH(x, y)) place(x, y, true, CellPosition(static_cast<float>(x), y + 0.5f));
        }
    }
    for (Wall* wall : walls) wall->Initialize();
}

void FieldAssistant::BuildChips(const LevelProfile& level) {
    const int w = field->width, h = field->height;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) field->chips(x, y) = level.GetChip(x, h - 1 - y);
    }
    field->FirstChipGeneration();
    const Vector3 entry{0, 2, 0};
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int c = field->GetChip(x, y);
            const int b = field->blocks(x, y);
            if (c >= 0 && c <= 5 && (b == 0 || b == 5)) {
                GetNewSimpleChip(x, y, entry, c);
            } else if (c == 9 && b == 0) {
                GetNewStone(x, y, entry);
            }
        }
    }
}

void FieldAssistant::BuildBombs(const LevelProfile& level) {
    const int w = field->width, h = field->height;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) field->powerUps(x, y) = level.GetPowerup(x, h - 1 - y);
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int value = field->powerUps(x, y);
            if (value <= 0 || !GetSlot(x, y)) continue;
            if (value == 3) AddPowerup(x, y, Powerup::ColorBomb);
            if (value == 2) AddPowerup(x, y, Powerup::SimpleBomb);
            if (value == 1) AddPowerup(x, y, Powerup::CrossBomb);
        }
    }
}

Slot* FieldAssistant::GetSlot(int x, int y) const {
    if (!field || !field->GetSlot(x, y)) return nullptr;
    auto found = slots.find(CellKey(x, y));
    return found == slots.end() ? nullptr : found->second.Get();
}

Slot* FieldAssistant::GetNearSlot(int x, int y, Side side) const {
    return GetSlot(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side));
}

Jelly* FieldAssistant::GetJelly(int x, int y) const {
    Slot* slot = GetSlot(x, y);
    return slot ? slot->GetJelly() : nullptr;
}

BlockInterface* FieldAssistant::GetBlock(int x, int y) const {
    Slot* slot = GetSlot(x, y);
    return slot ? slot->GetBlock() : nullptr;
}

Chip& FieldAssistant::CreateChip(int x, int y, Vector3 position, const std::string& templateName,
                                 const std::string& objectName) {
    Slot* slot = GetSlot(x, y);
    if (!slot) {
        throw std::out_of_range("FieldAssistant: there is no cell " + CellKey(x, y) + " to put a \"" +
                                templateName + "\" into");
    }
    // A chip still standing in the cell would lose its cell and stay on as a ghost: a chip its
    // branch shielded from the match that leaves a bomb here. The new chip takes its place.
    if (Chip* standing = slot->GetChip(); standing && !standing->destroing) RemoveReplaced(*standing);
    Chip& chip = ContentAssistant::main->GetItem<Chip>(templateName, position);
    chip.Object().SetName(objectName);
    slot->SetChip(chip);
    return chip;
}

Chip& FieldAssistant::GetNewSimpleChip(int x, int y, Vector3 position, int id) {
    const ChipNames& names = NamesOf(SimpleChipNames(), id);
    return CreateChip(x, y, position, names.templateName, names.objectName);
}

Chip& FieldAssistant::GetNewSimpleChip(int x, int y, Vector3 position) {
    const int slot = GetRandom().Range(0, field->chipCount);
    return GetNewSimpleChip(x, y, position, SessionAssistant::main->colorMask[static_cast<size_t>(slot)]);
}

Chip& FieldAssistant::GetNewStone(int x, int y, Vector3 position) {
    return CreateChip(x, y, position, "Stone", "Stone");
}

Chip& FieldAssistant::GetSugarChip(int x, int y, Vector3 position) {
    return CreateChip(x, y, position, "Sugar", "Sugar");
}

Chip& FieldAssistant::GetNewBomb(int x, int y, Vector3 position, int id) {
    const ChipNames& names = NamesOf(SimpleBombNames(), id);
    return CreateChip(x, y, position, names.templateName, names.objectName);
}

Chip& FieldAssistant::GetNewCrossBomb(int x, int y, Vector3 position, int id) {
    const ChipNames& names = NamesOf(CrossBombNames(), id);
    return CreateChip(x, y, position, names.templateName, names.objectName);
}

Chip& FieldAssistant::GetNewColorBomb(int x, int y, Vector3 position, int id) {
    const ChipNames& names = NamesOf(ColorBombNames(), id);
    return CreateChip(x, y, position, names.templateName, names.objectName);
}

void FieldAssistant::BlockCrush(int x, int y, bool radius) {
    if (radius) {
        for (Side side : Utils::straightSides) {
            Slot* near = GetNearSlot(x, y, side);
            if (!near) continue;
            if (BlockInterface* blocker = near->GetBlock(); blocker && blocker->CanBeCrushedByNearSlot()) {
                blocker->BlockCrush();
            }
            if (Chip* chip = near->GetChip(); chip && chip->Object().GetBehaviour<StoneChip>())
                chip->DestroyChip();
        }
    }
    if (BlockInterface* blocker = GetBlock(x, y)) blocker->BlockCrush();
}

void FieldAssistant::JellyCrush(int x, int y) {
    if (SceneObject* jelly = GetScene().Find("Jelly_" + CellKey(x, y))) jelly->SendMessage("JellyCrush");
}

Chip* FieldAssistant::AddPowerup(int x, int y, Powerup p) {
    Slot* slot = GetSlot(x, y);
    if (!slot || !slot->slotForChip) return nullptr;
    SlotForChip& holder = *slot->slotForChip;
    Chip* chip = holder.GetChip();
    const int id = chip ? chip->id : GetRandom().Range(0, LevelProfile::main->chipCount);
    if (chip) RemoveReplaced(*chip);
    const Vector3 position = holder.Object().GetPosition();
    switch (p) {
        case Powerup::SimpleBomb:
            return &GetNewBomb(x, y, position, id);
        case Powerup::CrossBomb:
            return &GetNewCrossBomb(x, y, position, id);
        case Powerup::ColorBomb:
            return &GetNewColorBomb(x, y, position, id);
    }
    return nullptr;
}

Chip* FieldAssistant::AddPowerup(Powerup p) {
    // Only a plain chip at rest in a cell can become a bomb: one being matched or destroyed is on
    // its way out, and one in the middle of a swap would be replaced under the swap, which then
    // puts back a chip that no longer exists. With no such chip there is nothing to turn.
    const AnimationAssistant* animator = AnimationAssistant::main;
    std::vector<Chip*> free;
    for (SimpleChip* kind : GetScene().FindBehaviours<SimpleChip>()) {
        Chip* chip = kind->chip.Get();
        if (!chip || kind->matching() || chip->destroing || chip->Object().IsDestroying()) continue;
        const SlotForChip* holder = chip->parentSlot.Get();
        if (!holder || !holder->slot) continue;
        if (animator && animator->IsSwapping(*chip)) continue;
        free.push_back(chip);
    }
    if (free.empty()) return nullptr;
    const Chip& picked = *free[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(free.size())))];
    const Slot& cell = *picked.parentSlot->slot;
    return AddPowerup(cell.x, cell.y, p);
}

}  // namespace chipfall
