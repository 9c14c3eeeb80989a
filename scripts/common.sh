# Shared by the scripts: Debian packages and the build folders. Sourced, not run. The builds
# themselves are described once, in CMakePresets.json; the scripts name a preset.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The folders of the presets the scripts use.
BUILD_DIR="$ROOT/build"
FUZZ_DIR="$ROOT/build-fuzz"
BENCH_DIR="$ROOT/build-bench"
JOBS="$(nproc)"

# The default build configures the tests too, so GoogleTest belongs to the build.
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libqt6opengl6-dev libgl-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  libgtest-dev libegl-dev libegl1 libegl-mesa0 libgl1-mesa-dri libopengl0 qt6-tools-dev qt6-l10n-tools)
TEST_PACKAGES=(xvfb xauth clang-format poppler-utils desktop-file-utils appstream weston qt6-wayland
  qt6-translations-l10n devscripts lintian mandoc
  python3-pyatspi at-spi2-core dbus)  # devscripts: hardening-check; the rest: the AT-SPI reading
# The fuzzer and the sanitizer run are built with clang; libFuzzer lives in its runtime package.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# What the window needs at run time besides the build: the toolkit's own Czech texts and its
# Wayland platform.
RUN_PACKAGES=(qt6-translations-l10n qt6-wayland)
BENCH_PACKAGES=(libbenchmark-dev libegl-dev)
PACKAGE_PACKAGES=(dpkg-dev file)  # dpkg-shlibdeps, and what cpack tells binaries apart by

# Installs whatever of the given packages is missing; a second run installs nothing.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  if [ -z "${MORVALIN_APT_UPDATED:-}" ]; then
    "${sudo[@]}" apt-get update -q
    export MORVALIN_APT_UPDATED=1
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
    "${missing[@]}"
}

# Configures with a configure preset and builds with the build preset of the same name, or the
# one given; only what changed is built again.
build_preset() {
  local configure="$1"
  local build="${2:-$1}"
  (cd "$ROOT" && cmake --preset "$configure" >/dev/null && cmake --build --preset "$build" -j"$JOBS")
}
