#!/usr/bin/env bash
# Builds the release benchmarks and runs them; arguments go to the benchmark binary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTORIES_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target stories_bench
exec "$build/bench/stories_bench" "$@"
