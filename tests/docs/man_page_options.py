#!/usr/bin/env python3
"""The man page and the runner's --help name the same options: every option
--help lists has its entry in the man page's OPTIONS, and the man page lists
none the runner does not know.

    python3 tests/docs/man_page_options.py RUNNER packaging/gloomberry.6
"""
import re
import subprocess
import sys


def help_options(runner):
    text = subprocess.run([runner, "--help"], check=True, capture_output=True, text=True).stdout
    # An option's line starts with two spaces and the option.
    return set(re.findall(r"^  (--[a-z][a-z-]*)", text, re.M))


def man_options(page):
    text = open(page, encoding="utf-8").read()
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", text, re.M | re.S)
    if not section:
        sys.exit("FAILED: %s has no OPTIONS section" % page)
    # Each entry is a .TP paragraph whose tag line is .B or .BI with the option, dashes escaped.
    tags = re.findall(r"^\.TP\n\.BI? (\S+)", section.group(1), re.M)
    return {t.replace("\\-", "-") for t in tags}


def main():
    runner, page = sys.argv[1], sys.argv[2]
    in_help, in_man = help_options(runner), man_options(page)
    if not in_help:
        sys.exit("FAILED: --help lists no options")
    missing, unknown = sorted(in_help - in_man), sorted(in_man - in_help)
    if missing:
        print("FAILED: the man page lacks " + ", ".join(missing), file=sys.stderr)
    if unknown:
        print("FAILED: the man page lists options --help does not: " + ", ".join(unknown), file=sys.stderr)
    if missing or unknown:
        sys.exit(1)
    print("the man page and --help list the same %d options" % len(in_help))


if __name__ == "__main__":
    main()
