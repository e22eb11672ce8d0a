/*
 * Declares a plain struct of widget pointers and the dialog that holds it by value as ui. Settings
 * go in through setters and come out through getters; searchForNext carries no data, so its
 * receiver has to come back and read them.
 */
#pragma once

// The find dialog of the camera log dock: the text, case, whole words, wrap-around and the
// direction; the dock runs each step on its text view and reports a miss here in red.

#include <QCoreApplication>
#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
struct CameraLogSearchDialog {
    // Supplies tr() to a struct that is no QObject. The macro ends in a private section, hence the
    // public: after it.
    Q_DECLARE_TR_FUNCTIONS(CameraLogSearchDialog)

public:
    // Null until setupUi has run; from then on the dialog owns the widgets, not this struct.
    QLabel* lbl_find_what = nullptr;
    QLineEdit* le_find_what = nullptr;
    QPushButton* pb_find_next = nullptr;
    QCheckBox* cb_match_case = nullptr;
    QCheckBox* cb_find_while_word = nullptr;
    QCheckBox* cb_wrap_around = nullptr;
    QGroupBox* direction_gb = nullptr;
    QRadioButton* rb_direction_up = nullptr;
    QRadioButton* rb_direction_down = nullptr;
    QPushButton* pb_find_cancel = nullptr;
    QLabel* lbl_search_info = nullptr;
    void setupUi(QDialog* dialog);
};
}

class CameraLogSearchDialog : public QDialog {
    Q_OBJECT

public:
    CameraLogSearchDialog(QWidget* parent, Qt::WindowFlags f = {});
    ~CameraLogSearchDialog() override;

    static CameraLogSearchDialog* createSearchDialog(const QString& title, QWidget* parent, Qt::WindowFlags f = {});

    // The text as of the last Find Next, empty before the first one.
    QString searchText() const { return search_text; }
    bool isSearchUp() const;
    QTextDocument::FindFlags findFlags() const;
    bool isMatchCase() const;
    bool isWholeWord() const;
    bool isWrapAround() const;
    void setSearchUp(bool up);
    void setMatchCase(bool on);
    void setWholeWord(bool on);
    void setWrapAround(bool on);
    void setSearchInfo(const QString& text);

    const Ui::CameraLogSearchDialog& form() const { return ui; }

public slots:
    virtual void cancelDialog();
    virtual void findNext();

signals:
    void searchForNext();

private:
    Ui::CameraLogSearchDialog ui;
    bool cancelling = false;
    QString search_text;
};
