/*
 * Runs the dialog box from its opening to the consequences of its end. Open and OpenGoodBye load
 * the lines and show the first through ShowCurrentLine, which steps over name and portrait
 * markers. Each confirm release reaches HandleDialog, which moves on until PastLastLine offers the
 * starter's choices or ends the dialog. End, SelectDialogChoice and an Open with nothing to show
 * meet in Close, which carries out what TakeOver arranged: notices, joins, an inn or shop, quest
 * and event marks. An inn or shop later calls back with its good-bye, which opens the box again.
 */
#include "Scripts/story/DialogManager.h"

#include <charconv>

#include "Scripts/battle/BattleManager.h"
#include "Scripts/common/FoundItemNotice.h"
#include "Scripts/common/GameButtons.h"
#include "Scripts/common/Shown.h"
#include "Scripts/menus/GameMenu.h"
#include "Scripts/menus/Inn.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/state/Party.h"
#include "Scripts/story/DialogBacklog.h"
#include "Scripts/story/DialogChoiceButton.h"
#include "Scripts/story/DialogStarter.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/story/TypedText.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Objects.h"

namespace rpg {

RPG_COMPONENT(DialogManager);

void DialogManager::Describe(ClassBuilder<DialogManager>& c) {
    c.Field("dialogText", &DialogManager::dialogText)
        .Field("nameText", &DialogManager::nameText)
        .Field("dialogBox", &DialogManager::dialogBox)
        .Field("nameBox", &DialogManager::nameBox)
        .Field("portrait", &DialogManager::portrait)
        .Field("dialogChoices", &DialogManager::dialogChoices)
        .Field("dialogChoiceButton", &DialogManager::dialogChoiceButton)
        .Field("dialogStarter", &DialogManager::dialogStarter)
        .Field("dialogPortraits", &DialogManager::dialogPortraits)
        .Field("portraitText", &DialogManager::portraitText)
        .Field("dialogLines", &DialogManager::dialogLines)
        .Field("finalMessage", &DialogManager::finalMessage)
        .Field("currentLine", &DialogManager::currentLine)
        .Field("justStarted", &DialogManager::justStarted)
        .Field("dontOpenDialogAgain", &DialogManager::dontOpenDialogAgain)
        .Field("itemRecieved", &DialogManager::itemRecieved)
        .Field("itemGiven", &DialogManager::itemGiven)
        .Field("fullInventory", &DialogManager::fullInventory)
        .Field("goldReceived", &DialogManager::goldReceived)
        .Field("addedPartyMember", &DialogManager::addedPartyMember)
        .Field("NPC", &DialogManager::NPC)
        .Field("addNewPartyMember", &DialogManager::addNewPartyMember)
        .Field("partyMemberToAdd", &DialogManager::partyMemberToAdd)
        .Field("isInn", &DialogManager::isInn)
        .Field("innPrice", &DialogManager::innPrice)
        .Field("isShop", &DialogManager::isShop)
        .Field("questToMark", &DialogManager::questToMark)
        .Field("markQuestComplete", &DialogManager::markQuestComplete)
        .Field("shouldMarkQuest", &DialogManager::shouldMarkQuest)
        .Field("eventToMark", &DialogManager::eventToMark)
        .Field("markEventComplete1", &DialogManager::markEventComplete1)
        .Field("shouldMarkEvent", &DialogManager::shouldMarkEvent);
    c.Operation("HandleDialog", &DialogManager::HandleDialog)
        .Operation("CheckIfName", &DialogManager::CheckIfName)
        .Operation("CheckIfPortrait", &DialogManager::CheckIfPortrait)
        .Operation("SelectDialogChoice", &DialogManager::SelectDialogChoice);
}

namespace {

const std::string nameMarker = "//";
const std::string portraitMarker = "**";

// A line shorter than the marker compares as unequal, so an empty line needs no check of its own.
bool StartsWith(const std::string& line, const std::string& marker) {
    return line.compare(0, marker.size(), marker) == 0;
}

// Takes the marker out wherever it stands, not just in front: "//Elder//" gives "Elder".
std::string WithoutEvery(std::string line, const std::string& marker) {
    for (size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at))
        line.erase(at, marker.size());
    return line;
}

// A whole decimal number, or -1.
int PortraitNumber(const std::string& text) {
    // The parse must use up the whole text: "12" gives 12, while "1a", " 1" and a number too large
    // for int give -1. "-5" does come out as -5, so callers still have to test the range.
    int number = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : -1;
}

// The box's typing of its lines, when it types them out.
TypedText* Typing(Text* text) {
    return text ? text->Owner().GetComponent<TypedText>() : nullptr;
}

// The item every gift message names: the shop's selected item, by its definition object's name.
std::string GiftName() {
    Shop* shop = Shop::instance;
    // Without a shop or a selected item the name is empty, and the message is built around the
    // gap.
    const Item* item = shop ? shop->selectedItem.Get() : nullptr;
    return item ? item->Owner().Name() : "";
}

// The bag a refused gift names: a consumable's own bag is the item bag, not the equipment bag.
std::string FullBag() {
    Shop* shop = Shop::instance;
    const Item* item = shop ? shop->selectedItem.Get() : nullptr;
    // Offense or defense makes an item equipment even if it also carries a consumable flag. With
    // nothing selected the answer is the equipment bag.
    bool consumableOnly =
        item && (item->item || item->battleStatusModifier) && !item->offense && !item->defense;
    return consumableOnly ? "item bag" : "equipment bag";
}

// The same rule as every other join: with three members active the new one waits in reserve.
void JoinParty(SceneObject& member, const GameManager& game, const DialogManager& box) {
    // A slot object without a CharacterStatus is passed over. A false result from Join is reported
    // as a full party and needs no undoing here.
    auto* status = member.GetComponent<CharacterStatus>();
    if (status && !Party::Join(*status, member, game.Owner()))
        Log::Info("[DialogManager] Party is full. " + status->characterName + " waits in reserve.",
                  &box);
}

// The inn and the shop end by handing the keeper's good-bye back to the box, held by reference.
InnHandBack InnGoodBye(DialogManager& box) {
    return [held = Ref<DialogManager>(&box)](const std::vector<std::string>& goodBye, bool rested) {
        DialogManager* dialogs = held;
        if (!dialogs) return;
        // Lowered before the good-bye, because the end of the good-bye runs Close again and would
        // reopen the inn. The shop's callback lowers isShop for the same reason.
        dialogs->isInn = false;
        // Leaving without a rest swallows the release of the exit press; after a rest there is none.
        dialogs->SayGoodByeInn(goodBye, true, !rested);
    };
}

ShopHandBack ShopGoodBye(DialogManager& box) {
    return [held = Ref<DialogManager>(&box)](const std::vector<std::string>& goodBye) {
        DialogManager* dialogs = held;
        if (!dialogs) return;
        dialogs->isShop = false;
        // Before the good-bye, which lifts it again when the keeper has nothing to say.
        dialogs->dontOpenDialogAgain = true;
        dialogs->SayGoodBye(goodBye, true);
    };
}

}  // namespace

void DialogManager::OnCreate() {
    instance = this;
}

void DialogManager::OnUpdate() {
    // The box moves on when the button is released, not when it is pressed. That is why
    // justStarted exists: the release of the press that opened the box arrives while the box is
    // already up.
    if (dialogBox && dialogBox->ActiveInHierarchy() && GameButtons::ConfirmReleased()) HandleDialog();
}

// For a dialog opened by a confirm press, whose release must not count. ShowDialogAuto is for
// openings without a press, where the first release already moves on.
void DialogManager::ShowDialog(const std::vector<const Sprite*>& portraits,
                               std::vector<std::string> newLines, bool isPerson) {
    Open(portraits, std::move(newLines), isPerson, true);
}

void DialogManager::ShowDialogAuto(const std::vector<const Sprite*>& portraits,
                                   std::vector<std::string> newLines, bool isPerson) {
    Open(portraits, std::move(newLines), isPerson, false);
}

void DialogManager::TakeOver(const DialogHandOver& handOver) {
    // Registered before the lines show, so that the box can name this dialog in its warnings.
    dialogStarter = handOver.starter;
    // Gifts still waiting to be announced are kept: 20 gold pending and 30 handed over give one
    // notice of 50. All this is set before Open, since Open runs Close at once when there is
    // nothing to show.
    itemRecieved = itemRecieved || handOver.itemRecieved;
    itemGiven = itemGiven || handOver.itemGiven;
    fullInventory = fullInventory || handOver.fullInventory;
    goldReceived += handOver.goldReceived;
    // The member's details are replaced together, and only when one comes along, so a plain dialog
    // does not wipe a join that is still pending.
    if (handOver.addNewPartyMember) {
        addNewPartyMember = true;
        partyMemberToAdd = handOver.partyMemberToAdd;
        NPC = handOver.NPC;
        addedPartyMember = addedPartyMember || handOver.addedPartyMember;
    }
    if (handOver.isInn) {
        isInn = true;
        innPrice = handOver.innPrice;
    }
    isShop = isShop || handOver.isShop;
    Open(handOver.portraits, handOver.lines, handOver.isPerson, handOver.confirmOpened);
    ShouldActivateQuestAtEnd(handOver.questToMark, handOver.markQuestComplete);
    if (handOver.shouldMarkEvent)
        ActivateEventAtEnd(handOver.eventToMark, handOver.markEventComplete1);
}

void DialogManager::Open(const std::vector<const Sprite*>& portraits,
                         std::vector<std::string> newLines, bool isPerson, bool confirmOpened) {
    // Done before the lines are looked at, so old choices disappear even if the new dialog has
    // nothing to show.
    SetShown(dialogChoices, false);
    if (!newLines.empty()) {
        // Before the first line, which the backlog keeps with the name the tag shows.
        SetShown(nameBox, isPerson);
        dialogPortraits = portraits;
        dialogLines = std::move(newLines);
        currentLine = 0;
        // Markers without a text line after them leave nothing to show, like no lines at all.
        if (ShowCurrentLine()) {
            // Set only when a line is really on screen; a dialog that fails to open leaves the
            // flag as it was.
            justStarted = confirmOpened;
            Show(isPerson);
            return;
        }
    }
    // The short form skips giving control back to the game and the battle, since Show never took
    // it. Gifts, joins, the inn, the shop and marks already queued still go through. -1 means no
    // choice was picked.
    Close(Closing::Short, -1);
}

void DialogManager::SayGoodBye(std::vector<std::string> goodByeLines, bool isPerson) {
    // In touch play no release is swallowed, so the first one already moves on.
    OpenGoodBye(std::move(goodByeLines), isPerson, !GameButtons::TouchControls());
}

// Like SayGoodBye, except that swallowing also needs `stay`, which the inn's callback sets when
// the player left without resting.
void DialogManager::SayGoodByeInn(std::vector<std::string> goodByeLines, bool isPerson, bool stay) {
    OpenGoodBye(std::move(goodByeLines), isPerson, stay && !GameButtons::TouchControls());
}

void DialogManager::OpenGoodBye(std::vector<std::string> goodByeLines, bool isPerson,
                                bool swallowRelease) {
    if (GameMenu* menu = GameMenu::instance) SetShown(menu->touchController, false);
    // Copied before the next line moves the contents away. dialogPortraits is left as the
    // conversation set it, so portrait lines in the good-bye use the same pictures.
    finalMessage = goodByeLines;
    dialogLines = std::move(goodByeLines);
    currentLine = 0;
    dontOpenDialogAgain = true;
    SetShown(nameBox, isPerson);
    // A keeper with nothing to say ends the conversation at once.
    if (dialogLines.empty() || !ShowCurrentLine()) {
        // HandleDialog normally lowers this, but no release will reach it here. End then runs the
        // full close, which gives control back to the game.
        dontOpenDialogAgain = false;
        End();
        return;
    }
    justStarted = swallowRelease;
    Show(isPerson);
}

void DialogManager::Show(bool isPerson) {
    SetShown(dialogBox, true);
    SetShown(nameBox, isPerson);
    // Counterpart of Close, whose full and choice forms lower this flag and bring the battle's
    // status panel back.
    if (GameManager* game = GameManager::instance) game->dialogActive = true;
    // A battle's status panel gives way to the box.
    if (GameManager* game = GameManager::instance; game && game->battleActive)
        if (BattleManager* battle = BattleManager::instance) SetShown(battle->statusMenu, false);
}

// Takes at most one marker line. If the line is not a name it is tried as a portrait, so a dialog
// can change the picture without naming anyone.
void DialogManager::CheckIfName() {
    if (size_t(currentLine) >= dialogLines.size()) return;
    const std::string& line = dialogLines[size_t(currentLine)];
    if (!StartsWith(line, nameMarker)) {
        CheckIfPortrait();
        return;
    }
    // The line is passed over even when no name text is set, so that it is not shown as speech.
    if (Text* name = nameText) name->SetText(WithoutEvery(line, nameMarker));
    ++currentLine;
}

void DialogManager::CheckIfPortrait() {
    if (size_t(currentLine) >= dialogLines.size()) return;
    const std::string& line = dialogLines[size_t(currentLine)];
    // A dialog without portraits has no portrait lines: "**" there is text like any other.
    if (dialogPortraits.empty() || !StartsWith(line, portraitMarker)) return;
    // Read before currentLine moves on; from here the line counts as used, whatever the number
    // turns out to be.
    portraitText = WithoutEvery(line, portraitMarker);
    ++currentLine;
    Image* picture = portrait;
    if (!picture) return;
    // With three portraits, "**1" shows the second one, "**" hides the picture silently, and "**9"
    // or "**x" hides it with a warning.
    int number = portraitText.empty() ? -1 : PortraitNumber(portraitText);
    if (number >= 0 && size_t(number) < dialogPortraits.size()) {
        picture->SetColor({1, 1, 1, 1});
        picture->SetSprite(dialogPortraits[size_t(number)]);
        return;
    }
    if (!portraitText.empty())
        Log::Warning("[DialogManager] " + DialogName() + ": portrait \"" + portraitText +
                         "\" is not one of its " + std::to_string(dialogPortraits.size()) +
                         " portraits; none is shown",
                     this);
    // Alpha 0 makes the picture invisible while its object stays active and its sprite stays set.
    picture->SetColor({1, 1, 1, 0});
}

// The marker steps, then the text line they lead to; false when the markers were the last lines.
bool DialogManager::ShowCurrentLine() {
    // For "//Elder", "**1", "Hello" the first call takes the name, the second the portrait, and
    // "Hello" is shown. The name has to come first: with the portrait ahead of it, both calls are
    // spent before the name line, which then appears as text.
    CheckIfName();
    CheckIfPortrait();
    if (size_t(currentLine) >= dialogLines.size()) {
        Log::Warning("[DialogManager] " + DialogName() +
                         " ends with a name or portrait line; a text line must follow each",
                     this);
        return false;
    }
    const std::string& line = dialogLines[size_t(currentLine)];
    if (Text* text = dialogText) text->SetText(line);
    // Restarted after the text is set, so that the typing covers the new line.
    if (TypedText* typing = Typing(dialogText)) typing->Restart();
    if (DialogBacklog* backlog = DialogBacklog::instance) {
        const Text* name = nameText;
        // Asks for the name box's own state, because Open and OpenGoodBye show the first line
        // before Show turns the dialog box on.
        backlog->Add(IsShownSelf(nameBox) && name ? name->text : "", line);
    }
    return true;
}

void DialogManager::HandleDialog() {
    // Swallows one release and no more; the next one acts normally.
    if (justStarted) {
        justStarted = false;
        return;
    }
    // A line still being typed out shows whole first; the next confirm moves on.
    if (TypedText* typing = Typing(dialogText); typing && typing->Typing()) {
        typing->Finish();
        return;
    }
    // Lowered by the first release that counts, not by one that was swallowed or that finished the
    // typing.
    dontOpenDialogAgain = false;
    // While the choices wait for a pick, a release neither advances nor adds a second set.
    if (ChoicesShown()) return;
    ++currentLine;
    // Running off the end and finding nothing but markers at the end both lead to PastLastLine.
    if (size_t(currentLine) < dialogLines.size() && ShowCurrentLine()) return;
    PastLastLine();
}

void DialogManager::PastLastLine() {
    DialogStarter* starter = dialogStarter;
    // If the choices cannot be built, the dialog ends instead of leaving the player in front of a
    // box with no way on.
    if (!starter || starter->dialogChoices.empty() || !ShowChoices(*starter)) End();
}

void DialogManager::End() {
    // Hidden before Close, because Close may open an inn or shop that hands back its good-bye at
    // once; hiding afterwards would cover that good-bye.
    SetShown(dialogBox, false);
    DialogStarter* starter = dialogStarter;
    if (starter && starter->saveDefaultRotation) starter->RestoreDefaultRotation();
    Close(Closing::Full, -1);
}

bool DialogManager::ShowChoices(const DialogStarter& starter) {
    SceneObject* container = dialogChoices;
    if (!container || !dialogChoiceButton) {
        Log::Error(
            "[DialogManager] dialogChoices and dialogChoiceButton must be set to offer the "
            "choices of " +
                DialogName(),
            this);
        return false;
    }
    // Switched on before the buttons are made; ChoicesShown needs both the active container and at
    // least one child.
    container->SetActive(true);
    Button* first = nullptr;
    for (size_t i = 0; i < starter.dialogChoices.size(); ++i) {
        SceneObject* made = Objects::Create(*dialogChoiceButton, {}, 0, container);
        made->SetActive(true);
        if (Text* label = made->GetComponentInChildren<Text>(true))
            label->SetText(starter.dialogChoices[i].ChoiceText);
        // The position in the starter's list travels with the button, and Close uses it to find
        // the hook to run. Reordering the list while the buttons are up would run the wrong one.
        if (auto* choice = made->GetComponent<DialogChoiceButton>()) choice->index = int32_t(i);
        if (!first) first = made->GetComponent<Button>();
    }
    if (GameMenu* menu = GameMenu::instance) {
        // Touch play needs no highlighted button, so the selection is cleared. Otherwise the first
        // choice becomes the menu's button and is selected, so that keys or a pad have a starting
        // point.
        if (GameButtons::TouchControls()) {
            if (SelectionOwner* selection = menu->es) selection->ClearSelection();
        } else {
            menu->btn = first;
            menu->SelectFirstButton();
        }
    }
    return true;
}

bool DialogManager::ChoicesShown() const {
    // An active but empty container does not count, so a release can still move the dialog on.
    return dialogChoices && dialogChoices->ActiveSelf() && !dialogChoices->Children().empty();
}

void DialogManager::SelectDialogChoice(int buttonValue) {
    SetShown(dialogBox, false);
    // The picked hook runs in here, while the buttons still exist; they are removed afterwards so
    // that the next set does not add to them.
    Close(Closing::Choice, buttonValue);
    if (SceneObject* container = dialogChoices) {
        const std::vector<SceneObject*>& buttons = container->Children();
        // Goes from the last to the first, so a child leaving the list does not shift those still
        // to come. An empty list skips the loop.
        for (size_t i = buttons.size(); i-- > 0;)
            Objects::Destroy(buttons[i]);
    }
}

// The order matters: notices come first so that gold can join an item's, control goes back before
// an inn or shop opens, and the marks come last. One-time flags are lowered as they are handled,
// so the next end does not repeat them; isInn and isShop stay up until their good-bye callbacks.
void DialogManager::Close(Closing form, int choice) {
    GameManager* game = GameManager::instance;
    GameMenu* menu = GameMenu::instance;
    bool noticeShown = false;
    if (itemRecieved) {
        itemRecieved = false;
        // A refused item gets no notice here; the shop prompt further down tells the player about
        // the full bag instead.
        if (!fullInventory) {
            Notify("You found a " + GiftName() + "!");
            noticeShown = true;
        }
    }
    if (itemGiven) {
        Notify("You gave " + GiftName() + "!");
        noticeShown = true;
        itemGiven = false;
    }
    if (goldReceived != 0) {
        // Gold joins the item notice rather than replacing it.
        std::string gold = "You found " + std::to_string(goldReceived) + " Gold!";
        // A found Potion and 20 gold read "You found a Potion! You found 20 Gold!" under the one
        // notice already started. Gold alone starts its own.
        Text* text = menu ? menu->gotItemMessageText.Get() : nullptr;
        if (noticeShown && text)
            text->SetText(text->text + " " + gold);
        else
            Notify(gold);
        goldReceived = 0;
    }
    if (fullInventory) {
        if (Shop* shop = Shop::instance) {
            if (Text* prompt = shop->promptText)
                prompt->SetText("You found a " + GiftName() + ".\nBut your " + FullBag() +
                                " is full!");
            shop->StartSequence(shop->PromptCo());
        }
        fullInventory = false;
    }
    if (addedPartyMember) {
        // This is the speaker standing on the map. The member who joins is taken from
        // characterSlots below, so removing one does not touch the other.
        if (SceneObject* speaker = NPC) Objects::Destroy(speaker);
        addedPartyMember = false;
    }
    if (form != Closing::Short) {
        if (menu && GameButtons::TouchControls()) menu->ShowTouchControls(true);
        if (form == Closing::Choice) {
            DialogStarter* starter = dialogStarter;
            // The bounds are tested because the number comes from a button or a scene hook; one
            // outside the list closes the dialog without running anything.
            if (starter && choice >= 0 && size_t(choice) < starter->dialogChoices.size())
                starter->dialogChoices[size_t(choice)].choiceEvent.Invoke();
            SetShown(dialogChoices, false);
        }
        if (game) game->dialogActive = false;
        // A battle waits while a dialog shows, and takes its turn back here.
        if (BattleManager* battle = BattleManager::instance; battle && game && game->battleActive) {
            battle->NextTurn();
            SetShown(battle->battleMenu, true);
            SetShown(battle->statusMenu, true);
        }
    }
    if (addNewPartyMember) {
        if (game && partyMemberToAdd >= 0 && size_t(partyMemberToAdd) < game->characterSlots.size())
            if (SceneObject* member = game->characterSlots[size_t(partyMemberToAdd)])
                JoinParty(*member, *game, *this);
        // Lowered even when the slot was out of range or empty, so the join is not tried again at
        // the next end.
        addNewPartyMember = false;
    }
    // Raised before the screen opens: a screen that closes at once lifts it with its good-bye.
    if (isInn) {
        dontOpenDialogAgain = true;
        if (Inn* inn = Inn::instance) inn->OpenInn(innPrice, InnGoodBye(*this));
    }
    if (isShop) {
        dontOpenDialogAgain = true;
        if (Shop* shop = Shop::instance) shop->OpenShop(ShopGoodBye(*this));
    }
    if (shouldMarkQuest) {
        // Lowered before the manager is called, so a mark queued while it reacts is not wiped. The
        // event mark below follows the same order.
        shouldMarkQuest = false;
        if (QuestManager* quests = QuestManager::instance) {
            if (markQuestComplete)
                quests->MarkQuestComplete(questToMark);
            else
                quests->MarkQuestIncomplete(questToMark);
        }
    }
    if (shouldMarkEvent) {
        shouldMarkEvent = false;
        if (EventManager* events = EventManager::instance) {
            if (markEventComplete1)
                events->MarkEventComplete(eventToMark);
            else
                events->MarkEventIncomplete(eventToMark);
        }
    }
}

// Replaces whatever the message text held, which is why Close appends gold itself when an item
// notice is already up.
void DialogManager::Notify(const std::string& message) {
    GameMenu* menu = GameMenu::instance;
    if (Text* text = menu ? menu->gotItemMessageText.Get() : nullptr) text->SetText(message);
    StartSequence(gotItemMessageCo());
}

// Not a coroutine itself: it returns the shared notice's sequence, which Notify starts on this
// component.
Sequence DialogManager::gotItemMessageCo() {
    return FoundItemNotice::Show();
}

// Only records the request; Close carries it out at the next end. There is room for one quest and
// one event, so a second call before then replaces the first.
void DialogManager::ShouldActivateQuestAtEnd(std::string questName, bool markComplete) {
    questToMark = std::move(questName);
    markQuestComplete = markComplete;
    shouldMarkQuest = true;
}

void DialogManager::ActivateEventAtEnd(std::string eventName, bool markEventComplete) {
    eventToMark = std::move(eventName);
    markEventComplete1 = markEventComplete;
    shouldMarkEvent = true;
}

// Falls back to plain words when no starter or dialog is known, as with lines passed straight to
// ShowDialog before any starter took over.
std::string DialogManager::DialogName() const {
    const DialogStarter* starter = dialogStarter;
    const Dialog* dialog = starter ? starter->dialog.Get() : nullptr;
    return dialog ? "the dialog of \"" + dialog->Owner().Path() + "\"" : "the dialog";
}

}  // namespace rpg
