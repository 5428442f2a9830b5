#pragma once

#include <optional>
#include <source_location>

#include "engine/render/debug/overlay_panel.h"
#include "engine/system/log.h"
#include "game/core/debug/debug_console.h"

namespace brambleton {

/// Keeps the recent log for developers, and can show the build's version and two markers over the game.
class DebugGUI : public OverlayPanel {
public:
    /// Logs a line that names its own source, and in a development build its caller.
    static void LogMe(const Tracked* object, std::string_view text,
                      std::source_location caller = std::source_location::current());
    static void LogMe(std::string_view text, std::source_location caller = std::source_location::current());

    /// Outlives the component.
    static DebugConsole& Console();

    /// Screen points. These do nothing while there is no overlay.
    static void SetMousePosn(Vec2 point);
    static void SetBoxPosn(Vec2 topLeft);
    static void SetBoxSize(Vec2 size);

    static inline bool IsShowing = false;

private:
    /// In pixels from the top left of the screen.
    struct Area {
        Vec2 topLeft;
        Vec2 size;
    };

    void OnCreate() override;
    void OnDestroy() override;
    bool Showing() const override { return IsShowing; }
    void OnOverlay() override;
    Routine TrimForever();
    static void DrawLabel(const Area& area, const std::string& text);

    static inline Ref<DebugGUI> instance;

    std::optional<Log::Listener> logListener;
    std::string versionText;
    Area mouseRect;
    Area boxRect;
};

}  // namespace brambleton
