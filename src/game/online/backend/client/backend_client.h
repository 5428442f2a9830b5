#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/containers.h"

namespace brambleton {

class HttpRequest;

/// The game's connection to our back end: sign-in, script runs and file storage, over the HTTP client, answered on
/// the main thread in `Step`. An answer is JSON text; a failure gives the HTTP status (0 when none came), a reason
/// code and the error as JSON text. A transfer that finds the session gone leaves the client signed out.
class BackendClient {
public:
    using Success = std::function<void(const std::string& json)>;
    using Failure = std::function<void(int status, int reasonCode, const std::string& errorJson)>;

    static constexpr int reasonNoAnswer = 90001;     ///< The server did not answer, or went away.
    static constexpr int reasonNotJson = 90002;      ///< The answer was not a JSON object.
    static constexpr int reasonNoSession = 40300;    ///< The server knows no such session.
    static constexpr int reasonNotSignedIn = 90003;  ///< A call that needs a session came without one.

    /// A failure's error in the server's own shape.
    static std::string ErrorJson(int status, int reason, const std::string& message);

    /// The address of the setting "backendAddress", or this machine's own server.
    static std::string ServerAddress();

    void Initialize(const std::string& address);
    bool IsInitialized() const { return initialized; }
    bool IsAuthenticated() const { return !session.empty(); }
    void Shutdown();

    /// "Google", "Universal" or "Anonymous"; `extraJson` is an object's text.
    void Authenticate(const std::string& kind, const std::string& externalId, const std::string& token,
                      bool forceCreate, const std::string& extraJson, Success success, Failure failure);
    /// Signs in again with the identity of the last sign-in that succeeded.
    void Reconnect(Success success, Failure failure);
    bool CanReconnect() const { return !lastSignIn.empty(); }
    void SetAnonymousId(const std::string& id) { anonymousId = id; }
    const std::string& AnonymousId() const { return anonymousId; }

    void RunScript(const std::string& name, const std::string& json, Success success, Failure failure);
    /// A request of the event form, its kind under "@class".
    void SendEvent(const std::string& json, Success success, Failure failure);
    /// The answers of one upload from memory, and of no other. Exactly one of `refused` and `started` runs; after
    /// `started` comes `finished` or `failed`.
    struct FileUpload {
        /// The server would not take the file: too large (40429) or already there (40430).
        Failure refused;
        std::function<void()> started;
        /// The server's id of the stored file, and its answer.
        std::function<void(const std::string& uploadId, const std::string& json)> finished;
        /// The transfer broke or was refused; no id was given.
        std::function<void(const std::string& uploadId, int status, int reasonCode, const std::string& errorJson)>
            failed;
    };
    static constexpr int reasonUploadTooLarge = 40429;
    static constexpr int reasonFileExists = 40430;

    /// Stores the bytes in the folder "uploadedLevels" or "thumbnails" under the name. A stored file is shared with
    /// whoever has its link, and the link of a name gives the newest file of that name.
    void UploadFileFromMemory(const std::string& cloudPath, const std::string& cloudFilename, const Bytes& bytes,
                              FileUpload upload);
    /// The link of the caller's newest file of that name; the answer holds it under "data", "appServerUrl".
    void GetFileLink(const std::string& cloudPath, const std::string& cloudFilename, Success success, Failure failure);

    /// Moves transfers on and answers those that ended. Once a frame.
    void Step();
    int Waiting() const { return Count(transfers); }

private:
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        Success success;
        Failure failure;
        bool signIn = false;
    };

    void Send(const std::string& path, std::string body, const std::string& contentType, Success success,
              Failure failure, bool signIn = false);
    /// As `Send`, but a transfer that finds the session gone signs in again with the last identity and goes once
    /// more.
    void SendResigning(const std::string& path, std::string body, const std::string& contentType, Success success,
                       Failure failure);
    void Answer(Transfer& transfer);

    bool initialized = false;
    std::string address;
    std::string session;
    std::string anonymousId;
    std::string lastSignIn;  ///< The body of the last sign-in that succeeded, to sign in again with.
    std::vector<Transfer> transfers;
};

}  // namespace brambleton
