#pragma once

#include <string>

namespace rpg {

class Object;

// The platform log. Failures are lines here, never exceptions.
namespace Log {
enum class Level { Info, Warning, Error };

void Info(const std::string& text, const Object* context = nullptr);
void Warning(const std::string& text, const Object* context = nullptr);
void Error(const std::string& text, const Object* context = nullptr);
void Write(Level level, const std::string& text, const Object* context = nullptr);
const char* LevelName(Level level);
}  // namespace Log

}  // namespace rpg
