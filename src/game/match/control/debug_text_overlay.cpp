/*
 * Draws the stored rows of text down from the top left, over everything in the ImGui foreground
 * list, and keeps them for the next draw.
 */
#include "game/match/control/debug_text_overlay.h"

#include <imgui.h>

namespace brambleton {

REGISTER_COMPONENT(DebugTextOverlay);

namespace {

constexpr float RowHeight = 30;  // Pixels.

void Draw(const std::string& text, Vec2 corner, Color color) {
    ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), RowHeight, {corner.x, corner.y},
                                            ImColor(color.r, color.g, color.b, color.a), text.c_str());
}

}  // namespace

void DebugTextOverlay::OnOverlay() {
    Vec2 corner(0);
    for (const Row& row : lines) {
        // Four outline copies surround the text, which comes last at their centre, (1, 1), to lie
        // on top.
        for (Vec2 offset : {Vec2(0, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2)})
            Draw(row.text, corner + offset, row.outline);
        Draw(row.text, corner + Vec2(1), row.color);
        corner.y += RowHeight;
    }
}

}  // namespace brambleton
