/*
 * Tests the registry that hands out copies of named template objects. The fixture keeps its
 * templates under an inactive holder, and activating the registry's own object moves the filled
 * list into the map by name. Requests then copy a template into the scene, and the positioned
 * forms also record the copy in zObj. Failed requests are checked by the exception type, its
 * message, the scene's object count and an untouched zObj.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "board/ContentAssistant.h"
#include "support/RecordingBehaviour.h"

namespace chipfall {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Key;
using ::testing::UnorderedElementsAre;

// Carries a number through the copy, which shows whether a copy took its template's state and
// whether two copies share it.
class Marker : public BehaviourOf<Marker> {
public:
    int value = 0;
};

// Is never added to a template, so a typed request for it has to fail.
class Unused : public BehaviourOf<Unused> {};

class ContentRegistry : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the holder exists by now, and before a template is
    // added, so none of them can wake.
    ContentRegistry() { holder.SetActive(false); }

    // A template as content makes one: an object under the dormant holder, so it never wakes.
    SceneObject& Template(const std::string& name, Vector3 localPosition = {}) {
        SceneObject& object = scene.CreateObject(name, &holder);
        object.SetLocalPosition(localPosition);
        // The count already includes this object: the first template gets 1, the second 2.
        // Templates can thus be told apart by value.
        object.AddBehaviour<Marker>().value = static_cast<int>(holder.GetChildCount());
        object.AddBehaviour<chipfall::testing::RecordingBehaviour>(log, name);
        return object;
    }

    // The way content sets the registry up: its object inactive while the list is filled, then
    // activated, which registers the list.
    ContentAssistant& Registry(const std::vector<SceneObject*>& items) {
        SceneObject& object = scene.CreateObject("Content");
        object.SetActive(false);
        ContentAssistant& registry = object.AddBehaviour<ContentAssistant>();
        // The object is still inactive here, so the list is complete before registration reads it.
        for (SceneObject* item : items) registry.AddItem(*item, "test");
        object.SetActive(true);
        return registry;
    }

    // Declared before the engine: copies still write to it when the scene is torn down.
    chipfall::testing::CallLog log;
    HeadlessEngine engine;
    // Initialised in declaration order: the scene reference needs the engine, and the holder needs
    // the scene.
    Scene& scene = engine.GetScene();
    SceneObject& holder = scene.CreateObject("Templates");
};

TEST_F(ContentRegistry, RegistersEveryTemplateUnderItsNameWhenCreated) {
    SceneObject& slot = Template("SlotEmpty");
    SceneObject& jelly = Template("Jelly");
    SceneObject& object = scene.CreateObject("Content");
    object.SetActive(false);
    ContentAssistant& registry = object.AddBehaviour<ContentAssistant>();
    registry.cItems.push_back({&slot, "board"});
    registry.cItems.push_back({&jelly, "obstacles"});
    // An entry from before activation. It has to be gone afterwards, which shows that registration
    // rebuilds the map instead of adding to it.
    registry.content["Stale"] = &slot;
    EXPECT_EQ(ContentAssistant::main, nullptr) << "nothing happens before the registry is created";

    object.SetActive(true);
    EXPECT_EQ(ContentAssistant::main, &registry);
    EXPECT_THAT(registry.content, UnorderedElementsAre(Key("SlotEmpty"), Key("Jelly")));
    EXPECT_EQ(registry.content.at("Jelly").Get(), &jelly);

    // Destruction is complete after the next frame, so the check for a cleared main comes after
    // the step.
    object.Destroy();
    engine.StepFrame();
    EXPECT_EQ(ContentAssistant::main, nullptr);
}

TEST_F(ContentRegistry, CopyIsANewLiveRootWithTheTemplatesNameAndPlacement) {
    // With the holder at x = 5 the template's world position is (6, 2, 0). The copy has no parent
    // and is expected at (1, 2, 0), so it takes the local placement, not the world one.
    holder.SetLocalPosition({5, 0, 0});
    SceneObject& source = Template("SimpleChipRed", {1, 2, 0});
    source.SetLocalEulerAngles({0, 0, 30});
    ContentAssistant& registry = Registry({&source});

    SceneObject& copy = registry.GetItem("SimpleChipRed");
    EXPECT_NE(&copy, &source);
    EXPECT_EQ(copy.GetName(), "SimpleChipRed");
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    EXPECT_EQ(copy.GetPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(copy.GetEulerAngles(), (Vector3{0, 0, 30}));
    EXPECT_EQ(copy.GetBehaviour<Marker>()->value, source.GetBehaviour<Marker>()->value);
    // The template sleeps under the holder and cannot have logged this, so the entry comes from
    // the copy.
    EXPECT_THAT(log, Contains("SimpleChipRed.Awake")) << "the copy wakes as a new object";
    EXPECT_FALSE(source.IsActiveInHierarchy());
    EXPECT_FALSE(registry.zObj) << "an unpositioned request leaves zObj alone";
}

TEST_F(ContentRegistry, TwoRequestsGiveTwoIndependentCopies) {
    ContentAssistant& registry = Registry({&Template("Block")});
    SceneObject& first = registry.GetItem("Block");
    SceneObject& second = registry.GetItem("Block");
    ASSERT_NE(&first, &second);
    // The template's own value is 1, so a 99 in the second copy could come only from shared state.
    first.GetBehaviour<Marker>()->value = 99;
    first.SetLocalPosition({4, 4, 0});
    EXPECT_NE(second.GetBehaviour<Marker>()->value, 99);
    EXPECT_EQ(second.GetLocalPosition(), Vector3{});

    first.Destroy();
    // Lets the destruction of the first copy finish before the second copy and the template are
    // used again.
    engine.StepFrame();
    EXPECT_TRUE(second.IsActiveInHierarchy());
    EXPECT_NE(&registry.GetItem("Block"), nullptr) << "the template outlives its copies";
}

TEST_F(ContentRegistry, PositionedRequestsMoveTheCopyAndKeepItInZObj) {
    // The template has a position of its own, so the checks below show that a requested position
    // replaces it: (0.35, -1, 0), not the sum (1.35, 0, 0).
    ContentAssistant& registry = Registry({&Template("Wall", {1, 1, 0}), &Template("Lightning")});

    SceneObject& placed = registry.GetItem("Wall", {0.35f, -1, 0});
    EXPECT_EQ(placed.GetPosition(), (Vector3{0.35f, -1, 0}));
    EXPECT_EQ(registry.zObj.Get(), &placed);

    registry.GetItem("Lightning");
    EXPECT_EQ(registry.zObj.Get(), &placed) << "an unpositioned request does not change zObj";

    SceneObject& turned = registry.GetItem("Wall", {0, 0.35f, 0}, {0, 0, -90});
    EXPECT_EQ(turned.GetPosition(), (Vector3{0, 0.35f, 0}));
    EXPECT_EQ(turned.GetEulerAngles(), (Vector3{0, 0, -90}));
    EXPECT_EQ(registry.zObj.Get(), &turned);
}

TEST_F(ContentRegistry, TypedRequestsReturnTheBehaviourOfTheNewCopy) {
    SceneObject& source = Template("Stone");
    ContentAssistant& registry = Registry({&source});

    // The typed form returns a behaviour of the copy, so the object is reached through Object().
    // The copy is active although its template is not.
    Marker& marker = registry.GetItem<Marker>("Stone");
    EXPECT_NE(&marker.Object(), &source);
    EXPECT_TRUE(marker.IsActiveAndEnabled());
    EXPECT_FALSE(registry.zObj);

    Marker& placed = registry.GetItem<Marker>("Stone", {2, 0, 0});
    EXPECT_EQ(placed.Object().GetPosition(), (Vector3{2, 0, 0}));
    EXPECT_EQ(registry.zObj.Get(), &placed.Object());
}

TEST_F(ContentRegistry, TypedRequestForAMissingBehaviourFailsAndCreatesNothing) {
    ContentAssistant& registry = Registry({&Template("Sugar")});
    // Counted after the registry and its template were made, so a difference can come only from
    // the request.
    const size_t objects = scene.GetObjectCount();
    try {
        // A position is passed on purpose: a copy made before the behaviour is looked up would
        // show in zObj as well as in the object count.
        registry.GetItem<Unused>("Sugar", {1, 0, 0});
        ADD_FAILURE() << "a template without the behaviour gave a copy";
    } catch (const std::invalid_argument& error) {
        // The message has to name both the template and the missing type.
        EXPECT_THAT(error.what(), HasSubstr("\"Sugar\""));
        EXPECT_THAT(error.what(), HasSubstr("Unused"));
    }
    EXPECT_EQ(scene.GetObjectCount(), objects);
    EXPECT_FALSE(registry.zObj);
}

TEST_F(ContentRegistry, UnknownNameFailsInEveryFormAndCreatesNothing) {
    ContentAssistant& registry = Registry({&Template("Jelly")});
    // One entry for each way of asking. The name lacks an l, so it misses the registered "Jelly"
    // in all of them.
    const std::vector<std::pair<const char*, std::function<void()>>> forms = {
        {"plain", [&] { registry.GetItem("Jely"); }},
        {"positioned",
         [&] {
             registry.GetItem("Jely", {1, 1, 0});
         }},
        {"turned",
         [&] {
             registry.GetItem("Jely", {1, 1, 0}, {0, 0, 90});
         }},
        {"typed", [&] { registry.GetItem<Marker>("Jely"); }},
        {"typed positioned",
         [&] {
             registry.GetItem<Marker>("Jely", {1, 1, 0});
         }},
    };
    const size_t objects = scene.GetObjectCount();
    for (const auto& [name, request] : forms) {
        SCOPED_TRACE(name);
        try {
            request();
            ADD_FAILURE() << "an unregistered name gave a copy";
        } catch (const std::out_of_range& error) {
            // An unknown name is an out_of_range, while a template without the wanted behaviour is
            // an invalid_argument.
            EXPECT_THAT(error.what(), HasSubstr("\"Jely\" is not registered"));
        }
        EXPECT_EQ(scene.GetObjectCount(), objects);
        EXPECT_FALSE(registry.zObj);
    }
}

TEST_F(ContentRegistry, DuplicateNameStopsRegistrationAtTheSecondOne) {
    SceneObject& first = Template("Weed");
    SceneObject& other = Template("Branch");
    SceneObject& again = Template("Weed");
    SceneObject& after = Template("Wall");
    SceneObject& object = scene.CreateObject("Content");
    object.SetActive(false);
    ContentAssistant& registry = object.AddBehaviour<ContentAssistant>();
    // The order matters: Weed and Branch are registered, the second Weed throws, and Wall behind
    // it is not reached.
    for (SceneObject* item : {&first, &other, &again, &after}) registry.AddItem(*item);

    try {
        // Registration runs inside this call, so its exception comes out here.
        object.SetActive(true);
        ADD_FAILURE() << "two templates named Weed were accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Weed\""));
    }
    EXPECT_THAT(registry.content, UnorderedElementsAre(Key("Weed"), Key("Branch")));
    EXPECT_EQ(registry.content.at("Weed").Get(), &first) << "the first of the two stays registered";
    EXPECT_THROW(registry.GetItem("Wall"), std::out_of_range);
}

}  // namespace
}  // namespace chipfall
