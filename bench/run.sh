#!/bin/sh
# Builds the game and its benchmarks in Release and runs every benchmark.
#   bench/run.sh [build folder] [benchmark options...]
# The build folder defaults to build-release in the source root; options such as
# --benchmark_filter=Kvd or --benchmark_repetitions=3 go to the benchmark runner.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
case "${1:-}" in
  "" | --*) ;;
  *) build=$1; shift ;;
esac
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target lumbrise_bench
echo "machine: $(nproc) threads, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
exec "$build/bench/lumbrise_bench" "$@"
