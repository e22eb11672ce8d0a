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
const char* const kLooked = "Translate plain";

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
    caption->setText(QCoreApplication::translate("Dialog", kLooked));
}

void Dialog::show_note(const char* note)
{
    caption->setText(tr(note));
}

void Dialog::show_text(const char* text)
{
    caption->setText(tr(text));
}
'''

# Another file of the program: it passes a text to a function of the dialog's file.
OTHER = r'''
void Window::open_dialog() { dialog->show_note("Note from another file"); }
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
    def scan(self, source, other=OTHER, shown=False):
        with tempfile.TemporaryDirectory() as folder:
            catalogue = os.path.join(folder, "selvane_de.ts")
            with open(catalogue, "w", encoding="utf-8") as f:
                f.write(CATALOGUE)
            sources = [unmarked_texts.Source(os.path.join(folder, name), text)
                       for name, text in (("Dialog.cpp", source), ("Window.cpp", other))]
            scanner = unmarked_texts.Scanner(sources, unmarked_texts.read_catalogue(catalogue))
            failures = unmarked_texts.ShownScan(scanner).scan() if shown else scanner.scan()
            return [line.replace(folder + os.sep, "") for line in failures]

    def test_each_unmarked_text_is_found_once_and_the_marked_ones_pass(self):
        failures = self.scan(SOURCE)
        found = sorted(line.split(": ", 1)[1].split(" is ")[0] for line in failures)
        # (a row without a mark is taken whole: its key "ti" with it)
        self.assertEqual(found, sorted(['"Plain tip"', '"Under another context"', '"Passed plain"',
                                        '"Lambda plain"', '"Plain drive"', '"Plain\\nlabel"', '"ti"',
                                        '"Translate plain"', '"Note from another file"']),
                         "\n".join(failures))
        # each line names where the text is written and the call that looks it up
        def line_of(text):
            return SOURCE[:SOURCE.index(text)].count("\n") + 1
        plain_tip = next(line for line in failures if '"Plain tip"' in line)
        self.assertTrue(plain_tip.startswith("Dialog.cpp:%d: " % line_of('"Plain tip"')), plain_tip)
        self.assertIn("Dialog.cpp:%d looks it up under [Dialog]" % line_of("tr(t.tip)"), plain_tip)
        self.assertIn("marked under [Other]", next(line for line in failures if "another context" in line))
        self.assertTrue(next(line for line in failures if "another file" in line).startswith("Window.cpp:2: "))

    def test_a_source_whose_texts_are_all_marked_passes(self):
        marked = SOURCE
        for plain, mark in (('"Plain tip"', 'QT_TR_NOOP("Marked tip")'), ('"Passed plain"', 'QT_TR_NOOP("Passed marked")'),
                            ('"Lambda plain"', 'QT_TR_NOOP("Lambda marked")'),
                            ('QStringLiteral("Plain drive")', 'QStringLiteral(QT_TR_NOOP("Form title"))'),
                            ('"Plain\\nlabel"', 'QT_TRANSLATE_NOOP("Dialog", "Marked\\nlabel")'),
                            ('QT_TRANSLATE_NOOP("Other", "Under another context")',
                             'QT_TRANSLATE_NOOP("Dialog", "Marked tip")'),
                            ('translate("Other", captions[0])', 'translate("Dialog", captions[0])'),
                            ('"Translate plain"', 'QT_TRANSLATE_NOOP("Dialog", "Marked tip")')):
            self.assertIn(plain, marked)
            marked = marked.replace(plain, mark)
        other = OTHER.replace('"Note from another file"', 'QT_TRANSLATE_NOOP("Dialog", "Marked tip")')
        self.assertEqual(self.scan(marked, other), [])

    def test_texts_shown_without_tr_and_logs_in_the_interface_language_are_found(self):
        failures = self.scan(SHOWN, SHOWN_OTHER, shown=True)
        found = sorted(line.split(": ", 1)[1].split(" is shown")[0] if " is shown" in line
                       else line.split(": logs ")[1].split(",")[0] for line in failures)
        self.assertEqual(found, sorted([
            '"Shown plain"', '"Status plain"', '"Through a parameter"', '"Box title"', '"Asker plain"',
            '"Tab plain"', '"Returned plain"', '"Button plain"',
            "tr (Dialog.cpp:%d)" % line_in(SHOWN, 'tr("Logged translated")'),
            "tr (Dialog.cpp:%d)" % line_in(SHOWN, 'QString why = tr("Why")'),
            "errorString (Dialog.cpp:%d)" % line_in(SHOWN, "<< file.errorString()"),
            "shown (Dialog.cpp:%d)" % line_in(SHOWN, "<< text.shown"),
            "errorString (Window.cpp:%d)" % line_in(SHOWN_OTHER, "xml.errorString()"),
            "tr (Dialog.cpp:%d)" % line_in(SHOWN, 'tr("Failure")')]), "\n".join(failures))

    def test_texts_through_tr_or_not_words_and_english_logs_pass(self):
        clean = SHOWN
        for plain in ('QStringLiteral("Shown plain")', 'QStringLiteral("Status plain")',
                      'QStringLiteral("Through a parameter")', 'QStringLiteral("Box title")', '"Asker plain"',
                      'QStringLiteral("Tab plain")', 'QStringLiteral("Returned plain")', 'QStringLiteral("Button plain")'):
            clean = clean.replace(plain, 'tr(%s)' % plain.replace("QStringLiteral(", "")[:-1]
                                  if plain.startswith("QString") else "tr(%s)" % plain)
        for logged, english in (('tr("Logged translated")', 'KX_LOG::sourceText(say)'),
                                ('KX_LOG_WARN() << why;', 'KX_LOG_WARN() << KX_LOG::sourceText(make_why);'),
                                ("<< file.errorString()", "<< KX_LOG::errorName(file.error())"),
                                ("<< text.shown", "<< text.logged"), ("<< error;", "<< logged;"),
                                ('note_failure(tr("Failure"))', 'note_failure(QStringLiteral("Plain failure"))')):
            self.assertIn(logged, clean)
            clean = clean.replace(logged, english)
        self.assertEqual(self.scan(clean, SHOWN_OTHER, shown=True), [])


def line_in(source, text):
    return source[:source.index(text)].count("\n") + 1


SHOWN = r'''
void Dialog::set_status(const QString& text)
{
    status_label->setText(text);
}

QString Dialog::caption_text()
{
    return QStringLiteral("Returned plain");
}

void Dialog::note_failure(const QString& why)
{
    KX_LOG_WARN() << why;
}

void Dialog::update(int ms, QFile& file, const KX_LOG::UserText& text)
{
    caption->setText(QStringLiteral("Shown plain"));
    const QString status = QStringLiteral("Status plain");
    label->setText(status);
    set_status(QStringLiteral("Through a parameter"));
    QMessageBox::warning(this, QStringLiteral("Box title"), tr("Box text"));
    explorer_asker->showError(this, tr("Asker title"), "Asker plain");
    tabs->setTabText(0, QStringLiteral("Tab plain"));
    heading->setText(caption_text());
    auto* button = new QPushButton(QStringLiteral("Button plain"), this);
    // not words, not shown, or the same in every language
    time->setText(QStringLiteral("%1 ms").arg(ms));
    dash->setText(QStringLiteral("-"));
    filter->setText("*.xml");
    title->setText(QStringLiteral("Selvane"));
    button->setObjectName(QStringLiteral("Object name"));
    named->setText(settings.value(QStringLiteral("Settings key")).toString());
    const auto say = [&] { return tr("Said"); };
    KX_LOG_WARN() << "Logged plain" << tr("Logged translated");
    const auto make_why = [&] { return tr("Why"); };
    const QString why = tr("Why");
    KX_LOG_WARN() << why;
    box(why);
    KX_LOG_ERROR() << "Unable to open" << file.errorString();
    KX_LOG_ERROR() << "Unable to open" << text.shown;
    QString error;
    QString logged;
    parse_listing(file, &error, &logged);
    KX_LOG_ERROR() << error;
    note_failure(tr("Failure"));
}
'''

SHOWN_OTHER = r'''
bool parse_listing(QFile& file, QString* error, QString* logged)
{
    QXmlStreamReader xml(&file);
    *error = xml.errorString();
    *logged = KX_LOG::errorName(xml);
    return false;
}
'''


if __name__ == "__main__":
    unittest.main()
