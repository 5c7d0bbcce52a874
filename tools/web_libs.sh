#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_ttf, SDL2_image,
# freetype, zlib, SQLite) with emscripten from Debian's source packages, into
# a cache folder outside the checkout that later runs reuse:
#   ${XDG_CACHE_HOME:-~/.cache}/chainhold-web/libs-<key>/prefix
# <key> changes with this script and the compiler, so an edit here rebuilds.
# Prints the prefix on its last line. The sources' versions are written to
# <cache>/versions.txt.
#
# The sources come through apt with a scratch configuration of this script's
# own (a deb-src entry for each Debian source the machine already names), so
# the machine's apt set-up is never changed.
set -euo pipefail
# Debian's emcc runs its JavaScript optimiser with node, which must find
# Debian's acorn when node is not Debian's own.
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E '/node_modules/acorn$|/nodejs/acorn$' || true)
[ -n "$acorn" ] && export NODE_PATH="$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}"

# sed reads the whole version text: head would leave em++ writing into a
# closed pipe, which fails it now and then (and this script with it).
key=$( { cat "$0"; em++ --version 2>/dev/null | sed -n 1p; } | sha256sum | cut -c1-12)
root=${XDG_CACHE_HOME:-$HOME/.cache}/chainhold-web
cache=$root/libs-$key
prefix=$cache/prefix
if [ -f "$cache/done" ]; then
  touch "$cache/done"
  echo "$prefix"
  exit 0
fi
rm -rf "$cache"
mkdir -p "$cache"
log=$cache/logs
mkdir -p "$log"
# CHAINHOLD_JOBS caps the compilers, as in tools/build.sh (a shared machine).
jobs=${CHAINHOLD_JOBS:-$(nproc 2>/dev/null || echo 2)}

# --- the sources ---------------------------------------------------------
apt=$cache/apt
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
: >"$apt/sources.list"
# deb822 files: every stanza on a Debian archive, as deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
    >>"$apt/sources.list.d/debian-src.sources"
done
# one-line files: every "deb" line on a Debian archive, as deb-src.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -n -E 's/^[[:space:]]*deb([[:space:]].*debian.*)$/deb-src\1/p' "$f" >>"$apt/sources.list"
done
aptopts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
         -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)"
         -o "Debug::NoLocking=1")
apt-get "${aptopts[@]}" -qq update >"$log/apt-update.log" 2>&1 ||
  { cat "$log/apt-update.log" >&2; exit 1; }

src=$cache/src
mkdir -p "$src"
# A mirror may lack an update's source (the security archive's, often): then
# the release's own version is taken.
release=$(apt-get "${aptopts[@]}" indextargets --format '$(RELEASE)' 'Created-By: Sources' 2>/dev/null | sort | head -1)
for p in libsdl2 libsdl2-ttf libsdl2-image freetype sqlite3 zlib; do
  (cd "$src" && { apt-get "${aptopts[@]}" -qq source "$p" || apt-get "${aptopts[@]}" -qq source "$p/$release"; } \
     >>"$log/apt-source.log" 2>&1) || { cat "$log/apt-source.log" >&2; exit 1; }
done
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
: >"$cache/versions.txt"
for dsc in "$src"/*.dsc; do
  sed -n -E 's/^Source: (.*)$/\1/p; s/^Version: (.*)$/\1/p' "$dsc" | paste -sd' ' >>"$cache/versions.txt"
done

# --- the builds ------------------------------------------------------------
# One prefix; each library finds the ones it needs there.
mkdir -p "$prefix"
cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG")
build() { # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  if ! { emcmake cmake -S "$dir" -B "$cache/build/$name" "${cm[@]}" "$@" &&
         cmake --build "$cache/build/$name" -j "$jobs" && cmake --install "$cache/build/$name"; } \
       >"$log/$name.log" 2>&1; then
    echo "web_libs: $name failed; the last lines of $log/$name.log:" >&2
    tail -30 "$log/$name.log" >&2
    return 1
  fi
}
# zlib's CMake file wants the Windows resources Debian's source leaves out;
# its own configure needs none.
zlib() {
  local dir
  dir=$(dir_of zlib)
  { cd "$dir" && CFLAGS="-O2 -DNDEBUG" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install; } >"$log/zlib.log" 2>&1 ||
    { echo "web_libs: zlib failed; see $log/zlib.log" >&2; tail -30 "$log/zlib.log" >&2; return 1; }
}
# What the store's SQL (platform/sqlite_*.cpp) never uses, left out of the
# page's SQLite: V8 compiles each function on its first call, on the page's
# main thread, and the store's first open calls the largest there are (the
# VDBE's loop, the parser, the planner), each smaller without these. The
# parser and the keyword table are generated with them too (OPTS), as they
# must be. Statements that need one of these fail to prepare ("no such
# function", "near ...: syntax error"): the browser tests run every statement
# the store has. Kept: ATTACH and VACUUM (the backup API needs their code),
# CHECK and IN (the schema), the pager and integrity pragmas, in-memory
# databases, WAL (the code names its calls; the page uses a rollback journal).
sqlite_omit=(-DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS)
for o in DEPRECATED SHARED_CACHE PROGRESS_CALLBACK AUTHORIZATION COMPLETE TCL_VARIABLE GET_TABLE UTF16 \
         JSON WINDOWFUNC TRIGGER FOREIGN_KEY VIEW ALTERTABLE ANALYZE REINDEX VIRTUALTABLE CTE UPSERT \
         COMPOUND_SELECT AUTOINCREMENT AUTOVACUUM AUTOMATIC_INDEX DATETIME_FUNCS INCRBLOB EXPLAIN TRACE \
         DECLTYPE COMPILEOPTION_DIAGS GENERATED_COLUMNS DESERIALIZE LOCALTIME INTROSPECTION_PRAGMAS \
         SCHEMA_PRAGMAS SCHEMA_VERSION_PRAGMAS CASE_SENSITIVE_LIKE_PRAGMA XFER_OPT BETWEEN_OPTIMIZATION \
         LIKE_OPTIMIZATION OR_OPTIMIZATION BLOB_LITERAL; do
  sqlite_omit+=(-DSQLITE_OMIT_$o)
done
sqlite() {
  local dir
  dir=$(dir_of sqlite3)
  {
    mkdir -p "$cache/build/sqlite" && cd "$cache/build/sqlite" &&
    "$dir/configure" >/dev/null && make sqlite3.c OPTS="${sqlite_omit[*]}" &&
    # The store runs without threads on the web (rollback journal, one
    # connection). -Os: under half of -O2's code, which is what the first open
    # waits on V8 to compile; the store's few statements run as fast.
    emcc -Os -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 "${sqlite_omit[@]}" \
         -c sqlite3.c -o sqlite3.o && emar rcs libsqlite3.a sqlite3.o &&
    mkdir -p "$prefix/include" "$prefix/lib" &&
    cp sqlite3.h sqlite3ext.h "$prefix/include/" && cp libsqlite3.a "$prefix/lib/"
  } >"$log/sqlite.log" 2>&1 || { echo "web_libs: sqlite failed; see $log/sqlite.log" >&2; tail -30 "$log/sqlite.log" >&2; return 1; }
}

# SDL2 is the long pole: it starts first, beside the small ones.
pids=()
build sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF & pids+=($!)
# freetype without a zlib of its own builds the copy it carries into the same
# symbols: it takes the one built here (a few seconds' wait).
# -Os for FreeType and the SDL2 add-ons: a fifth less of their code to
# compile at the first glyphs. SDL2 stays at -O2: the bare page of
# bench/web_first_frame.sh links the same build.
small=(-DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG")
{ zlib && build freetype "$(dir_of freetype)" "${small[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON; } & pids+=($!)
sqlite & pids+=($!)
fail=0
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ $fail -eq 0 ] || exit 1

pids=()
build sdl2_ttf "$(dir_of libsdl2-ttf)" "${small[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF & pids+=($!)
img_off=()
for f in AVIF BMP GIF JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do img_off+=(-DSDL2IMAGE_$f=OFF); done
build sdl2_image "$(dir_of libsdl2-image)" "${small[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
      -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF "${img_off[@]}" & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || fail=1; done
[ $fail -eq 0 ] || exit 1

rm -rf "$src" "$cache/build" "$apt/lists" "$apt/cache"
cp "$cache/versions.txt" "$prefix/versions.txt"
touch "$cache/done"
# Another checkout may still use a build of another script or compiler: only
# builds no run has used for a fortnight go.
find "$root" -mindepth 2 -maxdepth 2 -path "$root/libs-*/done" -mtime +14 -printf '%h\0' | xargs -0 -r rm -rf
echo "$prefix"
