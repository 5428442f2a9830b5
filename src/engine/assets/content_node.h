#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brambleton {

/// A mistake in content. The message begins with the file and the line.
class ContentError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// An element of a content file that knows where it was written.
///
/// In any file, `<repeat count="3">` or `<repeat values="a, b, c">` stands for its children, once per value. In their
/// attributes `$(i)` is the index and `$(value)` the value; `as="row"` renames these to `$(row.i)` and `$(row)`.
/// `offset="x y"` is added to their `position` once more with each round. `<repeat rows="Levels">` repeats once per
/// child element of the data asset data/Levels.xml, or per child with the attribute `where="door"`, and gives each of
/// the row's attributes as `$(door)`, or as `$(row.door)` with `as="row"`.
struct ContentNode {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<ContentNode> children;
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// The root element of an asset such as "data/Layers.xml". Both throw.
    static ContentNode Load(std::string_view assetPath);
    static ContentNode Parse(std::string_view xml, std::string fileName);

    std::optional<std::string_view> Attribute(std::string_view attribute) const;
    std::string_view RequiredAttribute(std::string_view attribute) const;

    [[noreturn]] void Fail(std::string_view message) const;

    /// Runs `action`, and turns whatever it throws into a `ContentError` about `subject` at this element.
    template <class Action>
    decltype(auto) Blame(std::string_view subject, Action&& action) const {
        try {
            return action();
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& failure) {
            Fail(std::string(subject) + ": " + failure.what());
        }
    }
};

}  // namespace brambleton
