/*
 * Copies log lines into one shared console and draws a version label and two markers over the
 * screen. `OnCreate` claims the single instance, attaches the log listener and starts the trimming
 * routine; `OnDestroy` detaches the listener. The static setters only store rectangles in that
 * instance, and `OnOverlay` draws them later if `IsShowing` is set.
 */
#include "game/core/debug/debug_gui.h"

#include <imgui.h>

#include "engine/render/screen.h"
#include "engine/system/os/build_info.h"
#include "game/core/debug/development_build.h"

namespace brambleton {

REGISTER_COMPONENT(DebugGUI);

namespace {

constexpr float LabelFontSize = 24;
constexpr Vec2 LabelPadding{25, 12};  // Right and bottom.
constexpr Vec2 VersionLabelSize{200, 50};
constexpr float MouseMarkerSize = 20;

/// A version such as "nightly_1.2" shows without its prefix.
std::string VersionLabel(std::string_view version) {
    const size_t underscore = version.find('_');
    // An underscore in first place marks no prefix. Any that remain are dropped below, so
    // "nightly_1_2" ends as "12" and four spaces.
    if (underscore != version.npos && underscore > 0) version.remove_prefix(underscore + 1);
    return fmt::format("{}    ", Trim(ReplaceAll(std::string(version), "_", "")));
}

// Flips y between a bottom and a top origin: on a screen 1080 high, 1000 becomes 80.
Vec2 FromTop(Vec2 screenPoint) {
    return {screenPoint.x, Screen::Height() - screenPoint.y};
}

}  // namespace

DebugConsole& DebugGUI::Console() {
    static DebugConsole console;
    return console;
}

void DebugGUI::LogMe(const Tracked* object, std::string_view text, std::source_location caller) {
    std::string line = fmt::format("[{}.LogMe]", DebugConsole::PREFIX);
    if (object) line += fmt::format(": {}", TypeName(typeid(*object)));
    if (IsDevelopmentBuild) line += fmt::format(".{} ({})", caller.function_name(), caller.line());
    if (!text.empty()) line += fmt::format(": {}", text);
    Log::Write(Log::Level::Info, line);
}

void DebugGUI::LogMe(std::string_view text, std::source_location caller) {
    // Passes `caller` on, since the default argument would otherwise name this overload.
    LogMe(nullptr, text, caller);
}

void DebugGUI::SetMousePosn(Vec2 point) {
    if (!instance) return;
    // The marker stands on the point, centred across it: (100, 80) from the top gives a top left
    // of (90, 60).
    instance->mouseRect = {FromTop(point) - Vec2(MouseMarkerSize / 2, MouseMarkerSize), Vec2(MouseMarkerSize)};
}

void DebugGUI::SetBoxPosn(Vec2 topLeft) {
    if (instance) instance->boxRect.topLeft = FromTop(topLeft);
}

void DebugGUI::SetBoxSize(Vec2 size) {
    if (instance) instance->boxRect.size = size;
}

void DebugGUI::OnCreate() {
    // A second instance leaves before it attaches a listener, so no line enters the console twice.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();

    logListener.emplace([](Log::Level level, std::string_view line) { Console().Add(line, EnumName(level)); });
    Log::Info("-- Begin Log --");
    versionText = VersionLabel(BuildInfo::Version());
    StartRoutine(TrimForever());
}

void DebugGUI::OnDestroy() {
    logListener.reset();
}

Routine DebugGUI::TrimForever() {
    co_await Seconds(0.5f);
    while (true) {
        Console().Trim();
        co_await Seconds(0.1f);
    }
}

void DebugGUI::OnOverlay() {
    if (!IsShowing) return;
    DrawLabel({Vec2(Screen::Size()) - VersionLabelSize, VersionLabelSize}, versionText);
    DrawLabel(mouseRect, "");
    DrawLabel(boxRect, "box");
}

void DebugGUI::DrawLabel(const Area& area, const std::string& text) {
    // Without width or height, neither the backing nor the text is drawn.
    if (area.size.x <= 0 || area.size.y <= 0) return;

    const Vec2 corner = area.topLeft + area.size;
    ImDrawList& canvas = *ImGui::GetForegroundDrawList();
    canvas.AddRectFilled({area.topLeft.x, area.topLeft.y}, {corner.x, corner.y}, ImColor(0.0f, 0.0f, 0.0f, 0.4f));

    const ImVec2 textSize = ImGui::GetFont()->CalcTextSizeA(LabelFontSize, FLT_MAX, 0, text.c_str());
    // Text is anchored at the bottom right: with the corner at (1920, 1080) it ends at (1895,
    // 1068), whatever its length.
    const Vec2 start = corner - LabelPadding - Vec2(textSize.x, textSize.y);
    canvas.AddText(ImGui::GetFont(), LabelFontSize, {start.x, start.y}, IM_COL32_WHITE, text.c_str());
}

}  // namespace brambleton
