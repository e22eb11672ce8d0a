/*
 * Builds the widgets and layouts of the chooser and keeps a pointer to each, so the dialog code
 * can reach them by name. The pointers are null until setupUi has run, and setupUi ends by calling
 * retranslateUi, which needs the widgets to exist. Ownership goes to the dialog through Qt's
 * parent links and not to this object, which frees nothing itself. Apart from the two button box
 * connections no behaviour is wired here, so list contents, button states and the reaction to
 * clicks come from the code that uses the form.
 */
#pragma once

// The form of the overlay item chooser ("SelectItemDlg"): the widget tree, object names, initial
// states and texts (translated in the context "SelectItemDlg").

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

// Shares its name with the dialog class but lives in namespace Ui, where it is a plain holder
// without a QObject base. The pointers dangle once the dialog's children are destroyed, so they
// must not be used after that.
class SelectItemDlg {
public:
    // The outermost layout, installed on the dialog itself. From top to bottom it takes
    // verticalLayout_2 (captions above the two lists), horizontalLayout (move buttons),
    // horizontalLayout_4 (frame entry), verticalLayout (custom text) and the button box.
    QVBoxLayout* verticalLayout_4 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* avail_items_label = nullptr;
    QLabel* visible_items_label = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QListWidget* avail_items_list = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QPushButton* add_btn = nullptr;
    QPushButton* remove_btn = nullptr;
    QPushButton* reset_btn = nullptr;
    QListWidget* visible_items_list = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* move_up_btn = nullptr;
    QPushButton* move_down_btn = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* custom_ftime_label = nullptr;
    QLineEdit* custom_ftime_edit = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* custom_edit_label = nullptr;
    QPlainTextEdit* custom_edit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    // Meant for one call per dialog, before it is shown. A second call would create another set of
    // widgets and overwrite the pointers to the first.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("SelectItemDlg"));
        dialog->resize(455, 400);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        dialog->setSizePolicy(policy);
        dialog->setMinimumSize(0, 28);
        // Replaces the whole set of window flags, so the title bar gets the system menu and close
        // button but no minimise or maximise button. Qt hides a visible widget when its flags
        // change, which is why this belongs before showing.
        dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

        verticalLayout_4 = new QVBoxLayout(dialog);
        verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
        // Created without a parent. The layout gets its owner when addLayout puts it into
        // verticalLayout_4 further down, and the other inner layouts work the same way.
        verticalLayout_2 = new QVBoxLayout;
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        horizontalLayout_3 = new QHBoxLayout;
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        avail_items_label = new QLabel(dialog);
        avail_items_label->setObjectName(QStringLiteral("avail_items_label"));
        horizontalLayout_3->addWidget(avail_items_label);
        // The expanding spacer takes the spare width and pushes the two captions to opposite
        // edges, above their lists.
        horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        visible_items_label = new QLabel(dialog);
        visible_items_label->setObjectName(QStringLiteral("visible_items_label"));
        horizontalLayout_3->addWidget(visible_items_label);
        verticalLayout_2->addLayout(horizontalLayout_3);

        horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        avail_items_list = new QListWidget(dialog);
        avail_items_list->setObjectName(QStringLiteral("avail_items_list"));
        // Extended selection lets Ctrl and Shift pick several rows, so code reading the selection
        // must expect none, one or many.
        avail_items_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // With sorting on, the list places items by their text and not by the row they were
        // inserted at. The visible list leaves sorting off because its row order is the order the
        // user chooses.
        avail_items_list->setSortingEnabled(true);
        horizontalLayout_2->addWidget(avail_items_list);
        verticalLayout_3 = new QVBoxLayout;
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        add_btn = new QPushButton(dialog);
        add_btn->setObjectName(QStringLiteral("add_btn"));
        verticalLayout_3->addWidget(add_btn);
        remove_btn = new QPushButton(dialog);
        remove_btn->setObjectName(QStringLiteral("remove_btn"));
        verticalLayout_3->addWidget(remove_btn);
        // Keeps Add and Remove together at the top and pushes Reset to the bottom, away from them.
        verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        reset_btn = new QPushButton(dialog);
        reset_btn->setObjectName(QStringLiteral("reset_btn"));
        verticalLayout_3->addWidget(reset_btn);
        horizontalLayout_2->addLayout(verticalLayout_3);
        visible_items_list = new QListWidget(dialog);
        visible_items_list->setObjectName(QStringLiteral("visible_items_list"));
        visible_items_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        visible_items_list->setDragEnabled(true);
        // Internal move lets rows be dragged to a new place inside this list but takes no drops
        // from the available list. The order can therefore change without a click on the move
        // buttons.
        visible_items_list->setDragDropMode(QAbstractItemView::InternalMove);
        horizontalLayout_2->addWidget(visible_items_list);
        verticalLayout_2->addLayout(horizontalLayout_2);
        verticalLayout_4->addLayout(verticalLayout_2);

        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        move_up_btn = new QPushButton(dialog);
        move_up_btn->setObjectName(QStringLiteral("move_up_btn"));
        // Both move buttons start disabled, since an empty list has no selection to move.
        move_up_btn->setEnabled(false);
        horizontalLayout->addWidget(move_up_btn);
        move_down_btn = new QPushButton(dialog);
        move_down_btn->setObjectName(QStringLiteral("move_down_btn"));
        move_down_btn->setEnabled(false);
        horizontalLayout->addWidget(move_down_btn);
        verticalLayout_4->addLayout(horizontalLayout);

        horizontalLayout_4 = new QHBoxLayout;
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
        custom_ftime_label = new QLabel(dialog);
        custom_ftime_label->setObjectName(QStringLiteral("custom_ftime_label"));
        horizontalLayout_4->addWidget(custom_ftime_label);
        custom_ftime_edit = new QLineEdit(dialog);
        custom_ftime_edit->setObjectName(QStringLiteral("custom_ftime_edit"));
        horizontalLayout_4->addWidget(custom_ftime_edit);
        verticalLayout_4->addLayout(horizontalLayout_4);

        verticalLayout = new QVBoxLayout;
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        custom_edit_label = new QLabel(dialog);
        custom_edit_label->setObjectName(QStringLiteral("custom_edit_label"));
        verticalLayout->addWidget(custom_edit_label);
        custom_edit = new QPlainTextEdit(dialog);
        custom_edit->setObjectName(QStringLiteral("custom_edit"));
        // Starts disabled, so the text cannot be edited until other code enables the field.
        custom_edit->setEnabled(false);
        verticalLayout->addWidget(custom_edit);
        verticalLayout_4->addLayout(verticalLayout);

        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        verticalLayout_4->addWidget(buttonBox);

        // Has to come after the last widget is created, because it sets texts through the pointers
        // without checking them.
        retranslateUi(dialog);
        // QDialog::accept is virtual, so OK reaches the override in the dialog class even though
        // the base method is named here.
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }

    // Sets texts and nothing else, so it can be called again after a language change without
    // touching list contents or entries. The OK and Cancel texts are missing here because Qt
    // supplies them for standard buttons.
    void retranslateUi(QDialog* dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("SelectItemDlg", "Select Overlay Items"));
        avail_items_label->setText(QCoreApplication::translate("SelectItemDlg", "Available items:"));
        visible_items_label->setText(QCoreApplication::translate("SelectItemDlg", "Visible Items (in order):"));
        add_btn->setText(QCoreApplication::translate("SelectItemDlg", "Add ->"));
        remove_btn->setText(QCoreApplication::translate("SelectItemDlg", "<- Remove"));
        reset_btn->setText(QCoreApplication::translate("SelectItemDlg", "Reset"));
        move_up_btn->setText(QCoreApplication::translate("SelectItemDlg", "Move Up"));
        move_down_btn->setText(QCoreApplication::translate("SelectItemDlg", "Move Down"));
        custom_ftime_label->setText(QCoreApplication::translate("SelectItemDlg", "Enter Frame for Relative Time:"));
        custom_edit_label->setText(QCoreApplication::translate("SelectItemDlg", "Custom Text:"));
    }
};

} // namespace Ui
