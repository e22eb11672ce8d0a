/*
 * Moves column names between a list of available ones and a list of shown ones, and reorders the
 * latter. fill_lists() loads the widgets from the public string lists, the button slots then edit
 * only the widgets, and accept() writes the result back, so a cancelled run leaves the string
 * lists as they were. Adding, removing and resetting end in update_buttons(), while the move
 * buttons follow the selection through do_show_sel_changed().
 */
#include "ShowColumnsDialog.h"

#include "ui_ShowColumnsDialog.h"

#include <QListWidget>

#include <algorithm>

namespace {

QStringList item_texts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// Rows of the selected items, ascending.
QList<int> selected_rows(const QListWidget& list)
{
    QList<int> rows;
    for (const QListWidgetItem* item : list.selectedItems())
        rows.append(list.row(item));
    // selectedItems() promises no row order, and callers take the first and last entries as the
    // ends of the range.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

ShowColumnsDialog::ShowColumnsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::ShowColumnsDialog>())
{
    ui->setupUi(this);
    ui->move_up_btn->setEnabled(false);
    ui->move_down_btn->setEnabled(false);
    connect(ui->add_btn, &QPushButton::clicked, this, &ShowColumnsDialog::do_add);
    connect(ui->remove_btn, &QPushButton::clicked, this, &ShowColumnsDialog::do_remove);
    connect(ui->reset_btn, &QPushButton::clicked, this, &ShowColumnsDialog::do_reset);
    connect(ui->move_up_btn, &QPushButton::clicked, this, &ShowColumnsDialog::do_move_up);
    connect(ui->move_down_btn, &QPushButton::clicked, this, &ShowColumnsDialog::do_move_down);
    connect(
        ui->show_col_list, &QListWidget::itemSelectionChanged, this, &ShowColumnsDialog::do_show_sel_changed);
}

ShowColumnsDialog::~ShowColumnsDialog() = default;

void ShowColumnsDialog::fill_lists()
{
    ui->avail_col_list->clear();
    ui->avail_col_list->addItems(available_columns);
    ui->show_col_list->clear();
    ui->show_col_list->addItems(shown_columns);
    update_buttons();
}

int ShowColumnsDialog::exec()
{
    // Refilling on every run discards edits that a cancelled one left in the widgets.
    fill_lists();
    return QDialog::exec();
}

void ShowColumnsDialog::accept()
{
    // Copied before the base call, which emits accepted(), so its handlers already see the new
    // lists.
    available_columns = item_texts(*ui->avail_col_list);
    shown_columns = item_texts(*ui->show_col_list);
    QDialog::accept();
}

void ShowColumnsDialog::update_buttons()
{
    ui->add_btn->setEnabled(ui->avail_col_list->count() > 0);
    ui->remove_btn->setEnabled(ui->show_col_list->count() > 0);
}

void ShowColumnsDialog::do_add()
{
    ui->avail_col_list->setSortingEnabled(false);
    for (QListWidgetItem* item : ui->avail_col_list->selectedItems()) {
        QListWidgetItem* taken = ui->avail_col_list->takeItem(ui->avail_col_list->row(item));
        ui->show_col_list->addItem(taken);
    }
    ui->avail_col_list->setSortingEnabled(true);
    update_buttons();
}

void ShowColumnsDialog::do_remove()
{
    for (QListWidgetItem* item : ui->show_col_list->selectedItems()) {
        QListWidgetItem* taken = ui->show_col_list->takeItem(ui->show_col_list->row(item));
        ui->avail_col_list->addItem(taken);
    }
    ui->avail_col_list->setSortingEnabled(true);
    ui->avail_col_list->sortItems(Qt::AscendingOrder);
    update_buttons();
}

void ShowColumnsDialog::do_reset()
{
    ui->avail_col_list->clear();
    ui->show_col_list->clear();
    ui->show_col_list->addItems(default_columns);
    update_buttons();
}

// Rows move starting at the end they travel towards, so no move shifts a row still waiting. With
// rows 1 and 2 and step 1, row 2 goes to 3 first, then 1 to 2; the other way round, the second
// move would pick up the item just moved.
void ShowColumnsDialog::move_selected(int step)
{
    QListWidget& list = *ui->show_col_list;
    QList<int> rows = selected_rows(list);
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    for (const int row : rows) {
        const int target = row + step;
        if (target < 0 || target >= list.count())
            continue;
        QListWidgetItem* item = list.takeItem(row);
        list.insertItem(target, item);
        // Taking an item out drops its selection; setting it again lets repeated clicks keep
        // moving the same columns.
        item->setSelected(true);
    }
    do_show_sel_changed();
}

void ShowColumnsDialog::do_move_up()
{
    move_selected(-1);
}

void ShowColumnsDialog::do_move_down()
{
    move_selected(1);
}

void ShowColumnsDialog::do_show_sel_changed()
{
    const QList<int> rows = selected_rows(*ui->show_col_list);
    const bool any = !rows.isEmpty();
    // True for an unbroken block: rows 2, 3, 4 give 4 - 2 + 1 = 3, their count, while rows 2 and 4
    // give 3 against 2.
    const bool contiguous = any && rows.last() - rows.first() + 1 == rows.size();
    ui->move_up_btn->setEnabled(contiguous && rows.first() != 0);
    ui->move_down_btn->setEnabled(contiguous && rows.last() != ui->show_col_list->count() - 1);
}

#include "moc_ShowColumnsDialog.cpp"
