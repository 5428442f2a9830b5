#pragma once

#include <vector>

#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

/// A row of buttons of which one is selected. The selected one looks solid and takes no clicks; the others are
/// transparent until hovered.
class TabletToggleButtonGroup : public Component {
public:
    struct ToggleButtonData {
        Ref<TabletButton> button;
        int value = 0;
        bool shouldDisable = false;

        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;

    /// Only meaningful while an entry is selected.
    int Value() const;
    int SelectedIndex() const { return selectedIndex; }

    void OnClickButton(TabletButton& button);
    void SelectByValue(int value, bool raiseEvent);
    void Deselect();
    void UpdateButtonProperties();

    /// Makes one entry of each active button below, valued by its place.
    void ResetButtons();

    std::vector<ToggleButtonData> toggleButtons;
    TabletEvent OnValueChanged;

private:
    void Select(int index, bool raiseEvent);

    int selectedIndex = -1;
    int defaultIndex = -1;
};

}  // namespace brambleton
