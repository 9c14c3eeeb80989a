# Shared by the scripts: Debian packages and the build. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${MORVALIN_BUILD_DIR:-$ROOT/build}"

BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libqt6opengl6-dev libgl-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev xvfb xauth)
# The fuzzer and the sanitizer run are built with clang; libFuzzer lives in its runtime package.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
BENCH_PACKAGES=(libbenchmark-dev)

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

# Configures once and builds incrementally.
build() {
  local type="$1"
  shift
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}
