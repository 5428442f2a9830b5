#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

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

    /// The count statistic of that name, in decimal.
    static std::string CountOf(std::string_view name);

    Ref<Label> TextField;
};

}  // namespace brambleton
