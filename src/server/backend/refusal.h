#pragma once

#include <stdexcept>
#include <string>

namespace brambleton::server {

/// Why the server did not do what a request asked. Its reason codes are part of the back end's contract
/// (docs/server.md); the change that the request asked for is never made in part.
struct Refusal : std::runtime_error {
    Refusal(int status, int reason, const std::string& message, std::string flag = {})
        : std::runtime_error(message), status(status), reason(reason), flag(std::move(flag)) {}

    int status;
    int reason;
    /// A key that the answer's error holds besides its code, for callers that test for it ("codeFind").
    std::string flag;
};

namespace Reason {
constexpr int BadRequest = 40001;
constexpr int TooDeep = 40002;
constexpr int UnknownScript = 40004;
constexpr int NoSession = 40300;
constexpr int NotAllowed = 40301;
constexpr int Banned = 40302;
constexpr int BadCredentials = 40303;
constexpr int NotFound = 40400;
constexpr int Conflict = 40900;
constexpr int BodyTooLarge = 41300;
constexpr int UploadTooLarge = 40429;
constexpr int FileAlreadyExists = 40430;
constexpr int FileDoesNotExist = 40432;
constexpr int TooManyRequests = 42900;
constexpr int ServerError = 50000;
}  // namespace Reason

inline Refusal BadRequest(const std::string& message) {
    return Refusal(400, Reason::BadRequest, message);
}
inline Refusal NotAllowed(const std::string& message) {
    return Refusal(403, Reason::NotAllowed, message);
}
inline Refusal NotFound(const std::string& message, std::string flag = {}) {
    return Refusal(404, Reason::NotFound, message, std::move(flag));
}

}  // namespace brambleton::server
