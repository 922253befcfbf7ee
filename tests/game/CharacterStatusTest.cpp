/*
 * Checks how a CharacterStatus turns experience into levels, stats, HP, SP and skills. Each test
 * creates members through NewMember, sets the fields it cares about, and runs a frame so that the
 * experience table is ready before AddExp uses it. Results are compared either field by field or
 * as a Member snapshot taken by Read. Both the computed growth and the hand-written tables are
 * covered, including tables that are too short.
 */
#include <gtest/gtest.h>

#include "Scripts/state/CharacterStatus.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

namespace {

using Table = std::vector<int>;

// A member's values before and after one AddExp.
struct Member {
    // The expected rows below fill these fields by position, maximum before current, while the
    // printed form shows current before maximum.
    int level, currentEXP, strength, agility, defence, maxHP, currentHP, maxSP, currentSP;
    size_t skills;
    bool operator==(const Member&) const = default;
};

// GoogleTest uses this operator to print both snapshots when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Member& m) {
    return out << "level " << m.level << ", exp " << m.currentEXP << ", str " << m.strength
               << ", agi " << m.agility << ", def " << m.defence << ", HP " << m.currentHP << "/"
               << m.maxHP << ", SP " << m.currentSP << "/" << m.maxSP << ", skills " << m.skills;
}

}  // namespace

class CharacterStatusTest : public EngineFixture {
  protected:
    void SetUp() override { Start(); }

    // A member at level 1 with the default curve from 100 experience, 100 HP and 10 SP.
    CharacterStatus& NewMember(int maxLevel = 10) {
        auto* status = engine->CreateObject("Mira")->AddComponent<CharacterStatus>();
        status->maxLevel = maxLevel;
        status->firstNextLevelEXP = 100;
        status->maxHP = status->currentHP = 100;
        status->maxSP = status->currentSP = 10;
        return *status;
    }
    Skill* NewSkill(const std::string& name) {
        auto* skill = engine->CreateObject(name)->AddComponent<Skill>();
        skill->skill.skillName = name;
        return skill;
    }
    static Member Read(const CharacterStatus& s) {
        return {s.level, s.currentEXP, s.strength, s.agility,   s.defence,
                s.maxHP, s.currentHP,  s.maxSP,    s.currentSP, s.skills.size()};
    }
};

TEST_F(CharacterStatusTest, TheExperienceCurveIsComputedInSinglePrecision) {
    CharacterStatus& computed = NewMember();
    CharacterStatus& manual = NewMember(4);
    manual.manualEXP = true;
    manual.eXPToNextLevel = {0, 7, 8, 9};
    Frames(1);
    // Each entry is the previous one x 1.06 + 10, rounded down, and the index is the level being
    // left: 115 x 1.06 + 10 = 131.9 gives 131. The table has maxLevel entries with index 0 unused,
    // so level 10 has no requirement.
    EXPECT_EQ(computed.eXPToNextLevel, (Table{0, 100, 115, 131, 148, 166, 185, 206, 228, 251}))
        << "100 x 1.06 + 10 falls just below 116";
    EXPECT_EQ(manual.eXPToNextLevel, (Table{0, 7, 8, 9})) << "a configured table is kept";
}

TEST_F(CharacterStatusTest, TheBattlerGivesTheMemberItsName) {
    content.Write("scenes/Party.json", R"({"objects": [
        {"name": "Battler", "components": [{"class": "BattleCharacter", "characterName": "Tobin"}]},
        {"name": "Member", "components": [{"class": "CharacterStatus", "characterName": "?",
                                           "battleCharacter": "Battler"}]}]})");
    ASSERT_TRUE(engine->LoadScene("Party")) << Faults();
    // No frame has run yet, so the name must already be taken over while the scene loads.
    EXPECT_EQ(engine->Find("Member")->GetComponent<CharacterStatus>()->characterName, "Tobin");
}

TEST_F(CharacterStatusTest, ExperienceRaisesEveryLevelItPaysFor) {
    // Reaching levels 2 and 4 raises strength and agility, reaching 3 raises defence. In the
    // fourth row 10 + 386 = 396 pays 100, 115 and 131, leaving 50 at level 4; HP grows 100, 104,
    // 109, 114 and SP 10, 12, 14, 16, each step rounded down before the next.
    const struct {
        const char* what;
        int level, maxLevel, currentEXP, add;
        Member after;
    } cases[] = {
        {"short of the next level", 1, 10, 20, 79, {1, 99, 0, 0, 0, 100, 60, 10, 5, 0}},
        {"to level 2: strength and agility", 1, 10, 0, 100, {2, 0, 1, 1, 0, 104, 104, 12, 12, 0}},
        {"to level 3: defence", 2, 10, 0, 115, {3, 0, 0, 0, 1, 104, 104, 12, 12, 0}},
        {"several levels at once keep the rest",
         1,
         10,
         10,
         100 + 115 + 131 + 40,
         {4, 50, 2, 2, 1, 114, 114, 16, 16, 0}},
        {"the highest level reached midway discards the rest",
         1,
         3,
         0,
         5000,
         {3, 0, 1, 1, 1, 109, 109, 14, 14, 0}},
        {"nothing added at the highest level still clears it",
         3,
         3,
         40,
         0,
         {3, 0, 0, 0, 0, 100, 60, 10, 5, 0}},
    };
    for (const auto& c : cases) {
        CharacterStatus& member = NewMember(c.maxLevel);
        Frames(1);
        member.level = c.level;
        member.currentEXP = c.currentEXP;
        // Starting below the maximum shows whether HP and SP were refilled: they stay at 60 and 5
        // in the rows where no level is gained.
        member.currentHP = 60;
        member.currentSP = 5;
        member.AddExp(c.add);
        EXPECT_EQ(Read(member), c.after) << c.what;
    }
}

TEST_F(CharacterStatusTest, AutomaticGrowthRoundsDownInSinglePrecision) {
    // A level gives the larger of the old maximum + 1 and the scaled value rounded down, with 1.05
    // for HP and 1.2 for SP. From 1 both scaled values round back to 1, so + 1 wins and gives 2.
    const struct {
        int maxHP, maxSP, grownHP, grownSP;
    } cases[] = {
        {10, 10, 11, 12},      // 10.5 rounds down to 10, so + 1 wins
        {100, 100, 104, 120},  // 100 x 1.05 is just below 105
        {1, 1, 2, 2},
        {0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        CharacterStatus& member = NewMember();
        Frames(1);
        member.maxHP = c.maxHP;
        member.maxSP = c.maxSP;
        member.currentHP = member.currentSP = 0;
        member.AddExp(100);
        EXPECT_EQ(member.maxHP, c.grownHP) << "from " << c.maxHP;
        EXPECT_EQ(member.currentHP, c.grownHP) << "a level-up refills HP, also from 0";
        EXPECT_EQ(member.maxSP, c.grownSP) << "from " << c.maxSP;
        EXPECT_EQ(member.currentSP, c.grownSP);
    }
}

TEST_F(CharacterStatusTest, ManualTablesGiveTheBonusAndSkillOfEachNewLevel) {
    CharacterStatus& member = NewMember(4);
    Skill* fireball = NewSkill("Fireball");
    Skill* heal = NewSkill("Heal");
    member.skills = {NewSkill("Slash")};
    member.manualHpBonus = member.manualSpBonus = true;
    member.HpLevelBonus = {0, 0, 7, 9, 11};
    member.SpLevelBonus = {0, 0, 2, 3, 4};
    member.skillLevelBonus = {nullptr, nullptr, fireball, nullptr, heal};
    Frames(1);
    // The bonus tables are indexed by the level reached. 215 experience leads through level 2 to
    // level 3, so HP becomes 100 + 7 + 9 = 116 and SP 10 + 2 + 3 = 15.
    member.AddExp(100 + 115);
    EXPECT_EQ(member.maxHP, 116);
    EXPECT_EQ(member.maxSP, 15);
    ASSERT_EQ(member.skills.size(), 2u) << "level 3 has no skill to learn";
    EXPECT_EQ(member.skills[1].Get(), fireball);
    member.AddExp(131);
    ASSERT_EQ(member.skills.size(), 3u);
    EXPECT_EQ(member.skills[2].Get(), heal);
}

TEST_F(CharacterStatusTest, ShortTablesStopLevellingInsteadOfReadingPastTheirEnd) {
    CharacterStatus& member = NewMember(6);
    member.manualEXP = member.manualHpBonus = true;
    member.eXPToNextLevel = {0, 10, 10};
    member.HpLevelBonus = {0, 0, 5};
    Frames(1);
    // Levels 1 and 2 cost 10 each, leaving 80. Index 3 lies past the end of both tables, although
    // maxLevel would allow three more levels.
    member.AddExp(100);
    EXPECT_EQ(member.level, 3);
    EXPECT_EQ(member.maxHP, 105) << "level 3 has no HP bonus entry";
    EXPECT_EQ(member.currentEXP, 80) << "no requirement for level 3, so the rest is kept";
}

}  // namespace rpg::test
