#!/usr/bin/env bash
# Installs the Debian packages that Selvane needs to build, run and test.
# Idempotent: it asks dpkg first and calls apt-get only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git lld
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-charts-dev libqt6opengl6-dev libgl-dev
  # Qt's own catalogues of the interface languages
  qt6-translations-l10n
  # libraries
  libfmt-dev libssl-dev libopencv-dev
  # JPEG sequence frames decoded straight into the display format
  libjpeg-dev
  # FFmpeg libraries of the MP4 (H.264) writer
  libavcodec-dev libavformat-dev libavfilter-dev libavutil-dev
  # raw frame decoding (libraw_r) and the TIFF image plugin
  libraw-dev qt6-image-formats-plugins
  # image-format oracles (tiffinfo/tiffdump, exiftool, LibRaw's tools); libtiff for the benchmark's reference
  libtiff-tools libimage-exiftool-perl libraw-bin libtiff-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3-scipy
  # the colour tools' reference conversions
  python3-colorspacious
  # xmllint checks the XML metadata documents
  libxml2-utils
  # the isolated test network, screenshots, wire checks
  iproute2 util-linux xvfb xauth x11-apps imagemagick tshark python3
  # driving the program by hand under Xvfb (keys and clicks)
  xdotool
  # the Python oracles (packed-stream library, video view)
  python3-numpy python3-opencv
  # the AVI tests: ffprobe/ffmpeg read the written files
  ffmpeg
  # fonts for the offscreen and Xvfb platforms (WenQuanYi for the Chinese, Japanese and Korean texts)
  fonts-dejavu-core fonts-wqy-microhei
  # the overlay burn-in test reads the burnt-in item texts back
  tesseract-ocr tesseract-ocr-eng
  # the update tests make a test CA and server certificates
  openssl
  # the camera journal over SSH; the tests' camera side runs an sshd in the test network only
  libssh-dev openssh-server
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# tshark asks whether non-root users may capture; the answer does not matter here
echo "wireshark-common wireshark-common/install-setuid boolean false" | $SUDO debconf-set-selections
# Installing openssh-server must not start the system's sshd (at install or at boot): with this
# file Debian's ssh.service, ssh.socket and /etc/init.d/ssh refuse to start it. Only the tests start
# an sshd, inside a camera test network namespace.
if printf '%s\n' "${missing[@]}" | grep -qx openssh-server; then
  $SUDO mkdir -p /etc/ssh
  $SUDO touch /etc/ssh/sshd_not_to_be_run
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
