/*
 * Compares the stamps of the noted files with the files as they are now, and asks the engine for a
 * reload once a change has held still. BeforeFrame spaces the looks by the engine's time, and Look
 * keeps the differences in `changing` for the next look to compare with. The reload's outcome
 * comes back through Reloaded, which puts it in the log and in the notice.
 */
#include "engine/ContentWatcher.h"

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "platform/Log.h"

namespace rpg {

ContentWatcher::ContentWatcher(Engine& engine) : engine(engine) {
    engine.Content().NoteFiles();
}

void ContentWatcher::BeforeFrame() {
    if (engine.Now() - lastLook < kLookSeconds) return;
    lastLook = engine.Now();
    Look();
}

void ContentWatcher::Look() {
    ContentLibrary& content = engine.Content();
    std::map<std::string, FileStamp> seen;
    for (const auto& [path, stamp] : content.NotedFiles())
        if (FileStamp now = StampOf(path); !(now == stamp)) seen.emplace(path, now);
    // The whole set must match: if a.json has changed at one look and b.json as well at the next,
    // both wait for a third look.
    bool settled = !seen.empty() && seen == changing;
    changing = std::move(seen);
    if (!settled) return;
    std::string changed;
    for (const auto& [path, stamp] : changing) {
        changed += (changed.empty() ? "" : ", ") + path;
        // As it is now: a file that does not load is not tried again until it changes again.
        content.NoteFile(path);
    }
    changing.clear();
    // The names are captured by copy, since `changed` ends with this call.
    engine.RequestReload(
        [this, changed](const std::vector<std::string>& faults) { Reloaded(changed, faults); });
}

void ContentWatcher::Reloaded(const std::string& changed, const std::vector<std::string>& faults) {
    RenderSystem& render = RenderSystem::Of(engine);
    const std::string scene = "Scene \"" + engine.ActiveScene() + "\"";
    if (faults.empty()) {
        Log::Info(scene + " reloaded: " + changed + " changed");
        render.SetNotice("");
        return;
    }
    for (const std::string& fault : faults)
        Log::Error(fault);
    Log::Error(scene + " was not reloaded: " + std::to_string(faults.size()) +
               " fault(s) after a change of " + changed + "; it plays on as it was");
    // Three faults give " (and 2 more in the log)".
    std::string more =
        faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more in the log)" : "";
    render.SetNotice("Not reloaded: " + faults.front() + more);
}

}  // namespace rpg
