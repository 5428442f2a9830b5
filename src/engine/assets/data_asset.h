#pragma once

#include <string_view>

#include "engine/assets/fields.h"

namespace brambleton {

/// Sets the fields from data/NAME.xml, whose root element may have any name. Throws `ContentError`.
void LoadData(std::string_view name, const Fields& fields);

template <class Record>
Record LoadData(std::string_view name) {
    Record record;
    LoadData(name, Fields::Of(record));
    return record;
}

}  // namespace brambleton
