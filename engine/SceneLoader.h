#pragma once

#include <string>
#include <vector>

#include "engine/FileText.h"
#include "platform/Value.h"

namespace rpg {

class Engine;
class SceneObject;

// Builds objects from scene and template files (JSON). Everything is built held inactive and
// checked first: with any fault the objects are discarded and the faults returned, each as
// "<file>: <JSON pointer>: <what was expected>".
class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine) : engine(engine) {}

    std::vector<SceneObject*> LoadScene(const std::string& name, std::vector<std::string>& faults);
    // `file` tells what was at the template's path.
    SceneObject* LoadTemplate(const std::string& name, std::vector<std::string>& faults,
                              FileRead& file);
    // The same from text; `file` only names the source in messages.
    std::vector<SceneObject*> LoadSceneText(const std::string& text, const std::string& file,
                                            std::vector<std::string>& faults);
    SceneObject* LoadTemplateText(const std::string& text, const std::string& file,
                                  const std::string& name, std::vector<std::string>& faults);

    // Parses JSON into a Value; a fault (malformed text, nesting too deep) leaves it null.
    static Value ParseJson(const std::string& text, const std::string& file,
                           std::vector<std::string>& faults);

  private:
    Engine& engine;
};

}  // namespace rpg
