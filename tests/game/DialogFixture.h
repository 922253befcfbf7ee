/*
 * Builds the objects a conversation needs, wires them to the managers that GameFixture provides,
 * and gives tests short verbs to drive them. SetUp creates the dialog box, notices, menus, inn and
 * one party member in code, with the windows hidden. A test then makes a character with Talker,
 * brings the player near with Enter, advances the talk with Press, and reads the outcome through
 * Shown, Notice and ChoiceButtons.
 */
#pragma once

#include <string>
#include <vector>

#include "Scripts/menus/Inn.h"
#include "Scripts/story/DialogChoiceButton.h"
#include "Scripts/story/DialogManager.h"
#include "Scripts/story/DialogStarter.h"
#include "Scripts/world/ControlManager.h"
#include "platform/SelectionOwner.h"
#include "tests/game/GameFixture.h"

namespace rpg::test {

using Lines = std::vector<std::string>;

// A sprite that is only a name, for comparing which one a renderer or image shows.
inline Sprite Named(std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    return sprite;
}

// The game state of GameFixture with a dialog box, the found-item notice, the shop's notice, an
// inn, touch controls, a selection and the player's interaction area.
class DialogFixture : public GameFixture {
  protected:
    void SetUp() override {
        // This comes first because menu, shop and game, used below, are set up by the base
        // fixture.
        GameFixture::SetUp();
        controls = engine->CreateObject("Controls")->AddComponent<ControlManager>();
        selection = engine->CreateObject("Events")->AddComponent<SelectionOwner>();
        menu->es = selection;
        menu->menu = Hidden("Menu");
        menu->touchMenuButton = Hidden("Touch Menu");
        menu->touchController = Hidden("Touch Stick");
        menu->touchConfirmButton = Hidden("Touch Confirm");
        menu->gotItemMessage = Hidden("Notice");
        menu->gotItemMessageText = menu->gotItemMessage->AddComponent<Text>();
        shop->shopMenu = Hidden("Shop Menu");
        shop->goldprompt = Hidden("Shop Notice");
        shop->promptText = shop->goldprompt->AddComponent<Text>();
        inn = engine->CreateObject("Inn")->AddComponent<Inn>();
        inn->innMenu = Hidden("Inn Menu");
        member = engine->CreateObject("Tobin")->AddComponent<CharacterStatus>();
        // The member starts inactive in the sole party slot, index 0, so a test can see it join.
        member->Owner().SetActive(false);
        game->characterSlots = {&member->Owner()};

        SceneObject* root = engine->CreateObject("Dialog Box");
        // The manager sits on the root and not on the box, so closing the box leaves the manager's
        // own object active.
        dialogs = root->AddComponent<DialogManager>();
        SceneObject* box = engine->CreateObject("Box", root);
        box->SetActive(false);
        dialogs->dialogBox = box;
        dialogs->dialogText = engine->CreateObject("Text", box)->AddComponent<Text>();
        dialogs->nameBox = engine->CreateObject("Name Tag", box);
        dialogs->nameText = engine->CreateObject("Name", dialogs->nameBox)->AddComponent<Text>();
        dialogs->portrait = engine->CreateObject("Portrait", box)->AddComponent<Image>();
        dialogs->dialogChoices = engine->CreateObject("Choices", root);
        dialogs->dialogChoices->SetActive(false);
        // The pattern for choice buttons hangs under the root, outside Choices, so ChoiceButtons
        // does not count it. Its click calls Press on the DialogChoiceButton by name.
        SceneObject* choice = engine->CreateObject("Choice", root);
        choice->SetActive(false);
        choice->AddComponent<DialogChoiceButton>();
        choice->AddComponent<Button>()->onClick.calls = {
            HookCall{choice, "DialogChoiceButton", "Press", Value()}};
        engine->CreateObject("Label", choice)->AddComponent<Text>();
        dialogs->dialogChoiceButton = choice;

        facing = engine->CreateObject("Facing Collider");
        facing->SetTag("Facing Collider");
    }

    SceneObject* Hidden(const std::string& name) {
        SceneObject* object = engine->CreateObject(name);
        object->SetActive(false);
        return object;
    }

    // A talking character with its own dialog, meant for the confirm button.
    DialogStarter& Talker(const std::string& name, const Lines& lines) {
        SceneObject* object = engine->CreateObject(name);
        Dialog* dialog = object->AddComponent<Dialog>();
        dialog->lines = lines;
        DialogStarter* starter = object->AddComponent<DialogStarter>();
        starter->dialog = dialog;
        // With this flag alone, entering the trigger area does not open the dialog; it waits for a
        // press.
        starter->activateOnButtonPress = true;
        return *starter;
    }
    // The player's interaction area enters or leaves the character's trigger area.
    void Enter(DialogStarter& starter) { starter.OnContactEnter(Contact{*facing, true, {}}); }
    void Leave(DialogStarter& starter) { starter.OnContactExit(Contact{*facing, true, {}}); }

    // A frame with the button down, then one with it up.
    void Press(const std::string& button = "RPGConfirmPC") {
        // The frame with the button up matters as much as the one with it down: without it a
        // second Press would look like one long hold.
        SetButton(button, true);
        Frames(1);
        SetButton(button, false);
        Frames(1);
    }
    void SetButton(const std::string& button, bool down) {
        // The touch button exists only as a virtual button; the other names go in as if a real
        // device had sent them.
        if (button == "RPGConfirmTouch")
            engine->Input().Virtual().SetButton(button, down);
        else
            engine->Input().Devices().SetButton(button, down);
    }

    bool BoxOpen() const { return dialogs->dialogBox->ActiveSelf(); }
    // The marker tells a closed box from an open one with empty text.
    std::string Shown() const { return BoxOpen() ? dialogs->dialogText->text : "(closed)"; }
    std::vector<SceneObject*> ChoiceButtons() const { return dialogs->dialogChoices->Children(); }
    std::string Notice() const {
        return menu->gotItemMessage->ActiveSelf() ? menu->gotItemMessageText->text : "";
    }
    // Long enough for every notice to have shown and gone.
    void Wait(float seconds) { Frames(int(seconds * 60) + 1); }

    ControlManager* controls = nullptr;
    SelectionOwner* selection = nullptr;
    Inn* inn = nullptr;
    CharacterStatus* member = nullptr;
    DialogManager* dialogs = nullptr;
    SceneObject* facing = nullptr;
};

}  // namespace rpg::test
