/*
 * Builds the dialog's widget tree by hand: the picture on top, below it the curve editors with the
 * lock button on the left, and the histogram with the slot, description and command controls on
 * the right. setupUi creates and names everything once and ends by calling retranslateUi, which
 * fills in the visible texts and needs the widgets to exist. Widgets and layouts belong to their
 * Qt parents, so the pointers kept in the form do not own them. No signals are connected here.
 */
#include "CurveSettingsForm.h"

#include "kxHistogram.h"
#include "kxSplineWidget.h"

#include <QIcon>

namespace Ui {

namespace {

    // Fills one tab page with a curve editor and returns it for the caller to keep. The page owns
    // both the layout and the editor, so the pointer is valid only as long as the page.
    kxSplineWidget* add_editor(QWidget* tab, const char* layoutName, const char* name)
    {
        auto* layout = new QVBoxLayout(tab);
        layout->setObjectName(QLatin1StringView(layoutName));
        layout->setContentsMargins(0, 0, 0, 0);
        auto* editor = new kxSplineWidget(tab);
        editor->setObjectName(QLatin1StringView(name));
        editor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        editor->setMinimumSize(0, 0);
        // 16777215 is Qt's QWIDGETSIZE_MAX, which means no upper limit, so the editor can grow
        // with its tab.
        editor->setMaximumSize(16777215, 16777215);
        layout->addWidget(editor);
        return editor;
    }

} // namespace

void CurveSettings::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("CurveSettings"));
    dialog->resize(800, 640);
    verticalLayout_5 = new QVBoxLayout(dialog);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    image_view = new QGraphicsView(dialog);
    image_view->setObjectName(QStringLiteral("image_view"));
    image_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Stretch 3 here against 1 for the lower row shares the height 3:1, but minimum sizes come
    // first. At the initial height of 640 a quarter is about 160, less than the 255 the tabs
    // demand, so the row gets its minimum and the picture takes what is left.
    verticalLayout_5->addWidget(image_view, 3);

    // This layout and the ones nested in it start without a parent; each gets its owner when it is
    // added to the layout around it.
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    tabLutChannels = new QTabWidget(dialog);
    tabLutChannels->setObjectName(QStringLiteral("tabLutChannels"));
    tabLutChannels->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tabLutChannels->setMinimumSize(255, 255);
    // The pages are made without a parent because addTab hands them to the tab widget. The order
    // of adding fixes the indexes 0, 1 and 2 by which retranslateUi sets the titles, so the two
    // must change together.
    red_lut_tab = new QWidget();
    red_lut_tab->setObjectName(QStringLiteral("red_lut_tab"));
    kx_spline = add_editor(red_lut_tab, "verticalLayout_8", "kx_spline");
    tabLutChannels->addTab(red_lut_tab, QString());
    green_lut_tab = new QWidget();
    green_lut_tab->setObjectName(QStringLiteral("green_lut_tab"));
    kxSplineGreen = add_editor(green_lut_tab, "verticalLayout_7", "kxSplineGreen");
    tabLutChannels->addTab(green_lut_tab, QString());
    blue_lut_tab = new QWidget();
    blue_lut_tab->setObjectName(QStringLiteral("blue_lut_tab"));
    kxSplineBlue = add_editor(blue_lut_tab, "verticalLayout_6", "kxSplineBlue");
    tabLutChannels->addTab(blue_lut_tab, QString());
    tabLutChannels->setCurrentIndex(0);
    horizontalLayout_5->addWidget(tabLutChannels);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tb_curve_lock = new QToolButton(dialog);
    tb_curve_lock->setObjectName(QStringLiteral("tb_curve_lock"));
    tb_curve_lock->setCheckable(true);
    tb_curve_lock->setMinimumSize(23, 22);
    // One icon holds both pictures, and Qt picks by the button's checked state: open lock when
    // unchecked, closed lock when checked. No code has to swap them.
    QIcon lockIcon;
    lockIcon.addFile(QStringLiteral(":/images/Unlock.png"), QSize(), QIcon::Normal, QIcon::Off);
    lockIcon.addFile(QStringLiteral(":/images/Lock.png"), QSize(), QIcon::Normal, QIcon::On);
    tb_curve_lock->setIcon(lockIcon);
    verticalLayout->addWidget(tb_curve_lock);
    // The spacer takes the spare height and so keeps the lock button at the top of its column.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_5->addLayout(verticalLayout);
    horizontalLayout_6->addLayout(horizontalLayout_5, 1);

    verticalLayout_4 = new QVBoxLayout();
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    histogramPlotCtl = new kxHistogram(dialog);
    histogramPlotCtl->setObjectName(QStringLiteral("histogramPlotCtl"));
    verticalLayout_4->addWidget(histogramPlotCtl);
    lut_control_frame = new QFrame(dialog);
    lut_control_frame->setObjectName(QStringLiteral("lut_control_frame"));
    lut_control_frame->setFrameShape(QFrame::NoFrame);
    auto* verticalLayout_3 = new QVBoxLayout(lut_control_frame);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    grp_lut = new QGroupBox(lut_control_frame);
    grp_lut->setObjectName(QStringLiteral("grp_lut"));
    auto* slotRow = new QHBoxLayout(grp_lut);
    // The array holds the addresses of the form's members, so the loop both creates the buttons
    // and stores them. Index i becomes rb_1 to rb_5, in line with slots 1 to 5.
    QRadioButton** buttons[] = { &rb_1, &rb_2, &rb_3, &rb_4, &rb_5 };
    // Radio buttons with the same parent exclude one another, so grp_lut as their parent is enough
    // to allow one slot at a time. None is checked here.
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new QRadioButton(grp_lut);
        (*buttons[i])->setObjectName(QStringLiteral("rb_%1").arg(i + 1));
        slotRow->addWidget(*buttons[i]);
    }
    verticalLayout_3->addWidget(grp_lut);
    auto* verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(2);
    eb_path = new QLineEdit(lut_control_frame);
    eb_path->setObjectName(QStringLiteral("eb_path"));
    // Disabled, read-only and frameless, the field serves as a plain display of text.
    eb_path->setEnabled(false);
    eb_path->setReadOnly(true);
    eb_path->setFrame(false);
    verticalLayout_2->addWidget(eb_path);
    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    lbl_description = new QLabel(lut_control_frame);
    lbl_description->setObjectName(QStringLiteral("lbl_description"));
    horizontalLayout_2->addWidget(lbl_description);
    eb_description = new QLineEdit(lut_control_frame);
    eb_description->setObjectName(QStringLiteral("eb_description"));
    // QLineEdit cuts text at this length whether it is typed or set by code.
    eb_description->setMaxLength(30);
    horizontalLayout_2->addWidget(eb_description);
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout_3->addLayout(verticalLayout_2);
    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // The two arrays run in parallel, so a new button needs an entry at the same place in both,
    // and the loop count raised. Their order is also the order on screen, from left to right.
    QPushButton** pushes[] = { &pb_load, &pb_save, &pb_reset, &pb_ok, &pb_cancel };
    const char* pushNames[] = { "pb_load", "pb_save", "pb_reset", "pb_ok", "pb_cancel" };
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the
    // description field could then press one of them. Turning that off leaves Enter without a
    // button to trigger.
    for (int i = 0; i < 5; ++i) {
        *pushes[i] = new QPushButton(lut_control_frame);
        (*pushes[i])->setObjectName(QLatin1StringView(pushNames[i]));
        (*pushes[i])->setAutoDefault(false);
        horizontalLayout_3->addWidget(*pushes[i]);
    }
    verticalLayout_3->addLayout(horizontalLayout_3);
    verticalLayout_4->addWidget(lut_control_frame);
    // The right column gets stretch 3 against 1 for the curves. At a width of 800 a quarter is
    // about 200, under the tabs' minimum of 255, so the curves keep their minimum width until the
    // dialog is made wider.
    horizontalLayout_6->addLayout(verticalLayout_4, 3);
    verticalLayout_5->addLayout(horizontalLayout_6, 1);
    retranslateUi(dialog);
}

// Only sets texts and creates nothing, so it can be run again after a change of language without
// disturbing the state of the widgets.
void CurveSettings::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(tr("LUT Curve Settings"));
    tabLutChannels->setTabText(0, tr("Red"));
    tabLutChannels->setTabText(1, tr("Green"));
    tabLutChannels->setTabText(2, tr("Blue"));
    grp_lut->setTitle(tr("Destination LUT"));
    QRadioButton* buttons[] = { rb_1, rb_2, rb_3, rb_4, rb_5 };
    // Slot numbers are plain digits and are not translated.
    for (int i = 0; i < 5; ++i)
        buttons[i]->setText(QString::number(i + 1));
    lbl_description->setText(tr("Description:"));
    pb_load->setText(tr("Load"));
    pb_save->setText(tr("Save"));
    pb_reset->setText(tr("Reset"));
    pb_ok->setText(tr("OK"));
    pb_cancel->setText(tr("Cancel"));
}

} // namespace Ui
