#!/usr/bin/env bash
# The static files of the dashboard page, put beside the program (css, js, imagens, load.html).
#   scripts/dashboard-web.sh npm             installs the pinned npm libraries into third_party/dashboard-web
#   scripts/dashboard-web.sh copy DEST       copies the project's own files and the libraries into DEST
# Libraries come from Debian (libjs-jquery, libjs-bootstrap4, fonts-font-awesome, libjs-chart.js,
# libjs-raphael) and npm (echarts, morris.js, pinned below); a missing one is reported and skipped, so
# the build goes on without it.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
NPM_DIR="$ROOT/third_party/dashboard-web"
ECHARTS_VERSION=5.5.1
MORRIS_VERSION=0.5.0

case "${1:-}" in
npm)
  mkdir -p "$NPM_DIR"
  if [ -f "$NPM_DIR/node_modules/echarts/package.json" ] &&
     grep -q "\"version\": \"$ECHARTS_VERSION\"" "$NPM_DIR/node_modules/echarts/package.json" &&
     [ -f "$NPM_DIR/node_modules/morris.js/package.json" ]; then
    exit 0
  fi
  npm install --prefix "$NPM_DIR" --no-save --no-audit --no-fund --ignore-scripts \
    "echarts@$ECHARTS_VERSION" "morris.js@$MORRIS_VERSION"
  ;;
copy)
  DEST="${2:?destination folder}"
  SRC="$ROOT/src/backoffice/dashboard/web"
  mkdir -p "$DEST/css" "$DEST/js" "$DEST/imagens" "$DEST/fonts"
  cp -f "$SRC/load.html" "$DEST/"
  cp -f "$SRC"/css/* "$DEST/css/"
  cp -f "$SRC"/js/* "$DEST/js/"
  cp -f "$SRC"/imagens/* "$DEST/imagens/"
  copia() { # source, destination
    if [ -f "$1" ]; then cp -f "$1" "$2"; else echo "dashboard-web: $1 not found (skipped)" >&2; fi
  }
  copia /usr/share/javascript/jquery/jquery.min.js "$DEST/js/jquery-3.2.1.min.js"
  copia /usr/share/javascript/bootstrap4/css/bootstrap.min.css "$DEST/css/bootstrap.min.css"
  copia /usr/share/javascript/bootstrap4/js/bootstrap.min.js "$DEST/js/bootstrap.min.js"
  copia /usr/share/fonts-font-awesome/css/font-awesome.css "$DEST/css/font-awesome.css"
  for f in /usr/share/fonts-font-awesome/fonts/*; do [ -f "$f" ] && cp -f "$f" "$DEST/fonts/"; done
  copia /usr/share/javascript/chart.js/chart.min.js "$DEST/js/chart.min.js"
  copia /usr/share/javascript/raphael/raphael.min.js "$DEST/js/raphael-min.js"
  copia "$NPM_DIR/node_modules/echarts/dist/echarts.min.js" "$DEST/js/echarts-all.js"
  copia "$NPM_DIR/node_modules/morris.js/morris.min.js" "$DEST/js/morris.min.js"
  copia "$NPM_DIR/node_modules/morris.js/morris.css" "$DEST/css/morris.css"
  ;;
*)
  echo "usage: $0 npm | copy DEST" >&2
  exit 2
  ;;
esac
