#pragma once

#include <string>
#include <string_view>

#include "engine/scene/objects/component.h"
#include "game/saves/profile/stat_id.h"

namespace brambleton {

class Label;
class SaveFileData;

/// One value of the main user's profile, shown in the text on its object.
class StatReader : public Component {
public:
    void Reload();

    /// Refreshes every display in the scene.
    static void ReloadAll();

protected:
    void OnStart() override;

    virtual std::string getValue() const { return "N/A"; }

    static SaveFileData& Save();

    /// The count in decimal; an error line and "0" for a statistic of another kind.
    static std::string CountOf(StatId id);

    Ref<Label> TextField;
};

}  // namespace brambleton
