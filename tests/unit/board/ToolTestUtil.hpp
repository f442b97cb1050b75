#pragma once
// Runs the real zentaro-tool in a fresh temporary folder and captures its output.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zt::game::test {

class ToolRun {
public:
    ToolRun() {
        char pattern[] = "/tmp/zt_tool_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        dir_ = made != nullptr ? made : "/tmp";
    }
    ~ToolRun() {
        std::error_code ignored;
        if (dir_ != "/tmp") std::filesystem::remove_all(dir_, ignored);
    }
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Arguments are quoted for the shell; returns the exit code.
    int Run(const std::vector<std::string>& args) {
        std::string command =
            std::string("cd '") + dir_ + "' && " + shellPrefix + "'" + ZT_TOOL_PATH + "'";
        for (const auto& a : args) command += " '" + a + "'";
        command += " > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        out = Read("out.txt");
        err = Read("err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Dir() const { return dir_; }

    std::string out;
    std::string err;
    std::string shellPrefix;  // run before the tool, e.g. "ulimit -v N; "

private:
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string dir_;
};

}  // namespace zt::game::test
