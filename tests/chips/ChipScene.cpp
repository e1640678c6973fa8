/*
 * Builds the small world that the chip and effect tests play in. The constructor wires the audio
 * recorder, the session and the field, then the sound bank and the templates; a test then draws
 * its cells with Board and fills them through Spawn or Resting, which copy a template out of the
 * content registry. Board has to run before anything is put into a cell, because Cell looks cells
 * up in the field that Board fills. The scene, the session counters and the recorder are shared by
 * all helpers, and time moves on only when frames are stepped, which Resting does by itself.
 */
#include "chips/ChipScene.h"

#include <memory>
#include <stdexcept>

#include "board/Field.h"
#include "chips/ColorBomb.h"
#include "chips/CrossBomb.h"
#include "chips/Lightning.h"
#include "chips/ParticleEffect.h"
#include "chips/ScoreBubble.h"
#include "chips/SetSortingLayer.h"
#include "chips/SimpleBomb.h"
#include "chips/SimpleChip.h"
#include "chips/StoneChip.h"
#include "chips/SugarChip.h"
#include "platform/Animation.h"
#include "platform/AudioChannel.h"
#include "platform/AudioClip.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"

namespace chipfall::testing {

namespace {
std::shared_ptr<const AnimationClip> Clip(std::string name, float length, AnimationClip::WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = wrap;
    return clip;
}

// The name is what counts here: Played finds a sound by it. The length of 0.2 s is the same for
// all sounds.
std::shared_ptr<const AudioClip> Sound(std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = 0.2f;
    return clip;
}

// A child renderer the flight brings to the front through its SetSortingLayer.
void AddShine(Scene& scene, SceneObject& chip) {
    SceneObject& shine = scene.CreateObject("Shine", &chip);
    shine.AddBehaviour<SpriteRenderer>().sortingLayerName = "Chips";
    SetSortingLayer& layer = shine.AddBehaviour<SetSortingLayer>();
    layer.sortingLayerName = "Chips";
    layer.sortingOrder = 1;
}
}  // namespace

// Counts the message before it looks for a chip, so an empty cell counts its reactions too.
// Without `passTo` the chip stays where it is.
void GravityProbe::OnMessage(std::string_view message) {
    if (message != "GravityReaction") return;
    ++reactions;
    Slot* own = Object().GetBehaviour<Slot>();
    if (Chip* chip = own ? own->GetChip() : nullptr; chip && passTo) passTo->SetChip(*chip);
}

ChipScene::ChipScene() {
    auto output = std::make_unique<RecordingAudioOutput>(engine.GetTime());
    // The plain pointer has to be taken before the move below, which empties `output` and hands
    // ownership to the engine. The fixture only borrows the recorder.
    audio = output.get();
    engine.GetEngine().SetAudioOutput(std::move(output));
    session = &scene.CreateObject("Session").AddBehaviour<SessionAssistant>();
    field = &scene.CreateObject("Field").AddBehaviour<FieldAssistant>();
    MakeSoundBank();
    MakeTemplates();
}

void ChipScene::MakeSoundBank() {
    SceneObject& object = scene.CreateObject("Audio");
    // The object stays inactive until its channels and clips are in place, so whatever runs on
    // activation finds a complete sound bank.
    object.SetActive(false);
    object.AddBehaviour<AudioChannel>();
    object.AddBehaviour<AudioChannel>();
    sounds = &object.AddBehaviour<AudioAssistant>();
    sounds->chipHit = {Sound("ChipHit")};
    sounds->chipCrush = {Sound("ChipCrush")};
    // The mixing window is class-wide; a name left in it by an earlier scene would be swallowed.
    AudioAssistant::mixBuffer.clear();
    object.SetActive(true);
}

// Builds one master copy of each chip and effect under an inactive parent, then registers them.
// The object names double as the keys that tests pass to Spawn, SpawnLoose and Resting, so
// renaming one here breaks those calls.
void ChipScene::MakeTemplates() {
    using Wrap = AnimationClip::WrapMode;
    templates = &scene.CreateObject("Templates");
    templates->SetActive(false);
    // Gives the parts shared by all chip templates. An id of -1, as the stone and the sugar have,
    // marks a chip without a colour: it cannot be matched and scores nothing.
    auto chipTemplate = [&](const std::string& name, int id) -> SceneObject& {
        SceneObject& object = scene.CreateObject(name, templates);
        object.AddBehaviour<SpriteRenderer>().sortingLayerName = "Chips";
        object.AddBehaviour<Chip>().id = id;
        return object;
    };

    // Has a Chip but no behaviour for its kind, so tests can watch what Chip does alone.
    chipTemplate("Plain", 0);

    SceneObject& simple = chipTemplate("SimpleChip", 0);
    simple.AddBehaviour<SimpleChip>();
    simple.AddBehaviour<Animation>().clips = {Clip("Flashing", 0.5f, Wrap::Loop)};
    AddShine(scene, simple);

    SceneObject& stone = chipTemplate("Stone", -1);
    stone.AddBehaviour<StoneChip>();
    stone.AddBehaviour<Animation>().clips = {Clip("Minimizing", 0.3f, Wrap::Once)};

    SceneObject& sugar = chipTemplate("Sugar", -1);
    // Makes DestroyChip leave the sugar untouched.
    sugar.GetBehaviour<Chip>()->destroyable = false;
    sugar.AddBehaviour<SugarChip>();
    AddShine(scene, sugar);

    chipTemplate("SimpleBomb", 1).AddBehaviour<SimpleBomb>();
    chipTemplate("CrossBomb", 2).AddBehaviour<CrossBomb>();
    chipTemplate("ColorBomb", 3).AddBehaviour<ColorBomb>();

    SceneObject& bubble = scene.CreateObject("ScoreBubble", templates);
    SceneObject& label = scene.CreateObject("Label", &bubble);
    // The link goes to the template's own label; in a copy it has to lead to the copy's label,
    // which the bubble test checks.
    bubble.AddBehaviour<ScoreBubble>().text = &label.AddBehaviour<TextLabel>();
    Animation& rise = bubble.AddBehaviour<Animation>();
    rise.clips = {Clip("Rise", 0.5f, Wrap::Once)};
    rise.playAutomatically = true;

    SceneObject& lightning = scene.CreateObject("Lightning", templates);
    lightning.AddBehaviour<LineRenderer>();
    lightning.AddBehaviour<Animation>().clips = {Clip("LightningFadeOut", 0.25f, Wrap::Once)};
    Lightning& bolt = lightning.AddBehaviour<Lightning>();
    bolt.sortingLayer = "Effects";
    bolt.sortingOrder = 3;

    SceneObject& crush = scene.CreateObject("StoneCrush", templates);
    ParticleSystem& particles = crush.AddBehaviour<ParticleSystem>();
    // Together with the lifetime below this gives 0.75 s, or 45 frames at 60 per second. The
    // particle effect test counts on that sum.
    particles.duration = 0.5f;
    particles.startLifetime = 0.25f;
    crush.AddBehaviour<ParticleEffect>().sortingLayer = "Effects";

    SceneObject& registry = scene.CreateObject("Content");
    registry.SetActive(false);
    content = &registry.AddBehaviour<ContentAssistant>();
    // Registers the direct children of `templates`, so a new template must be created above this
    // loop. Nested objects such as "Shine" and "Label" are not registered by themselves.
    for (size_t i = 0; i < templates->GetChildCount(); ++i) content->AddItem(templates->GetChild(i), "test");
    registry.SetActive(true);
}

// Turns the text into cells in two passes: the first creates and registers them, the second
// initializes them. An empty list gives a field of 0 by 0.
void ChipScene::Board(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    field->field = std::make_unique<Field>(width, height, engine.GetEngine().GetRandom());
    // The map holds plain pointers to slots, so entries of an earlier board must not outlive it.
    field->slots.clear();
    slots = &scene.CreateObject("Slots");
    field->slotFolder = slots;
    std::vector<Slot*> cells;
    for (int r = 0; r < height; ++r) {
        // Width is taken from the first row and each row is checked when its turn comes, so cells
        // of the rows above already exist when this throws.
        if (static_cast<int>(rows[static_cast<size_t>(r)].size()) != width)
            throw std::invalid_argument("ChipScene::Board: rows of different lengths");
        for (int x = 0; x < width; ++x) {
            const char code = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            // A hole gets no object, no map entry and no mark in the field, so Cell throws for it.
            if (code == '#') continue;
            // Text runs downwards while y runs upwards. With two rows, row 0 becomes y = 1 and row
            // 1 becomes y = 0.
            const int y = height - 1 - r;
            const std::string key = std::to_string(x) + "x" + std::to_string(y);
            SceneObject& object = scene.CreateObject("Slot_" + key, slots);
            object.SetActive(false);
            object.SetPosition(At(x, y));
            Slot& slot = object.AddBehaviour<Slot>();
            object.AddBehaviour<SlotForChip>();
            object.AddBehaviour<GravityProbe>();
            slot.x = x;
            slot.y = y;
            // Only 'v' and 'x' change a cell; any other character except '#' gives a plain one,
            // just as '.' does.
            slot.sugarDropSlot = code == 'v';
            slot.gravity = code != 'x';
            object.SetActive(true);
            field->field->slots(x, y) = true;
            field->slots[key] = &slot;
            cells.push_back(&slot);
        }
    }
    // Waits until all cells are in the map, so nothing that Initialize looks up there depends on
    // the drawing order.
    for (Slot* slot : cells) slot->Initialize();
}

// Throws instead of returning null, so a wrong coordinate ends the test with the cell's name in
// the message.
Slot& ChipScene::Cell(int x, int y) const {
    Slot* slot = field->GetSlot(x, y);
    if (!slot) throw std::out_of_range("ChipScene: no cell " + std::to_string(x) + "x" + std::to_string(y));
    return *slot;
}

Chip& ChipScene::SpawnLoose(const std::string& key, Vector3 position) {
    return content->GetItem<Chip>(key, position);
}

// Position and cell are independent: a chip created at At(0, 3) and set into cell (0, 0) has three
// cells to fall. The copy is made first, so it already exists if the cell turns out to be missing.
Chip& ChipScene::Spawn(const std::string& key, Vector3 position, int x, int y) {
    Chip& chip = SpawnLoose(key, position);
    Cell(x, y).SetChip(chip);
    return chip;
}

// Steps one frame for the whole scene, so chips and effects placed earlier move on too. Throws if
// the chip is still moving afterwards, which keeps a broken setup from looking like a failed rule.
Chip& ChipScene::Resting(const std::string& key, int x, int y) {
    Chip& chip = Spawn(key, At(x, y), x, y);
    Step();
    if (chip.move) throw std::logic_error("ChipScene: a chip spawned on its cell did not settle");
    return chip;
}

size_t ChipScene::Played(std::string_view sound) const {
    return audio->EventsOf("once", sound).size();
}

}  // namespace chipfall::testing
