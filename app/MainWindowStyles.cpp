// The interface language (the two translators and their catalogues), the widget styles of the
// Styles menu with the program's dark palette, the start-up style sheet, and the larger touch
// presentation of drop-down lists.

#include "MainWindow.h"

#include "ui_main_wnd.h"

#include "ComboBoxItemDelegate.h"
#include "Logger.h"
#include "StartupSettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// The leading colon makes this a Qt resource path, so the catalogues are looked up inside the
// program and not on disk.
constexpr auto kTranslationFolder = ":/translations";

}  // namespace

// Larger controls for finger use. Some sizes depend on each other: the float button sits 48px from
// the right, the width of the close button beside it, and the 60px spin box holds its two 30px
// buttons one above the other. Change them together. The string is built on the first call and the
// reference stays valid afterwards.
const QString& MainWindow::touch_style_sheet()
{
    static const QString sheet = QStringLiteral(
        "QMenuBar, QMenu, QMenu::item, QTableView, QMdiSubWindow {   font-size: 16pt;}"
        "QTableView::item {   max-height: 48px;}"
        "QDockWidget::close-button, QDockWidget::float-button {   min-height: 48px;   min-width: 48px;   "
        "icon-size: 48px;}"
        "QDockWidget::close-button {   subcontrol-origin: margin;   subcontrol-position: top right;}"
        "QDockWidget::float-button {   subcontrol-origin: margin;   subcontrol-position: top right;   right: 48px;}"
        "QSlider {   height: 48px;}"
        "QSpinBox, QDoubleSpinBox {   height: 60px;}"
        "QSpinBox::up-button, QDoubleSpinBox::up-button {   width: 40px;   height: 30px;}"
        "QSpinBox::down-button, QDoubleSpinBox::down-button {   width: 40px;   height: 30px;}"
        "QSpinBox::up-arrow, QDoubleSpinBox::up-arrow {   width: 16px;   height: 16px;}"
        "QSpinBox::down-arrow, QDoubleSpinBox::down-arrow {   width: 16px;   height: 16px;}"
        "QPushButton {   min-height: 48px;   min-width: 48px;}"
        "QToolButton {   min-width: 48px;   min-height: 48px;   icon-size: 48px;}"
        "QComboBox {   min-height: 48px;}"
        "QRadioButton {   min-height: 48px;   padding: 8px;}"
        "QRadioButton::indicator {   width: 32px;   height: 32px;}"
        "QCheckBox {   min-height: 48px;   padding: 8px;}"
        "QCheckBox::indicator {   width: 32px;   height: 32px;}");
    return sheet;
}

// Sizes just the dock title buttons. As in the touch sheet, the float button's 32px offset equals
// the close button's width, so the two sit side by side.
const QString& MainWindow::normal_style_sheet()
{
    static const QString sheet = QStringLiteral(
        "QDockWidget::close-button, QDockWidget::float-button {    min-height: 32px;    min-width: 32px;    "
        "icon-size: 32px;}"
        "QDockWidget::close-button {    subcontrol-origin: margin;    subcontrol-position: top right;}"
        "QDockWidget::float-button {    subcontrol-origin: margin;    subcontrol-position: top right;    "
        "right: 32px;}");
    return sheet;
}

const QString& MainWindow::dark_tooltip_style_sheet()
{
    static const QString sheet = QStringLiteral(
        "QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }");
    return sheet;
}

QPalette MainWindow::fusion_dark_palette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::darkGray);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, Qt::darkGray);
    palette.setColor(QPalette::AlternateBase, Qt::gray);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, Qt::gray);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::Light, QColor(179, 179, 179));
    palette.setColor(QPalette::Midlight, QColor(153, 153, 153));
    palette.setColor(QPalette::Mid, QColor(102, 102, 102));
    palette.setColor(QPalette::Dark, QColor(77, 77, 77));
    palette.setColor(QPalette::Shadow, Qt::black);
    // These three come after the general Text, ButtonText and WindowText colours because setColor
    // without a group writes all groups, the disabled one included, and would overwrite them.
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::lightGray);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::lightGray);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::lightGray);
    palette.setColor(QPalette::Highlight, Qt::darkCyan);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// ---- languages -----------------------------------------------------------------------------------

void MainWindow::load_language(int index, const char* qt_catalogue, const char* program_catalogue)
{
    // The index is both the stored language and the position of its entry in language_group, so
    // the group's order has to match the numbers used by the lang_ methods and set_language. An
    // index outside the group gives a null entry and no tick.
    language = index;
    if (QAction* entry = language_group->actions().value(index))
        entry->setChecked(true);
    // A catalogue that is missing leaves its translator empty: its texts stay in English.
    const QString folder = QString::fromLatin1(kTranslationFolder);
    (void)qt_translator.load(QString::fromLatin1(qt_catalogue), folder);
    (void)program_translator.load(QString::fromLatin1(program_catalogue), folder);
    // Changing from one translated language to another reloads the same two translators in place,
    // so they are installed just once until lang_english removes them.
    if (!translators_installed) {
        // The one installed last is asked first: the program's own texts win.
        QCoreApplication::installTranslator(&qt_translator);
        QCoreApplication::installTranslator(&program_translator);
        translators_installed = true;
    }
}

// In this and the following methods the number must agree with the matching case in set_language;
// 2 is missing because English loads no catalogue.
void MainWindow::lang_chinese_simplified() { load_language(0, "qt_zh_CN.qm", "selvane_zh_CN.qm"); }
void MainWindow::lang_chinese_traditional() { load_language(1, "qt_zh_TW.qm", "selvane_zh_TW.qm"); }
void MainWindow::lang_french() { load_language(3, "qt_fr.qm", "selvane_fr.qm"); }
void MainWindow::lang_german() { load_language(4, "qt_de.qm", "selvane_de.qm"); }
void MainWindow::lang_japanese() { load_language(5, "qt_ja.qm", "selvane_ja.qm"); }
void MainWindow::lang_korean() { load_language(6, "qt_ko.qm", "selvane_ko.qm"); }
void MainWindow::lang_russian() { load_language(7, "qt_ru.qm", "selvane_ru.qm"); }
void MainWindow::lang_spanish() { load_language(8, "qt_es.qm", "selvane_es.qm"); }

// English is the language of the source texts, so it works by taking the translators out. Clearing
// the flag lets the next load_language install them again.
void MainWindow::lang_english()
{
    language = 2;
    ui->action_english->setChecked(true);
    if (translators_installed) {
        QCoreApplication::removeTranslator(&qt_translator);
        QCoreApplication::removeTranslator(&program_translator);
        translators_installed = false;
    }
}

// Restores a language from its number. English has no case of its own: 2 and any unknown number,
// such as -1 or 9, end in the default.
void MainWindow::set_language(int index)
{
    switch (index) {
    case 0: lang_chinese_simplified(); break;
    case 1: lang_chinese_traditional(); break;
    case 3: lang_french(); break;
    case 4: lang_german(); break;
    case 5: lang_japanese(); break;
    case 6: lang_korean(); break;
    case 7: lang_russian(); break;
    case 8: lang_spanish(); break;
    default: lang_english(); break;
    }
}

// ---- styles --------------------------------------------------------------------------------------

void MainWindow::setup_styles()
{
    current_style_action = nullptr;
    ui->actionFusionDarkStyle->setCheckable(true);
    const QStringList keys = QStyleFactory::keys();
    for (const QString& key : keys) {
        // The entry's text is the style's factory key, and set_style hands that text back to
        // QStyleFactory::create, so it must not be translated or decorated.
        auto* entry = new QAction(key, this);
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, &MainWindow::set_style);
        ui->menu_styles->addAction(entry);
        // The entry is connected before this point, so trigger() runs set_style at once and makes
        // Fusion the starting style.
        if (key.compare(QLatin1String("Fusion"), Qt::CaseInsensitive) == 0)
            entry->trigger();
    }
    // The sheet is set after the loop because set_style, run from within it, clears the
    // application's style sheet.
    if (StartupSettings::get().touch_enabled) {
        qApp->setStyleSheet(touch_style_sheet());
        // The main window's own lists are handled here, since focus_changed leaves this window
        // out.
        apply_combo_delegate(this);
    } else {
        qApp->setStyleSheet(normal_style_sheet());
    }
}

// Finds the chosen style through sender(), so it works as a slot of a style entry; called directly
// it returns without changing anything.
void MainWindow::set_style()
{
    auto* entry = qobject_cast<QAction*>(sender());
    if (!entry)
        return;
    if (current_style_action)
        current_style_action->setChecked(false);
    // The entries are kept exclusive by hand. Choosing the current style again would untick it,
    // and the setChecked(true) below puts the tick back.
    current_style_action = entry;
    entry->setChecked(true);
    KX_LOG_DEBUG() << "void MainWindow::set_style()" << "Setting style to:" << entry->text();
    qApp->setStyleSheet(QString());
    QStyle* style = QStyleFactory::create(entry->text());
    if (!style)
        return;
    QApplication::setStyle(style);
    // The new style's own palette replaces whatever was set before, so the dark colours from
    // fusiondark_style do not linger. The application owns the style after setStyle, so it is not
    // deleted here.
    QApplication::setPalette(style->standardPalette());
}

// Fusion with the program's own dark colours. It shares current_style_action with set_style, so
// picking either kind of entry unticks the other.
void MainWindow::fusiondark_style()
{
    if (current_style_action)
        current_style_action->setChecked(false);
    current_style_action = ui->actionFusionDarkStyle;
    ui->actionFusionDarkStyle->setChecked(true);
    qApp->setStyleSheet(QString());
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    // Has to follow the standard palette above, which would otherwise overwrite the dark one. It
    // is set even when the style could not be created.
    QApplication::setPalette(fusion_dark_palette());
    qApp->setStyleSheet(dark_tooltip_style_sheet());
}

// ---- touch presentation --------------------------------------------------------------------------

void MainWindow::focus_changed(QWidget* old, QWidget* now)
{
    Q_UNUSED(old);
    // The new widget is null when the application loses focus.
    if (!now || !StartupSettings::get().touch_enabled)
        return;
    // Working on the whole top-level window covers all its lists at once, and repeating it on
    // later focus changes picks up lists added meanwhile.
    QWidget* window = now->window();
    if (window && window != this)
        apply_combo_delegate(window);
}

void MainWindow::apply_combo_delegate(QWidget* root)
{
    if (!root)
        return;
    // One delegate serves every list. It is created on first use and owned by the main window,
    // because a view does not take ownership of the delegate it is given.
    if (!combo_delegate)
        combo_delegate = new ComboBoxItemDelegate(this);
    const QList<QComboBox*> combos = root->findChildren<QComboBox*>();
    for (QComboBox* combo : combos)
        if (QAbstractItemView* view = combo->view())
            view->setItemDelegate(combo_delegate);
}
