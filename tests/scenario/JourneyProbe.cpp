#include "tests/scenario/Journey.h"
#include <cstdio>
#include <cstdlib>
namespace rpg::test {
class Probe : public Journey {};
// PROBE="scene x0 x1 y0 y1 step"
TEST_F(Probe, Maps) {
    const char* spec = std::getenv("PROBE");
    if (!spec) GTEST_SKIP();
    char scene[64]; float x0, x1, y0, y1, step;
    std::sscanf(spec, "%63s %f %f %f %f %f", scene, &x0, &x1, &y0, &y1, &step);
    Play(scene);
    GameManager::instance->noEncounters = true;
    for (const char* exit : {"To Meadow", "To Lighthouse", "To Village", "To Grotto", "Bridge Bandit", "Flower Field"})
        if (SceneObject* o = Objects::Find("Map")->FindChild(exit)) o->SetActive(false);
    std::printf("%s  x from %.2f step %.2f\n", scene, x0, step);
    for (float y = y1; y >= y0; y -= step) {
        std::string row;
        for (float x = x0; x <= x1; x += step) {
            PlayerController::instance->Owner().SetPosition({x, y, 0});
            Frames(3);
            Vec3 at = PlayerAt();
            bool moved = std::abs(at.x - x) > 0.02f || std::abs(at.y - y) > 0.02f;
            row += moved ? '#' : '.';
            if (GameManager::instance->dialogActive) { row.back() = 'D'; FollowTheDialog(); }
        }
        std::printf("%6.2f %s\n", y, row.c_str());
    }
}
}
