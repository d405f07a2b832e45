#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for the given seconds
# (20 when not given), FUZZ_JOBS (4) at a time, on seeds from the game's own files plus
# the corpus it has grown before. Any finding (crash, undefined behaviour, leak, an
# input taking over 10 s or a gigabyte) fails the run and stays in build-fuzz/findings/.
#
#   tools/fuzz.sh [seconds] [target...]     targets: kvd txt level tables gui xml image
#                                           font sound script (all when none is named)
#
# Pictures, sounds and fonts are made at build time: their seeds come from build/game,
# which tools/build.sh assembles.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(kvd txt level tables gui xml image font sound script)
root=$PWD
out=$root/build-fuzz
game=$root/build/game

dpkg-query -W -f='${Status}' clang 2>/dev/null | grep -q "install ok installed" || bash tools/deps.sh
CC=clang CXX=clang++ cmake -S . -B "$out" -DFUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build "$out" -j"${JOBS:-4}" --target fuzz_all >/dev/null

# Seeds: copies of the game's files of the target's format (the smallest pictures and
# sounds, so a short run gets past its seeds).
seeds() {
  local t=$1 dir=$out/seeds/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  case $t in
    kvd) find content/data -name '*.dat' -o -name '*.lvl' ;;
    txt) find content/txt content/data -name '*.txt' ;;
    level) find content/data/levels -name '*.lvl' ;;
    tables) find content/data -maxdepth 1 -name '*.dat' ;;
    gui) find content/gfx -name '*.gui' ;;
    xml) find fuzz/seeds/xml -type f ;;
    script) find fuzz/seeds/script -type f ;;
    image) [ -d "$game/gfx" ] && find "$game/gfx" \( -name '*.png' -o -name '*.jpg' \) -size -20k | sort | head -60 ;;
    font) [ -d "$game/gfx/fonts" ] && find "$game/gfx/fonts" -name '*.ttf' ;;
    sound) [ -d "$game/sfx" ] && find "$game/sfx" -name '*.ogg' -size -40k | sort | head -20 ;;
  esac | while read -r f; do cp "$f" "$dir/$(echo "$f" | tr '/' '_')"; done
  if [ -z "$(ls -A "$dir")" ]; then
    echo "fuzz $t: no seeds (build the game first: bash tools/build.sh)" >&2
  fi
}

run() {
  local t=$1 dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  mkdir -p "$out/corpus/$t" "$out/findings" "$out/logs"
  if "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=1024 -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$t-" "${dict[@]}" "$out/corpus/$t" "$out/seeds/$t" \
      >"$out/logs/$t.log" 2>&1; then
    local execs cov
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || true)
    cov=$(grep -o 'cov: [0-9]*' "$out/logs/$t.log" | tail -1 | grep -o '[0-9]*' || true)
    echo "fuzz $t: no finding in ${seconds} s, ${execs:-?} executions, coverage ${cov:-?} edges"
  else
    echo "fuzz $t: FINDING (log: $out/logs/$t.log, input: $out/findings/)" >&2
    grep -m 5 -E "ERROR|runtime error|SUMMARY|Test unit written" "$out/logs/$t.log" >&2 || true
    return 1
  fi
}

for t in "${targets[@]}"; do seeds "$t"; done
export -f run
export out seconds
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_JOBS:-4}" -I{} bash -c 'run {}'
