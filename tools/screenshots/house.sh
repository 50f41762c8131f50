#!/usr/bin/env bash
# Takes the key pictures of Gravemoor House and its main menu (run after `make build`):
#   tools/screenshots/house.sh [OUT_DIR [BUILD_DIR]]
# Each picture is the house with the player put at one place of the floor plan (place.py),
# drawn headless at High unless the line says otherwise; every picture's draw calls are
# printed from the dump, the figure the quality levels budget (150 at High, 100 at Low).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
out="${1:-$root/build/house-shots}"
build="${2:-$root/build}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null EGL_PLATFORM=surfaceless
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for q in 0 1 2; do echo "{\"QualitySetting\": $q}" > "$work/q$q.json"; done

draws() {  # the draw calls of a dump's last frame
  python3 -c 'import json, sys; s = json.load(open(sys.argv[1]))["snapshots"][-1]["render"]; print(s["quality"], s["drawCalls"], "draws")' "$1"
}

run() {  # run NAME QUALITY FRAMES LEVEL [SWITCH...]
  local name="$1" quality="$2" frames="$3" level="$4"
  shift 4
  "$build/gravemoor" --headless --level "$level" --frames "$frames" --prefs "$work/q$quality.json" \
    --dump "$work/$name.dump.json" --screenshot "$out/$name.png" "$@" 2>/dev/null
  echo "$name.png: $(draws "$work/$name.dump.json")"
}

shot() {  # shot NAME X Y Z YAW PITCH [QUALITY [PLACE_OPTION...]]
  local name="$1" quality="${7:-2}"
  python3 "$here/place.py" "$build/content/levels/house.json" "$work/$name.json" "$2" "$3" "$4" "$5" "$6" "${@:8}"
  run "$name" "$quality" 60 "$work/$name.json"
}

run menu 2 300 Scene_MainMenu
shot hall 0 0 -5.8 0 5                       # the entrance hall from the front door
shot hall-low 0 0 -5.8 0 5 0                 # the same at Low
shot parlour -2.8 0 -1.2 -135 12              # the parlour from its door: the drawers, the daybed
shot study 3 0 -0.8 135 12                    # the study desk and its green lamp
shot kitchen 8.5 0 4.5 -95 5                  # the kitchen toward the hall, its west wall
shot pantry 10.6 0 4 90 15                    # the ladder on the pantry floor
shot stair-hall -3.2 0 0.6 -40 -18            # the steps up to the half landing, the gallery under the window
shot nursery 7 3.2 5 45 0                     # the figure in the nursery's corner
shot cellar 9 -3 14.2 0 5                     # the cellar from the foot of its stair
shot garden -1.5 0 11 10 0                    # the graves and the locked gate
shot bat 0 0 -5.8 0 5 2 --hold Hand_Baseball  # the bat in hand
python3 "$here/place.py" "$build/content/levels/house.json" "$work/phone.json" 0 0 -5.8 0 5
run phone 0 60 "$work/phone.json" --controls touch --screen 2400x1080   # a phone's screen at Low
