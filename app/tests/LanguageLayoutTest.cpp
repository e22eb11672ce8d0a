// The preferences' pages and the main window in each of the program's languages, switched from the
// View menu as a user does: no text is cut, no control leaves its window or lies over another.
// The main window is checked at half the width of a 1920-pixel screen, and with the multi-camera
// dock across a 1600-pixel one; a camera window's strip at the least width it can take, and in a
// camera window opened before the name and the language came. Each check names controls it must
// reach, so that one finding nothing fails.
// With SELVANE_LAYOUT_SHOT_DIR set, a picture of each is saved there (<window>-<language>.png).

#include "CameraActions.h"
#include "CameraDock.h"
#include "CameraInfo.h"
#include "ControlPanel.h"
#include "MainWindow.h"
#include "MultiCamDock.h"
#include "ShellAsker.h"
#include "StartupSettings.h"
#include "UserPreferences.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionDockWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

struct Language {
    const char* action;
    const char* code;
};
const Language kLanguages[] = { { "action_english", "en" }, { "action_german", "de" }, { "action_spanish", "es" },
    { "action_french", "fr" }, { "action_japanese", "ja" }, { "action_korean", "ko" }, { "action_russian", "ru" },
    { "action_chinese_simplified", "zh_CN" }, { "action_chinese_traditional", "zh_TW" } };

QRect in_window(QWidget* window, QWidget* widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QString caption_of(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    if (auto* dock = qobject_cast<QDockWidget*>(widget))
        return dock->windowTitle();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return {};
}

std::string name_of(QWidget* widget)
{
    return (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                           : widget->objectName())
        .toStdString()
        + " \"" + caption_of(widget).left(40).toStdString() + "\"";
}

// The text and entry controls of `window` that a user sees (the parts of a spin box or combo box
// are theirs).
QList<QWidget*> controls_of(QWidget* window, QWidget* within)
{
    QList<QWidget*> controls;
    for (QWidget* widget : within->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QGroupBox*>(widget)
            || qobject_cast<QListWidget*>(widget) || qobject_cast<QDockWidget*>(widget)
            || qobject_cast<QTableView*>(widget);
        QWidget* parent = widget->parentWidget();
        const bool part = qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)
            || (parent && parent->inherits("QDockWidgetTitleButton")) || widget->inherits("QDockWidgetTitleButton");
        if (control && !part && widget->isVisibleTo(window) && widget->width() > 0)
            controls << widget;
    }
    return controls;
}

// The title as the dock's title bar draws it: from the left of the room the style gives the text,
// elided to that room, with the title bar's buttons over whatever lies beneath them.
void dock_title_faults(QDockWidget* dock, const std::string& name, std::vector<std::string>& faults)
{
    struct Opener : QDockWidget {
        static void style_option(const QDockWidget* dock, QStyleOptionDockWidget* option)
        {
            (dock->*(&Opener::initStyleOption))(option);
        }
    };
    QStyleOptionDockWidget option;
    Opener::style_option(dock, &option);
    const QRect room = dock->style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, dock);
    const int needed = dock->fontMetrics().horizontalAdvance(dock->windowTitle());
    if (room.width() < needed)
        faults.push_back(name + ": the title is cut (" + std::to_string(room.width()) + " of " + std::to_string(needed)
            + " pixels)");
    const QRect drawn(room.left(), option.rect.top(), std::min(needed, room.width()), option.rect.height());
    for (QWidget* button : dock->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (button->inherits("QDockWidgetTitleButton") && button->isVisible() && button->geometry().intersects(drawn))
            faults.push_back(name + ": the title runs under " + button->objectName().toStdString() + " ("
                + std::to_string(drawn.right() - button->x() + 1) + " pixels)");
}

// What is wrong with the layout of the controls of `within` in `window`; empty when nothing. Each
// of `expected` is among the controls checked: a check that finds nothing to check is a fault.
std::vector<std::string> layout_faults(QWidget* window, QWidget* within, const QList<QWidget*>& expected)
{
    std::vector<std::string> faults;
    const QList<QWidget*> controls = controls_of(window, within);
    if (controls.isEmpty())
        faults.push_back("no control found");
    for (QWidget* widget : expected)
        if (!controls.contains(widget))
            faults.push_back(name_of(widget) + " is not among the controls checked");
    for (QWidget* widget : controls) {
        const std::string name = name_of(widget);
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int row = 0; row < list->count(); ++row) {
                const int needed = list->sizeHintForIndex(list->model()->index(row, 0)).width();
                if (needed > list->viewport()->width())
                    faults.push_back(name + ": the entry \"" + list->item(row)->text().toStdString()
                        + "\" is cut (" + std::to_string(list->viewport()->width()) + " of "
                        + std::to_string(needed) + " pixels)");
            }
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap()) {
            if (label->height() < label->heightForWidth(label->width()))
                faults.push_back(name + " is lower than its wrapped text");
        } else if (qobject_cast<QGroupBox*>(widget)) {
            if (widget->width() < widget->minimumSizeHint().width())
                faults.push_back(name + " is narrower than its title and contents");
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // a push button's text within its frame (the style's wider default width is no need)
            // (the room the style leaves for the text inside the frame and the default button's mark)
            const int margins = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button)
                + (button->autoDefault() ? 2 * button->style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, button) : 0);
            const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')))
                + margins + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            if (button->width() < needed || button->height() < button->sizeHint().height())
                faults.push_back(name + " is cut: " + std::to_string(button->width()) + " of " + std::to_string(needed)
                    + " pixels");
        } else if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QDockWidget*>(widget)
            && !qobject_cast<QTableView*>(widget)) {
            const QSize hint = widget->sizeHint();
            if (widget->width() < hint.width() || widget->height() < std::min(hint.height(), widget->maximumHeight()))
                faults.push_back(name + " is cut: " + std::to_string(widget->width()) + "x"
                    + std::to_string(widget->height()) + " of " + std::to_string(hint.width()) + "x"
                    + std::to_string(hint.height()));
        }
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            // each column's title whole (the table scrolls to show the columns)
            QHeaderView* header = table->horizontalHeader();
            for (int column = 0; column < header->count(); ++column)
                if (!header->isSectionHidden(column) && header->sectionSize(column) < header->sectionSizeHint(column))
                    faults.push_back(name + ": the title \"" + table->model()->headerData(column, Qt::Horizontal).toString().toStdString()
                        + "\" is cut (" + std::to_string(header->sectionSize(column)) + " of "
                        + std::to_string(header->sectionSizeHint(column)) + " pixels)");
        }
        if (auto* dock = qobject_cast<QDockWidget*>(widget); dock && !dock->titleBarWidget() && !dock->isFloating())
            dock_title_faults(dock, name, faults);
        // every parent shows its whole width (a scroll area without its bar cuts what it does not
        // show); the window shows all of it
        const QRect rect = in_window(window, widget);
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            const QRect shown = in_window(window, parent);
            if (parent == window ? !shown.contains(rect) : rect.left() < shown.left() || rect.right() > shown.right()) {
                faults.push_back(name + " leaves " + (parent == window ? std::string("the window") : name_of(parent)));
                break;
            }
            if (parent == window)
                break;
        }
        for (QWidget* other : controls) {
            if (other <= widget || widget->isAncestorOf(other) || other->isAncestorOf(widget))
                continue;
            if (in_window(window, widget).intersects(in_window(window, other)))
                faults.push_back(name + " overlaps " + name_of(other));
        }
    }
    return faults;
}

// A camera strip's controls that its checks must reach: the name, the camera's state, the action buttons.
QList<QWidget*> strip_controls(CameraInfo* strip)
{
    QList<QWidget*> controls;
    for (const char* name : { "txt_cam_name", "lbl_cam_mode", "tb_arm", "tb_trigger", "tb_live", "tb_review", "tb_autosave" })
        controls << strip->findChild<QWidget*>(QString::fromLatin1(name));
    return controls;
}

void save_shot(QWidget* window, const QString& name)
{
    if (const QString dir = qEnvironmentVariable("SELVANE_LAYOUT_SHOT_DIR"); !dir.isEmpty())
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Lets each layout pass its new minimum on to its window, level by level.
void settle()
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

class LanguageLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        read_startup_settings();
        window = new MainWindow(nullptr);
    }
    void TearDown() override
    {
        if (window)
            window->findChild<QAction*>(QStringLiteral("action_english"))->trigger();
        delete window.data();
        QSettings().clear();
    }
    void switch_to(const Language& language)
    {
        window->findChild<QAction*>(QString::fromLatin1(language.action))->trigger();
        settle();
    }
    QPointer<MainWindow> window;
};

} // namespace

TEST_F(LanguageLayoutTest, EveryPreferencesPageShowsItsTextsWholeInEveryLanguage)
{
    UserPreferences preferences(window);
    auto* pages = preferences.findChild<QStackedWidget*>(QStringLiteral("optionStack"));
    auto* list = preferences.findChild<QListWidget*>(QStringLiteral("setting_list"));
    ASSERT_TRUE(pages && list);
    ASSERT_EQ(pages->count(), 3);
    // controls of each page that the check must reach
    const QList<QStringList> page_controls { { QStringLiteral("multicam_enable"), QStringLiteral("log_level_label") },
        { QStringLiteral("net_settings_group"), QStringLiteral("packet_delay_spin"), QStringLiteral("pass_edit") },
        { QStringLiteral("automatic_group"), QStringLiteral("pb_check"), QStringLiteral("label"),
            QStringLiteral("pb_download") } };
    preferences.show();
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        switch_to(language);
        if (std::string(language.code) != "en") {
            EXPECT_NE(list->item(2)->text(), QStringLiteral("Updates")) << "the catalogue is in use";
        }
        for (int page = 0; page < pages->count(); ++page) {
            SCOPED_TRACE(pages->widget(page)->objectName().toStdString());
            list->setCurrentRow(page);
            preferences.layout()->activate();
            settle();
            save_shot(&preferences,
                QStringLiteral("preferences-%1-%2").arg(pages->widget(page)->objectName(), language.code));
            ASSERT_EQ(pages->currentIndex(), page);
            QList<QWidget*> expected { list, preferences.findChild<QLabel*>(QStringLiteral("page_label")) };
            for (const QString& control : page_controls.at(page))
                expected << pages->widget(page)->findChild<QWidget*>(control);
            ASSERT_FALSE(expected.contains(nullptr));
            for (const std::string& fault : layout_faults(&preferences, &preferences, expected))
                ADD_FAILURE() << fault;
        }
    }
}

TEST_F(LanguageLayoutTest, TheMainWindowAtHalfAScreensWidthShowsItsTextsWholeInEveryLanguage)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QList<QWidget*> expected { window->camera_dock(), window->camera_dock()->findChild<QTableView*>(),
        window->control_panel() };
    ASSERT_FALSE(expected.contains(nullptr));
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        switch_to(language);
        window->resize(960, 700);
        settle();
        EXPECT_EQ(window->width(), 960) << "the window is wider than half a screen";
        save_shot(window, QStringLiteral("main-window-%1").arg(QString::fromLatin1(language.code)));
        for (const std::string& fault : layout_faults(window, window, expected))
            ADD_FAILURE() << fault;
    }
}

// With multi-camera control on, the main window across a 1600-pixel screen: the multi-camera dock
// shows its title whole beside its float and close buttons.
TEST_F(LanguageLayoutTest, TheMultiCameraDockShowsItsTitleWholeInEveryLanguage)
{
    window->set_multicam_support(true);
    MultiCamDock* dock = window->multicam_dock();
    ASSERT_NE(dock, nullptr);
    dock->show();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QList<QWidget*> expected { dock, dock->list_cam, dock->cam_actions->arm_button() };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        switch_to(language);
        window->resize(1600, 1000);
        settle();
        save_shot(window, QStringLiteral("multicam-%1").arg(QString::fromLatin1(language.code)));
        for (const std::string& fault : layout_faults(window, window, expected))
            ADD_FAILURE() << fault;
    }
}

TEST_F(LanguageLayoutTest, TheCameraStripAtItsLeastWidthShowsTheNameAndItsTextsWholeInEveryLanguage)
{
    CameraInfo strip;
    auto* name = strip.findChild<QLineEdit*>(QStringLiteral("txt_cam_name"));
    ASSERT_NE(name, nullptr);
    const QList<QWidget*> expected = strip_controls(&strip);
    ASSERT_FALSE(expected.contains(nullptr));
    strip.display_camera_state(0);  // live
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        switch_to(language);
        for (const QString& text : { QStringLiteral("Bench right"), QStringLiteral("camera-wide-015") }) {
            SCOPED_TRACE(text.toStdString());
            name->setText(text);
            settle();
            strip.resize(strip.minimumSizeHint().width(), strip.sizeHint().height());
            settle();
            save_shot(&strip, QStringLiteral("camera-strip-%1").arg(QString::fromLatin1(language.code)));
            for (const std::string& fault : layout_faults(&strip, &strip, expected))
                ADD_FAILURE() << fault;
            // The field scrolls its text to show the cursor: from its first character to its end the
            // cursor moves the text's whole width only when nothing is scrolled out of sight.
            // (the field scrolls as it paints)
            name->setCursorPosition(0);
            name->repaint();
            const int first = name->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            name->setCursorPosition(int(text.size()));
            name->repaint();
            const int last = name->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            EXPECT_GE(last - first, name->fontMetrics().horizontalAdvance(text))
                << "the name is cut: the field is " << name->width() << " pixels wide";
        }
    }
}

TEST_F(LanguageLayoutTest, ACameraWindowGrowsToShowItsStripWholeInEveryLanguage)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QPointer<QMdiSubWindow> sub = window->create_camera_window();
    ASSERT_FALSE(sub.isNull());
    sub->show();
    settle();
    auto* strip = sub->findChild<CameraInfo*>();
    auto* name = sub->findChild<QLineEdit*>(QStringLiteral("txt_cam_name"));
    ASSERT_TRUE(strip && name);
    const QList<QWidget*> expected = strip_controls(strip);
    ASSERT_FALSE(expected.contains(nullptr));
    strip->display_camera_state(0);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        switch_to(language);
        // the camera's name comes after the window is shown
        name->setText(QStringLiteral("camera-wide-015"));
        settle();
        save_shot(sub, QStringLiteral("camera-window-%1").arg(QString::fromLatin1(language.code)));
        EXPECT_GE(strip->width(), strip->minimumSizeHint().width());
        for (const std::string& fault : layout_faults(sub, strip, expected))
            ADD_FAILURE() << fault;
        name->clear();
    }
    delete sub.data();
}
