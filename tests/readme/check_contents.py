"""The README's contents at its top: every link to a place in the README
leads to one of its headings, and every section and subsection is linked.

Anchors are made as the README's renderer makes them: the heading's text in
lower case, without its punctuation (hyphens and underscores kept), blanks
turned to hyphens, and -1, -2... after a name that came before.

    python3 check_contents.py README.md
"""
import re
import sys


def headings(lines):
    """The level, text and anchor of each heading outside code blocks."""
    found, seen, fence = [], {}, False
    for line in lines:
        if line.startswith("```"):
            fence = not fence
            continue
        match = re.match(r"(#{1,6}) (.*)$", line)
        if fence or not match:
            continue
        text = match.group(2).strip()
        anchor = re.sub(r"[^\w\- ]", "", text.lower()).replace(" ", "-")
        count = seen.get(anchor, 0)
        seen[anchor] = count + 1
        found.append((len(match.group(1)), text, anchor if count == 0 else f"{anchor}-{count}"))
    return found


def main(path):
    with open(path, encoding="utf-8") as readme:
        lines = readme.read().split("\n")
    found = headings(lines)
    anchors = {anchor for _, _, anchor in found}
    prose, fence = [], False
    for line in lines:
        if line.startswith("```"):
            fence = not fence
        elif not fence:
            prose.append(line)
    links = set(re.findall(r"\]\(#([^)]*)\)", "\n".join(prose)))
    faults = [f"a link to #{link} leads to no heading" for link in sorted(links - anchors)]
    faults += [f"the contents do not link '{text}' (#{anchor})"
               for level, text, anchor in found if level >= 2 and anchor not in links]
    for fault in faults:
        print(f"{path}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
