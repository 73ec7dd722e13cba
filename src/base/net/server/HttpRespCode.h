/*
 * Gives names to the integers that Response::code is compared with, so that
 * ServerHttpManager::DoResponse can switch on them. They are plain int32 constants and not an
 * enum, so a number without a name here still fits the field and reaches the default case of that
 * switch. The codes for undecodable answers are written on the client by Response::ToObject,
 * ResponseParser::ToObjectEx and DoResponse.
 */
#pragma once

#include <cstdint>

namespace pipfold::NetWork {

// Response codes of the game server, and the client's own codes for sends and
// answers that went wrong (negative: the client state; 100000 and up: decoding).
class HttpRespCode {
  public:
    static constexpr std::int32_t InProgress = -1;
    static constexpr std::int32_t ConnectionError = -2;
    static constexpr std::int32_t ProtocolError = -3;
    static constexpr std::int32_t DataProcessingError = -4;
    // From here the values -1 to -4 occur a second time: Queued equals InProgress, Processing
    // equals ConnectionError, Initial equals ProtocolError and Error equals DataProcessingError. A
    // switch cannot have both names of such a pair as cases.
    static constexpr std::int32_t Queued = -1;
    static constexpr std::int32_t Processing = -2;
    static constexpr std::int32_t Initial = -3;
    static constexpr std::int32_t Error = -4;
    static constexpr std::int32_t Aborted = -5;
    static constexpr std::int32_t ConnectionTimedOut = -6;
    static constexpr std::int32_t TimedOut = -7;
    static constexpr std::int32_t Succ = 0;
    static constexpr std::int32_t ServerError = 1000;
    static constexpr std::int32_t SignError = 1099;
    static constexpr std::int32_t ReLogin = 1100;
    static constexpr std::int32_t BonusNotEnough = 1102;
    static constexpr std::int32_t GemNotEnough = 1103;
    static constexpr std::int32_t ReInvoteCode = 1113;
    static constexpr std::int32_t ErrorInvoteCode = 1114;
    static constexpr std::int32_t WithdrawCannotBeCancelled = 1119;
    static constexpr std::int32_t Withdrawaling = 1126;
    static constexpr std::int32_t WillStopServer = 1128;
    static constexpr std::int32_t ServerStopped = 1129;
    static constexpr std::int32_t LimitLogin = 1130;
    static constexpr std::int32_t RepeatWithdrawal = 1138;
    static constexpr std::int32_t ActivityEnd = 1140;
    static constexpr std::int32_t LimitInvoteTimes = 1142;
    static constexpr std::int32_t SelfInvoteCode = 1143;
    static constexpr std::int32_t BothInvoteCode = 1144;
    static constexpr std::int32_t ProgressionRecharge_ActivityEnd = 1145;
    static constexpr std::int32_t Black = 1200;
    static constexpr std::int32_t Frozen = 1203;
    static constexpr std::int32_t NoAccount = 1204;
    static constexpr std::int32_t CommonErrorCode = 20001;
    // Response::ToObject writes this value as the literal 100000, so the two must change together.
    static constexpr std::int32_t SerializeFail = 100000;
    static constexpr std::int32_t UnZipFail = 100001;
    static constexpr std::int32_t HttpClientError = 100002;
    static constexpr std::int32_t SerializeFailEx = 100003;

    // Two codes mean an ended activity: 1140 and 1145 give true, while 1142, which lies between
    // them, gives false.
    [[nodiscard]] static constexpr bool IsActivityEndCode(std::int32_t _code) {
        return _code == ActivityEnd || _code == ProgressionRecharge_ActivityEnd;
    }
};

}  // namespace pipfold::NetWork
