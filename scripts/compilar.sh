#!/usr/bin/env bash
# Configures and builds in ./build (preset "dev": RelWithDebInfo, ccache keyed relative to
# the checkout, so the other build folders of the same checkout reuse its compilations),
# then checks that every test carries a label (tests/rotulos.cmake).
#   scripts/compilar.sh [ALVO ...]     (default: everything)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"
# The presets name ccache as the compiler launcher; without it (scripts/setup.sh installs
# it) the build goes on without a cache.
sem_ccache=()
command -v ccache >/dev/null || sem_ccache=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
cmake --preset dev "${sem_ccache[@]}" >/dev/null
alvos=()
[ $# -eq 0 ] || alvos=(--target "$@")
cmake --build --preset dev -j"$(nproc 2>/dev/null || echo 2)" "${alvos[@]}"
cmake -DPASTA="$raiz/build" -P "$raiz/tests/rotulos.cmake"
