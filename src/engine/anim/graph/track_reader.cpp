/*
 * Turns one element of a clip into timed keys on channels. TrackReader first settles what is
 * keyed, the object itself or a component, then sends each attribute to a reader that decides how
 * its text is parsed. Values made of numbers end in AddCurves, with one curve for each axis, and
 * the others in AddSwaps, which stores whole values with their times. Both get their track from
 * TrackOf, which keeps the graph's channels and the clip's tracks in step by index. A frames
 * element is first rewritten as step keys and then takes the same route.
 */
#include "engine/anim/graph/track_reader.h"

#include "engine/anim/graph/graph_source.h"
#include "engine/anim/key_text.h"
#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

using Kind = AnimationChannel::Kind;

// Maps an attribute of an object to channels: axisCount axes of the kind, counted from firstAxis.
// The relative flag goes to the track and is no part of the channel.
struct PoseAttribute {
    std::string_view name;
    Kind kind;
    int firstAxis;
    int axisCount;
    bool relative = false;
};

// "position" and "x" share Position axis 0, and "move" differs from "position" only in being
// relative, so a clip that has two of these for one path fails in AddCurves as keyed twice.
constexpr PoseAttribute PoseAttributes[] = {
    {"position", Kind::Position, 0, 2}, {"x", Kind::Position, 0, 1},          {"y", Kind::Position, 1, 1},
    {"z", Kind::Position, 2, 1},        {"move", Kind::Position, 0, 2, true}, {"scale", Kind::Scale, 0, 2},
    {"scaleX", Kind::Scale, 0, 1},      {"scaleY", Kind::Scale, 1, 1},        {"angle", Kind::Angle, 0, 1},
    {"turn", Kind::Angle, 0, 1, true},
};

/// One number stands for every axis.
Vec4 ParseAxes(std::string_view text, int count) {
    // For two axes, "2" gives 2 and 2, while "2 3" gives 2 and 3. The floats are written from x
    // onwards, so count must not exceed 4.
    Vec4 axes;
    return ParseFloats(text, {&axes.x, static_cast<size_t>(count)}, 1) == 1 ? Vec4(axes.x) : axes;
}

/// "run1..3" stands for run1, run2 and run3; a range may also count down.
std::vector<std::string> ExpandRanges(std::string_view list) {
    std::vector<std::string> names;
    for (std::string_view item : SplitList(list)) {
        const size_t dots = item.find("..");
        if (dots == item.npos) {
            names.emplace_back(item);
            continue;
        }
        // For "run1..3", dots is 4 and digits is 3, where the trailing number starts. For "1..3"
        // nothing but digits precedes the dots, so npos + 1 gives 0 and the stem is empty.
        const size_t digits = item.substr(0, dots).find_last_not_of("0123456789") + 1;
        // Both ends are held in 0 to 255 and printed as plain integers, so leading zeros do not
        // reach the names.
        const int first = ParseNumber<uint8_t>(item.substr(digits, dots - digits));
        const int last = ParseNumber<uint8_t>(item.substr(dots + 2));
        for (int i = 0; i <= std::abs(last - first); ++i) {
            names.push_back(fmt::format("{}{}", item.substr(0, digits), last > first ? first + i : first - i));
        }
    }
    return names;
}

/// A spare component that never runs. It tells which fields its class has, and parses their values.
Component& SpecimenOf(ComponentType& type) {
    static Object& shelf = Templates::Define("animation specimens", R"(<object name="Specimens"/>)");
    // One specimen of each class is kept and reused, so it holds whatever value was assigned to it
    // last.
    Component* specimen = shelf.FindExact(type);
    return specimen ? *specimen : shelf.Add(type);
}

class TrackReader {
public:
    TrackReader(const ContentNode& element, AnimationClip& clip, AnimationGraph& graph)
        : element(element), clip(clip), graph(graph), path(element.Attribute("path").value_or(".")) {}

    void Read() {
        if (element.name == "frames") return element.Blame("frames", [&] { ReadFrames(); });
        if (element.name != "object") ChooseComponent(element.name);

        const auto ease = EaseFromWord(element.Attribute("ease").value_or("linear"));
        if (!ease) element.Fail("the eases are linear, smooth, in, out, step, back, windup, bounce and elastic");
        for (const auto& attribute : element.attributes) {
            if (attribute.first == "path" || attribute.first == "ease") continue;
            element.Blame(attribute.first, [&] { ReadAttribute(attribute.first, SplitKeys(attribute.second, *ease)); });
        }
    }

private:
    using Keys = std::vector<KeyText>;

    void ChooseComponent(std::string_view name) {
        ComponentType* named = ComponentType::Named(name);
        if (!named) element.Fail(fmt::format("there is no component {}", name));
        type = named;
        fields = Fields::Of(SpecimenOf(*named));
    }

    void ReadAttribute(const std::string& name, const Keys& keys) {
        // TrackOf reads keys.back(), so an empty list has to stop here.
        if (keys.empty()) throw std::runtime_error("there are no keys");
        // Tested before any field or pose lookup, so on a component the word "enabled" always
        // means its switch.
        if (name == (type ? "enabled" : "active")) {
            AddSwaps({type ? Kind::Enabled : Kind::Active, path, type}, keys,
                     [](std::string_view text) { return std::make_shared<const bool>(ParseBool(text)); });
        } else if (type) {
            ReadField(name, keys);
        } else {
            ReadPose(name, keys);
        }
    }

    void ReadPose(std::string_view name, const Keys& keys) {
        const auto pose = std::ranges::find(PoseAttributes, name, &PoseAttribute::name);
        if (pose == std::end(PoseAttributes)) {
            throw std::runtime_error(
                "an object has position, x, y, z, move, scale, scaleX, scaleY, angle, turn, active");
        }
        AddCurves({pose->kind, path, nullptr, "", pose->firstAxis}, pose->axisCount, pose->relative, keys,
                  [&](std::string_view text) { return ParseAxes(text, pose->axisCount); });
    }

    void ReadField(const std::string& name, const Keys& keys) {
        const std::optional<Field> field = fields.Find(name);
        // A name that is no field as a whole may still be a field with an axis.
        if (!field) return ReadFieldAxis(name, keys);

        const int count = field->type->floatCount;
        auto parse = [&](std::string_view text) { return field->Parse(text); };
        // Without floats there is nothing to blend, so each key swaps in a whole value.
        if (count == 0) return AddSwaps({Kind::WholeField, path, type, name}, keys, parse);
        AddCurves({Kind::FieldNumber, path, type, name}, count, false, keys, [&](std::string_view text) {
            Vec4 numbers;
            // The specimen serves as scratch space: the parsed value is assigned to its field,
            // whose floats are then read back. The Vec4 has room for four of them.
            field->Assign(parse(text));
            std::ranges::copy(field->Floats(), &numbers.x);
            return numbers;
        });
    }

    /// "color.a" or "size.x".
    void ReadFieldAxis(const std::string& name, const Keys& keys) {
        // "color.a" finds the a at 7, and 7 % 4 is axis 3. In the same way g and y both give axis
        // 1.
        const size_t letter = std::string_view("xyzwrgba").find(name.back());
        const bool hasAxis = name.size() > 2 && name[name.size() - 2] == '.' && letter != name.npos;
        const std::string whole = hasAxis ? name.substr(0, name.size() - 2) : name;
        const int axis = static_cast<int>(letter % 4);

        const std::optional<Field> field = fields.Find(whole);
        // Without an axis suffix, whole is the very name that ReadField failed to find, so this
        // throws before the meaningless axis could be used.
        if (!field || axis >= field->type->floatCount) throw std::runtime_error(type->Name() + " has no such field");
        AddCurves({Kind::FieldNumber, path, type, whole, axis}, 1, false, keys,
                  [](std::string_view text) { return ParseAxes(text, 1); });
    }

    void ReadFrames() {
        std::string images;
        std::string component = "Sprite";
        std::string field = "image";
        float framesPerSecond = 12;
        float start = 0;
        Fields attributes;
        attributes.Required("images", images);
        attributes.Optional("component", component);
        attributes.Optional("field", field);
        attributes.Optional("fps", framesPerSecond);
        attributes.Optional("at", start);
        attributes.Load(element, nullptr, {"path"});
        // Written this way round so that NaN fails as well.
        if (!(framesPerSecond > 0)) element.Fail("fps must be above 0");

        const std::vector<std::string> names = ExpandRanges(images);
        auto timeOf = [&](size_t frame) { return start + static_cast<float>(frame) / framesPerSecond; };
        Keys keys;
        // The keys only view these strings, so names must outlive them. At 12 fps from 0, the
        // fourth image comes at 3 / 12 = 0.25.
        for (const std::string& name : names) keys.push_back({timeOf(keys.size()), name, Ease::Step});
        ChooseComponent(component);
        ReadAttribute(field, keys);
        // The last image gets its full time too: three frames at 12 fps have their last key at 2 /
        // 12, but the clip lasts at least 3 / 12.
        clip.length = std::max(clip.length, timeOf(keys.size()));
    }

    template <class Parser>
    void AddCurves(AnimationChannel channel, int count, bool relative, const Keys& keys, Parser parse) {
        std::vector<Curve::Key> curves[4];
        for (const KeyText& key : keys) {
            const Vec4 numbers = parse(key.value);
            for (int i = 0; i < count; ++i) curves[i].push_back({key.time, numbers[i], key.ease});
        }
        // The channel is a copy whose axis moves on with i, so every number gets a channel of its
        // own.
        for (int i = 0; i < count; ++i, ++channel.axis) {
            std::optional<AnimationTrack>& track = TrackOf(channel, keys);
            if (track) throw std::runtime_error("this is keyed twice in one clip");
            track = {Curve(std::move(curves[i])), relative};
        }
    }

    /// Several runs of frames may follow one another on one channel.
    template <class Parser>
    void AddSwaps(const AnimationChannel& channel, const Keys& keys, Parser parse) {
        std::optional<AnimationTrack>& track = TrackOf(channel, keys);
        if (!track) track = AnimationTrack{};
        for (const KeyText& key : keys) track->swaps.push_back({key.time, parse(key.value)});
        // Runs may be read in any order of time. The stable sort keeps swaps at equal times in the
        // order they were read.
        std::ranges::stable_sort(track->swaps, {}, &AnimationTrack::Swap::time);
    }

    std::optional<AnimationTrack>& TrackOf(const AnimationChannel& channel, const Keys& keys) {
        if (!Contains(graph.channels, channel)) {
            // Both lists grow together, so an index into one fits the other. The place kept is
            // that of the first element to key the channel.
            graph.channels.push_back(channel);
            graph.channelPlaces.push_back(PlaceOf(element));
        }
        clip.length = std::max(clip.length, keys.back().time);
        // A track has the same index in the clip as its channel has in the graph. Resizing may
        // move the tracks, so a returned reference holds only until the next call.
        clip.tracks.resize(graph.channels.size());
        return clip.tracks[IndexOf(graph.channels, channel)];
    }

    const ContentNode& element;
    AnimationClip& clip;
    AnimationGraph& graph;
    std::string path;
    const ComponentType* type = nullptr;  ///< Null for keys of the object itself.
    Fields fields;
};

}  // namespace

void ReadTracks(const ContentNode& element, AnimationClip& clip, AnimationGraph& graph) {
    TrackReader(element, clip, graph).Read();
}

}  // namespace brambleton
