// The log is written in English whatever language the interface shows: a text that the user sees
// translated is logged as its source text, and the user still sees it translated.

#include "LogCapture.h"

#include "KxSaver.h"
#include "MainWindow.h"
#include "PlaybackMDI.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

#include <functional>

namespace {

// A main window that opens in Japanese, as one the user left in Japanese, and leaves English behind.
struct JapaneseWindow {
    JapaneseWindow()
    {
        QSettings().setValue(QStringLiteral("MainWindow/language"), 5);
        window = new MainWindow(nullptr);
    }
    ~JapaneseWindow()
    {
        if (QAction* english
            = window ? window->findChild<QAction*>(QStringLiteral("action_english")) : nullptr)
            english->trigger();
        delete window.data();
        QSettings().remove(QStringLiteral("MainWindow/language"));
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(widget))
                delete widget;
    }
    QPointer<MainWindow> window;
};

} // namespace

TEST(LogLanguage, TranslatedTextsAreLoggedInEnglish)
{
    JapaneseWindow w;
    ASSERT_EQ(w.window->language_index(), 5);

    const QString missing = QStringLiteral("/nonexistent/selvane-log-language.avi");
    struct Row {
        const char* name;
        std::function<QString()> run; // runs the path; what the user is given, if anything
        KX_LOG::Level level;
        const char* context;
        const char* source; // the catalogue entry the path uses
        QString logged; // the English text the log holds
    };
    const Row rows[] = {
        { "a file the playback refuses",
            [&] {
                PlaybackMDI::isVideoFileValid(missing);
                return QString();
            },
            KX_LOG::Level::Warn, "PlaybackMDI", "Cannot find file '%1'.",
            QStringLiteral("Cannot find file '%1'.").arg(missing) },
        { "a save's write error",
            [] {
                KxSaver saver;
                saver.setStreamType(KX_SAVER::CAP_PARTITION, KX_SAVER::NO_IMAGE, KX_SAVER::NO_IMAGE);
                const uint8_t frame[4] {};
                saver.saveToStream(frame, sizeof frame, 1, false);
                return saver.getLastErrorMessage();
            },
            KX_LOG::Level::Error, "KxSaver", "Error: %1",
            QStringLiteral("Error: no CAP file is open for the save.") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString japanese = QCoreApplication::translate(row.context, row.source);
        ASSERT_NE(japanese, QString::fromUtf8(row.source)) << "the catalogue translates the text";
        // the translation without its placeholders, as it would show in a line
        const QString translated = japanese.left(japanese.indexOf(QLatin1Char('%')));
        selvane_test::LogCapture log;
        const QString shown = row.run();
        EXPECT_TRUE(log.contains(row.level, row.logged)) << log.lines().join('\n').toStdString();
        for (const QString& line : log.lines())
            EXPECT_FALSE(line.contains(translated)) << line.toStdString();
        if (!shown.isEmpty()) {
            EXPECT_TRUE(shown.startsWith(translated))
                << "the user still reads it in Japanese: " << shown.toStdString();
        }
    }
}
