#!/usr/bin/env python3
"""The check for texts that reach tr() or translate() through a variable, on a small made-up source:
each way a text can get there unmarked is found, and what is marked (or written in the call, or in
the catalogue by another road) passes."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unmarked_texts  # noqa: E402

SOURCE = r'''
#include "Dialog.h"

namespace {

const char* const kTitle = "Form title";  // the form puts it in the catalogue
const QString kDrive = QStringLiteral("Plain drive");

// keys and texts: only the texts are marked
const char* label_of(const char* key)
{
    static const std::pair<const char*, const char*> labels[] = {
        {"rs", QT_TRANSLATE_NOOP("Dialog", "Marked\nlabel")},
        {"ti", "Plain\nlabel"},
    };
    for (const auto& [k, text] : labels)
        if (std::strcmp(k, key) == 0)
            return text;
    return "";
}

} // namespace

void Dialog::retranslate()
{
    const struct {
        QWidget* widget;
        const char* tip;
    } tips[] = {
        { first, QT_TR_NOOP("Marked tip") },
        { second, "Plain tip" },  /* "Commented" */
    };
    for (const auto& t : tips)
        t.widget->setToolTip(tr(t.tip));
    static const char* const captions[] = { QT_TRANSLATE_NOOP("Other", "Under another context") };
    caption->setText(tr(captions[0]));
    caption->setText(tr("Written in the call"));
    setWindowTitle(tr(kTitle));
    setWindowTitle(tr(qPrintable(kDrive)));
    caption->setText(tr(label_of("rs")));
    show_text(QT_TR_NOOP("Passed marked"));
    show_text("Passed plain");
    const auto button = [&](const char* text) { return new QPushButton(tr(text)); };
    button(QT_TR_NOOP("Lambda marked"));
    button("Lambda plain");
    caption->setText(QCoreApplication::translate("Other", captions[0]));
}

void Dialog::show_text(const char* text)
{
    caption->setText(tr(text));
}
'''

CATALOGUE = '''<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="de">
<context><name>Dialog</name>
%s
</context>
<context><name>Other</name>
<message><source>Under another context</source><translation>x</translation></message>
</context>
</TS>
''' % "\n".join("<message><source>%s</source><translation>x</translation></message>" % text for text in (
    "Marked tip", "Written in the call", "Form title", "Passed marked", "Lambda marked", "Marked\nlabel"))


class UnmarkedTextsTest(unittest.TestCase):
    def scan(self, source):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Dialog.cpp")
            with open(path, "w", encoding="utf-8") as f:
                f.write(source)
            catalogue = os.path.join(folder, "selvane_de.ts")
            with open(catalogue, "w", encoding="utf-8") as f:
                f.write(CATALOGUE)
            sources = [unmarked_texts.Source(path, source)]
            failures = unmarked_texts.Scanner(sources, unmarked_texts.read_catalogue(catalogue)).scan()
            return [line.replace(folder + os.sep, "") for line in failures]

    def test_each_unmarked_text_is_found_once_and_the_marked_ones_pass(self):
        failures = self.scan(SOURCE)
        found = sorted(line.split(": ", 1)[1].split(" is ")[0] for line in failures)
        # (a row without a mark is taken whole: its key "ti" with it)
        self.assertEqual(found, sorted(['"Plain tip"', '"Under another context"', '"Passed plain"',
                                        '"Lambda plain"', '"Plain drive"', '"Plain\\nlabel"', '"ti"']),
                         "\n".join(failures))
        # each line names where the text is written and the call that looks it up
        def line_of(text):
            return SOURCE[:SOURCE.index(text)].count("\n") + 1
        plain_tip = next(line for line in failures if '"Plain tip"' in line)
        self.assertTrue(plain_tip.startswith("Dialog.cpp:%d: " % line_of('"Plain tip"')), plain_tip)
        self.assertIn("Dialog.cpp:%d looks it up under [Dialog]" % line_of("tr(t.tip)"), plain_tip)
        self.assertIn("marked under [Other]", next(line for line in failures if "another context" in line))

    def test_a_source_whose_texts_are_all_marked_passes(self):
        marked = SOURCE
        for plain, mark in (('"Plain tip"', 'QT_TR_NOOP("Marked tip")'), ('"Passed plain"', 'QT_TR_NOOP("Passed marked")'),
                            ('"Lambda plain"', 'QT_TR_NOOP("Lambda marked")'),
                            ('QStringLiteral("Plain drive")', 'QStringLiteral(QT_TR_NOOP("Form title"))'),
                            ('"Plain\\nlabel"', 'QT_TRANSLATE_NOOP("Dialog", "Marked\\nlabel")'),
                            ('QT_TRANSLATE_NOOP("Other", "Under another context")',
                             'QT_TRANSLATE_NOOP("Dialog", "Marked tip")'),
                            ('translate("Other", captions[0])', 'translate("Dialog", captions[0])')):
            self.assertIn(plain, marked)
            marked = marked.replace(plain, mark)
        self.assertEqual(self.scan(marked), [])


if __name__ == "__main__":
    unittest.main()
