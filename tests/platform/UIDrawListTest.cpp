/*
 * Checks which objects a frame puts on the draw list, in what order, and with what colour, clip,
 * rectangle and font size. Each test builds a small hierarchy with Rect() and Image(), calls
 * Drawn() to step one frame and collect the names, then looks single items up with ItemOf().
 * ItemOf() steps nothing, so after a behaviour is changed a frame has to be stepped before the
 * effect can be read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Animation.h"
#include "platform/DrawList.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {
namespace {

class UIDrawing : public ::testing::Test {
protected:
    // A new rect is stretched over its parent, or over the screen when it has none, so a test that
    // cares about size has to set it afterwards.
    RectTransform& Rect(const std::string& name, SceneObject* parent = nullptr) {
        RectTransform& rect = scene.CreateObject(name, parent).AddBehaviour<RectTransform>();
        rect.Stretch();
        return rect;
    }
    UIImage& Image(const std::string& name, SceneObject* parent = nullptr) {
        return Rect(name, parent).Object().AddBehaviour<UIImage>();
    }
    // The frame is stepped before the list is read, so this call counts as one frame in a test
    // that watches an animation.
    std::vector<std::string> Drawn() {
        engine.StepFrame();
        std::vector<std::string> names;
        for (const DrawItem& item : list.items) names.push_back(item.object->GetName());
        return names;
    }
    // The result refers into the engine's list, so it is looked up again after a later frame. A
    // missing name throws, which ends the test at once instead of comparing a made-up item.
    const DrawItem& ItemOf(const std::string& name) {
        for (const DrawItem& item : list.items) {
            if (item.object->GetName() == name) return item;
        }
        throw std::runtime_error(name + " is not drawn");
    }

    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    const DrawList& list = engine.GetEngine().GetDrawList();
};

TEST_F(UIDrawing, TheUIComesAfterEveryWorldLayerInHierarchyOrder) {
    engine.GetEngine().GetSortingLayers().Define({"Default", "Chips", "UI"});
    // A panel created before the board still draws over it.
    UIImage& panel = Image("Panel");
    Image("Title", &panel.Object());
    UIImage& button = Image("Button", &panel.Object());
    scene.CreateObject("Label", &button.Object()).AddBehaviour<RectTransform>();
    button.Object().GetChild(0).AddBehaviour<UIText>().text = "Play";
    Image("Footer", &panel.Object());
    SceneObject& chip = scene.CreateObject("Chip");
    auto& sprite = chip.AddBehaviour<SpriteRenderer>();
    sprite.sprite = "Chip_Red";
    sprite.sortingLayerName = "UI";  // the world's top layer is still under the screen's UI
    sprite.sortingOrder = 1000;
    Image("Popup");

    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"Chip", "Panel", "Title", "Button", "Label", "Footer", "Popup"}));
    EXPECT_EQ(ItemOf("Label").kind, DrawItem::Kind::UIText);
    EXPECT_EQ(ItemOf("Panel").kind, DrawItem::Kind::UIImage);

    button.Object().SetActive(false);
    // Moved to the last place among the roots, Panel now follows Popup and takes its children
    // along.
    panel.Object().SetSiblingIndex(scene.GetRootCount() - 1);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Chip", "Popup", "Panel", "Title", "Footer"}))
        << "an inactive object draws nothing, children included; siblings draw in their order";
}

TEST_F(UIDrawing, ColourAndAlphaMultiplyDownTheHierarchy) {
    RectTransform& panel = Rect("Panel");
    panel.color = {1, 1, 1, 0.5f};
    UIImage& background = panel.Object().AddBehaviour<UIImage>();
    background.color = {0.2f, 0.4f, 0.6f, 1};
    UIImage& icon = Image("Icon", &panel.Object());
    icon.GetRect()->color = {0.5f, 1, 1, 0.5f};
    icon.color = {1, 1, 1, 0.8f};
    UIText& label = Rect("Label", &icon.Object()).Object().AddBehaviour<UIText>();
    label.text = "3";
    label.color = {1, 0, 0, 1};
    Drawn();
    EXPECT_EQ(ItemOf("Panel").color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // Icon's alpha is the panel rect's 0.5, its own rect's 0.5 and its image's 0.8 multiplied:
    // 0.2. Label gets 0.25, as the 0.8 stops at the image.
    EXPECT_EQ(ItemOf("Icon").color, (Color{0.5f, 1, 1, 0.5f * 0.5f * 0.8f}));
    EXPECT_EQ(ItemOf("Label").color, (Color{0.5f, 0, 0, 0.25f}))
        << "the image's own colour is not its children's";

    panel.color.a = 0;
    EXPECT_EQ(Drawn(), std::vector<std::string>{}) << "a panel faded out draws nothing";
}

TEST_F(UIDrawing, AFillCutsTheImageFromTheLeftAndAClippingRectCutsItsChildren) {
    engine.GetEngine().GetInput().SetScreenSize(1000, 1000);
    UIImage& bar = Image("Bar");
    // Stretch takes insets from the left, bottom, right and top: 1000 - 100 - 100 leaves 800
    // across, and 1000 - 400 - 500 leaves 100 up.
    bar.GetRect()->Stretch(100, 400, 100, 500);  // 800 × 100 from (100, 400)
    bar.fillAmount = 0.25f;
    RectTransform& viewport = Rect("Viewport");
    viewport.Stretch(0, 0, 0, 800);  // the bottom 200 pixels
    viewport.clipChildren = true;
    UIText& row = Rect("Row", &viewport.Object()).Object().AddBehaviour<UIText>();
    row.text = "Level 7";
    Drawn();
    const DrawItem& fill = ItemOf("Bar");
    EXPECT_EQ(fill.rect, (chipfall::Rect{100, 400, 800, 100})) << "the picture keeps its place and size";
    EXPECT_FLOAT_EQ(fill.clip.Max().x, 300);
    EXPECT_EQ(ItemOf("Row").clip, (chipfall::Rect{0, 0, 1000, 200}));

    bar.fillAmount = 0;
    Drawn();
    // The item is still listed at zero fill, or ItemOf would throw; only its clip is empty.
    EXPECT_TRUE(ItemOf("Bar").clip.IsEmpty()) << "an empty bar shows nothing of its picture";
}

TEST_F(UIDrawing, TextSizeIsInPixelsOfTheScaledCanvas) {
    engine.GetEngine().GetCanvas().referenceResolution = {1080, 1920};
    engine.GetEngine().GetInput().SetScreenSize(540, 960);
    RectTransform& panel = Rect("Panel");
    UIText& text = Rect("Score", &panel.Object()).Object().AddBehaviour<UIText>();
    text.text = "1200";
    text.fontSize = 60;
    Drawn();
    // Both 540 / 1080 and 960 / 1920 give 0.5, so 60 becomes 30; the panel's scale of 1.5 then
    // makes it 45.
    EXPECT_FLOAT_EQ(ItemOf("Score").fontSize, 30) << "half the reference screen";
    panel.Object().SetLocalScale({1.5f, 1.5f, 1});
    Drawn();
    EXPECT_FLOAT_EQ(ItemOf("Score").fontSize, 45) << "a scaled panel draws its text larger, not stretched";
}

TEST_F(UIDrawing, APanelClipSlidesScalesAndFadesThePanelWithItsChildrenOnUnscaledTime) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Show";
    clip->length = 0.5f;
    clip->AddCurve("", AnimationClip::Property::PositionY, {{0, -1000}, {0.5f, 0}});
    clip->AddCurve("", AnimationClip::Property::ScaleX, {{0, 0.5f}, {0.5f, 1}});
    clip->AddCurve("", AnimationClip::Property::ScaleY, {{0, 0.5f}, {0.5f, 1}});
    clip->AddCurve("", AnimationClip::Property::ColorA, {{0, 0}, {0.5f, 1}});
    RectTransform& panel = Rect("Panel");
    panel.Stretch(0, 0, 0, 0);
    panel.anchorMin = panel.anchorMax = {0.5f, 0.5f};
    panel.sizeDelta = {800, 600};
    panel.Object().AddBehaviour<UIImage>();
    Image("Button", &panel.Object());
    auto& animation = panel.Object().AddBehaviour<Animation>();
    animation.clips.push_back(clip);
    animation.useUnscaledTime = true;
    // Only an animation on unscaled time can move now, so the halfway values below also prove that
    // the flag is obeyed.
    engine.GetEngine().GetTime().SetTimeScale(0);  // the game is paused behind the popup

    animation.Play("Show");
    engine.StepFrames(14);
    Drawn();  // the fifteenth frame: a quarter of a second, halfway
    const DrawItem& half = ItemOf("Button");
    EXPECT_NEAR(half.color.a, 0.5f, 1e-4f);
    // Halfway between 0.5 and 1 the scale is 0.75, and the button, stretched over the panel,
    // shares it: 600 wide.
    EXPECT_NEAR(half.rect.width, 800 * 0.75f, 0.01f);
    EXPECT_NEAR(half.rect.Center().y, 960 - 500, 0.01f) << "the slide is in the parent's units, unscaled";
    // With the frame in Drawn() this is well past the clip's 30 frames, so the last keys must
    // hold: full alpha, and 800 × 600 centred on (540, 960).
    engine.StepFrames(30);
    Drawn();
    const DrawItem& shown = ItemOf("Button");
    EXPECT_EQ(shown.color.a, 1);
    EXPECT_EQ(shown.rect, (chipfall::Rect{140, 660, 800, 600}));
}

}  // namespace
}  // namespace chipfall
