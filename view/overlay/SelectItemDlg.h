#pragma once

// The modal item chooser of an information overlay: which items it shows and in which order, the
// words of "Custom Text" and the reference frame of "Time (Frel)". It works on captions, turned
// back into catalogue ids when accepted. The modal run goes through kxOverlay's dialog hooks so
// that tests can answer it.

#include <QDialog>
#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class SelectItemDlg;
}

class SelectItemDlg : public QDialog {
    Q_OBJECT

public:
    explicit SelectItemDlg(QWidget* parent = nullptr);
    ~SelectItemDlg() override;

    void add_visible_item(int id);
    void set_custom_text(const QString& text);
    void set_ftime_range(const QString& text, int start, int end);

    QString get_ftime_text();
    QString get_custom_text();
    QList<int> visible_item_ids() const;

    // The form, for the hooks and tests.
    Ui::SelectItemDlg& form() { return *ui; }
    // What exec does before its modal loop: fills the two lists and sets the buttons.
    void fill_lists();
    // The plain modal loop.
    int run_modal() { return QDialog::exec(); }

public slots:
    void accept() override;
    int exec() override;
    void do_add();
    void do_ftime_range_check();
    void do_move_up();
    void do_move_down();
    void do_remove();
    void do_reset();
    void do_visible_sel_changed();

private:
    void update_buttons();

    std::unique_ptr<Ui::SelectItemDlg> ui;
    QStringList available_captions;
    QStringList visible_captions;
    QString custom_text;
    QString ftime_text;
    int32_t ftime_range_start = 0;
    int32_t ftime_range_end = 0;
};
