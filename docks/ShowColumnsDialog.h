#pragma once

// The camera list's column chooser: which columns the table shows, and in which order.
// The caller fills available_columns, shown_columns and default_columns, runs exec() and, when it
// was accepted, reads shown_columns (in order) and available_columns back.

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class ShowColumnsDialog;
}

class ShowColumnsDialog : public QDialog {
    Q_OBJECT

public:
    explicit ShowColumnsDialog(QWidget* parent = nullptr);
    ~ShowColumnsDialog() override;

    // Fills both lists from available_columns and shown_columns, then runs the dialog.
    int exec() override;
    // exec's first half: fills both lists and sets the buttons, without running the dialog.
    void fill_lists();
    // Copies both lists (in list order) back into available_columns and shown_columns.
    void accept() override;

    QStringList available_columns;
    QStringList shown_columns;
    QStringList default_columns;

public slots:
    void do_add();
    void do_remove();
    void do_reset();
    void do_move_up();
    void do_move_down();
    void do_show_sel_changed();

private:
    void update_buttons();
    void move_selected(int step);

    std::unique_ptr<Ui::ShowColumnsDialog> ui;
};
