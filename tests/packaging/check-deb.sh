#!/usr/bin/env bash
# Builds the Debian package and checks it as a file, touching nothing outside its own folder: its
# fields and contents (dpkg-deb), lintian, the hardening of the program, reproducible dates, and the
# program started from the package unpacked into a throw-away root. Runs as any user.
#   check-deb.sh <build folder> <changelog>
set -euo pipefail
build=$1 changelog=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# lintian and dpkg-deb make their own temporary files: they go with this folder.
export TMPDIR=$tmp
fail() { echo "FAIL: $*" >&2; exit 1; }

package() {  # package <output folder>: builds the .deb there and prints its path
  (cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$1" > "$1.log" 2>&1) \
    || { cat "$1.log" >&2; fail "cpack"; }
  ls "$1"/*.deb
}
unset SOURCE_DATE_EPOCH
deb=$(package "$tmp/out")

# What the program needs: Qt's libraries from shlibs (the X11 plugin is in libqt6gui6), the faces;
# and what it works better with. Not qt6-qpa-plugins: in Debian 12 it holds only the VNC plugin.
depends=$(dpkg-deb --field "$deb" Depends)
recommends=$(dpkg-deb --field "$deb" Recommends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core fonts-dejavu-extra; do
  grep -qE "(^|, )$p( |,|$)" <<< "$depends" || fail "Depends lacks $p: $depends"
done
grep -q qt6-qpa-plugins <<< "$depends" && fail "Depends names qt6-qpa-plugins: $depends"
[ "$recommends" = "qt6-wayland, xdg-utils" ] || fail "Recommends: $recommends"

# Every member dated from the changelog's last entry, owned by root, and a second build the same.
when=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -1)" "+%Y-%m-%d %H:%M")
TZ=UTC dpkg-deb --contents "$deb" > "$tmp/contents"
[ -s "$tmp/contents" ] || fail "an empty package"
awk -v when="$when" '$4 " " $5 != when || $2 != "root/root" { print; bad = 1 } END { exit bad }' \
  "$tmp/contents" > "$tmp/odd" || { cat "$tmp/odd"; fail "files not dated $when or not root's"; }
again=$(package "$tmp/again")
cmp -s "$deb" "$again" || fail "two builds of one source give two packages"

# lintian: no error or warning, and none of its hardening tags.
lintian --display-info --fail-on error,warning "$deb" > "$tmp/lintian.log" 2>&1 \
  || { cat "$tmp/lintian.log"; fail "lintian"; }
grep -E "hardening-" "$tmp/lintian.log" && fail "lintian finds the program unhardened"

# The program, read back from the package: stack protector, _FORTIFY_SOURCE, full RELRO, PIE.
dpkg-deb -x "$deb" "$tmp/root"
exe=$(find "$tmp/root/usr/lib" -path '*/MacOS/brenvaltique' -type f)
[ -n "$exe" ] || fail "no program in the package"
readelf -W --dyn-syms "$exe" > "$tmp/syms"
readelf -W -d -l -h "$exe" > "$tmp/elf"
grep -q "__stack_chk_fail" "$tmp/syms" || fail "no stack protector"
grep -qE " __[a-z0-9_]+_chk(@|$)" <(grep -v __stack_chk_fail "$tmp/syms") || fail "no _FORTIFY_SOURCE functions"
grep -q "GNU_RELRO" "$tmp/elf" || fail "no RELRO"
grep -qE "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW" "$tmp/elf" || fail "no BIND_NOW"
grep -qE "Type:[[:space:]]+DYN" "$tmp/elf" || fail "not a position-independent executable"

# Started from the unpacked root through its command's link, it finds its pictures.
out=$(env -i HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp" QT_QPA_PLATFORM=offscreen \
  PATH="$tmp/root/usr/bin:/usr/bin:/bin" timeout 4 brenvaltique 2>&1) && rc=0 || rc=$?
[ "$rc" = 124 ] || { echo "$out"; fail "the packaged program ended with status $rc"; }
grep -q "not found" <<< "$out" && { echo "$out"; fail "the packaged program misses its pictures"; }
echo "package ok: $(basename "$deb")"
