/*
 * Keeps one list of timed segments: adding appends to it, drawing reads it without removing
 * anything, and `DropExpired` takes out what is over. A line added with zero seconds has expired
 * by the next drop, so dropping has to follow drawing.
 */
#include "engine/render/debug/debug_lines.h"

#include "engine/render/batch.h"
#include "engine/scene/frame/time.h"

namespace brambleton::DebugLines {
namespace {

constexpr float WidthInPixels = 2;

struct Segment {
    Vec3 from, to;
    Color color;
    double expiry;
};

std::vector<Segment> segments;

}  // namespace

void Add(Vec3 from, Vec3 to, Color color, float seconds) {
    segments.push_back({from, to, color, Time::ExactReal() + seconds});
}

void AddLoop(std::span<const Vec2> points, Color color, float seconds) {
    // The modulo joins the last point back to the first.
    for (size_t index = 0; index < points.size(); ++index) {
        Add(ToVec3(points[index]), ToVec3(points[(index + 1) % points.size()]), color, seconds);
    }
}

void Draw(Batch& batch) {
    batch.Reset(Mat4(1));
    const float width = WidthInPixels / batch.PixelsPerUnit();
    for (const Segment& segment : segments) batch.DrawSegment(segment.from, segment.to, width, segment.color);
}

void DropExpired() {
    std::erase_if(segments, [](const Segment& segment) { return segment.expiry <= Time::ExactReal(); });
}

}  // namespace brambleton::DebugLines
