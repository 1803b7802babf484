#!/usr/bin/env python3
"""Makes the font the game ships: a subset of Noto Sans CJK JP holding every character of the
game's texts, tables and labels, plus ASCII, kana, Japanese punctuation, full-width forms and the
2,965 first-level kanji of JIS X 0208 (the common kanji every Japanese font set starts with).

Two steps, so that a build only pays for the subset when the characters change:
  charset  scans the sources and assets and writes the character list (left untouched, with its
           old time stamp, when the characters are the same);
  subset   runs pyftsubset on that list, writes the license beside the font and prints the
           font's size and character count.
Only the standard library is used here; pyftsubset and ttx come from Debian's fonttools.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SOURCE_SUFFIXES = (".cpp", ".h")
ASSET_SUFFIXES = (".json", ".txt", ".csv")
UNICODE_ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
RANGES = [
    (0x20, 0x7E),  # ASCII
    (0x3000, 0x303F),  # Japanese punctuation and symbols
    (0x3041, 0x309F),  # hiragana
    (0x30A0, 0x30FF),  # katakana
    (0x31F0, 0x31FF),  # small katakana
    (0xFF01, 0xFF9F),  # full-width ASCII and half-width katakana
]


def first_level_kanji():
    """JIS X 0208 rows 16 to 47 (EUC-JP lead bytes 0xB0 to 0xCF)."""
    out = set()
    for lead in range(0xB0, 0xD0):
        for trail in range(0xA1, 0xFF):
            try:
                out.add(bytes([lead, trail]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    return out


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def file_characters(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".json"):
        text = "".join(json_strings(json.loads(text)))
    elif path.endswith(SOURCE_SUFFIXES):
        # Literals may spell a character as an escape.
        text += "".join(chr(int(m.group(1) or m.group(2), 16)) for m in UNICODE_ESCAPE.finditer(text))
    return {c for c in text if ord(c) >= 0xA0 and not 0xD800 <= ord(c) <= 0xDFFF}


def scanned_files(roots):
    for root in roots:
        for folder, _, names in os.walk(root):
            for name in sorted(names):
                suffixes = ASSET_SUFFIXES if os.path.basename(root) == "assets" else SOURCE_SUFFIXES
                if name.endswith(suffixes):
                    yield os.path.join(folder, name)


def charset(args):
    chars = first_level_kanji()
    for lo, hi in RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    for path in scanned_files(args.roots):
        chars.update(file_characters(path))
    text = "".join(sorted(chars)) + "\n"
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


def subset(args):
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    partial = args.out + ".part"
    subprocess.run([args.pyftsubset, args.source, "--font-number=%d" % args.face, "--text-file=" + args.chars,
                    "--name-IDs=*", "--output-file=" + partial], check=True)
    tables = subprocess.run([args.ttx, "-q", "-t", "cmap", "-t", "name", "-o", "-", partial], check=True,
                            capture_output=True, text=True).stdout
    root = ElementTree.fromstring(tables)
    codes = {int(m.get("code"), 16) for m in root.iter("map") if m.get("code")}
    notice = next((r.text.strip() for r in root.iter("namerecord")
                   if r.get("nameID") == "0" and r.get("platformID") == "3"), "")
    with open(args.license_template, encoding="utf-8") as f:
        license_text = f.read()
    with open(args.license_out, "w", encoding="utf-8") as f:
        f.write("%s: a subset of %s (face %d), made with pyftsubset.\n%s\n\n%s" %
                (os.path.basename(args.out), os.path.basename(args.source), args.face, notice, license_text))
    os.replace(partial, args.out)
    size = os.path.getsize(args.out)
    print("font subset %s: %.2f MB, %d characters" % (os.path.basename(args.out), size / 1e6, len(codes)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    steps = parser.add_subparsers(dest="step", required=True)
    c = steps.add_parser("charset")
    c.add_argument("--out", required=True)
    c.add_argument("roots", nargs="+", help="source folders (.cpp, .h) and the assets folder (.json, .txt, .csv)")
    s = steps.add_parser("subset")
    s.add_argument("--pyftsubset", required=True)
    s.add_argument("--ttx", required=True)
    s.add_argument("--source", required=True)
    s.add_argument("--face", type=int, default=0)
    s.add_argument("--chars", required=True)
    s.add_argument("--out", required=True)
    s.add_argument("--license-template", required=True)
    s.add_argument("--license-out", required=True)
    args = parser.parse_args()
    (charset if args.step == "charset" else subset)(args)


if __name__ == "__main__":
    sys.exit(main())
