#pragma once

#include "engine/net/net_id.h"
#include "engine/render/images/image.h"
#include "game/input/input_key.h"
#include "game/input/input_receiver.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/net/connection_quality.h"

namespace brambleton {

/// Draws a player's connection as bars.
class ConnectionQualityBars : public PickableButton {
public:
    void Describe(Fields& fields) override;

    ConnectionQuality Quality = ConnectionQuality::POOR;

private:
    void Refresh() override;

    std::array<Image, 4> QualitySprites;  ///< From poor to great.
    Color PoorColour;
    Color SlowColour;
    Color GoodColour;
};

/// Warns this peer's players while their own connection is slow or poor.
class ConnectionQualityIndicator : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<Label> QualityText;
    Color SlowColour;
    Color PoorColour;
    ConnectionQuality lastConnectionQuality = ConnectionQuality::GREAT;
};

/// For developers: the traffic of the session.
class NetworkDebugDataUI : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override { GetObject().KeepAcrossScenes(); }
    void OnUpdate() override;

    Ref<Label> totalBytesSentTxt;
    Ref<Label> bytesPerSecondTxt;
    Ref<Label> totalBytesReceivedTxt;
    float mTimeBetweenBytesPerSecondUpdate = 0;
    int64_t mLastBytesCount = 0;
};

/// For developers: finds the object that has a net id, and lists the first hundred at every fifth press of a key.
class FindNetID : public Component, public InputReceiver {
public:
    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;

    NetId NetID = 0;
    Ref<Object> Result;
    bool Search = true;

private:
    void OnStart() override;
    void OnUpdate() override;

    InputKey key = InputKey::Scoreboard;
    std::array<std::string, 100> objs;
    int buttonTrigger = 0;
};

}  // namespace brambleton
