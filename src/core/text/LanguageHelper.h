#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace pipfold {

// The table of interface texts, loaded from one language file ("Lang/<name>").
class LanguageHelper {
  public:
    // A language the game ships: its file name, its name in itself, and the
    // ISO 639 code a POSIX locale starts with.
    struct Language {
        const char* file;
        const char* nativeName;
        const char* code;
    };
    // The preference key of the player's own choice (absent: follow the system).
    static constexpr const char* kLanguageKey = "language";

    // Clears the table and loads language `lanStr`, or "English" when that
    // language has no file. With no English file either the table stays empty.
    static void SetLanguage(const std::string& lanStr);
    // The stored text (an empty one included), or `defaultValue` for an unknown key.
    [[nodiscard]] static std::string GetString(const std::string& name,
                                               const std::string& defaultValue);
    // The text of `name` with "{0}" replaced by `arg` (the fallback when absent).
    [[nodiscard]] static std::string Format(const std::string& name, const std::string& arg,
                                            const std::string& defaultValue = "{0}");

    // The pairs of a language file: CRs dropped, one key=text per line, text
    // ends at a second "=", later keys win, lines without "=" add nothing.
    [[nodiscard]] static std::map<std::string, std::string> Parse(std::string_view text);

    [[nodiscard]] static std::span<const Language> Languages();
    // The shipped language for a POSIX locale name ("de_DE.UTF-8" → "German"),
    // English for any other.
    [[nodiscard]] static std::string ForLocale(std::string_view locale);
    // The player's stored choice when it is a shipped language, else the locale's.
    [[nodiscard]] static std::string Preferred(std::string_view locale);
    // Loads a language and keeps it as the player's choice.
    static void Choose(const std::string& lanStr);
    // The language asked for last ("" before the first).
    [[nodiscard]] static const std::string& Current();
    // Counts the loads, so labels can tell the texts changed under them.
    [[nodiscard]] static unsigned Revision();

    // Numbers and US-dollar amounts as the loaded language writes them
    // (digit grouping, decimal mark, where the currency sign goes). `plain`
    // is an amount as the game writes it for the wire: digits, "." and the
    // digits it keeps ("12", "0.99", "1234.5").
    [[nodiscard]] static std::string Number(long long n);
    [[nodiscard]] static std::string Money(std::string_view plain);
    // A percentage, with the space before the sign that some languages put there.
    [[nodiscard]] static std::string Percent(long long n);
    // A place in a ranking (1 → "1st", "1.", "1位"). The language's
    // `place_format` is a general form, then "|"-separated exceptions
    // "pattern:form": digits for that number only, "*digits" for any number
    // ending in them; the exact number wins over endings, a longer ending over
    // a shorter one.
    [[nodiscard]] static std::string Place(long long n);
    // A calendar day kept as "2027-01-03", as the language writes dates; the
    // text itself when it is no such day.
    [[nodiscard]] static std::string Date(std::string_view iso);

  private:
    static std::map<std::string, std::string>& Table();
};

}  // namespace pipfold
