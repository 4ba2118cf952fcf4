#!/usr/bin/env bash
# Sets up, builds the release build and starts the game; arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTORIES_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target stories-game
exec "$build/stories-game" "$@"
