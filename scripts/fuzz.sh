#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in ./build-fuzz and runs each for
# SECONDS (default 30), starting from the committed seeds. A crash, a sanitizer report or
# a broken property fails the run; the input that did it is left in build-fuzz/achados.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
SEGUNDOS="${1:-30}"
ALVOS=(ini datapacket win1252 funcoes)

raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="$raiz/build-fuzz"

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ não instalado (scripts/setup.sh o instala)" >&2
    exit 1
fi
lancador=()
if command -v ccache >/dev/null; then lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S "$raiz" -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DSIGA_FUZZ=ON -DSIGA_TESTES=OFF "${lancador[@]}" >/dev/null
cmake --build "$pasta" -j"$(nproc 2>/dev/null || echo 2)" --target "${ALVOS[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$pasta/achados"
for alvo in "${ALVOS[@]}"; do
    # The seeds stay as committed; what the run learns goes to a corpus of its own.
    corpus="$pasta/corpus/$alvo"
    mkdir -p "$corpus"
    echo "== fuzz_$alvo por ${SEGUNDOS}s"
    "$pasta/tests/fuzz/fuzz_$alvo" -max_total_time="$SEGUNDOS" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$pasta/achados/$alvo-" \
        "$corpus" "$raiz/tests/fuzz/corpus/$alvo" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::|==[0-9]+==ERROR|SUMMARY|.*runtime error)" || true
    if ls "$pasta/achados/$alvo-"* >/dev/null 2>&1; then
        echo "fuzz_$alvo achou uma falha: $(ls "$pasta/achados/$alvo-"*)" >&2
        exit 1
    fi
done
