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

It also finds a literal shown to the user that never passes tr(): the text given to a widget, a
window title, a tip, a tab, a message box or an asker's box, written there or reaching it through a
variable, a parameter or a function of the file as above (numbers, placeholders, units, paths and
the texts of KEEP pass); and a log line made from a text in the interface language: a tr() or
translate() result, or one of Qt's error texts (errorString()), in the line or in a variable it
logs (its value, what a call wrote through its address, what the calls of the file pass for a
parameter), unless it goes through its English form (KX_LOG::sourceText, userText(...).logged,
KX_LOG::errorName).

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

    def called(self):
        """The names this source calls (or declares) with an argument list."""
        if not hasattr(self, "_called"):
            self._called = set(re.findall(r"(\w+)\s*\(", self.bare))
        return self._called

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

    def parameter_sources(self, src, name, near, seen, local=False):
        """The arguments given for parameter `name` of the lambda or function around `near` (by the
        calls of this source only, when local)."""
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
            others = [src] if within or local else [src] + [s for s in self.sources if s is not src and callee in s.called()]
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
            for other, a, b in self.variable_sources(src, name, pos, seen):
                found += self.rows(other, a, b, depth + 1, seen)
        return found

    def variable_sources(self, src, name, pos, seen):
        """[(source, start, end)] of what the variable `name` at pos is made of: the function's own
        variable, else a parameter (the arguments of its calls), else a constant of the file."""
        block = src.enclosing_block(pos)
        key = (src.path, "v", name, block)
        if key in seen:
            return []
        seen.add(key)
        spans = self.variable_spans(src, name, *block) if block else []
        if not spans:
            params = self.parameter_sources(src, name, pos, seen)
            if params:
                return params
            spans = self.variable_spans(src, name, 0, len(src.bare), outside_functions=True)
        return [(src, a, b) for a, b in spans]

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


# ---- texts shown without tr(), and log lines in the interface language ---------------------------

# Calls that show their arguments to the user: name -> the shown arguments' indices (None: all).
SHOWN = {
    "setText": None, "setWindowTitle": None, "setToolTip": None, "setStatusTip": None, "setWhatsThis": None,
    "setPlaceholderText": None, "setTitle": None, "setLabelText": None, "setInformativeText": None,
    "setDetailedText": None, "setTabText": [1], "setTabToolTip": [1], "addTab": [-1], "insertTab": [-1],
    "setItemText": [1], "setHeaderLabels": None, "setHorizontalHeaderLabels": None,
    "setVerticalHeaderLabels": None, "showMessage": [0], "setWindowIconText": None, "setButtonText": [1],
    "setOkButtonText": None, "setCancelButtonText": None, "setIconText": None, "setSuffix": None,
    "setPrefix": None, "setSpecialValueText": None, "setFormat": None, "addMenu": [-1], "addAction": [0, 1],
    "addText": [0], "addSimpleText": [0],
}
# Static functions and constructors that show their arguments: (qualifier, name) -> indices.
SHOWN_QUALIFIED = {
    ("QMessageBox", "information"): [1, 2], ("QMessageBox", "warning"): [1, 2],
    ("QMessageBox", "critical"): [1, 2], ("QMessageBox", "question"): [1, 2], ("QMessageBox", "about"): [1, 2],
    ("QInputDialog", "getText"): [1, 2], ("QInputDialog", "getInt"): [1, 2], ("QInputDialog", "getDouble"): [1, 2],
    ("QInputDialog", "getItem"): [1, 2], ("QInputDialog", "getMultiLineText"): [1, 2],
    ("QFileDialog", "getOpenFileName"): [1], ("QFileDialog", "getOpenFileNames"): [1],
    ("QFileDialog", "getSaveFileName"): [1], ("QFileDialog", "getExistingDirectory"): [1],
}
CONSTRUCTED = {"QMessageBox": [1, 2], "QLabel": [0], "QPushButton": [0, 1], "QCheckBox": [0], "QRadioButton": [0],
               "QGroupBox": [0], "QAction": [0, 1], "QMenu": [0], "QTableWidgetItem": [0], "QListWidgetItem": [0], "QStandardItem": [0]}
SHOWN_CALL = re.compile(r"\b(%s)\s*\(" % "|".join(sorted(set(SHOWN) | {n for _, n in SHOWN_QUALIFIED})))
QUALIFIER = re.compile(r"(\w+)\s*::\s*$")
# The program's own message boxes: an asker's boxes show every text they are given.
ASKER_CALL = re.compile(r"\b\w*[Aa]sker\w*(?:\s*\(\s*\))?(?:\s*::\s*instance\s*\(\s*\))?\s*(?:->|\.)\s*"
                        r"(?:show\w*|tell\w*|confirm\w*|warn|about)\s*\(")
CONSTRUCTOR = re.compile(r"\b(%s)\s*(?:\w+\s*)?[({](?!\s*[)}])" % "|".join(CONSTRUCTED))
# Calls whose literal argument is shown as it is, or marked for the catalogues.
PASS_THROUGH = {"QStringLiteral", "QString", "QLatin1String", "QLatin1StringView", "fromLatin1", "fromUtf8",
                "arg", "QStringList", "QStringView", "u8", "append", "prepend"}
TRANSLATED = {"tr", "translate", "QT_TR_NOOP", "QT_TR_NOOP_UTF8", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3",
              "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP", "qtTrId", "trUtf8"}
UNITS = {"ms", "us", "µs", "ns", "s", "fps", "px", "b", "kb", "mb", "gb", "tb", "kib", "mib", "gib", "hz", "khz",
         "mhz", "db", "mm", "x", "bit", "bits", "bpp", "iso", "ev", "k", "m", "g", "h", "min", "sec", "deg", "°",
         "na", "n/a", "ok", "id", "ip", "rgb", "rgba", "yuv", "hex", "dec", "rw", "ro"}
# Texts that stay as they are in every language, and why.
KEEP = {
    "Selvane": "the program's name",
    "Pyrel LR": "the name of the camera's long-record feature, a product name",
    "TervikMedia": "the volume label proposed for a camera medium: written to the medium, not a text of the interface",
    "yy:ddd:hh:mm:ss.mmm": "the layout of the time value it stands for until the first frame",
    "VT": "the name of the recording controls' video-trigger line, as the camera's connector names it",
}
# Log calls: the macros and Qt's own.
LOG_CALL = re.compile(r"\b(?:KX_LOG_(?:TRACE|DEBUG|INFO|WARN|ERROR|FATAL)\s*\(\s*\)|KX_LOG_AT\s*\(|"
                      r"q(?:Debug|Info|Warning|Critical)\s*\()")
STATEMENT_PART = re.compile(r"[^;()\[\]{}]*")
# What the interface language reaches: a catalogue's text, and Qt's error texts.
IN_LANGUAGE = re.compile(r"(?:\b(\w+)\s*::\s*|(?:\.|->)\s*|(?<![\w:.>]))\b(tr|translate|errorString)\s*\(")
# Ways to the English form of a shown text.
ENGLISH = {"sourceText", "userText", "plainText", "errorName"}


def is_words(text):
    """Whether a literal reads as words for the user (not a number, a placeholder, a unit, a path or a
    file pattern)."""
    text = re.sub(r"<[^<>]*>|&\w+;|\*?\.\w+\b|%L?\d+|%n|%[-+ #0]*\d*(?:\.\d+)?[hlLqjzt]*[diouxXfFeEgGcsp%]", " ", text)
    words = re.findall(r"[^\W\d_][\w'.\-/]*", text)
    words = [w for w in words if not re.search(r"[/\\*]|\.\w+$|^\.|://", w) and w.lower().strip(".") not in UNITS]
    return any(sum(c.isalpha() for c in w) >= 2 for w in words)


class ShownScan:
    """Literals that reach the user's eyes without passing tr(), and log lines made from translated texts."""

    def __init__(self, scanner):
        self.scanner = scanner
        self.failures = []
        self.reported = set()

    def enclosing_calls(self, src, start, end, pos):
        """The names of the calls around pos inside [start, end), innermost first ('' for a bracket
        without a name: a group, a list, a lambda's braces)."""
        names = []
        k = pos
        while True:
            k = max(src.bare.rfind("(", start, k), src.bare.rfind("{", start, k))
            if k < start:
                return names
            if src.matching(k) > pos:
                m = re.search(r"(\w+)\s*(?:<[^<>()]*>\s*)?$", src.bare[max(start, k - 80):k])
                names.append(m.group(1) if m and src.bare[k] == "(" else "")
            # (a closed bracket before pos holds nothing of it)

    def shown_literals(self, src, start, end, depth, seen):
        """[(source, literal)] shown as they are by the expression [start, end)."""
        found = []
        for lit in src.literals:
            if start <= lit[0] < end:
                names = self.enclosing_calls(src, start, end, lit[0])
                if any(n in TRANSLATED for n in names):
                    continue
                if all(n in PASS_THROUGH or n == "" for n in names):
                    found.append((src, lit))
        if depth >= 3:
            return found
        expr = src.bare[start:end]
        for m in IDENT.finditer(expr):
            name, pos = m.group(0), start + m.start()
            if name in SKIP or name in PASS_THROUGH or name in TRANSLATED:
                continue
            before = src.bare[max(0, pos - 2):pos]
            after = re.match(r"\s*(\(|\.|->|\[|::|<)?", src.bare[pos + len(name):])
            if before.endswith(".") or before.endswith("->") or before.endswith("::") or \
                    after.group(1) not in (None, "("):
                continue
            if any(n not in PASS_THROUGH and n != "" for n in self.enclosing_calls(src, start, end, pos)):
                continue
            if after.group(1) == "(":
                key = (src.path, "f", name)
                if key in seen:
                    continue
                seen.add(key)
                for a, b in self.scanner.function_bodies(src, name):
                    for r in re.finditer(r"\breturn\b", src.bare[a:b]):
                        r_start = a + r.end()
                        r_end = src.bare.find(";", r_start, b)
                        if r_end > 0:
                            found += self.shown_literals(src, r_start, r_end, depth + 1, seen)
                continue
            for other, a, b in self.scanner.variable_sources(src, name, pos, seen):
                found += self.shown_literals(other, a, b, depth + 1, seen)
        return found

    def shown_arguments(self, src):
        """(position, [argument span]) of each call that shows its arguments."""
        for m in SHOWN_CALL.finditer(src.bare):
            name = m.group(1)
            qualifier = QUALIFIER.search(src.bare, max(0, m.start() - 40), m.start())
            qualifier = qualifier.group(1) if qualifier else None
            if (qualifier, name) in SHOWN_QUALIFIED:
                indices = SHOWN_QUALIFIED[(qualifier, name)]
            elif name in SHOWN and not qualifier:
                indices = SHOWN[name]
            else:
                continue
            before = src.bare[max(0, m.start() - 40):m.start()]
            if re.search(r"\b(void|QString|int|bool|static|virtual)\s*[\w:]*\s*$", before):
                continue  # its declaration or definition
            spans = src.args(m.end() - 1)
            yield m.start(), [spans[i] for i in (indices if indices is not None else range(len(spans)))
                              if -len(spans) <= i < len(spans)]
        for m in ASKER_CALL.finditer(src.bare):
            yield m.start(), src.args(m.end() - 1)
        for m in CONSTRUCTOR.finditer(src.bare):
            spans = src.args(m.end() - 1)
            yield m.start(), [spans[i] for i in CONSTRUCTED[m.group(1)] if -len(spans) <= i < len(spans)]

    def scan_shown(self, src):
        for pos, spans in self.shown_arguments(src):
            for start, end in spans:
                for source, lit in self.shown_literals(src, start, end, 0, set()):
                    if not is_words(lit[2]) or lit[2] in KEEP or (source.path, lit[0]) in self.reported:
                        continue
                    self.reported.add((source.path, lit[0]))
                    self.failures.append("%s:%d: %s is shown (%s:%d) without tr()" % (
                        source.path, source.line(lit[0]), json.dumps(lit[2], ensure_ascii=False), src.path,
                        src.line(pos)))

    def definitions(self, src, callee):
        """(source, '(' of the parameters, body span) of each definition of the function callee, in
        src or else in the sources that name it."""
        for other in [src] + [o for o in self.scanner.sources if o is not src and callee in o.called()]:
            found = []
            for m in re.finditer(r"\b%s\s*\(" % re.escape(callee), other.bare):
                close = other.matching(m.end() - 1)
                body = re.match(r"\s*(const\s*)?(noexcept\s*)?\{", other.bare[close + 1:close + 60])
                if body:
                    open_pos = close + 1 + body.end() - 1
                    found.append((other, m.end() - 1, (open_pos, other.matching(open_pos))))
            if found:
                return found
        return []

    def out_parameter_spans(self, src, name, block_start, limit):
        """What a function given &name (f(..., &name)) writes to it: the right side of `*param = ...`
        in its definition."""
        spans = []
        for m in re.finditer(r"&\s*%s\b" % re.escape(name), src.bare[block_start:limit]):
            pos = block_start + m.start()
            k = pos
            while True:
                k = src.bare.rfind("(", block_start, k)
                if k < 0 or src.matching(k) > pos:
                    break
            callee = re.search(r"(\w+)\s*$", src.bare[max(0, k - 80):k]) if k >= 0 else None
            if not callee:
                continue
            index = next((i for i, (a, b) in enumerate(src.args(k)) if a <= pos < b), None)
            for other, open_pos, (a, b) in self.definitions(src, callee.group(1)):
                params = other.args(open_pos)
                if index is None or index >= len(params):
                    continue
                param = re.search(r"(\w+)\s*(=.*)?$", other.bare[params[index][0]:params[index][1]].strip())
                if not param:
                    continue
                for w in re.finditer(r"\*\s*%s\s*=(?!=)" % re.escape(param.group(1)), other.bare[a:b]):
                    w_end = other.bare.find(";", a + w.end(), b)
                    if w_end > 0:
                        spans.append((other, a + w.end(), w_end))
        return spans

    def translated_parts(self, src, start, end, depth, seen, limit=None):
        """Positions in [start, end) (or where it takes its values before limit) of a text in the
        interface language."""
        limit = start if limit is None else limit
        found = []
        expr = src.bare[start:end]
        for m in IN_LANGUAGE.finditer(expr):
            qualifier, name = m.group(1), m.group(2)
            if name == "translate" and qualifier not in ("QCoreApplication", "QApplication", "QGuiApplication"):
                continue
            calls = self.enclosing_calls(src, start, end, start + m.start(2))
            if any(n in ENGLISH or n not in PASS_THROUGH | WRAPPERS | {""} for n in calls):
                continue  # the English form, or what a call takes (a dialog's caption), not the value
            block = src.enclosing_block(start + m.start())
            if name == "errorString" and block and "SourceLanguageScope" in src.bare[block[0]:start + m.start()]:
                continue  # the error was made while the catalogues stood aside: it is English
            found.append((src, start + m.start(2)))
        if depth >= 2:
            return found
        for m in IDENT.finditer(expr):
            name, pos = m.group(0), start + m.start()
            if name in SKIP:
                continue
            before = src.bare[max(0, pos - 2):pos]
            after = re.match(r"\s*(\(|\.\s*\w+|->|\[|::|<)?", src.bare[pos + len(name):])
            if before.endswith(".") or before.endswith("->") or before.endswith("::"):
                if name == "shown":
                    found.append((src, pos))
                continue
            if after.group(1) is not None and not re.fullmatch(r"\.\s*(arg|trimmed|simplified|left|mid|right)",
                                                                after.group(1)):
                continue
            if any(n in ENGLISH for n in self.enclosing_calls(src, start, end, pos)):
                continue
            block = src.enclosing_block(pos)
            key = (src.path, name, block)
            if not block or key in seen:
                continue
            seen.add(key)
            # what it was given before the log line: its value, what a call wrote through its address,
            # else (a parameter) what the calls of this file pass
            spans = [(src, a, b) for a, b in self.scanner.variable_spans(src, name, *block) if a < limit]
            spans += [span for span in self.out_parameter_spans(src, name, block[0], limit)]
            if not spans:
                spans = self.scanner.parameter_sources(src, name, pos, seen, local=True)
            for other, a, b in spans:
                found += self.translated_parts(other, a, b, depth + 1, seen, limit if other is src else b)
        return found

    def scan_logs(self, src):
        for m in LOG_CALL.finditer(src.bare):
            end = m.end()
            while True:  # the statement's end: the first ';' outside brackets
                stop = STATEMENT_PART.match(src.bare, end)
                end = stop.end()
                if end >= len(src.bare) or src.bare[end] == ";":
                    break
                end = src.matching(end) + 1 if src.bare[end] in "([{" else end + 1
            for source, pos in self.translated_parts(src, m.end(), end, 0, set()):
                if (source.path, pos, src.path, m.start()) in self.reported:
                    continue
                self.reported.add((source.path, pos, src.path, m.start()))
                word = IDENT.match(source.bare, pos).group(0)
                self.failures.append("%s:%d: logs %s (%s:%d), which is in the interface language: log its English "
                                     "form (KX_LOG::userText(...).logged, sourceText)" % (
                                         src.path, src.line(m.start()), word, source.path, source.line(pos)))

    def scan(self):
        for src in self.scanner.sources:
            self.scan_shown(src)
            self.scan_logs(src)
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
    scanner = Scanner(sources, read_catalogue(argv[1]))
    failures = scanner.scan()
    for line in failures:
        print(line)
    if failures:
        print("%d text(s) reach tr() or translate() through a variable without a catalogue entry: mark them with "
              "QT_TR_NOOP or QT_TRANSLATE_NOOP (the context the call looks up) where they are written, then run "
              "scripts/translations.sh update." % len(failures))
    shown = ShownScan(scanner).scan()
    for line in shown:
        print(line)
    if shown:
        print("%d text(s) shown without tr() or logged in the interface language: pass a text for the user "
              "through tr() (or, when it is the same in every language, add it to KEEP with the reason), and log "
              "the English form." % len(shown))
    return 1 if failures or shown else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
