#pragma once

#include <string>

#include "engine/render/images/image.h"
#include "engine/system/math/color.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class BaseScoreboard;
class ChallengeScoreboard;

/// Shows a button fully on the host, where it grows when hovered; elsewhere it is there but cannot be seen.
class HostOnlyButton : public PickableButton {
public:
    void SetOnHost(bool host);

protected:
    void OnCreate() override;

    bool onHost = false;
    float initialHoverScale = 1;
};

/// Runs the level again.
class RetryButton : public HostOnlyButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    Ref<BaseScoreboard> Scoreboard;
};

/// Ends the match and goes back to the treehouse, once.
class TreehouseButton : public HostOnlyButton {
public:
    void OnAccept(PickCursor& cursor) override;

private:
    bool returningToLobby = false;
};

/// Rates the level up or down; pressed again, it takes the vote back.
class VoteButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void SetCanVote(bool canVote);
    void SetVote(bool vote);
    bool Voted() const { return voted; }
    int VoteScore = 1;
    Ref<VoteButton> OppositeButton;

private:
    void OnCreate() override;

    Color DefaultColour = Color::White;
    Color ClickedColour = Color::White;
    bool voted = false;
    bool canVote = false;
    float initialHoverScale = 1;
    Ref<ChallengeScoreboard> scoreboard;
    Vec3 initialScaleMemory{1};
    float VoteSetScale = 1.2f;
};

/// Keeps the level among the main user's favourites.
class FavouriteButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void SetFavourite(bool isFavourite);
    void SetSnapshot(const std::string& name, const std::string& code);
    bool Favourite() const { return favourite; }

private:
    void OnCreate() override;

    Color DefaultColour = Color::White;
    Color ClickedColour = Color::White;
    bool favourite = false;
    std::string snapshotName;
    std::string snapshotCode;
    Image filledStar;
    Image EmptyStar;
    Vec3 initialScaleMemory{1};
    float FavSetScale = 1.2f;
};

/// Opens the board's report form, and shows whether the level has been reported.
class FlagButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void SetFlagged(bool flagged);
    void SetSnapshot(const std::string& name, const std::string& code);

private:
    Color DefaultColour = Color::White;
    Color ClickedColour = Color::White;
    std::string snapshotName;
    std::string snapshotCode;
    Ref<ChallengeScoreboard> challengeScoreboard;
};

/// Shows the level's code; it cannot be picked.
class CopyCodeButton : public PickableButton {
public:
    void SetSnapshot(const std::string& name, const std::string& code);
    void DisableCollidersOnConsole();

private:
    std::string snapshotCode;
};

/// Opens a post of the level's code and the best time, with a picture of the board.
class TwitterButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    Ref<ChallengeScoreboard> Scoreboard;
};

/// Copies the same words for the forum and opens the forum's thread of levels.
class RedditButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    Ref<ChallengeScoreboard> Scoreboard;
};

}  // namespace brambleton
