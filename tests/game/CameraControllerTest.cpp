/*
 * Checks how a CameraController letterboxes its view, follows the player within the ground's
 * bounds, and handles the scene's light and music. The helpers build a scene as JSON text: a tile
 * map, a camera that refers to it by path, and a light. PlayField installs a fake screen, loads
 * that scene and runs one frame; the tests then read the controller's fields, or move the player
 * and step again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/world/CameraController.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "platform/Objects.h"
#include "tests/game/WorldFixture.h"

namespace rpg::test {

namespace {

// A screen of any size that draws nothing.
class Screen final : public RenderTarget {
  public:
    explicit Screen(ScreenSize size) : size(size) {}
    ScreenSize Size() const override { return size; }
    void Render(const DrawList&) override {}
    ScreenSize size;
};

// A 40 x 20 ground layer whose used cells span columns 2 to 37 and rows 1 to 18, on a map
// object at (10, 5): in the world the used cells run from (12, -14) to (48, 4).
std::string Ground() {
    // Cells run row by row from the top, so the used rows span y = 5 - 1 = 4 down to 5 - 19 = -14.
    // The empty() test avoids a leading comma, which JSON rejects.
    std::string cells;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 40; ++column)
            cells += std::string(cells.empty() ? "" : ", ") +
                     (column >= 2 && column < 38 && row >= 1 && row < 19 ? "1" : "0");
    return R"({"name": "Map", "position": [10, 5], "children": [{"name": "Ground",
        "components": [{"class": "TileMap", "columns": 40, "rows": 20, "cells": [)" +
           cells + "]}]}]}";
}

std::string Camera(const std::string& tilemap) {
    return R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"class": "Camera"}, {"class": "CameraController", "musicToPlay": 1,
        "tilemap": ")" +
           tilemap + R"("}]})";
}

bool Near(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

}  // namespace

class CameraControllerTest : public WorldFixture {
  protected:
    // Starts on an empty scene so that the screen is already the render target when Field loads
    // and the controller takes its first frame. An empty tilemap string leaves the controller
    // without a ground map.
    void PlayField(ScreenSize size = {}, const std::string& tilemap = "Map/Ground#TileMap") {
        screen = std::make_unique<Screen>(size);
        content.Write("scenes/Field.json", Scene(Ground() + ", " + Camera(tilemap) +
                                                 R"(, {"name": "Light Source", "components": [
                                {"class": "GlobalLight"}]})"));
        Play("Empty", false, {{"Empty", R"({"objects": []})"}});
        RenderSystem::Of(*engine).SetTarget(screen.get());
        ASSERT_TRUE(engine->LoadScene("Field")) << Faults();
        Frames(1);
        camera = Objects::FindFirst<CameraController>();
    }
    void TearDown() override {
        // RenderSystem was given a bare pointer, and screen, a member of this derived class, is
        // destroyed before the members of its base classes.
        if (engine) RenderSystem::Of(*engine).SetTarget(nullptr);
    }

    std::unique_ptr<Screen> screen;
    CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, AWiderScreenGetsBarsLeftAndRightATallerOneTopAndBottom) {
    // The view takes the largest 16:9 area and the rest is split evenly. At 2560x1080 that area is
    // 1080 x 16 / 9 = 1920 wide: 1920 / 2560 = 0.75, with 0.125 on each side.
    const struct {
        ScreenSize size;
        Rect viewport;
    } cases[] = {
        {{1280, 720}, {0, 0, 1, 1}},
        {{2560, 1080}, {0.125f, 0, 0.75f, 1}},  // 21:9
        {{1000, 1000}, {0, 0.21875f, 1, 0.5625f}},
        {{1920, 1200}, {0, 0.05f, 1, 0.9f}},  // 16:10
    };
    for (const auto& c : cases) {
        PlayField(c.size);
        // The name needs rpg:: because the helper function Camera above hides the component class
        // in this scope.
        Rect got = camera->Owner().GetComponent<rpg::Camera>()->viewport;
        std::string what = std::to_string(c.size.width) + "x" + std::to_string(c.size.height);
        EXPECT_TRUE(Near(got.x, c.viewport.x) && Near(got.y, c.viewport.y) &&
                    Near(got.width, c.viewport.width) && Near(got.height, c.viewport.height))
            << what << ": " << got.x << " " << got.y << " " << got.width << " " << got.height;
        EXPECT_TRUE(Near(camera->halfWidth, camera->halfHeight * 16 / 9))
            << what << ": the view shows 16:9 whatever the screen";
    }
}

TEST_F(CameraControllerTest, TheUsedCellsOfTheGroundBoundTheCameraAndThePlayer) {
    PlayField();
    float h = camera->halfHeight, w = camera->halfWidth;
    EXPECT_EQ(h, 5.625f);
    // With w = 5.625 x 16 / 9 = 10, the camera's centre may range over x 22 to 38 and y -8.375 to
    // -1.625, which keeps the view's edges within the used cells.
    EXPECT_EQ(camera->boundary1, (Vec3{12 + w, -14 + h, 0}));
    EXPECT_EQ(camera->boundary2, (Vec3{48 - w, 4 - h, 0}));
    EXPECT_EQ(Player().boundary1, (Vec3{12.5f, -13, 0}));
    EXPECT_EQ(Player().boundary2, (Vec3{47.5f, 3, 0}));

    const struct {
        Vec3 player, view;
    } cases[] = {
        {{30, -5, 0}, {30, -5, -10}},  // free to follow, keeping its own depth
        {{0, 100, 0}, {12 + w, 4 - h, -10}},
        {{100, -100, 0}, {48 - w, -14 + h, -10}},
    };
    for (const auto& c : cases) {
        Player().Owner().SetPosition(c.player);
        Frames(1);
        EXPECT_EQ(camera->Owner().Position(), c.view)
            << "the player at " << c.player.x << ", " << c.player.y;
    }
}

TEST_F(CameraControllerTest, ItSwitchesTheSceneLightOffAndStartsTheSceneMusicOnce) {
    PlayField();
    EXPECT_FALSE(camera->lightSource->ActiveSelf());
    EXPECT_TRUE(camera->musicStarted);
    AudioManager& audio = *AudioManager::instance;
    EXPECT_TRUE(audio.bgm[1]->IsPlaying());
    // If the controller started its track on every frame, these two steps would bring it back. The
    // track is bgm[1] because the scene sets musicToPlay to 1.
    audio.StopMusic();
    Frames(2);
    EXPECT_FALSE(audio.bgm[1]->IsPlaying()) << "only the first step starts it";
}

TEST_F(CameraControllerTest, WithoutAGroundMapNothingBoundsTheCamera) {
    PlayField({}, "");
    Player().Owner().SetPosition({-50, 70, 0});
    Frames(1);
    EXPECT_EQ(camera->Owner().Position(), (Vec3{-50, 70, -10}));
}

}  // namespace rpg::test
