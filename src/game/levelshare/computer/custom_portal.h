#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/images/image.h"
#include "engine/system/math/math.h"
#include "game/core/levels/level_name.h"
#include "game/core/types/author_info.h"
#include "game/core/types/level_types.h"
#include "game/core/types/snapshot_info.h"

namespace brambleton {

class GSData;

/// What the level computer asks of a door of the treehouse that holds a level made by players. The door itself
/// stands a layer above, so the computer holds it as `Ref<CustomLevelPortal>` and reaches it through this.
class ICustomPortal {
public:
    virtual ~ICustomPortal() = default;

    /// Labels the door "A", "B" and so on.
    virtual void SetPortalIndex(int index) = 0;
    virtual void ClearContents() = 0;
    /// The host's record of the level, with no author.
    virtual void SetSnapshotInfo(LevelName targetLevel, const std::string& code, const std::string& snapshotName,
                                 const std::string& xml, LevelTypes levelType) = 0;
    /// No author when `authorID` is empty. `platformIDs` may be null.
    virtual void SetAuthorInfo(const std::string& authorID, const std::string& displayName,
                               const GSData* platformIDs) = 0;
    /// Shows the level on this peer and, on the host, on every other.
    virtual void SetContents(LevelName targetLevel, const std::string& snapshotName, const std::string& code,
                             const std::string& xml, const Image& levelImage,
                             const std::optional<AuthorInfo>& author) = 0;

    virtual bool IsPopulated() const = 0;
    /// The host's only.
    virtual const std::optional<SnapshotInfo>& HeldSnapshot() const = 0;
    /// What the door shows under the name: a code, the local-save text, or an old text behind the author's tag.
    virtual std::string ShownCode() const = 0;
    virtual Image ShownLevelImage() const = 0;
    virtual LevelName HeldTargetLevel() const = 0;
    virtual const std::string& HeldXml() const = 0;
    virtual bool HostsContents() const = 0;
    /// Where an animal stands in front of it.
    virtual Vec3 StandingPlace() const = 0;
};

/// The author of a shared level as the back end describes it: a player id, a display name and a record of the ids
/// that the player has on each platform (may be null).
AuthorInfo AuthorInfoFromRecord(const std::string& authorID, const std::string& displayName, const GSData* platformIDs);

/// Whether a level's name may stand in the name of one of its files. A name from the host, the back end or an old save
/// that holds a separator is shown as it is but never looked up; dots are fine.
bool IsSafeLevelFileName(std::string_view name);

}  // namespace brambleton
