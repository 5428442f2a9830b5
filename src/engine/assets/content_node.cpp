/*
 * Turns XML text into a tree of nodes that remember their file and line, then replaces the repeat
 * elements in it by the rounds they stand for. Parse lets a Reader copy the parsed elements and
 * then runs ExpandRepeats on the copy. AppendRounds and ExpandRepeats call each other, so repeats
 * may nest, and a repeat over rows goes back through Load for its table.
 */
#include "engine/assets/content_node.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/assets/assets.h"
#include "engine/system/containers.h"
#include "engine/system/math/math.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

// Reaches attribute values and text in the whole subtree, nested repeats included, but leaves the
// names of elements and attributes alone.
void Substitute(ContentNode& node, const std::string& variable, std::string_view value) {
    for (auto& attribute : node.attributes) attribute.second = ReplaceAll(attribute.second, variable, value);
    node.text = ReplaceAll(node.text, variable, value);
    for (ContentNode& child : node.children) Substitute(child, variable, value);
}

Vec3 ParsePoint(std::string_view text) {
    Vec3 point;
    ParseFloats(text, {&point.x, 3}, 2);
    return point;
}

// A node without a position gets a zero one first, so that the loop finds something to move. With
// the offset 6 0, the position 1 2 gets x 7 and y 2.
void Shift(ContentNode& node, Vec3 offset) {
    if (!node.Attribute("position")) node.attributes.emplace_back("position", "0 0");
    for (auto& [name, value] : node.attributes) {
        if (name != "position") continue;
        Vec3 position = ParsePoint(value) + offset;
        value = fmt::format("{} {} {}", position.x, position.y, position.z);
    }
}

void ExpandRepeats(ContentNode& node);

// A values list wins over count. A count of 3 gives the texts 0, 1 and 2; zero or less gives no
// rounds.
std::vector<std::string> ValuesOf(const ContentNode& repeat) {
    std::vector<std::string> values;
    if (auto list = repeat.Attribute("values")) {
        for (std::string_view value : SplitList(*list)) values.emplace_back(value);
    } else {
        int count = ParseNumber<int>(repeat.RequiredAttribute("count"));
        for (int i = 0; i < count; ++i) values.push_back(std::to_string(i));
    }
    return values;
}

/// The rows of a data asset that have the attribute `where`, or all of them.
std::vector<ContentNode> RowsOf(const ContentNode& repeat, std::string_view asset) {
    ContentNode table = ContentNode::Load("data/" + std::string(asset) + ".xml");
    std::optional<std::string_view> where = repeat.Attribute("where");
    std::erase_if(table.children, [&](const ContentNode& row) { return where && !row.Attribute(*where); });
    return std::move(table.children);
}

void SubstituteRow(ContentNode& round, const ContentNode& row, std::optional<std::string_view> alias) {
    for (const auto& [name, value] : row.attributes) {
        Substitute(round, alias ? fmt::format("$({}.{})", *alias, name) : fmt::format("$({})", name), value);
    }
}

void AppendRounds(const ContentNode& repeat, std::vector<ContentNode>& siblings) {
    constexpr std::string_view known[] = {"count", "values", "rows", "where", "as", "offset"};
    // Without this check a misspelt attribute would be ignored in silence.
    for (const auto& [name, value] : repeat.attributes) {
        if (!Contains(known, name)) repeat.Fail("<repeat> has no attribute " + name);
    }
    std::optional<std::string_view> alias = repeat.Attribute("as");
    std::optional<std::string_view> table = repeat.Attribute("rows");
    const std::vector<ContentNode> rows = table ? RowsOf(repeat, *table) : std::vector<ContentNode>();
    // With rows, these empty strings merely set the number of rounds.
    std::vector<std::string> values = table ? std::vector<std::string>(rows.size()) : ValuesOf(repeat);
    for (int i = 0; i < Count(values); ++i) {
        ContentNode round = repeat;
        // Outer placeholders are filled in before ExpandRepeats sees the inner repeats. An inner
        // count may therefore use the outer value, but an inner $(i) already holds the outer index
        // unless one of the two repeats is renamed with as.
        Substitute(round, alias ? fmt::format("$({}.i)", *alias) : "$(i)", std::to_string(i));
        if (table) {
            SubstituteRow(round, rows[i], alias);
        } else {
            Substitute(round, fmt::format("$({})", alias.value_or("value")), values[i]);
        }
        // Nested repeats must be gone before the shift: Shift would give them a position, which
        // the check above rejects.
        ExpandRepeats(round);
        for (ContentNode& child : round.children) {
            // The offset 2 0 moves the children by 0, 2 and 4 in rounds 0, 1 and 2.
            if (auto offset = repeat.Attribute("offset")) Shift(child, ParsePoint(*offset) * static_cast<float>(i));
            siblings.push_back(std::move(child));
        }
    }
}

void ExpandRepeats(ContentNode& node) {
    // Taking the old children out first lets the results be appended to the node during the loop,
    // in their written order.
    for (ContentNode& child : std::exchange(node.children, {})) {
        if (child.name == "repeat") {
            child.Blame("<repeat>", [&] { AppendRounds(child, node.children); });
        } else {
            ExpandRepeats(child);
            node.children.push_back(std::move(child));
        }
    }
}

class Reader {
public:
    Reader(std::string_view xml, std::string fileName) : file(std::make_shared<std::string>(std::move(fileName))) {
        for (size_t at = 0; (at = xml.find('\n', at)) != xml.npos; ++at) lineEnds.push_back(static_cast<ptrdiff_t>(at));
    }

    ContentNode At(ptrdiff_t offset) const {
        return {.file = file,
                .line = static_cast<int>(std::ranges::lower_bound(lineEnds, offset) - lineEnds.begin()) + 1};
    }

    ContentNode Read(pugi::xml_node element) const {
        ContentNode node = At(element.offset_debug());
        node.name = element.name();
        node.text = Trim(element.child_value());
        for (pugi::xml_attribute attribute : element.attributes()) {
            // Attribute returns the first match, so a second value would otherwise be lost
            // unnoticed.
            if (node.Attribute(attribute.name())) node.Fail(fmt::format("{} is given twice", attribute.name()));
            node.attributes.emplace_back(attribute.name(), attribute.value());
        }
        for (pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element) node.children.push_back(Read(child));
        }
        return node;
    }

private:
    std::shared_ptr<const std::string> file;
    std::vector<ptrdiff_t> lineEnds;
};

}  // namespace

ContentNode ContentNode::Load(std::string_view assetPath) {
    return Parse(Assets::Read(assetPath), std::string(assetPath));
}

ContentNode ContentNode::Parse(std::string_view xml, std::string fileName) {
    // Built before parsing, since a syntax error needs its offset turned into a line too.
    Reader reader(xml, std::move(fileName));
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) reader.At(result.offset).Fail(result.description());
    ContentNode root = reader.Read(document.document_element());
    ExpandRepeats(root);
    return root;
}

std::optional<std::string_view> ContentNode::Attribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes) {
        if (key == attribute) return value;
    }
    return std::nullopt;
}

std::string_view ContentNode::RequiredAttribute(std::string_view attribute) const {
    if (auto value = Attribute(attribute)) return *value;
    Fail(fmt::format("<{}> needs the attribute {}", name, attribute));
}

void ContentNode::Fail(std::string_view message) const {
    throw ContentError(fmt::format("{}:{}: {}", file ? *file : "?", line, message));
}

}  // namespace brambleton
