#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"

namespace rpg {

struct LogLine {
    Log::Level level;
    std::string text;
    std::string context;  // path of the object the line is about, if any
};

// Receives every log line. Without a sink, lines go to standard error.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Installs itself as the sink for its lifetime, restoring the one before it afterwards.
class LogCapture : public LogSink {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture() override;
    void Write(const LogLine& line) override;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(const std::string& text) const;
    bool Contains(Log::Level level, const std::string& text) const;
    size_t Count(Log::Level level) const;
    // Every line so far, formatted, one a line: for test failure messages.
    std::string Text() const;
    void Clear() { lines.clear(); }

  private:
    std::vector<LogLine> lines;
    LogSink* previous;
    bool echo;
};

void SetLogSink(LogSink* sink);
LogSink* CurrentLogSink();
std::string FormatLogLine(const LogLine& line);

}  // namespace rpg
