// The interface-language catalogues: every catalogue holds the same messages, every message is
// translated, and no translation loses or adds a placeholder, a tag or an accelerator.

#include "TranslationCatalogue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <set>
#include <utility>

namespace {

using selvane_test::Catalogue;
using selvane_test::CatalogueMessage;

// Each entry serves three times: as the XX in the file name selvane_XX.ts, as the language
// attribute expected inside that file, and as the suffix of the generated test's name, where
// GoogleTest accepts no hyphen.
const char* const kLanguages[] = { "zh_CN", "zh_TW", "fr", "de", "ja", "ko", "ru", "es" };

// A file that can't be read still gives a Catalogue, with its error set, so callers check error
// before they trust the messages.
Catalogue catalogue_of(const QString& language)
{
    return selvane_test::read_catalogue(
        QDir(QStringLiteral(SELVANE_TRANSLATIONS_DIR)).filePath(QStringLiteral("selvane_%1.ts").arg(language)));
}

// Sorting makes the comparison ignore word order but keep repeats: "%1 %1" differs from "%1".
// Lower case makes <B> equal <b>; "%L1" becomes "%l1" and so still differs from "%1".
QStringList sorted_matches(const QString& text, const QRegularExpression& pattern, int group = 0)
{
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured(group).toLower();
    found.sort();
    return found;
}

QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%L?\\d{1,2}|%n"));
    return sorted_matches(text, pattern);
}

#define TAG_NAMES "a|b|big|body|br|center|code|div|em|font|h[1-6]|head|hr|html|i|img|li|nobr|ol|p|pre|qt|s|small|span|strong|style|sub|sup|table|td|th|tr|tt|u|ul"

// Only the tag's name is captured, so attributes and the spelling of "<br/>" or "<br />" don't
// matter. Opening and closing tags count alike: "<b>x</b>" gives b twice, and losing either one
// shows.
QStringList tags(const QString& text)
{
    // Rich-text tags only: "<unknown>" and the like are words in angle brackets, translated as text.
    static const QRegularExpression pattern(QStringLiteral("</?(" TAG_NAMES ")(?:\\s[^<>]*)?/?>"),
        QRegularExpression::CaseInsensitiveOption);
    return sorted_matches(text, pattern, 1);
}

// A lone '&' marks the accelerator; '&&' is an ampersand shown as such.
int accelerators(QString text)
{
    // The pairs go first, or each would count as two accelerators: "Save && Exit" gives 0,
    // "Speichern & Beenden" gives 1.
    text.remove(QStringLiteral("&&"));
    return static_cast<int>(text.count(QLatin1Char('&')));
}

// What a translation must keep of its source; empty when it keeps it all.
QString broken(const CatalogueMessage& message)
{
    QStringList faults;
    // Both lists go into one arg() call because they hold markers such as "%1" themselves; a
    // second chained arg() would replace those instead of the %2 meant for it.
    if (placeholders(message.source) != placeholders(message.translation))
        faults << QStringLiteral("placeholders %1 -> %2")
                      .arg(placeholders(message.source).join(QLatin1Char(' ')),
                          placeholders(message.translation).join(QLatin1Char(' ')));
    if (tags(message.source) != tags(message.translation))
        faults << QStringLiteral("tags %1 -> %2")
                      .arg(tags(message.source).join(QLatin1Char(' ')), tags(message.translation).join(QLatin1Char(' ')));
    // Only the number is compared, since a translation may choose another letter.
    if (accelerators(message.source) != accelerators(message.translation))
        faults << QStringLiteral("accelerators %1 -> %2")
                      .arg(accelerators(message.source))
                      .arg(accelerators(message.translation));
    return faults.join(QStringLiteral("; "));
}

std::string describe(const CatalogueMessage& message, const QString& fault = {})
{
    return QStringLiteral("[%1] \"%2\" -> \"%3\"%4")
        .arg(message.context, message.source.left(70), message.translation.left(70),
            fault.isEmpty() ? QString() : QStringLiteral(": ") + fault)
        .toStdString();
}

class CatalogueTest : public ::testing::TestWithParam<const char*> { };

TEST_P(CatalogueTest, EveryMessageIsTranslatedAndKeepsWhatTheProgramFillsIn)
{
    const QString language = QString::fromLatin1(GetParam());
    const Catalogue catalogue = catalogue_of(language);
    ASSERT_TRUE(catalogue.error.isEmpty()) << catalogue.error.toStdString();
    EXPECT_EQ(catalogue.language, language);
    // Without a minimum size, a catalogue with no messages would pass the loop below unnoticed.
    ASSERT_GT(catalogue.messages.size(), 1000u) << "the program has more texts than that";

    // The counters run on past the 10 and 20 printed failures, so the checks at the end still
    // report the full totals.
    int unfinished = 0;
    int faulty = 0;
    for (const CatalogueMessage& message : catalogue.messages) {
        if (!message.finished) {
            if (++unfinished <= 10)
                ADD_FAILURE() << "unfinished " << describe(message);
            continue;
        }
        // Each plural form is checked against the source by itself, as message.translation holds
        // just the first. A singular form that drops "%n" therefore counts as faulty.
        for (const QString& text : message.forms.isEmpty() ? QStringList { message.translation } : message.forms) {
            CatalogueMessage form = message;
            form.translation = text;
            const QString fault = broken(form);
            if (!fault.isEmpty() && ++faulty <= 20)
                ADD_FAILURE() << describe(form, fault);
        }
    }
    EXPECT_EQ(unfinished, 0);
    EXPECT_EQ(faulty, 0);
}

TEST_P(CatalogueTest, HoldsTheSameMessagesAsTheGermanCatalogue)
{
    // A message's identity is its context, source and disambiguation. The \x04 between the last
    // two keeps "ab" with no comment apart from "a" with comment "b". Being a set, it doesn't show
    // duplicates.
    const auto keys = [](const Catalogue& catalogue) {
        std::set<std::pair<QString, QString>> set;
        for (const CatalogueMessage& message : catalogue.messages)
            set.emplace(message.context, message.source + QLatin1Char('\x04') + message.comment);
        return set;
    };
    const Catalogue reference = catalogue_of(QStringLiteral("de"));
    const Catalogue catalogue = catalogue_of(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(reference.error.isEmpty() && catalogue.error.isEmpty());
    // Equality fails both for a message that is missing and for one that the German catalogue
    // lacks.
    EXPECT_EQ(keys(catalogue), keys(reference));
}

INSTANTIATE_TEST_SUITE_P(Languages, CatalogueTest, ::testing::ValuesIn(kLanguages),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The checks themselves, on made-up messages: each fault is seen, and what is allowed passes.
TEST(CatalogueChecks, SeeEachKindOfFault)
{
    struct Row {
        const char* source;
        const char* translation;
        bool sound;
    };
    // Swapped placeholders pass, because a language may need another word order; a dropped "%2" or
    // a lost "L" doesn't.
    const Row rows[] = {
        { "Frame %1 of %2", "Bild %2 von %1", true },
        { "Frame %1 of %2", "Bild %1", false },
        { "%L1 MB", "%1 MB", false },
        { "<b>Warning</b> %1", "<b>Warnung</b> %1", true },
        { "<b>Warning</b>", "Warnung", false },
        { "<unknown>", "<unbekannt>", true },
        { "<add items>", "<añadir elementos>", true },
        { "a<br/>b", "a<br />b", true },
        { "&File", "&Datei", true },
        { "&File", "ファイル(&F)", true },
        { "&File", "Datei", false },
        { "Save && Exit", "Speichern && Beenden", true },
        { "Save && Exit", "Speichern & Beenden", false },
    };
    for (const Row& row : rows) {
        const CatalogueMessage message { QStringLiteral("c"), QString::fromUtf8(row.source), {},
            QString::fromUtf8(row.translation), {}, true };
        EXPECT_EQ(broken(message).isEmpty(), row.sound) << describe(message, broken(message));
    }
}

} // namespace
