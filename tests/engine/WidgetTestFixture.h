#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Objects.h"
#include "platform/RectLayout.h"
#include "tests/support/EngineFixture.h"

namespace rpg {

inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

}  // namespace rpg

namespace rpg::test {

// A running engine with one canvas; widgets are placed by their screen rectangles, and clicks
// are log lines "click <name>".
class WidgetFixture : public EngineFixture {
  protected:
    WidgetFixture() { Restart(); }

    // A new engine with an empty canvas (input scripts count frames from an engine's start).
    void Restart() {
        engine.reset();
        Start();
        canvas = Objects::CreateEmpty("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // An object whose RectLayout puts it at `screen` (from the top-left, y down) inside a parent
    // that spans the canvas.
    static SceneObject* Box(SceneObject* parent, const std::string& name, Rect screen) {
        SceneObject* object = Objects::CreateEmpty(name, parent);
        auto* layout = object->AddComponent<RectLayout>();
        layout->anchorMin = layout->anchorMax = {0, 1};
        layout->pivot = {0, 1};
        layout->size = {screen.width, screen.height};
        layout->offset = {screen.x, -screen.y};
        return object;
    }

    static Hook LogHook(SceneObject* target, const std::string& text) {
        if (!target->GetComponent("LogMessage"))
            target->AddComponent(*ComponentClasses::Find("LogMessage"));
        HookCall call;
        call.target = target;
        call.component = "LogMessage";
        call.operation = "Log";
        call.argument = Value(text);
        Hook hook;
        hook.calls.push_back(call);
        return hook;
    }

    // A box with an image and a button that logs "click <name>".
    static Button* AddButton(SceneObject* parent, const std::string& name, Rect screen) {
        SceneObject* object = Box(parent, name, screen);
        object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        button->onClick = LogHook(object, "click " + name);
        return button;
    }

    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        for (const LogLine& line : log.Lines())
            if (line.text.rfind("click ", 0) == 0) clicks.push_back(line.text.substr(6));
        return clicks;
    }

    const ScreenList& Screen() const { return RenderSystem::Of(*engine).LastFrame().screen; }

    SceneObject* canvas = nullptr;
};

}  // namespace rpg::test
