#!/bin/bash
# Lists every include that reaches up a layer of cmake/layers.cmake, or past it with "../", every include of a
# platform library's header outside the engine's own sources and private headers, every header of ours written in
# angle brackets, every include of the servers' beyond what they share with the game, and every layer that
# docs/architecture.md draws otherwise than the map. Exits non-zero if there is one.
#
#   tools/layers/check.sh [FILE...]      (all of src/ by default)
set -euo pipefail
root=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
cd "$root"

# "folder layer-index" lines, longest folders first so that the deepest match wins.
map=$(awk '
    /^set\(BRAMBLETON_LAYERS / { for (i = 2; i <= NF; i++) { name = $i; sub(/\)$/, "", name); order[name] = i - 2 } }
    /^set\(BRAMBLETON_LAYER_/ {
        name = $1; sub(/^set\(BRAMBLETON_LAYER_/, "", name)
        for (i = 2; i <= NF; i++) { folder = $i; sub(/\)$/, "", folder); print length(folder), folder, order[name], name }
    }' cmake/layers.cmake | sort -rn | cut -d' ' -f2-)

# The drawing in docs/architecture.md: rows of "| `layer` | `folder`, `folder` |", top layer first.
drawn=$(sed -nE 's/^\| `([a-z]+)` \| (`[^|]*`) \|.*/\1 \2/p' docs/architecture.md | tr -d '`,' | tac)
wanted=$(awk '/^set\(BRAMBLETON_LAYER_/ { name = $1; sub(/^set\(BRAMBLETON_LAYER_/, "", name); $1 = ""; sub(/\)$/, "");
    print name $0 }' cmake/layers.cmake)
drawing_fault=0
if [[ $drawn != "$wanted" ]]; then
    echo "docs/architecture.md draws the layers otherwise than cmake/layers.cmake:"
    diff <(echo "$wanted") <(echo "$drawn") || true
    drawing_fault=1
fi

# The servers link none of the layers. Besides their own folder they may include only what they share with the game:
# the relay's wire format, the side channel's codec and the relay service's messages. The list is what src/server
# included when this check was written; a folder ends in "/". The shared files, and the sources beside their headers,
# are held to the same list, so that nothing of the layers comes in through them.
server_may="server/ engine/net/transport/relay_protocol.h game/online/relay/side_channel_codec.h game/online/relay/messages/"

if (($#)); then files=("$@"); else mapfile -t files < <(find src -name '*.cpp' -o -name '*.h' -o -name '*.inc' | sort); fi

# A file without includes is no fault, so grep's "nothing found" is not one either.
{ printf '%s\n' "${files[@]}" | xargs grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' || true; } | awk -v map="$map" -v server_may="$server_may" '
    BEGIN {
        n = split(map, lines, "\n")
        for (i = 1; i <= n; i++) { split(lines[i], f, " "); folder[i] = f[1]; index_of[i] = f[2]; layer_name[i] = f[3] }
        shared_count = split(server_may, shared, " ")
    }
    function header_of(path) { sub(/\.cpp$/, ".h", path); return path }
    function server_may_use(path,   i) {
        for (i = 1; i <= shared_count; i++) {
            if (shared[i] ~ /\/$/ ? index(path, shared[i]) == 1 : path == shared[i]) return 1
        }
        return 0
    }
    function layer(path,   i) {
        for (i = 1; i <= n; i++) if (path == folder[i] || index(path, folder[i] "/") == 1) return i
        return 0
    }
    {
        split($0, parts, ":"); file = parts[1]; line = parts[2]
        text = substr($0, length(file) + length(line) + 3)
        rel = file; sub(/^src\//, "", rel)
        from = layer(rel)
        if (text ~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*<(app|engine|game|server)\//) {
            print file ":" line ": a header of ours in angle brackets, where the layers go unchecked: " text; bad = 1
        } else if (match(text, /"[^"]+"/)) {
            target = substr(text, RSTART + 1, RLENGTH - 2)
            if (target ~ /(^|\/)\.\.\//) { print file ":" line ": reaches out of its folder: " target; bad = 1; next }
            if (target !~ /\//) next
            if ((rel ~ /^server\// || server_may_use(header_of(rel))) && !server_may_use(target)) {
                print file ":" line ": the servers include of ours only what they share with the game: " target
                bad = 1; next
            }
            to = layer(target)
            if (from && to && index_of[to] > index_of[from]) {
                print file ":" line ": " layer_name[from] " includes " layer_name[to] ": " target; bad = 1
            }
        } else if (text ~ /<(SDL|GLES|GL\/|EGL|box2d|enet)/) {
            if (rel !~ /^engine\// || (file !~ /\.cpp$/ && file !~ /\/internal\//)) {
                print file ":" line ": a platform header outside the engine'"'"'s sources and private headers: " text; bad = 1
            }
        }
    }
    END { exit bad }' && exit $drawing_fault
