#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/math/color.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class AdminBatchManagementDialog;
class Label;

/// A row of the featured batch editor: a batch with its name, publish time and codes, or one code of the batch
/// that is open.
class FeaturedBatchEntry : public PickableButton {
public:
    /// The id of a batch that the back end has not stored yet.
    static constexpr const char* UnsavedId = "NULL";

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void InitializeBatch(const std::string& name, const std::string& id, AdminBatchManagementDialog& adminDialog);
    void InitializeCode(const std::string& levelCode, const std::string& name, AdminBatchManagementDialog& adminDialog);
    void SetBatchName(const std::string& name);
    void MarkDirty();
    void ClearDirtyFlag();
    void OnSelect();
    void OnDeselect();
    /// The codes of the container's code rows in their shown order; the batch counts as edited.
    void RefreshCodeList(const Object& codeListContainer);

    bool IsCode() const { return isCode; }
    const std::string& LabelText() const;

    // A batch row.
    std::string batchName;
    std::string batchID = UnsavedId;
    int64_t publishAfterUTC = 0;  ///< Ticks.
    bool dirty = false;
    std::vector<std::string> codeList;
    /// Whether what `codeList` holds is the stored list: a saved batch whose contents never arrived may not be edited.
    bool contentsKnown = false;

    // A code row.
    std::string code;
    std::string levelName;

private:
    void OnStart() override;
    void ShowDirty();

    Ref<AdminBatchManagementDialog> adminDialog;
    Ref<UiImage> bgImage;
    Ref<Label> label;
    Ref<Object> dirtyMarker;
    Ref<Label> dirtyMarkerLabel;
    Color SelectedBackgroundColor = Color::White;
    Color SelectedFontColor = Color::Black;
    Color DeselectedBackgroundColor = Color::White;
    Color DeselectedFontColor = Color::Black;
    bool isCode = false;
};

}  // namespace brambleton
