/*
 * Confirms a black level calibration and, for sensors that support it, lets the user tune gain and
 * offset on the live camera first. The advanced dialog builds its widgets, binds to the active
 * camera and asks for both registers; the answers arrive later in read_complete, which keeps the
 * first value of each as the restore point and sets the controls. From then on control changes are
 * written to the camera at once, and rejecting the dialog writes the saved values back. A saved
 * value of -1 means not read yet. exec and done form a pair around the histogram's raw mode.
 */
#include "CalibrateDlg.h"

#include "CameraAsker.h"
#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "kxSensor.h"
#include "kxSensorTypes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr Qt::WindowFlags kCalDialogFlags
    = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

bool cal_is_l13(uint32_t type)
{
    // This one test selects the gain table, the offset controls and the raw histogram, so a type
    // added here gets all three.
    return type == KX_SENSOR::TYPE_LUPA1300_COLOR || type == KX_SENSOR::TYPE_LUPA1300_MONO;
}

} // namespace

// ---- CalibrateDlg --------------------------------------------------------------------------------

CalibrateDlg::CalibrateDlg(QWidget* parent)
    : QDialog(parent, kCalDialogFlags)
{
    setObjectName(QStringLiteral("CalibrateDlg"));
    setWindowTitle(tr("Black Level Calibration"));
    resize(346, 128);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    lbl_info = new QLabel(this);
    lbl_info->setObjectName(QStringLiteral("lbl_info"));
    lbl_info->setScaledContents(true);
    lbl_info->setWordWrap(true);
    lbl_info->setTextFormat(Qt::RichText);
    column->addWidget(lbl_info);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    pb_advanced = new QPushButton(tr("Advanced..."), this);
    pb_advanced->setObjectName(QStringLiteral("pb_advanced"));
    row->addWidget(pb_advanced);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(buttonBox);
    column->addLayout(row);
    // Yes and No have roles that the button box reports as accepted and rejected. They are
    // connected before the camera check, so the dialog can be closed even when the parent is not a
    // camera window.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* camera = qobject_cast<CameraMDI*>(parent);
    if (!camera) {
        KX_LOG_DEBUG() << "CalibrateDlg::CalibrateDlg(QWidget*)" << "Parent not a CameraMDI!";
        return;
    }
    const QString note = tr("NOTE: This will require the connection to be closed and reopened. Any images in memory "
                            "will be lost.");
    const QString proceed = tr("Do you want to proceed?");
    QString text;
    if (camera->is_vardo())
        text = QStringLiteral("<p>%1</p>").arg(tr("Please confirm that you have lens cap on."));
    // Both texts go in through one arg call, so a percent sequence inside the first is not taken
    // for the second placeholder.
    text += QStringLiteral("<p><span style=\" font-weight:600;\">%1</span></p><p>%2</p>").arg(note, proceed);
    lbl_info->setText(text);
    kxSensor* sensor = camera->get_sensor();
    if (sensor && sensor->has_advanced_cal()) {
        pb_advanced->show();
        connect(pb_advanced, &QPushButton::clicked, this, &CalibrateDlg::do_advanced_cal);
    } else {
        pb_advanced->hide();
    }
}

void CalibrateDlg::do_advanced_cal()
{
    AdvCalDlg advanced(this);
    // the camera window (and this dialog with it) may go while the advanced dialog is open
    NestedLoopGuard guard(this);
    // The order matters: gone() is asked after the nested loop has ended and before any member is
    // touched, since this dialog may have been destroyed meanwhile. Cancel in the advanced dialog
    // leads back to this confirmation.
    if (CameraAsker::current().exec(advanced) != QDialog::Accepted || guard.gone())
        return;
    // Stored before accept(), which ends this dialog and lets the caller read it. Accepting the
    // advanced dialog thus confirms the calibration as well.
    auto_offset = advanced.is_auto_offset();
    accept();
}

// ---- AdvCalDlg -----------------------------------------------------------------------------------

QList<int> AdvCalDlg::gain_table(uint32_t type)
{
    using namespace KX_SENSOR;
    // Entries are register values, a hundred times the gain shown: 250 appears as 2.5. Each table
    // must stay in ascending order, because gain_index takes the first entry that is large enough.
    if (type == TYPE_LINCE5M_COLOR || type == TYPE_LINCE5M_MONO)
        return { 100, 200, 400 };
    if (cal_is_l13(type))
        return { 100, 150, 200, 250, 300, 400 };
    if (type == TYPE_LUX2100_COLOR || type == TYPE_LUX2100_MONO)
        return { 100, 150, 200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500,
            1600 };
    // An empty table makes the constructor stop before it connects the controls or starts a read.
    return {};
}

bool AdvCalDlg::has_offset_control(uint32_t type)
{
    return cal_is_l13(type);
}

int AdvCalDlg::gain_index(const QList<int>& table, uint32_t value)
{
    for (int i = 0; i < table.size(); ++i)
        if (static_cast<uint32_t>(table.at(i)) >= value)
            return i;
    // With the table 100, 150, 200, 250, 300, 400, a value of 220 gives index 3 (250) and 500
    // gives the last index, 5. An empty table would give -1, so callers check for that first.
    return static_cast<int>(table.size()) - 1;
}

void AdvCalDlg::build_form()
{
    setObjectName(QStringLiteral("AdvCalDlg"));
    setWindowTitle(tr("Advanced Calibration"));
    resize(270, 128);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    lbl_notice = new QLabel(tr("Please verify that the lens cap is on."), this);
    lbl_notice->setObjectName(QStringLiteral("lbl_notice"));
    lbl_notice->setFrameShape(QFrame::Panel);
    lbl_notice->setFrameShadow(QFrame::Sunken);
    lbl_notice->setAlignment(Qt::AlignCenter);
    column->addWidget(lbl_notice);

    auto* gain_row = new QHBoxLayout;
    gain_row->setObjectName(QStringLiteral("horizontalLayout"));
    lbl_gain = new QLabel(tr("Gain:"), this);
    lbl_gain->setObjectName(QStringLiteral("lbl_gain"));
    sld_gain = new QSlider(Qt::Horizontal, this);
    sld_gain->setObjectName(QStringLiteral("sld_gain"));
    sld_gain->setTickPosition(QSlider::TicksAbove);
    sld_gain->setPageStep(1);
    // Only a starting value; the constructor sets the range from the sensor's table.
    sld_gain->setMaximum(5);
    spin_gain = new QDoubleSpinBox(this);
    spin_gain->setObjectName(QStringLiteral("spin_gain"));
    // Display only: the gain is chosen with the slider, whose positions are table indexes, so no
    // value between the steps can be typed.
    spin_gain->setReadOnly(true);
    spin_gain->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spin_gain->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin_gain->setDecimals(1);
    gain_row->addWidget(lbl_gain);
    gain_row->addWidget(sld_gain);
    gain_row->addWidget(spin_gain);
    column->addLayout(gain_row);

    // Holds the label, slider, spin box and check box together, so that one setVisible call
    // removes the whole row for sensors without an offset control.
    offset_frame = new QFrame(this);
    offset_frame->setObjectName(QStringLiteral("offset_frame"));
    auto* offset_row = new QHBoxLayout(offset_frame);
    offset_row->setObjectName(QStringLiteral("horizontalLayout_3"));
    offset_row->setContentsMargins(0, 0, 0, 0);
    lbl_offset = new QLabel(tr("Offset:"), offset_frame);
    lbl_offset->setObjectName(QStringLiteral("lbl_offset"));
    auto* offset_controls = new QHBoxLayout;
    offset_controls->setObjectName(QStringLiteral("horizontalLayout_2"));
    sld_offset = new QSlider(Qt::Horizontal, offset_frame);
    sld_offset->setObjectName(QStringLiteral("sld_offset"));
    // The range covers the low byte of the register, which is the part read_complete shows.
    sld_offset->setRange(0, 255);
    sld_offset->setPageStep(10);
    sld_offset->setTickPosition(QSlider::NoTicks);
    spin_offset = new QSpinBox(offset_frame);
    spin_offset->setObjectName(QStringLiteral("spin_offset"));
    spin_offset->setRange(0, 255);
    spin_offset->setSingleStep(1);
    offset_controls->addWidget(sld_offset);
    offset_controls->addWidget(spin_offset);
    chk_auto_offset = new QCheckBox(tr("Auto"), offset_frame);
    chk_auto_offset->setObjectName(QStringLiteral("chk_auto_offset"));
    offset_row->addWidget(lbl_offset);
    offset_row->addLayout(offset_controls);
    offset_row->addWidget(chk_auto_offset);
    column->addWidget(offset_frame);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

AdvCalDlg::AdvCalDlg(QWidget* parent)
    : QDialog(parent, kCalDialogFlags)
{
    // Comes before the checks below, so the widget pointers are valid in every method even when
    // the constructor returns early.
    build_form();
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null main window!";
        return;
    }
    // The camera comes from the main window, not from the parent. It is held in a QPointer, which
    // turns null if the window is destroyed while the dialog is open.
    camera_window = host->get_active_camera();
    if (!camera_window) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No active camera!?";
        return;
    }
    kxSensor* sensor = camera_window->get_sensor();
    if (!sensor) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No sensor?";
        return;
    }
    sensor_type = sensor->get_type();
    gains = gain_table(sensor_type);
    if (gains.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unknown sensor type?";
        return;
    }
    offset_control = has_offset_control(sensor_type);
    // Set before the slider is connected, so that adjusting the range cannot write to the camera.
    // A table of six entries gives positions 0 to 5.
    sld_gain->setRange(0, static_cast<int>(gains.size()) - 1);
    // The largest entry sets the limit: 1600 allows 16.0.
    spin_gain->setRange(0.0, *std::max_element(gains.begin(), gains.end()) / 100.0);
    offset_frame->setVisible(offset_control);
    KX_comm* hub = camera_window->hub();
    if (!hub) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // Connected before the reads are started below, so their answers cannot be missed.
    connect(hub, &KX_comm::read_reg_complete, this, &AdvCalDlg::read_complete, Qt::QueuedConnection);
    connect(chk_auto_offset, &QCheckBox::clicked, this, &AdvCalDlg::auto_offset_change);
    connect(sld_gain, &QSlider::valueChanged, this, &AdvCalDlg::handle_gain_change);
    connect(sld_offset, &QSlider::valueChanged, this, &AdvCalDlg::handle_offset_change);
    // Slider and spin box share one handler, which keeps them equal and writes the register once.
    connect(spin_offset, &QSpinBox::valueChanged, this, &AdvCalDlg::handle_offset_change);
    // Cancel, Escape and the close button all end in rejected, so each of them restores the
    // settings.
    connect(this, &QDialog::rejected, this, &AdvCalDlg::restore_settings);
    // Until the answer arrives the saved value stays -1 and restore_settings leaves that register
    // alone.
    camera_window->start_camera_read_reg(REG_GAIN);
    if (offset_control)
        camera_window->start_camera_read_reg(REG_OFFSET);
}

bool AdvCalDlg::is_auto_offset() const
{
    return chk_auto_offset->isChecked();
}

void AdvCalDlg::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    CameraMDI* camera = camera_window.data();
    // The hub's signal is not tied to this dialog's requests; completions for other cameras are
    // ignored.
    if (!camera || ip_addr != camera->get_ip_addr())
        return;
    // Only the first answer counts. A later read of the same register may return a value set in
    // this dialog, which must not replace the restore point.
    if (reg_addr == REG_OFFSET && offset_control && saved_offset == -1) {
        const uint32_t value = camera->read_camera_cache(REG_OFFSET, nullptr);
        // The whole register value is kept, although the controls show only its low byte: 0x1234
        // appears as 52, and Cancel writes 0x1234 back.
        saved_offset = static_cast<int>(value);
        // Both controls are blocked, since showing the value would otherwise write it, cut to its
        // low byte, to the camera.
        const QSignalBlocker block_slider(sld_offset);
        const QSignalBlocker block_spin(spin_offset);
        sld_offset->setValue(static_cast<int>(value & 0xFF));
        spin_offset->setValue(static_cast<int>(value & 0xFF));
        return;
    }
    if (reg_addr == REG_GAIN && saved_gain == -1 && !gains.isEmpty()) {
        const uint32_t value = camera->read_camera_cache(REG_GAIN, nullptr);
        // Saved before the slider moves, because that move may write a different gain. A gain of
        // 220 is saved as 220 while 250 is written, and Cancel brings back 220.
        saved_gain = static_cast<int>(value);
        const int index = gain_index(gains, value);
        // Not blocked: a gain between two steps is brought to the step at once.
        sld_gain->setValue(index);
        // Needed as well as the slider's handler: if the slider already stands at this index, it
        // emits nothing and the box would keep its old number.
        spin_gain->setValue(gains.at(index) / 100.0);
        // isVisibleTo asks whether the frame would show once the dialog does, so the test also
        // works before the dialog is on screen.
        if (offset_frame->isVisibleTo(this)) {
            chk_auto_offset->setChecked(true);
            // Called by hand because the check box is connected through clicked, which setChecked
            // does not emit.
            auto_offset_change();
        }
    }
}

void AdvCalDlg::handle_gain_change(int new_value)
{
    if (gains.isEmpty())
        return;
    // The slider position is a table index, so it is kept within the table before use: index 3 of
    // the six-step table shows 2.5 and writes 250.
    const int index = std::clamp(new_value, 0, static_cast<int>(gains.size()) - 1);
    spin_gain->setValue(gains.at(index) / 100.0);
    if (CameraMDI* camera = camera_window.data())
        camera->write_camera_register(REG_GAIN, static_cast<uint32_t>(gains.at(index)));
}

void AdvCalDlg::handle_offset_change(int new_value)
{
    if (!offset_control)
        return;
    // The control the user moved already has the new value, so only the other one is set. Its
    // signals are blocked, or it would call this handler again and write the register twice.
    if (sld_offset->value() != new_value) {
        const QSignalBlocker block(sld_offset);
        sld_offset->setValue(new_value);
    }
    if (spin_offset->value() != new_value) {
        const QSignalBlocker block(spin_offset);
        spin_offset->setValue(new_value);
    }
    if (CameraMDI* camera = camera_window.data())
        camera->write_camera_register(REG_OFFSET, static_cast<uint32_t>(new_value));
}

void AdvCalDlg::auto_offset_change()
{
    // Only enables or disables the manual controls; nothing is written to the camera. The choice
    // takes effect through is_auto_offset, read after the dialog is accepted.
    const bool manual = !chk_auto_offset->isChecked();
    lbl_offset->setEnabled(manual);
    sld_offset->setEnabled(manual);
    spin_offset->setEnabled(manual);
}

void AdvCalDlg::restore_settings()
{
    CameraMDI* camera = camera_window.data();
    if (!camera)
        return;
    // A register whose value never arrived is skipped, since writing -1 would send 0xFFFFFFFF.
    if (offset_control && saved_offset != -1)
        camera->write_camera_register(REG_OFFSET, static_cast<uint32_t>(saved_offset));
    if (saved_gain != -1)
        camera->write_camera_register(REG_GAIN, static_cast<uint32_t>(saved_gain));
}

int AdvCalDlg::exec()
{
    if (!camera_window || !camera_window->get_sensor()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No sensor?";
        // 0 equals QDialog::Rejected, so do_advanced_cal treats a dialog that could not open like
        // a cancelled one.
        return 0;
    }
    CameraWindowHost* host = CameraWindowHost::instance();
    if (cal_is_l13(sensor_type) && host) {
        // The raw histogram shows the black level while the gain and offset change.
        host->histogram_set_raw_mode(true);
        // Remembers whether the histogram was opened here, so that done() hides it again but
        // leaves one the user already had open.
        if (host->histogram_visible()) {
            histogram_shown = false;
        } else {
            histogram_shown = true;
            host->histogram_show(true);
        }
    } else {
        histogram_shown = false;
    }
    return QDialog::exec();
}

void AdvCalDlg::done(int result)
{
    // Both accept() and reject() pass through done(), so the histogram is put back whichever way
    // the dialog closes. The host is fetched again and may be null by now.
    if (CameraWindowHost* host = CameraWindowHost::instance()) {
        if (histogram_shown)
            host->histogram_show(false);
        host->histogram_set_raw_mode(false);
    }
    QDialog::done(result);
}

#include "moc_CalibrateDlg.cpp"
