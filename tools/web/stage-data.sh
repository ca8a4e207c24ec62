#!/usr/bin/env bash
# Stages what the page carries: the desktop build's generated Resources, with music as Ogg Vorbis
# (a WAV that has no Ogg beside it is encoded with oggenc), and the UI's fonts cut to the
# characters the game's texts (in its resources and its code) and any typed ASCII use
# (fontTools.subset; the tables of font editors, FFTM and VTT's TSI*, are dropped).
#   stage-data.sh RESOURCES SOURCE OUT   ->  OUT/Resources, OUT/fonts
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 RESOURCES SOURCE OUT" >&2; exit 2; }
src=$1 code=$2 out=$3
log() { printf '[web] %s\n' "$*" >&2; }

rm -rf "$out/Resources" "$out/fonts"
mkdir -p "$out/fonts"
cp -r "$src" "$out/Resources"

# Music: Ogg Vorbis at quality 3 (about 110 kbit/s stereo); sound effects stay WAV (short, and
# played at once without a decoder's start-up).
find "$out/Resources/Sound/BGM" -name '*.wav' -print0 2>/dev/null | while IFS= read -r -d '' wav; do
    ogg=${wav%.wav}.ogg
    if [ ! -f "$ogg" ]; then
        oggenc -Q -q 3 -o "$ogg" "$wav" || { log "oggenc failed on $wav"; exit 1; }
    fi
    rm -f "$wav"
done

# Every character of the packaged texts, plus printable ASCII (numbers and typed text).
chars=$out/fonts/characters.txt
/usr/bin/python3 - "$out/Resources" "$code" "$chars" <<'PY'
import json, pathlib, sys
used = {chr(c) for c in range(0x20, 0x7f)}

def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)

for path in pathlib.Path(sys.argv[1]).rglob("*"):
    if not path.is_file() or path.suffix not in (".json", ".txt"):
        continue
    text = path.read_text(encoding="utf-8", errors="ignore")
    used.update(text)
    if path.suffix == ".json":
        try:
            for s in strings(json.loads(text)):
                used.update(s)
        except ValueError as error:
            sys.exit(f"{path}: not JSON ({error})")
# Texts written in the code (credits, messages, the test console).
for folder in ("apps", "engine", "framework", "game", "platform", "tools/testconsole"):
    for path in (pathlib.Path(sys.argv[2]) / folder).rglob("*"):
        if path.suffix in (".cpp", ".h") and path.is_file():
            used.update(path.read_text(encoding="utf-8", errors="ignore"))
used = sorted(c for c in used if c.isprintable() or c == " ")
pathlib.Path(sys.argv[3]).write_text("".join(used), encoding="utf-8")
PY
for font in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
            /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
            /usr/share/fonts/truetype/nanum/NanumGothic.ttf \
            /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf; do
    [ -f "$font" ] || { log "missing font $font"; exit 1; }
    /usr/bin/python3 -m fontTools.subset "$font" --text-file="$chars" --output-file="$out/fonts/$(basename "$font")" \
        --layout-features='*' --no-hinting --drop-tables+=FFTM,TSI0,TSI1,TSI2,TSI3,TSI5
done
rm -f "$chars"
date +%s.%N >"$out/stamp"
log "staged $(du -sh "$out/Resources" | cut -f1) of resources and $(du -sh "$out/fonts" | cut -f1) of fonts"
