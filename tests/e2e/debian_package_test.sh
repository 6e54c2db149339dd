# The Debian package as `make deb` makes it (scripts/build-deb), built from
# the sources into a scratch folder: lintian --pedantic finds nothing in it;
# its programs link the system's shared libraries but for the GNU C++
# runtime, which is linked in, so the package names the source package of
# that runtime, as this machine's compiler has it, in Static-Built-Using.
source "$(dirname "$0")/lib.sh"

for tool in dpkg-buildpackage dh lintian readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps test installs it)"
done

out=$E2E_TMP/out
mkdir "$out"
# A package build of its own: make's job server of the test run is not its.
env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=2}" \
  "$LEXI_SOURCE_DIR/scripts/build-deb" "$E2E_TMP/build" "$out" >"$E2E_TMP/build.log" 2>&1 ||
  fail "build-deb failed: $(tail -n 40 "$E2E_TMP/build.log")"
debs=("$out"/lexivanta_*.deb)
[ "${#debs[@]}" -eq 1 ] || fail "build-deb made more than one package: ${debs[*]}"
[ -f "${debs[0]}" ] || fail "build-deb put no package in $out"
deb=${debs[0]}

# No tag at any level, the new field included.
lintian --pedantic --info "$deb" >"$E2E_TMP/lintian.out" 2>"$E2E_TMP/lintian.err" ||
  fail "lintian failed: $(cat "$E2E_TMP/lintian.out" "$E2E_TMP/lintian.err")"
[ ! -s "$E2E_TMP/lintian.out" ] || fail "lintian --pedantic: $(cat "$E2E_TMP/lintian.out")"

# The runtime's source package and version, from the archive this
# machine's compiler links (gcc-12 on Debian 12, gcc-14 on Debian 13).
archive=$(c++ -print-file-name=libstdc++.a)
runtime_package=$(dpkg-query -S "$(realpath -e "$archive")" | head -n 1 | sed 's/: .*//')
[ -n "$runtime_package" ] || fail "no package holds $archive"
expected=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$runtime_package")
[[ $expected == "gcc-$(c++ -dumpversion | cut -d. -f1) (= "* ]] ||
  fail "libstdc++.a is not the installed compiler's: $expected"
# CLI11's headers are compiled into the command line and the books program.
cli11=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' libcli11-dev)
expected="$cli11, $expected"
field=$(dpkg-deb -f "$deb" Static-Built-Using)
[ "$field" = "$expected" ] || fail "Static-Built-Using: '$field', not '$expected'"
# The shared runtime is no dependency: dpkg-shlibdeps found no use of it.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends != *libstdc++* && $depends != *libgcc-s* ]] || fail "Depends names the C++ runtime: $depends"

# What each program loads: no C++ runtime; tinfo and libcsv shared, as
# Debian policy asks, where the program uses them.
root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
needed() { readelf -d "$root/$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | paste -sd' ' -; }
for program in usr/bin/lexivanta usr/libexec/lexivanta/lexivanta-commands \
  usr/libexec/lexivanta/lexivanta-pdf usr/libexec/lexivanta/lexivanta-books; do
  [ -x "$root/$program" ] || fail "the package has no $program"
  libraries=$(needed "$program")
  [[ " $libraries " != *" libstdc++.so"* && " $libraries " != *" libgcc_s.so"* ]] ||
    fail "$program loads the shared C++ runtime: $libraries"
  # No static executable: everything but the runtime stays shared.
  [[ " $libraries " == *" libc.so.6 "* ]] || fail "$program does not load the C library: $libraries"
done
[[ " $(needed usr/bin/lexivanta) " == *" libtinfo.so.6 "* ]] ||
  fail "lexivanta does not load the shared tinfo: $(needed usr/bin/lexivanta)"
[[ " $(needed usr/libexec/lexivanta/lexivanta-commands) " == *" libcsv.so.3 "* ]] ||
  fail "lexivanta-commands does not load the shared libcsv: $(needed usr/libexec/lexivanta/lexivanta-commands)"
[ "$("$root/usr/bin/lexivanta" --version | head -n 1)" = "lexivanta 1.1" ] ||
  fail "the packaged lexivanta --version: $("$root/usr/bin/lexivanta" --version 2>&1)"

# The override of lintian's unknown-field goes only with a lintian that
# does not know the field (Debian 12's): where it knows it, lintian would
# report the override unused.
overrides=$root/usr/share/lintian/overrides/lexivanta
if grep -qix static-built-using /usr/share/lintian/data/fields/binary-fields 2>/dev/null; then
  [ ! -e "$overrides" ] || fail "an override for a field this lintian knows: $(cat "$overrides")"
else
  grep -qx 'lexivanta: unknown-field Static-Built-Using' "$overrides" ||
    fail "no override of unknown-field for this lintian, which lacks the field"
fi
