#pragma once

#include <string>
#include <utility>

#include "Scripts/menus/GameMenu.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/world/AudioManager.h"
#include "Scripts/world/ControlManager.h"
#include "Scripts/world/PlayerController.h"
#include "Scripts/world/ScreenFade.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/BuildPaths.h"

namespace rpg::test {

// Small persistent templates like the sample game's, and the bootstrap that creates them: the
// interface (fade image, game menu, three touch controls, found-item notice), a player with a
// body, an animator and a facing area, the game state, an audio manager with one effect and two
// tunes, the control manager and the light.
class WorldFixture : public EngineFixture {
  public:
    // An object record of the bootstrap with every template.
    static std::string Bootstrap() {
        return R"({"name": "Bootstrap", "components": [{"class": "MainObjectsLoader",
            "UIScreen": "template:UI", "player": "template:Player", "gameMan": "template:Game",
            "audioMan": "template:Audio", "controllMan": "template:Controls",
            "directionalLight": "template:Light"}]})";
    }
    // A scene file: the bootstrap, then the given object records.
    static std::string Scene(const std::string& objects = "") {
        return R"({"objects": [)" + Bootstrap() + (objects.empty() ? "" : ", " + objects) + "]}";
    }

  protected:
    WorldFixture() {
        // The sample game's animator controllers, art and sound.
        assetDirs = {SourceDir() + "/content", BinaryDir() + "/assets"};
        content.Write("templates/UI.json", R"({"name": "UI", "components": [
            {"class": "Canvas"},
            {"class": "ScreenFade", "fadeScreenObject": "UI/Fade",
             "fadeScreenImage": "UI/Fade#Image", "fadeSpeed": 2}],
          "children": [
            {"name": "Fade", "components": [{"class": "Image", "color": [0, 0, 0, 1]}]},
            {"name": "Menu", "components": [{"class": "GameMenu",
             "touchMenuButton": "UI/MenuButton", "touchController": "UI/Stick",
             "touchConfirmButton": "UI/Confirm", "gotItemMessage": "UI/Notice"}]},
            {"name": "MenuButton", "active": false}, {"name": "Stick", "active": false},
            {"name": "Confirm", "active": false}, {"name": "Notice"}]})");
        content.Write("templates/Player.json", R"({"name": "Player", "tag": "Player",
          "components": [
            {"class": "PhysicsBody", "freezeRotation": true},
            {"class": "BoxArea", "size": [0.7, 0.5], "offset": [0, -0.5]},
            {"class": "PlayerController", "moveSpeed": 4, "interactionCollider": "Player/Facing"}],
          "children": [
            {"name": "Sprite", "components": [{"class": "SpriteRenderer"},
              {"class": "Animator", "controller": "Walker:mira"}]},
            {"name": "Facing", "tag": "Facing Collider",
             "components": [{"class": "BoxArea", "trigger": true}]}]})");
        content.Write("templates/Game.json",
                      R"({"name": "Game", "components": [{"class": "GameManager"}]})");
        content.Write("templates/Audio.json", R"({"name": "Audio", "components": [
            {"class": "AudioManager", "sfx": ["Audio/confirm#AudioSource"],
             "bgm": ["Audio/title#AudioSource", "Audio/village#AudioSource"]}],
          "children": [
            {"name": "confirm", "components": [{"class": "AudioSource", "clip": "confirm"}]},
            {"name": "title", "components": [{"class": "AudioSource", "clip": "title"}]},
            {"name": "village", "components": [{"class": "AudioSource", "clip": "village"}]}]})");
        content.Write("templates/Controls.json",
                      R"({"name": "Controls", "components": [{"class": "ControlManager"}]})");
        content.Write("templates/Light.json", R"({"name": "Light", "components": [
            {"class": "GlobalLight"}, {"class": "DirectionalLight"}]})");
    }

    // Writes the scenes, starts an engine (played by touch when `mobile`) and loads `first`.
    void Play(const std::string& first, bool mobile = false,
              std::initializer_list<std::pair<std::string, std::string>> scenes = {}) {
        for (const auto& [name, text] : scenes)
            content.Write("scenes/" + name + ".json", text);
        EngineSettings settings;
        settings.contentDir = content.Dir();
        settings.assetDirs = assetDirs;
        settings.mobile = mobile;
        engine.reset();
        engine = std::make_unique<Engine>(std::move(settings));
        ASSERT_TRUE(engine->LoadScene(first)) << Faults();
    }

    // Down for one frame, then up.
    void Tap(const std::string& button) {
        engine->Input().Devices().SetButton(button, true);
        Frames(1);
        engine->Input().Devices().SetButton(button, false);
    }

    static PlayerController& Player() { return *PlayerController::instance; }
    static GameManager& Game() { return *GameManager::instance; }
    static ScreenFade& Fade() { return *ScreenFade::instance; }
};

}  // namespace rpg::test
