#!/usr/bin/env bash
# compare-report-pdfs.sh BEFORE_DIR AFTER_DIR: holds two folders of report PDFs (made by the
# report-pdfs tool) against each other by their text. Each PDF gets its text beside it
# (pdftotext -layout, NAME.txt; made again when the PDF is newer), and the texts of the same name
# are compared line by line. Since a chart's curves and bars are no text, every page is also drawn
# (pdftoppm, grey, PICTURE_DPI dots per inch; the checksum of each page kept in NAME.pages) and the
# pictures compared. Prints identical/different/missing for every file, an excerpt of each text
# difference, the number of text lines compared and of lines that differ, and the number of
# pages whose pictures differ.
# Exit status: 0 when every file is in both folders with the same text, 1 otherwise, 2 on misuse.
set -euo pipefail

if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 BEFORE_DIR AFTER_DIR" >&2
  exit 2
fi
command -v pdftotext >/dev/null || { echo "pdftotext is missing (apt-get install poppler-utils)" >&2; exit 2; }
before=$1
after=$2
EXCERPT_LINES=${EXCERPT_LINES:-20}
PICTURE_DPI=${PICTURE_DPI:-72}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

text_of() {
  local pdf=$1 txt=${1%.pdf}.txt
  if [ ! -f "$txt" ] || [ "$pdf" -nt "$txt" ]; then
    pdftotext -layout "$pdf" "$txt"
  fi
  printf '%s' "$txt"
}

# One checksum line per page.
pictures_of() {
  local pdf=$1 sums=${1%.pdf}.pages
  if [ ! -f "$sums" ] || [ "$pdf" -nt "$sums" ]; then
    rm -f "$work"/page*
    pdftoppm -r "$PICTURE_DPI" -gray "$pdf" "$work/page"
    for page in "$work"/page*; do md5sum <"$page" | cut -d' ' -f1; done >"$sums"
  fi
  printf '%s' "$sums"
}

names=$( (ls -- "$before"; ls -- "$after") | grep '\.pdf$' | sort -u || true)
if [ -z "$names" ]; then
  echo "no PDF in $before or $after" >&2
  exit 1
fi

files=0 same=0 different=0 missing=0 lines=0 differing=0 pages=0 pictures=0
while IFS= read -r name; do
  files=$((files + 1))
  for dir in "$before" "$after"; do
    if [ ! -f "$dir/$name" ]; then
      echo "MISSING    $name (not in $dir)"
      missing=$((missing + 1))
      continue 2
    fi
  done
  old=$(text_of "$before/$name")
  new=$(text_of "$after/$name")
  count=$(wc -l <"$old")
  lines=$((lines + count))
  changed=$(diff --old-line-format='<%L' --new-line-format='>%L' --unchanged-line-format='' \
    "$old" "$new" | wc -l || true)
  old_pages=$(pictures_of "$before/$name")
  new_pages=$(pictures_of "$after/$name")
  page_count=$(wc -l <"$old_pages")
  pages=$((pages + page_count))
  # The pages (numbered from 1) whose pictures differ, or that only one of the two has.
  drawn=$(diff <(nl -ba "$old_pages") <(nl -ba "$new_pages") | awk '/^[<>]/ {print $2}' | sort -nu |
    paste -sd, - || true)
  if [ "$changed" -eq 0 ] && [ -z "$drawn" ]; then
    echo "identical  $name ($count lines, $page_count pages)"
    same=$((same + 1))
    continue
  fi
  different=$((different + 1))
  if [ "$changed" -ne 0 ]; then
    echo "DIFFERENT  $name ($changed of $count lines differ)"
    { diff -u "$old" "$new" || true; } | sed -n "3,$((EXCERPT_LINES + 2))p" | sed 's/^/    /'
    differing=$((differing + changed))
  else
    echo "DIFFERENT  $name (text identical)"
  fi
  if [ -n "$drawn" ]; then
    echo "    pictures differ on page(s) $drawn"
    pictures=$((pictures + $(tr ',' '\n' <<<"$drawn" | wc -l)))
  fi
done <<<"$names"

echo
echo "$files files: $same identical, $different different, $missing missing"
echo "$lines text lines compared, $differing differing lines"
echo "$pages pages drawn and compared, $pictures differing pages"
[ "$different" -eq 0 ] && [ "$missing" -eq 0 ]
