// battleodds: plays many battles of one battle zone of the sample game headless, with a party of
// a chosen level fighting through the battle's menus, and prints how often each enemy team is
// beaten and in how many turns, so that a game maker can tune the teams.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/battle/BattleStarter.h"
#include "Scripts/battle/RewardScreen.h"
#include "Scripts/state/GameManager.h"
#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "platform/Objects.h"
#include "platform/Random.h"
#include "tools/battleodds/PartyPolicy.h"

namespace {

using namespace rpg;

constexpr const char* kUsage =
    "usage: battleodds SCENE ZONE [--battles N] [--level L] [--party A,B,...] [--items I:N,...]\n"
    "                  [--gear NAME:ATTACK:DEFENCE,...] [--skills] [--no-items]\n"
    "                  [--difficulty easy|normal|hard] [--seed S] [--log]\n"
    "  SCENE, ZONE   a scene of the content folder and the object of a battle zone in it\n"
    "  --battles N   battles per team (default 100)\n"
    "  --level L     every member at least at level L (default: as the party templates say)\n"
    "  --party       the members who fight (default: Mira)\n"
    "  --items       the bag before each battle (default: Potion:3)\n"
    "  --gear        what a member wears: the weapon's and the armour's strength (default: none)\n"
    "  --skills      the party uses its skills: the strongest attack, heals, revives, cures\n"
    "  --no-items    the party uses no items\n"
    "  --log         prints the battle log and each of the party's choices\n";

// The defaults stand for whatever the command line leaves out. kUsage repeats several of them as
// text, so a change here needs one there too.
struct Options {
    std::string scene, zone;
    int battles = 100, level = 1;
    std::vector<std::string> party{"Mira"};
    std::vector<std::pair<std::string, int>> items{{"Potion", 3}};
    std::map<std::string, std::pair<int, int>> gear;  // member: weapon and armour strength
    std::string difficulty = "normal";
    uint64_t seed = 1;
    bool log = false;
    PartyPolicy policy;
};

// Empty parts are dropped: "A,,B" gives two parts, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, by);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Fills the options from the command line; false makes main print the usage. A word that is no
// known option is taken as positional, so a mistyped option beside a scene and a zone makes three
// such words and is refused.
bool Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the option's value, so that the loop doesn't read it again as a word of
        // its own. At the end of the line it gives "", which atoi turns into 0.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--battles") {
            o.battles = std::atoi(value().c_str());
        } else if (a == "--level") {
            o.level = std::atoi(value().c_str());
        } else if (a == "--party") {
            o.party = Split(value(), ',');
        } else if (a == "--items") {
            // Giving --items replaces the default bag rather than adding to it.
            o.items.clear();
            for (const std::string& entry : Split(value(), ',')) {
                std::vector<std::string> pair = Split(entry, ':');
                o.items.emplace_back(pair[0], pair.size() > 1 ? std::atoi(pair[1].c_str()) : 1);
            }
        } else if (a == "--gear") {
            for (const std::string& entry : Split(value(), ',')) {
                std::vector<std::string> parts = Split(entry, ':');
                if (parts.size() != 3) return false;
                o.gear[parts[0]] = {std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str())};
            }
        } else if (a == "--skills") {
            o.policy.skills = true;
        } else if (a == "--no-items") {
            o.policy.items = false;
        } else if (a == "--difficulty") {
            o.difficulty = value();
        } else if (a == "--seed") {
            o.seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--log") {
            o.log = true;
        } else {
            positional.push_back(a);
        }
    }
    // At least one battle is needed because Print divides by the number of battles.
    if (positional.size() != 2 || o.battles < 1 || o.party.empty()) return false;
    o.scene = positional[0];
    o.zone = positional[1];
    return true;
}

// A member as each battle starts: the level asked for, full HP and SP, no ailments.
struct Snapshot {
    // Start fills this by position, so the order of the fields must match its braces; nearly all
    // are int, and a swap would still compile. offense and armour come from --gear, not from the
    // member.
    int level, currentEXP, maxHP, maxSP, agility, strength, defence, offense, armour;
    std::vector<Ref<Skill>> skills;
};

// Sums over many battles, which Print turns into averages. partyHP and partyMaxHP grow together,
// so their ratio is the share of HP left.
struct Tally {
    int battles = 0, won = 0, turns = 0, partyHP = 0, partyMaxHP = 0;
};

// Drives the game's own managers frame by frame. Start must succeed before Fight is called, since
// it finds the managers and the zone and takes the snapshots. Each Fight then puts the party and
// the bag back to that state, so no battle inherits the wounds or the spent items of the one
// before.
class Simulation {
  public:
    explicit Simulation(const Options& options) : o(options) {}

    bool Start() {
        EngineSettings settings;
        settings.contentDir = RPG_CONTENT_DIR;
        settings.assetDirs = {RPG_ASSET_DIR};
        settings.battleLog = o.log;
        settings.seed = o.seed;
        engine = std::make_unique<Engine>(std::move(settings));
        if (!engine->LoadScene(o.scene)) return Fail("the scene " + o.scene + " does not load");
        // The scene's objects get a few frames to start before the managers and the zone are
        // looked up.
        Frames(5);
        game = GameManager::instance;
        battle = BattleManager::instance;
        SceneObject* zoneObject = Objects::Find(o.zone);
        zone = zoneObject ? zoneObject->GetComponent<BattleStarter>() : nullptr;
        // A zone without teams is refused here; otherwise main would have nothing to fight and its
        // total line would divide by zero battles.
        if (!game || !battle || !zone || zone->randomBattles.empty())
            return Fail("no battle zone named " + o.zone + " with teams in " + o.scene);
        game->easy = o.difficulty == "easy";
        game->normal = o.difficulty == "normal";
        game->hard = o.difficulty == "hard";
        // A lost battle stays in the scene: a scene of no name is refused.
        battle->gameOverScene = "";
        for (const Ref<CharacterStatus>& member : game->characterStatus) {
            // The party is chosen by switching the others off: a member whom --party doesn't name
            // becomes inactive, and the levelling below passes it over.
            bool fights = false;
            for (const std::string& name : o.party)
                fights = fights || name == member->characterName;
            member->Owner().SetActive(fights);
        }
        Frames(1);  // a member's experience curve is made as it starts
        for (const Ref<CharacterStatus>& member : game->characterStatus) {
            // Each pass gives just the experience missing for the next level: with 250 held and
            // 400 needed, 150. The curve is indexed by the current level, so the size check ends
            // the climb at the end of the curve even when --level asks for more. A member already
            // above that level keeps its own.
            while (member->Owner().ActiveSelf() && member->level < o.level &&
                   size_t(member->level) < member->eXPToNextLevel.size())
                member->AddExp(member->eXPToNextLevel[size_t(member->level)] - member->currentEXP);
            // A member without a --gear entry fights with strength 0 for both weapon and armour.
            auto worn = o.gear.find(member->characterName);
            std::pair<int, int> gear = worn == o.gear.end() ? std::pair{0, 0} : worn->second;
            // Taken after the levelling, so the maxima and skills are those of the new level. The
            // experience is stored as 0, not as what the member holds now.
            snapshots[member->characterName] = {member->level,   0,
                                                member->maxHP,   member->maxSP,
                                                member->agility, member->strength,
                                                member->defence, gear.first,
                                                gear.second,     member->skills};
        }
        return true;
    }

    // One battle against the team; true when it was won.
    bool Fight(const BattleType& team, Tally& tally) {
        Prepare();
        battle->Dress({zone->battleBG, zone->battleMusicIntro, zone->battleMusic,
                       zone->victoryMusicIntro, zone->victoryMusic});
        battle->SetReward(team);
        battle->unbeatable = zone->unbeatable;
        // Only the difference from this count is used, so the turn counter need not start at zero
        // for each battle.
        uint64_t firstTurn = battle->Turn();
        battle->BattleStart(team.enemies, zone->noRetreat);
        bool won = false, ended = false;
        // 36000 frames of 1/60 second are ten minutes of game time, after which a battle is given
        // up. The loop follows the game's battleActive, not the battle's own, because the reward
        // screen still has to be closed once the fighting is over.
        for (int frame = 0; frame < 60 * 600 && game->battleActive; ++frame) {
            const BattleCharacter* current = battle->CurrentBattler();
            // The policy acts only when a party member is up, the commands are open and the battle
            // waits for a choice. Enemy turns and animations need nothing but more frames.
            if (battle->battleActive && current && current->character && battle->CommandsOpen() &&
                battle->waitForTurn) {
                std::string done = o.policy.Act(*battle);
                if (o.log) std::printf("  %s: %s\n", current->characterName.c_str(), done.c_str());
            }
            // ended lets this run once, on the first frame that finds the fighting over, although
            // the loop goes on after it.
            if (!battle->battleActive && !ended) {
                ended = true;
                won = Count(tally);
                tally.turns += int(battle->Turn() - firstTurn);
            }
            const RewardScreen* reward = RewardScreen::instance;
            if (reward && reward->rewardScreen && reward->rewardScreen->ActiveSelf())
                RewardScreen::instance->CloseRewardScreen();
            engine->RunFrame(1.0 / 60.0);
        }
        // A lost battle leaves the game over's fade running.
        for (int frame = 0; frame < 120 && !won; ++frame)
            engine->RunFrame(1.0 / 60.0);
        // Counted here and not in Count, so that a battle cut off by the frame limit still counts,
        // as one not won and with no turns added.
        ++tally.battles;
        tally.won += won;
        return won;
    }

    // Held by reference, so the options must outlive the simulation; main declares them first.
    const Options& o;
    std::unique_ptr<Engine> engine;
    LogCapture quiet;
    GameManager* game = nullptr;
    BattleManager* battle = nullptr;
    BattleStarter* zone = nullptr;

  private:
    // Returns false so that Start can report and leave in one statement.
    bool Fail(const std::string& why) {
        std::fprintf(stderr, "battleodds: %s\n", why.c_str());
        return false;
    }
    // As the battle ends: won when no enemy stands; the party's HP is added to the tally then.
    bool Count(Tally& tally) const {
        bool enemyStands = false;
        for (const Ref<BattleCharacter>& battler : battle->activeBattlers) {
            if (!battler) continue;
            if (!battler->character) {
                enemyStands = enemyStands || battler->currentHp > 0;
                continue;
            }
            // A fallen member adds no HP, but its maximum still counts below: 50 of 100 beside 0
            // of 100 gives 25% left. The floor at 0 keeps a negative value from eating into the
            // others' share.
            tally.partyHP += std::max(battler->currentHp, 0);
            tally.partyMaxHP += battler->maxHP;
        }
        return !enemyStands;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
    }
    void Prepare() {
        for (const Ref<CharacterStatus>& member : game->characterStatus) {
            // Start stores a snapshot for each member, inactive ones too. For an unknown name the
            // brackets would insert a zeroed one without any error.
            const Snapshot& s = snapshots[member->characterName];
            member->level = s.level;
            member->currentEXP = s.currentEXP;
            member->maxHP = member->currentHP = s.maxHP;
            member->maxSP = member->currentSP = s.maxSP;
            member->agility = s.agility;
            member->strength = s.strength;
            member->defence = s.defence;
            member->offenseStrength = s.offense;
            member->defenseStrength = s.armour;
            member->skills = s.skills;
            member->poisoned = member->silenced = false;
        }
        // The whole bag is emptied first, so that nothing won or left over carries on. The two
        // lists share their slot index, and items beyond the last slot are left out.
        std::fill(game->itemsHeld.begin(), game->itemsHeld.end(), "");
        std::fill(game->numberOfItems.begin(), game->numberOfItems.end(), 0);
        for (size_t i = 0; i < o.items.size() && i < game->itemsHeld.size(); ++i) {
            game->itemsHeld[i] = o.items[i].first;
            game->numberOfItems[i] = o.items[i].second;
        }
    }

    std::map<std::string, Snapshot> snapshots;
};

// Empty enemy entries are skipped: "Rat", "" and "Bat" give "Rat + Bat".
std::string TeamName(const BattleType& team) {
    std::string name;
    for (const std::string& enemy : team.enemies)
        if (!enemy.empty()) name += (name.empty() ? "" : " + ") + enemy;
    return name;
}

// Needs at least one battle in the tally. The 100.0 and the cast to double keep the fractions: 1
// win in 3 prints as 33.3%. The HP share has its own guard, as no HP is added when no battle
// reached its end.
void Print(const std::string& name, const Tally& t) {
    std::printf("%-28s %4d battles  won %5.1f%%  %5.1f turns  party HP left %3.0f%%\n",
                name.c_str(), t.battles, 100.0 * t.won / t.battles, double(t.turns) / t.battles,
                t.partyMaxHP ? 100.0 * t.partyHP / t.partyMaxHP : 0.0);
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the scene or zone can't be used, and 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    Simulation sim(options);
    if (!sim.Start()) return 1;
    // Seeded again after Start, so the battles begin from the seed however many random numbers
    // loading the scene drew.
    Random::Seed(options.seed);
    Tally all;
    for (const BattleType& team : sim.zone->randomBattles) {
        Tally tally;
        for (int i = 0; i < options.battles; ++i) {
            sim.Fight(team, tally);
            // The captured log is printed once the battle is over, so the party's choices, which
            // Fight prints as they happen, come before it.
            if (options.log)
                for (const LogLine& line : sim.quiet.Lines())
                    if (line.text.rfind("[Battle]", 0) == 0) std::printf("%s\n", line.text.c_str());
            // Cleared with or without --log, so that lines neither pile up over many battles nor
            // get printed twice.
            sim.quiet.Clear();
        }
        Print(TeamName(team), tally);
        all.battles += tally.battles;
        all.won += tally.won;
        all.turns += tally.turns;
        all.partyHP += tally.partyHP;
        all.partyMaxHP += tally.partyMaxHP;
    }
    Print("all teams", all);
    return 0;
}
