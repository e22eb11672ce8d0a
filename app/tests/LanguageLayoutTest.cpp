// The preferences' pages and the main window in each of the program's languages, switched from the
// View menu as a user does: no text is cut, no control leaves its window or lies over another.
// The main window is checked at half the width of a 1920-pixel screen; a camera window's strip at
// the least width it can take, and in a camera window opened before the name and the language came.
// With SELVANE_LAYOUT_SHOT_DIR set, a picture of each is saved there (<window>-<language>.png).

#include "CameraInfo.h"
#include "MainWindow.h"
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
#include <QTableView>
#include <QTest>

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

// What is wrong with the layout of the controls of `within` in `window`; empty when nothing.
std::vector<std::string> layout_faults(QWidget* window, QWidget* within)
{
    std::vector<std::string> faults;
    const QList<QWidget*> controls = controls_of(window, within);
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
        if (auto* dock = qobject_cast<QDockWidget*>(widget); dock && !dock->titleBarWidget() && !dock->isFloating()) {
            // the title is drawn beside the dock's own buttons, elided when they leave too little room
            int room = dock->width() - 2 * dock->style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, dock);
            for (QWidget* button : dock->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (button->inherits("QDockWidgetTitleButton") && button->isVisible())
                    room -= button->width();
            const int needed = dock->fontMetrics().horizontalAdvance(dock->windowTitle());
            if (room < needed)
                faults.push_back(name + ": the title is cut (" + std::to_string(room) + " of " + std::to_string(needed)
                    + " pixels)");
        }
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
            for (const std::string& fault : layout_faults(&preferences, &preferences))
                ADD_FAILURE() << fault;
        }
    }
}

TEST_F(LanguageLayoutTest, TheMainWindowAtHalfAScreensWidthShowsItsTextsWholeInEveryLanguage)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        switch_to(language);
        window->resize(960, 700);
        settle();
        EXPECT_EQ(window->width(), 960) << "the window is wider than half a screen";
        save_shot(window, QStringLiteral("main-window-%1").arg(QString::fromLatin1(language.code)));
        for (const std::string& fault : layout_faults(window, window))
            ADD_FAILURE() << fault;
    }
}

TEST_F(LanguageLayoutTest, TheCameraStripAtItsLeastWidthShowsTheNameAndItsTextsWholeInEveryLanguage)
{
    CameraInfo strip;
    auto* name = strip.findChild<QLineEdit*>(QStringLiteral("txt_cam_name"));
    ASSERT_NE(name, nullptr);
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
            for (const std::string& fault : layout_faults(&strip, &strip))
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
    strip->display_camera_state(0);
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        switch_to(language);
        // the camera's name comes after the window is shown
        name->setText(QStringLiteral("camera-wide-015"));
        settle();
        save_shot(sub, QStringLiteral("camera-window-%1").arg(QString::fromLatin1(language.code)));
        EXPECT_GE(strip->width(), strip->minimumSizeHint().width());
        for (const std::string& fault : layout_faults(sub, strip))
            ADD_FAILURE() << fault;
        name->clear();
    }
    delete sub.data();
}
