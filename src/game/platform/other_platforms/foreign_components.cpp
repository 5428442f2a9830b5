#include "engine/scene/objects/component.h"

namespace brambleton {
namespace {

// Content may name these. They belong to other editions, and here they do nothing or take their object away, so
// the game's own scenes carry none.

class PS4ControllerInfoDebugDisplay : public Component {};
class Xb1LobbyChatInfoDebugDisplay : public Component {};
class PS4Manager : public Component {};
class PS4Saving : public Component {};
class XboxSuspendManager : public Component {};
class ConsoleReadinessTester : public Component {};

}  // namespace

class DestroyIfNotSwitch : public Component {
    void OnCreate() override { GetObject().Destroy(); }
};

class OriginManager : public DestroyIfNotSwitch {};

REGISTER_COMPONENT(PS4ControllerInfoDebugDisplay);
REGISTER_COMPONENT(Xb1LobbyChatInfoDebugDisplay);
REGISTER_COMPONENT(PS4Manager);
REGISTER_COMPONENT(PS4Saving);
REGISTER_COMPONENT(XboxSuspendManager);
REGISTER_COMPONENT(ConsoleReadinessTester);
REGISTER_COMPONENT(DestroyIfNotSwitch);
REGISTER_COMPONENT(OriginManager);

}  // namespace brambleton
