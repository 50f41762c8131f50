#!/bin/sh
# The README's two commands: `./build.sh play` and `./build.sh test` (any target of the
# Makefile works the same way). On a fresh Debian, where not even make is installed, it first
# installs the packages the build needs, as root or through sudo.
set -e
cd "$(dirname "$0")"
scripts/install-deps.sh "$@"
exec make "$@"
