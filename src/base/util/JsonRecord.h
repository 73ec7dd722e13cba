#pragma once

// The record mappers and their reading rules. Only the sources that define or
// walk records include this; everyone else sees util/JsonHelper.h.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/util/JsonHelper.h"

namespace pipfold {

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

// Defines, in the one source of a catalogue, to_json/from_json for a record whose
// JSON member names are its field names. Reading ignores unknown members and keeps defaults for
// absent or null ones; a member of the wrong type throws JsonReadError.
#define PIPFOLD_JSON_READ_FIELD(field) ::pipfold::json_detail::Read(j, #field, o.field);
#define PIPFOLD_JSON_WRITE_FIELD(field) ::pipfold::json_detail::Write(j, #field, o.field);
#define PIPFOLD_JSON_RECORD(Type, ...)                                                   \
    void to_json(::pipfold::Json& j, const Type& o) {                                    \
        j = ::pipfold::Json::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PIPFOLD_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                    \
    void from_json(const ::pipfold::Json& j, Type& o) {                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PIPFOLD_JSON_READ_FIELD, __VA_ARGS__))  \
    }

}  // namespace pipfold
