/*
 * Builds objects whose components hold reflected fields, copies them, and compares each copy with
 * its original. The originals come from JSON templates in the first test and from code in the
 * others; Objects::Create or Engine::Copy makes the copy. A reference to something inside the
 * copied tree has to point at its copy, while one leading out of the tree stays as it is. Remapped
 * works out that expected value independently of the engine, and Faults tells what the copying
 * reported.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/Hook.h"
#include "platform/Objects.h"
#include "platform/Physics.h"
#include "platform/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

namespace {

// A stop of a route: a record with a reference in it.
struct Stop {
    Ref<SceneObject> place;
    int wait = 0;

    static constexpr const char* recordName = "stop";
    static void Describe(FieldBuilder<Stop>& b) {
        b.Field("place", &Stop::place).Field("wait", &Stop::wait);
    }
};

// A field of every kind.
class Kit : public Component {
  public:
    // The template test goes through the fields listed in Describe, so a member added here is
    // compared there only once it is described too.
    int count = 0;
    float weight = 0;
    bool flag = false;
    std::string words;
    Vec3 place;
    Color tint;
    BodyType kind = BodyType::Dynamic;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> marks;
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Kit> peer;
    std::vector<Stop> route;
    Hook onUse;
    const Sprite* look = nullptr;

    void Bump() { ++count; }
    static void Describe(ClassBuilder<Kit>& c) {
        c.Field("count", &Kit::count)
            .Field("weight", &Kit::weight)
            .Field("flag", &Kit::flag)
            .Field("words", &Kit::words)
            .Field("place", &Kit::place)
            .Field("tint", &Kit::tint)
            .Field("kind", &Kit::kind)
            .Field("numbers", &Kit::numbers)
            .Field("marks", &Kit::marks)
            .Field("inside", &Kit::inside)
            .Field("outside", &Kit::outside)
            .Field("peer", &Kit::peer)
            .Field("route", &Kit::route)
            .Field("onUse", &Kit::onUse)
            .Field("look", &Kit::look);
        c.Operation("Bump", &Kit::Bump);
    }
};

// Reflected fields side by side and apart, with members between them that copies leave alone.
class Layout : public Component {
  public:
    int first = 0;
    float second = 0;
    int hidden = 0;
    Vec2 third;
    std::string name;
    bool last = false;
    Ref<SceneObject> link;
    int hiddenToo = 0;

    static void Describe(ClassBuilder<Layout>& c) {
        // The order differs from that of the members, and hidden lies between second and third.
        // Copying one block of memory from the first field to the last would carry hidden along,
        // which the test sets to 99 and expects to be 0 in the copy.
        c.Field("last", &Layout::last)
            .Field("third", &Layout::third)
            .Field("first", &Layout::first)
            .Field("name", &Layout::name)
            .Field("second", &Layout::second)
            .Field("link", &Layout::link);
    }
};

// A component whose own part does not start where its Component part does.
struct Ledger {
    virtual ~Ledger() = default;  // a dynamic base laid out first
    double total = 0;
    int entries = 0;
};
// With Ledger laid out first, the address of the Component part is not that of the Account. Code
// that goes from a Component pointer to a field has to make that shift, or it would read and write
// the wrong bytes for both entries and number.
class Account : public Ledger, public Component {
  public:
    int number = 0;
    static void Describe(ClassBuilder<Account>& c) {
        // The member entries is inherited, so &Account::entries has the type int Ledger::*. The
        // explicit int names the field's type instead of leaving it to be deduced from a pointer
        // into another class.
        c.Field<int>("entries", &Account::entries).Field("number", &Account::number);
    }
};

// A field value with the references to originals put on their copies.
Value Remapped(const Value& value, const std::map<const Object*, Object*>& copies) {
    switch (value.GetKind()) {
        case Value::Kind::Reference: {
            auto it = copies.find(value.AsReference());
            // A reference without an entry leads out of the tree or is null, and stays as it is.
            // The Crate's marks, for instance, become the clone, its Lid and null.
            return it == copies.end() ? value : Value(Ref<Object>(it->second));
        }
        // Lists and records are rebuilt item by item, because a reference may lie deeper: route is
        // a list of records that each hold a place.
        case Value::Kind::List: {
            Value::List list;
            for (const Value& item : value.AsList())
                list.push_back(Remapped(item, copies));
            return list;
        }
        case Value::Kind::Record: {
            Value::Record record;
            for (const auto& [key, item] : value.AsRecord())
                record.emplace_back(key, Remapped(item, copies));
            return record;
        }
        default:
            return value;
    }
}

}  // namespace

RPG_COMPONENT(Kit);
RPG_COMPONENT(Layout);
RPG_COMPONENT(Account);

class FieldCopyTest : public EngineFixture {
  protected:
    // The directories are set before a test starts the engine; the Crate template names a sprite
    // in its look field.
    FieldCopyTest() { assetDirs = {SourceDir() + "/tests/data/render"}; }
};

TEST_F(FieldCopyTest, ACloneGetsEveryKindOfFieldWithReferencesIntoItselfOnTheCopies) {
    content.Write("templates/Beacon.json", R"({"components": [{"class": "Recorder"}]})");
    content.Write("templates/Crate.json", R"({
        "components": [{"class": "Kit", "count": 3, "weight": 0.25, "flag": true,
            "words": "heavy", "place": [1, 2, 3], "tint": "#ff800040", "kind": "Kinematic",
            "numbers": [4, 5, 6], "marks": ["Crate", "Crate/Lid", null],
            "inside": "Crate/Lid", "outside": "template:Beacon", "peer": "Crate/Lid#Kit",
            "route": [{"place": "Crate/Lid", "wait": 2}, {"place": "template:Beacon"}],
            "onUse": [{"target": "Crate/Lid", "component": "Kit", "operation": "Bump"},
                      {"target": "Crate", "operation": "SetActive", "argument": true}],
            "look": "test#block"}],
        "children": [{"name": "Lid", "components": [{"class": "Kit", "peer": "Crate#Kit"}]}]})");
    StartWith(R"({"objects": []})");
    const SceneObject* original = Objects::Template("Crate");
    ASSERT_NE(original, nullptr) << Faults();
    const SceneObject* beacon = Objects::Template("Beacon");
    SceneObject* clone = Objects::Create(*original, {0, 0, 0});
    SceneObject* lid = clone->FindChild("Lid");
    ASSERT_NE(lid, nullptr);
    const SceneObject* originalLid = original->FindChild("Lid");
    // Covers both objects of the tree and the Kit on each. The Beacon is left out on purpose of
    // the comparison: references to it must come through unchanged.
    std::map<const Object*, Object*> copies = {
        {original, clone},
        {originalLid, lid},
        {original->GetComponent<Kit>(), clone->GetComponent<Kit>()},
        {originalLid->GetComponent<Kit>(), lid->GetComponent<Kit>()}};

    const ComponentClass& info = *ComponentClasses::Find("Kit");
    // The Lid's Kit is compared as well, since its peer points up to the Crate's Kit while the
    // Crate's peer points down. Neither can be resolved before both copies exist.
    for (auto [from, to] : {std::pair{original, clone}, std::pair{originalLid, lid}}) {
        // The fields' get functions take an untyped pointer, so self has to supply the address
        // they count from.
        const void* source = info.self(from->GetComponent<Kit>());
        const void* copy = info.self(to->GetComponent<Kit>());
        for (const FieldInfo& field : info.Fields())
            EXPECT_EQ(field.get(copy), Remapped(field.get(source), copies))
                << from->Name() << " " << field.name << " is " << field.get(copy).Describe();
    }
    // The loop only shows that copy and original agree, which they would also do if both had
    // stayed empty. These checks name the expected objects outright.
    Kit& kit = *clone->GetComponent<Kit>();
    EXPECT_EQ(kit.inside.Get(), lid) << "inside the copied tree: the copy";
    EXPECT_EQ(kit.outside.Get(), beacon) << "outside it: the same object";
    EXPECT_EQ(kit.peer.Get(), lid->GetComponent<Kit>());
    EXPECT_EQ(lid->GetComponent<Kit>()->peer.Get(), &kit);
    EXPECT_EQ(kit.route[0].place.Get(), lid);
    EXPECT_EQ(kit.route[1].place.Get(), beacon);
    ASSERT_NE(kit.look, nullptr);
    EXPECT_EQ(kit.look->name, "test#block");
    // Runs both calls of the hook, Bump on the Lid and SetActive on the Crate. The template gives
    // the Lid no count, so it goes from 0 to 1 on the copy, and the original's 0 shows that the
    // call's target was remapped.
    kit.onUse.Invoke();
    EXPECT_EQ(lid->GetComponent<Kit>()->count, 1) << "the hook calls the copy";
    EXPECT_EQ(originalLid->GetComponent<Kit>()->count, 0);
    EXPECT_EQ(Faults(), "");
}

TEST_F(FieldCopyTest, AValueThatCannotBeCopiedIsReportedWhereItIsAndLeftAtItsDefault) {
    Engine& e = Start();
    SceneObject* target = e.CreateObject("Target");
    SceneObject* holder = e.CreateObject("Holder");
    Kit* kit = holder->AddComponent<Kit>();
    // The value 7 is none of the three body types, so this field cannot be copied and the copy
    // keeps Dynamic from its member initializer.
    kit->kind = BodyType(7);
    kit->route = {{target, 1}};
    // Target is created without components, so there is no Kit on it to look up Bump in.
    kit->onUse.calls.push_back({target, "Kit", "Bump", Value()});
    kit->count = 9;
    SceneObject* copy = e.Copy(*holder, nullptr, false);
    Kit& copied = *copy->GetComponent<Kit>();
    EXPECT_EQ(copied.kind, BodyType::Dynamic);
    EXPECT_EQ(copied.count, 9) << "the other fields are copied";
    // The route is described after kind, so a field that fails does not keep later ones from
    // arriving. Target lies outside the copied tree and is therefore still the same object.
    EXPECT_EQ(copied.route[0].place.Get(), target);
    EXPECT_TRUE(copied.onUse.Empty()) << "the target has no Kit: the hook is refused";
    EXPECT_NE(Faults().find("Copying a field failed at /Kit.kind: expected body type (one of "
                            "Dynamic, Kinematic, Static), got int 7"),
              std::string::npos)
        << Faults();
    // The path leads to the exact spot: the component, its field, the index of the call in the
    // hook, then the part of the call at fault.
    EXPECT_NE(Faults().find("Copying a field failed at /Kit.onUse/0/operation: \"Target\" has "
                            "no Kit"),
              std::string::npos)
        << Faults();
}

}  // namespace rpg::test

namespace rpg::test {

TEST_F(FieldCopyTest, CopiesOfOneClassTakeEachCopysOwnValuesAndLeaveUnlistedMembersAlone) {
    Engine& e = Start();
    SceneObject* holder = e.CreateObject("Holder");
    SceneObject* inner = e.CreateHeld("Inner", holder);
    Layout& layout = *holder->AddComponent<Layout>();
    Account& account = *holder->AddComponent<Account>();
    struct Case {
        int first;
        float second;
        Vec2 third;
        const char* name;
        bool last;
    };
    // Two rounds with different values show that nothing of the first copy is reused for the
    // second. With first at 1 the account holds entries 2 and number 3; with first at -7 it holds
    // -14 and -21.
    for (Case c : {Case{1, 2.5f, {3, 4}, "one", true}, Case{-7, 0.125f, {-1, 0}, "two", false}}) {
        layout.first = c.first;
        layout.second = c.second;
        layout.third = c.third;
        layout.name = c.name;
        layout.last = c.last;
        layout.hidden = layout.hiddenToo = 99;
        // Inner is a child of the holder, so each copy must link to its own Inner and not to this
        // one.
        layout.link = inner;
        account.entries = c.first * 2;
        account.number = c.first * 3;
        account.total = c.second;
        SceneObject* copy = e.Copy(*holder, nullptr, false);
        const Account& copiedAccount = *copy->GetComponent<Account>();
        EXPECT_EQ(copiedAccount.entries, c.first * 2);
        EXPECT_EQ(copiedAccount.number, c.first * 3);
        EXPECT_EQ(copiedAccount.total, 0) << "a member without a field is not copied";
        const Layout& copied = *copy->GetComponent<Layout>();
        EXPECT_EQ(copied.first, c.first);
        EXPECT_EQ(copied.second, c.second);
        EXPECT_EQ(copied.third, c.third);
        EXPECT_EQ(copied.name, c.name);
        EXPECT_EQ(copied.last, c.last);
        EXPECT_EQ(copied.link.Get(), copy->FindChild("Inner"));
        EXPECT_EQ(copied.hidden, 0) << "a member without a field is not copied";
        EXPECT_EQ(copied.hiddenToo, 0);
    }
}

TEST_F(FieldCopyTest, ACopyMadeUnderItsOwnOriginalCopiesTheTreeAsItWas) {
    Engine& e = Start();
    SceneObject* holder = e.CreateObject("Holder");
    SceneObject* inner = e.CreateHeld("Inner", holder);
    holder->AddComponent<Layout>()->link = inner;
    // The new object becomes a child of the very object being copied. Going through the holder's
    // children after attaching it would come upon the copy itself.
    SceneObject* copy = e.Copy(*holder, holder, false);
    EXPECT_EQ(copy->Parent(), holder);
    // The holder now has Inner and the copy, while the copy has just its own Inner. The sizes are
    // asserted because the check below indexes the copy's first child.
    ASSERT_EQ(holder->Children().size(), 2u);
    ASSERT_EQ(copy->Children().size(), 1u) << "the copy holds no copy of itself";
    EXPECT_EQ(copy->GetComponent<Layout>()->link.Get(), copy->Children()[0]);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(Faults(), "");
}

}  // namespace rpg::test
