/*
 * Turns a graph's name into one merged element tree. LoadExtended loads the file and the chain of
 * files it extends, laying each over its base while one shared set of variables fills up. Only
 * then are the variables substituted in the merged tree, the top-level clips taken out as a
 * library, and each use element replaced by the contents of its clip. The order matters, since
 * clip names and arguments may themselves contain variables.
 */
#include "engine/anim/graph/graph_source.h"

#include "engine/system/containers.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr int MaxNesting = 8;

using Variables = OrderedMap<std::string, std::string>;

/// Reads "name=value" words. A variable that is set already stays as it is.
void AddVariables(Variables& variables, std::span<const std::string_view> words) {
    for (std::string_view word : words) {
        const std::vector<std::string_view> sides = Split(word, '=');
        if (sides.size() != 2) throw ParseError(word, "a setting such as animal=horse");
        // Keyed with its braces, as it stands in attributes: "animal=horse" stores "horse" under
        // "{animal}", so Substitute can search for the key directly.
        const std::string name = fmt::format("{{{}}}", sides[0]);
        if (!variables.contains(name)) variables[name] = sides[1];
    }
}

void Substitute(ContentNode& element, const Variables& variables) {
    for (auto& attribute : element.attributes) {
        for (const auto& [name, value] : variables) attribute.second = ReplaceAll(attribute.second, name, value);
    }
    for (ContentNode& child : element.children) Substitute(child, variables);
}

ContentNode* FindNamed(std::vector<ContentNode>& elements, std::string_view kind, std::string_view name) {
    const auto found = std::ranges::find_if(elements, [&](const ContentNode& element) {
        return element.name == kind && element.Attribute("name") == name;
    });
    return found == elements.end() ? nullptr : &*found;
}

/// States and clips replace those of the same name; all else is added.
void Extend(ContentNode& base, ContentNode extension) {
    for (auto& attribute : extension.attributes) base.attributes.push_back(std::move(attribute));
    for (ContentNode& child : extension.children) {
        const auto name = child.Attribute("name");
        // Looked up anew for each child, since emplace_back may move the elements and invalidate
        // earlier pointers.
        ContentNode* replaced = name ? FindNamed(base.children, child.name, *name) : nullptr;
        (replaced ? *replaced : base.children.emplace_back()) = std::move(child);
    }
}

ContentNode LoadExtended(std::string_view name, Variables& variables, int depth) {
    const std::vector<std::string_view> words = SplitWords(name);
    if (words.empty()) throw ParseError(name, "the name of a graph");
    // Settings in the name go in before the file's own let, and those before the words after
    // extends, so the more derived source wins. With "body animal=horse", a let of animal=dog
    // changes nothing.
    AddVariables(variables, std::span(words).subspan(1));

    ContentNode root = ContentNode::Load(fmt::format("animation/{}.xml", words[0]));
    root.Blame("let", [&] { AddVariables(variables, SplitWords(root.Attribute("let").value_or(""))); });
    const auto baseName = root.Attribute("extends");
    if (!baseName) return root;

    // Depth counts from 0, so a ninth file in the chain still loads but may not extend another.
    if (depth == MaxNesting) root.Fail("this graph extends itself");
    ContentNode base = root.Blame("extends", [&] { return LoadExtended(*baseName, variables, depth + 1); });
    Extend(base, std::move(root));
    return base;
}

void WriteOutUses(ContentNode& element, std::vector<ContentNode>& clips, int depth) {
    std::vector<ContentNode> children;
    for (ContentNode& child : element.children) {
        if (child.name != "use") {
            WriteOutUses(child, clips, depth);
            children.push_back(std::move(child));
            continue;
        }
        const std::string_view name = child.RequiredAttribute("clip");
        const ContentNode* found = FindNamed(clips, "clip", name);
        if (!found) child.Fail(fmt::format("there is no clip \"{}\"", name));
        if (depth == MaxNesting) child.Fail("this clip uses itself");

        Variables arguments;
        for (const auto& [argument, value] : child.attributes) arguments["{" + argument + "}"] = value;
        ContentNode clip = *found;
        // Only the copy is filled in, so the next use of the clip starts from its placeholders
        // again. Doing this before the recursion lets nested use elements pass arguments on.
        Substitute(clip, arguments);
        WriteOutUses(clip, clips, depth + 1);
        // The contents land where the use element stood; the clip element itself and its
        // attributes are dropped.
        std::ranges::move(clip.children, std::back_inserter(children));
    }
    element.children = std::move(children);
}

}  // namespace

ContentNode LoadGraphSource(std::string_view name) {
    Variables variables;
    ContentNode root = LoadExtended(name, variables, 0);
    // A placeholder that no variable matches stays as text, for the attributes of a use element to
    // fill later.
    Substitute(root, variables);

    auto isClip = [](const ContentNode& element) { return element.name == "clip"; };
    std::vector<ContentNode> clips;
    std::ranges::copy_if(root.children, std::back_inserter(clips), isClip);
    std::erase_if(root.children, isClip);
    WriteOutUses(root, clips, 0);
    return root;
}

ContentNode PlaceOf(const ContentNode& element) {
    return {.name = element.name, .file = element.file, .line = element.line};
}

}  // namespace brambleton
