# Fetching and building libraries from Debian's own source packages, for the build scripts of
# the other targets (tools/web/build-libs.sh, tools/windows/build-libs.sh, through the recipes
# in tools/lib-recipes.sh). Sourced; open_prefix DIR sets
#   prefix    the folder the libraries go to (versions.d/ there records what was fetched)
#   work      a scratch folder (apt's lists and cache, the unpacked sources, the builds)
#   stamps    one file per library built
# and the sourcing script sets
#   log_name  the name log lines carry
#   cc, cxx, ar, flags, jobs   the compilers, the archiver, their flags, how many run at once
# It gives open_prefix, setup_apt, fetch PACKAGE (sets src), compile_archive, build NAME (runs
# build_NAME once) and chain NAME... (builds each in turn).

log() { printf '[%s %s] %s\n' "$log_name" "$(date +%H:%M:%S)" "$*"; }

# open_prefix DIR: the folder the libraries go to, with its scratch folder and stamps; ends the
# script at once when the whole set is there already (PREFIX/READY).
open_prefix() {
  mkdir -p "$1"
  prefix=$(cd "$1" && pwd)
  [ -e "$prefix/READY" ] && exit 0
  work=$prefix/work
  stamps=$prefix/stamps
  apt_dir=$work/apt
  mkdir -p "$work" "$stamps" "$prefix/include" "$prefix/lib"
}

# --- Private apt configuration: Debian's deb-src entries, lists and cache under $work/apt. ---
apt_opts=()
setup_apt() {
  . /etc/os-release
  local codename=${VERSION_CODENAME:-bookworm}
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$apt_dir/prefs"
  cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $codename-security main
LIST
  apt_opts=(
    -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
    -o "Dir::Etc::sourceparts=$apt_dir/parts"
    -o "Dir::Etc::preferencesparts=$apt_dir/prefs"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
  )
  if [ ! -e "$apt_dir/updated" ]; then
    log "reading Debian's source lists"
    apt-get "${apt_opts[@]}" -qq update
    touch "$apt_dir/updated"
  fi
}

# fetch PACKAGE: unpacks Debian's source of PACKAGE (patches applied) into $work/src/PACKAGE
# and records its version.
fetch() {
  local pkg=$1 dir=$work/src/$1
  [ -d "$dir" ] && { src=$dir; return; }
  # The newest version first; a version the lists still name may have left the archive already
  # (security updates replace each other), so an older one is taken when it cannot be fetched.
  local v fetched=""
  for v in $(apt-cache "${apt_opts[@]}" showsrc --only-source "$pkg" | sed -n 's/^Version: //p' | sort -u -r -V); do
    rm -rf "$work/dl/$pkg" && mkdir -p "$work/dl/$pkg"
    if (cd "$work/dl/$pkg" && apt-get "${apt_opts[@]}" -qq source --only-source "$pkg=$v" >/dev/null 2>&1); then
      fetched=$v
      break
    fi
    log "$pkg $v could not be fetched; trying an older version"
  done
  [ -n "$fetched" ] || { echo "no source of $pkg could be fetched" >&2; return 1; }
  local dsc version unpacked
  dsc=$(ls "$work/dl/$pkg"/*.dsc | head -n1)
  version=$(sed -n 's/^Version: //p' "$dsc")
  unpacked=$(find "$work/dl/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
  mkdir -p "$work/src"
  mv "$unpacked" "$dir"
  rm -rf "$work/dl/$pkg"
  mkdir -p "$prefix/versions.d"
  echo "$pkg $version" > "$prefix/versions.d/$pkg"
  src=$dir
}

# compile_archive ARCHIVE FLAGS... -- SOURCES...: compiles the sources, $jobs at a time, into
# one static library in the prefix.
compile_archive() {
  local archive=$1; shift
  local cflags=()
  while [ "$1" != "--" ]; do cflags+=("$1"); shift; done
  shift
  local o=$work/build/$archive
  rm -rf "$o" && mkdir -p "$o"
  local f n=0 compiler
  for f in "$@"; do
    n=$((n + 1))
    case $f in *.cc|*.cpp) compiler=$cxx ;; *) compiler=$cc ;; esac
    nice $compiler $flags "${cflags[@]}" -c "$f" -o "$o/$n-$(basename "${f%.*}").o" &
    [ "$(jobs -rp | wc -l)" -lt "$jobs" ] || wait -n || true
  done
  wait
  [ "$(ls "$o" | wc -l)" -eq "$n" ] || { echo "$archive: some sources did not compile" >&2; return 1; }
  rm -f "$prefix/lib/$archive"
  $ar rcs "$prefix/lib/$archive" "$o"/*.o
}

build() {
  local name=$1
  [ -e "$stamps/$name" ] && return 0
  local t0=$SECONDS
  log "building $name"
  "build_$name"
  touch "$stamps/$name"
  log "$name built in $((SECONDS - t0)) s"
}

chain() {
  local lib
  for lib in "$@"; do build "$lib"; done
}
