#!/usr/bin/env bash
# Starts the client from a build folder. Later the practice server starts with it.
set -euo pipefail
build=$1; shift
exec "$build/src/kvirol" "$@"
