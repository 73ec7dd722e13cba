/*
 * Hands each signing call to RequestSignature, unwrapping the sandbox's ParamList into its pairs
 * on the way. Nothing is kept between calls, and no rule of either scheme is repeated here, so a
 * change to signing belongs in RequestSignature.
 */
#include "Signer.h"

#include "base/util/RequestSignature.h"

namespace pipfold::sandbox {

// isGet must tell how the request being checked was sent, because the signed text of a GET can
// differ.
std::string Signer::GameServerBase(const ParamList& params, bool isGet, std::string_view authKey) {
    return RequestSignature::GameServerBase(params.pairs(), isGet, authKey);
}

std::string Signer::GameServerSignature(const ParamList& params, bool isGet,
                                        std::string_view authKey) {
    return RequestSignature::GameServerSignature(params.pairs(), isGet, authKey);
}

std::string Signer::EnvelopeSignature(std::string_view encrypted, std::string_view timestamp,
                                      std::string_view authKey) {
    return RequestSignature::EnvelopeSignature(encrypted, timestamp, authKey);
}

std::string Signer::PayCenterBase(const ParamList& params, std::string_view appSecret) {
    return RequestSignature::PayCenterBase(params.pairs(), appSecret);
}

std::string Signer::PayCenterSignature(const ParamList& params, std::string_view appSecret) {
    return RequestSignature::PayCenterSignature(params.pairs(), appSecret);
}

}  // namespace pipfold::sandbox
