# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs, once.
# fonts-dejavu-core: text in offscreen widget tests and screenshots.
# libglib2.0-dev: GIO, which finds and starts desktop entries, and with which the login-item
# test reads its entries back.
# fonts-material-design-icons-iconfont: the icon font the symbols are drawn from, embedded at build time.
QUILLMARSH_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libbenchmark-dev fonts-dejavu-core libglib2.0-dev fonts-material-design-icons-iconfont"

# fonts-noto-color-emoji: the emoji of the window's status texts (the footer's check mark).
QUILLMARSH_PACKAGES="$QUILLMARSH_PACKAGES fonts-noto-color-emoji"

# libpulse-dev: the microphone's mute state from the sound server, with its GLib main-loop glue.
QUILLMARSH_PACKAGES="$QUILLMARSH_PACKAGES libpulse-dev"

# libevdev-dev, libudev-dev: the pointing devices, our virtual devices and hot-plug;
# libxcb1-dev: the X server's active window; libxcb-xkb-dev: its keyboard state as it changes.
QUILLMARSH_PACKAGES="$QUILLMARSH_PACKAGES libevdev-dev libudev-dev libxcb1-dev libxcb-xkb-dev"

# For the tests only. pulseaudio and pulseaudio-utils: the private sound server and pactl its
# test drives. qemu-system-x86, linux-image-amd64, busybox-static, cpio: the small virtual
# machine, with uinput and evdev, in which the real input backend is tested. dbus-daemon: the
# private session buses of the portal, notification-server and do-not-disturb tests, and the
# private system bus of the session-lock test.
QUILLMARSH_TEST_PACKAGES="pulseaudio pulseaudio-utils qemu-system-x86 linux-image-amd64 busybox-static cpio dbus-daemon"
# xvfb, libxcb-xtest0-dev: a private X server, and keys pressed on it as another client would, for
# the modifier keys of an X11 session, and the program's window and its icon; in the virtual
# machine, the X server of the paced-frames benchmark's program with its window hidden.
QUILLMARSH_TEST_PACKAGES="$QUILLMARSH_TEST_PACKAGES xvfb libxcb-xtest0-dev"
# weston, xwayland, qt6-wayland: a Wayland session in the input tests' machine, a headless
# compositor with its X server, and Qt on either.
QUILLMARSH_TEST_PACKAGES="$QUILLMARSH_TEST_PACKAGES weston xwayland qt6-wayland"

# Also for the tests, the virtual machine as a desktop's input stack. udev: systemd-udevd with
# the distribution's rules and hardware database, which classify the devices and their clones.
# kmod: modprobe, which loads the kernel's USB host, gadget and HID modules in the machine.
# libinput-dev: libinput, with its rules and quirks, reading the devices as the desktop does.
QUILLMARSH_TEST_PACKAGES="$QUILLMARSH_TEST_PACKAGES udev kmod libinput-dev"

# jwm: a small window manager with a panel, which frames the settings window late, as desktops do.
QUILLMARSH_TEST_PACKAGES="$QUILLMARSH_TEST_PACKAGES jwm"

quillmarsh_missing_packages() {
  local missing=""
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
  done
  echo "$missing"
}

# Runs one phase of the package tool with its output kept in a log, shown only if it fails.
quillmarsh_package_phase() {
  local log="$1"; shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "Failed: $* (output above, kept in $log)" >&2
    exit 1
  fi
}

# udev's package ships the hardware database's sources only; its installation compiles them,
# but lets that fail quietly. The virtual machine's udev reads the compiled one.
quillmarsh_udev_hwdb() {
  [ -e /etc/udev/hwdb.bin ] || [ -e /lib/udev/hwdb.bin ] && return 0
  echo "Compiling udev's hardware database"
  $1 systemd-hwdb --usr update
}

# With "tests", also what only the tests need.
quillmarsh_install_dependencies() {
  local missing
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ "${1:-}" = tests ]; then
    missing=$(quillmarsh_missing_packages $QUILLMARSH_PACKAGES $QUILLMARSH_TEST_PACKAGES)
  else
    missing=$(quillmarsh_missing_packages $QUILLMARSH_PACKAGES)
  fi
  if [ -z "$missing" ]; then
    [ "${1:-}" = tests ] && quillmarsh_udev_hwdb "$sudo"
    return 0
  fi
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/quillmarsh-packages.XXXXXX.log")
  echo "Updating the package lists..."
  quillmarsh_package_phase "$log" $sudo apt-get update
  echo "Installing build dependencies:$missing"
  quillmarsh_package_phase "$log" $sudo env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends $missing
  rm -f "$log"
  [ "${1:-}" = tests ] && quillmarsh_udev_hwdb "$sudo"
  return 0
}

# Qt wants a private runtime folder; a session without one (a container, ssh, CI) gets one
# under the build folder, so neither the program nor the tests warn at every start.
quillmarsh_runtime_dir() {
  local build_dir="$1"
  [ -n "${XDG_RUNTIME_DIR:-}" ] && return 0
  export XDG_RUNTIME_DIR="$build_dir/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
}

quillmarsh_configure() {
  local build_dir="$1"; shift
  echo "Configuring in $build_dir"
  cmake -S "$QUILLMARSH_ROOT" -B "$build_dir" -G Ninja "$@" >/dev/null
}

# Builds the targets named after the folder, or everything when none is named.
quillmarsh_build() {
  local build_dir="$1"; shift
  local targets=()
  for target in "$@"; do targets+=(--target "$target"); done
  echo "Building${*:+ $*}"
  cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
}
