/*
 * Reads insets from one, two or four numbers.
 */
#include "engine/ui/layout/insets.h"

#include "engine/system/text/strings.h"

namespace brambleton {

Insets Insets::Parse(std::string_view text) {
    float v[4];
    const size_t count = ParseFloats(text, v, 1);
    if (count == 3) throw ParseError(text, "one, two or four numbers");
    // Missing numbers repeat: "10 20" gives 10 left and right, 20 bottom and top.
    return {{v[0], v[1 % count]}, {v[2 % count], v[3 % count]}};
}

}  // namespace brambleton
