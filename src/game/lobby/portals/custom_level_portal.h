#pragma once

#include <optional>
#include <string>

#include "engine/render/images/image.h"
#include "engine/system/math/color.h"
#include "game/core/types/author_info.h"
#include "game/core/types/snapshot_info.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/lobby/portals/level_portal.h"

namespace brambleton {

class Label;
class LobbyPlayer;
class ScrollyHoverText;
class Sprite;
class UGCNameTag;
struct MsgSetCustomPortalInfo;

/// A door that holds a level made by players: a local save of the host's, or a shared level. The level computer
/// fills and empties it on the host, which alone keeps the level itself; every peer shows its name, its code or
/// author, the sign of the level that it is built on and its thumbnail. Players vote for it like for any other door.
class CustomLevelPortal : public LevelPortal, public ICustomPortal {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void SetPortalIndex(int index) override;
    void ClearContents() override;
    void SetSnapshotInfo(LevelName targetLevel, const std::string& code, const std::string& snapshotName,
                         const std::string& xml, LevelTypes levelType) override;
    void SetAuthorInfo(const std::string& authorID, const std::string& displayName, const GSData* platformIDs) override;
    void SetContents(LevelName targetLevel, const std::string& snapshotName, const std::string& code,
                     const std::string& xml, const Image& levelImageSprite,
                     const std::optional<AuthorInfo>& author) override;

    /// A client's copy of what the host's door holds, shown once the rule book, with the computer's signs, is ready.
    void SetAppearanceForClient(LevelName targetLevel, const std::string& snapshotName, const std::string& code,
                                const std::optional<AuthorInfo>& author);
    void SetAppearanceForClient(const MsgSetCustomPortalInfo& message);
    /// Host: tells one late player what the door holds.
    void UpdateAppearanceForClient(LobbyPlayer& lobbyPlayer);

    bool IsPopulated() const override { return populated; }
    const std::optional<SnapshotInfo>& HeldSnapshot() const override { return snapshotInfo; }
    std::string ShownCode() const override;
    Image ShownLevelImage() const override;
    LevelName HeldTargetLevel() const override { return TargetLevel; }
    const std::string& HeldXml() const override { return snapshotXml; }
    bool HostsContents() const override { return HasAuthority(); }
    Vec3 StandingPlace() const override;

    void SetLoading(bool loading) { isLoading = loading; }
    bool IsLoading() const { return isLoading; }
    /// What it shows as its name.
    std::string ShownName() const;
    bool ShowsAuthor() const;
    bool ShowsThumbnail() const;

    /// The host's; none while it holds nothing.
    std::optional<SnapshotInfo> snapshotInfo;

protected:
    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void ChangeListener(bool adding) override;

private:
    void RpcSetAppearance(LevelName targetLevel, std::string snapshotName, std::string code, std::string authorGSID,
                          std::string authorDisplayName, SocialPlatform authorPlatform, std::string authorPlatformID);
    void TakeHintOfBuiltInDoor(LevelName level);
    void LoadThumbnail(const std::string& code, const std::string& snapshotName);
    void ShowThumbnail(const Image& picture);
    void HideThumbnail();
    void ShowLocalCodeText();

    Ref<Label> levelName;
    Ref<ScrollyHoverText> levelNameScroller;
    Ref<Label> levelCode;
    Ref<Label> SlotLetter;
    Ref<UGCNameTag> authorNameTag;
    Ref<Sprite> thumbnailRawImage;
    Ref<Sprite> levelImage;
    Ref<Object> spinnyLoadingThing;
    Color slotLetterColorEnabled = Color::White;
    Color slotLetterColorDisabled = Color::White;

    bool populated = false;  ///< Synchronised.
    bool isLoading = false;  ///< Synchronised.
    bool empty = true;
    /// The code line says that the level lives on the host's device; every peer knows, the host's record or not.
    bool showsLocalText = false;
    /// Counts the thumbnails asked for, so that a late answer for an earlier level shows nothing.
    int thumbnailRequest = 0;
    Image thumbnail;
};

}  // namespace brambleton
