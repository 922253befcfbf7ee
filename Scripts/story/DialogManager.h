#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/story/DialogHandOver.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace rpg {

class DialogStarter;

// The one dialog box: shows a dialog's lines one at a time with the speaker's name and portrait,
// advances on each confirm release, offers the starter's choices after the last line, and then
// carries out what the starter arranged (notices, a new member, the inn or the shop, marks).
class DialogManager : public Component {
  public:
    static inline Ref<DialogManager> instance;

    Ref<Text> dialogText;
    Ref<Text> nameText;
    Ref<SceneObject> dialogBox;  // the box is open while this object is active
    Ref<SceneObject> nameBox;
    Ref<Image> portrait;
    Ref<SceneObject> dialogChoices;       // choice buttons are made under it
    Ref<SceneObject> dialogChoiceButton;  // what each choice button is copied from

    // The dialog on screen.
    Ref<DialogStarter> dialogStarter;  // whose choices follow the last line
    std::vector<const Sprite*> dialogPortraits;
    std::string portraitText;  // the last portrait marker read, without its "**"
    std::vector<std::string> dialogLines;
    std::vector<std::string> finalMessage;  // the last good-bye lines
    int32_t currentLine = 0;
    bool justStarted = false;  // the next confirm release is the one of the press that opened it
    bool dontOpenDialogAgain = false;  // starters wait while an inn or shop of a dialog is in use

    // What the starter arranged, carried out when the dialog closes.
    bool itemRecieved = false;
    bool itemGiven = false;
    bool fullInventory = false;
    int32_t goldReceived = 0;       // gold paid during this dialog, announced when it closes
    bool addedPartyMember = false;  // the speaker leaves the map after joining
    Ref<SceneObject> NPC;
    bool addNewPartyMember = false;
    int32_t partyMemberToAdd = 0;  // into characterSlots of the game state
    bool isInn = false;
    int32_t innPrice = 0;
    bool isShop = false;
    std::string questToMark;
    bool markQuestComplete = false;
    bool shouldMarkQuest = false;
    std::string eventToMark;
    bool markEventComplete1 = false;
    bool shouldMarkEvent = false;

    void OnCreate() override;
    void OnUpdate() override;

    // Opens the box on a dialog: ShowDialog when a confirm press opened it (its release is
    // swallowed), ShowDialogAuto when it opened by itself. Without lines nothing is shown and
    // what the starter arranged happens at once.
    void ShowDialog(const std::vector<const Sprite*>& portraits, std::vector<std::string> newLines,
                    bool isPerson);
    void ShowDialogAuto(const std::vector<const Sprite*>& portraits,
                        std::vector<std::string> newLines, bool isPerson);
    // A starter's dialog: registers the starter and what it arranged, opens the box as
    // ShowDialog or ShowDialogAuto would, and only then registers its quest and event marks, so
    // that a dialog without lines, which ends at once, leaves them for the next end.
    void TakeOver(const DialogHandOver& handOver);
    // A keeper's words after the shop or the inn closed.
    void SayGoodBye(std::vector<std::string> goodByeLines, bool isPerson);
    void SayGoodByeInn(std::vector<std::string> goodByeLines, bool isPerson, bool stay);
    // One line on; past the last, the choices or the end of the dialog.
    void HandleDialog();
    // Consume the name and portrait markers at currentLine.
    void CheckIfName();
    void CheckIfPortrait();
    void SelectDialogChoice(int buttonValue);
    void ShouldActivateQuestAtEnd(std::string questName, bool markComplete);
    void ActivateEventAtEnd(std::string eventName, bool markEventComplete);
    // The found-item notice: shown after half a second for two and a half; the caller sets its
    // text first.
    Sequence gotItemMessageCo();

    static void Describe(ClassBuilder<DialogManager>& c);

  private:
    enum class Closing { Full, Choice, Short };

    void Open(const std::vector<const Sprite*>& portraits, std::vector<std::string> newLines,
              bool isPerson, bool confirmOpened);
    void OpenGoodBye(std::vector<std::string> goodByeLines, bool isPerson, bool swallowRelease);
    void Show(bool isPerson);
    bool ShowCurrentLine();
    void PastLastLine();
    void End();
    bool ShowChoices(const DialogStarter& starter);
    bool ChoicesShown() const;
    void Close(Closing form, int choice);
    void Notify(const std::string& message);
    std::string DialogName() const;
};

}  // namespace rpg
