#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"
#include "game/saves/viewer/pointer_clicks.h"

namespace brambleton {

class Label;
class StatReader;
class UiImage;

/// One row of the outfit dialog: a name and a tick that a click switches.
class SFROutfitToggle : public Component, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(Button) override { SetOn(!isOn); }

    void Initialize(const std::string& name, bool on);
    void SetOn(bool on);
    bool IsOn() const { return isOn; }

private:
    Ref<UiImage> toggle;  ///< The tick.
    Ref<Label> toggleLabel;
    bool isOn = false;
};

/// Chooses which of an animal's outfits the profile has unlocked. The k-th row stands for bit k of the animal's mask,
/// and OK replaces the whole mask, so bits without a row are cleared.
class SFROutfitSelectLogic : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(Animals animal, StatReader& statReader);
    void OnClickOK();

    const std::vector<Ref<SFROutfitToggle>>& Rows() const { return rows; }

    static inline Ref<SFROutfitSelectLogic> Instance;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SetShown(bool shown);

    Ref<Label> titleName;
    Template<SFROutfitToggle> outfitToggleTemplate;
    Ref<Object> outfitToggleContainer;
    std::function<void()> onFinish;
    std::vector<Ref<SFROutfitToggle>> rows;
};

/// The dialog's OK button.
class SFROutfitOkButton : public Component, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(Button) override;

private:
    Ref<SFROutfitSelectLogic> dialog;
};

}  // namespace brambleton
