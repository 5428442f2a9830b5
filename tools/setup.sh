# What ./play and ./run-tests share. Sourced, with $root naming the checkout.

# Prints those of packages.txt that are not installed.
missing_packages() {
    comm -23 <(sed 's/#.*//' "$root/packages.txt" | xargs -n1 | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
}

install_packages() {
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian: trusting that the equivalents of packages.txt are installed." >&2
        return
    fi
    local missing as_root=()
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$preset"
    ninja -C "$folder" -j "$(nproc)" "$@"
}
