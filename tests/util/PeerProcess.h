#pragma once

#include <string>

namespace pipfold::test {

// Runs a command of a peer tool we did not write (python3, openssl) with
// `input` on its standard input and returns its standard output. Fails the
// calling test (and returns "") when the command exits non-zero.
std::string RunPeer(const std::string& command, const std::string& input = "");

// Quotes `text` for a POSIX shell.
std::string ShellQuote(const std::string& text);

}  // namespace pipfold::test
