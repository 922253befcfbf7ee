#pragma once

#include <string>
#include <vector>

#include "Scripts/save/Snapshot.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"

namespace rpg {

// Keeps the suspend snapshot: writes it when the app goes to the background during play (a
// window closed during play too), where a phone may end the app without a word, and sets it
// aside when the app comes back. The title's Resume restores it through the loading scene, and
// any other way of playing on from the title sets it aside. Where a snapshot could not be
// restored exactly (a battle, a dialog, a shop or an inn under way) none is kept.
class Suspend : public Component {
  public:
    static inline Ref<Suspend> instance;

    std::vector<std::string> noSnapshotScenes;  // no play: the title, loading, game over, credits
    bool resuming = false;  // the loading scene resumes the snapshot rather than a slot

    void OnCreate() override;
    void OnStart() override;

    // The loading scene's step: loads the snapshot's scene and restores the snapshot into it,
    // then sets it aside. False, with the fault logged and the snapshot set aside, when it cannot
    // be resumed.
    bool Resume();
    // Playing on from the title without resuming makes the snapshot stale.
    static void SetAside();

    static void Describe(ClassBuilder<Suspend>& c);

  private:
    void Background(bool inBackground);
    // Why the game as it stands cannot be kept exactly, "" when it can.
    std::string WhyNoSnapshot() const;
    Sequence PutBackCo(Snapshot::Afterwards afterwards);

    bool wrote = false;  // at the last going to the background
};

}  // namespace rpg
