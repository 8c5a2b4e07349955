# Shared by scripts/run and scripts/test: install what the build needs, then build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# TV_SANITIZE=1 builds under the address and undefined-behaviour sanitizers, in build-asan unless
# TV_BUILD_DIR names another folder; without it nothing changes.
if [ "${TV_SANITIZE:-0}" = 1 ]; then
  BUILD_DIR="${TV_BUILD_DIR:-$ROOT/build-asan}"
else
  BUILD_DIR="${TV_BUILD_DIR:-$ROOT/build}"
fi

# What building and running the program needs.
TV_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins
  libsqlite3-dev libcurl4-openssl-dev libsodium-dev qtkeychain-qt6-dev fonts-dejavu-core
  libxcb1-dev
)
# What the tests need besides (scripts/test adds them): the test framework, the virtual display,
# the window manager and a client that closes a window from outside, the PDF reader, the FTP
# server, the German locale, and the session and
# accessibility buses with the library screen readers read them through.
TV_TEST_PACKAGES=(
  libgtest-dev libgmock-dev sqlite3
  xvfb xauth openbox xdotool poppler-utils python3 python3-pyftpdlib python3-openssl locales
  dbus at-spi2-core python3-pyatspi
  # The menu keys heard as a screen reader's user: Orca, speaking through espeak-ng to no sound device.
  orca speech-dispatcher-espeak-ng
  # The shared-drive tests: a real share served by sshd on 127.0.0.1 and mounted twice with sshfs.
  openssh-server sshfs
  # Not needed by the program: installed so that the tests prove printed forms do not change
  # with other fonts on the machine.
  fonts-urw-base35
)

# What the benchmarks need besides (scripts/bench adds it): callgrind, whose instruction counts
# their goals are judged in.
TV_BENCH_PACKAGES=(valgrind)

# Installs the packages named (the program's own when none are named).
tv_install() {
  local wanted=("$@")
  ((${#wanted[@]})) || wanted=("${TV_PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # Another install may hold the package manager's lock: wait for it rather than fail.
    local lock=(-o DPkg::Lock::Timeout=600)
    $sudo apt-get "${lock[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

tv_install_test() {
  tv_install "${TV_PACKAGES[@]}" "${TV_TEST_PACKAGES[@]}"
  # The conversion tests also run under a German locale, to prove results never follow the machine's.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: no German locale; locale tests run in part"
  fi
}

# Builds the named targets, or everything (the tests too) when none is named. The default build has
# no debug information; TV_BUILD_TYPE=RelWithDebInfo gives it (and costs about 1.4 times the time and
# several times the disk) and compiles the library's files one by one.
tv_build() {
  local sanitize=()
  if [ "${TV_SANITIZE:-0}" = 1 ]; then
    # Line tables and light optimisation: the reports still name their lines, the build stays short.
    local flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
    sanitize=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags"
              "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
              "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
              "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"
              "-DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=address,undefined")
  fi
  # A developer's build (RelWithDebInfo) compiles every file alone, so an edit rebuilds one file;
  # the default build, CI's, and the sanitizer build compile the library in its batches.
  local unity=ON
  [ "${TV_BUILD_TYPE:-Release}" = RelWithDebInfo ] && unity=OFF
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${TV_BUILD_TYPE:-Release}" -DTV_UNITY_BUILD="$unity" \
    "${sanitize[@]}" >/dev/null
  if (($#)); then
    cmake --build "$BUILD_DIR" -j "$(nproc)" --target "$@"
  else
    cmake --build "$BUILD_DIR" -j "$(nproc)"
  fi
}
