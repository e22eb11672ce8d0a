#!/usr/bin/env python3
"""Small tool over the interface-language catalogues (Qt Linguist .ts files).

  ts_tool.py stats FILE.ts...                 messages, finished and unfinished of each catalogue
  ts_tool.py compare COMMITTED_DIR FRESH_DIR  the committed catalogues hold exactly the texts that a
                                              fresh extraction holds, all of them finished
  ts_tool.py export FILE.ts OUT.json [--all]  the unfinished messages (or all) as a numbered list
  ts_tool.py apply FILE.ts LIST.json TRANSLATIONS.json
                                              fill the messages named by number in TRANSLATIONS.json
                                              ({"12": "text", ...}) from LIST.json made by export
  ts_tool.py lint FILE.ts...                  every finished translation keeps its source's
                                              placeholders, tags and accelerator count

Messages are keyed by context, source text and disambiguation, as Qt looks them up.
"""
import json
import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%L?\d{1,2}|%n")
# Rich-text tags; "<unknown>" and the like are words in angle brackets, translated as text.
TAG = re.compile(r"</?(a|b|big|body|br|center|code|div|em|font|h[1-6]|head|hr|html|i|img|li|nobr|ol|p|pre|qt|s|small|span|strong|style|sub|sup|table|td|th|tr|tt|u|ul)(?:\s[^<>]*)?/?>", re.IGNORECASE)


def messages(root):
    for context in root.findall("context"):
        name = context.findtext("name", "")
        for message in context.findall("message"):
            yield name, message


def key(context, message):
    return (context, message.findtext("source", ""), message.findtext("comment", ""))


def is_finished(message):
    translation = message.find("translation")
    if translation is None:
        return False
    if translation.get("type") in ("unfinished", "vanished", "obsolete"):
        return False
    forms = translation.findall("numerusform")
    if forms:
        return all((form.text or "").strip() for form in forms)
    return bool((translation.text or "").strip())


def accelerators(text):
    # A lone '&' marks the accelerator; '&&' is a literal ampersand.
    return len(re.findall(r"(?<!&)&(?!&)", text.replace("&&", "")))


def problems(source, translation):
    found = []
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(translation)):
        found.append("placeholders %s -> %s" % (sorted(PLACEHOLDER.findall(source)),
                                                 sorted(PLACEHOLDER.findall(translation))))
    if sorted(t.lower() for t in TAG.findall(source)) != sorted(t.lower() for t in TAG.findall(translation)):
        found.append("tags differ")
    if accelerators(source) != accelerators(translation):
        found.append("accelerators %d -> %d" % (accelerators(source), accelerators(translation)))
    # Texts joined at run time rely on their leading and trailing blanks and line breaks.
    for side, pattern in (("leading", r"^\s*"), ("trailing", r"\s*$")):
        if re.search(pattern, source).group(0) != re.search(pattern, translation).group(0):
            found.append("%s blanks differ" % side)
    return found


def cmd_stats(paths):
    for path in paths:
        root = ET.parse(path).getroot()
        total = finished = 0
        for _, message in messages(root):
            total += 1
            finished += is_finished(message)
        print("%s: %d messages, %d finished, %d unfinished" % (path, total, finished, total - finished))
    return 0


def cmd_compare(committed_dir, fresh_dir):
    import glob
    import os
    failed = False
    paths = sorted(glob.glob(os.path.join(committed_dir, "selvane_*.ts")))
    if not paths:
        print("no catalogues in %s" % committed_dir)
        return 1
    for path in paths:
        name = os.path.basename(path)
        committed = ET.parse(path).getroot()
        fresh = ET.parse(os.path.join(fresh_dir, name)).getroot()
        have = {key(c, m): m for c, m in messages(committed)}
        want = {key(c, m) for c, m in messages(fresh)}
        missing = sorted(want - set(have))
        stale = sorted(set(have) - want)
        unfinished = sorted(k for k, m in have.items() if not is_finished(m))
        for label, keys in (("not in the catalogue", missing), ("no longer in the sources", stale),
                            ("unfinished", unfinished)):
            if keys:
                failed = True
                print("%s: %d message(s) %s, e.g.:" % (name, len(keys), label))
                for context, source, comment in keys[:10]:
                    print("    [%s] %r%s" % (context, source, " (%s)" % comment if comment else ""))
    if failed:
        print("The catalogues are not current: run scripts/translations.sh update and translate what it adds.")
        return 1
    print("%d catalogues current with the sources" % len(paths))
    return 0


def cmd_export(path, out, everything):
    root = ET.parse(path).getroot()
    rows = []
    for context, message in messages(root):
        if everything or not is_finished(message):
            row = {"id": len(rows), "context": context, "source": message.findtext("source", "")}
            if message.findtext("comment"):
                row["comment"] = message.findtext("comment")
            translation = message.find("translation")
            if translation is not None and (translation.text or "").strip():
                row["current"] = translation.text
            rows.append(row)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(rows, f, ensure_ascii=False, indent=0)
    print("%s: %d message(s) exported to %s" % (path, len(rows), out))
    return 0


def cmd_apply(path, list_path, translations_path):
    tree = ET.parse(path)
    root = tree.getroot()
    with open(list_path, encoding="utf-8") as f:
        rows = {str(r["id"]): (r["context"], r["source"], r.get("comment", "")) for r in json.load(f)}
    with open(translations_path, encoding="utf-8") as f:
        given = json.load(f)
    by_key = {key(c, m): m for c, m in messages(root)}
    applied = 0
    bad = 0
    for ident, text in given.items():
        if ident not in rows:
            print("unknown id %s" % ident)
            bad += 1
            continue
        message = by_key.get(rows[ident])
        if message is None:
            print("id %s: message no longer in %s" % (ident, path))
            bad += 1
            continue
        found = problems(rows[ident][1], text)
        if found:
            print("id %s %r: %s" % (ident, rows[ident][1][:60], "; ".join(found)))
            bad += 1
            continue
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        forms = translation.findall("numerusform")
        if forms:
            # a text for any count: every plural form of the language takes it
            for form in forms:
                form.text = text
        else:
            translation.text = text
        applied += 1
    tree.write(path, encoding="utf-8", xml_declaration=True)
    print("%s: %d translation(s) applied, %d refused" % (path, applied, bad))
    return 1 if bad else 0


def cmd_lint(paths):
    failed = 0
    for path in paths:
        root = ET.parse(path).getroot()
        for context, message in messages(root):
            if not is_finished(message):
                continue
            source = message.findtext("source", "")
            translation = message.find("translation")
            texts = [form.text or "" for form in translation.findall("numerusform")] or [translation.text or ""]
            for text in texts:
                found = problems(source, text)
                if found:
                    failed += 1
                    print("%s [%s] %r: %s" % (path, context, source[:60], "; ".join(found)))
    return 1 if failed else 0


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    command, args = argv[1], argv[2:]
    if command == "stats":
        return cmd_stats(args)
    if command == "compare" and len(args) == 2:
        return cmd_compare(*args)
    if command == "export" and len(args) in (2, 3):
        return cmd_export(args[0], args[1], len(args) == 3 and args[2] == "--all")
    if command == "apply" and len(args) == 3:
        return cmd_apply(*args)
    if command == "lint":
        return cmd_lint(args)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
