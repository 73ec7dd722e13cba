#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pipfold {

// Small static services of the payment, deposit and server clients:
// identifiers, time stamps, Base64 and zlib texts, money text and the
// character validators of the input fields.
class HelperFuncs {
  public:
    static constexpr std::string_view DistinctIdTable = "0123456789abcdefghijklmnopqrstuvwxyz";

    // The persisted user id of the payment hub; 0 while the hub does not exist.
    [[nodiscard]] static std::int32_t GetUserId();
    // The hub registers where the user id is read (it lives above this library).
    static void SetUserIdSource(std::function<std::int32_t()> source);

    // Milliseconds from 1970-01-01 00:00 to the local wall-clock time, as if that
    // local time were UTC (so the value includes the time-zone offset).
    [[nodiscard]] static std::string GetTimeStamp();
    // "yyyy-M-d-<time stamp>-<six random digits>-<userId>".
    [[nodiscard]] static std::string GenerateOrderId(std::int32_t userId);
    // `count` characters of DistinctIdTable from the cryptographic source.
    [[nodiscard]] static std::string CreateRandomIds(int count);
    // Writes "ShowNotification = " + str in yellow, and shows it to the player
    // where the screens have said how (`notificationShown`).
    static void ShowNotification(std::string_view str);
    // Set by the screens while they can show a notice; unset, a notification is only logged.
    inline static std::function<void(const std::string&)> notificationShown;

    [[nodiscard]] static std::string StringToBase64String(std::string_view source);
    // The decoded bytes; empty when `str` is not valid Base64.
    [[nodiscard]] static std::string Base64StringToString(std::string_view str);
    [[nodiscard]] static std::vector<std::int32_t> Base64StringToInt32s(std::string_view str);
    // Base64 of the zlib stream (RFC 1950, default level) of `param`; "" when empty or on failure.
    [[nodiscard]] static std::string ZipCompress(std::string_view param);
    // Inverse of ZipCompress; "" when empty or on failure.
    [[nodiscard]] static std::string ZipDecompress(std::string_view param);

    // At most two decimals, rounded up after cutting at the fourth, no trailing zeros.
    [[nodiscard]] static std::string AutoDoubleCash(double cash);

    // Input-field filters: may this character be typed? Letters are ASCII letters only.
    [[nodiscard]] static bool IsNumberChar(char32_t c);
    [[nodiscard]] static bool IsAccountChar(char32_t c);
    [[nodiscard]] static bool IsLetterNumberChar(char32_t c);
    [[nodiscard]] static bool IsEnNameChar(char32_t c);
    [[nodiscard]] static bool IsCountryCodeChar(char32_t c);
    [[nodiscard]] static bool IsPhoneNumberChar(char32_t c);
    [[nodiscard]] static bool IsCardNumberChar(char32_t c);
    [[nodiscard]] static bool IsCardDateChar(char32_t c);
    [[nodiscard]] static bool IsCreditDateChar(char32_t c);
    [[nodiscard]] static bool IsLetterNameChar(char32_t c);
    [[nodiscard]] static bool IsEmailChar(char32_t c);
    [[nodiscard]] static bool IsStateChar(char32_t c);
    [[nodiscard]] static bool IsCityChar(char32_t c);
    [[nodiscard]] static bool IsCashChar(std::string_view text, char32_t addedChar);
    [[nodiscard]] static bool IsCashCharNoMark(std::string_view text, char32_t addedChar);
    [[nodiscard]] static bool IsChineseLetter(char32_t code);
    [[nodiscard]] static bool IsEmailString(std::string_view email);

    // The wall clock the time stamps and order ids read; tests pin it.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);
    [[nodiscard]] static std::chrono::system_clock::time_point Now();
};

}  // namespace pipfold
