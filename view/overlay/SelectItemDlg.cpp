/*
 * Lets the user choose which overlay items are shown and in what order, and edit the custom text
 * and the frame number that belong to two of them. The caller first fills the two caption lists
 * and the texts, then calls exec(), which copies the captions into the list widgets. From there
 * the buttons move rows between the widgets, and accept() copies the rows back, so the getters
 * give the user's choice only after that. Items are known by caption alone, which therefore has to
 * be unique. The overlay's own method at the end runs this whole sequence.
 */
#include "SelectItemDlg.h"

#include "OverlayLoopGuard.h"
#include "SelectItemDlgForm.h"
#include "kxOverlay.h"

#include <QIntValidator>
#include <QPushButton>

#include <algorithm>

SelectItemDlg::SelectItemDlg(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::SelectItemDlg>())
{
    ui->setupUi(this);
    for (int id = 0; id < kxOverlay::item_count; ++id)
        available_captions.append(kxOverlay::item_caption(id));
    connect(ui->add_btn, &QPushButton::clicked, this, &SelectItemDlg::do_add);
    connect(ui->remove_btn, &QPushButton::clicked, this, &SelectItemDlg::do_remove);
    connect(ui->reset_btn, &QPushButton::clicked, this, &SelectItemDlg::do_reset);
    connect(ui->move_up_btn, &QPushButton::clicked, this, &SelectItemDlg::do_move_up);
    connect(ui->move_down_btn, &QPushButton::clicked, this, &SelectItemDlg::do_move_down);
    connect(ui->visible_items_list, &QListWidget::itemSelectionChanged, this, &SelectItemDlg::do_visible_sel_changed);
    connect(ui->custom_ftime_edit, &QLineEdit::textChanged, this, &SelectItemDlg::do_ftime_range_check);
}

SelectItemDlg::~SelectItemDlg() = default;

void SelectItemDlg::add_visible_item(int id)
{
    const QString caption = kxOverlay::item_caption(id);
    // Taking the caption out of the available list keeps it in one list only. A second call for
    // the same id finds nothing to move and just refills the editor, which do_select_item relies
    // on.
    const qsizetype at = available_captions.indexOf(caption);
    if (at >= 0)
        visible_captions.append(available_captions.takeAt(at));
    if (id == kxOverlay::id_custom_text) {
        ui->custom_edit->setPlainText(custom_text);
        ui->custom_edit_label->setText(kxOverlay::item_caption(kxOverlay::id_custom_text));
        ui->custom_edit->setEnabled(true);
    } else if (id == kxOverlay::id_time_frel) {
        ui->custom_ftime_edit->setText(ftime_text);
        ui->custom_ftime_edit->setEnabled(true);
    }
}

void SelectItemDlg::set_custom_text(const QString& text)
{
    custom_text = text;
    ui->custom_edit->setPlainText(text);
    ui->custom_edit_label->setText(kxOverlay::item_caption(kxOverlay::id_custom_text));
}

void SelectItemDlg::set_ftime_range(const QString& text, int start, int end)
{
    ftime_text = text;
    // The limits have to be stored before the field is filled: setText emits textChanged, which
    // runs do_ftime_range_check at once against these values.
    ftime_range_start = start;
    ftime_range_end = end;
    ui->custom_ftime_label->setText(
        kxOverlay::ftime_caption() + tr(" [Range %1 to %2]:").arg(start).arg(end));
    ui->custom_ftime_edit->setText(ftime_text);
}

void SelectItemDlg::fill_lists()
{
    ui->avail_items_list->clear();
    ui->avail_items_list->addItems(available_captions);
    ui->visible_items_list->clear();
    ui->visible_items_list->addItems(visible_captions);
    update_buttons();
}

int SelectItemDlg::exec()
{
    // Overwrites whatever the widgets held, so the items must have been added before this call.
    fill_lists();
    // The chooser hook runs the dialog, and its return value is taken as the dialog's result code.
    return kxOverlay::dialog_hooks().chooser(*this);
}

void SelectItemDlg::update_buttons()
{
    const bool visible_rows = ui->visible_items_list->count() > 0;
    ui->add_btn->setEnabled(ui->avail_items_list->count() > 0);
    ui->remove_btn->setEnabled(visible_rows);
    // An empty selection cannot be confirmed with OK.
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(visible_rows);
    ui->custom_ftime_edit->setValidator(new QIntValidator(ui->custom_ftime_edit));
    // The two editors follow the presence of their item in the visible list, whether or not its
    // row is selected.
    auto shown = [this](int id) {
        return !ui->visible_items_list->findItems(kxOverlay::item_caption(id), Qt::MatchExactly).isEmpty();
    };
    const bool ftime = shown(kxOverlay::id_time_frel);
    ui->custom_ftime_edit->setEnabled(ftime);
    ui->custom_ftime_edit->setVisible(ftime);
    ui->custom_ftime_label->setVisible(ftime);
    const bool custom = shown(kxOverlay::id_custom_text);
    ui->custom_edit->setEnabled(custom);
    ui->custom_edit->setVisible(custom);
    ui->custom_edit_label->setVisible(custom);
}

void SelectItemDlg::accept()
{
    // Runs before the base class ends the dialog, so the getters already see the final rows and
    // their order. A cancelled dialog skips this step.
    available_captions.clear();
    for (int row = 0; row < ui->avail_items_list->count(); ++row)
        available_captions.append(ui->avail_items_list->item(row)->text());
    visible_captions.clear();
    for (int row = 0; row < ui->visible_items_list->count(); ++row)
        visible_captions.append(ui->visible_items_list->item(row)->text());
    QDialog::accept();
}

QString SelectItemDlg::get_ftime_text()
{
    // A null string means the item is not shown. The overlay stores it as it is, which drops its
    // earlier value when the user removes the item.
    if (!visible_captions.contains(kxOverlay::item_caption(kxOverlay::id_time_frel)))
        return QString();
    ftime_text = ui->custom_ftime_edit->text();
    return ftime_text;
}

QString SelectItemDlg::get_custom_text()
{
    if (!visible_captions.contains(kxOverlay::item_caption(kxOverlay::id_custom_text)))
        return QString();
    custom_text = ui->custom_edit->toPlainText();
    return custom_text;
}

QList<int> SelectItemDlg::visible_item_ids() const
{
    // Walks the captions in display order, so the ids come out in the order the user arranged;
    // each caption maps to the first id that bears it.
    QList<int> ids;
    for (const QString& caption : visible_captions) {
        for (int id = 0; id < kxOverlay::item_count; ++id) {
            if (kxOverlay::item_caption(id) == caption) {
                ids.append(id);
                break;
            }
        }
    }
    return ids;
}

void SelectItemDlg::do_add()
{
    // Sorting stays off while rows move, so that the list does not reorder itself in the middle of
    // the loop.
    ui->avail_items_list->setSortingEnabled(false);
    // The selection is copied first because taking items changes it. Each row is looked up anew,
    // since every take shifts the rows below, and takeItem hands the item over for the other list
    // to own.
    const QList<QListWidgetItem*> chosen = ui->avail_items_list->selectedItems();
    for (QListWidgetItem* item : chosen)
        ui->visible_items_list->addItem(ui->avail_items_list->takeItem(ui->avail_items_list->row(item)));
    ui->avail_items_list->setSortingEnabled(true);
    update_buttons();
}

void SelectItemDlg::do_remove()
{
    // With sorting on, each added row would be sorted in at once; here the list is put in order
    // after the last one.
    ui->avail_items_list->setSortingEnabled(false);
    const QList<QListWidgetItem*> chosen = ui->visible_items_list->selectedItems();
    for (QListWidgetItem* item : chosen)
        ui->avail_items_list->addItem(ui->visible_items_list->takeItem(ui->visible_items_list->row(item)));
    ui->avail_items_list->setSortingEnabled(true);
    ui->avail_items_list->sortItems(Qt::AscendingOrder);
    update_buttons();
}

void SelectItemDlg::do_reset()
{
    ui->avail_items_list->clear();
    ui->visible_items_list->clear();
    // Unlike adding and removing, a reset rewrites the caption lists immediately instead of
    // waiting for accept(). The stored custom text and frame number stay.
    available_captions.clear();
    visible_captions.clear();
    for (int id = 0; id < kxOverlay::item_count; ++id)
        available_captions.append(kxOverlay::item_caption(id));
    ui->avail_items_list->addItems(available_captions);
    update_buttons();
}

void SelectItemDlg::do_move_up()
{
    QListWidget* list = ui->visible_items_list;
    // Going from the top down moves each selected row just once. With A B C D and B, C selected, B
    // goes up first (B A C D), then C (B C A D). Row 0 has nowhere to go and is skipped.
    for (int row = 1; row < list->count(); ++row) {
        if (!list->item(row)->isSelected())
            continue;
        QListWidgetItem* item = list->takeItem(row);
        list->insertItem(row - 1, item);
        // Taking an item out of the list loses its selection; it is set again so that the same
        // rows can be moved repeatedly.
        item->setSelected(true);
    }
}

void SelectItemDlg::do_move_down()
{
    QListWidget* list = ui->visible_items_list;
    // Runs from the bottom up, because going down would meet the item just moved again and carry
    // it to the end. With B, C selected in A B C D, C moves first (A B D C), then B (A D B C). The
    // start at count - 2 leaves the last row alone and skips an empty list.
    for (int row = list->count() - 2; row >= 0; --row) {
        if (!list->item(row)->isSelected())
            continue;
        QListWidgetItem* item = list->takeItem(row);
        list->insertItem(row + 1, item);
        item->setSelected(true);
    }
}

void SelectItemDlg::do_visible_sel_changed()
{
    QListWidget* list = ui->visible_items_list;
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (!item->isSelected())
            continue;
        rows.append(row);
        if (item->text() == kxOverlay::item_caption(kxOverlay::id_custom_text)) {
            ui->custom_edit->setPlainText(custom_text);
            ui->custom_edit_label->setText(kxOverlay::item_caption(kxOverlay::id_custom_text));
            ui->custom_edit->setEnabled(true);
        } else if (item->text() == kxOverlay::item_caption(kxOverlay::id_time_frel)) {
            ui->custom_ftime_edit->setText(ftime_text);
            ui->custom_ftime_edit->setEnabled(true);
        }
    }
    const bool any = !rows.isEmpty();
    const bool first = any && rows.first() == 0;
    const bool last = any && rows.last() == list->count() - 1;
    // Rows were gathered in ascending order, so a solid block spans exactly as many rows as it
    // holds: rows 1, 2, 4 span 4 but number 3, which is a gap. Only a solid block not already at
    // the edge may move.
    const bool gap = any && rows.last() - rows.first() + 1 != rows.size();
    ui->move_down_btn->setEnabled(any && !last && !gap);
    ui->move_up_btn->setEnabled(any && !first && !gap);
}

void SelectItemDlg::do_ftime_range_check()
{
    bool ok = false;
    int v = ui->custom_ftime_edit->text().toInt(&ok, 10);
    // Text that is not a whole number counts as 0: an empty field stays empty if the range
    // includes 0, and becomes 10 for a range of 10 to 200.
    if (!ok)
        v = 0;
    // Setting the text emits textChanged and enters this method again; the second pass finds the
    // value within the limits and stops. That holds only while the start does not exceed the end.
    if (v < ftime_range_start)
        ui->custom_ftime_edit->setText(QString::number(ftime_range_start));
    else if (v > ftime_range_end)
        ui->custom_ftime_edit->setText(QString::number(ftime_range_end));
}

// ---- the overlay's side ------------------------------------------------------------------------

void kxOverlay::do_select_item()
{
    // Made without a parent, so the dialog on the stack is not deleted along with a window that
    // goes while it is open.
    SelectItemDlg dialog;
    // The present items go in first to keep their order; the two texts below add their item at the
    // end only if it is not there yet.
    for (int id : std::as_const(item_ids))
        dialog.add_visible_item(id);
    if (!user_ftime_text.isEmpty()) {
        dialog.set_ftime_range(user_ftime_text, range_start, range_end);
        dialog.add_visible_item(id_time_frel);
    } else {
        dialog.set_ftime_range(QString::number(reference_frame), range_start, range_end);
    }
    if (!user_text.isEmpty()) {
        dialog.set_custom_text(user_text);
        dialog.add_visible_item(id_custom_text);
    }
    // Has to exist before exec(), whose nested loop may see the overlay destroyed. gone() is asked
    // before any member is touched again.
    const OverlayLoopGuard guard(this);
    if (dialog.exec() != QDialog::Accepted || guard.gone())
        return;
    user_ftime_text = dialog.get_ftime_text();
    user_text = dialog.get_custom_text();
    item_ids = dialog.visible_item_ids();
    clear_items();
}

#include "moc_SelectItemDlg.cpp"
