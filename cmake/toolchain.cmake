set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Peers simulate side by side, so float arithmetic must round the same in every build.
add_compile_options(-ffp-contract=off)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# g++ 12 reports these inside the standard library's own strings and vectors once it optimises.
add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds
                    -Wno-maybe-uninitialized -Wno-free-nonheap-object)

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths and these allowances let several checkouts share one cache, precompiled header included.
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    # Unless segments start on pages of their own, mold 1.10 now and then begins the read-only range in an unmapped
    # page, and the program does not load.
    # Code that runs only as the program starts, or that the compiler split off as cold, is kept apart from the rest,
    # so that the pages of code that a run touches (and those the kernel maps beside them) hold less of what never
    # runs after the start.
    add_link_options(-fuse-ld=mold LINKER:-z,separate-loadable-segments LINKER:-z,keep-text-section-prefix)
endif()

set(PRECOMPILED_HEADERS
    <algorithm> <any> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant>
    <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
