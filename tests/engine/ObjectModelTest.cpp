#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Objects.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

using Lines = std::vector<std::string>;

// Updates before every class of priority 0, whatever the creation order.
class Early : public Component {
  public:
    void OnStart() override { Recorder::Journal().push_back(Owner().Name() + ".early-start"); }
    void OnUpdate() override { Recorder::Journal().push_back(Owner().Name() + ".early-update"); }
    static void Describe(ClassBuilder<Early>& c) { c.Priority(-10); }
};

// Creates an object from its Update the first time, and asks for a scene once.
class Spawner : public Component {
  public:
    std::string sceneToLoad;
    bool spawned = false;
    void OnUpdate() override {
        if (!spawned) {
            spawned = true;
            SceneObject* made = Objects::CreateEmpty("Spawned");
            made->AddComponent<Recorder>();
        }
        if (!sceneToLoad.empty()) {
            Recorder::Journal().push_back("request " + sceneToLoad);
            Scenes::Load(sceneToLoad);
            sceneToLoad.clear();
        }
    }
    static void Describe(ClassBuilder<Spawner>& c) {
        c.Field("sceneToLoad", &Spawner::sceneToLoad);
    }
};

// Updates at priority 0, as Recorder does.
class Ticker : public Component {
  public:
    void OnUpdate() override { Recorder::Journal().push_back(Owner().Name() + ".tick"); }
    static void Describe(ClassBuilder<Ticker>&) {}
};

Lines Filter(const Lines& lines, const std::vector<std::string>& suffixes) {
    Lines kept;
    for (const std::string& line : lines)
        for (const std::string& s : suffixes)
            if (line.size() >= s.size() && line.compare(line.size() - s.size(), s.size(), s) == 0)
                kept.push_back(line);
    return kept;
}

}  // namespace

RPG_COMPONENT(Early);
RPG_COMPONENT(Spawner);
RPG_COMPONENT(Ticker);

class ObjectModelTest : public EngineFixture {};

TEST_F(ObjectModelTest, SceneObjectsGetCreationCallbacksFirstThenStartBeforeTheirFirstUpdate) {
    StartWith(R"({"objects": [
        {"name": "A", "components": [{"class": "Recorder"}]},
        {"name": "B", "components": [{"class": "Recorder"}],
         "children": [{"name": "C", "components": [{"class": "Recorder"}]}]},
        {"name": "Late", "components": [{"class": "Early"}]}
    ]})");
    EXPECT_EQ(Journal(),
              (Lines{"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(),
              (Lines{"Late.early-start", "A.start", "B.start", "C.start", "Late.early-update",
                     "A.update", "B.update", "C.update", "A.after", "B.after", "C.after"}));
    Journal().clear();
    Frames(2);  // 1/60 s frames: the second and third frame each hold one 0.02 s step
    EXPECT_EQ(Filter(Journal(), {"A.fixed", "A.update"}),
              (Lines{"A.fixed", "A.update", "A.fixed", "A.update"}));
}

TEST_F(ObjectModelTest, UpdatesOfEqualPriorityRunClassByClassInTheOrderTheClassesFirstStarted) {
    StartWith(R"({"objects": [
        {"name": "Still", "components": [{"class": "Quiet"}]},
        {"name": "FirstTicker", "components": [{"class": "Ticker"}]}
    ]})");
    Frames(1);
    engine->CreateObject("Latecomer")->AddComponent<Recorder>();
    engine->CreateObject("SecondTicker")->AddComponent<Ticker>();
    engine->CreateObject("Hushed")->AddComponent<Quiet>();
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Filter(Journal(), {".tick", ".update"}),
              (Lines{"FirstTicker.tick", "SecondTicker.tick", "Latecomer.update"}))
        << "Ticker started before Recorder, and Quiet, which has no updates, takes no turn";
}

TEST_F(ObjectModelTest, ActivationAndDeactivationDriveTheCallbacks) {
    StartWith(R"({"objects": [
        {"name": "Panel", "active": false, "components": [{"class": "Recorder"}],
         "children": [{"name": "Row", "components": [{"class": "Recorder"}]}]}
    ]})");
    Frames(1);
    EXPECT_TRUE(Journal().empty()) << "an inactive object gets no callback, not even creation";
    SceneObject* panel = engine->Roots()[0];
    panel->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Panel.create", "Panel.enable", "Row.create", "Row.enable"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Filter(Journal(), {".start"}), (Lines{"Panel.start", "Row.start"}));
    Journal().clear();
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"Panel.disable", "Row.disable", "Panel.enable", "Row.enable"}))
        << "creation and start happen once";
    EXPECT_EQ(engine->Find("Row"), panel->Children()[0]);
    panel->SetActive(false);
    EXPECT_EQ(engine->Find("Row"), nullptr) << "finding looks at active objects only";
}

// What keeps the results of a walk relies on these revisions: a change anywhere in a subtree
// moves its root's on, and the order moves on only when objects change places.
TEST_F(ObjectModelTest, HierarchyRevisionsMoveOnWithEveryChangeBelowAndOrderOnlyWithPlaces) {
    Start();
    SceneObject* root = engine->CreateObject("Root");
    SceneObject* row = engine->CreateObject("Row", root);
    SceneObject* icon = engine->CreateObject("Icon", row);
    SceneObject* other = engine->CreateObject("Other");
    SceneObject* spare = engine->CreateObject("Spare", root);
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<SceneObject*> changed;  // whose revisions move on; the others' stay
        bool reordered;
    } steps[] = {
        {"a deactivation below", [&] { icon->SetActive(false); }, {icon, row, root}, false},
        {"an activation below", [&] { icon->SetActive(true); }, {icon, row, root}, false},
        {"a new child", [&] { engine->CreateObject("New", row); }, {row, root}, true},
        {"a new place among siblings", [&] { spare->SetAsFirstSibling(); }, {root}, true},
        {"a new parent", [&] { icon->SetParent(other); }, {icon, row, root, other}, true},
        {"a destroyed object",
         [&] {
             Objects::Destroy(spare);
             Frames(1);
         },
         {root},
         false},
    };
    for (const auto& step : steps) {
        std::vector<std::pair<SceneObject*, uint64_t>> before;
        for (SceneObject* o : {root, row, icon, other})
            before.emplace_back(o, o->HierarchyRevision());
        uint64_t order = SceneObject::OrderRevision();
        step.change();
        for (const auto& [object, revision] : before) {
            bool expected =
                std::find(step.changed.begin(), step.changed.end(), object) != step.changed.end();
            EXPECT_EQ(object->HierarchyRevision() > revision, expected)
                << step.what << ": " << object->Name();
        }
        EXPECT_EQ(SceneObject::OrderRevision() > order, step.reordered) << step.what;
    }
}

TEST_F(ObjectModelTest, ObjectsMadeDuringAFrameStartInTheNextAndKeptOnesSurviveSceneChanges) {
    content.Write("scenes/Second.json", R"({"objects": [
        {"name": "Newcomer", "components": [{"class": "Quiet"}]}]})");
    StartWith(R"({"objects": [
        {"name": "Keeper", "components": [{"class": "Quiet"}]},
        {"name": "Driver", "components": [{"class": "Spawner", "sceneToLoad": "Second"},
                                          {"class": "Recorder"}]},
        {"name": "Bystander", "components": [{"class": "Recorder"}]}
    ]})");
    engine->Roots()[0]->KeepAcrossScenes();
    Journal().clear();
    Frames(1);
    // The load asked for during Update waits for the end of the frame: the rest still runs.
    Lines expected = {"Keeper.start",    "Driver.start",     "Bystander.start",
                      "Spawned.create",  "Spawned.enable",   "request Second",
                      "Driver.update",   "Bystander.update", "Driver.after",
                      "Bystander.after", "Driver.disable",   "Bystander.disable",
                      "Spawned.disable", "Driver.destroy",   "Bystander.destroy",
                      "Spawned.destroy", "Newcomer.create"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(engine->ActiveScene(), "Second");
    ASSERT_EQ(engine->Roots().size(), 2u);
    EXPECT_EQ(engine->Roots()[0]->Name(), "Keeper");
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"Newcomer.start"}));
}

// A backgrounded app is paused: its frames only count, and the game hears each change once.
TEST_F(ObjectModelTest, TheBackgroundIsHeardOnceAndItsFramesRunNothing) {
    StartWith(R"({"objects": [{"name": "Clock", "components": [{"class": "Ticker"}]}]})");
    Lines heard;
    engine->SetBackgroundHandler([&heard](bool inBackground) {
        heard.push_back(inBackground ? "background" : "foreground");
        Prefs::SetInt("written on the way", 1);
    });
    Journal().clear();
    engine->EnterBackground();
    engine->EnterBackground();
    EXPECT_FALSE(engine->Prefs().HasPendingChanges()) << "committed before the system may end it";
    uint64_t frame = engine->Frame();
    Frames(3);
    EXPECT_EQ(engine->Frame(), frame + 3);
    EXPECT_EQ(Journal(), Lines{});
    engine->EnterForeground();
    engine->EnterForeground();
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"Clock.tick"}));
    EXPECT_EQ(heard, (Lines{"background", "foreground"}));
}

TEST_F(ObjectModelTest, DestroyWaitsForTheEndOfTheFrameOrItsDelay) {
    StartWith(R"({"objects": [
        {"name": "Now", "components": [{"class": "Recorder"}]},
        {"name": "Later", "components": [{"class": "Quiet"}]}
    ]})");
    Frames(1);
    Ref<SceneObject> now = engine->Roots()[0];
    Ref<SceneObject> later = engine->Roots()[1];
    Journal().clear();
    Objects::Destroy(now.Get());
    Objects::Destroy(later.Get(), 0.5f);
    Objects::Destroy(later.Get(), 5.0f);  // the first timed request decides
    EXPECT_TRUE(now) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(now);
    EXPECT_EQ(Filter(Journal(), {"destroy", "update"}), (Lines{"Now.update", "Now.destroy"}));
    Frames(28);
    EXPECT_TRUE(later);
    Frames(2);
    EXPECT_FALSE(later) << "half a second after the request";
}

TEST_F(ObjectModelTest, ClonesAreNamedAfterTheOriginalAndPointIntoThemselves) {
    content.Write("templates/Guard.json", R"({
        "tag": "Npc",
        "components": [{"class": "Recorder", "other": "Guard/Eyes", "number": 7,
                        "onStart": [{"target": "Guard/Eyes", "component": "Recorder",
                                     "operation": "SetNumber", "argument": 3}]}],
        "children": [{"name": "Eyes", "position": [0, 1, 0],
                      "components": [{"class": "Recorder", "label": "eyes"}]}]})");
    StartWith(R"({"objects": [{"name": "Holder"}]})");
    const SceneObject* original = Objects::Template("Guard");
    ASSERT_NE(original, nullptr) << Faults();
    EXPECT_FALSE(original->ActiveInHierarchy()) << "templates are never active";
    SceneObject* holder = engine->Roots()[0];
    SceneObject* clone = Objects::Create(*original, {4, 5, 0}, 90, holder);
    EXPECT_EQ(clone->Name(), "Guard(Clone)");
    EXPECT_EQ(clone->Tag(), "Npc");
    EXPECT_EQ(clone->Parent(), holder);
    EXPECT_EQ(clone->Position(), Vec3(4, 5, 0));
    SceneObject* eyes = clone->FindChild("Eyes");
    ASSERT_NE(eyes, nullptr);
    EXPECT_NEAR(eyes->Position().x, 3, 1e-5) << "the child turns with its rotated parent";
    EXPECT_NEAR(eyes->Position().y, 5, 1e-5);
    auto* recorder = clone->GetComponent<Recorder>();
    EXPECT_EQ(recorder->other.Get(), eyes);
    EXPECT_EQ(recorder->number, 7);
    Frames(1);
    EXPECT_EQ(eyes->GetComponent<Recorder>()->number, 3) << "the copied hook calls the copy";
    EXPECT_EQ(original->FindChild("Eyes")->GetComponent<Recorder>()->number, 0);
    EXPECT_EQ(Objects::FindAll<Recorder>().size(), 2u) << "template components are not found";
}

TEST_F(ObjectModelTest, ComponentsAreFoundByTheirOwnClassOrAnyClassTheyDeriveFrom) {
    Start();
    SceneObject* object = engine->CreateObject("Thing");
    auto* recorder = object->AddComponent<Recorder>();
    auto* circle = object->AddComponent<CircleArea>();
    auto* box = object->AddComponent<BoxArea>();
    auto* otherBox = object->AddComponent<BoxArea>();
    EXPECT_EQ(object->GetComponent<BoxArea>(), box);
    EXPECT_EQ(object->GetComponent<CircleArea>(), circle);
    EXPECT_EQ(object->GetComponent<PhysicsArea>(), circle);
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(object->GetComponent<PhysicsBody>(), nullptr);
    EXPECT_EQ(object->GetComponents<BoxArea>(), (std::vector<BoxArea*>{box, otherBox}));
    EXPECT_EQ(object->GetComponents<PhysicsArea>(),
              (std::vector<PhysicsArea*>{circle, box, otherBox}));
    EXPECT_EQ(engine->CreateObject("Child", object)->GetComponentInParent<BoxArea>(), box);
    EXPECT_EQ(object->GetComponentsInChildren<CircleArea>(), (std::vector<CircleArea*>{circle}));
}

TEST_F(ObjectModelTest, TransformsComposeThroughParents) {
    Engine& e = Start();
    SceneObject* parent = e.CreateObject("Parent");
    SceneObject* child = e.CreateObject("Child", parent);
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    child->SetLocalPosition({1, 1, 0});
    EXPECT_EQ(child->Position(), Vec3(12, 2, 0));
    child->SetPosition({0, 0, 0});
    EXPECT_EQ(child->LocalPosition(), Vec3(-5, 0, 0));
    child->SetParent(nullptr);
    EXPECT_EQ(child->Position(), Vec3(0, 0, 0)) << "reparenting keeps the world position";
    SceneObject* other = e.CreateObject("Other", parent);
    child->SetParent(parent);
    child->SetAsFirstSibling();
    EXPECT_EQ(parent->Children(), (std::vector<SceneObject*>{child, other}));
    EXPECT_EQ(child->Path(), "Parent/Child");
}

TEST_F(ObjectModelTest, TransformRevisionsTellWhetherAnObjectOrAParentMovedSince) {
    Engine& e = Start();
    SceneObject* parent = e.CreateObject("Parent");
    SceneObject* child = e.CreateObject("Child", parent);
    SceneObject* other = e.CreateObject("Other");
    using Move = void (*)(SceneObject&);
    const std::pair<const char*, Move> moves[] = {
        {"SetLocalPosition",
         [](SceneObject& o) {
             o.SetLocalPosition({1, 2, 0});
         }},
        {"SetLocalRotation", [](SceneObject& o) { o.SetLocalRotation(30); }},
        {"SetLocalScale",
         [](SceneObject& o) {
             o.SetLocalScale({2, 2, 1});
         }},
        {"SetPosition",
         [](SceneObject& o) {
             o.SetPosition({3, 4, 0});
         }},
        {"SetRotation", [](SceneObject& o) { o.SetRotation(45); }},
    };
    for (const auto& [what, move] : moves) {
        uint64_t seen = SceneObject::LatestTransformRevision();
        EXPECT_FALSE(child->TransformChangedSince(seen)) << what;
        move(*other);
        EXPECT_FALSE(child->TransformChangedSince(seen)) << what << " of another object";
        move(*parent);
        EXPECT_TRUE(child->TransformChangedSince(seen)) << what << " of the parent";
        EXPECT_FALSE(parent->TransformChangedSince(parent->TransformRevision())) << what;
        seen = SceneObject::LatestTransformRevision();
        move(*child);
        EXPECT_TRUE(child->TransformChangedSince(seen)) << what << " of the child itself";
        EXPECT_FALSE(parent->TransformChangedSince(seen)) << what << " of the child itself";
    }
    uint64_t seen = SceneObject::LatestTransformRevision();
    child->SetParent(other, false);
    EXPECT_TRUE(child->TransformChangedSince(seen)) << "a new parent, without a new transform";
    EXPECT_FALSE(parent->TransformChangedSince(seen));
    seen = SceneObject::LatestTransformRevision();
    parent->SetLocalPosition({9, 9, 0});
    EXPECT_FALSE(child->TransformChangedSince(seen)) << "the old parent no longer moves it";
    other->SetLocalRotation(90);
    EXPECT_TRUE(child->TransformChangedSince(seen)) << "the new one does";
    seen = SceneObject::LatestTransformRevision();
    SceneObject* made = e.CreateObject("Made");
    EXPECT_TRUE(made->TransformChangedSince(seen)) << "a new object is new to everyone";
}

}  // namespace rpg::test
