/*
 * Sends log lines to one sink pointer shared by the whole program, or to standard error while it
 * is null. Info, Warning and Error go through Write, which resolves the context to a path and
 * passes on a LogLine. A LogCapture takes over the pointer when constructed and puts the previous
 * one back when destroyed, so nested captures must end in reverse order.
 */
#include <cstdio>

#include "engine/LogSink.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace rpg {

namespace {

LogSink* sink = nullptr;

// A null context fails both casts and gives an empty path; a component is reported under the path
// of its owner.
std::string ContextName(const Object* context) {
    if (auto* object = dynamic_cast<const SceneObject*>(context)) return object->Path();
    if (auto* component = dynamic_cast<const Component*>(context)) return component->Owner().Path();
    return "";
}

}  // namespace

const char* Log::LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

void Log::Write(Level level, const std::string& text, const Object* context) {
    LogLine line{level, text, ContextName(context)};
    if (sink) {
        sink->Write(line);
    } else {
        std::fprintf(stderr, "%s\n", FormatLogLine(line).c_str());
    }
}

void Log::Info(const std::string& text, const Object* context) {
    Write(Level::Info, text, context);
}
void Log::Warning(const std::string& text, const Object* context) {
    Write(Level::Warning, text, context);
}
void Log::Error(const std::string& text, const Object* context) {
    Write(Level::Error, text, context);
}

// An error "x" about "A/B" becomes "[error] x  (A/B)"; with an empty context the bracketed path is
// left out.
std::string FormatLogLine(const LogLine& line) {
    std::string out = std::string("[") + Log::LevelName(line.level) + "] " + line.text;
    if (!line.context.empty()) out += "  (" + line.context + ")";
    return out;
}

// Keeps the bare pointer without owning it, so the sink must stay alive until it is replaced.
void SetLogSink(LogSink* newSink) {
    sink = newSink;
}
LogSink* CurrentLogSink() {
    return sink;
}

LogCapture::LogCapture(bool echo) : previous(sink), echo(echo) {
    sink = this;
}

LogCapture::~LogCapture() {
    sink = previous;
}

// Stores the line first; with echo on, it also goes where it would have gone without this capture.
void LogCapture::Write(const LogLine& line) {
    lines.push_back(line);
    if (echo) {
        if (previous)
            previous->Write(line);
        else
            std::fprintf(stderr, "%s\n", FormatLogLine(line).c_str());
    }
}

std::string LogCapture::Text() const {
    std::string all;
    for (const LogLine& line : lines)
        all += FormatLogLine(line) + "\n";
    return all;
}

bool LogCapture::Contains(const std::string& text) const {
    for (const LogLine& line : lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(Log::Level level, const std::string& text) const {
    for (const LogLine& line : lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(Log::Level level) const {
    size_t n = 0;
    // The comparison counts as 1 for a matching line and 0 otherwise.
    for (const LogLine& line : lines)
        n += line.level == level;
    return n;
}

}  // namespace rpg
