#!/usr/bin/env python3
"""Every link of README.md and doc/*.md points at a file that exists, and a link with a
#fragment at a heading of that file (or of the same file), as GitHub names headings: lower
case, punctuation dropped, blanks as hyphens, a repeated heading numbered -1, -2, ...

    python3 tools/lint/doc_links.py SOURCE_DIR
"""
import pathlib
import re
import sys

LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(([^()\s]+)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose(text):
    """The lines outside fenced and indented code blocks, with their numbers."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if fenced or line.startswith("    ") and not line.lstrip().startswith(("-", "|", "*")):
            continue
        # Inline code holds no link.
        yield number, re.sub(r"`[^`]*`", lambda m: m.group(0) if "](" not in m.group(0) else "", line)


def slug(heading):
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text
    text = text.replace("`", "").lower()
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def anchors(path):
    seen = {}
    for _, line in prose(path.read_text(encoding="utf-8")):
        match = HEADING.match(line)
        if not match:
            continue
        name = slug(match.group(2))
        count = seen.get(name, 0)
        seen[name] = count + 1
        yield name if count == 0 else f"{name}-{count}"


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    documents = [root / "README.md", *sorted((root / "doc").glob("*.md"))]
    broken = []
    checked = 0
    for document in documents:
        for number, line in prose(document.read_text(encoding="utf-8")):
            for target in LINK.findall(line):
                if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                    continue  # another site, mailto:
                checked += 1
                path, _, fragment = target.partition("#")
                file = (document.parent / path).resolve() if path else document
                where = f"{document.relative_to(root)}:{number}: {target}"
                if not file.exists():
                    broken.append(f"{where}: no such file")
                elif fragment and file.suffix == ".md" and fragment not in set(anchors(file)):
                    broken.append(f"{where}: no such heading in {file.relative_to(root)}")
    for line in broken:
        print(line)
    print(f"{checked} links in {len(documents)} documents, {len(broken)} broken")
    return 1 if broken or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
