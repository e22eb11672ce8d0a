// The rest of the shell on the offscreen platform, without cameras: languages and styles, the
// touch presentation, the preferences dialog with its restart, the Window menu, the factory
// prompts and the about box.

#include "LogCapture.h"
#include "Eventually.h"

#include "CameraActions.h"
#include "CameraDock.h"
#include "CameraInfo.h"
#include "PlaybackMDI.h"
#include "CameraMDI.h"
#include "ControlPanel.h"
#include "ComboBoxItemDelegate.h"
#include "KX_comm.h"
#include "KxMemoryPool.h"
#include "MainWindow.h"
#include "MultiCamDock.h"
#include "ShellAsker.h"
#include "StartupSettings.h"
#include "UserPreferences.h"
#include "TranslationCatalogue.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QDial>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <set>
#include <utility>

namespace {

// Answers the main window's dialogs and records the notices and the launcher's calls.
class ScriptedShellAsker : public ShellAsker {
public:
    // Installed for the object's lifetime, so a test creates it before the step that opens a
    // dialog. Dialogs then go to exec() below and do not block the run.
    ScriptedShellAsker() { ShellAsker::install(this); }
    ~ScriptedShellAsker() override { ShellAsker::install(nullptr); }

    int exec(QDialog& dialog) override
    {
        // The name is recorded before the callback runs, so the list keeps the order in which the
        // dialogs were opened. Input prompts are recorded by title as well, since the tests tell
        // them apart by title.
        dialogs << dialog.objectName();
        if (auto* prompt = qobject_cast<QInputDialog*>(&dialog))
            prompts << prompt->windowTitle();
        return on_exec ? on_exec(dialog) : QDialog::Rejected;
    }
    void warn(QWidget*, const QString& title, const QString& text) override { warnings << title + ": " + text; }
    // Title and text are joined with "|", which the about box test relies on when it compares the
    // start of the entry.
    void about(QWidget*, const QString& title, const QString& text) override { abouts << title + "|" + text; }
    bool start_detached(const QString& program, const QStringList& arguments) override
    {
        // Nothing is started. The program is put in front of its arguments, so first() of a launch
        // is the program and mid(1) its arguments. launcher_works decides whether the start
        // appears to succeed.
        launches << (QStringList { program } + arguments);
        return launcher_works;
    }

    std::function<int(QDialog&)> on_exec;
    QStringList dialogs;
    QStringList prompts;
    QStringList warnings;
    QStringList abouts;
    QList<QStringList> launches;
    bool launcher_works = true;
};

// Removes every key of the store that a plain QSettings() opens, so a test must write its own
// settings after SetUp. sync() brings the change to the file at once.
void reset_store()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

// A window made directly; the window deletes itself when closed.
struct ShellWindow {
    // The QPointer turns null if the window deletes itself, which lets the destructor below tell
    // whether there is still something to delete.
    ShellWindow() : window(new MainWindow(nullptr)) { }
    ~ShellWindow()
    {
        if (window) {
            // The sub-windows go first, while the main window still exists. subWindowList()
            // returns a copy, so deleting its entries does not disturb the loop.
            for (QMdiSubWindow* sub : window->mdi_area()->subWindowList())
                delete sub;
            delete window.data();
        }
        // Later tests start from English and plain Fusion.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The palette is taken from the style set on the line before, so the order matters: the
        // other way round it would come from the style being left. Style, palette and style sheet
        // belong to the application and would outlive the window.
        QApplication::setPalette(QApplication::style()->standardPalette());
        qApp->setStyleSheet(QString());
    }
    MainWindow* operator->() const { return window.data(); }
    QPointer<MainWindow> window;
};

// Gives null when no action has that object name. Most callers use the result at once, so renaming
// an action in the window stops the tests that look it up.
QAction* find_action(const MainWindow* window, const char* name)
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* find_menu(const MainWindow* window, const char* name)
{
    return window->findChild<QMenu*>(QString::fromLatin1(name));
}

// A hub of the given buffer values on a small image pool.
void give_hub(MainWindow* window, int network, int backoff)
{
    // The pool belongs to the process and not to the window. One left by an earlier test is kept
    // at its present size, so a test must not expect 40 blocks here but compare with the size it
    // reads first.
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
        KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x10000, 5);
    window->comm_ptr = new KX_comm(network, backoff);
    // Assigning the pointer tells nobody, so the signal is emitted by hand to announce the new hub
    // to the window's parts.
    emit window->comm_ptr_changed();
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is cleared before the startup settings are read again, so that they match the
        // empty store. A test that changes a startup setting later, such as touch mode, must call
        // read_startup_settings() itself before it makes its window.
        reset_store();
        read_startup_settings();
    }
    void TearDown() override
    {
        // Repeated after the test so that a stored language or touch mode does not reach tests
        // that do not use this fixture.
        reset_store();
        read_startup_settings();
    }
};

// Runs the step and returns how many LanguageChange events reached the application object. Zero
// means that the step installed, reloaded and removed no translator in a way that Qt announces.
int count_language_changes(const std::function<void()>& step)
{
    struct Counter : QObject {
        int changes = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // A filter on the application object sees the events of every object in the program.
            // Without the test for qApp, each widget that is told of the new language would be
            // counted too.
            if (watched == qApp && event->type() == QEvent::LanguageChange)
                ++changes;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    step();
    // Two rounds, because handling the events of the first can post new ones, such as those passed
    // on to the windows.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&counter);
    return counter.changes;
}

}  // namespace

// ---- languages -----------------------------------------------------------------------------------

TEST_F(ShellTest, StoredGermanTranslatesTheProgramButNotQtsOwnTexts)
{
    // Stored before the window is made, since the window takes up its language as it is built. In
    // these tests index 4 is German, 2 English and 8 Spanish.
    QSettings().setValue(QStringLiteral("MainWindow/language"), 4);
    ShellWindow w;
    EXPECT_TRUE(find_action(w.window, "action_german")->isChecked());
    EXPECT_EQ(w->language_index(), 4);
    // The menus are retranslated through events, so the first title is polled. The Help title can
    // then be compared directly.
    EXPECT_TRUE(selvane_test::becomes([&] { return find_menu(w.window, "menu_file")->title(); }, QStringLiteral("&Datei")));
    EXPECT_EQ(find_menu(w.window, "menu_help")->title(), QStringLiteral("&Hilfe"));
    // No Qt catalogue for German: the standard buttons stay English.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

    find_action(w.window, "action_french")->trigger();
    // The application passes the announcement on to its windows in a second round.
    EXPECT_TRUE(selvane_test::becomes([&] { return find_menu(w.window, "menu_file")->title(); }, QStringLiteral("&Fichier")));
    // A new button box is made after the switch, so its text is looked up with the French
    // translators in place.
    QDialogButtonBox french(QDialogButtonBox::Cancel);
    EXPECT_EQ(french.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
    find_action(w.window, "action_english")->trigger();
    EXPECT_TRUE(selvane_test::becomes([&] { return find_menu(w.window, "menu_file")->title(); }, QStringLiteral("&File")));
    w->write_settings();
    EXPECT_EQ(QSettings().value(QStringLiteral("MainWindow/language")).toInt(), 2);
}

TEST_F(ShellTest, AStoredLanguageOutsideTheTableIsEnglishWithoutTranslators)
{
    // Three kinds of bad value: a number beyond the table, text that is no number, and a negative
    // number. Each gets a new window, since the stored value matters only while one is built.
    for (const QVariant& stored : { QVariant(9), QVariant(QStringLiteral("x")), QVariant(-1) }) {
        SCOPED_TRACE(stored.toString().toStdString());
        QSettings().setValue(QStringLiteral("MainWindow/language"), stored);
        ShellWindow w;
        EXPECT_TRUE(find_action(w.window, "action_english")->isChecked());
        EXPECT_EQ(w->language_index(), 2);
        // English is the language of the source texts, so this index needs no translator at all.
        EXPECT_FALSE(w->translators_are_installed());
        EXPECT_EQ(find_menu(w.window, "menu_file")->title(), QStringLiteral("&File"));
    }
}

TEST_F(ShellTest, TranslatorsAreInstalledOnceReloadedAndRemoved)
{
    // Goes through the whole life of the translators: none at first, installed for French,
    // reloaded for Spanish and removed for English. At each step the announcements are counted.
    ShellWindow w;
    ASSERT_FALSE(w->translators_are_installed());
    const int french = count_language_changes([&] { find_action(w.window, "action_french")->trigger(); });
    EXPECT_TRUE(w->translators_are_installed());
    EXPECT_GT(french, 0);
    // Asked of Qt directly and not read from a menu, so this shows what the translators give,
    // whether or not a widget has updated.
    EXPECT_EQ(QCoreApplication::translate("main_wnd", "&File"), QStringLiteral("&Fichier"));
    const int spanish = count_language_changes([&] { find_action(w.window, "action_spanish")->trigger(); });
    EXPECT_GT(spanish, 0) << "reloading an installed translator announces the change";
    EXPECT_EQ(w->language_index(), 8);
    const int english = count_language_changes([&] { find_action(w.window, "action_english")->trigger(); });
    EXPECT_GT(english, 0);
    EXPECT_FALSE(w->translators_are_installed());
    EXPECT_EQ(QCoreApplication::translate("main_wnd", "&File"), QStringLiteral("&File"));
    // English chosen again when it is already on: no translator is left to remove, so nothing is
    // announced.
    EXPECT_EQ(count_language_changes([&] { find_action(w.window, "action_english")->trigger(); }), 0);
}

// The interface as a user switches it from the View menu: Japanese, German, then English again.
// Each text is compared with what the language's catalogue gives for it, so the menus, a camera
// page's captions and the texts made at run time (the status bar, the strip's camera state) all
// follow; Qt's own standard buttons follow too, but stay English in German, which has no Qt catalogue.
TEST_F(ShellTest, SwitchingTheLanguageFromTheMenuRetranslatesMenusPagesAndRunTimeTexts)
{
    ShellWindow w;
    QLabel* status = nullptr;
    // The label is found by its English text, so this must happen before the first switch. The
    // pointer is kept, as the text will no longer match afterwards.
    for (QLabel* label : w->statusBar()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral(" Ready"))
            status = label;
    ASSERT_NE(status, nullptr);
    // The strip stands alone, outside the main window, so it follows the language only through the
    // application's announcement to its top-level widgets.
    CameraInfo strip;
    strip.display_camera_state(2);
    QLabel* state = strip.findChild<QLabel*>(QStringLiteral("lbl_cam_mode"));
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->text(), QStringLiteral("Armed"));

    // The English texts of the menus and of the control panel's captions, each with its widget.
    std::vector<std::pair<QMenu*, QString>> menus;
    // Each menu is kept with its English title, which serves as the key into every catalogue
    // below. Menus without a title are left out, as there is nothing to compare.
    for (QAction* entry : w->menuBar()->actions())
        if (entry->menu() && !entry->menu()->title().isEmpty())
            menus.emplace_back(entry->menu(), entry->menu()->title());
    ASSERT_GE(menus.size(), 5u);
    std::vector<std::pair<QWidget*, QString>> captions;
    for (QWidget* widget : w->control_panel()->findChildren<QWidget*>()) {
        QString text;
        // Only labels, buttons and group boxes carry a caption that is checked. The text of other
        // widgets stays empty, and they are dropped below.
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            text = group->title();
        if (!text.isEmpty())
            captions.emplace_back(widget, text);
    }
    const auto caption_of = [](QWidget* widget) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        // The cast needs no check here, because the list holds only the three kinds collected
        // above, and two of them have been dealt with.
        return qobject_cast<QGroupBox*>(widget)->title();
    };
    // A caption does not say which class looked it up, so these contexts are tried in turn for
    // each one.
    const QStringList page_contexts { QStringLiteral("control_panel"), QStringLiteral("PanelCapture"),
        QStringLiteral("PanelRecSettings"), QStringLiteral("PanelRecControls"), QStringLiteral("PanelDisplay"),
        QStringLiteral("PanelLens"), QStringLiteral("kxSwitchButton") };

    struct Step {
        const char* action;
        const char* language;  // null: English
        bool qt_buttons_english;
    };
    for (const Step& step : { Step { "action_japanese", "ja", false }, Step { "action_german", "de", true },
             Step { "action_english", nullptr, true } }) {
        SCOPED_TRACE(step.action);
        selvane_test::Catalogue catalogue;
        // For English nothing is read. The catalogue stays empty, and the checks below expect it
        // to hand each text back unchanged.
        if (step.language) {
            catalogue = selvane_test::read_catalogue(QStringLiteral(SELVANE_TRANSLATIONS_DIR "/selvane_%1.ts")
                                                         .arg(QString::fromLatin1(step.language)));
            ASSERT_TRUE(catalogue.error.isEmpty()) << catalogue.error.toStdString();
        }
        find_action(w.window, step.action)->trigger();

        const QString file = catalogue.text(QStringLiteral("main_wnd"), QStringLiteral("&File"));
        // Checks the catalogue before it is used as the measure: if it gave "&File" back for
        // Japanese, a menu that failed to change would pass.
        EXPECT_EQ(file == QStringLiteral("&File"), step.language == nullptr) << file.toStdString();
        EXPECT_TRUE(selvane_test::becomes([&] { return find_menu(w.window, "menu_file")->title(); }, file));
        for (const auto& [menu, english] : menus)
            EXPECT_EQ(menu->title(), catalogue.text(QStringLiteral("main_wnd"), english)) << english.toStdString();

        int translated = 0;
        for (const auto& [widget, english] : captions) {
            QString expected = english;
            // The first context whose text differs from the English one wins. A caption that no
            // context translates, such as a number, is expected to stay as it was.
            for (const QString& context : page_contexts) {
                const QString text = catalogue.text(context, english);
                if (text != english) {
                    expected = text;
                    break;
                }
            }
            // Adds 1 for a translated caption and 0 for one that stays the same.
            translated += expected != english;
            EXPECT_EQ(caption_of(widget), expected) << widget->objectName().toStdString();
        }
        if (step.language) {
            // Without this floor, a wrong list of contexts would let the loop compare English with
            // English throughout and still pass.
            EXPECT_GE(translated, 20) << "the pages' captions are in the catalogue";
        }

        // Texts set at run time are looked up under the class's own context, "MainWindow", while
        // the menus use "main_wnd". Mixing up the two would give the English text back.
        EXPECT_EQ(status->text(), catalogue.text(QStringLiteral("MainWindow"), QStringLiteral(" Ready")));
        const QString metadata = catalogue.text(QStringLiteral("MainWindow"), QStringLiteral("Metadata Display"));
        EXPECT_EQ(metadata == QStringLiteral("Metadata Display"), step.language == nullptr) << metadata.toStdString();
        EXPECT_EQ(w->metadata_dock()->windowTitle(), metadata);
        // The Window menu shows this action, so the dock's new title has to reach it as well.
        EXPECT_EQ(w->metadata_dock()->toggleViewAction()->text(), metadata);
        // Polled on its own, because the strip is a separate top-level widget and may be told
        // later than the main window's menus.
        EXPECT_TRUE(selvane_test::becomes([&] { return state->text(); }, catalogue.text(QStringLiteral("CameraInfo"), QStringLiteral("Armed"))));
        if (step.language) {
            EXPECT_NE(state->text(), QStringLiteral("Armed"));
        }

        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text() == QStringLiteral("Cancel"), step.qt_buttons_english)
            << buttons.button(QDialogButtonBox::Cancel)->text().toStdString();
    }
}

// The action strips made before the switch take the new language's tips: a camera window's strip
// its own, the multi-camera dock's, bound to the dock's group actions, the status tips of those.
TEST_F(ShellTest, TheActionStripsTipsFollowTheLanguage)
{
    ShellWindow w;
    give_hub(w.window, 40, 5);
    MultiCamDock* dock = w->multicam_dock();
    ASSERT_NE(dock, nullptr);
    CameraActions* group = dock->cam_actions;
    // the dock binds its strip to its actions once its setup runs, a second after it is made
    ASSERT_TRUE(selvane_test::eventually([&] { return group->is_group_mode(); }));
    // The strip comes with its own CameraActions, which is not bound to the dock. It is compared
    // with the dock's strip, which takes its status tips from the group actions.
    CameraInfo strip;
    auto* single = strip.findChild<CameraActions*>();
    ASSERT_NE(single, nullptr);
    const selvane_test::Catalogue catalogue
        = selvane_test::read_catalogue(QStringLiteral(SELVANE_TRANSLATIONS_DIR "/selvane_ru.ts"));
    ASSERT_TRUE(catalogue.error.isEmpty()) << catalogue.error.toStdString();

    find_action(w.window, "action_russian")->trigger();
    const auto ours = [&](const char* english) {
        return catalogue.text(QStringLiteral("CameraActions"), QString::fromLatin1(english));
    };
    EXPECT_TRUE(selvane_test::becomes([&] { return single->arm_button()->toolTip(); }, ours("Arm")));
    struct Row {
        // A pointer to the accessor lets one row fetch the same button from both strips.
        QToolButton* (CameraActions::*button)() const;
        const char* tip;
        const char* status;
        QAction* group_action;
    };
    const Row rows[] = {
        { &CameraActions::arm_button, "Arm",
            "Arm the camera to start recording, de-arm to stop recording, de-trigger to cancel a trigger and return "
            "to live video.",
            dock->action_mc_arm },
        { &CameraActions::trigger_button, "Trigger", "Trigger the camera recording will continue until partition finishes.",
            dock->action_mc_trigger },
        { &CameraActions::live_button, "Live Mode", "Switch the remote app to live view mode.", dock->action_mc_live_mode },
        { &CameraActions::review_button, "Review Mode", "Switch the remote app to review mode.",
            dock->action_mc_review_mode },
        { &CameraActions::autosave_button, "Autosave Mode", "Enable autosave mode.", dock->action_mc_autosave_enable },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tip);
        // Makes sure that the catalogue really changes both texts, since otherwise tips left in
        // English would pass the comparisons below.
        EXPECT_NE(ours(row.tip), QString::fromLatin1(row.tip)) << "the catalogue translates it";
        EXPECT_NE(ours(row.status), QString::fromLatin1(row.status)) << "the catalogue translates it";
        EXPECT_EQ((single->*row.button)()->toolTip().toStdString(), ours(row.tip).toStdString());
        EXPECT_EQ((single->*row.button)()->statusTip().toStdString(), ours(row.status).toStdString());
        // Both strips share the tool tips, but the dock's status tip must equal that of its group
        // action. The texts are compared as std::string so that a failure prints them readably.
        EXPECT_EQ((group->*row.button)()->toolTip().toStdString(), ours(row.tip).toStdString());
        EXPECT_EQ((group->*row.button)()->statusTip().toStdString(), row.group_action->statusTip().toStdString());
    }
    // The loop only shows that the dock's button and its action agree, which they would also do if
    // both had stayed English. This pins one of them to the catalogue's Russian text.
    EXPECT_EQ(group->arm_button()->statusTip().toStdString(),
        catalogue
            .text(QStringLiteral("MultiCamDock"),
                QStringLiteral("Arm all the cameras to start recording, de-arm to stop recording, de-trigger to "
                               "cancel a trigger and return to live video."))
            .toStdString());
}

// Every text the main window, its control panel pages and a camera strip look up, when built and
// when the language changes, has its entry in the catalogues: a text whose code hides it from the
// extraction (a helper of its own, another context than the one looked up) would stay English.
TEST_F(ShellTest, EveryTextTheWindowLooksUpIsInTheCatalogues)
{
    // A translator that translates nothing and only notes who asks for what. Qt asks the
    // translator installed last first, so while German is on this one hears just the texts that
    // German left unanswered. In English it hears the lookups directly.
    struct Recorder : QTranslator {
        std::set<std::pair<QString, QString>> asked;
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            // Qt's own classes look up their texts in Qt's catalogues.
            const QString name = QString::fromUtf8(context);
            // Contexts that start with Q are taken for Qt's own classes and skipped. "QObject" is
            // let through because the program's own code can look up texts under that name.
            if (source && *source && (!name.startsWith(QLatin1Char('Q')) || name == QLatin1String("QObject")))
                const_cast<Recorder*>(this)->asked.emplace(name, QString::fromUtf8(source));
            // A null string tells Qt that there is no translation here, so it goes on to the next
            // translator or to the source text.
            return {};
        }
        // A QTranslator that has loaded no file reports itself as empty. Overriding this makes Qt
        // treat the recorder as one that has something to offer.
        bool isEmpty() const override { return false; }
    } recorder;
    // Installed before the window is made, so that the lookups during its construction are
    // recorded too.
    QCoreApplication::installTranslator(&recorder);
    {
        ShellWindow w;
        CameraInfo strip;
        // State 0 and each single bit up to 64, so that the strip looks up the text of each of
        // these states at least once.
        for (uint32_t state : { 0u, 1u, 2u, 4u, 8u, 16u, 32u, 64u })
            strip.display_camera_state(state);
        // Switching there and back makes the window run its retranslation code, which may ask for
        // other texts than its construction did.
        find_action(w.window, "action_german")->trigger();
        find_action(w.window, "action_english")->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QCoreApplication::removeTranslator(&recorder);

    const selvane_test::Catalogue catalogue = selvane_test::read_catalogue(QStringLiteral(SELVANE_TRANSLATIONS_DIR "/selvane_de.ts"));
    ASSERT_TRUE(catalogue.error.isEmpty()) << catalogue.error.toStdString();
    std::set<std::pair<QString, QString>> held;
    for (const selvane_test::CatalogueMessage& message : catalogue.messages)
        held.emplace(message.context, message.source);
    // Guards against a recorder that heard little or nothing, which would leave no text to miss
    // and let the test pass.
    ASSERT_GT(recorder.asked.size(), 200u);
    int missing = 0;
    for (const auto& [context, source] : recorder.asked)
        if (!held.count({ context, source }) && ++missing <= 20)
            ADD_FAILURE() << "not in the catalogues: [" << context.toStdString() << "] \"" << source.toStdString() << "\"";
    EXPECT_EQ(missing, 0);
}

// ---- styles --------------------------------------------------------------------------------------

TEST_F(ShellTest, StylesMenuFusionDarkAndBack)
{
    ShellWindow w;
    QMenu* styles = find_menu(w.window, "menu_styles");
    QList<QAction*> entries = styles->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->objectName(), QStringLiteral("actionFusionDarkStyle"));
    EXPECT_TRUE(entries.at(1)->isSeparator());
    // The dark entry and its separator are cut off, and what is left must match the style
    // factory's own list, in its order.
    entries = entries.mid(2);
    QStringList texts;
    QAction* fusion = nullptr;
    for (QAction* entry : entries) {
        texts << entry->text();
        if (entry->text().compare(QLatin1String("Fusion"), Qt::CaseInsensitive) == 0)
            fusion = entry;
    }
    EXPECT_EQ(texts, QStyleFactory::keys());
    ASSERT_NE(fusion, nullptr);
    EXPECT_TRUE(fusion->isChecked());
    EXPECT_EQ(qApp->styleSheet(), MainWindow::normal_style_sheet());
    // The lengths pin the sheets, so an accidental change to one shows up here. The 80 is the
    // length of the tool tip sheet spelled out further down.
    EXPECT_EQ(MainWindow::normal_style_sheet().size(), 318);
    EXPECT_EQ(MainWindow::touch_style_sheet().size(), 1186);
    EXPECT_EQ(MainWindow::dark_tooltip_style_sheet().size(), 80);

    QAction* dark = find_action(w.window, "actionFusionDarkStyle");
    dark->trigger();
    EXPECT_TRUE(dark->isChecked());
    EXPECT_FALSE(fusion->isChecked());
    EXPECT_EQ(qApp->styleSheet(),
        QStringLiteral("QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }"));
    // Read after the trigger, as the dark entry replaces the palette of the whole application.
    const QPalette palette = QApplication::palette();
    struct Role {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
        QColor colour;
    };
    // One row for each colour that is checked. Link is the tool tip background again: 42, 130, 218
    // is #2a82da. The Disabled rows matter because a colour set for the Active group alone would
    // leave greyed-out text unchanged.
    const Role table[] = {
        { QPalette::Active, QPalette::Window, QColor(0x80, 0x80, 0x80) },
        { QPalette::Inactive, QPalette::WindowText, Qt::white },
        { QPalette::Active, QPalette::Base, QColor(0x80, 0x80, 0x80) },
        { QPalette::Active, QPalette::AlternateBase, QColor(0xa0, 0xa0, 0xa4) },
        { QPalette::Active, QPalette::ToolTipBase, Qt::white },
        { QPalette::Active, QPalette::ToolTipText, Qt::white },
        { QPalette::Active, QPalette::Text, Qt::white },
        { QPalette::Active, QPalette::Button, QColor(0xa0, 0xa0, 0xa4) },
        { QPalette::Active, QPalette::ButtonText, Qt::white },
        { QPalette::Active, QPalette::BrightText, Qt::red },
        { QPalette::Active, QPalette::Link, QColor(42, 130, 218) },
        { QPalette::Active, QPalette::Light, QColor(179, 179, 179) },
        { QPalette::Active, QPalette::Midlight, QColor(153, 153, 153) },
        { QPalette::Active, QPalette::Mid, QColor(102, 102, 102) },
        { QPalette::Active, QPalette::Dark, QColor(77, 77, 77) },
        { QPalette::Active, QPalette::Shadow, Qt::black },
        { QPalette::Disabled, QPalette::Text, QColor(0xc0, 0xc0, 0xc0) },
        { QPalette::Disabled, QPalette::ButtonText, QColor(0xc0, 0xc0, 0xc0) },
        { QPalette::Disabled, QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0) },
        { QPalette::Active, QPalette::Highlight, QColor(0x00, 0x80, 0x80) },
        { QPalette::Disabled, QPalette::HighlightedText, Qt::white },
    };
    for (const Role& row : table)
        EXPECT_EQ(palette.color(row.group, row.role), row.colour) << int(row.group) << " " << int(row.role);

    fusion->trigger();
    EXPECT_TRUE(fusion->isChecked());
    EXPECT_FALSE(dark->isChecked());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // A new Fusion style supplies the expected colours, so the test does not depend on their
    // values. Disabled text is compared as well, because the dark palette sets that group
    // separately and a half-finished reset would leave it behind.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), plain->standardPalette().color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
        plain->standardPalette().color(QPalette::Disabled, QPalette::Text));
}

TEST_F(ShellTest, TouchModeGivesEveryDropDownListTallRows)
{
    // True only when there is at least one list and every one uses this very delegate. An empty
    // dialog or a null delegate gives false, so neither can pass by accident.
    auto has_delegate = [](QWidget* root, ComboBoxItemDelegate* delegate) {
        const QList<QComboBox*> combos = root->findChildren<QComboBox*>();
        return !combos.isEmpty() && std::all_of(combos.begin(), combos.end(), [&](QComboBox* combo) {
            return delegate && combo->view()->itemDelegate() == delegate;
        });
    };
    {
        ShellWindow normal;
        EXPECT_EQ(normal->get_combo_delegate(), nullptr);
        QDialog dialog;
        auto* combo = new QComboBox(&dialog);
        dialog.show();
        // The same steps that bring the delegate in touch mode are done here in normal mode, to
        // show that focus alone does not create one.
        QApplication::setActiveWindow(&dialog);
        combo->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(normal->get_combo_delegate(), nullptr);
    }

    // Storing the key is not enough. The startup settings must be read again, and both must happen
    // before the window is made.
    QSettings().setValue(QStringLiteral("Preferences/touch_enabled"), true);
    read_startup_settings();
    ShellWindow w;
    EXPECT_EQ(qApp->styleSheet(), MainWindow::touch_style_sheet());
    ASSERT_NE(w->get_combo_delegate(), nullptr);
    EXPECT_TRUE(has_delegate(w.window, w->get_combo_delegate()));
    QStyleOptionViewItem option;
    EXPECT_EQ(w->get_combo_delegate()->sizeHint(option, QModelIndex()).height(), 48);

    QDialog dialog;
    auto* first = new QComboBox(&dialog);
    auto* second = new QComboBox(&dialog);
    dialog.show();
    // Showing the dialog does not give its lists the tall rows yet. They come with the change of
    // focus below.
    EXPECT_FALSE(has_delegate(&dialog, w->get_combo_delegate()));
    QApplication::setActiveWindow(&dialog);
    first->setFocus();
    EXPECT_TRUE(selvane_test::eventually([&] { return has_delegate(&dialog, w->get_combo_delegate()); }));
    // A list made later gets the rows at the dialog's next change of focus (a child made after its
    // window was shown stays hidden, and takes no focus, until it is shown itself).
    auto* late = new QComboBox(&dialog);
    EXPECT_NE(late->view()->itemDelegate(), w->get_combo_delegate());
    late->show();
    late->setFocus();
    EXPECT_TRUE(selvane_test::eventually([&] { return late->view()->itemDelegate() == w->get_combo_delegate(); }));
    Q_UNUSED(second);
}

// ---- preferences ---------------------------------------------------------------------------------

TEST(UserPreferencesDialog, KnobAndBackoffRules)
{
    struct Row {
        int level;
        int knob;
        int back;
    };
    // The knob runs against the level: for 0 to 5 the knob stands at 5 minus the level, so level 1
    // gives knob 4 and reads back as 1. Level 7 is out of range and lands on knob 2, which reads
    // back as 3.
    const Row table[] = { { 0, 5, 0 }, { 1, 4, 1 }, { 2, 3, 2 }, { 3, 2, 3 }, { 4, 1, 4 }, { 5, 0, 5 }, { 7, 2, 3 } };
    UserPreferences dialog;
    auto* knob = dialog.findChild<QDial*>(QStringLiteral("log_level_knob"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->minimum(), 0);
    EXPECT_EQ(knob->maximum(), 5);
    for (const Row& row : table) {
        dialog.setLogLevel(row.level);
        EXPECT_EQ(knob->value(), row.knob) << row.level;
        EXPECT_EQ(dialog.getLogLevel(), row.back) << row.level;
    }
    // The conversion from the knob has the same fallback: positions outside 0 to 5 on either side
    // give level 3.
    EXPECT_EQ(PREFERENCES::log_level_from_knob(6), 3);
    EXPECT_EQ(PREFERENCES::log_level_from_knob(-1), 3);

    auto* backoff = dialog.findChild<QSpinBox*>(QStringLiteral("backoff_buffers_spin"));
    // Both limits checked here fit half the network buffers plus one: 80 / 2 + 1 = 41 and 40 / 2 +
    // 1 = 21.
    dialog.setNetworkBuffers(80);
    EXPECT_EQ(backoff->maximum(), 41);
    dialog.setBackoffBuffers(30);
    EXPECT_EQ(dialog.getBackoffBuffers(), 30);
    // Lowering the network value lowers the spin box's maximum to 21, and that pulls the back-off
    // value of 30 down with it.
    dialog.setNetworkBuffers(40);
    EXPECT_EQ(backoff->maximum(), 21);
    EXPECT_EQ(dialog.getBackoffBuffers(), 21);

    // Pages, password echo, the PuTTY path.
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("setting_list"));
    auto* stack = dialog.findChild<QStackedWidget*>(QStringLiteral("optionStack"));
    list->setCurrentRow(1);
    EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("networkOptions"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("page_label"))->text(), QStringLiteral("<h2>Network</h2>"));
    {
        selvane_test::LogCapture log(KX_LOG::Level::Debug);
        // The arguments are the new and the previous list entry. With neither, the call only logs
        // a line. With just the previous one, that entry's page is shown.
        dialog.changePage(nullptr, nullptr);
        EXPECT_EQ(log.count("No current, no previous?"), 1);
        dialog.changePage(nullptr, list->item(2));
        EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("updateOptions"));
    }
    auto* pass = dialog.findChild<QLineEdit*>(QStringLiteral("pass_edit"));
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    dialog.findChild<QCheckBox*>(QStringLiteral("show_checkbox"))->click();
    EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);
    dialog.findChild<QCheckBox*>(QStringLiteral("show_checkbox"))->click();
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("pb_check"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("grp_download"))->isEnabled());
    // isHidden() and not isVisible(): the dialog is never shown, so isVisible() would be false for
    // every widget in it and prove nothing.
    EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("network_interface_group"))->isHidden());
}

TEST(UserPreferencesDialog, BrowsePuttyTakesAnExistingFileOnly)
{
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/putty");
    {
        QFile touch(file);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    }
    UserPreferences dialog;
    dialog.setPuttyPath(QStringLiteral("/old"));
    // An empty choice, a folder and a path that does not exist are all refused, and the earlier
    // path stays. That path is not checked itself: "/old" was taken by the setter without having
    // to exist.
    for (const QString& refused : QStringList { QString(), folder.path(), folder.path() + QStringLiteral("/missing") }) {
        EXPECT_FALSE(dialog.take_putty_choice(refused)) << refused.toStdString();
        EXPECT_EQ(dialog.getPuttyPath(), QStringLiteral("/old"));
    }
    EXPECT_TRUE(dialog.take_putty_choice(file));
    EXPECT_EQ(dialog.getPuttyPath(), file);
}

TEST_F(ShellTest, PreferencesOkUnchangedStoresEveryKeyAndAppliesNothing)
{
    ShellWindow w;
    // The values 60 and 10 come from the hub, not from the store, and the dialog must show them.
    give_hub(w.window, 60, 10);
    ScriptedShellAsker asker;
    asker.on_exec = [](QDialog& dialog) {
        auto* prefs = qobject_cast<UserPreferences*>(&dialog);
        // Any other dialog, such as a restart prompt, is rejected here. It would still be recorded
        // and fail the check of the dialog list.
        if (!prefs)
            return int(QDialog::Rejected);
        EXPECT_EQ(prefs->getNetworkBuffers(), 60);
        EXPECT_EQ(prefs->getBackoffBuffers(), 10);
        EXPECT_EQ(prefs->getPacketDelay(), 200);
        QString user, pass, workgroup;
        prefs->getCredentials(user, pass, workgroup);
        EXPECT_EQ(user, QStringLiteral("wirdol"));
        EXPECT_EQ(pass, QStringLiteral("wirdol"));
        EXPECT_EQ(workgroup, QStringLiteral("WIRDOL"));
        // Factory mode is off in this test, so the box must not exist at all. The auto-connect box
        // does exist and is only hidden.
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("factory_menu_enable")), nullptr);
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("autoconnect"))->isHidden());
        return int(QDialog::Accepted);
    };
    // Read just before the step, because the pool may have been left by an earlier test with
    // another size. Only a change counts.
    const uint32_t pool_blocks = KX_MEMPOOL::KxMemoryPool::GetStatus().blockSlots;
    selvane_test::LogCapture log(KX_LOG::Level::Info);
    w->preferences();
    EXPECT_EQ(asker.dialogs, QStringList { QStringLiteral("UserPreferences") }) << "no restart prompt";
    EXPECT_EQ(log.count(KX_LOG::Level::Info, "changed to:") + log.count(KX_LOG::Level::Info, "changing"), 0)
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetStatus().blockSlots, pool_blocks);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Preferences"));
    const QStringList keys { "autoconnect", "factory_enable", "putty_path", "backoff_bufs", "network_bufs", "log_level",
        "save_stats", "touch_enabled", "cam_user", "cam_pass", "cam_workgroup" };
    // OK stores all these keys even though nothing was changed. The packet delay is the exception:
    // it lives in another group and is checked for absence below.
    for (const QString& key : keys)
        EXPECT_TRUE(settings.contains(key)) << key.toStdString();
    EXPECT_FALSE(settings.value("autoconnect").toBool());
    EXPECT_EQ(settings.value("network_bufs").toInt(), 60);
    EXPECT_EQ(settings.value("backoff_bufs").toInt(), 10);
    EXPECT_EQ(settings.value("cam_pass").toString(), QStringLiteral("wirdol"));
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Communications/pkt_delay")));
}

TEST_F(ShellTest, PreferencesApplyBuffersDelayMulticamAndFactory)
{
    ShellWindow w;
    give_hub(w.window, 60, 10);
    ScriptedShellAsker asker;

    // The back-off alone: the pool is resized to the unchanged network value.
    asker.on_exec = [](QDialog& dialog) {
        auto* prefs = qobject_cast<UserPreferences*>(&dialog);
        prefs->setBackoffBuffers(12);
        return int(QDialog::Accepted);
    };
    {
        selvane_test::LogCapture log(KX_LOG::Level::Info);
        w->preferences();
        EXPECT_EQ(log.count(KX_LOG::Level::Info, "changing streaming buffers to:"), 1);
    }
    EXPECT_EQ(w->comm_ptr->backoff_bufs, 12);
    EXPECT_EQ(w->comm_ptr->network_bufs, 60);
    // The pool ends up with as many blocks as there are network buffers, although only the
    // back-off value was changed.
    EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetStatus().blockSlots, 60u);

    // Packet delay, multi-camera control and the factory menu.
    w->set_factory_mode(true);
    asker.on_exec = [](QDialog& dialog) {
        auto* prefs = qobject_cast<UserPreferences*>(&dialog);
        EXPECT_NE(dialog.findChild<QCheckBox*>(QStringLiteral("factory_menu_enable")), nullptr);
        prefs->setPacketDelay(350);
        prefs->setMulticam(true);
        prefs->setFactoryEnabled(false);
        return int(QDialog::Accepted);
    };
    w->preferences();
    EXPECT_EQ(w->comm_ptr->pkt_delay, 350);
    EXPECT_EQ(QSettings().value(QStringLiteral("Communications/pkt_delay")).toInt(), 350);
    EXPECT_TRUE(w->multicam_support);
    // The two menus are switched in different ways. The multi-camera menu is put into the menu bar
    // or taken out of it, while the factory menu stays there and is made invisible.
    EXPECT_TRUE(w->menuBar()->actions().contains(find_menu(w.window, "menu_multicam")->menuAction()));
    EXPECT_FALSE(w->factory_mode);
    EXPECT_FALSE(find_menu(w.window, "menu_factory")->menuAction()->isVisible());
    EXPECT_FALSE(QSettings().value(QStringLiteral("Preferences/factory_enable")).toBool());

    asker.on_exec = [](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("factory_menu_enable")), nullptr)
            << "the factory box exists only while the menu is on";
        qobject_cast<UserPreferences*>(&dialog)->setMulticam(false);
        return int(QDialog::Accepted);
    };
    w->preferences();
    EXPECT_FALSE(w->menuBar()->actions().contains(find_menu(w.window, "menu_multicam")->menuAction()));
    // None of the three rounds touched a setting that needs a restart, so the launcher was never
    // called.
    EXPECT_TRUE(asker.launches.isEmpty());
}

TEST_F(ShellTest, TouchModeAsksToRestart)
{
    ShellWindow w;
    give_hub(w.window, 40, 5);
    ScriptedShellAsker asker;
    bool restart_yes = false;
    // One callback answers both dialogs: the cast succeeds for the preferences, and anything else
    // must be the restart prompt. Touch mode is flipped from its present value each time, off to
    // on and then on to off, so every round is a real change and asks again.
    asker.on_exec = [&](QDialog& dialog) {
        if (auto* prefs = qobject_cast<UserPreferences*>(&dialog)) {
            prefs->setTouchEnabled(!prefs->getTouchEnabled());
            return int(QDialog::Accepted);
        }
        EXPECT_EQ(dialog.objectName(), QStringLiteral("RestartConfirmDlg"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Restart Selvane?"));
        return int(restart_yes ? QDialog::Accepted : QDialog::Rejected);
    };
    // No: stored, nothing started.
    w->preferences();
    EXPECT_TRUE(QSettings().value(QStringLiteral("Preferences/touch_enabled")).toBool());
    EXPECT_EQ(asker.dialogs, (QStringList { "UserPreferences", "RestartConfirmDlg" }));
    EXPECT_TRUE(asker.launches.isEmpty());

    // Yes: the program with its arguments and "--restart", then the event loop is asked to end.
    restart_yes = true;
    bool quit_asked = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit_asked = true; });
    // A guard: if the restart does not end the loop within two seconds, this does so with 99, and
    // the check of the status tells the two cases apart.
    QTimer::singleShot(2000, [] { QCoreApplication::exit(99); });
    // Started from inside the event loop, because asking the application to quit has no lasting
    // effect before exec() is running.
    QTimer::singleShot(0, [&] { w->preferences(); });
    const int status = QCoreApplication::exec();
    EXPECT_EQ(status, 0) << "quit, not the guard";
    EXPECT_FALSE(QSettings().value(QStringLiteral("Preferences/touch_enabled")).toBool());
    ASSERT_EQ(asker.launches.size(), 1);
    EXPECT_EQ(asker.launches.at(0).first(), QCoreApplication::applicationFilePath());
    // arguments() begins with the program's own name, so mid(1) leaves the options that must be
    // handed on.
    EXPECT_EQ(asker.launches.at(0).mid(1), QCoreApplication::arguments().mid(1) + QStringList { "--restart" });
    EXPECT_TRUE(asker.warnings.isEmpty());
    Q_UNUSED(quit_asked);
}

TEST_F(ShellTest, RestartAddsTheOptionOnceAndAFailedStartKeepsRunning)
{
    ShellWindow w;
    ScriptedShellAsker asker;
    asker.launcher_works = false;
    bool quit = false;
    // The connection is kept so that it can be cut before the local flag it writes to goes out of
    // scope.
    auto connection = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    EXPECT_FALSE(w->restart_application());
    // Gives a quit that was only posted the chance to arrive before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(quit);
    ASSERT_EQ(asker.warnings.size(), 1);
    EXPECT_TRUE(asker.warnings.at(0).contains("Selvane could not restart")) << asker.warnings.at(0).toStdString();
    ASSERT_EQ(asker.launches.size(), 1);
    EXPECT_EQ(asker.launches.at(0).count(QStringLiteral("--restart")), 1);
    QObject::disconnect(connection);

    const QString program = QStringLiteral("/opt/selvane/Selvane");
    // The first element, the program, is dropped, and "--restart" is added at the end unless it is
    // there already. The comparison is exact: "--RESTART" is another option, so it is kept and
    // "--restart" still follows it.
    EXPECT_EQ(MainWindow::restart_arguments({ program }), QStringList { "--restart" });
    EXPECT_EQ(MainWindow::restart_arguments({ program, "-r", "-t" }), (QStringList { "-r", "-t", "--restart" }));
    EXPECT_EQ(MainWindow::restart_arguments({ program, "--restart", "-f" }), (QStringList { "--restart", "-f" }));
    EXPECT_EQ(MainWindow::restart_arguments({ program, "--RESTART" }), (QStringList { "--RESTART", "--restart" }));
}

TEST_F(ShellTest, NoHubNoDialogAndClosingCancelsAnOpenOne)
{
    ShellWindow w;
    ScriptedShellAsker asker;
    {
        selvane_test::LogCapture log(KX_LOG::Level::Error);
        w->preferences();
        EXPECT_EQ(log.count(KX_LOG::Level::Error, "No comms pointer!"), 1);
    }
    EXPECT_TRUE(asker.dialogs.isEmpty());
    // The user name is used as a probe: accepting the dialog always writes this key, so its
    // absence shows that nothing was stored.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Preferences/cam_user")));

    give_hub(w.window, 40, 5);
    asker.on_exec = [&](QDialog& dialog) {
        // open() shows the dialog without blocking, so the window's closing signal can be sent
        // while it is up. The dialog must hide itself, and its result is handed back as if exec()
        // had returned it.
        dialog.open();
        emit w->closing();
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    };
    w->preferences();
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Preferences/cam_user"))) << "a cancelled dialog stores nothing";
}

// The settings file holds the cameras' login: after OK it is its owner's only, and stays so.
TEST_F(ShellTest, StoredPasswordIsReadableByItsOwnerOnly)
{
    {
        // The file exists already with the ordinary mode.
        QSettings settings;
        // The placeholder makes sure that there is a file on disk. Its mode can then be widened,
        // so that the dialog has something to narrow.
        settings.setValue(QStringLiteral("MainWindow/placeholder"), 1);
        settings.sync();
        QFile::setPermissions(settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    ShellWindow w;
    give_hub(w.window, 40, 5);
    ScriptedShellAsker asker;
    asker.on_exec = [](QDialog& dialog) {
        auto* prefs = qobject_cast<UserPreferences*>(&dialog);
        prefs->setCredentials(QStringLiteral("op"), QStringLiteral("s3cret-pass"), QString());
        return int(QDialog::Accepted);
    };
    // Captured at the most detailed level the test can ask for, so that the password is looked for
    // in debug lines too.
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    w->preferences();
    const QString file = QSettings().fileName();
    const auto private_mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // All rights of the group and of others. ANDed with the file's mode, the result must be empty,
    // whichever bits the owner has.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(file) & others, QFileDevice::Permissions());
    EXPECT_TRUE((QFile::permissions(file) & private_mode) == private_mode);
    EXPECT_EQ(QSettings().value(QStringLiteral("Preferences/cam_pass")).toString(), QStringLiteral("s3cret-pass"));
    // Another save of the settings rewrites the file, which could bring the ordinary mode back, so
    // the mode is checked again.
    w->write_settings();
    EXPECT_EQ(QFile::permissions(file) & others, QFileDevice::Permissions());
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret-pass"))) << line.toStdString();

    // An emptied password shows the default again.
    asker.on_exec = [](QDialog& dialog) {
        QString user, pass, workgroup;
        qobject_cast<UserPreferences*>(&dialog)->getCredentials(user, pass, workgroup);
        // The workgroup was handed over as a null string in the round before, yet the dialog shows
        // the default. Rejecting this dialog leaves the store as it is.
        EXPECT_EQ(workgroup, QStringLiteral("WIRDOL"));
        return int(QDialog::Rejected);
    };
    w->preferences();
}

// ---- the Window menu and the factory prompts -------------------------------------------------------

TEST_F(ShellTest, WindowMenuListsEveryWindowByNumber)
{
    ShellWindow w;
    QMenu* menu = find_menu(w.window, "menu_window");
    emit menu->aboutToShow();
    QList<QAction*> actions = menu->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_TRUE(actions.last()->isSeparator());
    EXPECT_FALSE(actions.last()->isVisible()) << "no windows: the separator is hidden";
    EXPECT_TRUE(actions.contains(w->control_panel()->toggleViewAction()));
    EXPECT_TRUE(actions.contains(w->camera_dock()->toggleViewAction()));
    EXPECT_TRUE(actions.contains(w->metadata_dock()->toggleViewAction()));
    // The number of entries that stand before the windows, counted while there are none. The
    // numbered entries start at this index after the next opening.
    const int fixed = int(actions.size());

    QList<QMdiSubWindow*> subs;
    // Eleven windows, with a plain widget at index 3 that the menu cannot list. They reach past
    // nine, where the form of the number changes.
    for (int i = 0; i < 11; ++i) {
        if (i == 3) {
            subs << w->mdi_area()->addSubWindow(new QWidget);  // no camera or playback window
        } else {
            subs << w->create_camera_window();
        }
        subs.last()->show();
    }
    w->mdi_area()->setActiveSubWindow(subs.at(5));
    selvane_test::LogCapture log(KX_LOG::Level::Error);
    emit menu->aboutToShow();
    EXPECT_EQ(log.count(KX_LOG::Level::Error, "Unexpect widget type!"), 1);
    actions = menu->actions();
    ASSERT_EQ(actions.size(), fixed + 10);
    EXPECT_TRUE(actions.at(fixed - 1)->isVisible());
    const QList<QAction*> entries = actions.mid(fixed);
    QStringList prefixes;
    for (QAction* entry : entries)
        prefixes << entry->text().section(QLatin1Char(' '), 0, 0);
    // A number is the window's place among all windows, not among those listed, so 4 is missing.
    // From 10 on there is no "&", as a shortcut takes a single digit.
    EXPECT_EQ(prefixes, (QStringList { "&1", "&2", "&3", "&5", "&6", "&7", "&8", "&9", "10", "11" }));
    // Window 5 is active. With window 3 left out, it stands fifth in the menu, at index 4.
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries.at(i)->isChecked(), i == 4) << i;

    qRegisterMetaType<QMdiSubWindow*>(); // the spy keeps the argument only for a registered type
    QSignalSpy changed(w.window.data(), &MainWindow::active_child_changed);
    // Entry 7 is window 8, because the entries after the gap stand for windows one higher. Its
    // text begins with "&9".
    entries.at(7)->trigger();
    EXPECT_EQ(w->mdi_area()->activeSubWindow(), subs.at(8));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QMdiSubWindow*>(), subs.at(8));
}

TEST_F(ShellTest, PlaybackWindowEntryActivatesOnceHoweverOftenTheMenuOpens)
{
    QTemporaryDir folder;
    const QString file = folder.path() + QStringLiteral("/frame.bmp");
    QImage image(64, 48, QImage::Format_Grayscale8);
    image.fill(128);
    ASSERT_TRUE(image.save(file));
    ShellWindow w;
    ASSERT_TRUE(w->load_file(file, false));
    QMdiSubWindow* playback = w->mdi_area()->subWindowList().value(0);
    ASSERT_NE(playback, nullptr);
    // A camera window is made active, so that choosing the playback entry below is a real change.
    QMdiSubWindow* camera = w->create_camera_window();
    camera->show();
    w->mdi_area()->setActiveSubWindow(camera);
    QMenu* menu = find_menu(w.window, "menu_window");
    // The menu is rebuilt at each opening. If every one added another connection for the playback
    // window, the single trigger below would announce the change several times.
    for (int i = 0; i < 5; ++i)
        emit menu->aboutToShow();
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLatin1String("&1 ")))
            entry = action;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("&1 ") + playback->widget()->windowTitle());
    qRegisterMetaType<QMdiSubWindow*>(); // the spy keeps the argument only for a registered type
    QSignalSpy changed(w.window.data(), &MainWindow::active_child_changed);
    entry->trigger();
    EXPECT_EQ(w->mdi_area()->activeSubWindow(), playback);
    EXPECT_EQ(changed.size(), 1);

    // The starting row of the capture as the window's strip holds it: 1024 rows, 0 to 1023.
    auto* playback_window = qobject_cast<PlaybackMDI*>(playback->widget());
    ASSERT_NE(playback_window->cameraInfo(), nullptr);
    // Of these values the test relies on the 1024 rows: the prompt's largest starting row is one
    // less, 1023.
    playback_window->cameraInfo()->update_summary(64, 1024, 0, 0, 0, 0);
    ScriptedShellAsker asker;
    QAction* corrections = find_action(w.window, "action_sensor_corrections");
    asker.on_exec = [](QDialog& dialog) {
        auto* prompt = qobject_cast<QInputDialog*>(&dialog);
        if (prompt->windowTitle() == QLatin1String("Enter Starting Row")) {
            EXPECT_EQ(prompt->intMinimum(), 0);
            EXPECT_EQ(prompt->intMaximum(), 1023);
            // Beyond the range on purpose. The prompt cuts 5000 down to 1023, and that is the row
            // the window must end up with.
            prompt->setIntValue(5000);
        } else {
            prompt->setDoubleValue(1.25);
        }
        return int(QDialog::Accepted);
    };
    // The row is asked for only when there is a playback window to take the range from, so that
    // window is activated before the trigger.
    w->mdi_area()->setActiveSubWindow(playback);
    corrections->trigger();
    EXPECT_EQ(asker.prompts, (QStringList { "Enter Odd-Row Gain", "Enter Starting Row" }));
    EXPECT_EQ(w->get_starting_row(), 1023);
    EXPECT_DOUBLE_EQ(w->get_odd_row_gain(), 1.25);
    EXPECT_TRUE(corrections->isChecked());
    // Cancelling the row unchecks the entry and keeps the gain just entered.
    corrections->setChecked(false);
    asker.on_exec = [](QDialog& dialog) {
        auto* prompt = qobject_cast<QInputDialog*>(&dialog);
        // The gain is asked first and accepted with 2.5, then the row is refused. The row from the
        // round before, 1023, must survive.
        if (prompt->windowTitle() == QLatin1String("Enter Starting Row"))
            return int(QDialog::Rejected);
        prompt->setDoubleValue(2.5);
        return int(QDialog::Accepted);
    };
    corrections->trigger();
    EXPECT_FALSE(corrections->isChecked());
    EXPECT_DOUBLE_EQ(w->get_odd_row_gain(), 2.5);
    EXPECT_EQ(w->get_starting_row(), 1023);
}

TEST_F(ShellTest, FactoryPromptsAndTheAboutBox)
{
    ShellWindow w;
    ScriptedShellAsker asker;
    QAction* offset = find_action(w.window, "action_row_offset");
    ASSERT_NE(offset, nullptr);
    ASSERT_TRUE(offset->isCheckable());
    QList<int> offered;
    int entered = 0;
    asker.on_exec = [&](QDialog& dialog) {
        auto* prompt = qobject_cast<QInputDialog*>(&dialog);
        // Notes the value the prompt opens with before replacing it, which shows what the window
        // had stored from the round before.
        offered << prompt->intValue();
        prompt->setIntValue(entered);
        return int(QDialog::Accepted);
    };
    offset->setChecked(true);
    offset->trigger();  // unchecks it: no prompt
    EXPECT_TRUE(asker.prompts.isEmpty());
    // The range ends at 100 on both sides: 101 is kept as 100 and offered to the second prompt,
    // -101 as -100 and offered to the third. The final 7 is read from the window itself.
    for (int value : { 101, -101, 7 }) {
        entered = value;
        offset->trigger();
        // Unchecked without a trigger, since the next trigger() must check the action again in
        // order to prompt.
        offset->setChecked(false);
    }
    EXPECT_EQ(offered, (QList<int> { 0, 100, -100 }));
    EXPECT_EQ(w->get_row_offset(), 7);

    // Without a playback window only the gain is asked.
    asker.prompts.clear();
    asker.on_exec = [](QDialog&) { return int(QDialog::Accepted); };
    QAction* corrections = find_action(w.window, "action_sensor_corrections");
    {
        selvane_test::LogCapture log(KX_LOG::Level::Debug);
        corrections->trigger();
        EXPECT_EQ(log.count(KX_LOG::Level::Debug, "No playback window found!"), 1);
    }
    EXPECT_EQ(asker.prompts, QStringList { "Enter Odd-Row Gain" });
    EXPECT_TRUE(corrections->isChecked());

    // The box is opened twice in the same window. The numbers stored in between appear the second
    // time, so they are read when the box opens and not when the window is built.
    find_action(w.window, "action_about")->trigger();
    ASSERT_EQ(asker.abouts.size(), 1);
    const QString plain = asker.abouts.at(0);
    EXPECT_TRUE(plain.startsWith(QStringLiteral("About Selvane|") + w->version_text() + QStringLiteral("\n\n")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Serial #:")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Model #:")));
    QSettings().setValue(QStringLiteral("MainWindow/model_no"), QStringLiteral("TV-9"));
    QSettings().setValue(QStringLiteral("MainWindow/serial_no"), QStringLiteral("S0042"));
    find_action(w.window, "action_about")->trigger();
    // value(1) gives an empty string if the second box never came, so the check fails with a
    // message and does not index past the end.
    const QString both = asker.abouts.value(1);
    EXPECT_TRUE(both.contains(QStringLiteral("\n\nSerial #: S0042\nModel #: TV-9\n"))) << both.toStdString();
}

// Pictures for a person to look at, written only when SELVANE_SHOT_DIR names a folder: the main
// window in Fusion Dark (with its Factory menu), in German (with its View menu) and in touch mode,
// and the three pages of the preferences.
TEST_F(ShellTest, Pictures)
{
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "SELVANE_SHOT_DIR is not set";
    auto save = [&](QWidget* widget, const QString& name) {
        // Gives the widget time to be laid out and painted before its picture is taken.
        QTest::qWait(100);
        EXPECT_TRUE(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    };
    auto save_menu = [&](MainWindow* window, const char* name, const QString& file) {
        QMenu* shown = find_menu(window, name);
        emit shown->aboutToShow();
        // popup() returns at once, where exec() would wait for a choice. That leaves time to take
        // the picture and hide the menu again.
        shown->popup(window->mapToGlobal(QPoint(40, 30)));
        save(shown, file);
        shown->hide();
    };
    {
        ShellWindow w;
        w->set_factory_mode(true);
        w->resize(1100, 720);
        w->show();
        find_action(w.window, "actionFusionDarkStyle")->trigger();
        save(w.window, QStringLiteral("shell-fusion-dark"));
        save_menu(w.window, "menu_factory", QStringLiteral("shell-fusion-dark-factory-menu"));
        save_menu(w.window, "menu_styles", QStringLiteral("shell-fusion-dark-styles-menu"));

        // Made while the window above still exists, so the pages are pictured in Fusion Dark. The
        // window's destructor puts plain Fusion back.
        UserPreferences dialog;
        dialog.setFactoryEnabled(true);
        dialog.show();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("setting_list"));
        for (int page = 0; page < 3; ++page) {
            list->setCurrentRow(page);
            save(&dialog, QStringLiteral("shell-preferences-%1").arg(page + 1));
        }
    }
    {
        QSettings().setValue(QStringLiteral("MainWindow/language"), 4);
        ShellWindow w;
        w->resize(1100, 720);
        w->show();
        EXPECT_TRUE(selvane_test::becomes([&] { return find_menu(w.window, "menu_file")->title(); }, QStringLiteral("&Datei")));
        save(w.window, QStringLiteral("shell-german"));
        save_menu(w.window, "menu_view", QStringLiteral("shell-german-view-menu"));
        // Back to English before the window goes, so that German does not carry over into the next
        // picture.
        find_action(w.window, "action_english")->trigger();
        QCoreApplication::processEvents();
    }
    {
        // The German index is still in the store, so English is written back before the next
        // window reads it.
        QSettings().setValue(QStringLiteral("MainWindow/language"), 2);
        QSettings().setValue(QStringLiteral("Preferences/touch_enabled"), true);
        read_startup_settings();
        ShellWindow w;
        w->resize(1100, 720);
        w->show();
        save(w.window, QStringLiteral("shell-touch"));
        save_menu(w.window, "menu_window", QStringLiteral("shell-touch-window-menu"));
    }
}
