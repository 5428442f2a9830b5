#include "engine/assets/data_asset.h"
#include "engine/scene/component.h"
#include "game/character/art/character_sprite_manager.h"

namespace brambleton {

/// Puts another catalogue of the animals' art in place, for this scene and those after it.
class CharacterSpriteLoader : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("ManagerObj", ManagerObj); }

private:
    void OnStart() override {
        if (!ManagerObj.empty()) CharacterSpriteManager::SetInstance(LoadData<CharacterSpriteManager>(ManagerObj));
    }

    std::string ManagerObj;  ///< The name of a data asset.
};

REGISTER_COMPONENT(CharacterSpriteLoader);

}  // namespace brambleton
