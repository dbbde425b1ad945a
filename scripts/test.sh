#!/usr/bin/env bash
# Sets up everything, builds, and runs every test through CTest (GUI tests headless).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${QX3_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300
