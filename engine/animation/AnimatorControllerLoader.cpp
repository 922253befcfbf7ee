/*
 * Loads animator controllers from JSON and checks them fully, so that the Animator can use their
 * indices without range checks. The asset callback finds the file, loads it into a DataReader and
 * lets a ControllerReader fill a new controller: atlas and parameters first, then states, then
 * transitions, since the later parts refer to the earlier ones by name and store indices. Faults
 * are collected in the reader while reading goes on, so one load can report several. A controller
 * is handed out only if there was no fault at all.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/ContentLibrary.h"
#include "engine/Engine.h"
#include "engine/render/Atlas.h"
#include "engine/render/DataReader.h"
#include "platform/AnimatorController.h"

namespace rpg {

namespace {

// The first words of the text, split at white space; those it lacks stay empty.
template <size_t N>
void SplitWords(std::string_view text, std::string (&words)[N]) {
    constexpr std::string_view space = " \t\n\v\f\r";
    size_t at = 0;
    for (std::string& word : words) {
        size_t start = text.find_first_not_of(space, at);
        if (start == std::string_view::npos) return;
        // The last word has no space after it, and the search then gives npos; the limit keeps the
        // position valid, and the next round ends the loop. "speed > 0.5" gives three words and
        // leaves a fourth empty.
        at = std::min(text.find_first_of(space, start), text.size());
        word = text.substr(start, at - start);
    }
}

using Test = AnimatorCondition::Test;
using Type = AnimatorParameterType;

void Install(Engine& engine) {
    RegisterAnimatorAssets(engine.Content());
}

// The variable exists for its initializer, which registers Install during static initialization,
// so no other code has to name this module.
[[maybe_unused]] const bool installed = RegisterEngineModule(Install);

// Reads one controller file for one character: every fault goes to the reader.
class ControllerReader {
  public:
    // Keeps references to the reader, library and controller, which must outlive this object; the
    // prefix is its own copy.
    ControllerReader(DataReader& reader, ContentLibrary& library, AnimatorController& controller,
                     std::string prefix)
        : reader(reader), library(library), controller(controller), prefix(std::move(prefix)) {}

    // The order of the sections matters: clips are looked up in the atlas, states and conditions
    // look up parameters, and "start" and the transitions look up states. The order of the keys in
    // the file does not matter.
    void Read() {
        const Value& document = reader.Document();
        if (!reader.ExpectRecord(document, "an animator record",
                                 {"atlas", "parameters", "start", "states", "transitions"}))
            return;
        std::string atlasName;
        if (reader.Require(document, "atlas", atlasName)) {
            std::string error;
            atlas = Atlas::Find(library, atlasName, error);
            // A missing atlas is reported once here. Reading goes on with a null atlas, and the
            // clip lookups then stay silent instead of adding a fault for each name.
            if (!atlas) {
                reader.Push("atlas");
                reader.Fault("atlas \"" + atlasName + "\" is missing or broken: " + error);
                reader.Pop();
            }
        }
        Each("parameters", false, &ControllerReader::ReadParameter);
        Each("states", true, &ControllerReader::ReadState);
        // If something has already failed, the list may be empty because of that, and this message
        // would only mislead.
        if (controller.states.empty() && !reader.Failed())
            reader.Fault("expected at least one state");
        std::string start;
        if (document.Find("start") && reader.Optional(document, "start", start)) {
            reader.Push("start");
            controller.startState = StateIndex(start, false);
            reader.Pop();
        }
        Each("transitions", false, &ControllerReader::ReadTransition);
    }

  private:
    // Calls the given method for each item of a top-level list. The key and index are pushed
    // around the call, so a fault in the third state is reported under "states" and 2. Every push
    // needs its pop, or all later faults would carry a wrong place.
    void Each(const char* key, bool required, void (ControllerReader::*read)(const Value&)) {
        const Value::List* list = reader.List(reader.Document(), key, required);
        if (!list) return;
        reader.Push(key);
        for (size_t i = 0; i < list->size(); ++i) {
            reader.Push(i);
            (this->*read)((*list)[i]);
            reader.Pop();
        }
        reader.Pop();
    }

    void ReadParameter(const Value& record) {
        if (!reader.ExpectRecord(record, "a parameter record", {"name", "type", "default"})) return;
        AnimatorParameter parameter;
        std::string type;
        bool ok = reader.Require(record, "name", parameter.name);
        // Require comes before "&& ok" so that it runs even if the name is missing, and both
        // faults are reported.
        ok = reader.Require(record, "type", type) && ok;
        if (!ok) return;
        static constexpr Type types[] = {Type::Float, Type::Int, Type::Bool, Type::Trigger};
        bool known = false;
        for (Type t : types) {
            if (type != ParameterTypeName(t)) continue;
            parameter.type = t;
            known = true;
        }
        if (!known)
            return Fault("type", "expected float, int, bool or trigger, got \"" + type + "\"");
        // Lookups by name stop at the first match, so a second parameter of the same name could
        // never be reached.
        if (controller.FindParameter(parameter.name) >= 0)
            return Fault("name", "a second parameter named \"" + parameter.name + "\"");
        if (record.Find("default")) ReadDefault(record, parameter);
        controller.parameters.push_back(std::move(parameter));
    }

    // Reads the default in the parameter's own type and stores it as a float, the form in which
    // the Animator keeps all values: true becomes 1, and an int 3 becomes 3.0.
    void ReadDefault(const Value& record, AnimatorParameter& parameter) {
        switch (parameter.type) {
            case Type::Float:
                reader.Optional(record, "default", parameter.defaultValue);
                break;
            case Type::Int: {
                int value = 0;
                if (reader.Optional(record, "default", value))
                    parameter.defaultValue = float(value);
                break;
            }
            case Type::Bool: {
                bool value = false;
                if (reader.Optional(record, "default", value)) parameter.defaultValue = value;
                break;
            }
            case Type::Trigger:
                Fault("default", "a trigger starts unset and has no default");
                break;
        }
    }

    void ReadState(const Value& record) {
        if (!reader.ExpectRecord(record, "a state record",
                                 {"name", "clip", "clips", "frames", "fps", "loop", "direction"}))
            return;
        AnimatorState state;
        if (!reader.Require(record, "name", state.name)) return;
        if (controller.FindState(state.name) >= 0)
            return Fault("name", "a second state named \"" + state.name + "\"");
        // Counts the sources of frames the record names: "clip" with "fps" counts 1 and is
        // accepted, "clip" with "frames" counts 2, and a record with none counts 0.
        int sources =
            bool(record.Find("clip")) + bool(record.Find("clips")) + bool(record.Find("frames"));
        if (sources != 1)
            reader.Fault("expected exactly one of \"clip\", \"clips\" (by facing) and \"frames\"");
        else if (record.Find("clips"))
            ReadDirectional(record, state);
        else
            state.clips.push_back(ReadClip(record));
        if (!record.Find("clips") && record.Find("direction"))
            Fault("direction", "only a state with \"clips\" by facing has a direction");
        // The state is added even after a fault in its clips, so that transitions naming it do not
        // also report an unknown state.
        controller.states.push_back(std::move(state));
    }

    void ReadDirectional(const Value& record, AnimatorState& state) {
        // The Animator picks a clip with the facing as index, so this order must match the values
        // of Facing.
        static constexpr const char* facings[] = {"down", "left", "right", "up"};
        reader.Push("clips");
        const Value& clips = *record.Find("clips");
        if (reader.ExpectRecord(clips, "a record of clips by facing",
                                {"down", "left", "right", "up"})) {
            for (const char* facing : facings) {
                std::string clip;
                AnimationClip resolved;
                if (reader.Require(clips, facing, clip)) {
                    reader.Push(facing);
                    resolved = Named(clip);
                    reader.Pop();
                }
                // A clip is added even if its name was missing or unknown, which keeps the later
                // facings at their right index.
                state.clips.push_back(Overridden(record, std::move(resolved)));
            }
        }
        reader.Pop();
        std::vector<std::string> direction;
        if (!reader.Require(record, "direction", direction)) return;
        reader.Push("direction");
        if (direction.size() != 2) {
            reader.Fault("expected the two parameters of the facing: [\"<x>\", \"<y>\"]");
        } else {
            // The first name gives the x parameter and the second the y parameter.
            int* targets[] = {&state.directionX, &state.directionY};
            for (size_t i = 0; i < 2; ++i) {
                reader.Push(i);
                *targets[i] = NumberParameter(direction[i]);
                reader.Pop();
            }
        }
        reader.Pop();
    }

    // Builds the clip of a state without facings, either from a named clip of the atlas or from a
    // list of sprite names. The list form has no clip to take a speed from, so there "fps" is
    // required.
    AnimationClip ReadClip(const Value& record) {
        AnimationClip clip;
        if (record.Find("clip")) {
            std::string name;
            if (reader.Require(record, "clip", name)) {
                reader.Push("clip");
                clip = Named(name);
                reader.Pop();
            }
            return Overridden(record, std::move(clip));
        }
        std::vector<std::string> frames;
        if (!reader.Require(record, "frames", frames) || !reader.Require(record, "fps", clip.fps))
            return clip;
        if (frames.empty()) Fault("frames", "expected at least one frame");
        reader.Push("frames");
        for (size_t i = 0; i < frames.size(); ++i) {
            const Sprite* sprite = atlas ? atlas->FindSprite(Prefixed(frames[i])) : nullptr;
            // Without an atlas nothing can be looked up, and its absence has been reported
            // already, so only a sprite missing from a loaded atlas is a fault here.
            if (atlas && !sprite) {
                reader.Push(i);
                reader.Fault("atlas " + atlas->file + " has no sprite \"" + Prefixed(frames[i]) +
                             "\"");
                reader.Pop();
            }
            clip.frames.push_back(sprite);
        }
        reader.Pop();
        return Overridden(record, std::move(clip));
    }

    // A state's own "fps" and "loop" replace the clip's.
    AnimationClip Overridden(const Value& record, AnimationClip clip) {
        reader.Optional(record, "fps", clip.fps);
        reader.Optional(record, "loop", clip.loop);
        // Written as a negation so that NaN is refused along with 0 and negative values. Only a
        // speed given in the record is checked.
        if (record.Find("fps") && !(clip.fps > 0))
            Fault("fps", "expected frames per second above 0, got " + std::to_string(clip.fps));
        return clip;
    }

    // Returns a copy of the atlas's clip, so a state can override speed and looping without
    // changing them for other states that use the same clip.
    AnimationClip Named(const std::string& name) {
        if (!atlas) return {};
        if (const AnimationClip* clip = atlas->FindClip(Prefixed(name))) return *clip;
        reader.Fault("atlas " + atlas->file + " has no animation or sprite \"" + Prefixed(name) +
                     "\"");
        return {};
    }

    // With the prefix "hero", "walk" becomes "hero_walk", so one controller file can serve several
    // characters whose sprites share an atlas. Without a prefix names are used unchanged.
    std::string Prefixed(const std::string& name) const {
        return prefix.empty() ? name : prefix + "_" + name;
    }

    void ReadTransition(const Value& record) {
        if (!reader.ExpectRecord(record, "a transition record",
                                 {"from", "to", "when", "afterClip"}))
            return;
        AnimatorTransition transition;
        std::string from, to;
        // For "*" the field keeps its initial value, which is compared with anyState below.
        if (reader.Require(record, "from", from) && from != "*") {
            reader.Push("from");
            transition.from = StateIndex(from, true);
            reader.Pop();
        }
        if (reader.Require(record, "to", to)) {
            reader.Push("to");
            transition.to = StateIndex(to, false);
            reader.Pop();
        }
        reader.Optional(record, "afterClip", transition.afterClip);
        std::vector<std::string> when;
        if (reader.Optional(record, "when", when)) {
            reader.Push("when");
            for (size_t i = 0; i < when.size(); ++i) {
                reader.Push(i);
                ReadCondition(when[i], transition);
                reader.Pop();
            }
            reader.Pop();
        }
        // With no conditions, such a transition would hold in every other state at once, or at the
        // end of its clip with "afterClip", and would come before that state's own transitions.
        if (transition.from == AnimatorTransition::anyState && when.empty())
            reader.Fault("a transition from any state (\"*\") needs a condition in \"when\"");
        controller.transitions.push_back(std::move(transition));
    }

    // Parses one condition and adds it to the transition. "!dead" gives the test Clear on "dead",
    // "jump" gives Set, and "speed > 0.5" gives Greater with the value 0.5. The parameter's type
    // decides which forms are allowed. After a fault nothing is added.
    void ReadCondition(const std::string& text, AnimatorTransition& transition) {
        std::string words[4];
        SplitWords(text, words);
        auto& [name, op, operand, extra] = words;
        AnimatorCondition condition;
        const char* form =
            "expected \"<trigger or bool>\", \"!<bool>\" or \"<parameter> <op> <number>\"";
        // One word or three are valid. Two words leave the operand empty, and a fourth word, which
        // is why four are split off, shows that there is too much text.
        if (name.empty() || !extra.empty() || (!op.empty() && operand.empty()))
            return reader.Fault(std::string(form) + ", got \"" + text + "\"");
        // Only a lone word is negated. In "!dead > 1" the mark stays part of the name, which is
        // then reported as unknown, and "! dead" has two words and was refused above.
        bool negated = op.empty() && name[0] == '!';
        if (negated) name.erase(0, 1);
        condition.parameter = controller.FindParameter(name);
        if (condition.parameter < 0)
            return reader.Fault("unknown parameter \"" + name + "\"" + Known());
        Type type = controller.parameters[size_t(condition.parameter)].type;
        std::string what = "\"" + name + "\" is a " + ParameterTypeName(type) + " parameter: ";
        if (op.empty()) {
            if (type == Type::Float || type == Type::Int)
                return reader.Fault(what + "compare it, as in \"" + name + " > 0.5\"");
            if (negated && type == Type::Trigger)
                return reader.Fault(what + "a trigger cannot be negated");
            condition.test = negated ? Test::Clear : Test::Set;
        } else {
            if (type == Type::Bool || type == Type::Trigger)
                return reader.Fault(what + "name it alone (\"" + name + "\" or \"!" + name + "\")");
            static constexpr std::pair<const char*, Test> ops[] = {{">", Test::Greater},
                                                                   {"<", Test::Less},
                                                                   {"==", Test::Equal},
                                                                   {"!=", Test::NotEqual}};
            bool known = false;
            for (auto [symbol, test] : ops) {
                if (op != symbol) continue;
                condition.test = test;
                known = true;
            }
            if (!known) return reader.Fault("unknown comparison \"" + op + "\" (>, <, ==, !=)");
            // Computed floats seldom hit a number exactly, so equality is left to int parameters.
            if (type == Type::Float &&
                (condition.test == Test::Equal || condition.test == Test::NotEqual))
                return reader.Fault(what + "compare it with > or <");
            char* end = nullptr;
            condition.value = std::strtof(operand.c_str(), &end);
            // The operand is not empty here, so a text that is no number stops at its first
            // character and "0.5x" stops at the x; both leave something unread. Texts such as
            // "inf", "nan" or "1e99" are read to the end but are not finite.
            if (*end != '\0' || !std::isfinite(condition.value))
                return reader.Fault("expected a number after \"" + op + "\", got \"" + operand +
                                    "\"");
        }
        transition.conditions.push_back(condition);
    }

    // Gives the index of a float or int parameter, or -1 after a fault. It finds only parameters
    // that were read before the states.
    int NumberParameter(const std::string& name) {
        int index = controller.FindParameter(name);
        if (index < 0) {
            reader.Fault("unknown parameter \"" + name + "\"" + Known());
        } else if (Type type = controller.parameters[size_t(index)].type;
                   type != Type::Float && type != Type::Int) {
            reader.Fault("\"" + name + "\" is a " + ParameterTypeName(type) +
                         " parameter; a facing needs float or int parameters");
            return -1;
        }
        return index;
    }

    // The flag only changes the message, which lists the valid names; the caller deals with "*"
    // itself. After a fault the result 0 is just a placeholder, since the controller is then
    // discarded.
    int StateIndex(const std::string& name, bool anyAllowed) {
        int index = controller.FindState(name);
        if (index >= 0) return index;
        std::string names;
        for (const AnimatorState& state : controller.states)
            names += (names.empty() ? "" : ", ") + state.name;
        reader.Fault("unknown state \"" + name + "\" (" + names + (anyAllowed ? ", or \"*\"" : "") +
                     ")");
        return 0;
    }

    // Ends a fault message with the names that would have been valid, or says that there are none.
    std::string Known() const {
        std::string names;
        for (const AnimatorParameter& parameter : controller.parameters)
            names += (names.empty() ? "" : ", ") + parameter.name;
        return names.empty() ? " (there are no parameters)" : " (" + names + ")";
    }

    // Reports a fault under one field of the current record and leaves the reader's place as it
    // was.
    void Fault(const char* key, const std::string& message) {
        reader.Push(key);
        reader.Fault(message);
        reader.Pop();
    }

    DataReader& reader;
    ContentLibrary& library;
    AnimatorController& controller;
    std::string prefix;
    // Stays null if the atlas was not named or not found, so each use has to test it first.
    const Atlas* atlas = nullptr;
};

}  // namespace

// The callback keeps a reference to the library, which must therefore outlive its registration. It
// returns null with an error text on failure, and otherwise a shared controller that is not
// changed afterwards.
void RegisterAnimatorAssets(ContentLibrary& library) {
    library.RegisterAssetKind("animator", [&library](const std::string& name, std::string& error) {
        // The first colon splits the name: "person:hero" means the file "person" with the prefix
        // "hero", and "person" alone has an empty prefix.
        size_t colon = name.find(':');
        std::string file = name.substr(0, colon);
        std::string prefix = colon == std::string::npos ? "" : name.substr(colon + 1);
        std::string relative = "animations/" + file + ".json";
        std::string path = library.FindFile(relative);
        // An empty name is refused on its own, as it would otherwise ask for a file called
        // ".json".
        if (file.empty() || path.empty()) {
            error = "there is no " + relative + " in the content folder";
            return std::shared_ptr<const void>();
        }
        auto controller = std::make_shared<AnimatorController>();
        // Keeps the full name with its prefix, so that warnings tell which character's controller
        // is meant.
        controller->name = name;
        controller->file = path;
        DataReader reader(path);
        if (reader.Load()) ControllerReader(reader, library, *controller, prefix).Read();
        // A controller with any fault is dropped here, so the placeholder indices and null sprites
        // left by failed lookups never reach an Animator.
        if (!reader.Failed()) return std::shared_ptr<const void>(std::move(controller));
        error = reader.Errors();
        return std::shared_ptr<const void>();
    });
}

}  // namespace rpg
