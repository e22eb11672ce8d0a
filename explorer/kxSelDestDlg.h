#pragma once

// "Choose Destination": where a copy from a camera medium goes, one of the camera's other media or
// "Path..." (a folder on the PC). The dialog only shows plain texts; the caller gives the entries
// and reads the chosen index (the entries in the order given, then "Path...").

#include <QDialog>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class Ui_kxSelDestDlg {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lbl_dest = nullptr;
    QComboBox* cb_dest = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class kxSelDestDlg : public QDialog {
    Q_OBJECT

public:
    explicit kxSelDestDlg(QWidget* parent = nullptr);
    ~kxSelDestDlg() override;

    // Appends the entries in order, and the translated "Path..." last when add_path is set.
    void setDestinations(const QStringList& entries, bool add_path);
    int currentIndex() const;
    // The combo box (tests and pictures choose through it).
    QComboBox* destinations() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_kxSelDestDlg* ui = nullptr;
};
