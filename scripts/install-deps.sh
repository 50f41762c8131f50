#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Its arguments are the make targets to come: the web build's tools (the compiler, the
# browser its test drives) are installed only for those that need them.
set -euo pipefail
packages=(make g++ cmake ninja-build pkg-config libsdl2-dev libbullet-dev librecast-dev
  libopenal-dev libepoxy-dev libglm-dev nlohmann-json3-dev libstb-dev libvorbis-dev libimgui-dev
  libtinygltf-dev libgtest-dev libbenchmark-dev fonts-dejavu-core libegl-dev libgles-dev
  libgl1-mesa-dri libegl-mesa0 xvfb xauth vorbis-tools sox libsox-fmt-base espeak-ng clang libclang-rt-14-dev python3)
for target in "$@"; do
  case $target in
    web | test | test-web) packages+=(emscripten chromium python3-websocket brotli) && break ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Run this as root once, or install sudo, to install them." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
# Through env: sudo would drop a variable set in front of it.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
