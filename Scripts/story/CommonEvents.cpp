/*
 * Carries out the cut-scene switches set in the scene data. OnStart applies the one-time ones to
 * the screen, the music and the player; OnUpdate then works through the rest on each frame while
 * the component is active. Two steps take time: FadeAndMark and Teleport are called frame after
 * frame and count down their own public fields. The marks go through MarkQuest and MarkEvent,
 * whether they come at once or after a fade. Managers are looked up where they are used, so a
 * scene without one loses that effect and keeps the others.
 */
#include "Scripts/story/CommonEvents.h"

#include <algorithm>
#include <vector>

#include "Scripts/common/FrameOrder.h"
#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/DirectionalLight.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "platform/GlobalLight.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Objects.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace rpg {

RPG_COMPONENT(CommonEvents);

void CommonEvents::Describe(ClassBuilder<CommonEvents>& c) {
    // After the game state's gate: lockPlayer must override the permission it gives.
    c.Priority(FrameOrder::CutScenes);
    // The strings tie the scene data to the members, so renaming one cuts it off from values
    // already stored under the old name. IndexInto and SceneName qualify the field named just
    // before them.
    c.Field("blackScreen", &CommonEvents::blackScreen)
        .Field("activateScreenFade", &CommonEvents::activateScreenFade)
        .Field("fadeTime", &CommonEvents::fadeTime)
        .Field("fadeFromBlack", &CommonEvents::fadeFromBlack)
        .Field("blockGameMenu", &CommonEvents::blockGameMenu)
        .Field("hideTouchButtons", &CommonEvents::hideTouchButtons)
        .Field("showTouchButtons", &CommonEvents::showTouchButtons)
        .Field("markEventCompleteAfterFade", &CommonEvents::markEventCompleteAfterFade)
        .Field("markEventComplete", &CommonEvents::markEventComplete)
        .Field("eventToMark", &CommonEvents::eventToMark)
        .Field("markQuestCompleteAfterFade", &CommonEvents::markQuestCompleteAfterFade)
        .Field("markQuestComplete", &CommonEvents::markQuestComplete)
        .Field("questToMark", &CommonEvents::questToMark)
        .Field("lockPlayer", &CommonEvents::lockPlayer)
        .Field("hidePlayer", &CommonEvents::hidePlayer)
        .Field("facePlayerDown", &CommonEvents::facePlayerDown)
        .Field("facePlayerLeft", &CommonEvents::facePlayerLeft)
        .Field("facePlayerUp", &CommonEvents::facePlayerUp)
        .Field("facePlayerRight", &CommonEvents::facePlayerRight)
        .Field("transposePlayer", &CommonEvents::transposePlayer)
        .Field("x", &CommonEvents::x)
        .Field("y", &CommonEvents::y)
        .Field("z", &CommonEvents::z)
        .Field("ChangePlayerSize", &CommonEvents::ChangePlayerSize)
        .Field("newSize", &CommonEvents::newSize)
        .Field("replacePlayer", &CommonEvents::replacePlayer)
        .Field("playerAnimator", &CommonEvents::playerAnimator)
        .Field("currentPartyMemberSlot", &CommonEvents::currentPartyMemberSlot)
        .Field("nextPartyMemberSlot", &CommonEvents::nextPartyMemberSlot)
        .Field("changeBGM", &CommonEvents::changeBGM)
        .Field("BGM", &CommonEvents::BGM)
        .IndexInto("music")
        .Field("dayTime", &CommonEvents::dayTime)
        .Field("nightTime", &CommonEvents::nightTime)
        .Field("changeScene", &CommonEvents::changeScene)
        .Field("scene", &CommonEvents::scene)
        .SceneName()
        .Field("transitionTime", &CommonEvents::transitionTime)
        .Field("newPosition", &CommonEvents::newPosition);
}

// The black screen and the music come before the player check, so they also work in a scene
// without a player. What follows the check needs one.
void CommonEvents::OnStart() {
    ScreenFade* fade = ScreenFade::instance;
    if (blackScreen && fade) {
        fade->fadeFromBlack = false;
        if (Image* image = fade->fadeScreenImage) image->SetColor({0, 0, 0, 1});
    }
    // The track number is copied into the sequence, so a later change of BGM does not alter what
    // it plays.
    if (changeBGM) StartSequence(ChangeMusicCo(BGM));
    PlayerController* player = PlayerController::instance;
    if (!player) return;
    if (transposePlayer) player->Owner().SetPosition({x, y, z});
    if (ChangePlayerSize) player->Owner().SetLocalScale(newSize);
    if (replacePlayer) ReplacePlayer();
    // "Default" draws beneath the map; leaving it unset undoes an earlier hide.
    if (auto* sprite = player->Owner().GetComponentInChildren<SpriteRenderer>(true))
        sprite->sortingLayer = hidePlayer ? SortingLayer::Default : SortingLayer::Player;
    // Comes after ReplacePlayer, so that the facing is written to the controller the player ends
    // up with.
    FacePlayer();
}

Sequence CommonEvents::ChangeMusicCo(int32_t track) {
    // The audio manager is looked up after the wait, so one that registers during start-up is
    // still found.
    co_await EndOfFrame();
    if (AudioManager* audio = AudioManager::instance) audio->PlayBGM(track);
}

namespace {

// Entry `at` moves to the front; the others keep their order.
template <class T>
void MoveToFront(std::vector<T>& list, size_t at) {
    // With `at` = 2, [A, B, C, D] becomes [C, A, B, D]; with 0 nothing moves. `at` must be a valid
    // index, or the range would run past the end.
    std::rotate(list.begin(), list.begin() + at, list.begin() + at + 1);
}

}  // namespace

// The walking look needs just the player, which OnStart has already found; the party change also
// needs a GameManager.
void CommonEvents::ReplacePlayer() {
    PlayerController* player = PlayerController::instance;
    if (Animator* animation = player->animator; animation && playerAnimator)
        animation->SetController(playerAnimator->Controller());
    GameManager* game = GameManager::instance;
    if (!game) return;
    // Both slots must fit both lists before anything in the party is switched, so a bad number
    // cannot leave it half changed. With six slots and four statuses, slot 4 is refused.
    auto slots = game->characterSlots.size(), members = game->characterStatus.size();
    for (int32_t slot : {currentPartyMemberSlot, nextPartyMemberSlot})
        if (slot < 0 || size_t(slot) >= slots || size_t(slot) >= members) {
            Log::Error("[CommonEvents] There is no party slot " + std::to_string(slot) +
                           "; the leader stays as it was",
                       this);
            return;
        }
    // Off before on: if both numbers name the same slot, that member ends up active.
    if (SceneObject* current = game->characterSlots[size_t(currentPartyMemberSlot)])
        current->SetActive(false);
    if (SceneObject* next = game->characterSlots[size_t(nextPartyMemberSlot)]) {
        next->SetActive(true);
        next->SetAsFirstSibling();
    }
    // The new leader's status moves to the front; the others keep their order. The battle's
    // templates of the members follow, since battles pair the two lists by place.
    MoveToFront(game->characterStatus, size_t(nextPartyMemberSlot));
    // A template list too short to hold that slot is left alone, which keeps the rotation within
    // range.
    if (BattleManager* battle = BattleManager::instance)
        if (size_t(nextPartyMemberSlot) < battle->characterPrefabs.size())
            MoveToFront(battle->characterPrefabs, size_t(nextPartyMemberSlot));
}

// Each direction overrides the one before.
void CommonEvents::FacePlayer() {
    // The instance is used untested because OnStart returns early without a player; a new caller
    // must make the same check.
    Animator* animation = PlayerController::instance->animator;
    if (!animation) return;
    // The pair is a unit direction with y upwards, so (0, -1) looks down. With down and right both
    // set, the last write leaves (1, 0); with no direction set, the old facing stays.
    auto face = [animation](float moveX, float moveY) {
        animation->SetFloat("lastMoveX", moveX);
        animation->SetFloat("lastMoveY", moveY);
    };
    if (facePlayerDown) face(0, -1);
    if (facePlayerLeft) face(-1, 0);
    if (facePlayerUp) face(0, 1);
    if (facePlayerRight) face(1, 0);
}

void CommonEvents::OnUpdate() {
    GameManager* game = GameManager::instance;
    // Written with either value, so an active component with blockGameMenu off holds the flag down
    // as well.
    if (game) game->cutSceneActive = blockGameMenu;
    GameMenu* menu = GameMenu::instance;
    // Showing comes after hiding, so in touch play the controls end up shown when both switches
    // are set.
    if (hideTouchButtons && menu) menu->ShowTouchControls(false);
    if (showTouchButtons && menu && GameButtons::TouchControls()) menu->ShowTouchControls(true);
    // Must be repeated, since the game state's earlier update may have allowed movement again in
    // this same frame.
    if (lockPlayer)
        if (PlayerController* player = PlayerController::instance) player->canMove = false;
    ScreenFade* fade = ScreenFade::instance;
    if (activateScreenFade) FadeAndMark();
    if (fadeFromBlack && fade) fade->FadeFromBlack();
    // The switch stays set, so the mark repeats on the next frame. Dropping the cut-scene flag
    // here overrides what blockGameMenu wrote above; the event switch below does the same.
    if (markQuestComplete) {
        MarkQuest();
        if (game) game->cutSceneActive = false;
    }
    if (markEventComplete) {
        MarkEvent();
        if (game) game->cutSceneActive = false;
    }
    if (changeScene) Teleport();
    // These two act once: both are cleared even if no light was found. Day is applied after night,
    // so it wins when both are set.
    if (nightTime || dayTime) {
        GlobalLight* light = nullptr;
        // The marker locates the object; the light itself is another component on it.
        if (DirectionalLight* marker = DirectionalLight::instance)
            light = marker->Owner().GetComponent<GlobalLight>();
        if (nightTime && light) {
            light->intensity = 0.1f;
            light->color = {0, 0.2f, 1, 1};
        }
        nightTime = false;
        if (dayTime && light) {
            light->intensity = 1.4f;
            light->color = {1, 1, 1, 1};
        }
        dayTime = false;
    }
}

// The marks after the fade happen only here, when the hold ends.
void CommonEvents::FadeAndMark() {
    // With fadeTime 1 and frames of 0.25 seconds, the calls leave 0.75, 0.5, 0.25 and 0, so the
    // fourth one marks and fades back.
    ScreenFade* fade = ScreenFade::instance;
    if (fade) fade->FadeToBlack();
    fadeTime -= Time::Delta();
    if (fadeTime > 0) return;
    if (markQuestCompleteAfterFade) MarkQuest();
    if (markEventCompleteAfterFade) MarkEvent();
    if (fade) fade->FadeFromBlack();
    // Keeps the marks to a single time. fadeTime is left at or below zero, so raising the switch
    // again without a new fadeTime ends the hold in one frame.
    activateScreenFade = false;
}

// Called on each frame while changeScene is set; a transitionTime of 0 or less loads on the first
// call.
void CommonEvents::Teleport() {
    if (ScreenFade* fade = ScreenFade::instance) fade->FadeToBlack();
    transitionTime -= Time::Delta();
    if (transitionTime > 0) return;
    // The player is moved before the load, once the wait has run out, so the arrival relies on the
    // player object carrying over into the new scene.
    if (PlayerController* player = PlayerController::instance)
        player->Owner().SetPosition({newPosition.x, newPosition.y, 0});
    Scenes::Load(scene);
}

// Without an event manager nothing is marked, and FadeAndMark does not try again later.
void CommonEvents::MarkEvent() {
    if (EventManager* events = EventManager::instance) events->MarkEventComplete(eventToMark);
}

void CommonEvents::MarkQuest() {
    if (QuestManager* quests = QuestManager::instance) quests->MarkQuestComplete(questToMark);
}

}  // namespace rpg
