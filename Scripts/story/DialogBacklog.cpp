/*
 * Keeps a bounded history by trimming speakers and lines from the front in step.
 */
#include "Scripts/story/DialogBacklog.h"

#include <algorithm>

namespace rpg {

RPG_COMPONENT(DialogBacklog);

void DialogBacklog::Describe(ClassBuilder<DialogBacklog>& c) {
    c.Field("capacity", &DialogBacklog::capacity)
        .Field("speakers", &DialogBacklog::speakers)
        .Field("lines", &DialogBacklog::lines);
}

void DialogBacklog::OnCreate() {
    instance = this;
}

void DialogBacklog::Add(const std::string& speaker, const std::string& line) {
    speakers.resize(lines.size());  // lists the scene data left uneven pair up
    speakers.push_back(speaker);
    lines.push_back(line);
    // A negative capacity counts as 0, which keeps nothing. With capacity 50 and 51 lines after
    // the push, one pair goes.
    size_t kept = size_t(std::max(capacity, 0));
    if (lines.size() <= kept) return;
    size_t gone = lines.size() - kept;
    speakers.erase(speakers.begin(), speakers.begin() + long(gone));
    lines.erase(lines.begin(), lines.begin() + long(gone));
}

}  // namespace rpg
