#pragma once

#include <string>

namespace rpg {

class BattleManager;

// How the simulated party fights: through the battle's own menus, as a player would.
struct PartyPolicy {
    bool skills = false;  // attack skills on the enemy they hurt most, support skills on need
    bool items = true;    // potions, ethers, antidotes and feathers on need
    float lowHP = 0.4f;   // a member below this share of its HP gets healed

    // On a party member's turn with the command menu open: chooses and starts one action.
    // Returns what was done, for the log ("Attack", "Heal on Mira", "Potion on Mira").
    std::string Act(BattleManager& battle) const;
};

}  // namespace rpg
