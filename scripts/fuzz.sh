#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60), seeded from the build's content and the
# repository's test files, JOBS at a time. A crash, a sanitizer report, a hang or an input
# that takes more than 2 GB is kept under BUILD/fuzz/findings/ and fails the run. See
# docs/fuzzing.md.
set -euo pipefail
build=$(realpath "${1:-build-sanitize}")
seconds=${2:-60}
jobs=${3:-$(nproc)}
cd "$(dirname "$0")/.."
content=$build/content
corpus=$build/fuzz/corpus
findings=$build/fuzz/findings
mkdir -p "$findings"

# seed NAME FILE... : the files that exist, and are small enough to mutate well, seed NAME.
seed() {
  local name=$1
  shift
  mkdir -p "$corpus/$name"
  for f in "$@"; do
    if [ -f "$f" ] && [ "$(stat -c %s "$f")" -le 262144 ]; then cp "$f" "$corpus/$name/"; fi
  done
}
shopt -s nullglob globstar
seed level "$content"/levels/*.json tests/**/fixtures/**/levels/*.json tests/game/fixtures/*.json
seed template "$content"/prefabs/*.json tests/**/fixtures/**/prefabs/*.json
seed project content/project.json tests/**/fixtures/**/project.json
seed clip "$content"/clips/*.json tests/animation/fixtures/clips/*.json
seed controller "$content"/controllers/*.json tests/animation/fixtures/controllers/*.json
seed material content/materials/*.json tests/render/fixtures/content/materials/*.json
seed gltf "$content"/models/*.gltf tests/render/fixtures/content/models/*.gltf
seed glb "$content"/models/*.glb
seed picture "$content"/textures/*.png "$build"/tests/render/content/textures/*.png
seed sprite content/ui/sprites/*.sprite
seed wav "$content"/sounds/*.wav
seed ogg "$content"/sounds/*.ogg "$build"/tests/sound/*.ogg
seed subtitles content/subtitles.json
seed input_script tests/game/fixtures/parlour_tour.json tests/**/fixtures/**/*input*.json
seed preferences
# Inputs that once crashed the game or came near it, kept as starting points.
for cases in tests/fuzz/seeds/*/; do seed "$(basename "$cases")" "$cases"*; done
# A valid model whose 10,000 nodes form one chain, the mesh at its end: written here rather
# than committed, since it is 170 KB of one repeated node.
python3 - "$content/models/box.gltf" "$corpus/gltf/node_chain.gltf" <<'MODEL'
import json, sys
model = json.load(open(sys.argv[1]))
depth = 10000
model["nodes"] = [{"children": [n + 1]} for n in range(depth - 1)] + [{"mesh": 0}]
model["scenes"], model["scene"] = [{"nodes": [0]}], 0
json.dump(model, open(sys.argv[2], "w"), separators=(",", ":"))
MODEL
echo '{"Difficulty": 1, "MouseSensivity": 1.5, "Music": 1, "QualitySetting": 2, "SavingIndex": 2}' \
  > "$corpus/preferences/seed.json"

run() {
  local name=$1 log=$build/fuzz/$1.log
  mkdir -p "$findings/$name"
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$name/" "$corpus/$name" > "$log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs, nothing found"
  else
    echo "fuzz $name: FAILED, see $log and $findings/$name/"
    tail -n 30 "$log"
    return 1
  fi
}
export -f run
export build seconds corpus findings
targets=$(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run {}'
