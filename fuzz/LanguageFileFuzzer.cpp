// Language files ("Lang/<name>"): one key=text per line. Whatever the bytes, a
// key never spans lines or holds "=", a text never holds "=" or a line end, and
// every pair stands at the start of a line of the file with its CRs dropped.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text/LanguageHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string lines = "\n";
    for (char c : text) {
        if (c != '\r') lines += c;
    }
    for (const auto& [key, value] : pipfold::LanguageHelper::Parse(text)) {
        if (key.find_first_of("\n\r=") != std::string::npos) std::abort();
        if (value.find_first_of("\n\r=") != std::string::npos) std::abort();
        if (lines.find("\n" + key + "=" + value) == std::string::npos) std::abort();
    }
    return 0;
}
