#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pipfold {

// The game's coloured log lines: rich-text colour tags around the text, written
// through the engine log.
class DebugLog {
  public:
    static constexpr std::string_view End = "</color>";
    static constexpr std::string_view HttpRequest = "<color=#00C4FDFF>";
    static constexpr std::string_view HttpResponse = "<color=#8D6DFFFF>";
    static constexpr std::string_view HttpWarning = "<color=yellow>";
    static constexpr std::string_view HttpError = "<color=orange>";
    static constexpr std::string_view Deposit = "<color=purple>";
    static constexpr std::string_view DepositWarning = "<color=yellow>";
    static constexpr std::string_view DepositError = "<color=orange>";

    // What a log line quotes of an answer: the first `maxBytes` (never half a UTF-8
    // character) and, when there is more, "… (N bytes)" with the whole length.
    static constexpr std::size_t kExcerptBytes = 2048;
    [[nodiscard]] static std::string Excerpt(std::string_view text,
                                             std::size_t maxBytes = kExcerptBytes);

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    static void Red(std::string_view text);
    static void Yellow(std::string_view text);
    static void Green(std::string_view text);
    static void Blue(std::string_view text);
    static void Orange(std::string_view text);
    static void Purple(std::string_view text);
    static void Black(std::string_view text);
    static void Grey(std::string_view text);
};

}  // namespace pipfold
