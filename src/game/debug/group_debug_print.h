#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class AttachmentGroup;
class Placeable;
struct AttachmentLink;

/// On F2, logs how the placed pieces are glued together, and warns of anything that does not add up.
class GroupDebugPrint : public Component {
public:
    static std::string Dump();
    static std::string GetLinkInfo(const AttachmentLink& link);
    static void DoSanityChecks();
    static void SanityCheckGroup(const Placeable& piece, const AttachmentGroup& group);

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace brambleton
