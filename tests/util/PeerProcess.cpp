/*
 * Runs a shell command with its input taken from a temporary file and its output read through a
 * pipe. The command reaches the shell as given, so callers quote their own arguments.
 */
#include "util/PeerProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "support/TempDir.h"

namespace pipfold::test {

// A single quote cannot be escaped inside single quotes, so a'b becomes 'a'\''b'.
std::string ShellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string RunPeer(const std::string& command, const std::string& input) {
    TempDir dir;
    std::string in = dir.File("stdin");
    {
        // The inner block closes the file, so the input is flushed before the command reads it.
        std::ofstream f(in, std::ios::binary);
        f << input;
    }
    std::string full = command + " < " + ShellQuote(in);
    FILE* p = popen(full.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "cannot start: " << command;
        return "";
    }
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "peer command failed (" << status << "): " << command;
        return "";
    }
    return out;
}

}  // namespace pipfold::test
