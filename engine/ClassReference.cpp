#include "engine/ClassReference.h"

#include "platform/Reflection.h"

namespace rpg {

std::string ClassReference() {
    std::string out = "# Component classes\n";
    for (const ComponentClass* info : ComponentClasses::All()) {
        if (!info->create) continue;  // test helpers without a table
        out += "\n## " + info->name + "\n";
        if (info->priority != 0) out += "\nUpdate priority " + std::to_string(info->priority) + ".\n";
        if (!info->Fields().empty()) {
            out += "\n| Field | Type |\n|---|---|\n";
            for (const FieldInfo& field : info->Fields())
                out += "| `" + field.name + "` | " + field.typeName() + " |\n";
        }
        if (!info->operations.empty()) {
            out += "\nOperations: ";
            std::string separator;
            for (const OperationInfo& op : info->operations) {
                out += separator + "`" + op.name + "(" +
                       (op.argumentType ? op.argumentType() : std::string()) + ")`";
                separator = ", ";
            }
            out += ".\n";
        }
    }
    return out;
}

}  // namespace rpg
