#!/usr/bin/env python3
"""Texts that reach tr() or translate() through a variable, and that the catalogues lack.

  unmarked_texts.py CATALOGUE.ts SOURCE...    (or @LIST for a file that names the sources)

lupdate extracts the text of tr("...") and translate("context", "...") only when it is written
there; a call on anything else (tr(row.tip), tr(captions[i]), tr(label_of(key))) is looked up at
run time with a text that lupdate never saw, unless that text is marked where it is written
(QT_TR_NOOP, QT_TRANSLATE_NOOP with the context the call looks up). Such a text shows in English
in every language.

For each such call the check follows the argument to where its texts are written, in the same
source as far as it can: a constant or table (its initializer, every assignment), a range-for
variable (its range), a function of the file (its body), a parameter (the arguments of the calls
of its function, in the file or else in the other sources). The string literals found there are
taken row by row (the innermost braces): a row that holds a marked literal is marked (its other
literals are keys); a row without one fails unless every text of it is in the catalogue under the
context the call looks up (a text that the forms or another call put there). A marked literal
must be in the catalogue under that context too (a mark under another class's context is looked
up in vain).

Prints one line for each text that fails, and exits 1 when there is one.
"""
import json
import re
import sys
import xml.etree.ElementTree as ET

MARKS = re.compile(r"\b(QT_TR_NOOP|QT_TR_NOOP_UTF8|QT_TRANSLATE_NOOP|QT_TRANSLATE_NOOP3|QT_TR_N_NOOP"
                   r"|QT_TRANSLATE_N_NOOP)\s*\(")
CALL = re.compile(r"(?:\b(\w+)\s*::\s*|(?:\.|->)\s*|(?<![\w:.>]))\b(tr|translate)\s*\(")
IDENT = re.compile(r"[A-Za-z_]\w*")
SKIP = {
    "const", "char", "auto", "static", "constexpr", "int", "unsigned", "bool", "QString", "QStringLiteral",
    "QLatin1String", "QLatin1StringView", "QByteArray", "std", "size_t", "uint32_t", "int32_t", "true", "false",
    "nullptr", "this", "sizeof", "static_cast", "reinterpret_cast", "const_cast", "return", "new", "i", "j", "n",
}
# Functions whose result is their argument's text.
WRAPPERS = {"qPrintable", "qUtf8Printable", "toUtf8", "toLatin1", "constData", "data", "c_str", "toStdString",
            "QByteArray", "QString", "QStringLiteral", "QLatin1String", "QLatin1StringView", "fromLatin1",
            "fromUtf8", "static_cast", "value", "at"}


TOKENS = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.DOTALL)


def strip_comments(text):
    """The text with comments blanked (line breaks kept), string and character literals kept."""
    return TOKENS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)) if m.group(0)[0] == "/" else m.group(0), text)


ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", "\"": "\"", "'": "'", "0": "\0", "a": "\a"}


def unescape(body):
    return re.sub(r"\\(x[0-9a-fA-F]+|[0-7]{1,3}|.)", lambda m: ESCAPES.get(
        m.group(1), chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x"
        else chr(int(m.group(1), 8)) if m.group(1)[0].isdigit() else m.group(1)), body)


class Source:
    def __init__(self, path, text):
        self.path = path
        self.code = strip_comments(text)
        # string literals: (start, end, text); adjacent ones are one text
        self.literals = []
        for m in re.finditer(r"(?:u8|L|u|U)?\"((?:[^\"\\\n]|\\.)*)\"(?:\s*\"((?:[^\"\\\n]|\\.)*)\")*", self.code):
            parts = re.findall(r"\"((?:[^\"\\\n]|\\.)*)\"", m.group(0))
            self.literals.append((m.start(), m.end(), unescape("".join(parts))))
        # what in the code is a literal, so that searches skip them
        self.bare = list(self.code)
        for start, end, _ in self.literals:
            self.bare[start:end] = "\"" + "_" * (end - start - 2) + "\""
        self.bare = "".join(self.bare)
        self.marked = {}  # literal start -> context given by the mark (None: the class's)
        for m in MARKS.finditer(self.bare):
            close = self.matching(m.end() - 1)
            inside = [lit for lit in self.literals if m.end() <= lit[0] < close]
            if m.group(1).startswith("QT_TRANSLATE"):
                if len(inside) >= 2:
                    self.marked[inside[1][0]] = inside[0][2]
            elif inside:
                self.marked[inside[0][0]] = None

    def line(self, pos):
        return self.code.count("\n", 0, pos) + 1

    def matching(self, open_pos):
        """Position of the bracket closing the one at open_pos (len(code) when unbalanced)."""
        pairs = {"(": ")", "[": "]", "{": "}"}
        stack = []
        for i in range(open_pos, len(self.bare)):
            c = self.bare[i]
            if c in pairs:
                stack.append(pairs[c])
            elif c in ")]}":
                if stack and stack[-1] == c:
                    stack.pop()
                if not stack:
                    return i
        return len(self.bare)

    def args(self, open_pos):
        """The argument spans of the call whose '(' is at open_pos."""
        close = self.matching(open_pos)
        spans, depth, start = [], 0, open_pos + 1
        for i in range(open_pos + 1, close):
            c = self.bare[i]
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
            elif c == "<" and re.match(r"\w", self.bare[i - 1:i]):
                depth += 0
            elif c == "," and depth == 0:
                spans.append((start, i))
                start = i + 1
        if self.bare[start:close].strip():
            spans.append((start, close))
        return spans

    def blocks(self):
        """Spans of the function bodies: outermost braces that are not a namespace, class or
        initializer."""
        if hasattr(self, "_blocks"):
            return self._blocks
        found = []
        i = 0
        while True:
            j = self.bare.find("{", i)
            if j < 0:
                break
            head = self.bare[max(0, j - 300):j]
            if re.search(r"\b(namespace(\s+[\w:]+)?|(class|struct|union|enum)\s+[\w:]+[^;{}()]*|extern\s+\"_*\")\s*$",
                         head):
                i = j + 1
                continue
            close = self.matching(j)
            if re.search(r"\)\s*(const\s*)?(noexcept\s*)?(override\s*)?(->\s*[\w:<>*& ]+)?$", head) or \
                    re.search(r"\)\s*:\s*[^;{}]*$", head) or re.search(r"\)\s*(const\s*)?[^;{}()]*\}\s*$", head):
                found.append((j, close))
                i = close + 1
            else:
                i = j + 1
        self._blocks = found
        return found

    def enclosing_block(self, pos):
        for start, end in self.blocks():
            if start < pos < end:
                return start, end
        return None

    def function_name_of(self, block):
        cache = self.__dict__.setdefault("_names", {})
        if block not in cache:
            cache[block] = self._function_name_of(block)
        return cache[block]

    def _function_name_of(self, block):
        # the definition's head: from the end of what comes before it
        start = max(0, block[0] - 2000)
        head = self.bare[start:block[0]]
        cut, depth = -1, 0  # the last ';' or '}' outside parentheses (a default "= {}" is inside)
        for k in range(len(head) - 1, -1, -1):
            c = head[k]
            if c == ")":
                depth += 1
            elif c == "(":
                depth -= 1
            elif c in ";}" and depth == 0:
                cut = k
                break
        start += cut + 1
        head = head[cut + 1:]
        # its name: the first "name(" (a constructor's initializers come after it)
        m = re.search(r"((?:\w+\s*::\s*)*)(~?\w+)\s*\(", head)
        if not m:
            return "", "", None
        return m.group(1).replace(" ", ""), m.group(2), start + m.end() - 1

    def context_at(self, pos):
        """The class whose tr() a bare call at pos is: the class of the method around it."""
        block = self.enclosing_block(pos)
        if block:
            qualifier, _, _ = self.function_name_of(block)
            if qualifier:
                return qualifier.rstrip(":").split("::")[-1]
        # an inline method of a class in a header
        best = None
        for m in re.finditer(r"\b(?:class|struct)\s+(?:\w+\s+)?(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{", self.bare):
            if m.end() <= pos < self.matching(m.end() - 1):
                best = m.group(1)
        return best


class Scanner:
    def __init__(self, sources, catalogue):
        self.sources = sources
        self.catalogue = catalogue  # {(context, text)}
        self.contexts = {c for c, _ in catalogue}
        self.texts = {t for _, t in catalogue}
        self.failures = []

    def in_catalogue(self, context, text):
        if context in self.contexts:
            return (context, text) in self.catalogue
        return text in self.texts  # a context the check cannot name: any will do

    def calls(self, src):
        for m in CALL.finditer(src.bare):
            qualifier, name = m.group(1), m.group(2)
            if name == "translate" and qualifier not in ("QCoreApplication", "QApplication", "QGuiApplication") \
                    and not re.search(r"\bqApp\s*->\s*$", src.bare[max(0, m.start() - 10):m.start() + 2]):
                continue
            before = src.bare[max(0, m.start() - 40):m.start()]
            # the declaration or definition of a tr() of its own
            if re.search(r"\b(QString|static|inline)\s*$", before) or re.search(r"\bQString\s+\w+::\s*$", before):
                continue
            spans = src.args(m.end() - 1)
            if name == "tr":
                if not spans:
                    continue
                text_span = spans[0]
                context = qualifier if qualifier and qualifier not in ("QObject",) else src.context_at(m.start())
            else:
                if len(spans) < 2:
                    continue
                text_span = spans[1]
                context_lits = [l for l in src.literals if spans[0][0] <= l[0] < spans[0][1]]
                context = context_lits[0][2] if context_lits and \
                    src.bare[spans[0][0]:spans[0][1]].strip().startswith("\"") else None
            arg = src.bare[text_span[0]:text_span[1]].strip()
            if re.fullmatch(r"(?:(?:u8|L|u|U)?\"_*\"\s*)+", arg):
                continue  # a literal: lupdate has it
            yield m.start(), context, text_span

    # ---- following an expression to its literals ----------------------------------------------

    def rows_of_span(self, src, start, end):
        """The literals written in [start, end), grouped by their innermost braces."""
        rows = {}
        for lit in src.literals:
            if start <= lit[0] < end:
                owner = (start, end)
                depth_start = start
                # innermost '{' before the literal whose match closes after it
                k = lit[0]
                while True:
                    k = src.bare.rfind("{", depth_start, k)
                    if k < 0:
                        break
                    if src.matching(k) > lit[0]:
                        owner = (k, src.matching(k))
                        break
                rows.setdefault(owner, []).append(lit)
        return rows

    def variable_spans(self, src, name, scope_start, scope_end, outside_functions=False):
        """What the variable `name` is made of in [scope_start, scope_end): the range of a range-for
        over it, its initializer, the right side of each assignment to it."""
        spans = []
        region = src.bare[scope_start:scope_end]
        inside = (lambda pos: any(a < pos < b for a, b in src.blocks())) if outside_functions else (lambda pos: False)
        for m in re.finditer(r"\bfor\s*\(", region):
            open_pos = scope_start + m.end() - 1
            close = src.matching(open_pos)
            head = src.bare[open_pos + 1:close]
            colon = re.search(r"(?<!:):(?!:)", head)
            if colon and re.search(r"\b%s\b" % re.escape(name), head[:colon.start()]):
                spans.append((open_pos + 1 + colon.end(), close))
        for m in re.finditer(r"\b%s\s*((?:\[[^\]]*\]\s*)*)(=(?!=)\s*)?(\{)?" % re.escape(name), region):
            pos = scope_start + m.start()
            if src.bare[pos - 1:pos] == "." or src.bare[pos - 2:pos] == "->" or inside(pos):
                continue
            if m.group(3):
                open_pos = scope_start + m.end() - 1
                spans.append((open_pos, src.matching(open_pos) + 1))
            elif m.group(2):
                start = end = scope_start + m.end()
                depth = 0
                while end < len(src.bare):
                    c = src.bare[end]
                    if c in "([{":
                        depth += 1
                    elif c in ")]}":
                        if depth == 0:
                            break
                        depth -= 1
                    elif c in ";," and depth == 0:
                        break
                    end += 1
                spans.append((start, end))
        return spans

    def function_bodies(self, src, name):
        spans = []
        for m in re.finditer(r"\b%s\s*\(" % re.escape(name), src.bare):
            close = src.matching(m.end() - 1)
            body = re.match(r"\s*(const\s*)?(noexcept\s*)?\{", src.bare[close + 1:close + 60])
            if body:
                open_pos = close + 1 + body.end() - 1
                spans.append((open_pos, src.matching(open_pos) + 1))
        return spans

    def parameter_sources(self, src, name, near, seen):
        """The arguments given for parameter `name` of the lambda or function around `near`."""
        block = src.enclosing_block(near)
        if not block:
            return []
        heads = []  # (callee name, '(' of the parameter list, its body span or None)
        for m in re.finditer(r"\b(\w+)\s*=\s*\[[^\]]*\]\s*\(", src.bare[block[0]:near]):
            open_pos = block[0] + m.end() - 1
            body = src.bare.find("{", src.matching(open_pos))
            if body >= 0 and body < near < src.matching(body):
                heads.append((m.group(1), open_pos, (block[0], block[1])))
        _, function, open_pos = src.function_name_of(block)
        if open_pos is not None:
            heads.append((function, open_pos, None))
        for callee, open_pos, within in heads:
            params = [src.bare[a:b] for a, b in src.args(open_pos)]
            index = next((i for i, p in enumerate(params)
                          if re.search(r"\b%s\s*(=.*)?$" % re.escape(name), p.strip())), None)
            if index is None:
                continue
            if (src.path, callee, index) in seen:
                return []
            seen.add((src.path, callee, index))
            found = []
            others = [src] if within else [src] + [s for s in self.sources if s is not src]
            for other in others:
                lo, hi = within if within else (0, len(other.bare))
                for m in re.finditer(r"(?<![\w:])(?:\w+\s*(?:::|\.|->)\s*)?\b%s\s*\(" % re.escape(callee),
                                     other.bare[lo:hi]):
                    call_open = lo + m.end() - 1
                    if other is src and call_open == open_pos:
                        continue
                    spans = other.args(call_open)
                    if index < len(spans):
                        found.append((other, spans[index][0], spans[index][1]))
                if found:
                    break
            return found
        return []

    def rows(self, src, start, end, depth=0, seen=None):
        """[(source, [literal...])] of the texts the expression [start, end) can take."""
        seen = set() if seen is None else seen
        if depth > 4:
            return []
        found = []
        # the arguments of a function of the file are its input, not what it gives
        inputs = []
        for m in IDENT.finditer(src.bare[start:end]):
            call = re.match(r"\s*\(", src.bare[start + m.end():])
            if call and m.group(0) not in WRAPPERS and self.function_bodies(src, m.group(0)):
                open_pos = start + m.end() + call.end() - 1
                inputs.append((open_pos, src.matching(open_pos)))
        own = {owner: literals for owner, literals in self.rows_of_span(src, start, end).items()
               if not any(a < literals[0][0] < b for a, b in inputs)}
        for literals in own.values():
            found.append((src, literals))
        expr = src.bare[start:end]
        text_rows = [owner for owner in own if owner != (start, end)]
        i = 0
        for m in IDENT.finditer(expr):
            if m.start() < i:
                continue
            if any(a < start + m.start() < b for a, b in text_rows):
                continue  # a key of a row of texts
            name = m.group(0)
            pos = start + m.start()
            prev = src.bare[max(0, pos - 2):pos]
            if name in SKIP or prev.endswith(".") or prev == "->":
                continue
            nxt = re.match(r"\s*\(", src.bare[pos + len(name):])
            if nxt:
                if name in WRAPPERS:
                    continue
                key = (src.path, "f", name)
                if key in seen:
                    continue
                seen.add(key)
                bodies = self.function_bodies(src, name)
                if bodies:
                    i = src.matching(pos + len(name) + nxt.end() - 1) + 1 - start
                    for a, b in bodies:
                        found += self.rows(src, a, b, depth + 1, seen)
                continue
            block = src.enclosing_block(pos)
            key = (src.path, "v", name, block)
            if key in seen:
                continue
            seen.add(key)
            # the function's own variable, else a parameter, else a constant of the file
            spans = self.variable_spans(src, name, *block) if block else []
            if not spans:
                params = self.parameter_sources(src, name, pos, seen)
                for other, a, b in params:
                    found += self.rows(other, a, b, depth + 1, seen)
                if params:
                    continue
                spans = self.variable_spans(src, name, 0, len(src.bare), outside_functions=True)
            for a, b in spans:
                found += self.rows(src, a, b, depth + 1, seen)
        return found

    def scan(self):
        """One line for each text that fails, at the first call that takes it."""
        reported = set()
        for src in self.sources:
            for pos, context, (start, end) in self.calls(src):
                where = "%s:%d" % (src.path, src.line(pos))
                for source, literals in self.rows(src, start, end):
                    texts = [lit for lit in literals if lit[2].strip()]
                    marked = [lit for lit in texts if lit[0] in source.marked]
                    for lit in marked or texts:
                        if (source.path, lit[0], context) in reported:
                            continue
                        if context and self.in_catalogue(context, lit[2]) or not context and lit[2] in self.texts:
                            continue
                        reported.add((source.path, lit[0], context))
                        if marked and (source.marked[lit[0]] or context) == context:
                            self.failures.append("%s:%d: %s is marked, but not in the catalogue under [%s] (%s): "
                                                 "run scripts/translations.sh update" % (
                                source.path, source.line(lit[0]), json.dumps(lit[2], ensure_ascii=False), context,
                                where))
                        elif marked:
                            given = source.marked[lit[0]]
                            self.failures.append("%s:%d: %s is marked under %s, but %s looks it up under [%s]" % (
                                source.path, source.line(lit[0]), json.dumps(lit[2], ensure_ascii=False),
                                "[%s]" % given if given else "the context of its class", where, context))
                        else:
                            self.failures.append("%s:%d: %s is not marked, and %s looks it up under [%s]" % (
                                source.path, source.line(lit[0]), json.dumps(lit[2], ensure_ascii=False), where,
                                context or "?"))
        return self.failures


def read_catalogue(path):
    root = ET.parse(path).getroot()
    return {(c.findtext("name", ""), m.findtext("source", "")) for c in root.findall("context")
            for m in c.findall("message")}


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    paths = []
    for arg in argv[2:]:
        if arg.startswith("@"):
            with open(arg[1:], encoding="utf-8") as f:
                paths += [line.strip() for line in f if line.strip()]
        else:
            paths.append(arg)
    sources = []
    for path in paths:
        if path.endswith((".cpp", ".h")):
            with open(path, encoding="utf-8", errors="replace") as f:
                sources.append(Source(path, f.read()))
    failures = Scanner(sources, read_catalogue(argv[1])).scan()
    for line in failures:
        print(line)
    if failures:
        print("%d text(s) reach tr() or translate() through a variable without a catalogue entry: mark them with "
              "QT_TR_NOOP or QT_TRANSLATE_NOOP (the context the call looks up) where they are written, then run "
              "scripts/translations.sh update." % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
