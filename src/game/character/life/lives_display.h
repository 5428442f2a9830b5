#pragma once

namespace brambleton {

class Controller;

/// What a character tells the match's board of lives about its player, who is named by network number.
class ILivesDisplay {
public:
    virtual void SetPlayerLives(int networkNumber, int lives) = 0;
    virtual void SetCanRespawn(int networkNumber, bool canRespawn) = 0;
    virtual void SetRespawnButtonFill(int networkNumber, float fill) = 0;
    virtual void SetLocalController(int networkNumber, Controller* controller) = 0;

protected:
    ~ILivesDisplay() = default;
};

}  // namespace brambleton
