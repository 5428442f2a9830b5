#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// An area where the level sounds otherwise, as in a cave, while any character is in it.
class AreaAudioSwitch : public Component {
public:
    void Describe(Fields& fields) override;

    bool AudioUnderground() const { return audioInArea; }
    void SetAudioUnderground(bool underground);

private:
    void OnStart() override;
    void OnStep() override;
    void OnTriggerStay(Collider& other) override;

    std::string intialAudioEvent;
    std::string areaAudioEvent;
    bool characterInside = false;
    bool audioInArea = false;
};

}  // namespace brambleton
