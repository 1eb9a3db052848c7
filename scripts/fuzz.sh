#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in ./build-fuzz (preset "fuzz",
# target "fuzzers") and runs each for SECONDS (default 30), starting from the committed
# seeds. A crash, a sanitizer report or a broken property fails the run; the input that did
# it is left in build-fuzz/achados.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
SEGUNDOS="${1:-30}"

raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="$raiz/build-fuzz"
cd "$raiz"

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ não instalado (scripts/setup.sh o instala)" >&2
    exit 1
fi
sem_ccache=()
command -v ccache >/dev/null || sem_ccache=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
cmake --preset fuzz "${sem_ccache[@]}" >/dev/null
cmake --build --preset fuzz -j"$(nproc 2>/dev/null || echo 2)"

# Every target of tests/fuzz: fuzz_<name>, its seeds in tests/fuzz/corpus/<name>.
alvos=()
for fonte in "$raiz"/tests/fuzz/fuzz_*.cpp; do
    nome="$(basename "$fonte" .cpp)"
    alvos+=("${nome#fuzz_}")
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$pasta/achados"
for alvo in "${alvos[@]}"; do
    # The seeds stay as committed; what the run learns goes to a corpus of its own.
    corpus="$pasta/corpus/$alvo"
    mkdir -p "$corpus"
    sementes=()
    [ -d "$raiz/tests/fuzz/corpus/$alvo" ] && sementes=("$raiz/tests/fuzz/corpus/$alvo")
    echo "== fuzz_$alvo por ${SEGUNDOS}s"
    "$pasta/tests/fuzz/fuzz_$alvo" -max_total_time="$SEGUNDOS" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$pasta/achados/$alvo-" \
        "$corpus" "${sementes[@]}" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::|==[0-9]+==ERROR|SUMMARY|.*runtime error)" || true
    if ls "$pasta/achados/$alvo-"* >/dev/null 2>&1; then
        echo "fuzz_$alvo achou uma falha: $(ls "$pasta/achados/$alvo-"*)" >&2
        exit 1
    fi
done
