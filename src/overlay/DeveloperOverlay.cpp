/*
 * Builds and refreshes a panel of text rows and action buttons drawn over the game.
 * AddDeveloperOverlay creates its object switched off, and the first OnEnable builds the panel.
 * From then on OnEnable and LateUpdate both run Refresh, which gathers Facts, has ListOverlayLines
 * turn them into lines, writes those into rows made on demand, and fits the panel's height and
 * scale to them. The buttons act through `actions`, which Refresh also asks whether a level can be
 * ended or a hint shown. Showing and hiding is just the object's active state, so the built panel
 * is kept in between.
 */
#include "overlay/DeveloperOverlay.h"

#include <algorithm>
#include <string>

#include "board/LevelProfile.h"
#include "content/FieldLayout.h"
#include "content/HeadlessGame.h"
#include "content/PageWidgets.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {

namespace {

// Canvas units of the reference screen. The panel stands at the top left, below the level
// screen's readouts (which it leaves in view), narrow enough to leave most of the board in view.
constexpr Vector2 panelCorner{16, -FieldLayout::hud.End()};
constexpr float panelWidth = 640;
constexpr float padding = 14;
constexpr float lineHeight = 38;
constexpr float fontSize = 27;
// On small screens the panel grows past the reference layout so that its text stays readable.
constexpr float minimumTextPixels = 13;
// Names take the left part of a line, values the right.
constexpr float nameShare = 0.62f;
// One row of buttons along the top, where it covers the least of the board.
constexpr float buttonHeight = 60;
constexpr float buttonGap = 8;
constexpr float captionSize = 23;

constexpr Color panelColour{0.01f, 0.01f, 0.05f, 0.6f};
constexpr Color headingColour{1.0f, 0.84f, 0.35f, 1};
constexpr Color nameColour{0.78f, 0.80f, 0.90f, 1};
constexpr Color valueColour{1, 1, 1, 1};
constexpr Color buttonColour{0.22f, 0.24f, 0.36f, 0.92f};

const std::string objectPrefix = "DeveloperOverlay";

// Assigns only when the text differs, so an unchanged line leaves its label untouched from frame
// to frame.
void SetText(UIText* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// Makes a text filling the part of `parent` between the two anchors. With sizeDelta at zero the
// size comes from the anchors alone, so the text follows its parent. The colour is left to the
// caller.
UIText& AddLine(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                UIText::Alignment alignment) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    RectTransform& rect = object.AddBehaviour<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = {0, 0};
    UIText& text = object.AddBehaviour<UIText>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.bold = false;
    return text;
}

}  // namespace

void DeveloperOverlay::Show() {
    Object().SetActive(true);
}

void DeveloperOverlay::Hide() {
    Object().SetActive(false);
}

void DeveloperOverlay::Toggle() {
    // Flips the object's own flag, while IsShown also needs its parents active; under a
    // switched-off parent the two can differ.
    Object().SetActive(!Object().IsActiveSelf());
}

bool DeveloperOverlay::IsShown() const {
    return Object().IsActiveInHierarchy();
}

void DeveloperOverlay::SetDrawFacts(double frameSeconds, int framesPerDraw) {
    frameSeconds_ = frameSeconds;
    framesPerDraw_ = framesPerDraw;
}

// Searches the captions that Build stored, so before the overlay is first enabled it finds
// nothing.
UIButton* DeveloperOverlay::FindButton(std::string_view caption) const {
    for (const auto& [name, button] : buttons_) {
        if (name == caption) return button.Get();
    }
    return nullptr;
}

void DeveloperOverlay::OnEnable() {
    if (!built_) Build();
    // The panel is whole in the very frame it appears.
    Refresh();
}

void DeveloperOverlay::LateUpdate() {
    Refresh();
}

OverlayFacts DeveloperOverlay::Facts() const {
    OverlayFacts facts;
    // Without draw facts (framesPerDraw_ at 0 or below) the engine's own frame time stands in, as
    // one frame per draw. It is the unscaled time, so a paused game clock does not distort it.
    if (framesPerDraw_ > 0) {
        facts.frameSeconds = frameSeconds_;
        facts.framesPerDraw = framesPerDraw_;
    } else {
        facts.frameSeconds = GetTime().GetUnscaledDeltaTime();
        facts.framesPerDraw = 1;
    }
    facts.seed = seed;
    if (const LevelProfile* level = LevelProfile::main) {
        facts.levelNumber = level->level;
        const auto file = levelFiles.find(level->level);
        // A level with no entry in `levelFiles` keeps the default file name of OverlayFacts.
        if (file != levelFiles.end()) facts.levelFile = file->second;
    }
    return facts;
}

void DeveloperOverlay::Build() {
    // Guards against a second Build when the panel is hidden and shown again, which would add
    // every button twice.
    built_ = true;
    SceneObject& panel = Object();
    RectTransform& rect = RectOf(panel);
    // Anchor and pivot both sit at the top left, so when Refresh changes the height or scale, the
    // panel grows down and to the right and its corner stays put.
    rect.SetAnchors({0, 1});
    rect.pivot = {0, 1};
    rect.anchoredPosition = panelCorner;
    rect.sizeDelta = {panelWidth, 0};
    UIImage& shade = panel.AddBehaviour<UIImage>();
    shade.color = panelColour;
    // The panel lets presses through to the game; only its buttons take them.
    shade.raycastTarget = false;

    SceneObject& rows = GetScene().CreateObject(objectPrefix + "Rows", &panel);
    RectTransform& rowsRect = rows.AddBehaviour<RectTransform>();
    rowsRect.anchorMin = {0, 1};
    rowsRect.anchorMax = {1, 1};
    rowsRect.pivot = {0.5f, 1};
    // The rows begin below the button bar and its padding: 14 + 60 + 14 = 88 units under the
    // panel's top. The box is 640 − 28 = 612 units wide, and its height follows in Refresh.
    rowsRect.anchoredPosition = {0, -(padding + buttonHeight + padding)};
    rowsRect.sizeDelta = {-2 * padding, 0};
    rowsBox_ = &rows;

    SceneObject& bar = GetScene().CreateObject(objectPrefix + "Actions", &panel);
    RectTransform& barRect = bar.AddBehaviour<RectTransform>();
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    barRect.pivot = {0.5f, 1};
    barRect.anchoredPosition = {0, -padding};
    barRect.sizeDelta = {-2 * padding, buttonHeight};

    // The handlers hold a pointer to `actions`, not a copy, so it must outlive the buttons. They
    // ignore the returned bool: a press that comes when the level cannot be ended changes nothing.
    DeveloperActions* acts = &actions;
    const std::pair<std::string_view, std::function<void()>> choices[] = {
        {winCaption, [acts] { acts->WinLevel(); }},
        {loseCaption, [acts] { acts->LoseLevel(); }},
        {hintCaption, [acts] { acts->ShowHint(); }},
        {itemsCaption, [acts] { acts->AddItems(); }},
        {unlockCaption, [acts] { acts->UnlockLevels(); }},
    };
    const float count = static_cast<float>(std::size(choices));
    // Shares the bar's width after the gaps are taken out: with five buttons (640 − 28 − 32) / 5 =
    // 116 units. They start at 0, 124, 248, 372 and 496, and the last ends at 612, the bar's right
    // edge.
    const float width = (panelWidth - 2 * padding - (count - 1) * buttonGap) / count;
    for (size_t i = 0; i < std::size(choices); ++i) {
        Place place;
        place.anchor = {0, 1};
        place.pivot = {0, 1};
        place.size = {width, buttonHeight};
        place.position = {static_cast<float>(i) * (width + buttonGap), 0};
        SceneObject& object = AddBox(bar, objectPrefix + "Button" + std::string(choices[i].first), place);
        object.AddBehaviour<UIImage>().color = buttonColour;
        UIButton& button = object.AddBehaviour<UIButton>();
        button.onClick = choices[i].second;
        UIText& caption = AddLine(object, objectPrefix + "Caption" + std::to_string(i), {0, 0}, {1, 1},
                                  UIText::Alignment::Center);
        caption.text = std::string(choices[i].first);
        caption.bold = true;
        caption.fontSize = captionSize;
        caption.color = valueColour;
        buttons_.emplace_back(choices[i].first, &button);
    }
}

// Creates rows up to `index` and keeps them for later refreshes. Row i hangs i × lineHeight below
// the top of the rows box, so row 2 starts 76 units down.
DeveloperOverlay::Row& DeveloperOverlay::RowAt(size_t index) {
    while (rows_.size() <= index) {
        const size_t i = rows_.size();
        SceneObject& object = GetScene().CreateObject(objectPrefix + "Row" + std::to_string(i), rowsBox_.Get());
        RectTransform& rect = object.AddBehaviour<RectTransform>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.anchoredPosition = {0, -static_cast<float>(i) * lineHeight};
        rect.sizeDelta = {0, lineHeight};
        Row row;
        row.object = &object;
        row.name = &AddLine(object, objectPrefix + "Name" + std::to_string(i), {0, 0}, {nameShare, 1},
                            UIText::Alignment::Left);
        row.value = &AddLine(object, objectPrefix + "Value" + std::to_string(i), {nameShare, 0}, {1, 1},
                             UIText::Alignment::Right);
        row.value->color = valueColour;
        rows_.push_back(std::move(row));
    }
    return rows_[index];
}

// Rows are filled first, then the panel is sized from the number of lines, then the buttons and
// the drawing order are brought up to date.
void DeveloperOverlay::Refresh() {
    ListOverlayLines(Facts(), GetEngine().GetOverlay(), lines_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const OverlayLine& line = lines_[i];
        Row& row = RowAt(i);
        // An earlier refresh with fewer lines may have switched this row off.
        if (SceneObject* object = row.object.Get()) object->SetActive(true);
        if (UIText* name = row.name.Get()) {
            // Set on each refresh because the same row can hold a heading now and a plain line
            // later, when the list changes.
            name->bold = line.heading;
            name->color = line.heading ? headingColour : nameColour;
        }
        SetText(row.name.Get(), line.name);
        SetText(row.value.Get(), line.value);
    }
    // Rows beyond the current list are hidden rather than destroyed, ready for a longer list.
    for (size_t i = lines_.size(); i < rows_.size(); ++i) {
        if (SceneObject* object = rows_[i].object.Get()) object->SetActive(false);
    }
    const float rowsHeight = static_cast<float>(lines_.size()) * lineHeight;
    if (RectTransform* rows = rowsBox_ ? rowsBox_->GetBehaviour<RectTransform>() : nullptr)
        rows->sizeDelta.y = rowsHeight;
    // The height covers the button bar, the rows and three paddings: ten lines give 14 + 60 + 14 +
    // 380 + 14 = 482 units.
    RectOf(Object()).sizeDelta.y = padding + buttonHeight + padding + rowsHeight + padding;
    const float pixelsPerUnit = GetEngine().GetCanvas().GetScaleFactor(GetEngine().GetInput());
    // At 0.4 pixels per unit the 27-unit text would be 10.8 pixels high, so the panel is scaled by
    // 13 / 10.8, about 1.2. At 0.5 it is 13.5 pixels high, and the lower bound of 1 keeps the
    // panel from shrinking.
    const float grow = std::max(1.0f, minimumTextPixels / (fontSize * pixelsPerUnit));
    if (Object().GetLocalScale().x != grow) Object().SetLocalScale({grow, grow, 1});

    const bool canEnd = actions.CanEndLevel();
    const bool canHint = actions.CanShowHint();
    for (const auto& [caption, button] : buttons_) {
        UIButton* widget = button.Get();
        if (!widget) continue;
        // Only win, lose and hint depend on the level's state; the items and unlock buttons are
        // left as they are.
        if (caption == winCaption || caption == loseCaption) widget->interactable = canEnd;
        if (caption == hintCaption) widget->interactable = canHint;
    }
    KeepOnTop();
}

void DeveloperOverlay::KeepOnTop() {
    // Whatever took the top of the UI since (an advert shown over the game) goes under the panel.
    SceneObject& panel = Object();
    // The panel itself lies in the scene, so there is at least one root and the subtraction cannot
    // wrap. A panel placed under a parent is not moved.
    const size_t last = GetScene().GetRootCount() - 1;
    if (!panel.GetParent() && panel.GetSiblingIndex() != last) panel.SetSiblingIndex(last);
}

DeveloperOverlay& AddDeveloperOverlay(Engine& engine, const GameScene& game) {
    SceneObject& root = engine.GetScene().CreateObject(objectPrefix);
    // Off before anything is added: nothing of it comes alive until it is first shown.
    root.SetActive(false);
    root.AddBehaviour<RectTransform>();
    return root.AddBehaviour<DeveloperOverlay>(engine, game);
}

DeveloperOverlay& ShowDeveloperOverlay(HeadlessGame& run, uint64_t seed, const std::filesystem::path& levelFile) {
    Engine& engine = run.GetEngine().GetEngine();
    DeveloperOverlay& overlay = AddDeveloperOverlay(engine, run.GetGame());
    // Seed and file name go in before Show, because enabling the object fills the rows at once.
    // The file is stored under the current level's number, so another level does not show it.
    overlay.seed = seed;
    overlay.levelFiles[run.GetLevel().level] = levelFile.filename().string();
    overlay.Show();
    return overlay;
}

}  // namespace chipfall
