#pragma once

#include <string>
#include <string_view>

#include "platform/Physics.h"
#include "tests/support/EngineFixture.h"

namespace rpg::test {

// Physics tests run one physics step a frame and give each case of a table a new engine.
class PhysicsFixture : public EngineFixture {
  public:
    static std::string Scene(const std::string& objects) {
        return R"({"objects": [)" + objects + "]}";
    }
    // The old engine goes first, as only one runs at a time.
    void Restart(const std::string& scene) {
        engine.reset();
        StartWith(scene);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(0.02);
    }
    SceneObject& Get(std::string_view name) {
        SceneObject* found = engine->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The body that moves the object: its own or an ancestor's.
    PhysicsBody& Body(std::string_view name) {
        return *Get(name).GetComponentInParent<PhysicsBody>();
    }
};

}  // namespace rpg::test
