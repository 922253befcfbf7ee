#pragma once

#include <string>

#include "platform/Hook.h"
#include "platform/Reflection.h"

namespace rpg {

// One answer offered after a dialog's last line, with what picking it does.
struct DialogChoices {
    std::string ChoiceText;
    Hook choiceEvent;

    static constexpr const char* recordName = "dialog choice";
    static void Describe(FieldBuilder<DialogChoices>& b);
};

}  // namespace rpg
