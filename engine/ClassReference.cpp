/*
 * Builds the Markdown reference as one string, walking the classes in the order
 * ComponentClasses::All() gives them. For each class it writes a heading, then its priority, field
 * table and operation list, leaving out a part that has nothing to show. MarkNotes turns the marks
 * of a field or of an operation's argument into words after its type.
 */
#include "engine/ClassReference.h"

#include "platform/Reflection.h"

namespace rpg {

namespace {

// What the checker holds a field or argument to, after its type: ", scene name, required".
std::string MarkNotes(const FieldMarks& marks) {
    std::string notes;
    if (marks.sceneName) notes += ", scene name";
    if (!marks.indexInto.empty()) notes += ", index into the " + marks.indexInto + " list";
    if (!marks.indexList.empty()) notes += ", the " + marks.indexList + " list";
    if (marks.required) notes += ", required";
    return notes;
}

}  // namespace

std::string ClassReference() {
    std::string out = "# Component classes\n";
    for (const ComponentClass* info : ComponentClasses::All()) {
        if (!info->create) continue;  // test helpers without a table
        out += "\n## " + info->name + "\n";
        // A class without this line has priority 0.
        if (info->priority != 0)
            out += "\nUpdate priority " + std::to_string(info->priority) + ".\n";
        if (!info->Fields().empty()) {
            out += "\n| Field | Type |\n|---|---|\n";
            for (const FieldInfo& field : info->Fields())
                out += "| `" + field.name + "` | " + field.typeName() + MarkNotes(field.marks) +
                       " |\n";
        }
        if (!info->operations.empty()) {
            out += "\nOperations: ";
            // Empty for the first operation and a comma after it, so the list neither starts nor
            // ends with one.
            std::string separator;
            for (const OperationInfo& op : info->operations) {
                out += separator + "`" + op.name + "(" +
                       (op.argumentType ? op.argumentType() + MarkNotes(op.marks) : std::string()) +
                       ")`";
                separator = ", ";
            }
            out += ".\n";
        }
    }
    return out;
}

}  // namespace rpg
