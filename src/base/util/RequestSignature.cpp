/*
 * Builds the exact text that each scheme signs, then hashes it. Each signature method is its base
 * method plus a digest, so the text can be compared by itself when two results differ. The schemes
 * that take pairs sort a copy first, while the envelope has a fixed field order. Any change to a
 * separator, the order or the escaping changes the signature, so both ends must make it together.
 */
#include "base/util/RequestSignature.h"

#include <algorithm>

#include "base/util/Crypto.h"

namespace pipfold {
namespace {

// Strings compare by unsigned byte value, so "B" sorts before "a".
RequestSignature::Pairs SortedByKey(const RequestSignature::Pairs& pairs) {
    RequestSignature::Pairs sorted = pairs;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return sorted;
}

void AppendAmpEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '&')
            out += "%26";
        else
            out.push_back(c);
    }
}

}  // namespace

std::string RequestSignature::GameServerBase(const Pairs& pairs, bool isGet,
                                             std::string_view authKey) {
    std::string base;
    // A flag rather than an index, because a skipped "file" may come first and the text must not
    // begin with "&".
    bool first = true;
    for (const auto& [key, value] : SortedByKey(pairs)) {
        if (key == "file") continue;
        if (!first) base.push_back('&');
        first = false;
        base.append(key).push_back('=');
        // In a GET, picture=a&b is signed as picture=a%26b; otherwise the value goes in unchanged.
        if (isGet && key.find("picture") != std::string::npos)
            AppendAmpEscaped(base, value);
        else
            base += value;
    }
    // Joined without a separator: b=2 and a=1 with key K give a=1&b=2K.
    base += authKey;
    return base;
}

std::string RequestSignature::GameServerSignature(const Pairs& pairs, bool isGet,
                                                  std::string_view authKey) {
    return Crypto::Sha1Hex(GameServerBase(pairs, isGet, authKey));
}

std::string RequestSignature::EnvelopeBase(std::string_view encrypted, std::string_view timestamp,
                                           std::string_view authKey) {
    std::string base;
    // 21 is the length of the two literals, 10 for "encrypted=" and 11 for "&timestamp=".
    base.reserve(encrypted.size() + timestamp.size() + authKey.size() + 21);
    base.append("encrypted=").append(encrypted).append("&timestamp=").append(timestamp);
    base += authKey;
    return base;
}

std::string RequestSignature::EnvelopeSignature(std::string_view encrypted,
                                                std::string_view timestamp,
                                                std::string_view authKey) {
    return Crypto::Sha1Hex(EnvelopeBase(encrypted, timestamp, authKey));
}

std::string RequestSignature::PayCenterBase(const Pairs& pairs, std::string_view appSecret) {
    std::string base;
    for (const auto& [key, value] : SortedByKey(pairs)) {
        base += Crypto::Base64Encode(key);
        base += Crypto::Base64Encode(value);
        // Closes the last pair too, unlike the game server's joining "&", so one stands between
        // the pairs and the secret.
        base.push_back('&');
    }
    base += appSecret;
    return base;
}

std::string RequestSignature::PayCenterSignature(const Pairs& pairs, std::string_view appSecret) {
    return Crypto::Md5Hex(PayCenterBase(pairs, appSecret));
}

}  // namespace pipfold
