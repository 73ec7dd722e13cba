/*
 * Defines the contract between the game and the second ad network: the requests it takes, the
 * listeners that carry its answers, and the error and completion values they pass. Control runs
 * from Initialize through Load to Show, and each reports to the listener given with that call
 * instead of returning a result. Listeners are raw pointers, so ownership stays with the caller.
 * The unit id comes back with each load and show answer, which lets one listener serve several
 * units.
 */
#pragma once

#include <string>

namespace platform {

enum class SecondaryInitError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class SecondaryLoadError {
    Unknown,
    InitializeFailed,
    Internal,
    InvalidArgument,
    NoFill,
    Timeout
};
enum class SecondaryShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
// How a shown unit ended: watched to the end, closed early, or not known.
enum class ShowCompletionState { Completed, Skipped, Unknown };

// These overloads return string literals, so the text must not be freed and the pointer stays
// valid.
[[nodiscard]] const char* ToString(SecondaryInitError error);
[[nodiscard]] const char* ToString(SecondaryLoadError error);
[[nodiscard]] const char* ToString(SecondaryShowError error);
[[nodiscard]] const char* ToString(ShowCompletionState state);

class SecondaryInitListener {
  public:
    virtual ~SecondaryInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(SecondaryInitError error, const std::string& message) = 0;
};

class SecondaryLoadListener {
  public:
    virtual ~SecondaryLoadListener() = default;
    virtual void OnUnitLoaded(const std::string& unitId) = 0;
    virtual void OnUnitFailedToLoad(const std::string& unitId, SecondaryLoadError error,
                                    const std::string& message) = 0;
};

// In the simulation a show either ends at once in OnShowFailure, or runs from OnShowStart to
// OnShowComplete, with clicks possible in between.
class SecondaryShowListener {
  public:
    virtual ~SecondaryShowListener() = default;
    virtual void OnShowFailure(const std::string& unitId, SecondaryShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& unitId) = 0;
    virtual void OnShowClick(const std::string& unitId) = 0;
    virtual void OnShowComplete(const std::string& unitId, ShowCompletionState state) = 0;
};

// The second ad network: a game id, then units loaded and shown by id. The
// listeners must outlive the calls that name them.
class SecondaryAdNetwork {
  public:
    virtual ~SecondaryAdNetwork() = default;
    [[nodiscard]] virtual bool IsSupported() const = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            SecondaryInitListener* listener) = 0;
    virtual void Load(const std::string& unitId, SecondaryLoadListener* listener) = 0;
    virtual void Show(const std::string& unitId, SecondaryShowListener* listener) = 0;
};

}  // namespace platform
