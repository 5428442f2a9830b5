#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"

namespace brambleton {

class PickCursor;

/// The list of rule presets, laid over the rule book: save the live rules as one, load one whole or in parts, reset
/// them all, or delete one.
class TabletPresetSelectOverlay : public Component {
public:
    enum class Mode { Open, Save, PromptOnly };
    enum class PromptMode { None, AreYouSureOpen, AreYouSureOverwrite, AreYouSureDelete, ResetAll };

    /// Opens it; `onBackgroundAppear` runs once its background has faded in.
    void Initialize(Mode, std::function<void()> /*onBackgroundAppear*/) { Pending(); }
    void SwitchToFileDialog() { Pending(); }
    void ShowPrompt(PromptMode, std::function<void()> /*onConfirm*/, std::function<void()> /*onCancel*/) { Pending(); }
    void TransitionOut(TabletSubdialogController::TransitionDirection, std::function<void()> /*onFinish*/) {
        Pending();
    }
    void Close() { Pending(); }

    void OnPressBack(PickCursor*) { Pending(); }
    bool OnRotateLeft(PickCursor*) {
        Pending();
        return false;
    }
    bool OnRotateRight(PickCursor*) {
        Pending();
        return false;
    }

    bool IsOpen() const { return isOpen; }

private:
    bool isOpen = false;
};

}  // namespace brambleton
