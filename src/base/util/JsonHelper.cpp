/*
 * Turns records into JSON text and back, and quotes strings as plain ASCII. Reading goes through a
 * depth scan of the raw text, the parser, a check for an object and then the record's own reader,
 * so a failure at one stage keeps the later ones from running. Writing lets the record's writer
 * fill a tree and dumps it. Quoting uses no tree: it decodes one code point at a time and escapes
 * it.
 */
#include "base/util/JsonHelper.h"

#include "base/util/JsonRecord.h"

namespace pipfold {
namespace {

// Decodes one UTF-8 sequence at `i`; malformed input yields U+FFFD and one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. 0 marks a stray
    // continuation byte or an impossible lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c >> 6) != 2) {
            // Steps over the lead byte only, so the byte that broke the sequence is decoded again
            // as a start of its own.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. A lower value is an overlong
    // form, such as C0 80 for 0; by then `i` is past the whole sequence, so it gives a single
    // U+FFFD.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    i += static_cast<std::size_t>(len);
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

void AppendUnit(std::string& out, unsigned unit) {
    static const char* hex = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(unit >> shift) & 15]);
}

}  // namespace

std::string JsonHelper::QuoteAscii(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out.push_back('"');
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        switch (cp) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (cp >= 0x20 && cp <= 0x7E) {
                    out.push_back(static_cast<char>(cp));
                } else if (cp >= 0x10000) {
                    // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose top bits 0x3D
                    // give D83D and whose low ten bits 0x200 give DE00.
                    char32_t v = cp - 0x10000;
                    AppendUnit(out, 0xD800 + static_cast<unsigned>(v >> 10));
                    AppendUnit(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
                } else {
                    AppendUnit(out, static_cast<unsigned>(cp));
                }
        }
    }
    out.push_back('"');
    return out;
}

Json JsonHelper::Parse(std::string_view text) {
    // Counted on the text, so a hostile answer never reaches the recursive parts of the
    // library (copies, dumps, comparisons) with a deep tree.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" doesn't end the string and brackets after it stay
            // uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open level passes and the 65th throws.
            if (++depth > kMaxDepth)
                throw JsonReadError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return Json::parse(text);
}

std::string JsonHelper::Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonHelper::WriteRecord(const void* record, RecordWriter write) {
    Json j;
    write(j, record);
    return Dump(j);
}

void JsonHelper::ReadRecord(std::string_view jsons, void* record, RecordReader read) {
    Json j = Parse(jsons);
    // Member lookup on a non-object finds nothing, so without this check "[]" would read as a
    // record full of defaults.
    if (!j.is_object()) json_detail::Fail("an object", j);
    read(j, record);
}

}  // namespace pipfold
