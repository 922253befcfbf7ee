/*
 * Offers the operation "Log", which writes its text as an info line.
 */
#include "engine/widgets/LogMessage.h"

#include "platform/Log.h"

namespace rpg {

RPG_COMPONENT(LogMessage);

void LogMessage::Describe(ClassBuilder<LogMessage>& c) {
    c.Operation("Log", &LogMessage::Log);
}

void LogMessage::Log(std::string text) {
    // Qualified because a plain Log would name this method here.
    rpg::Log::Info(text, this);
}

}  // namespace rpg
