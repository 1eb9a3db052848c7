#!/usr/bin/env bash
# Configures and builds in ./build (Release with debug information). With ccache on the
# machine, compilations are cached; the cache is keyed relative to the checkout, so other
# build folders of the same checkout (build-asan aside) reuse it.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
lancador=()
if command -v ccache >/dev/null; then
  lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$raiz" CCACHE_NOHASHDIR=true
fi
cmake -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lancador[@]}"
cmake --build "$raiz/build" -j"$(nproc 2>/dev/null || echo 2)"
