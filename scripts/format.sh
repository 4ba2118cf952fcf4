#!/usr/bin/env bash
# Rewrites every C++ source the way .clang-format says; CI fails on any difference (format-check.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
command -v clang-format >/dev/null || "$root/scripts/setup.sh"
git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 50 clang-format -i --style=file
