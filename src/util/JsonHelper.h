#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pipfold {

// Member order is kept, so records write their fields in declaration order and
// maps read from an answer keep the order they had there.
using Json = nlohmann::ordered_json;

// A JSON object read as an ordered list of (key, value) pairs.
template <class T>
struct JsonMap {
    std::vector<std::pair<std::string, T>> entries;

    [[nodiscard]] const T* Find(const std::string& key) const {
        for (const auto& [k, v] : entries) {
            if (k == key) return &v;
        }
        return nullptr;
    }
    [[nodiscard]] bool empty() const { return entries.empty(); }
    [[nodiscard]] std::size_t size() const { return entries.size(); }
    void Set(const std::string& key, T value) {
        for (auto& [k, v] : entries) {
            if (k == key) {
                v = std::move(value);
                return;
            }
        }
        entries.emplace_back(key, std::move(value));
    }
    bool operator==(const JsonMap&) const = default;
};

// What a record reader throws for a member of the wrong type; the message names the member path.
class JsonReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsJsonMap : std::false_type {};
template <class T>
struct IsJsonMap<JsonMap<T>> : std::true_type {};

[[noreturn]] inline void Fail(const char* expected, const Json& v) {
    throw JsonReadError(std::string("expected ") + expected + ", found " + v.type_name());
}

template <class T>
T ReadInteger(const Json& v) {
    using Lim = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Lim::max())) Fail("an integer in range", v);
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(Lim::min()) || i > static_cast<std::int64_t>(Lim::max()))
            Fail("an integer in range", v);
        return static_cast<T>(i);
    }
    if (v.is_number_float()) {
        // The range is checked in doubles first: converting a double that T cannot
        // hold is undefined. Both bounds are powers of two, so exact as doubles;
        // NaN fails every comparison.
        const double d = v.get<double>();
        const double low = static_cast<double>(Lim::min());
        const double highExclusive = std::ldexp(1.0, Lim::digits);
        if (!(d >= low && d < highExclusive) || std::trunc(d) != d) Fail("an integer", v);
        return static_cast<T>(d);
    }
    Fail("an integer", v);
}

template <class T>
void ReadValue(const Json& v, T& out);

// Reads member `key` of object `j` into `out`; an absent or null member keeps the default.
template <class T>
void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadValue(*it, out);
    } catch (const JsonReadError& e) {
        throw JsonReadError(std::string(key) + ": " + e.what());
    }
}

template <class T>
void ReadValue(const Json& v, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        // Numbers and booleans are taken as their JSON text, as lenient readers do.
        if (v.is_string())
            out = v.template get<std::string>();
        else if (v.is_number() || v.is_boolean())
            out = v.dump();
        else
            Fail("a string", v);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean())
            out = v.template get<bool>();
        else if (v.is_number_integer() || v.is_number_unsigned())
            out = v.template get<std::int64_t>() != 0;
        else
            Fail("a boolean", v);
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) Fail("a number", v);
        out = v.template get<T>();
    } else if constexpr (std::is_same_v<T, Json>) {
        out = v;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type x{};
        ReadValue(v, x);
        out = std::move(x);
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) Fail("an array", v);
        out.clear();
        std::size_t i = 0;
        for (const auto& e : v) {
            typename T::value_type x{};
            try {
                if (!e.is_null()) ReadValue(e, x);
            } catch (const JsonReadError& err) {
                throw JsonReadError("[" + std::to_string(i) + "]: " + err.what());
            }
            out.push_back(std::move(x));
            ++i;
        }
    } else if constexpr (IsJsonMap<T>::value) {
        if (!v.is_object()) Fail("an object", v);
        out.entries.clear();
        for (auto it = v.begin(); it != v.end(); ++it) {
            decltype(out.entries.front().second) x{};
            try {
                if (!it.value().is_null()) ReadValue(it.value(), x);
            } catch (const JsonReadError& err) {
                throw JsonReadError(it.key() + ": " + err.what());
            }
            out.entries.emplace_back(it.key(), std::move(x));
        }
    } else {
        if (!v.is_object()) Fail("an object", v);
        from_json(v, out);
    }
}

template <class T>
Json WriteValue(const T& v) {
    if constexpr (std::is_same_v<T, Json>) {
        return v;
    } else if constexpr (IsOptional<T>::value) {
        return v ? WriteValue(*v) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(WriteValue(e));
        return a;
    } else if constexpr (IsJsonMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, e] : v.entries) o[k] = WriteValue(e);
        return o;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        return Json(v);
    } else {
        Json o;
        to_json(o, v);
        return o;
    }
}

template <class T>
void Write(Json& j, const char* key, const T& v) {
    j[key] = WriteValue(v);
}

}  // namespace json_detail

// Declares to_json/from_json for a record whose JSON member names are its
// field names. Reading ignores unknown members and keeps defaults for absent or
// null ones; a member of the wrong type throws JsonReadError.
#define PIPFOLD_JSON_READ_FIELD(field) ::pipfold::json_detail::Read(j, #field, o.field);
#define PIPFOLD_JSON_WRITE_FIELD(field) ::pipfold::json_detail::Write(j, #field, o.field);
#define PIPFOLD_JSON_RECORD(Type, ...)                                                   \
    inline void to_json(::pipfold::Json& j, const Type& o) {                             \
        j = ::pipfold::Json::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PIPFOLD_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                    \
    inline void from_json(const ::pipfold::Json& j, Type& o) {                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PIPFOLD_JSON_READ_FIELD, __VA_ARGS__))  \
    }

// Record <-> JSON text through the records' mappers.
class JsonHelper {
  public:
    // `utf8` as a quoted JSON string in printable ASCII: \" and \\, \b \t \n \f \r,
    // and \uXXXX (uppercase, UTF-16 code units) for every other character outside
    // 0x20..0x7E. Bytes that are not UTF-8 are written as U+FFFD.
    [[nodiscard]] static std::string QuoteAscii(std::string_view utf8);
    // Deepest nesting of arrays and objects an answer may have; no answer of either
    // server comes near it, and it keeps every walk over a tree shallow.
    static constexpr int kMaxDepth = 64;
    // Parses `text`, refusing (JsonReadError) a document nested deeper than kMaxDepth
    // before any tree is built; other malformed text throws the parser's error.
    [[nodiscard]] static Json Parse(std::string_view text);
    // Compact text of a document; text that is not UTF-8 is replaced, never thrown on.
    [[nodiscard]] static std::string Dump(const Json& j);

    template <class T>
    [[nodiscard]] static std::string ToJson(const T& o) {
        return Dump(json_detail::WriteValue(o));
    }
    // Throws on text that is not JSON, is too deep, is not an object, or holds a member
    // of the wrong type.
    template <class T>
    [[nodiscard]] static T ToObject(const std::string& jsons) {
        Json j = Parse(jsons);
        T out{};
        json_detail::ReadValue(j, out);
        return out;
    }
};

}  // namespace pipfold
