/*
 * Gives the loader sound and faulty JSON and checks both the objects that result and the wording
 * of the faults. Some tests call the loader, the JSON parser or the template lookup directly with
 * a list that collects faults; others run a scene in the engine and read the objects or the log,
 * and the last checks a whole content folder. Templates and scenes go into the fixture's content
 * folder before the engine or the check needs them. Faults name a place by its path in the
 * document, such as /objects/0/components/0/number, so the tests depend on the order of entries in
 * their JSON.
 */
#include <gtest/gtest.h>

#include "engine/ContentCheck.h"
#include "engine/SceneLoader.h"
#include "platform/Objects.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

struct BadScene {
    // Names the case in the failure messages.
    const char* what;
    std::string json;
    std::string expected;  // the fault must contain this
};

// Puts the components on a single object "A", so the place of a fault in the first one begins with
// /objects/0/components/0, and "A" can be used as a reference to the object itself.
std::string One(const std::string& components) {
    return R"({"objects": [{"name": "A", "components": [)" + components + "]}]}";
}

// Notes, in every frame, whether a load of "Broken" or "Nowhere" was just refused.
class RefusalProbe : public Component {
  public:
    // One entry for each update, empty when nothing was refused, so an entry's index tells the
    // frame.
    std::vector<std::string> seen;
    void OnUpdate() override {
        // Names are joined, so two refusals in one frame would show as "BrokenNowhere" and not
        // hide each other.
        std::string refused;
        for (const char* name : {"Broken", "Nowhere"})
            if (Scenes::Refused(name)) refused += name;
        seen.push_back(refused);
    }
    // Empty because the probe has no field that a scene should set.
    static void Describe(ClassBuilder<RefusalProbe>&) {}
};

}  // namespace

// Lets a scene name the probe as a component class, as the test of the broken scene does.
RPG_COMPONENT(RefusalProbe);

class SceneLoaderTest : public EngineFixture {};

TEST_F(SceneLoaderTest, EveryFaultNamesTheFileThePlaceAndWhatWasExpected) {
    // The brackets are never closed, so this text is malformed as well; the case expects the fault
    // about depth, which the parser must reach before the end of the text.
    std::string deep(200, '[');
    // Each case is wrong in one way and expects the place and the reason. Places follow the rules
    // of JSON pointers, where "~" is written ~0 and "/" is written ~1, so the key
    // "Ey~es/Left#Recorder.number" appears as "Ey~0es~1Left#Recorder.number". In the malformed
    // case the stray brace is the 14th character. A float ends near 3.4028e38, so 3.5e38 is just
    // past it.
    const BadScene cases[] = {
        {"malformed", R"({"objects": [}")", "Bad.json: line 1, column 14: malformed JSON"},
        {"not a scene", "[1, 2]", "Bad.json: /: expected a scene"},
        {"unknown class", One(R"({"class": "Nope"})"),
         "Bad.json: /objects/0/components/0/class: unknown component class \"Nope\""},
        {"unknown field", One(R"({"class": "Recorder", "bogus": 1})"),
         "/objects/0/components/0/bogus: unknown field \"bogus\" of Recorder"},
        {"wrong type", One(R"({"class": "Recorder", "number": "x"})"),
         "/objects/0/components/0/number: expected int, got string \"x\""},
        {"wrong list item", One(R"({"class": "Recorder", "numbers": [1, "two"]})"),
         "/objects/0/components/0/numbers/1: expected int"},
        {"broken reference", One(R"({"class": "Recorder", "other": "Missing/Child"})"),
         "/objects/0/components/0/other: no object \"Missing/Child\" in this file"},
        {"reference without the component", One(R"({"class": "Recorder", "peer": "A#Quiet"})"),
         "/objects/0/components/0/peer: \"A\" has no Quiet component"},
        {"reference to an object without it", R"({"objects": [{"name": "B"},
            {"name": "A", "components": [{"class": "Recorder", "peer": "B"}]}]})",
         "/objects/1/components/0/peer: expected reference to Recorder, but \"B\" has none"},
        {"ambiguous reference", R"({"objects": [{"name": "B"}, {"name": "B"},
            {"name": "A", "components": [{"class": "Recorder", "other": "B"}]}]})",
         "the reference \"B\" is ambiguous"},
        {"unknown hook operation",
         One(R"({"class": "Recorder", "onStart": [{"target": "A", "component": "Recorder",
                 "operation": "Fly"}]})"),
         "/onStart/0/operation: unknown operation \"Fly\" of Recorder (it has Ping, SetNumber"},
        {"hook argument of the wrong type",
         One(R"({"class": "Recorder", "onStart": [{"target": "A", "component": "Recorder",
                 "operation": "SetNumber", "argument": "three"}]})"),
         "/onStart/0/argument: expected int, got string \"three\""},
        {"hook argument missing",
         One(R"({"class": "Recorder", "onStart": [{"target": "A", "component": "Recorder",
                 "operation": "SetNumber"}]})"),
         "/onStart/0/argument: SetNumber needs an argument: int"},
        {"hook on a component the target lacks",
         One(R"({"class": "Recorder", "onStart": [{"target": "A", "component": "Quiet",
                 "operation": "Ping"}]})"),
         "/onStart/0/operation: \"A\" has no Quiet"},
        {"absurd nesting", R"({"objects": )" + deep, "Bad.json: /: nesting deeper than 64 levels"},
        {"missing template", R"({"objects": [{"template": "Ghost"}]})",
         "/objects/0/template: template \"Ghost\" is missing or broken"},
        {"unknown object entry", R"({"objects": [{"name": "A", "colour": 1}]})",
         "/objects/0/colour: unknown object entry \"colour\""},
        {"override of a missing class", R"({"objects": [{"template": "Plain",
            "set": {"Quiet.x": 1}}]})",
         "/objects/0/set/Quiet.x: \"Plain\" has no Quiet component"},
        {"override of a missing child", R"({"objects": [{"template": "Plain",
            "set": {"Eyes#Recorder.number": 1}}]})",
         "/objects/0/set/Eyes#Recorder.number: \"Plain\" has no child \"Eyes\""},
        {"override path with the pointer's own characters", R"({"objects": [{"template": "Plain",
            "set": {"Ey~es/Left#Recorder.number": 1}}]})",
         "/objects/0/set/Ey~0es~1Left#Recorder.number: \"Plain\" has no child \"Ey~es/Left\""},
        {"override of the wrong type", R"({"objects": [{"template": "Plain",
            "set": {"Recorder.numbers": [1, "two"]}}]})",
         "Bad.json: /objects/0/set/Recorder.numbers/1: expected int"},
        {"a number past a float's range", One(R"({"class": "Recorder", "amount": 1e39})"),
         "/objects/0/components/0/amount: expected a number from -3.4e38 to 3.4e38 (a float), "
         "got float 1e+39"},
        {"a vector past a float's range", R"({"objects": [{"name": "A", "position": [0, -1e39]}]})",
         "Bad.json: /objects/0/position/1: expected a number from -3.4e38 to 3.4e38"},
        {"an override past a float's range", R"({"objects": [{"template": "Plain",
            "set": {"Recorder.amount": 3.5e38}}]})",
         "Bad.json: /objects/0/set/Recorder.amount: expected a number from -3.4e38 to 3.4e38"},
    };
    // Has a Recorder and no children, so the override cases can miss a class, miss a child or give
    // a Recorder field a bad value.
    content.Write("templates/Plain.json", R"({"components": [{"class": "Recorder"}]})");
    Start();
    for (const BadScene& bad : cases) {
        // Fresh for each case, so a fault of an earlier one can't satisfy a later one.
        std::vector<std::string> faults;
        auto roots = SceneLoader(*engine).LoadSceneText(bad.json, "Bad.json", faults);
        // One fault refuses the whole scene: no root is handed back, not even for the objects that
        // are sound.
        EXPECT_TRUE(roots.empty()) << bad.what;
        bool found = false;
        // The expected text may be in any of the faults and others may stand beside it, so this
        // doesn't check that a mistake is reported only once.
        for (const std::string& fault : faults)
            found = found || fault.find(bad.expected) != std::string::npos;
        EXPECT_TRUE(found) << bad.what << ": expected \"" << bad.expected << "\" among:\n"
                           << ::testing::PrintToString(faults);
    }
}

// Nesting counts to the limit exactly, a key written twice keeps its first place and its last
// value, and numbers past what a whole number holds become fractions or faults.
TEST(SceneLoaderJsonTest, DocumentsBecomeValuesAsWrittenUpToTheLimits) {
    // Puts `inside` within that many lists. With nothing inside, the innermost list is empty and
    // is itself the deepest value, so nested(65, "") is an empty list 64 levels in.
    auto nested = [](int levels, const std::string& inside) {
        return std::string(size_t(levels), '[') + inside + std::string(size_t(levels), ']');
    };
    // Builds the value that nested should parse to, from the inside out: two levels around 1 give
    // [[1]].
    auto wrapped = [](int levels, Value inside) {
        for (int i = 0; i < levels; ++i)
            inside = Value::List{std::move(inside)};
        return inside;
    };
    struct Case {
        const char* what;
        std::string json;
        // Not looked at when `fault` is set; those cases leave it at the null value.
        Value expected;
        std::string fault;  // when it must fail, a part of its fault
    };
    const Case cases[] = {
        {"a value 64 levels in", nested(64, "1"), wrapped(64, int64_t(1)), ""},
        {"a value 65 levels in", nested(65, "1"), Value(), "F.json: /: nesting deeper than 64"},
        {"an empty list 64 levels in", nested(65, ""), wrapped(64, Value::List{}), ""},
        {"an empty list 65 levels in", nested(66, ""), Value(), "nesting deeper than 64"},
        {"a key 65 levels in", nested(64, "{\"k\": 1}"), Value(), "nesting deeper than 64"},
        {"a key written twice", R"({"a": 1, "b": [true, null], "a": "x"})",
         Value::Record{{"a", "x"}, {"b", Value::List{true, Value()}}}, ""},
        {"whole numbers", "[9223372036854775807, 18446744073709551615, -3, 0.5]",
         Value::List{int64_t(INT64_MAX), 18446744073709551615.0, int64_t(-3), 0.5}, ""},
        {"a number too large", "[1e400]", Value(), "F.json: /: malformed JSON: "},
        {"more after the document", "{}\n x", Value(), "F.json: line 2, column 2: malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> faults;
        Value value = SceneLoader::ParseJson(c.json, "F.json", faults);
        // An empty `fault` marks a case that must parse; the value is compared only then.
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
            EXPECT_TRUE(value == c.expected) << value.Describe();
        } else {
            // Exactly one fault is expected, unlike in the scene cases. The assertion also guards
            // the access to the first entry below.
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

TEST_F(SceneLoaderTest, TemplatesThatContainThemselvesAreRefused) {
    // The template's only child is the template again, so expanding it without a check would never
    // end.
    content.Write("templates/Loop.json", R"({"children": [{"template": "Loop"}]})");
    Start();
    std::vector<std::string> faults;
    // Asked for directly, with no scene involved, so the fault comes from the template alone.
    EXPECT_EQ(engine->Content().Template("Loop", &faults), nullptr);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("template \"Loop\" contains itself"), std::string::npos) << faults[0];
}

TEST_F(SceneLoaderTest, ABrokenSceneIsRefusedAndTheCurrentOneGoesOn) {
    // The field is an int, and 1.5 is refused rather than rounded.
    content.Write("scenes/Broken.json", One(R"({"class": "Recorder", "number": 1.5})"));
    StartWith(R"({"objects": [{"name": "Stay", "components": [{"class": "RefusalProbe"}]}]})");
    Frames(1);
    // The request only notes the name; the load is tried, and refused, in the frame that follows.
    engine->RequestScene("Broken");
    Frames(1);
    EXPECT_EQ(engine->ActiveScene(), "Main");
    ASSERT_NE(engine->Find("Stay"), nullptr);
    EXPECT_EQ(engine->Find("A"), nullptr) << "nothing of the broken scene runs";
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scene \"Broken\" was refused"));
    EXPECT_TRUE(log.Contains("/objects/0/components/0/number: expected int, got float 1.5"));

    // Whoever asked hears of it in the next frame, and only then; so of a scene that is missing.
    Frames(2);
    engine->RequestScene("Nowhere");
    Frames(3);
    // Seven frames ran in all. "Broken" is asked for after the first, refused during the second
    // and seen in the third. "Nowhere" is asked for after the fourth, refused during the fifth and
    // seen in the sixth.
    EXPECT_EQ(engine->Find("Stay")->GetComponent<RefusalProbe>()->seen,
              (std::vector<std::string>{"", "", "Broken", "", "", "Nowhere", ""}));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "there is no scene \"Nowhere\""));
}

TEST_F(SceneLoaderTest, InstancesTakeOverridesAndFieldsOfEveryKind) {
    // The folder is part of the template's name, "npc/Talker". The root and its child both have a
    // Recorder, so an override has to say which one it means.
    content.Write("templates/npc/Talker.json", R"({"name": "Talker",
        "components": [{"class": "Recorder", "number": 1, "text": "hello"}],
        "children": [{"name": "Hat", "components": [{"class": "Recorder", "text": "red"}]}]})");
    // A key in "set" is a class and a field, with a child's name and "#" in front when it isn't
    // for the root. Fisher refers to Cat, which comes later, and Cat refers back to Fisher, so
    // references can be resolved only once both objects exist.
    StartWith(R"({"objects": [
        {"template": "npc/Talker", "name": "Fisher", "position": [2, 3],
         "set": {"Recorder.text": "fish!", "Recorder.peer": "Cat", "Recorder.numbers": [4, 5],
                 "Hat#Recorder.text": "blue"}},
        {"name": "Cat", "tag": "Pet", "active": false, "scale": [2, 2, 1], "rotation": 45,
         "components": [{"class": "Recorder", "enabled": false, "amount": 2, "flag": true,
                         "other": "Fisher", "peer": "Fisher#Recorder"}]}
    ]})");
    // Roots are in the order of the file, so the index tells the two apart.
    SceneObject* fisher = engine->Roots()[0];
    SceneObject* cat = engine->Roots()[1];
    auto* talker = fisher->GetComponent<Recorder>();
    EXPECT_EQ(fisher->Name(), "Fisher");
    // Two numbers are enough for a position; z is then 0.
    EXPECT_EQ(fisher->LocalPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(talker->number, 1) << "kept from the template";
    EXPECT_EQ(talker->text, "fish!");
    EXPECT_EQ(talker->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(fisher->FindChild("Hat")->GetComponent<Recorder>()->text, "blue");
    EXPECT_EQ(talker->peer.Get(), cat->GetComponent<Recorder>()) << "an object gives its component";
    auto* pet = cat->GetComponent<Recorder>();
    EXPECT_FALSE(cat->ActiveSelf());
    EXPECT_EQ(cat->Tag(), "Pet");
    EXPECT_FALSE(pet->Enabled());
    // Written as the whole number 2, which a float field accepts.
    EXPECT_EQ(pet->amount, 2.0f);
    EXPECT_TRUE(pet->flag);
    // The same target gives the object for `other` and its component for `peer`, depending on the
    // type of the field.
    EXPECT_EQ(pet->other.Get(), fisher);
    EXPECT_EQ(pet->peer.Get(), talker);
    EXPECT_EQ(cat->LocalRotation(), 45.0f);
}

TEST_F(SceneLoaderTest, HooksCarryEveryKindOfArgument) {
    // There is one hook for each type of argument and one with none. SetAmount gets a whole number
    // for a float, and SetOther names an object, which must arrive as a reference. The entry for
    // "Door" has no component, so its operation goes to the object itself. The caller comes before
    // its targets in the file.
    StartWith(R"({"objects": [
        {"name": "Caller", "components": [{"class": "Recorder", "onStart": [
            {"target": "Target", "component": "Recorder", "operation": "SetFlag", "argument": true},
            {"target": "Target", "component": "Recorder", "operation": "SetNumber", "argument": 4},
            {"target": "Target", "component": "Recorder", "operation": "SetAmount", "argument": 2},
            {"target": "Target", "component": "Recorder", "operation": "SetText", "argument": "hi"},
            {"target": "Target", "component": "Recorder", "operation": "SetOther",
             "argument": "Caller"},
            {"target": "Target", "component": "Recorder", "operation": "Ping"},
            {"target": "Door", "operation": "SetActive", "argument": true}
        ]}]},
        {"name": "Target", "components": [{"class": "Recorder"}]},
        {"name": "Door", "active": false}
    ]})");
    // The journal is cleared after loading, so a ping found below must come from the frame in
    // which the hooks ran.
    Journal().clear();
    Frames(1);
    auto* target = engine->Roots()[1]->GetComponent<Recorder>();
    EXPECT_TRUE(target->flag);
    EXPECT_EQ(target->number, 4);
    EXPECT_EQ(target->amount, 2.0f);
    EXPECT_EQ(target->text, "hi");
    EXPECT_EQ(target->other.Get(), engine->Roots()[0]);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Target.ping"), Journal().end());
    EXPECT_TRUE(engine->Roots()[2]->ActiveSelf());
}

TEST_F(SceneLoaderTest, CheckListsEveryFaultOfAContentFolder) {
    // The folder is checked without starting the engine. The good scene and its template must add
    // no fault, while the broken template and the map are listed although no scene uses them.
    content.Write("game.json", R"({"firstScene": "Good"})");
    content.Write("scenes/Good.json", R"({"objects": [{"template": "Fine"}]})");
    // The number 1 is not taken for true.
    content.Write("scenes/Bad.json", One(R"({"class": "Recorder", "flag": 1})"));
    content.Write("templates/Fine.json", R"({"components": [{"class": "Recorder"}]})");
    content.Write("templates/Broken.json", R"({"components": [{"class": "Nope"}]})");
    // The tag is never closed, so the map can't be read as XML.
    content.Write("maps/Unused.tmx", "<map version=\"1.10\" orientation=\"orthogonal\"");
    std::vector<std::string> faults = CheckContent(content.Dir(), {});
    // Asserted first because the checks below index the list. They also fix the order of the
    // faults: templates, then maps, then scenes.
    ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("templates/Broken.json: /components/0/class"), std::string::npos);
    EXPECT_NE(faults[1].find("maps/Unused.tmx"), std::string::npos) << "a map no scene uses";
    EXPECT_NE(faults[2].find("scenes/Bad.json: /objects/0/components/0/flag: expected bool"),
              std::string::npos);
}

}  // namespace rpg::test
