#!/usr/bin/env bash
# Kills `siga gerar` on a demo installation at PONTOS random moments (reproducible by
# SEMENTE) and checks after each kill that no court file is incomplete, that the error
# log is whole and that the next run writes the same files. Uses ./build's siga.
#   scripts/morte_subita.sh [PONTOS] [SEMENTE]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
exec "$raiz/tests/robustez/morte_subita.sh" "$raiz/build/src/cli/siga" "$raiz/build/morte_subita_longa" \
    "${1:-60}" "${2:-$(date +%s)}"
