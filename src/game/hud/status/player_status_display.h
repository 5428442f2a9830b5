#pragma once

#include <array>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class CanvasGroup;
class UiImage;

/// One player's mark in the challenge's status row.
class StatusSlot : public Component {
public:
    enum class SlotState { HIDDEN, ALIVE, DEAD, RETRY, SUCCESS };

    void Describe(Fields& fields) override;
    void SetSlot(SlotState state);

    Image Alive;
    Image Dead;

private:
    Ref<UiImage> PlayerImage;
    Ref<UiImage> SuccessImage;
    Ref<UiImage> RetryImage;
};

/// The challenge's row of player marks: alive, dead, retrying or through. Slot i is player i + 1's.
class PlayerStatusDisplay : public Component {
public:
    void Describe(Fields& fields) override;

    void SetupSlot(int PlayerNumber, const Image& AliveSprite, const Image& DeadSprite);
    void SetSlot(int playerNumber, StatusSlot::SlotState state);
    void HideAllSlots();
    void SetSlotCount(int count);
    void SetAlpha(float alpha);
    void FadeToAlpha(float target);

private:
    StatusSlot* Slot(int playerNumber) const;

    std::array<Ref<StatusSlot>, 4> Slots;
    Ref<brambleton::CanvasGroup> canvasGroup;
    float FadeTime = 0.1f;  ///< Seconds.
};

}  // namespace brambleton
