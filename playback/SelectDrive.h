#pragma once

// The drive chooser "Select Tervik Raw Drive": one row per camera drive with its path and the
// serial number and camera name of its capture record; the operator picks one. GUI thread only
// (filling the table reads every drive).

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QTableWidget;
class QVBoxLayout;

// The fixed form of the dialog.
class Ui_SelectDrive {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QTableWidget* drive_table = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class SelectDrive : public QDialog {
    Q_OBJECT

public:
    explicit SelectDrive(QWidget* parent = nullptr);
    ~SelectDrive() override;

    void set_drive_list(const QStringList& drives);
    QString selected_drive() const;
    QTableWidget* table() const { return ui->drive_table; }

protected:
    // Fits the dialog again once shown: the rows and columns take their final size only when the
    // table has its style's font.
    void showEvent(QShowEvent* event) override;

private:
    // Grows the dialog to show the whole list.
    void fitToTable();

    Ui_SelectDrive* ui;
};
