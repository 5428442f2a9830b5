#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;
class ThumbnailDisplaySlot;
class UndergroundComputer;

/// Asks the author of a shared level whether to delete it from the back end, which marks it deleted by its author.
class DeleteDialog : public Component {
public:
    /// The approval status of a level that its author deleted.
    static constexpr int DeletedByAuthor = 6;

    void Describe(Fields& fields) override;

    void DisplayLevelInfo(const std::string& code, const std::string& levelName);
    void OnClickSubmit();
    void HideAllPanes();
    void OnClose() { HideAllPanes(); }

    const std::string& Code() const { return code; }

private:
    void OnCreate() override;
    /// The dialog shows only while the computer is in its state, and only on the host.
    void OnUpdate() override;

    Ref<UndergroundComputer> undergroundComputer;
    Ref<Object> panel;
    Ref<ThumbnailDisplaySlot> thumbnailDisplaySlot;
    Ref<Label> levelNameText;
    Ref<Object> loadingIndicatorText;
    Ref<Object> deleteArea;
    std::string code;
};

}  // namespace brambleton
