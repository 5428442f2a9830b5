#pragma once

#include <string>

#include "engine/assets/fields.h"

namespace brambleton {

/// A described operation that content chose, as a button's action is.
///
/// Written as "path:Operation" or "path:Operation(argument)"; without the path it is on the same object. An argument
/// that begins with '@' is the path of an object.
class Call {
public:
    /// Does nothing if no operation was chosen or its component is gone.
    void Invoke(Component* sender = nullptr) const;

    explicit operator bool() const { return call != nullptr; }

private:
    friend struct FieldTraits<Call>;

    Ref<Component> target;
    void (*call)(Component&, const OperationArguments&) = nullptr;
    std::string argument;
    Ref<Object> argumentObject;
};

template <>
struct FieldTraits<Call> {
    static void Load(Call& call, const FieldSource& source);
    static void Copy(Call& to, const Call& from, const CloneMap* clones);
};

}  // namespace brambleton
