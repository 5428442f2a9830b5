#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/render/images/image.h"

namespace brambleton {

/// Pictures of the controls for signs in the world, which show one scheme and never change with the controller.
class UIControlLibrary {
public:
    enum class ControlSchemeTypes { XBOX, PLAYSTATION, KEYBOARDMOUSE };

    // clang-format off
    enum class buttonTypes {
        AcceptButton, CancelButton, SprintButton, DanceButton, RotateLeft, RotateRight, RightTrigger, LeftTrigger,
        MovementStick, CameraStick, StartButton, BackButton, AlternateAccept,
    };
    // clang-format on

    void Describe(Fields& fields);

    /// Answers before it returns. Either callback may be empty.
    static void LoadUIControlLibraryAsset(const std::function<void()>& onSuccess = {},
                                          const std::function<void()>& onFail = {});

    /// Loads it, with a warning, if the boot has not. Null if that fails.
    static UIControlLibrary* GetInstance();

    /// The scheme is taken by its place in the list.
    const Image& GetButtonArt(buttonTypes type) const;

    ControlSchemeTypes currentControlType{};

private:
    struct controlSchemeUIArt {
        std::vector<Image> buttonArray;

        void Describe(Fields& fields) { fields.Required("buttons", buttonArray); }
    };

    std::vector<controlSchemeUIArt> controlSchemes;
};

}  // namespace brambleton
