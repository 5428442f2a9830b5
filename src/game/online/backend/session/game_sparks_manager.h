#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"
#include "game/core/types/social_platform.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {

class BCGSData;
class LobbyPlayer;

/// The session of the main user with the back end, and the one source of its queries. It signs in at its first
/// frame, steps every running query once a frame while signed in, and ends them all while not. At most
/// `maxQueriesInWebRequest` of them may hold the web-request lock at a time. The scene carries one of its kinds.
class GameSparksManager : public Component {
public:
    enum class AuthSource { NONE, DEVICE, STEAM, ANDROID, IOS, XBOX, PSN, SWITCH, ORIGIN, CUSTOM };
    /// An answer of the back end: it failed when it holds "error".
    using Answer = std::shared_ptr<BCGSData>;
    using AnswerHandler = std::function<void(const Answer&)>;

    /// Null while there is none.
    static GameSparksManager* Instance();

    bool Connected() const { return connected; }
    bool Connecting() const { return connecting; }
    bool IsConnecting() const { return connecting; }
    bool AllowAutoRetry() const { return allowAutoRetry; }
    AuthSource AuthenticatedUsing() const { return authenticatedUsing; }
    const std::string& MainUserDisplayName() const { return mainUserDisplayName; }
    const std::string& MainUserGSID() const { return mainUserGSID; }
    int MainUserPermissionLevel() const { return mainUserPermissionLevel; }
    bool MainUserIsAdmin() const { return mainUserPermissionLevel > 9; }
    bool MainUserBanned = false;

    std::shared_ptr<GameSparksQuery> CreateQuery(bool debugOutput);
    /// Starts a sign-in unless one runs; `done` hears true once signed in and false when the attempt fails.
    void ConnectNow(std::function<void(bool)> done = {});
    void ConnectWithAndroid();
    /// Asks for a sign-in after `delay` seconds of unscaled time, unless one is asked for or under way already.
    void EnableRetry(float delay);
    void InvalidateExistingQueries(GameSparksQuery::UniqueQueryTag tag);
    /// A player has come to the title: the session may be needed soon.
    void WakeUp();
    bool SecureWebRequestLock(const GameSparksQuery& query);
    void ReleaseWebRequestLock(const GameSparksQuery& query);
    /// Gives the lobby player the main user's id once there is one; `done` hears true then.
    void FindAndSetPlayerGSID(LobbyPlayer& player, std::function<void(bool)> done);
    void OnMainControllerChanged() {}
    void AuthenticateByDevice();
    /// Asks the back end whether the user of that platform account is banned; `done` hears false on any error.
    void CheckPlatformUserBan(SocialPlatform platform, const std::string& platformUserId,
                              std::function<void(bool)> done);

    /// Whether the back end's client can send now.
    virtual bool Available() const = 0;
    /// The value of the setting "backendForm" that picks this kind of manager; with any other value, such as "none",
    /// the game has no manager and plays offline.
    virtual std::string_view FormName() const = 0;
    /// Asks for the main user's id again; `done` hears whether it came.
    virtual void RetryReadingMainUserGSID(std::function<void(bool)> done) = 0;
    /// Running queries, oldest first.
    int RunningQueries() const { return static_cast<int>(queries.size()); }

    static constexpr int maxQueriesInWebRequest = 8;
    static constexpr float purgeTimeout = 20;     ///< Seconds.
    static constexpr float gsidWaitSeconds = 10;  ///< Seconds.

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    virtual void Reconnect() = 0;
    virtual void Disconnect() = 0;
    virtual void ResetBackend() = 0;
    virtual void onAwake() = 0;
    /// Fetches the main user's frozen lobby code, a step each frame; false once it is done.
    virtual bool StepFrozenLobbyCode(bool starting) {
        (void)starting;
        return false;
    }
    virtual void cleanup() = 0;
    virtual void onUpdate() = 0;
    virtual void sendAccountDetailsRequest(AnswerHandler handler) = 0;
    virtual void sendAndroidConnectRequest(const std::string& authCode, const std::string& playerId,
                                           AnswerHandler handler) = 0;
    virtual std::shared_ptr<GameSparksQuery> createQuery(bool debugOutput) = 0;

    void SetMainUserGSID(const std::string& id);
    bool ReadPermissionLevel(const std::shared_ptr<BCGSData>& scriptData);
    void onAccountDetailsResponse(const Answer& answer);
    /// Calls and forgets the callbacks that wait for the sign-in.
    void ReportSignIn(bool signedIn);

    bool connecting = false;
    bool connected = false;
    bool ShowDebug = false;

private:
    void Pump();
    void PurgeAllQueries();
    void StepSignIn();
    void OnAndroidAnswer(const Answer& answer);
    void StepGSIDWaits();

    struct GSIDWait {
        Ref<LobbyPlayer> player;
        std::function<void(bool)> done;
        float budget = gsidWaitSeconds;
    };

    static inline Ref<GameSparksManager> instance;
    static inline Signal<> OnAuthenticated;

    bool retryConnect = false;
    bool allowAutoRetry = false;
    bool waitingForGSAvailable = false;
    bool signInRunning = false;
    bool frozenCodeRunning = false;
    bool firstFrame = true;
    float autoRetryDelay = 0;
    float stalledTimer = 0;
    std::vector<std::shared_ptr<GameSparksQuery>> queries;
    std::unordered_set<const GameSparksQuery*> queriesInWebRequest;
    std::vector<std::function<void(bool)>> signInWaiters;
    std::vector<GSIDWait> gsidWaits;
    AuthSource authenticatedUsing = AuthSource::NONE;
    std::string mainUserDisplayName;
    std::string mainUserGSID;
    int mainUserPermissionLevel = 0;
};

}  // namespace brambleton
