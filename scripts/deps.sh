# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs, once.
# fonts-dejavu-core: text in offscreen widget tests and screenshots.
# libglib2.0-dev: GIO, with which the login-item test reads its entries back.
# fonts-material-design-icons-iconfont: the icon font the symbols are drawn from, embedded at build time.
QUILLMARSH_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libglib2.0-dev fonts-material-design-icons-iconfont"

# fonts-noto-color-emoji: the emoji of the window's status texts (the footer's check mark).
QUILLMARSH_PACKAGES="$QUILLMARSH_PACKAGES fonts-noto-color-emoji"

quillmarsh_missing_packages() {
  local missing=""
  for package in $QUILLMARSH_PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
  done
  echo "$missing"
}

quillmarsh_install_dependencies() {
  local missing
  missing=$(quillmarsh_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing build dependencies:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

quillmarsh_build() {
  local build_dir="$1"; shift
  cmake -S "$QUILLMARSH_ROOT" -B "$build_dir" -G Ninja "$@" >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)"
}
