#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the project builds, runs and tests with.
# Only the missing ones are installed; running it again changes nothing.
set -euo pipefail

PACKAGES=(
  # build
  g++ cmake ninja-build ccache pkg-config make
  # the layout of changed C++ lines (.ci/run, scripts/check-format.sh)
  clang-format
  # Qt 6
  qt6-base-dev qt6-base-dev-tools libqt6sql6 libgl-dev
  # Qt's own texts (standard buttons of the message boxes) in Portuguese
  qt6-translations-l10n
  # the notice window's and the HTML dashboard's embedded web view (optional in the build: CMake option
  # TAVIL_WEBENGINE); the classic dashboard's charts
  qt6-webengine-dev qt6-charts-dev
  # the programs' own PDF viewer (DANFE, receipts, boletos, reports): Qt PDF and its view widget
  qt6-pdf-dev
  # Firebird 3
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server firebird3.0-common
  # XML, signatures, crypto, net
  libxml2-dev libxml2-utils libxmlsec1-dev libxmlsec1-openssl xmlsec1 libssl-dev libcurl4-openssl-dev
  nlohmann-json3-dev libhiredis-dev zlib1g-dev libzint-dev libqrencode-dev libofx-dev libcpp-httplib-dev
  # certificates on PKCS#11 tokens (A3); a software token for the tests
  libp11-dev softhsm2
  # raw printing (CUPS client library)
  libcups2-dev
  # zip files (spreadsheet exports, zip routines)
  libzip-dev
  # tests
  libgtest-dev libgmock-dev redis-server xvfb fonts-dejavu-core
  # a private print scheduler for the raw printing tests (cupsd, lpadmin)
  cups-daemon cups-client
  # report tests: PDF text, page sizes and page images; benchmarks
  poppler-utils libbenchmark-dev
  # reading bar and QR codes back from rendered pages (DANFE and GNRE guide tests)
  zbar-tools
  # icons of the forms' buttons (legacy PNGs of the Adwaita theme; CC-BY-SA 3.0 / LGPL-3)
  adwaita-icon-theme
  # the desktop's default applications (browser, spreadsheets, mail compose window) and opener
  xdg-utils
  # libraries of the dashboard page (the pinned npm ones: scripts/dashboard-web.sh); headless Chromium and
  # node for the page's tests
  libjs-jquery libjs-bootstrap4 fonts-font-awesome libjs-chart.js libjs-raphael chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
# npm may come with a node.js of another source, whose package conflicts with Debian's npm: the command is
# what counts.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  "$(dirname "$0")/dashboard-web.sh" npm || echo "dashboard-web: npm libraries not installed" >&2
  exit 0
fi

echo "Instalando pacotes: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# The tests start their own Firebird server process: the system service stays off (the package then
# makes a random SYSDBA password of its own without asking).
echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections 2>/dev/null || true
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
"$(dirname "$0")/dashboard-web.sh" npm || echo "dashboard-web: npm libraries not installed" >&2
