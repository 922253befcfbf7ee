#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/FileText.h"

namespace rpg {

class Engine;

// Reloads the active scene when a file it was made from changes (rpg --watch): every scene,
// template and map file loaded since the watcher began, looked at every kLookSeconds of game
// time. A change counts once a second look finds the file as the first did, so that a file an
// editor is still writing is not read half done. A file that does not load shows its first fault
// over the game and all of them in the log, and the game plays on as it was.
class ContentWatcher {
  public:
    static constexpr double kLookSeconds = 0.25;

    // Begins noting the files that loading reads: make it before the first scene loads.
    explicit ContentWatcher(Engine& engine);

    // Looks at the files when it is time to.
    void BeforeFrame();
    // Looks at the files now; a change seen at the look before and still the same asks for a
    // reload at the end of this frame.
    void Look();

  private:
    void Reloaded(const std::string& changed, const std::vector<std::string>& faults);

    Engine& engine;
    double lastLook = 0;
    std::map<std::string, FileStamp> changing;  // as the last look found them
};

}  // namespace rpg
