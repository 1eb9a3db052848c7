#!/usr/bin/env bash
# From a fresh machine: installs the packages, builds, creates the demo installation in
# ./demo-instalacao and runs the main job on it.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/setup.sh"
"$raiz/scripts/compilar.sh"
siga="$raiz/build/src/cli/siga"
"$siga" demo "$raiz/demo-instalacao"
"$siga" conexao --instalacao "$raiz/demo-instalacao"
