// PageScene: a headless engine with a page server and panels made to order — with or without
// clips of a chosen length — for tests of pages, panels and pause markers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/SceneObject.h"
#include "screens/CPanel.h"
#include "screens/UIServer.h"

namespace chipfall::testing {

class PageScene {
public:
    explicit PageScene(double step = HeadlessEngine::defaultStep) : engine(1, step) {
        root = &engine.GetScene().CreateObject("UI");
        server = &root->AddBehaviour<UIServer>();
        server->requiredPages.clear();
    }

    // A panel whose show and hide clips (when their length is above 0) move it up from y = -1 to
    // y = 0 and back down.
    CPanel& AddPanel(const std::string& name, float showLength = 0, float hideLength = 0) {
        SceneObject& object = engine.GetScene().CreateObject(name, root);
        object.SetActive(false);
        auto& animation = object.AddBehaviour<Animation>();
        CPanel& panel = object.AddBehaviour<CPanel>();
        if (showLength > 0) {
            animation.clips.push_back(Slide(name + "Show", showLength, -1, 0));
            panel.show = name + "Show";
        }
        if (hideLength > 0) {
            animation.clips.push_back(Slide(name + "Hide", hideLength, 0, -1));
            panel.hide = name + "Hide";
        }
        return panel;
    }

    void AddPage(std::string name, std::vector<std::string> panels) {
        server->pages.push_back({std::move(name), std::move(panels)});
    }

    static bool Shown(const CPanel& panel) { return panel.Object().IsActiveSelf(); }

    // Steps until no panel clip plays; the frames it took, or -1 past the cap.
    int FramesUntilClipsEnd(int cap = 600) {
        for (int frames = 1; frames <= cap; ++frames) {
            engine.StepFrame();
            if (CPanel::uiAnimation == 0) return frames;
        }
        return -1;
    }

    HeadlessEngine engine;
    SceneObject* root = nullptr;
    UIServer* server = nullptr;

private:
    static std::shared_ptr<const AnimationClip> Slide(std::string name, float length, float from, float to) {
        AnimationClip clip;
        clip.name = std::move(name);
        clip.length = length;
        clip.AddCurve("", AnimationClip::Property::PositionY, {{0, from}, {length, to}});
        return std::make_shared<const AnimationClip>(std::move(clip));
    }
};

}  // namespace chipfall::testing
