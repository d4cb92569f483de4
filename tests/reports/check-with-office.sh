#!/usr/bin/env bash
# The exports of the hand-worked reports opened with real programs, by hand:
# runs the check labelled "office" (LibreOffice reads the spreadsheet and the
# word-processor file, tests/reports/tst_office.cpp), keeps what it wrote and
# converted, turns the documents into pictures (poppler-utils) and, when
# chromium is installed, takes a picture of the web page:
#   tests/reports/check-with-office.sh [BUILD_DIR]
# Prints the folders to look in.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
folders=$(MONVELA_KEEP_OFFICE=1 MONVELA_REQUIRE_OFFICE=1 QT_QPA_PLATFORM=offscreen \
  "$build/tests/reports_tst_office" 2>&1 | tee /dev/stderr | sed -n 's/^QINFO.*) //p')
for folder in $folders; do
  (cd "$folder" &&
    timeout 300 soffice --headless "-env:UserInstallation=file://$folder/profile" \
      --convert-to pdf --outdir pdf Documento.Doc Hoja.Xls > /dev/null 2>&1 &&
    pdftoppm -r 70 -png pdf/Documento.pdf pdf/documento &&
    pdftoppm -r 70 -png pdf/Hoja.pdf pdf/hoja)
  if command -v chromium > /dev/null; then
    timeout 120 chromium --headless --no-sandbox --disable-gpu \
      --screenshot="$folder/pagina.png" --window-size=900,2300 \
      "file://$folder/Pagina.Html" > /dev/null 2>&1 || true
  fi
  echo "$folder"
done
