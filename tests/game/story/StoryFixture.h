#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/AudioManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "tests/game/DialogFixture.h"

namespace rpg::test {

// Remembers the name of every clip it is asked to play.
class CountingAudioDevice final : public AudioDevice {
  public:
    explicit CountingAudioDevice(std::vector<std::string>& played) : played(played) {}
    Voice Play(const SoundClip& clip, bool, float) override {
        played.push_back(clip.name);
        return played.size();
    }
    void Stop(Voice) override {}
    bool IsPlaying(Voice) const override { return false; }
    void SetVolume(Voice, float) override {}
    void SetMasterVolume(float) override {}

  private:
    std::vector<std::string>& played;
};

// The dialog box and game state of DialogFixture with the three story managers (each list's
// entry 0 the empty placeholder), an audio manager whose effect i plays the clip "sfx<i>", and
// the player's body for contacts. Ping() on a Recorder object counts calls of a hook.
class StoryFixture : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        SceneObject* story = engine->CreateObject("Story");
        events = story->AddComponent<EventManager>();
        events->events = {"", "Bell Rung", "Gate Opened"};
        quests = story->AddComponent<QuestManager>();
        quests->quests = {"", "Relight the Lantern", "The Lost Net"};
        chests = story->AddComponent<ChestManager>();
        chests->chests = {"", "meadow", "grotto"};

        AudioSystem::Of(*engine).SetDevice(std::make_unique<CountingAudioDevice>(played));
        AudioManager* audio = engine->CreateObject("Audio")->AddComponent<AudioManager>();
        for (const SoundClip& clip : clips) {
            auto* source = engine->CreateObject(clip.name, &audio->Owner())->AddComponent<AudioSource>();
            source->SetClip(&clip);
            audio->sfx.push_back(source);
        }
        player->Owner().SetTag("Player");
    }

    // A fresh engine and world, for tables of cases that each need one.
    void Restart() {
        engine.reset();
        Journal().clear();
        played.clear();
        SetUp();
    }

    // The player's body walks into, stays in or leaves a component's trigger area.
    template <class T>
    void Arrive(T& component) {
        component.OnContactEnter(Contact{player->Owner(), true, {}});
    }
    template <class T>
    void Linger(T& component) {
        component.OnContactStay(Contact{player->Owner(), true, {}});
    }
    template <class T>
    void Depart(T& component) {
        component.OnContactExit(Contact{player->Owner(), true, {}});
    }

    // An object whose Ping a hook can call; Pings counts them.
    Hook Pinger(const std::string& name) {
        SceneObject* object = engine->CreateObject(name);
        object->AddComponent<Recorder>();
        return Hook{{HookCall{object, "Recorder", "Ping", Value()}}};
    }
    static int Pings(const std::string& name) {
        int count = 0;
        for (const std::string& entry : Journal())
            count += entry == name + ".ping";
        return count;
    }
    int Played(const std::string& clip) const {
        int count = 0;
        for (const std::string& name : played)
            count += name == clip;
        return count;
    }

    EventManager* events = nullptr;
    QuestManager* quests = nullptr;
    ChestManager* chests = nullptr;
    std::vector<std::string> played;
    const SoundClip clips[3] = {{"sfx0", "", 0.1f, false}, {"sfx1", "", 0.1f, false},
                                {"sfx2", "", 0.1f, false}};
};

}  // namespace rpg::test
