#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pipfold {

// The table of interface texts, loaded from one language file ("Lang/<name>").
class LanguageHelper {
  public:
    // Clears the table and loads language `lanStr`, or "English" when that
    // language has no file. With no English file either the table stays empty.
    static void SetLanguage(const std::string& lanStr);
    // The stored text (an empty one included), or `defaultValue` for an unknown key.
    [[nodiscard]] static std::string GetString(const std::string& name,
                                               const std::string& defaultValue);

    // The pairs of a language file: CRs dropped, one key=text per line, text
    // ends at a second "=", later keys win, lines without "=" add nothing.
    [[nodiscard]] static std::map<std::string, std::string> Parse(std::string_view text);

  private:
    static std::map<std::string, std::string>& Table();
};

}  // namespace pipfold
