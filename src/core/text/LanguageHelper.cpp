/*
 * Keeps one table of texts, the name last asked for and a load counter in function-local statics.
 * SetLanguage refills the table from a parsed file, and GetString reads it. The number, money,
 * percent, place and date writers take their marks and patterns from the same table, each with a
 * built-in default for a missing key. ForLocale and Preferred only pick a name, while Choose
 * stores one and loads it.
 */
#include "core/text/LanguageHelper.h"

#include <array>
#include <string_view>
#include <utility>

#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/Resources.h"
#include "base/engine/ui/UiLook.h"

namespace pipfold {

namespace {

constexpr std::array<LanguageHelper::Language, 8> kLanguages{{
    {"English", "English", "en"},
    {"Spanish", "Español", "es"},
    {"PortugueseBrazil", "Português (Brasil)", "pt"},
    {"French", "Français", "fr"},
    {"German", "Deutsch", "de"},
    {"ChineseSimplified", "简体中文", "zh"},
    {"Japanese", "日本語", "ja"},
    {"Korean", "한국어", "ko"},
}};

std::string& CurrentName() {
    static std::string name;
    return name;
}

unsigned& Loads() {
    static unsigned loads = 0;
    return loads;
}

bool Shipped(std::string_view name) {
    for (const auto& l : kLanguages) {
        if (name == l.file) return true;
    }
    return false;
}

// Digits of `n` with `group` between every three from the right.
std::string Grouped(unsigned long long n, const std::string& group) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: "1234567" gets one at
        // i = 1 (6 left) and i = 4 (3 left). The test on i keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out;
}

}  // namespace

std::map<std::string, std::string>& LanguageHelper::Table() {
    static std::map<std::string, std::string> table;
    return table;
}

void LanguageHelper::SetLanguage(const std::string& lanStr) {
    Table().clear();
    CurrentName() = lanStr;
    // Counted before the load is tried, so a failed load changes the revision too: the old texts
    // are gone either way.
    ++Loads();
    auto text = engine::Resources::LoadText("Lang/" + lanStr);
    // True when the requested file is missing, which keeps the code at "en" below even if `lanStr`
    // is in the list.
    const bool english = !text;
    if (!text && lanStr != "English") text = engine::Resources::LoadText("Lang/English");
    // The texts' characters take the shapes of the language they are in.
    std::string code = "en";
    for (const auto& l : kLanguages) {
        if (!english && lanStr == l.file) code = l.code;
    }
    engine::UiLook::SetTextLanguage(code);
    if (!text) {
        engine::Log::Warning("no language file for \"" + lanStr +
                             "\" nor English; interface texts use their fallbacks");
        return;
    }
    Table() = Parse(*text);
}

std::string LanguageHelper::GetString(const std::string& name, const std::string& defaultValue) {
    auto it = Table().find(name);
    return it == Table().end() ? defaultValue : it->second;
}

std::string LanguageHelper::Format(const std::string& name, const std::string& arg,
                                   const std::string& defaultValue) {
    std::string text = GetString(name, defaultValue);
    // Only the first "{0}" is replaced; 3 is its length. A text without the mark comes back
    // unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

std::map<std::string, std::string> LanguageHelper::Parse(std::string_view text) {
    std::map<std::string, std::string> pairs;
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\r') clean += c;
    }
    // `rest` and the views cut from it point into `clean`, so `clean` must stay unchanged during
    // the loop.
    std::string_view rest = clean;
    while (true) {
        auto lf = rest.find('\n');
        // With no line feed left, `lf` is npos and the line is all that remains, so a last line
        // without a line end is still read.
        std::string_view line = rest.substr(0, lf);
        auto eq = line.find('=');
        if (eq != std::string_view::npos) {
            std::string_view value = line.substr(eq + 1);
            value = value.substr(0, value.find('='));
            pairs[std::string(line.substr(0, eq))] = std::string(value);
        }
        if (lf == std::string_view::npos) break;
        rest.remove_prefix(lf + 1);
    }
    return pairs;
}

std::span<const LanguageHelper::Language> LanguageHelper::Languages() {
    return kLanguages;
}

std::string LanguageHelper::ForLocale(std::string_view locale) {
    // A name without any of these marks is compared whole: "ja" gives Japanese, and "C" matches no
    // code and gives English.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& l : kLanguages) {
        if (code == l.code) return l.file;
    }
    return "English";
}

std::string LanguageHelper::Preferred(std::string_view locale) {
    const std::string chosen = engine::PlayerPrefs::GetString(kLanguageKey);
    // A stored name that is not in the list is passed over, so it can't lead to a file that does
    // not exist.
    return Shipped(chosen) ? chosen : ForLocale(locale);
}

void LanguageHelper::Choose(const std::string& lanStr) {
    // An unknown name is ignored entirely: the stored choice and the loaded table both stay.
    if (!Shipped(lanStr)) return;
    engine::PlayerPrefs::SetString(kLanguageKey, lanStr);
    SetLanguage(lanStr);
}

const std::string& LanguageHelper::Current() {
    return CurrentName();
}

unsigned LanguageHelper::Revision() {
    return Loads();
}

std::string LanguageHelper::Number(long long n) {
    const std::string sign = n < 0 ? "-" : "";
    // The negation is done unsigned because -n would overflow for the smallest long long.
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    return sign + Grouped(magnitude, GetString("digit_group", ","));
}

std::string LanguageHelper::Money(std::string_view plain) {
    const std::string_view sign = plain.starts_with('-') ? "-" : "";
    // The sign comes off first so that the digits-only test below sees just the number.
    plain.remove_prefix(sign.size());
    const auto dot = plain.find('.');
    const std::string_view whole = plain.substr(0, dot);
    std::string amount(sign);
    // The empty case must be excluded, as std::stoull throws on a string without digits. "1234.5"
    // has the whole part "1234", which becomes "1,234" and ends as "$1,234.5" with the defaults.
    if (!whole.empty() && whole.find_first_not_of("0123456789") == std::string_view::npos) {
        amount += Grouped(std::stoull(std::string(whole)), GetString("digit_group", ","));
    } else {
        amount += whole;  // not a number: shown as it came
    }
    if (dot != std::string_view::npos) {
        amount += GetString("decimal_mark", ".");
        amount += plain.substr(dot + 1);
    }
    return Format("money_format", amount, "${0}");
}

std::string LanguageHelper::Percent(long long n) {
    return Format("percent_format", Number(n), "{0}%");
}

std::string LanguageHelper::Place(long long n) {
    const std::string rule = GetString("place_format", "{0}.");
    const std::string digits = std::to_string(n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                                                    : static_cast<unsigned long long>(n));
    // The part before the first bar is the general form, used when no exception matches.
    std::string form = rule.substr(0, rule.find('|'));
    std::size_t best = 0;  // the length of the ending that chose `form`; exact is above all
    constexpr std::size_t kExact = std::string::npos;
    for (auto bar = rule.find('|'); bar != std::string::npos;) {
        const auto next = rule.find('|', bar + 1);
        // For the last item `next` is npos, and the huge count that results is cut by substr to
        // the end of the rule.
        const std::string_view item = std::string_view(rule).substr(bar + 1, next - bar - 1);
        bar = next;
        const auto colon = item.find(':');
        if (colon == std::string_view::npos) continue;  // damaged: the general form stays
        std::string_view pattern = item.substr(0, colon);
        const bool ending = pattern.starts_with('*');
        if (ending) pattern.remove_prefix(1);
        // `digits` holds only the magnitude, so a negative number would match exceptions meant for
        // the positive one; it keeps the general form.
        if (pattern.empty() || n < 0) continue;
        const std::size_t rank = ending ? pattern.size() : kExact;
        const bool matches =
            ending ? std::string_view(digits).ends_with(pattern) : digits == pattern;
        // The order of the exceptions does not matter unless ranks tie, when the first stays. With
        // "{0}th|*1:{0}st|*11:{0}th", 21 matches only "*1" and gives "21st"; 111 matches both, and
        // rank 2 beats rank 1 for "111th".
        if (matches && rank > best) {
            best = rank;
            form = std::string(item.substr(colon + 1));
        }
    }
    if (auto at = form.find("{0}"); at != std::string::npos) form.replace(at, 3, Number(n));
    return form;
}

std::string LanguageHelper::Date(std::string_view iso) {
    const std::string text(iso);
    // Reads `count` digits without a bounds check, so it is called only after the length test. A
    // character that is no digit gives -1, which the range test then rejects.
    auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return text;
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return text;

    // Twelve names, comma-separated; a short list leaves the month's number.
    const std::string names =
        GetString("months", "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec");
    std::string name = std::to_string(month);
    std::size_t from = 0;
    // Walks the list one comma at a time. When the names run out before `month`, `from` becomes
    // npos and the number set above remains.
    for (int m = 1; from != std::string::npos; ++m) {
        const std::size_t comma = names.find(',', from);
        if (m == month) {
            name = names.substr(from, comma == std::string::npos ? comma : comma - from);
            break;
        }
        from = comma == std::string::npos ? comma : comma + 1;
    }
    const std::pair<const char*, std::string> fields[] = {{"{y}", std::to_string(year)},
                                                          {"{m}", name},
                                                          {"{n}", std::to_string(month)},
                                                          {"{d}", std::to_string(day)}};
    std::string out = GetString("date_format", "{d} {m} {y}");
    // The search resumes after the inserted value, so a value holding its own mark is not replaced
    // again. With the default format "2027-01-03" becomes "3 Jan 2027", the leading zeros lost in
    // the conversion to int.
    for (const auto& [mark, value] : fields) {
        for (auto at = out.find(mark); at != std::string::npos;
             at = out.find(mark, at + value.size())) {
            out.replace(at, 3, value);
        }
    }
    return out;
}

}  // namespace pipfold
