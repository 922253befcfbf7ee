#pragma once

#include <cstdint>
#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"

namespace rpg {

// The scripting block of cut scenes: switches set in the scene data act on the player, the
// screen, the music, the light, the party, the event and quest flags and the scene. Some act once
// when the component starts (an event object switching its object on, usually), the others every
// frame while it is active. Nothing calls it.
class CommonEvents : public Component {
  public:
    // Screen
    bool blackScreen = false;         // at start: black at once
    bool activateScreenFade = false;  // fade to black, hold, fade back; cleared when done
    float fadeTime = 1;               // seconds of that hold, counted down
    bool fadeFromBlack = false;       // every frame
    // Display
    bool blockGameMenu = false;  // holds the cut-scene flag: no game menu, no quest journal
    bool hideTouchButtons = false;
    bool showTouchButtons = false;  // in touch play only
    // Event and quest
    bool markEventCompleteAfterFade = false;  // when the screen fade's hold ends
    bool markEventComplete = false;           // every frame
    std::string eventToMark;
    bool markQuestCompleteAfterFade = false;
    bool markQuestComplete = false;
    std::string questToMark;
    // Player
    bool lockPlayer = false;  // every frame
    bool hidePlayer = false;  // drawn in "Default", beneath the map
    bool facePlayerDown = false;
    bool facePlayerLeft = false;
    bool facePlayerUp = false;
    bool facePlayerRight = false;
    bool transposePlayer = false;
    float x = 0, y = 0, z = 0;
    bool ChangePlayerSize = false;
    Vec3 newSize;
    bool replacePlayer = false;    // another party member leads
    Ref<Animator> playerAnimator;  // whose controller the new leader walks with
    int32_t currentPartyMemberSlot = 0;
    int32_t nextPartyMemberSlot = 0;
    // Environment
    bool changeBGM = false;
    int32_t BGM = 0;  // music track of the audio manager
    bool dayTime = false;
    bool nightTime = false;
    // Teleport
    bool changeScene = false;
    std::string scene;
    float transitionTime = 1;  // seconds until the load, counted down
    Vec2 newPosition;          // the player's place in that scene

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(ClassBuilder<CommonEvents>& c);

  private:
    // After this frame's scene start-up, which may start its own music.
    Sequence ChangeMusicCo(int32_t track);
    void ReplacePlayer();
    void FacePlayer();
    void FadeAndMark();
    void Teleport();
    void MarkEvent();
    void MarkQuest();
};

}  // namespace rpg
