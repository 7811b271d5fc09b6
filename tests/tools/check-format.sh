#!/usr/bin/env bash
# ./dev format --check on a small tree of its own, without git: it finds the sources by itself, fails
# on a misformatted one, passes over build folders, and never waits on standard input.
#   check-format.sh <source folder>
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export GIT_DIR=$tmp/no-git

tree=$tmp/tree
mkdir -p "$tree/framework" "$tree/tests/framework" "$tree/build/gen" "$tree/build-sanitize"
cp "$src/dev" "$src/.clang-format" "$tree/"
printf 'int  Twice( int x ){return 2*x;}\n' > "$tmp/messy.cpp"
clang-format --style=file:"$src/.clang-format" "$tmp/messy.cpp" > "$tree/framework/Twice.cpp"
cp "$tree/framework/Twice.cpp" "$tree/tests/framework/TwiceTest.cpp"
# Generated files in build folders are not the project's sources.
cp "$tmp/messy.cpp" "$tree/build/gen/moc_Twice.cpp"
cp "$tmp/messy.cpp" "$tree/build-sanitize/Other.h"

# Standard input stays open and silent: a check that read it would wait until the time-out.
mkfifo "$tmp/stdin"
exec 3<> "$tmp/stdin"
check() {
  timeout 30 "$tree/dev" format --check <&3 > "$tmp/out" 2>&1 && rc=0 || rc=$?
  [ "$rc" != 124 ] || fail "the check waited on standard input"
}
check
[ "$rc" = 0 ] || { cat "$tmp/out"; fail "a formatted tree is refused"; }

cp "$tmp/messy.cpp" "$tree/tests/framework/Messy.h"
check
[ "$rc" != 0 ] || { cat "$tmp/out"; fail "a misformatted header passes"; }
grep -q "Messy.h" "$tmp/out" || { cat "$tmp/out"; fail "the misformatted file is not named"; }

rm -r "$tree/framework" "$tree/tests"
check
[ "$rc" != 0 ] || { cat "$tmp/out"; fail "a tree without sources passes"; }
echo "format check ok"
