#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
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
    // Written out, not defaulted: a defaulted one is checked with the class, and T may
    // still be the incomplete JSON type there.
    bool operator==(const JsonMap& other) const { return entries == other.entries; }
};

// What a record reader throws for a member of the wrong type; the message names the member path.
class JsonReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Declares the mappers of a record whose JSON member names are its field names;
// one source per catalogue defines them with PIPFOLD_JSON_RECORD (util/JsonRecord.h).
#define PIPFOLD_JSON_DECLARE(Type)                   \
    void to_json(::pipfold::Json& j, const Type& o); \
    void from_json(const ::pipfold::Json& j, Type& o);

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

    // A record through its mappers (declared with PIPFOLD_JSON_DECLARE or defined
    // with PIPFOLD_JSON_RECORD); the JSON library itself stays out of this header.
    template <class T>
    [[nodiscard]] static std::string ToJson(const T& o) {
        return WriteRecord(&o,
                           [](Json& j, const void* p) { to_json(j, *static_cast<const T*>(p)); });
    }
    // Throws on text that is not JSON, is too deep, is not an object, or holds a member
    // of the wrong type.
    template <class T>
    [[nodiscard]] static T ToObject(const std::string& jsons) {
        T out{};
        ReadRecord(jsons, &out, [](const Json& j, void* p) { from_json(j, *static_cast<T*>(p)); });
        return out;
    }

    using RecordWriter = void (*)(Json&, const void*);
    using RecordReader = void (*)(const Json&, void*);
    [[nodiscard]] static std::string WriteRecord(const void* record, RecordWriter write);
    // Parses `jsons`, checks it is an object and hands it to `read`.
    static void ReadRecord(std::string_view jsons, void* record, RecordReader read);
};

}  // namespace pipfold
