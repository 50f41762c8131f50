#!/usr/bin/env bash
# The peer workload side by side with the bare-libraries baseline: ROUNDS rounds (8 by
# default), each running the baseline's S1 and S2 and then ours, interleaved and pinned to
# one core (this machine's speed drifts, so only ratios between neighbouring runs mean
# anything). Prints every line, then the medians of both and our ratio to the baseline.
#   bench/workload/compare.sh [BUILD_DIR]      (default: build)
#   RAW_SRC=DIR   the baseline's sources (default: ../shared/bench/raw beside the repository)
#   RAW_WORK=DIR  where the baseline is built (default: /tmp/raw-workload)
#   SCENARIOS="S1 S2" the scenarios compared
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
RAW_SRC=${RAW_SRC:-$(pwd)/../shared/bench/raw}
RAW_WORK=${RAW_WORK:-/tmp/raw-workload}
ROUNDS=${ROUNDS:-8}
SCENARIOS=${SCENARIOS:-S1 S2}
CPU=$(( $(nproc) - 1 ))

[ -x "$BUILD/bench/bench_workload" ] || { echo "build bench_workload first (cmake --build $BUILD --target bench_workload)" >&2; exit 1; }
cmake -S "$RAW_SRC" -B "$RAW_WORK/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$RAW_WORK/build" >/dev/null

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((round = 1; round <= ROUNDS; round++)); do
  for scenario in $SCENARIOS; do
    taskset -c "$CPU" "$RAW_WORK/build/raw_w" "$scenario" | grep -v '^#'
    taskset -c "$CPU" "$BUILD/bench/bench_workload" "$scenario" | grep -v '^engine'
  done
done | tee "$results"

echo
echo "medians of $ROUNDS rounds (frame ms: median p90 p99; peak MB; start-up ms, cold and cached),"
echo "and the median of each round's ratio of ours to the baseline run just before it:"
awk '
  function median(list,   n, a, i, j, x) {
    n = split(list, a, " ");
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] + 0 > x + 0; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2;
  }
  $1 == "raw" || $1 == "gravemoor" {
    seen[$2] = 1;
    for (c = 6; c <= 10; c++) {
      v[$1, $2, c] = v[$1, $2, c] " " $c;
      if ($1 == "raw") last[$2, c] = $c; else ratio[$2, c] = ratio[$2, c] " " $c / last[$2, c];
    }
  }
  /navigation mesh cached/ { cached[$2] = cached[$2] " " $(NF - 8) }
  END {
    for (s in seen) {
      for (c = 6; c <= 10; c++) { r[c] = median(v["raw", s, c]); g[c] = median(v["gravemoor", s, c]); q[c] = median(ratio[s, c]) }
      printf "%s  raw       %.3f %.3f %.3f  %5.1f MB  %6.1f ms\n", s, r[6], r[7], r[8], r[9], r[10];
      printf "%s  gravemoor %.3f %.3f %.3f  %5.1f MB  %6.1f ms  (cached %.1f ms)\n", s, g[6], g[7], g[8], g[9], g[10], median(cached[s]);
      printf "%s  ratio     %.2fx median frame, %.2fx p90, %.2fx peak memory, %.2fx cold start-up\n", s, q[6], q[7], q[9], q[10];
    }
  }' "$results"
