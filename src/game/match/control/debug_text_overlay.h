#pragma once

#include <string>
#include <vector>

#include "engine/render/debug/overlay_panel.h"
#include "engine/system/math/color.h"

namespace brambleton {

/// Outlined lines of text for developers, down from the top left of the screen.
class DebugTextOverlay : public OverlayPanel {
public:
    void Add(std::string text, Color color, Color outline) { lines.push_back({std::move(text), color, outline}); }
    void Clear() { lines.clear(); }

private:
    struct Row {
        std::string text;
        Color color;
        Color outline;
    };

    void OnOverlay() override;

    std::vector<Row> lines;
};

}  // namespace brambleton
