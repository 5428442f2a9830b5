#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/signal.h"

namespace brambleton {

/// Writes a term's text into the label on its object: when enabled, and at each change of language while it is.
class LocalizedText : public Component {
public:
    static constexpr int HookPriority = -1000;

    void Describe(Fields& fields) override;
    void Validate() const override;

    const std::string& Term() const { return term; }

    /// Shows it at once, enabled or not. An empty term leaves the label alone.
    void SetTerm(std::string newTerm, std::vector<std::string> newArguments = {});
    void Refresh();

    /// The label has just been written.
    Signal<> Applied;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string term;
    std::vector<std::string> arguments;
};

}  // namespace brambleton
