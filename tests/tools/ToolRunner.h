#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "tests/support/BuildPaths.h"

namespace rpg::test {

// Runs one of the asset generators on sources written into a fresh folder of its own. They run on
// this machine, so a cross build's tests run the native build's (ToolDir()).
class ToolRunner {
  public:
    explicit ToolRunner(const std::string& tool) : tool(ToolDir() + "/" + tool) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps two test runs on one machine apart.
        folder = std::filesystem::temp_directory_path() /
                 ("rpg_tools_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "out");
    }
    ~ToolRunner() { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& file, const std::string& text) const {
        std::filesystem::path path = folder / file;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The tool's exit status; what it printed is in Errors().
    int Run(const std::string& file) {
        std::string command = "\"" + tool + "\" \"" + (folder / "out").string() + "\" \"" +
                              (folder / file).string() + "\" 2> \"" +
                              (folder / "errors.txt").string() + "\"";
        int status = std::system(command.c_str());
        errors = Read(folder / "errors.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Errors() const { return errors; }
    std::filesystem::path Output(const std::string& file) const { return folder / "out" / file; }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    std::string tool;
    std::filesystem::path folder;
    std::string errors;
};

// A source with one fault, the line it is on and words of the message expected about it.
struct SourceFault {
    const char* name;
    const char* source;
    int line;
    const char* message;
};

// The tool must fail on the source naming the file, the line and the fault, and leave none of
// the outputs behind.
inline void ExpectLocatedFault(const std::string& tool, const std::string& file,
                               const std::string& source, const SourceFault& fault,
                               const std::vector<std::string>& outputs) {
    ToolRunner run(tool);
    run.Write(file, source);
    EXPECT_EQ(run.Run(file), 1);
    std::string location = file + ":" + std::to_string(fault.line) + ": error: ";
    EXPECT_NE(run.Errors().find(location), std::string::npos) << run.Errors();
    EXPECT_NE(run.Errors().find(fault.message), std::string::npos) << run.Errors();
    for (const std::string& output : outputs)
        EXPECT_FALSE(std::filesystem::exists(run.Output(output))) << output;
}

inline std::string FaultName(const ::testing::TestParamInfo<SourceFault>& info) {
    return info.param.name;
}

}  // namespace rpg::test
