#!/usr/bin/env python3
"""Every link of the docs stays inside the repository and resolves there.

Reads README.md and docs/*.md: each markdown link and image (inline and
reference-style), each HTML src/href, and each file name of another page
written as code (`docs/testing.md`). A relative target must name a file or
folder of the repository, must not climb out of it, and where it points into
a page (page.md#heading) the page must have that heading. Absolute paths and
file: links are refused: they name a machine, not the repository. Web links
(https:, mailto:) are not followed.

Before reading the repository it checks a small tree with one fault of each
kind, so a checker that stopped finding them fails here too.

    python3 tests/docs/links.py .
"""
import os
import re
import sys
import tempfile

FENCE = re.compile(r"^(```|~~~).*?^\1[^\n]*$", re.M | re.S)
CODE_SPAN = re.compile(r"`([^`\n]+)`")
INLINE = re.compile(r"\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+\"[^\"]*\")?\s*$", re.M)
HTML = re.compile(r"\b(?:src|href)\s*=\s*\"([^\"]*)\"")
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$", re.M)


def pages(root):
    found = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    found += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md"))
    return [p for p in found if os.path.isfile(p)]


def slugs(path):
    """The anchors a page's headings get, as the code hosts make them."""
    text = FENCE.sub("", open(path, encoding="utf-8").read())
    seen = {}
    out = set()
    for title in HEADING.findall(text):
        title = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", title)  # a link's text only
        slug = re.sub(r"[^\w\- ]", "", title.replace("`", "").lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        out.add(slug if n == 0 else f"{slug}-{n}")
    return out


def targets(text):
    """(target, kind) for every link of a page, code blocks left out."""
    text = FENCE.sub("", text)
    for m in CODE_SPAN.finditer(text):
        if m.group(1).endswith(".md") and " " not in m.group(1):
            yield m.group(1), "page named in code"
    text = CODE_SPAN.sub("", text)
    for m in INLINE.finditer(text):
        yield m.group(1), "link"
    for m in REFERENCE.finditer(text):
        yield m.group(1), "link"
    for m in HTML.finditer(text):
        yield m.group(1), "html link"


def problems(root):
    root = os.path.realpath(root)
    anchors = {}
    for page in pages(root):
        here = os.path.dirname(page)
        name = os.path.relpath(page, root)
        text = open(page, encoding="utf-8").read()
        for target, kind in targets(text):
            where = f"{name}: {kind} '{target}'"
            if target.lower().startswith("file:") or target.startswith("/"):
                yield f"{where} names a place on one machine, not in the repository"
                continue
            if SCHEME.match(target):
                continue  # a web address
            path, _, anchor = target.partition("#")
            if kind == "page named in code":
                # written from the root (docs/testing.md) or from the page's folder
                bases = [root, here]
            else:
                bases = [here]
            resolved = [os.path.realpath(os.path.join(b, path)) if path else page for b in bases]
            inside = [r for r in resolved if r == root or r.startswith(root + os.sep)]
            if not inside:
                yield f"{where} leads out of the repository"
                continue
            existing = [r for r in inside if os.path.exists(r)]
            if not existing:
                yield f"{where} names no file of the repository"
                continue
            target_page = existing[0]
            if anchor and target_page.endswith(".md"):
                if target_page not in anchors:
                    anchors[target_page] = slugs(target_page)
                if anchor not in anchors[target_page]:
                    yield f"{where}: {os.path.relpath(target_page, root)} has no heading #{anchor}"


def self_check():
    """A tree with one fault of each kind: each must be found."""
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, "docs", "images"))
        open(os.path.join(tmp, "docs", "images", "a.png"), "w").close()
        open(os.path.join(tmp, "docs", "other.md"), "w").write("# Other page\n\n## Some `code` here\n")
        readme = "\n".join([
            "[fine](docs/other.md#some-code-here) ![fine](docs/images/a.png) [web](https://example.org)",
            "[gone](docs/missing.md)",
            "![gone](docs/images/b.png)",
            "[out](../outside.md)",
            "<img src=\"/tmp/picture.png\">",
            "[anchor](docs/other.md#no-such-heading)",
            "[ref]: docs/gone-too.md",
            "Follow `design/rules.md` and `docs/other.md`.",
            "```",
            "[in a code block](not/checked.md)",
            "```",
        ])
        open(os.path.join(tmp, "README.md"), "w").write(readme + "\n")
        found = list(problems(tmp))
        expected = ["docs/missing.md", "docs/images/b.png", "../outside.md", "/tmp/picture.png",
                    "#no-such-heading", "docs/gone-too.md", "design/rules.md"]
        missed = [e for e in expected if not any(e in f for f in found)]
        extra = [f for f in found if not any(e in f for e in expected)]
        return missed, extra


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    missed, extra = self_check()
    if missed or extra:
        print("the link checker itself is wrong:", "missed", missed, "reported", extra)
        return 1
    found = list(problems(root))
    for p in found:
        print(p)
    if found:
        print(f"{len(found)} link(s) of the docs do not resolve inside the repository")
        return 1
    print(f"every link of {len(pages(root))} pages resolves inside the repository")
    return 0


if __name__ == "__main__":
    sys.exit(main())
