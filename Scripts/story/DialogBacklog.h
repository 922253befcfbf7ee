#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace rpg {

// The last lines the dialog box showed, oldest first, each with the name its speaker's tag
// showed ("" when none did); the game menu's backlog reads them.
class DialogBacklog : public Component {
  public:
    static inline Ref<DialogBacklog> instance;

    int capacity = 50;  // lines kept; the oldest go first
    std::vector<std::string> speakers;
    std::vector<std::string> lines;

    void OnCreate() override;
    void Add(const std::string& speaker, const std::string& line);

    static void Describe(ClassBuilder<DialogBacklog>& c);
};

}  // namespace rpg
