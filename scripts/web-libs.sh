#!/usr/bin/env bash
# Builds the libraries the web build links, with emscripten, from Debian's source packages of
# the very versions the desktop build uses. Each one is built once into its own folder of the
# cache, named by the package's version, emscripten's version and a hash of its recipe below,
# and is reused after that (a later build, CI on the same machine). A build in progress lives
# in a scratch folder that is moved into place only once it is complete, so an interrupted
# build is never taken for a finished one.
#
# Prints the finished folders (each with include/ and lib/), separated by ';', on stdout.
# GRAVEMOOR_WEB_CACHE chooses the cache (default: $XDG_CACHE_HOME or ~/.cache, /gravemoor-web).
set -euo pipefail

cache=${GRAVEMOOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gravemoor-web}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emcc's JavaScript tools need Debian's node modules
emver=$(emcc -dumpversion)
# The same optimisation for every library: they are linked into a release build.
export CFLAGS="-O2" CXXFLAGS="-O2"

log() { echo "web-libs: $*" >&2; }

# Runs a build step with its chatter in the scratch folder's log, shown only when it fails.
quietly() {
  "$@" >>"$steps_log" 2>&1 || { tail -n 40 "$steps_log" >&2; log "failed: $*"; return 1; }
}

# The source package and version behind an installed -dev package.
installed_source() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1" 2>/dev/null ||
    { log "$1 is not installed (scripts/install-deps.sh installs it)"; exit 1; }
}

# A private apt state that lists the machine's own Debian mirrors as deb-src: `apt-get source`
# then works without touching the system's apt configuration.
apt_options=()
private_apt() {
  [ ${#apt_options[@]} -gt 0 ] && return
  local state=$cache/apt
  mkdir -p "$state/sources" "$state/lists/partial" "$state/cache/archives/partial"
  rm -f "$state/sources/"*
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$state/sources/$(basename "$f")"
  done
  if [ -e /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$state/sources/system.list"
  fi
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$state/sources"
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "APT::Sandbox::User=$(id -un)")
  log "reading the Debian source lists"
  quietly apt-get "${apt_options[@]}" update -qq
}

# Unpacks source package NAME=VERSION into the current folder and enters it.
unpack_source() {
  private_apt
  quietly apt-get "${apt_options[@]}" source -qq "$1"
  cd "$(find . -mindepth 1 -maxdepth 1 -type d | head -1)"
}

cmake_install() {  # OUT, then CMake options
  local out=$1
  shift
  quietly emcmake cmake -S . -B web-build -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$out" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  quietly cmake --build web-build -j "$jobs"
  quietly cmake --install web-build
}

# ---- the recipes: each gets the install folder, then the folders of what it needs ----------

build_sdl2() {
  cmake_install "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_bullet() {
  cmake_install "$1" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON
}

build_recast() {
  cmake_install "$1" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

# CMake cannot read type sizes out of emscripten's test programs (they are JavaScript and
# WebAssembly): wasm32's are given.
build_ogg() {
  local sizes=() size
  for size in INT16_SIZE=2 UINT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 \
    LONG_SIZE=4 LONG_LONG_SIZE=8; do
    sizes+=("-D$size" "-DHAVE_${size%=*}=TRUE")
  done
  cmake_install "$1" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
}

build_vorbis() {
  cmake_install "$1" "-DOGG_INCLUDE_DIR=$2/include" "-DOGG_LIBRARY=$2/lib/libogg.a"
}

# Debian's own Makefile, as its package builds the library. Emscripten's clang makes an
# implicit declaration an error, where Debian's gcc only warns (stb_dxt.c lacks <string.h>).
build_stb() {
  quietly emmake make -j "$jobs" libstb.a CC=emcc AR=emar MULTIARCH=wasm32 \
    "CFLAGS=$CFLAGS -fPIC -Wno-error=implicit-function-declaration"
  mkdir -p "$1/include/stb" "$1/lib"
  cp ./*.h deprecated/stb.h "$1/include/stb/"
  cp libstb.a "$1/lib/"
}

# Debian compiles tiny_gltf.cpp against its own nlohmann-json and stb.
build_tinygltf() {
  em++ -O2 -std=c++11 -I. "-I$2/include" "-I$3/include/stb" -c tiny_gltf.cpp -o tiny_gltf.o
  mkdir -p "$1/include" "$1/lib"
  emar rcs "$1/lib/libtinygltf.a" tiny_gltf.o
  cp tiny_gltf.h "$1/include/"
}

# The sources Debian's Makefile compiles, with its flags; the GL backend is compiled by the
# runtime itself (for GLES 3), so its source is kept beside the headers.
build_imgui() {
  local flags=(-O2 -I. "-I$2/include" -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION
    '-DIMGUI_STB_RECT_PACK_FILENAME=<stb/stb_rect_pack.h>' -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION
    '-DIMGUI_STB_TRUETYPE_FILENAME=<stb/stb_truetype.h>')
  local src
  for src in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp; do
    em++ "${flags[@]}" -c "$src" -o "${src%.cpp}.o" &
  done
  wait
  mkdir -p "$1/include/imgui/backends" "$1/lib"
  emar rcs "$1/lib/libimgui.a" ./*.o
  cp ./*.h "$1/include/imgui/"
  cp backends/imgui_impl_opengl3* "$1/include/imgui/backends/"
}

# Header-only libraries: the installed package's own headers, as the desktop build uses them.
# They are copied because the system's include folder cannot be searched for the web.
copy_headers() {
  mkdir -p "$1/include"
  dpkg-query -L "$2" | grep '^/usr/include/.' | while read -r path; do
    [ -f "$path" ] && install -D -m 0644 "$path" "$1/include/${path#/usr/include/}"
  done
}

# ---- building what is missing --------------------------------------------------------------

# Builds (or finds) NAME from the source package behind the installed -dev package DEV with
# recipe RECIPE; the folders of what it needs follow. Sets `built` to its folder.
built=""
ensure() {
  local name=$1 dev=$2 recipe=$3
  shift 3
  local source recipe_hash
  source=$(installed_source "$dev")
  recipe_hash=$( (declare -f "$recipe"; declare -f cmake_install; echo "$* $CFLAGS") | sha256sum | cut -c1-12)
  built=$cache/$name-${source#*=}-emscripten-$emver-$recipe_hash
  [ -d "$built" ] && return
  log "building $name ($source) for the web"
  local scratch start=$SECONDS
  scratch=$(mktemp -d "$cache/.building-$name.XXXXXX")
  steps_log=$scratch/build.log
  if [ "$recipe" = copy_headers ]; then
    copy_headers "$scratch/out" "$dev"
  else
    private_apt
    (
      cd "$scratch"
      unpack_source "$source"
      "$recipe" "$scratch/out" "$@"
    )
  fi
  mv "$scratch/out" "$built"
  rm -rf "$scratch"
  log "built $name in $((SECONDS - start)) s"
}

mkdir -p "$cache"
# One build at a time per cache: two checkouts building at once share the result.
exec 9>"$cache/.lock"
flock 9
rm -rf "$cache"/.building-*

# Each one as a statement of its own: inside an `a && b` list, bash would ignore a failing step.
folders=()
ensure json nlohmann-json3-dev copy_headers
json=$built
ensure glm libglm-dev copy_headers
folders+=("$json" "$built")
# OpenAL Soft's headers (with its extensions) declare the functions emscripten's OpenAL defines.
ensure openal libopenal-dev copy_headers
folders+=("$built")
ensure sdl2 libsdl2-dev build_sdl2
folders+=("$built")
ensure bullet libbullet-dev build_bullet
folders+=("$built")
ensure recast librecast-dev build_recast
folders+=("$built")
ensure ogg libogg-dev build_ogg
ogg=$built
ensure vorbis libvorbis-dev build_vorbis "$ogg"
folders+=("$ogg" "$built")
ensure stb libstb-dev build_stb
stb=$built
ensure tinygltf libtinygltf-dev build_tinygltf "$json" "$stb"
folders+=("$stb" "$built")
ensure imgui libimgui-dev build_imgui "$stb"
folders+=("$built")
(IFS=';'; echo "${folders[*]}")
