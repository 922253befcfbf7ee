# Shared by scripts/play and scripts/test: installs missing Debian packages, configures and builds.
# Usage: source it, then call ensure_packages PKG... and build_tree DIR TARGET [CMAKE ARGS...].

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# ccache, when installed, names sources relative to the checkout, so that every clone of the
# project (a CI run's fresh one too) reuses what another has compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
BUILD="${RPG_BUILD_DIR:-$ROOT/build}"

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config ccache
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    libbox2d-dev nlohmann-json3-dev libpugixml-dev zlib1g-dev libsqlite3-dev
    libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core)

ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo="sudo"
    fi
    if [ ! -f /tmp/.rpg-apt-updated ]; then
        $sudo apt-get update -qq && touch /tmp/.rpg-apt-updated
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        { echo "Package installation failed" >&2; exit 1; }
}

# build_tree DIR TARGET [extra cmake arguments]: configure (cheap when nothing changed), then
# build TARGET ("all" for everything).
build_tree() {
    local dir="$1" target="$2"; shift 2
    local generator=()
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S "$ROOT" -B "$dir" "${generator[@]}" "$@" >/dev/null || exit 1
    # Onto stderr, so that a headless run's log is all that reaches stdout.
    cmake --build "$dir" --target "$target" -j "$(nproc)" >&2 || exit 1
}
