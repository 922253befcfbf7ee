/*
 * Prints what a scene does to the player at chosen spots, for reading by eye; nothing here
 * asserts. Each test skips itself unless its own environment variable is set, so an ordinary run
 * passes over them. PROBE also carries the scan's parameters, while FLOWER, BOX and DOOR only have
 * to exist.
 */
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
    if (SceneObject* door = Objects::Find("Locked Door")) door->SetActive(false);
    std::printf("%s  x from %.2f step %.2f\n", scene, x0, step);
    // Rows run from y1 down to y0, so the printout has the highest y on top. With x0 = 0, x1 = 1
    // and step 0.5 a row gets three marks.
    for (float y = y1; y >= y0; y -= step) {
        std::string row;
        for (float x = x0; x <= x1; x += step) {
            PlayerController::instance->Owner().SetPosition({x, y, 0});
            Frames(3);
            Vec3 at = PlayerAt();
            // The player is put on the spot and looked at three frames later. Ending at 4.05
            // instead of 4.00 counts as pushed away and gives '#', while 4.01 stays within the
            // tolerance and gives '.'.
            bool moved = std::abs(at.x - x) > 0.02f || std::abs(at.y - y) > 0.02f;
            row += moved ? '#' : '.';
            // A dialog overrides the mark just added and is followed here, before the next spot is
            // tried.
            if (GameManager::instance->dialogActive) { row.back() = 'D'; FollowTheDialog(); }
        }
        std::printf("%6.2f %s\n", y, row.c_str());
    }
}
}
namespace rpg::test {
TEST_F(Probe, Flower) {
    if (!std::getenv("FLOWER")) GTEST_SKIP();
    Play("WindyMeadow");
    PlayerController::instance->Owner().SetPosition({18, -19, 0});
    Frames(3);
    Route({{18, -25}, {24, -25}});
    for (int i = 0; i < 120; ++i) { Frames(1); if (GameManager::instance->battleActive) { std::printf("battle at %d\n", i); break; } }
    std::printf("%s\n", Logged().c_str());
}
}
namespace rpg::test {
TEST_F(Probe, Box) {
    if (!std::getenv("BOX")) GTEST_SKIP();
    Play("WindyMeadow");
    for (const char* n : {"Flower Field", "Tall Grass 3", "Bridge Bandit"}) {
        SceneObject* o = Objects::Find("Map")->FindChild(n);
        Vec3 p = o->Position();
        std::printf("%s at %.2f %.2f\n", n, p.x, p.y);
    }
}
}
namespace rpg::test {
TEST_F(Probe, Door) {
    if (!std::getenv("DOOR")) GTEST_SKIP();
    Play("LanternGrotto");
    GameManager::instance->itemsHeld[5] = "Old Key";
    GameManager::instance->numberOfItems[5] = 1;
    PlayerController::instance->Owner().SetPosition({33, -13, 0});
    Frames(3);
    Route({{33, -11.75f}});
    Frames(5);
    SceneObject* door = Objects::Find("Story")->FindChild("Locked Door");
    std::printf("door active %d\n", door->ActiveInHierarchy());
    // Five starts 0.05 apart, each pushing upwards for 60 frames; the printed end positions show
    // which x lets the player through.
    for (float x : {32.4f, 32.45f, 32.5f, 32.55f, 32.6f}) {
    PlayerController::instance->Owner().SetPosition({x, -11.75f, 0}); Frames(2);
    for (int i = 0; i < 60; ++i) { Steer(0, 1); Frames(1); }
    std::printf("at %f %f\n", PlayerAt().x, PlayerAt().y); }
}
}
