#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace brambleton::drive {

/// A user of a running back end, as the game would be: one session, requests one at a time.
class DriveClient {
public:
    DriveClient(const std::string& host, int port);

    /// False when the back end refused or did not answer.
    bool SignIn(const std::string& externalId, const std::string& displayName);

    /// An event's whole answer; status 0 when no answer came.
    struct Answer {
        int status = 0;
        nlohmann::json body;
        /// What the script returned; null when the answer holds none, as a refusal or no answer at all.
        nlohmann::json ScriptData() const;
        /// The id of a stored file; empty when the answer holds none.
        std::string UploadId() const;
    };
    Answer Event(const std::string& key, const nlohmann::json& attributes);
    Answer Post(const std::string& path, const std::string& body, const std::string& type = "application/json");

    bool Alive();
    const std::string& UserId() const { return userId; }
    const std::string& Session() const { return session; }

private:
    std::string host;
    int port;
    std::string userId;
    std::string session;
};

}  // namespace brambleton::drive
