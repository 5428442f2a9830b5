#!/usr/bin/env bash
# Boots a fresh Debian 12 with systemd in a container, with the server's Debian package installed while that system
# lay in its folder, as an image is made, and checks that its unit starts the server at boot and that the server
# answers there, keeps its state in its own folder, and stops and starts again with the unit.
#     dist/boot-server.sh [BUILD_DIR] [SYSTEM_DIR]
# It needs root, systemd-nspawn (Debian's systemd-container) and a Debian mirror: $MIRROR, or else the first of this
# machine's apt sources. A SYSTEM_DIR that holds a system already is booted again as it is, with the package
# installed afresh; otherwise one is laid out in a temporary folder and removed at the end.
set -euo pipefail
root=$(dirname "$(realpath "$0")")/..
build=$(realpath "${1:-$root/build}")
work=$(mktemp -d /var/tmp/brambleton-boot.XXXXXX)
system=${2:-$work/system}
container=
command -v systemd-nspawn >/dev/null || { echo "systemd-nspawn is missing: apt-get install systemd-container" >&2; exit 1; }

cleanup() {
    [[ -z $container ]] || kill "$container" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mirror=${MIRROR:-$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)}
[[ -n $mirror ]] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)

echo "Making the server's package"
cpack --config "$build/CPackConfig.cmake" -D CPACK_COMPONENTS_ALL=server -B "$work/packages" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; exit 1; }
package=$(ls "$work/packages"/brambleton-server_*.deb)

if [[ ! -x $system/lib/systemd/systemd ]]; then
    echo "Laying out Debian 12 with systemd"
    debootstrap --variant=minbase --include=systemd,systemd-sysv,dbus,curl bookworm "$system" "$mirror" \
        >"$work/debootstrap.log" 2>&1 || { tail -20 "$work/debootstrap.log"; exit 1; }
    echo brambleton-trial >"$system/etc/hostname"
fi

echo "Installing the package into the system's folder"
cp "$package" "$system/tmp/"
in_folder() { chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# A package left from an earlier trial goes first, so that this one is installed as on a fresh system.
if in_folder dpkg -s brambleton-server >/dev/null 2>&1; then in_folder apt-get purge -y brambleton-server >/dev/null; fi
in_folder apt-get install -y --no-install-recommends "/tmp/$(basename "$package")" >"$work/install.log" 2>&1 ||
    { tail -30 "$work/install.log"; exit 1; }
in_folder systemd-analyze verify /usr/lib/systemd/system/brambleton-server.service

echo "Booting it"
systemd-nspawn -b -D "$system" --register=no --keep-unit --private-network --console=read-only \
    >"$work/boot.log" 2>&1 &
container=$!
# The container's first process, systemd, is the only child of nspawn.
leader=
for _ in $(seq 100); do
    leader=$(pgrep -P "$container" | head -1 || true)
    [[ -n $leader ]] && break
    sleep 0.1
done
[[ -n $leader ]] || { cat "$work/boot.log"; exit 1; }
inside() { nsenter -t "$leader" -a env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
for _ in $(seq 300); do
    state=$(inside systemctl is-system-running 2>/dev/null || true)
    [[ $state == running || $state == degraded ]] && break
    sleep 0.2
done
echo "  the system is $state"
[[ $state == running ]] || inside systemctl --failed --no-pager || true

healthy() {
    for _ in $(seq 100); do
        inside curl -sf http://127.0.0.1:47740/health && return 0
        sleep 0.1
    done
    return 1
}
show() { inside systemctl show brambleton-server.service -p "$1" --value; }
if ! healthy >"$work/health"; then
    inside systemctl status brambleton-server.service --no-pager || true
    inside journalctl -u brambleton-server.service --no-pager | tail -30
    exit 1
fi
echo "  the unit started the server at boot ($(show ActiveState), as $(show User)): $(cat "$work/health")"
inside su -s /bin/sh brambleton-server -c 'test -w /var/lib/brambleton-server'
echo "  its folder: $(inside ls -l /var/lib/brambleton-server | tail -n +2 | awk '{print $1, $3, $9}' | tr '\n' ';')"
first=$(show MainPID)
inside systemctl restart brambleton-server.service
healthy >/dev/null || { inside journalctl -u brambleton-server.service --no-pager | tail -30; exit 1; }
echo "  restarted: process $first, now $(show MainPID)"
inside systemctl stop brambleton-server.service
echo "  stopped: $(show ActiveState), $(show Result)"
echo "  its log:"
inside journalctl -u brambleton-server.service --no-pager -o cat | sed 's/^/    /'
if inside journalctl -u brambleton-server.service --no-pager -o cat | grep -E "\] error|\[error\]"; then exit 1; fi

inside systemctl poweroff
wait "$container" || true
container=
echo "The server's unit runs it at boot"
