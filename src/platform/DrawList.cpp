/*
 * Turns a scene's drawables into a flat list of draw items in drawing order, reusing the storage
 * of the previous build. The builder refreshes and ranks the cached order, then walks it once and
 * appends the items of each drawable. Next hands out the slots from the front, and EndRebuild
 * retires those left over. Since nothing sorts the items afterwards, the order of the walk is the
 * order of the list.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteCatalog.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/TrailRenderer.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {

// Items A, B, C go to the spares as C, B, A; Add takes from the back and so returns A first.
void DrawList::Clear() {
    // Backwards, so that Add hands each slot of a scene that did not change its own storage back.
    for (auto item = items.rbegin(); item != items.rend(); ++item) spare_.push_back(std::move(*item));
    items.clear();
}

namespace {
// Fresh values, but the point buffers keep their capacity.
void Reset(DrawItem& item) {
    // The buffers must leave the item before the assignment below, which would otherwise replace
    // them with empty ones.
    auto points = std::move(item.points);
    auto pointColors = std::move(item.pointColors);
    auto pointWidths = std::move(item.pointWidths);
    item = DrawItem{};
    points.clear();
    pointColors.clear();
    pointWidths.clear();
    item.points = std::move(points);
    item.pointColors = std::move(pointColors);
    item.pointWidths = std::move(pointWidths);
}
}  // namespace

// Appends an item with fresh values, drawing on the spares first. A spare still carries the values
// of its last use, hence the Reset.
DrawItem& DrawList::Add() {
    if (spare_.empty()) return items.emplace_back();
    DrawItem& item = items.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    Reset(item);
    return item;
}

// Overwrites the next old slot, or grows the list once the old slots are used up. The count rises
// before Add appends, so afterwards it equals the size again and the following call grows the list
// too.
DrawItem& DrawList::Next() {
    if (rebuilt_ == items.size()) {
        ++rebuilt_;
        return Add();
    }
    DrawItem& item = items[rebuilt_++];
    Reset(item);
    return item;
}

// With five old items and three rebuilt, slot 4 is retired before slot 3, so the next Add gets
// slot 3's storage back first.
void DrawList::EndRebuild() {
    while (items.size() > rebuilt_) {
        spare_.push_back(std::move(items.back()));
        items.pop_back();
    }
}

// A friend of the drawable components, for the lookups they cache.
class DrawListBuilder {
public:
    DrawListBuilder(const SortingLayers& layers, const SpriteCatalog& sprites, DrawList& out)
        : layers_(layers), sprites_(sprites), out_(out) {}

    // The scene's drawables sorted by layer, order in the layer and scene order. Items of one
    // drawable share its layer and order, so adding them in this order makes the list sorted.
    // Last frame's order is kept while the scene's stays the same and is sorted again only
    // when a layer or an order changed.
    void Build(Scene& scene) {
        out_.BeginRebuild();
        for (const DrawList::Entry& entry : DrawOrder(scene)) Collect(entry);
        out_.EndRebuild();
    }

private:
    // Returns the order kept in the DrawList, which outlives this builder. The entries hold plain
    // pointers to the drawables, so reusing them relies on the scene's revision changing whenever
    // its set or order of drawables does.
    const std::vector<DrawList::Entry>& DrawOrder(Scene& scene) {
        const std::vector<Behaviour*>& drawables = scene.GetDrawablesInSceneOrder();
        std::vector<DrawList::Entry>& entries = out_.drawOrder_;
        // The scene is compared as well as the revision, since two scenes may stand at the same
        // number.
        if (out_.drawOrderScene_ != &scene || out_.drawOrderRevision_ != scene.GetDrawablesRevision()) {
            // Refilling puts the entries back in scene order; layer and order are filled in by
            // Rank below.
            entries.resize(drawables.size());
            for (size_t i = 0; i < drawables.size(); ++i) {
                entries[i].sceneIndex = static_cast<uint32_t>(i);
                entries[i].drawable = drawables[i];
            }
            out_.drawOrderScene_ = &scene;
            out_.drawOrderRevision_ = scene.GetDrawablesRevision();
        }
        // Ranks on every build, even when the entries were kept, because a layer or an order can
        // change without a new revision.
        for (DrawList::Entry& entry : entries) Rank(entry);
        // Within one layer, order 0 at scene index 9 comes before order 2 at scene index 3; the
        // index only breaks ties.
        auto before = [](const DrawList::Entry& a, const DrawList::Entry& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sceneIndex < b.sceneIndex;
        };
        // Scene indices are unique, so this total order needs no stable sort (which would allocate).
        if (!std::is_sorted(entries.begin(), entries.end(), before))
            std::sort(entries.begin(), entries.end(), before);
        return entries;
    }

    void Collect(const DrawList::Entry& entry) {
        // Begin and the particle loop read layer, order and scene index through this pointer, so
        // it must be set before any Add call below.
        entry_ = &entry;
        // Restarts the item count per drawable: the third item of scene index 3 gets 3 << 32 | 2,
        // which sorts after all items of index 2 and before those of index 4.
        nextParticle_ = 0;
        const Behaviour& behaviour = *entry.drawable;
        const SceneObject& object = behaviour.Object();
        // The static casts below trust the reported kind, so a component must name the kind that
        // matches its class.
        switch (behaviour.GetDrawableKind()) {
            case DrawableKind::Sprite: {
                const auto& sprite = static_cast<const SpriteRenderer&>(behaviour);
                if (sprite.visible) AddSprite(object, sprite);
                break;
            }
            case DrawableKind::Line: {
                const auto& line = static_cast<const LineRenderer&>(behaviour);
                if (line.visible) AddLine(object, line);
                break;
            }
            case DrawableKind::Trail: {
                const auto& trail = static_cast<const TrailRenderer&>(behaviour);
                if (trail.visible) AddTrail(object, trail);
                break;
            }
            case DrawableKind::Text: {
                const auto& text = static_cast<const TextLabel&>(behaviour);
                if (text.visible) AddText(object, text);
                break;
            }
            case DrawableKind::Particles:
                AddParticles(object, static_cast<const ParticleSystem&>(behaviour));
                break;
            case DrawableKind::UIImage:
                AddImage(object, static_cast<const UIImage&>(behaviour));
                break;
            case DrawableKind::UIText:
                AddUIText(object, static_cast<const UIText&>(behaviour));
                break;
            case DrawableKind::None:
                break;
        }
    }

    // Copies the sorting keys into the entry, so that the comparison need not look at the
    // components.
    void Rank(DrawList::Entry& entry) const {
        const Behaviour& behaviour = *entry.drawable;
        switch (behaviour.GetDrawableKind()) {
            case DrawableKind::Sprite:
            case DrawableKind::Line:
            case DrawableKind::Trail:
            case DrawableKind::Text: {
                const auto& renderer = static_cast<const Renderer&>(behaviour);
                entry.layer = LayerIndex(renderer.sortingLayerName, renderer.layerIndex_);
                entry.order = renderer.sortingOrder;
                break;
            }
            case DrawableKind::Particles: {
                const auto& system = static_cast<const ParticleSystem&>(behaviour);
                entry.layer = LayerIndex(system.renderer.sortingLayerName, system.layerIndex_);
                entry.order = system.renderer.sortingOrder;
                break;
            }
            case DrawableKind::UIImage:
            case DrawableKind::UIText:
            case DrawableKind::None:
                // UI items are ordered by scene order alone, the hierarchy order the UI is drawn in.
                entry.layer = DrawItem::uiLayer;
                entry.order = 0;
                break;
        }
    }

    // The drawable's place in the walk, then the item's among its items (a system's particles).
    uint64_t NextSceneOrder() { return uint64_t{entry_->sceneIndex} << 32 | nextParticle_++; }

    int LayerIndex(const std::string& name, NameCache<int>& cache) const {
        return cache.Get(name, layers_, [](const SortingLayers& layers, const std::string& layer) {
            return layers.IndexOf(layer);
        });
    }
    // The result may be null; callers then leave the item's width and height at their fresh
    // values.
    const SpriteInfo* Sprite(const std::string& name, NameCache<const SpriteInfo*>& cache) const {
        return cache.Get(name, sprites_, [](const SpriteCatalog& sprites, const std::string& sprite) {
            return sprites.Find(sprite);
        });
    }

    // UI items are ordered by scene order alone, which is the hierarchy order the UI is drawn in.
    DrawItem* BeginUI(DrawItem::Kind kind, const SceneObject& object, const RectTransform* rect,
                      Color color) {
        // Null tells the caller to add nothing, here for a missing rect and below for a tint that
        // cannot be seen.
        if (!rect) return nullptr;
        const RectTransform::Layout& layout = rect->GetLayout();
        // Multiplies the element's own colour by the layout's: alpha 0.5 under a layout alpha of
        // 0.5 gives 0.25.
        const Color tint{color.r * layout.color.r, color.g * layout.color.g, color.b * layout.color.b,
                         color.a * layout.color.a};
        // Tested before Next is called, since a slot once taken stays in the list.
        if (tint.a <= 0) return nullptr;
        DrawItem& item = out_.Next();
        item.kind = kind;
        item.layer = DrawItem::uiLayer;
        item.sceneOrder = NextSceneOrder();
        item.object = &object;
        item.color = tint;
        item.rect = layout.rect;
        // Texts may overflow their rect; only a clipping ancestor cuts them.
        item.clip = layout.clip;
        item.scale = {layout.scale.x, layout.scale.y, 1};
        return &item;
    }

    void AddImage(const SceneObject& object, const UIImage& image) {
        const RectTransform* rect = image.GetRect();
        // Only images are dropped for an empty rect; a text may still show beyond its own.
        if (!rect || rect->GetLayout().rect.IsEmpty()) return;
        DrawItem* item = BeginUI(DrawItem::Kind::UIImage, object, rect, image.color);
        if (!item) return;
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        // Cuts through the clip and leaves the item's rect whole, so the picture is not squeezed.
        // A rect 200 wide at fill 0.25 keeps its x and is clipped to a width of 50.
        if (fill < 1) {
            Rect filled = item->rect;
            filled.width *= fill;
            item->clip = Rect::Intersect(item->clip, filled);
        }
        item->sprite = image.sprite;
        if (const SpriteInfo* info =
                image.sprite.empty() ? nullptr : Sprite(image.sprite, image.spriteInfo_)) {
            // The catalogue's size goes in unscaled, unlike for a sprite in the world, because the
            // rect already gives the extent on screen.
            item->width = info->width;
            item->height = info->height;
        }
        item->sliced = image.type == UIImage::Type::Sliced;
        item->sliceBorder = std::clamp(image.sliceBorder, 0.0f, 0.5f);
        // A slice size of 20 at a vertical scale of 1.5 gives 30; negative results become 0.
        item->slicePixels = std::max(0.0f, image.sliceSize * item->scale.y);
        item->preserveAspect = image.preserveAspect;
    }

    void AddUIText(const SceneObject& object, const UIText& text) {
        if (text.text.empty()) return;
        // A missing rect needs no test of its own here, as BeginUI answers it with null.
        DrawItem* item = BeginUI(DrawItem::Kind::UIText, object, text.GetRect(), text.color);
        if (!item) return;
        item->text = text.text;
        item->fontSize = text.fontSize * item->scale.y;
        // The alignments travel as plain integers, so renumbering the enumerators changes what
        // readers of the item receive.
        item->alignment = static_cast<int>(text.alignment);
        item->verticalAlignment = static_cast<int>(text.verticalAlignment);
        item->bold = text.bold;
        item->wrap = text.wrap;
        item->shadow = text.shadow;
    }

    // Starts an item for a drawable placed in the world, with the object's position, turn about z
    // and scale. Call it only once the drawable is known to show something, because it takes a
    // slot and a scene order number.
    DrawItem& Begin(DrawItem::Kind kind, const SceneObject& object) {
        DrawItem& item = out_.Next();
        item.kind = kind;
        item.layer = entry_->layer;
        item.order = entry_->order;
        item.sceneOrder = NextSceneOrder();
        item.object = &object;
        item.position = object.GetPosition();
        item.rotationDegrees = object.GetEulerAngles().z;
        item.scale = object.GetLossyScale();
        return item;
    }

    void AddSprite(const SceneObject& object, const SpriteRenderer& renderer) {
        if (renderer.sprite.empty()) return;
        DrawItem& item = Begin(DrawItem::Kind::Sprite, object);
        item.sprite = renderer.sprite;
        item.color = renderer.color;
        if (const SpriteInfo* info = Sprite(renderer.sprite, renderer.spriteInfo_)) {
            // Sizes stay positive and the sign moves into the flips: a sprite 1.5 wide at scale -2
            // becomes 3 wide and mirrored.
            item.width = info->width * std::abs(item.scale.x);
            item.height = info->height * std::abs(item.scale.y);
        }
        // Unequal means exactly one of the two mirrors it; a flipped sprite on a negative scale
        // shows unflipped again.
        item.flipX = renderer.flipX != (item.scale.x < 0);
        item.flipY = renderer.flipY != (item.scale.y < 0);
    }

    void AddText(const SceneObject& object, const TextLabel& label) {
        DrawItem& item = Begin(DrawItem::Kind::Text, object);
        item.text = label.text;
        item.color = label.color;
        // The absolute value keeps the font size from going negative on a mirrored object.
        item.fontSize = label.fontSize * std::abs(item.scale.y);
        item.alignment = static_cast<int>(label.alignment);
    }

    void AddLine(const SceneObject& object, const LineRenderer& line) {
        const std::vector<Vector3>& positions = line.GetPositions();
        // One point makes no line. Two or more also keep the divisor size - 1 below from being
        // zero.
        if (positions.size() < 2) return;
        DrawItem& item = Begin(DrawItem::Kind::Line, object);
        item.sprite = line.texture;
        item.color = line.startColor;
        if (line.useWorldSpace) {
            item.points.assign(positions.begin(), positions.end());
        } else {
            // Taken once for all points; the lengths below are then measured in world space in
            // both cases.
            const Matrix4 toWorld = object.LocalToWorld();
            for (Vector3 p : positions) item.points.push_back(toWorld.TransformPoint(p));
        }
        // Colour and width run along the length, so a bend point halfway draws halfway between.
        float total = 0;
        // A first pass finds the whole length, which the second needs to turn the distance covered
        // into a fraction.
        for (size_t i = 1; i < item.points.size(); ++i)
            total += Vector3::Distance(item.points[i - 1], item.points[i]);
        float along = 0;
        for (size_t i = 0; i < item.points.size(); ++i) {
            if (i > 0) along += Vector3::Distance(item.points[i - 1], item.points[i]);
            // Points at 0, 1 and 4 along a line give t = 0, 0.25 and 1. When all points coincide
            // the length is 0, so the index decides instead: three points give 0, 0.5 and 1.
            const float t = total > 0 ? along / total : static_cast<float>(i) / (item.points.size() - 1);
            item.pointColors.push_back(Color::Lerp(line.startColor, line.endColor, t));
            item.pointWidths.push_back(line.startWidth + (line.endWidth - line.startWidth) * t);
        }
    }

    void AddTrail(const SceneObject& object, const TrailRenderer& trail) {
        const std::deque<TrailPoint>& points = trail.GetPoints();
        if (points.size() < 2) return;
        DrawItem& item = Begin(DrawItem::Kind::Trail, object);
        item.color = trail.startColor;
        // From the head (newest, start values) to the tail, fading with each point's age.
        const double now = points.back().time;
        // Points are stored oldest first, so walking backwards starts at the head. Its age is 0,
        // because ages count from the newest point and not from the clock.
        for (auto point = points.rbegin(); point != points.rend(); ++point) {
            // Subtracts in double and narrows only the small difference, which keeps short ages
            // exact when the times are large.
            const float age = static_cast<float>(now - point->time);
            // With a trail time of 2, a point 0.5 older than the head gets t = 0.25. A time of
            // zero or less cannot divide, so each point takes the end values.
            const float t = trail.time > 0 ? std::clamp(age / trail.time, 0.0f, 1.0f) : 1.0f;
            item.points.push_back(point->position);
            item.pointColors.push_back(Color::Lerp(trail.startColor, trail.endColor, t));
            item.pointWidths.push_back(trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        }
    }

    void AddParticles(const SceneObject& object, const ParticleSystem& system) {
        for (const Particle& particle : system.GetParticles()) {
            // Goes to Next directly instead of Begin, which would copy the emitter's turn and
            // scale; both keep their fresh values here.
            DrawItem& item = out_.Next();
            item.kind = DrawItem::Kind::Particle;
            item.layer = entry_->layer;
            item.order = entry_->order;
            item.sceneOrder = NextSceneOrder();
            item.object = &object;
            item.sprite = system.sprite;
            // Particles live in world space: neither the emitter's turn nor its scale applies.
            item.position = particle.position;
            item.color = particle.color;
            item.width = particle.size;
            item.height = particle.size;
        }
    }

    const SortingLayers& layers_;
    const SpriteCatalog& sprites_;
    DrawList& out_;
    // Points into the DrawList's cached order and is set by Collect; null until the first entry is
    // collected.
    const DrawList::Entry* entry_ = nullptr;
    uint32_t nextParticle_ = 0;
};

// The builder lasts for this call only. What carries over between frames lives in `out` and in the
// components' lookup caches, so passing the same list again is what lets storage and order be
// reused.
void BuildDrawList(Scene& scene, const SortingLayers& layers, const SpriteCatalog& sprites, DrawList& out) {
    DrawListBuilder(layers, sprites, out).Build(scene);
}

}  // namespace chipfall
