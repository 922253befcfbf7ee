#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

namespace rpg {

class DialogStarter;

// What a dialog starter hands the dialog box as its dialog opens: the dialog to show, and what
// it arranged for the box's end to carry out. The box takes it whole (DialogManager::TakeOver),
// so that no starter writes the box's fields; the names are those of the box's own fields.
struct DialogHandOver {
    DialogStarter* starter = nullptr;  // whose choices follow the last line
    std::vector<const Sprite*> portraits;
    std::vector<std::string> lines;
    bool isPerson = true;        // the name tag shows
    bool confirmOpened = false;  // a confirm press opened it: its release is swallowed

    // Raised here, they raise the box's; the box's end clears them.
    bool itemRecieved = false;
    bool itemGiven = false;
    bool fullInventory = false;
    int32_t goldReceived = 0;  // added to what the box already has to announce
    bool addNewPartyMember = false;
    int32_t partyMemberToAdd = 0;
    Ref<SceneObject> NPC;           // with addNewPartyMember
    bool addedPartyMember = false;  // with addNewPartyMember: the speaker leaves the map
    bool isInn = false;
    int32_t innPrice = 0;  // with isInn
    bool isShop = false;

    // Every dialog end marks the starter's quest, complete or not; its event only when asked.
    std::string questToMark;
    bool markQuestComplete = false;
    bool shouldMarkEvent = false;
    std::string eventToMark;
    bool markEventComplete1 = false;
};

}  // namespace rpg
