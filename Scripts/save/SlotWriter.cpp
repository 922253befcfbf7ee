/*
 * Each setter stores the value under prefix plus key, then records the bare key with its type
 * letter, so Keys() runs in write order, repeats included.
 */
#include "Scripts/save/SlotWriter.h"

#include "platform/Prefs.h"

namespace rpg {

void SlotWriter::SetInt(const std::string& key, int value) {
    Prefs::SetInt(prefix + key, value);
    written.push_back({'i', key});
}

void SlotWriter::SetFloat(const std::string& key, float value) {
    Prefs::SetFloat(prefix + key, value);
    written.push_back({'f', key});
}

void SlotWriter::SetString(const std::string& key, const std::string& value) {
    Prefs::SetString(prefix + key, value);
    written.push_back({'s', key});
}

}  // namespace rpg
