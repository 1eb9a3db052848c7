#!/usr/bin/env bash
# Configures and builds in ./build (Release with debug information).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$raiz/build" -j"$(nproc 2>/dev/null || echo 2)"
