/*
 * Builds a smooth curve through given points and finds the pose at a distance along it. The
 * constructor makes a cubic Bezier span between each two neighbouring points, and AddSpan appends
 * its samples, each with the distance travelled so far. At searches those samples and blends the
 * two around the distance, so its precision depends on how densely AddSpan samples.
 */
#include "engine/anim/spline.h"

#include "engine/system/containers.h"
#include "engine/system/text/strings.h"

namespace brambleton {

Spline::Spline(const std::vector<Vec2>& points) : closed(points.size() > 2 && points.front() == points.back()) {
    const int spans = Count(points) - 1;
    // Also answers for neighbours past the ends. For the closed points a, b, c, a, spans is 3, so
    // index -1 gives c and 4 gives b. An open path repeats its end point.
    auto point = [&](int index) { return points[closed ? (index + spans) % spans : std::clamp(index, 0, spans)]; };
    if (spans == 0) samples.push_back({0, {points[0]}});
    for (int i = 0; i < spans; ++i) AddSpan(point(i - 1), point(i), point(i + 1), point(i + 2));
}

Spline Spline::Parse(std::string_view text) {
    std::vector<Vec2> points;
    for (std::string_view part : SplitList(text)) {
        float numbers[2];
        ParseFloats(part, numbers, 2);
        points.emplace_back(numbers[0], numbers[1]);
    }
    return Spline(points);
}

/// The handles scale with the span itself, so that a short span between long ones does not loop.
void Spline::AddSpan(Vec2 before, Vec2 from, Vec2 to, Vec2 after) {
    constexpr int Steps = 32;
    const float reach = glm::distance(from, to) / 3;
    const Vec2 leave = from + Normalized(to - before) * reach;
    const Vec2 arrive = to - Normalized(after - from) * reach;

    // Later spans skip step 0, which is already there as the last sample of the span before.
    for (int step = samples.empty() ? 0 : 1; step <= Steps; ++step) {
        const float t = static_cast<float>(step) / Steps;
        const Vec2 middle = Lerp(leave, arrive, t);
        const Vec2 back = Lerp(Lerp(from, leave, t), middle, t);
        const Vec2 front = Lerp(middle, Lerp(arrive, to, t), t);
        const Vec2 position = Lerp(back, front, t);
        const float distance = samples.empty() ? 0 : Length() + glm::distance(samples.back().pose.position, position);
        samples.push_back({distance, {position, Normalized(front - back)}});
    }
}

Spline::Pose Spline::At(float distance) const {
    if (samples.empty()) return {};
    if (closed && Length() > 0) distance = Repeat(distance, Length());

    const auto next = std::ranges::upper_bound(samples, distance, {}, &Sample::distance);
    if (next == samples.begin()) return next->pose;
    const Sample& last = next[-1];
    if (next == samples.end()) return last.pose;
    // Here last.distance <= distance < next->distance, so the two distances differ.
    const float t = InverseLerp(last.distance, next->distance, distance);
    return {Lerp(last.pose.position, next->pose.position, t),
            Normalized(Lerp(last.pose.direction, next->pose.direction, t))};
}

}  // namespace brambleton
