/*
 * Builds the find form in code and turns its state into settings for whoever runs the search.
 * setupUi creates the widgets as children of the dialog, and the constructor wires the buttons.
 * Find Next stores the typed text and emits searchForNext; the receiver then reads the text, flags
 * and wrap setting and answers through setSearchInfo, since no searching is done here. Cancel and
 * Esc both end in cancelDialog, which lets one cancel through per dialog object.
 */
#include "CameraLogSearchDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void Ui::CameraLogSearchDialog::setupUi(QDialog* dialog)
{
    // A name already given by the caller is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CameraLogSearchDialog"));
    dialog->resize(400, 141);
    auto* layout = new QVBoxLayout(dialog);

    auto* find_row = new QHBoxLayout;
    lbl_find_what = new QLabel(tr("Find what:"), dialog);
    lbl_find_what->setObjectName(QStringLiteral("lbl_find_what"));
    le_find_what = new QLineEdit(dialog);
    le_find_what->setObjectName(QStringLiteral("le_find_what"));
    le_find_what->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    le_find_what->setMinimumSize(0, 0);
    pb_find_next = new QPushButton(tr("&Find Next"), dialog);
    pb_find_next->setObjectName(QStringLiteral("pb_find_next"));
    // This has to follow the text: the & in it gives the button Alt+F as its shortcut, and this
    // call replaces that with Ctrl+F.
    pb_find_next->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    find_row->addWidget(lbl_find_what);
    find_row->addWidget(le_find_what, 4);
    find_row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    find_row->addWidget(pb_find_next);
    layout->addLayout(find_row);

    auto* options_row = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    cb_match_case = new QCheckBox(tr("Match case"), dialog);
    cb_match_case->setObjectName(QStringLiteral("cb_match_case"));
    cb_find_while_word = new QCheckBox(tr("Find Whole Word"), dialog);
    cb_find_while_word->setObjectName(QStringLiteral("cb_find_while_word"));
    cb_wrap_around = new QCheckBox(tr("Wrap around"), dialog);
    cb_wrap_around->setObjectName(QStringLiteral("cb_wrap_around"));
    checks->addWidget(cb_match_case);
    checks->addWidget(cb_find_while_word);
    checks->addWidget(cb_wrap_around);
    checks->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* direction = new QVBoxLayout;
    direction_gb = new QGroupBox(tr("Search Direction"), dialog);
    direction_gb->setObjectName(QStringLiteral("direction_gb"));
    direction_gb->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // only a height: a fixed minimum width would let the row squeeze the box below its buttons' texts
    direction_gb->setMinimumHeight(60);
    // Both radios have the group box as parent, which makes them exclude each other. Neither is
    // checked here, so setSearchUp has to be called before the direction is used.
    rb_direction_up = new QRadioButton(tr("Up"), direction_gb);
    rb_direction_up->setObjectName(QStringLiteral("rb_direction_up"));
    rb_direction_down = new QRadioButton(tr("Down"), direction_gb);
    rb_direction_down->setObjectName(QStringLiteral("rb_direction_down"));
    // laid out rather than placed: the labels take the width the desktop's font needs
    auto* directions = new QHBoxLayout(direction_gb);
    directions->setContentsMargins(11, 4, 11, 4);
    directions->addWidget(rb_direction_up);
    directions->addWidget(rb_direction_down);
    directions->addStretch(1);
    direction->addWidget(direction_gb, 2);
    direction->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* cancel = new QVBoxLayout;
    pb_find_cancel = new QPushButton(tr("Cancel"), dialog);
    pb_find_cancel->setObjectName(QStringLiteral("pb_find_cancel"));
    cancel->addWidget(pb_find_cancel);
    cancel->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    options_row->addLayout(checks);
    options_row->addLayout(direction, 1);
    options_row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    options_row->addLayout(cancel);
    layout->addLayout(options_row);

    lbl_search_info = new QLabel(dialog);
    lbl_search_info->setObjectName(QStringLiteral("lbl_search_info"));
    QFont font(QStringLiteral("MS Shell Dlg 2"), 8);
    font.setBold(false);
    font.setItalic(false);
    lbl_search_info->setFont(font);
    lbl_search_info->setStyleSheet(QStringLiteral("font: 8pt \"MS Shell Dlg 2\";\ncolor: rgb(255, 0, 0);"));
    layout->addWidget(lbl_search_info);
    // Stays only when the dialog is made without createSearchDialog, which sets the caller's title
    // afterwards.
    dialog->setWindowTitle(tr("Dialog"));
}

// CustomizeWindowHint drops the default window decorations and WindowTitleHint brings the title
// bar back, so other title bar buttons have to be asked for through f.
CameraLogSearchDialog::CameraLogSearchDialog(QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    ui.setupUi(this);
    connect(ui.pb_find_cancel, &QPushButton::clicked, this, &CameraLogSearchDialog::cancelDialog);
    // Connected in the constructor, ahead of any outside listener, so cancelDialog is the first to
    // hear of an Esc.
    connect(this, &QDialog::rejected, this, &CameraLogSearchDialog::cancelDialog);
    connect(ui.pb_find_next, &QPushButton::clicked, this, &CameraLogSearchDialog::findNext);
    // Only the default: CameraLogs::doSearch makes the dialog non-modal before it shows it.
    setWindowModality(Qt::ApplicationModal);
}

CameraLogSearchDialog::~CameraLogSearchDialog() = default;

// With a parent, Qt deletes the dialog along with it; without one, the caller has to.
CameraLogSearchDialog* CameraLogSearchDialog::createSearchDialog(const QString& title, QWidget* parent, Qt::WindowFlags f)
{
    auto* dialog = new CameraLogSearchDialog(parent, f);
    dialog->setWindowTitle(title);
    return dialog;
}

// Esc arrives here through rejected, the Cancel button directly. The flag and the disconnect keep
// the reject() below from leading back here. The flag is never reset, so a cancelled dialog is not
// for reuse; CameraLogs makes a new one for the next search.
void CameraLogSearchDialog::cancelDialog()
{
    if (cancelling)
        return;
    cancelling = true;
    disconnect(this, &QDialog::rejected, this, &CameraLogSearchDialog::cancelDialog);
    // After an Esc this emits rejected a second time, so an outside listener has to cope with two
    // signals for one cancel.
    reject();
}

void CameraLogSearchDialog::findNext()
{
    // Stored before the signal because receivers call searchText() while it is being delivered.
    // Text typed later counts from the next click.
    search_text = ui.le_find_what->text();
    emit searchForNext();
}

// Answers from the Down button while findFlags looks at the Up button; the two agree once one of
// them is checked.
bool CameraLogSearchDialog::isSearchUp() const
{
    return !ui.rb_direction_down->isChecked();
}

// Forward is simply the absence of FindBackward: Up with Match case gives FindBackward |
// FindCaseSensitively, and nothing checked gives an empty set. Wrap-around has no such flag, so
// the caller has to do it.
QTextDocument::FindFlags CameraLogSearchDialog::findFlags() const
{
    QTextDocument::FindFlags flags;
    if (ui.rb_direction_up->isChecked())
        flags |= QTextDocument::FindBackward;
    if (ui.cb_match_case->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (ui.cb_find_while_word->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

bool CameraLogSearchDialog::isMatchCase() const
{
    return ui.cb_match_case->isChecked();
}

bool CameraLogSearchDialog::isWholeWord() const
{
    return ui.cb_find_while_word->isChecked();
}

bool CameraLogSearchDialog::isWrapAround() const
{
    return ui.cb_wrap_around->isChecked();
}

// Checking one radio unchecks the other, so the wanted one is all that needs setting.
void CameraLogSearchDialog::setSearchUp(bool up)
{
    (up ? ui.rb_direction_up : ui.rb_direction_down)->setChecked(true);
}

void CameraLogSearchDialog::setMatchCase(bool on)
{
    ui.cb_match_case->setChecked(on);
}

void CameraLogSearchDialog::setWholeWord(bool on)
{
    ui.cb_find_while_word->setChecked(on);
}

void CameraLogSearchDialog::setWrapAround(bool on)
{
    ui.cb_wrap_around->setChecked(on);
}

void CameraLogSearchDialog::setSearchInfo(const QString& text)
{
    ui.lbl_search_info->setText(text);
}

#include "moc_CameraLogSearchDialog.cpp"
