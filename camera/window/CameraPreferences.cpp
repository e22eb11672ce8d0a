/*
 * Builds a settings dialog in code and exposes its controls as plain values. The constructor
 * creates the widgets without text, lays them out, links the slider with the spin box and then
 * calls retranslate(), which also runs again on a language change. The caller uses the setters
 * before running the dialog and the getters after it. The widgets themselves hold the state, so
 * there is no second copy to keep in step, and cancelling does not restore earlier values.
 */
#include "CameraPreferences.h"

#include "CameraMDI.h"
#include "ClickableSlider.h"
#include "Logger.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression. The object name lets findChild() and style sheets reach the widget.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

}  // namespace

CameraPreferences::CameraPreferences(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CameraPreferences"));
    resize(428, 136);

    // The widgets start without a parent; the layouts give them one once they are installed on a
    // group box or on the dialog, which then owns them.
    lbl_jpeg_quality = named(new QLabel, "lbl_jpeg_quality");
    sld_jpeg = named(new ClickableSlider(Qt::Horizontal), "sld_jpeg");
    // Slider and spin box need the same range and start value: they are linked only further down,
    // and a differing range would clamp one of them and pull the other along.
    sld_jpeg->setRange(1, 100);
    sld_jpeg->setValue(80);
    spin_jpeg = named(new QSpinBox, "spin_jpeg");
    spin_jpeg->setRange(1, 100);
    spin_jpeg->setValue(80);
    spin_jpeg->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), "buttonBox");
    buttonBox->setOrientation(Qt::Vertical);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    grp_def_gamma = named(new QGroupBox, "grp_def_gamma");
    rb_10 = named(new QRadioButton, "rb_10");
    rb_22 = named(new QRadioButton, "rb_22");
    // Gamma starts with a choice made. The I/O pair starts with neither button checked, so
    // get_io_5v() is false until set_io_5v(true) or the user picks 5V.
    rb_10->setChecked(true);
    auto* gamma_column = new QVBoxLayout(grp_def_gamma);
    gamma_column->addWidget(rb_10);
    gamma_column->addWidget(rb_22);

    grp_ext_io = named(new QGroupBox, "grp_ext_io");
    rb_3_3V = named(new QRadioButton, "rb_3_3V");
    rb_5V = named(new QRadioButton, "rb_5V");
    auto* io_column = new QVBoxLayout(grp_ext_io);
    io_column->addWidget(rb_3_3V);
    io_column->addWidget(rb_5V);

    auto_download_metadata = named(new QCheckBox, "auto_download_metadata");
    auto_playback = named(new QCheckBox, "auto_playback");
    auto* checks = new QVBoxLayout;
    checks->addWidget(auto_download_metadata);
    checks->addWidget(auto_playback);

    auto* quality_row = new QHBoxLayout;
    quality_row->addWidget(lbl_jpeg_quality);
    quality_row->addWidget(sld_jpeg, 1);
    quality_row->addWidget(spin_jpeg);
    auto* options_row = new QHBoxLayout;
    options_row->addWidget(grp_def_gamma);
    options_row->addWidget(grp_ext_io);
    options_row->addLayout(checks);
    options_row->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addLayout(quality_row, 0, 0);
    grid->addWidget(buttonBox, 0, 1);
    grid->addLayout(options_row, 1, 0, 1, 2);

    // The I/O voltage is a setting of the newer cameras only.
    auto* camera = qobject_cast<CameraMDI*>(parent);
    // Done after the layouts have given the group a parent, since showing a parentless widget
    // opens it as a window of its own, and before adjustSize(), so that a hidden group takes no
    // room.
    grp_ext_io->setVisible(camera && !camera->is_vardo());

    // The two links do not loop, because valueChanged is emitted only on a real change: spin box
    // to 90 sets the slider to 90, which sets the spin box to the 90 it already has, and it ends
    // there.
    connect(spin_jpeg, &QSpinBox::valueChanged, sld_jpeg, &QAbstractSlider::setValue);
    connect(sld_jpeg, &QAbstractSlider::valueChanged, spin_jpeg, &QSpinBox::setValue);

    // The texts must be in place before adjustSize(), which measures them.
    retranslate();
    adjustSize();
}

CameraPreferences::~CameraPreferences() = default;

void CameraPreferences::retranslate()
{
    setWindowTitle(tr("Preferences"));
    lbl_jpeg_quality->setText(tr("JPEG Quality:"));
    grp_def_gamma->setTitle(tr("Default Gamma"));
    rb_10->setText(QStringLiteral("1.0"));
    rb_22->setText(QStringLiteral("2.2"));
    grp_ext_io->setTitle(tr("External I/O"));
    rb_3_3V->setText(QStringLiteral("3.3V"));
    rb_5V->setText(QStringLiteral("5V"));
    auto_download_metadata->setText(tr("Auto-download Metadata"));
    auto_playback->setText(tr("Auto-playback in Review"));
}

void CameraPreferences::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

int CameraPreferences::get_jpeg_quality() const
{
    return sld_jpeg->value();
}

// A low value is logged but still applied. The range of the controls clamps the rest: 0 becomes 1
// and 150 becomes 100.
void CameraPreferences::set_jpeg_quality(int quality_value)
{
    if (quality_value < 20)
        KX_LOG_DEBUG() << "void CameraPreferences::set_jpeg_quality(int)" << "Unexpectedly low quality_value:"
                       << quality_value;
    sld_jpeg->setValue(quality_value);
    spin_jpeg->setValue(quality_value);
}

int CameraPreferences::get_gamma() const
{
    return rb_10->isChecked() ? 100 : 220;
}

// Anything but 220 selects 1.0, so 180 is logged as invalid and get_gamma() then returns 100.
void CameraPreferences::set_gamma(int gamma_value)
{
    if (gamma_value == 220) {
        rb_22->setChecked(true);
        return;
    }
    if (gamma_value != 100)
        KX_LOG_WARN() << "void CameraPreferences::set_gamma(int)" << "Invalid gamma_value:" << gamma_value;
    rb_10->setChecked(true);
}

bool CameraPreferences::get_io_5v() const { return rb_5V->isChecked(); }

// Checking one button clears the other, as radio buttons with the same parent exclude each other.
// This works on a hidden group too.
void CameraPreferences::set_io_5v(bool on)
{
    (on ? rb_5V : rb_3_3V)->setChecked(true);
}

bool CameraPreferences::get_auto_download_metadata() const { return auto_download_metadata->isChecked(); }
void CameraPreferences::set_auto_download_metadata(bool on) { auto_download_metadata->setChecked(on); }
bool CameraPreferences::get_auto_playback() const { return auto_playback->isChecked(); }
void CameraPreferences::set_auto_playback(bool on) { auto_playback->setChecked(on); }
// Asks isHidden() because isVisible() would be false for as long as the dialog itself is not on
// screen.
bool CameraPreferences::io_group_shown() const { return !grp_ext_io->isHidden(); }

#include "moc_CameraPreferences.cpp"
