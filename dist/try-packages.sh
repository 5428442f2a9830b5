#!/usr/bin/env bash
# Makes the game's and the server's Debian packages, installs them into a fresh Debian 12 laid out in a folder, and
# starts both there: the game under a virtual display until it shows the title, which is saved as a picture, and the
# server, as its systemd unit runs it, until it answers its health check.
#     dist/try-packages.sh [BUILD_DIR] [PICTURE.png]
# It needs root, for debootstrap and chroot, and a Debian mirror: $MIRROR, or else the first of this machine's apt
# sources. Both programs run in a network of their own, so that nothing else on this machine is in their way.
set -euo pipefail
root=$(dirname "$(realpath "$0")")/..
build=$(realpath "${1:-$root/build}")
picture=$(realpath -m "${2:-$build/screenshots/installed_title.png}")
work=$(mktemp -d /var/tmp/brambleton-packages.XXXXXX)
system=$work/system

cleanup() {
    for mount in dev/pts dev proc; do umount -l "$system/$mount" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

mirror=${MIRROR:-$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)}
[[ -n $mirror ]] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
seconds() { date +%s.%N; }
took() { awk -v from="$1" -v to="$(seconds)" 'BEGIN { printf "%.0f s", to - from }'; }

echo "Making the packages"
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
game_package=$(ls "$work/packages"/brambleton_*.deb)
server_package=$(ls "$work/packages"/brambleton-server_*.deb)
for package in "$game_package" "$server_package"; do
    echo "  $(basename "$package"): $(du -k "$package" | cut -f1) KiB"
done

echo "Laying out Debian 12"
start=$(seconds)
debootstrap --variant=minbase bookworm "$system" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
echo "  in $(took "$start"), $(du -smx "$system" | cut -f1) MiB"
mount -t proc proc "$system/proc"
mount --bind /dev "$system/dev"
mount --bind /dev/pts "$system/dev/pts"
in_system() { chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "Installing the packages"
cp "$game_package" "$server_package" "$system/tmp/"
start=$(seconds)
in_system apt-get install -y --no-install-recommends "/tmp/$(basename "$game_package")" \
    "/tmp/$(basename "$server_package")" >"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; exit 1; }
echo "  with their dependencies in $(took "$start"), the system then $(du -smx "$system" | cut -f1) MiB"
# What the trial itself uses: a display, a way to picture it, and systemd and the desktop's tools to read the unit
# and the menu entry; none of it is what the packages need.
in_system apt-get install -y --no-install-recommends xvfb x11-apps imagemagick systemd desktop-file-utils \
    >"$work/tools.log" 2>&1 || { tail -20 "$work/tools.log"; exit 1; }
in_system test -x /usr/bin/brambleton -a -x /usr/bin/brambleton-server
in_system test -f /usr/share/applications/brambleton.desktop -a -f /usr/share/icons/hicolor/256x256/apps/brambleton.png
in_system getent passwd brambleton-server >/dev/null
in_system systemd-analyze verify /usr/lib/systemd/system/brambleton-server.service
in_system desktop-file-validate /usr/share/applications/brambleton.desktop

# The unit's own command line, as its user, with no further options.
exec_start=$(sed -n 's/^ExecStart=//p' "$system/usr/lib/systemd/system/brambleton-server.service")
exec_start=${exec_start//\$BRAMBLETON_SERVER_OPTIONS/}

export system exec_start
export -f in_system
unshare --net bash -euo pipefail <<'TRIAL'
ip link set lo up

echo "Starting the server as its unit does"
chroot --userspec=brambleton-server:brambleton-server "$system" env -i HOME=/var/lib/brambleton-server $exec_start \
    >"$system/tmp/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do curl -sf http://127.0.0.1:47740/health >/dev/null && break; sleep 0.1; done
curl -sf http://127.0.0.1:47740/health >/dev/null || { cat "$system/tmp/server.log"; exit 1; }
echo "  it answers its health check; its database: $(ls "$system/var/lib/brambleton-server" | tr '\n' ' ')"

echo "Starting the game"
in_system Xvfb :7 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
display=$!
sleep 1
in_system env DISPLAY=:7 SDL_AUDIODRIVER=dummy brambleton --data-dir /tmp/player >"$system/tmp/game.log" 2>&1 &
game=$!
for _ in $(seq 600); do grep -q "Scene change: MainMenu" "$system/tmp/game.log" && break; sleep 0.1; done
grep -q "Scene change: MainMenu" "$system/tmp/game.log" || { cat "$system/tmp/game.log"; exit 1; }
# Long enough for the title to slide in.
sleep 5
in_system sh -c 'xwd -root -silent -display :7 | convert xwd:- /tmp/title.png'
kill $game $server $display
wait $game $server $display 2>/dev/null || true
# The game's errors, the server's, and the line with which the server gives up at its start.
faults='^[0-9:.]+ (error|critical) |^\[[^]]+\] \[(error|critical)\] |^The server stopped: '
if grep -E "$faults" "$system/tmp/game.log" "$system/tmp/server.log"; then exit 1; fi
grep -q '\] \[info\] Stopped$' "$system/tmp/server.log" || { echo "The server did not stop cleanly:"; cat "$system/tmp/server.log"; exit 1; }

# The title drawn, not a blank or one-coloured window: what is left once the screen's border is trimmed away varies.
spread=$(in_system convert /tmp/title.png -trim +repage -format '%[fx:standard_deviation]' info:)
echo "  the title's spread of colour: $spread"
awk -v spread="$spread" 'BEGIN { exit !(spread > 0.05) }' || { echo "The title is blank"; exit 1; }
TRIAL
echo "Removing the packages"
in_system apt-get purge -y brambleton brambleton-server >"$work/remove.log" 2>&1 || { tail -20 "$work/remove.log"; exit 1; }
in_system test ! -e /usr/bin/brambleton -a ! -e /usr/share/brambleton -a ! -e /usr/bin/brambleton-server
in_system test -f /var/lib/brambleton-server/backend.sqlite
echo "  the programs are gone, the server's players and levels kept"
mkdir -p "$(dirname "$picture")"
cp "$system/tmp/title.png" "$picture"
echo "The title as the installed game showed it: $picture"
