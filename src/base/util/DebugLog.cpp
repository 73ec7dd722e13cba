/*
 * Passes text on to engine::Log at three levels, with coloured variants that wrap it in a colour
 * tag and go out at info level whatever the colour. It also shortens long UTF-8 text for logging.
 */
#include "base/util/DebugLog.h"

#include <string>

#include "base/engine/Log.h"

namespace pipfold {
namespace {

void Colour(std::string_view colour, std::string_view text) {
    std::string line;
    line.reserve(colour.size() + text.size() + 16);
    line.append("<color=").append(colour).append(">").append(text).append(DebugLog::End);
    engine::Log::Info(line);
}

}  // namespace

std::string DebugLog::Excerpt(std::string_view text, std::size_t maxBytes) {
    // Past this test text[maxBytes] exists, so the loop below can look at the first byte that
    // would be cut off.
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    // Step back over continuation bytes so the cut falls before a character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // With "aé" (3 bytes) and a limit of 2, the cut steps back from the second byte of "é" to 1
    // and gives "a… (3 bytes)". The suffix comes on top of the limit.
    return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)";
}

void DebugLog::Log(std::string_view text) {
    engine::Log::Info(text);
}
void DebugLog::LogWarning(std::string_view text) {
    engine::Log::Warning(text);
}
void DebugLog::LogError(std::string_view text) {
    engine::Log::Error(text);
}

void DebugLog::Red(std::string_view text) {
    Colour("red", text);
}
void DebugLog::Yellow(std::string_view text) {
    Colour("yellow", text);
}
void DebugLog::Green(std::string_view text) {
    Colour("green", text);
}
void DebugLog::Blue(std::string_view text) {
    Colour("blue", text);
}
void DebugLog::Orange(std::string_view text) {
    Colour("orange", text);
}
void DebugLog::Purple(std::string_view text) {
    Colour("purple", text);
}
void DebugLog::Black(std::string_view text) {
    Colour("black", text);
}
void DebugLog::Grey(std::string_view text) {
    Colour("grey", text);
}

}  // namespace pipfold
