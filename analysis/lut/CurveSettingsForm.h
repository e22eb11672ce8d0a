/*
 * Holds the widgets of the curve dialog as plain pointers, null until setupUi has run. The
 * dialog's code reads and writes them directly: the curve lock and the current tab steer the
 * preview, the histogram gets its bins, and the description text goes into the camera block.
 */
#pragma once

// The form of the LUT curve dialog, built in code with the object names the dialog and its tests use.

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

class kxHistogram;
class kxSplineWidget;

namespace Ui {

class CurveSettings {
    Q_DECLARE_TR_FUNCTIONS(CurveSettings)

public:
    QVBoxLayout* verticalLayout_5 = nullptr;
    QGraphicsView* image_view = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    // The current index is compared with the curve number (0 red or gamma, 1 green, 2 blue), so
    // the tabs must keep that order.
    QTabWidget* tabLutChannels = nullptr;
    QWidget* red_lut_tab = nullptr;
    QWidget* green_lut_tab = nullptr;
    QWidget* blue_lut_tab = nullptr;
    kxSplineWidget* kx_spline = nullptr;
    kxSplineWidget* kxSplineGreen = nullptr;
    kxSplineWidget* kxSplineBlue = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    // The lock counts only when the button is both enabled and checked and the dialog has three
    // curves.
    QToolButton* tb_curve_lock = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    kxHistogram* histogramPlotCtl = nullptr;
    QFrame* lut_control_frame = nullptr;
    QGroupBox* grp_lut = nullptr;
    QRadioButton* rb_1 = nullptr;
    QRadioButton* rb_2 = nullptr;
    QRadioButton* rb_3 = nullptr;
    QRadioButton* rb_4 = nullptr;
    QRadioButton* rb_5 = nullptr;
    QLineEdit* eb_path = nullptr;
    QLabel* lbl_description = nullptr;
    QLineEdit* eb_description = nullptr;
    QPushButton* pb_load = nullptr;
    QPushButton* pb_save = nullptr;
    QPushButton* pb_reset = nullptr;
    QPushButton* pb_ok = nullptr;
    QPushButton* pb_cancel = nullptr;

    // Slots count from 1; any other id, 0 included, gives nullptr, so callers must test the
    // result.
    QRadioButton* slot_button(int id) const
    {
        switch (id) {
        case 1: return rb_1;
        case 2: return rb_2;
        case 3: return rb_3;
        case 4: return rb_4;
        case 5: return rb_5;
        default: return nullptr;
        }
    }

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

}  // namespace Ui
