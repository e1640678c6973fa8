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

void DrawList::Clear() {
    // Backwards, so that Add hands each slot of a scene that did not change its own storage back.
    for (auto item = items.rbegin(); item != items.rend(); ++item) spare_.push_back(std::move(*item));
    items.clear();
}

DrawItem& DrawList::Add() {
    if (spare_.empty()) return items.emplace_back();
    DrawItem& item = items.emplace_back(std::move(spare_.back()));
    spare_.pop_back();
    // Fresh values, but the point buffers keep their capacity.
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
    return item;
}

namespace {

class Builder {
public:
    Builder(const SortingLayers& layers, const SpriteCatalog& sprites, DrawList& out)
        : layers_(layers), sprites_(sprites), out_(out) {}

    void Visit(const SceneObject& object) {
        // An inactive object hides its whole subtree.
        if (!object.IsActiveInHierarchy()) return;
        for (size_t i = 0; i < object.GetBehaviourCount(); ++i) Collect(object, object.GetBehaviourAt(i));
        for (size_t i = 0; i < object.GetChildCount(); ++i) Visit(object.GetChild(i));
    }

private:
    void Collect(const SceneObject& object, const Behaviour& behaviour) {
        if (const auto* renderer = dynamic_cast<const Renderer*>(&behaviour)) {
            if (!renderer->IsDrawn()) return;
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer)) {
                AddSprite(object, *sprite);
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
                AddLine(object, *line);
            } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(renderer)) {
                AddTrail(object, *trail);
            } else if (const auto* text = dynamic_cast<const TextLabel*>(renderer)) {
                AddText(object, *text);
            }
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&behaviour)) {
            if (particles->IsActiveAndEnabled()) AddParticles(object, *particles);
        } else if (const auto* widget = dynamic_cast<const UIWidget*>(&behaviour)) {
            if (!widget->IsActiveAndEnabled()) return;
            if (const auto* image = dynamic_cast<const UIImage*>(widget)) {
                AddImage(object, *image);
            } else if (const auto* text = dynamic_cast<const UIText*>(widget)) {
                AddUIText(object, *text);
            }
        }
    }

    // UI items are ordered by scene order alone, which is the hierarchy order the UI is drawn in.
    DrawItem* BeginUI(DrawItem::Kind kind, const SceneObject& object, const RectTransform* rect,
                      Color color) {
        if (!rect) return nullptr;
        const RectTransform::Layout& layout = rect->GetLayout();
        const Color tint{color.r * layout.color.r, color.g * layout.color.g, color.b * layout.color.b,
                         color.a * layout.color.a};
        if (tint.a <= 0) return nullptr;
        DrawItem& item = out_.Add();
        item.kind = kind;
        item.layer = DrawItem::uiLayer;
        item.sceneOrder = nextSceneOrder_++;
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
        if (!rect || rect->GetLayout().rect.IsEmpty()) return;
        DrawItem* item = BeginUI(DrawItem::Kind::UIImage, object, rect, image.color);
        if (!item) return;
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill < 1) {
            Rect filled = item->rect;
            filled.width *= fill;
            item->clip = Rect::Intersect(item->clip, filled);
        }
        item->sprite = image.sprite;
        if (const SpriteInfo* info = image.sprite.empty() ? nullptr : sprites_.Find(image.sprite)) {
            item->width = info->width;
            item->height = info->height;
        }
        item->sliced = image.type == UIImage::Type::Sliced;
        item->sliceBorder = std::clamp(image.sliceBorder, 0.0f, 0.5f);
        item->slicePixels = std::max(0.0f, image.sliceSize * item->scale.y);
        item->preserveAspect = image.preserveAspect;
    }

    void AddUIText(const SceneObject& object, const UIText& text) {
        if (text.text.empty()) return;
        DrawItem* item = BeginUI(DrawItem::Kind::UIText, object, text.GetRect(), text.color);
        if (!item) return;
        item->text = text.text;
        item->fontSize = text.fontSize * item->scale.y;
        item->alignment = static_cast<int>(text.alignment);
        item->verticalAlignment = static_cast<int>(text.verticalAlignment);
        item->bold = text.bold;
        item->wrap = text.wrap;
        item->shadow = text.shadow;
    }

    DrawItem& Begin(DrawItem::Kind kind, const SceneObject& object, const std::string& layer, int order) {
        DrawItem& item = out_.Add();
        item.kind = kind;
        item.layer = layers_.IndexOf(layer);
        item.order = order;
        item.sceneOrder = nextSceneOrder_++;
        item.object = &object;
        item.position = object.GetPosition();
        item.rotationDegrees = object.GetEulerAngles().z;
        item.scale = object.GetLossyScale();
        return item;
    }

    void AddSprite(const SceneObject& object, const SpriteRenderer& renderer) {
        if (renderer.sprite.empty()) return;
        DrawItem& item =
            Begin(DrawItem::Kind::Sprite, object, renderer.sortingLayerName, renderer.sortingOrder);
        item.sprite = renderer.sprite;
        item.color = renderer.color;
        if (const SpriteInfo* info = sprites_.Find(renderer.sprite)) {
            item.width = info->width * std::abs(item.scale.x);
            item.height = info->height * std::abs(item.scale.y);
        }
        item.flipX = renderer.flipX != (item.scale.x < 0);
        item.flipY = renderer.flipY != (item.scale.y < 0);
    }

    void AddText(const SceneObject& object, const TextLabel& label) {
        DrawItem& item = Begin(DrawItem::Kind::Text, object, label.sortingLayerName, label.sortingOrder);
        item.text = label.text;
        item.color = label.color;
        item.fontSize = label.fontSize * std::abs(item.scale.y);
        item.alignment = static_cast<int>(label.alignment);
    }

    void AddLine(const SceneObject& object, const LineRenderer& line) {
        const std::vector<Vector3>& positions = line.GetPositions();
        if (positions.size() < 2) return;
        DrawItem& item = Begin(DrawItem::Kind::Line, object, line.sortingLayerName, line.sortingOrder);
        item.sprite = line.texture;
        item.color = line.startColor;
        if (line.useWorldSpace) {
            item.points.assign(positions.begin(), positions.end());
        } else {
            const Matrix4 toWorld = object.LocalToWorld();
            for (Vector3 p : positions) item.points.push_back(toWorld.TransformPoint(p));
        }
        // Colour and width run along the length, so a bend point halfway draws halfway between.
        float total = 0;
        for (size_t i = 1; i < item.points.size(); ++i)
            total += Vector3::Distance(item.points[i - 1], item.points[i]);
        float along = 0;
        for (size_t i = 0; i < item.points.size(); ++i) {
            if (i > 0) along += Vector3::Distance(item.points[i - 1], item.points[i]);
            const float t = total > 0 ? along / total : static_cast<float>(i) / (item.points.size() - 1);
            item.pointColors.push_back(Color::Lerp(line.startColor, line.endColor, t));
            item.pointWidths.push_back(line.startWidth + (line.endWidth - line.startWidth) * t);
        }
    }

    void AddTrail(const SceneObject& object, const TrailRenderer& trail) {
        const std::deque<TrailPoint>& points = trail.GetPoints();
        if (points.size() < 2) return;
        DrawItem& item = Begin(DrawItem::Kind::Trail, object, trail.sortingLayerName, trail.sortingOrder);
        item.color = trail.startColor;
        // From the head (newest, start values) to the tail, fading with each point's age.
        const double now = points.back().time;
        for (auto point = points.rbegin(); point != points.rend(); ++point) {
            const float age = static_cast<float>(now - point->time);
            const float t = trail.time > 0 ? std::clamp(age / trail.time, 0.0f, 1.0f) : 1.0f;
            item.points.push_back(point->position);
            item.pointColors.push_back(Color::Lerp(trail.startColor, trail.endColor, t));
            item.pointWidths.push_back(trail.startWidth + (trail.endWidth - trail.startWidth) * t);
        }
    }

    void AddParticles(const SceneObject& object, const ParticleSystem& system) {
        const int layer = layers_.IndexOf(system.renderer.sortingLayerName);
        for (const Particle& particle : system.GetParticles()) {
            DrawItem& item = out_.Add();
            item.kind = DrawItem::Kind::Particle;
            item.layer = layer;
            item.order = system.renderer.sortingOrder;
            item.sceneOrder = nextSceneOrder_++;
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
    uint64_t nextSceneOrder_ = 0;
};

}  // namespace

void BuildDrawList(Scene& scene, const SortingLayers& layers, const SpriteCatalog& sprites, DrawList& out) {
    out.Clear();
    Builder builder(layers, sprites, out);
    for (size_t i = 0; i < scene.GetRootCount(); ++i) builder.Visit(scene.GetRoot(i));
    // Scene orders are unique, so this total order needs no stable sort (which would allocate).
    std::sort(out.items.begin(), out.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sceneOrder < b.sceneOrder;
    });
}

}  // namespace chipfall
