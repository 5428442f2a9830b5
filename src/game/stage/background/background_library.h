#pragma once

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/types/background_type.h"

namespace brambleton {

class CustomBackground;

/// The backgrounds that players can choose from: the template "stage/background_library".
class BackgroundLibrary : public Component {
public:
    void Describe(Fields& fields) override;

    /// Makes it if the scene has none.
    static BackgroundLibrary& Instance();

    /// The template to copy; empty if there is none of that type.
    Ref<CustomBackground> GetBackground(BackgroundType background) const;

private:
    void OnCreate() override;

    static inline Ref<BackgroundLibrary> instance;

    std::vector<Template<CustomBackground>> Backgrounds;
};

}  // namespace brambleton
