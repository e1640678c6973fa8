// DrawList: what the scene shows this frame, one DrawItem per sprite, line, trail, particle or text,
// sorted by sorting layer, order in the layer and scene order, then the screen-space UI (images
// and texts) over all of it in hierarchy order. The Engine builds it in the render phase; backends
// draw it and tests read it. Items point into the scene (names, texts, objects): the list is valid
// until the scene next changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Vector3.h"

namespace chipfall {

class Behaviour;
class Scene;
class SceneObject;
class SortingLayers;
class SpriteCatalog;

struct DrawItem {
    enum class Kind { Sprite, Line, Trail, Particle, Text, UIImage, UIText };
    // The layer of UI items: after every world layer.
    static constexpr int uiLayer = 1 << 30;

    Kind kind = Kind::Sprite;
    int layer = 0;
    int order = 0;
    // Increases along the walk of the scene tree (roots in order, each object before its
    // children, children in order, an object's components in order, a system's particles in order).
    uint64_t sceneOrder = 0;
    std::string_view sprite;  // sprites and particles; the texture of lines
    Vector3 position;         // world position of the object (of the particle for particles)
    float rotationDegrees = 0;
    Vector3 scale = Vector3::One();  // lossy scale of the object
    Color color;
    // Sprites: the catalog size times the absolute lossy scale (0 × 0 for a name the catalog
    // lacks). Particles: the particle size.
    float width = 0;
    float height = 0;
    // Sprites: the renderer's flip, turned again by a negative scale.
    bool flipX = false;
    bool flipY = false;
    const SceneObject* object = nullptr;
    // Lines and trails, in world space, with a colour and a width per point.
    std::vector<Vector3> points;
    std::vector<Color> pointColors;
    std::vector<float> pointWidths;
    // Text. The font size is scaled by the absolute lossy y scale; alignment is TextLabel::Alignment.
    std::string_view text;
    float fontSize = 0;
    int alignment = 0;

    // UI items, in screen pixels from the bottom-left (y up). `rect` is where the picture or the
    // text box goes; nothing is drawn outside `clip` (a scroll view's viewport, an image's fill).
    // Their colour is the widget's times the tint of its rect chain; fontSize is in pixels.
    Rect rect;
    Rect clip;
    // Images: 9-slice with `sliceBorder` of the picture kept at each edge, `slicePixels` wide.
    bool sliced = false;
    float sliceBorder = 0;
    float slicePixels = 0;
    bool preserveAspect = false;
    // Texts: vertical alignment (UIText::VerticalAlignment), face, line breaking at the rect's width.
    int verticalAlignment = 1;
    bool bold = false;
    bool wrap = false;
    bool shadow = false;
};

class DrawList {
public:
    std::vector<DrawItem> items;

    // Empties the list but keeps the items' storage for the next frame.
    void Clear();
    // A new item at the end with default values, reusing the storage of a former one.
    DrawItem& Add();

private:
    friend class DrawListBuilder;

    // A drawable with the place its items take in the list.
    struct Entry {
        int layer = 0;
        int order = 0;
        uint32_t sceneIndex = 0;
        const Behaviour* drawable = nullptr;
    };

    // A rebuild overwrites the items in place, from the first, and drops what is left over.
    void BeginRebuild() { rebuilt_ = 0; }
    DrawItem& Next();
    void EndRebuild();

    std::vector<DrawItem> spare_;
    size_t rebuilt_ = 0;
    // Last frame's drawables in draw order, and the scene order they were taken in.
    std::vector<Entry> drawOrder_;
    const Scene* drawOrderScene_ = nullptr;
    uint64_t drawOrderRevision_ = 0;
};

// Rebuilds `out` from the scene's live drawables (Scene::GetDrawablesInSceneOrder): visible
// renderers, particle systems and UI images and texts, their layer and sprite names looked up
// only when they changed. Sorted by (layer index, sortingOrder, scene
// order); lines and trails with fewer than two points and sprites with no name are left out.
void BuildDrawList(Scene& scene, const SortingLayers& layers, const SpriteCatalog& sprites, DrawList& out);

}  // namespace chipfall
