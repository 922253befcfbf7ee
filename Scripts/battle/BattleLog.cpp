/*
 * Tags battle lines for the platform log; Write does not check On itself.
 */
#include "Scripts/battle/BattleLog.h"

#include "platform/App.h"
#include "platform/Log.h"

namespace rpg::BattleLog {

bool On() {
    return App::BattleLogOn();
}

void Write(const std::string& line) {
    Log::Info("[Battle] " + line);
}

}  // namespace rpg::BattleLog
