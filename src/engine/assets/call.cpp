/*
 * Resolves the text of a call to a component and a function pointer at load, so that Invoke needs
 * no lookup by name. Load takes the text apart from its end: first the argument, then the
 * operation's name, and what remains is the path.
 */
#include "engine/assets/call.h"

#include <fmt/format.h>

#include "engine/scene/lifecycle/guard.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

void Call::Invoke(Component* sender) const {
    if (!target) return;
    Guard(target, "An operation", [&] { call(*target, {argument, argumentObject, sender}); });
}

void FieldTraits<Call>::Load(Call& call, const FieldSource& source) {
    call = {};
    std::string_view text = source.text;
    if (text.empty()) return;

    if (size_t open = text.find('('); open != text.npos && text.ends_with(')')) {
        call.argument = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    if (call.argument.starts_with('@')) {
        call.argumentObject =
            FieldSource{std::string_view(call.argument).substr(1), nullptr, source.object}.FindObject();
    }

    // The argument is cut off already, so a colon inside it does not count. "door:Open(3)" gives
    // the path "door" and the name "Open"; without a colon, npos + 1 is 0 and the name is the
    // whole text.
    size_t colon = text.rfind(':');
    std::string_view path = colon == text.npos || colon == 0 ? "." : text.substr(0, colon);
    std::string_view name = text.substr(colon + 1);
    Object& holder = *FieldSource{path, nullptr, source.object}.FindObject();
    for (Component* component : holder.Components()) {
        Fields fields = Fields::Of(*component);
        // The first component that has the operation wins.
        if (const DescribedOperation* operation = fields.FindOperation(name)) {
            call.target = component;
            call.call = operation->call;
            return;
        }
    }
    throw std::runtime_error(fmt::format("nothing on \"{}\" has the operation {}", holder.Name(), name));
}

void FieldTraits<Call>::Copy(Call& to, const Call& from, const CloneMap* clones) {
    to = from;
    // The assignment above left both references on the original's objects, so they are copied
    // again with the clone map at hand.
    field_detail::Copy(to.target, from.target, clones);
    field_detail::Copy(to.argumentObject, from.argumentObject, clones);
}

}  // namespace brambleton
