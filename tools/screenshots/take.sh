#!/usr/bin/env bash
# Retakes the README's pictures of the sandbox house (run after `make build`):
#   tools/screenshots/take.sh [BUILD_DIR]
# Each view is a short scripted walk (the JSON input scripts here), started from a save
# point where that is nearer, and the frame at its end is written to docs/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
build="${1:-$root/build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null EGL_PLATFORM=surfaceless
prefs="$(mktemp -d)"
trap 'rm -rf "$prefs"' EXIT

shot() {  # shot NAME SAVE_POINT FRAMES [INPUT [SWITCH...]]
  local name="$1" save="$2" frames="$3" input="${4:-}"
  shift $(( $# < 4 ? $# : 4 ))
  echo "{\"SavingIndex\": $save}" > "$prefs/$name.json"
  "$build/gravemoor" --headless --level sandbox --frames "$frames" --prefs "$prefs/$name.json" \
    ${input:+--input "$here/$input"} "$@" --screenshot "$root/docs/screenshot-$name.png"
}

shot sandbox 0 10                      # the corridor, from the start
shot parlour 0 240 parlour.json
shot kitchen 0 240 kitchen.json
shot stair-hall 1 240 stair_hall.json  # from below, beside the first step
shot landing 2 90 landing.json         # down the steps from the landing
shot phone 0 10 "" --screen 2400x1080 --controls touch  # a phone's screen and its touch controls
