/*
 * Builds and feeds the information bar of a camera window: an info row with the action strip,
 * name, state and stream toggle, a summary row, a per-frame metadata row, and two vertical
 * progress bars at the side. The owner pushes raw register words and metadata records in; the
 * methods decode their bit fields into label texts, and several getters read those texts back.
 * What depends on the window (cached camera state, stream flag, reticle) is fetched through the
 * parent, which may be absent. Row visibility combines the saved show options with the camera
 * state and is settled in update_visibility.
 */
#include "CameraInfo.h"

#include "CameraActions.h"
#include "CameraMDI.h"
#include "CameraRecordText.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "ClientMath.h"
#include "Logger.h"
#include "kxLabel.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr auto kGroup = "CameraInfo";
constexpr auto kNotThere = ":/images/batteryNotThere.png";
constexpr uint32_t kCameraState = 0xE854;

// Translates at the moment of the call, so calling it again after a language change gives the new
// text. An unlisted state sets known to false and returns an empty string, and callers must check
// known before they show the text.
QString state_text(uint32_t state, bool* known)
{
    *known = true;
    switch (state) {
    case 0: return CameraInfo::tr("Idle");
    case 1: return CameraInfo::tr("Live Video");
    case 2: return CameraInfo::tr("Armed");
    case 4: return CameraInfo::tr("Triggered");
    case 8: return CameraInfo::tr("Video Review");
    case 16: return CameraInfo::tr("Snapshot");
    case 32: return CameraInfo::tr("Autosave");
    case 64: return CameraInfo::tr("Dearming");
    case 0x80000000u: return CameraInfo::tr("Shutdown");
    default: *known = false; return {};
    }
}

// The stream toggle runs in live video, armed and triggered only.
bool stream_allowed(uint32_t state)
{
    return state == 1 || state == 2 || state == 4;
}

QLabel* caption(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1StringView(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* value_label(const char* name, const char* placeholder, QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* label = new QLabel(QLatin1StringView(placeholder), parent);
    label->setObjectName(QLatin1StringView(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// A caption and its value in a layout of their own.
void add_pair(QHBoxLayout* row, const char* layout_name, QLabel* label, QLabel* value)
{
    auto* pair = new QHBoxLayout;
    pair->setObjectName(QLatin1StringView(layout_name));
    pair->addWidget(label);
    pair->addWidget(value);
    row->addLayout(pair);
}

// The frame is only created here: the caller puts it into its parent's layout and fills the inner
// layout handed back through the last parameter.
QFrame* sub_frame(const char* name, const char* layout_name, QWidget* parent, QHBoxLayout** layout)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1StringView(name));
    *layout = new QHBoxLayout(frame);
    (*layout)->setObjectName(QLatin1StringView(layout_name));
    (*layout)->setContentsMargins(0, 0, 0, 0);
    return frame;
}

// Reads four bytes without a bounds check, so the caller must guarantee offset + 4 bytes.
// pfmd_texts pads its record to 32 bytes for this, which makes 28 the last offset it may read.
uint32_t le32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + offset);
}

} // namespace

CameraInfo::CameraInfo(QWidget* parent)
    : QWidget(parent)
{
    // Must come first, since everything below works on the widgets it creates.
    build_form();
    lbl_charging->hide();
    lbl_charging->scaleToFit = true;
    set_battery_picture(QLatin1StringView(kNotThere));
    pb_update->hide();
    connect(pb_update, &QPushButton::clicked, this, &CameraInfo::update_clicked);

    vt_state = 0;
    vt_count = 0;
    // The keys read here are the ones the set_show_ methods write, there spelled with the group as
    // a prefix, as in CameraInfo/showSummary.
    QSettings settings;
    settings.beginGroup(QLatin1StringView(kGroup));
    show_irig = settings.value(QStringLiteral("showIRIG"), false).toBool();
    show_local_frame_time = settings.value(QStringLiteral("showLocalFrameTime"), false).toBool();
    show_pfmd = settings.value(QStringLiteral("showPerFrameMetadata"), false).toBool();
    show_summary = settings.value(QStringLiteral("showSummary"), true).toBool();
    settings.endGroup();

    chk_irig_locked->setVisible(show_irig);
    // The metadata row starts hidden even when show_pfmd was saved as true; update_visibility
    // shows it once the camera is in review.
    frm_pfmd->hide();
    progress_autosave->hide();
    progress_save->hide();
    gain_frame->hide();
    cb_grouped->setChecked(false);
    cb_grouped->hide();
    frm_summary->setVisible(show_summary);

    // Range and start value are set before valueChanged is connected further down, so neither of
    // them reaches framerate_changed.
    spin_framerate->setRange(1, 20);
    spin_framerate->setValue(20);

    // A host name: labels of letters, digits and hyphens joined by dots, where no label begins or
    // ends with a hyphen. A space cannot be typed. A text such as "cam-" can be typed but is
    // unfinished, and the line edit holds back editingFinished until it is acceptable, so
    // camera_name_changed is not emitted for it. Text put in by setText is not checked.
    static const QRegularExpression host_name(QStringLiteral(
        R"(^(([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\-]*[a-zA-Z0-9])\.)*([A-Za-z0-9]|[A-Za-z0-9][A-Za-z0-9\-]*[A-Za-z0-9])$)"));
    txt_cam_name->setValidator(new QRegularExpressionValidator(host_name, txt_cam_name));

    // The height follows the info row alone; the rows below it are optional and add theirs through
    // adjustSize when the options change.
    resize(width(), frm_info->sizeHint().height());
    setMinimumHeight(frm_info->sizeHint().height());

    connect(spin_framerate, &QSpinBox::valueChanged, this, &CameraInfo::framerate_changed);
    connect(tb_streaming, &QToolButton::clicked, this, &CameraInfo::stream_toggle);
    // editingFinished comes from the operator's editing only, while textChanged also fires for
    // setText, so a name read from the camera resizes the field without being reported as a
    // change.
    connect(txt_cam_name, &QLineEdit::editingFinished, this, &CameraInfo::camera_name_changed);
    connect(txt_cam_name, &QLineEdit::textChanged, this, &CameraInfo::fit_name_field);
    if (CameraWindowHost* host = CameraWindowHost::instance())
        host->connect_zoom_buttons(tb_zoom_in, tb_zoom_out);

    pfmd_available = false;
    pfmd_available_second = false;
}

CameraInfo::~CameraInfo() = default;

// Creates the widget tree once. The three rows are stacked in one vertical layout and the two
// progress bars stand to its right. The value labels start with sample texts such as "500" or
// "1280x1024", which the getters would return until update_summary or set_pfmd replaces them.
void CameraInfo::build_form()
{
    setObjectName(QStringLiteral("CameraInfo"));
    resize(704, 77);
    auto* top = new QHBoxLayout(this);
    top->setObjectName(QStringLiteral("horizontalLayout_3"));
    top->setContentsMargins(0, 0, 0, 0);
    auto* stack = new QVBoxLayout;
    stack->setObjectName(QStringLiteral("verticalLayout"));
    stack->setSpacing(0);
    top->addLayout(stack);

    QHBoxLayout* info = nullptr;
    frm_info = sub_frame("frm_info", "horizontalLayout", this, &info);
    info->setSpacing(6);
    info->setContentsMargins(0, 0, 0, 6);
    cam_actions = new CameraActions(frm_info);
    cam_actions->setObjectName(QStringLiteral("cam_actions"));
    txt_cam_name = new QLineEdit(frm_info);
    txt_cam_name->setObjectName(QStringLiteral("txt_cam_name"));
    // The limit also cuts longer names that are set from code, and it bounds the width
    // fit_name_field can ask for.
    txt_cam_name->setMaxLength(15);
    pb_update = new QPushButton(frm_info);
    pb_update->setObjectName(QStringLiteral("pb_update"));
    QFont bold = pb_update->font();
    bold.setWeight(QFont::Bold);
    pb_update->setFont(bold);
    // This text stays until display_camera_state receives a state it knows; retranslate does not
    // touch it.
    lbl_cam_mode = new QLabel(tr("[Live Feed]"), frm_info);
    lbl_cam_mode->setObjectName(QStringLiteral("lbl_cam_mode"));
    lbl_cam_mode->setFrameShape(QFrame::Panel);
    lbl_cam_mode->setFrameShadow(QFrame::Sunken);
    lbl_frame_rate = new QLabel(frm_info);
    lbl_frame_rate->setObjectName(QStringLiteral("lbl_frame_rate"));
    spin_framerate = new QSpinBox(frm_info);
    spin_framerate->setObjectName(QStringLiteral("spin_framerate"));
    lbl_charging = new kxLabel(frm_info);
    lbl_charging->setObjectName(QStringLiteral("lbl_charging"));
    lbl_charging->setMinimumSize(16, 16);
    lbl_charging->setFrameShape(QFrame::NoFrame);
    lbl_charging->setScaledContents(true);
    lbl_charging->setAlignment(Qt::AlignCenter);
    tb_streaming = new QToolButton(frm_info);
    tb_streaming->setObjectName(QStringLiteral("tb_streaming"));
    tb_streaming->setIcon(QIcon(QStringLiteral(":/images/pause.png")));
    tb_streaming->setIconSize(QSize(16, 16));
    auto* line = new QFrame(frm_info);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    tb_zoom_out = new QToolButton(frm_info);
    tb_zoom_out->setObjectName(QStringLiteral("tb_zoom_out"));
    tb_zoom_out->setIcon(QIcon(QStringLiteral(":/images/zoomout.png")));
    tb_zoom_out->setText(QStringLiteral("..."));
    tb_zoom_in = new QToolButton(frm_info);
    tb_zoom_in->setObjectName(QStringLiteral("tb_zoom_in"));
    tb_zoom_in->setIcon(QIcon(QStringLiteral(":/images/zoomin.png")));
    for (QWidget* widget : std::initializer_list<QWidget*> { cam_actions, txt_cam_name, pb_update, lbl_cam_mode,
             lbl_frame_rate, spin_framerate, lbl_charging, tb_streaming, line, tb_zoom_out, tb_zoom_in })
        info->addWidget(widget);
    stack->addWidget(frm_info);

    QHBoxLayout* summary = nullptr;
    frm_summary = sub_frame("frm_summary", "horizontalLayout_4", this, &summary);
    frm_summary->setFrameShape(QFrame::NoFrame);
    cb_grouped = new QCheckBox(frm_summary);
    cb_grouped->setObjectName(QStringLiteral("cb_grouped"));
    cb_grouped->setCheckable(true);
    // Disabled because it only displays: set_grouped is what changes it.
    cb_grouped->setEnabled(false);
    summary->addWidget(cb_grouped);
    roi_label = caption("roi_label", frm_summary);
    roi_value = value_label("roi_value", "1280x1024", frm_summary);
    add_pair(summary, "roi_layout", roi_label, roi_value);
    fps_label = caption("fps_label", frm_summary);
    fps_value = value_label("fps_value", "500", frm_summary);
    add_pair(summary, "fps_layout", fps_label, fps_value);
    exp_label = caption("exp_label", frm_summary);
    exp_value = value_label("exp_value", "3.994 ms", frm_summary);
    add_pair(summary, "exp_layout", exp_label, exp_value);
    QHBoxLayout* gain_layout = nullptr;
    gain_frame = sub_frame("gain_frame", "gain_layout", frm_summary, &gain_layout);
    gain_label = caption("gain_label", gain_frame);
    gain_value = value_label("gain_value", "1.0", gain_frame);
    gain_layout->addWidget(gain_label);
    gain_layout->addWidget(gain_value);
    summary->addWidget(gain_frame);
    trig_label = caption("trig_label", frm_summary);
    trig_value = value_label("trig_value", "100%", frm_summary);
    add_pair(summary, "trig_layout", trig_label, trig_value);
    QHBoxLayout* buf_layout = nullptr;
    buf_info_frame = sub_frame("buf_info_frame", "buf_info_layout", frm_summary, &buf_layout);
    buf_label = caption("buf_label", buf_info_frame);
    buf_value = value_label("buf_value", "0", buf_info_frame, Qt::AlignRight);
    buf_layout->addWidget(buf_label);
    buf_layout->addWidget(buf_value);
    summary->addWidget(buf_info_frame);
    summary->addStretch();
    stack->addWidget(frm_summary);

    QHBoxLayout* pfmd = nullptr;
    frm_pfmd = sub_frame("frm_pfmd", "horizontalLayout_2", this, &pfmd);
    frm_pfmd->setFrameShape(QFrame::StyledPanel);
    frm_pfmd->setFrameShadow(QFrame::Raised);
    frm_pfmd->setLineWidth(1);
    chk_irig_locked = new QCheckBox(frm_pfmd);
    chk_irig_locked->setObjectName(QStringLiteral("chk_irig_locked"));
    // Display only: it shows the frame's IRIG-lock bit.
    chk_irig_locked->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus the space key cannot toggle the box either, so its check comes from set_pfmd
    // alone.
    chk_irig_locked->setFocusPolicy(Qt::NoFocus);
    pfmd->addWidget(chk_irig_locked);
    time_label = caption("time_label", frm_pfmd);
    time_value = value_label("time_value", "yy:ddd:hh:mm:ss.mmm", frm_pfmd);
    add_pair(pfmd, "time_layout", time_label, time_value);
    markers_label = caption("markers_label", frm_pfmd);
    markers_value = value_label("markers_value", "111011", frm_pfmd);
    add_pair(pfmd, "markers_layout", markers_label, markers_value);
    sync_label = caption("sync_label", frm_pfmd);
    // value_label takes a plain Latin-1 placeholder, so a text that needs translating is set in a
    // step of its own.
    sync_value = value_label("sync_value", "", frm_pfmd);
    sync_value->setText(tr("Internal"));
    add_pair(pfmd, "sync_layout", sync_label, sync_value);
    time_source_label = caption("time_source_label", frm_pfmd);
    time_source_value = value_label("time_source_value", "", frm_pfmd);
    time_source_value->setText(tr("Internal"));
    add_pair(pfmd, "time_source_layout", time_source_label, time_source_value);
    pfmd->addStretch();
    stack->addWidget(frm_pfmd);

    progress_autosave = new QProgressBar(this);
    progress_autosave->setObjectName(QStringLiteral("progress_autosave"));
    progress_autosave->setOrientation(Qt::Vertical);
    progress_autosave->setAlignment(Qt::AlignCenter);
    // The bar prints its absolute value, here the number of finished items passed by
    // show_autosave_progress, and not a percentage.
    progress_autosave->setFormat(QStringLiteral("%v"));
    progress_autosave->setValue(24);
    top->addWidget(progress_autosave);
    progress_save = new QProgressBar(this);
    progress_save->setObjectName(QStringLiteral("progress_save"));
    progress_save->setOrientation(Qt::Vertical);
    progress_save->setTextVisible(false);
    progress_save->setFormat(QStringLiteral("%v"));
    progress_save->setValue(32);
    top->addWidget(progress_save);
    // Last, because it writes to labels from all three rows, which must exist by now.
    retranslate();
}

// Covers the fixed captions only. The camera state text depends on data and is redone by
// changeEvent.
void CameraInfo::retranslate()
{
    setWindowTitle(tr("Camera Information"));
    pb_update->setText(tr("Update"));
    lbl_frame_rate->setText(tr("Display Rate:"));
    cb_grouped->setText(tr("In Group"));
    cb_grouped->setToolTip(tr("The camera is in a group."));
    cb_grouped->setStatusTip(QString());
    roi_label->setText(tr("ROI:"));
    fps_label->setText(tr("FPS:"));
    exp_label->setText(tr("EXP:"));
    gain_label->setText(tr("Gain:"));
    trig_label->setText(tr("Trig Pos:"));
    buf_label->setText(tr("Used Buffers:"));
    chk_irig_locked->setText(tr("IRIG Locked"));
    time_label->setText(tr("Time:"));
    markers_label->setText(tr("Markers:"));
    sync_label->setText(tr("Sync:"));
    time_source_label->setText(tr("Time Source:"));
}

// Only the direct parent counts: null when there is none or when it is some other widget, so
// putting a container in between would cut the link to the window. Callers must handle null.
CameraMDI* CameraInfo::camera_window() const
{
    return qobject_cast<CameraMDI*>(parentWidget());
}

// ---- camera state, stream toggle and name -------------------------------------------------------

void CameraInfo::display_camera_state(uint32_t state)
{
    // An unknown state leaves the old text and shown_state in place and only switches the stream
    // toggle off.
    bool known = false;
    const QString text = state_text(state, &known);
    if (!known) {
        KX_LOG_WARN() << "void CameraInfo::display_camera_state(uint32_t)" << "Unexpected camera state:" << state;
        tb_streaming->setEnabled(false);
        return;
    }
    lbl_cam_mode->setText(text);
    // Remembered so that changeEvent can show the state again in a new language when there is no
    // camera window to ask.
    shown_state = state;
    tb_streaming->setEnabled(stream_allowed(state));
}

void CameraInfo::enable_stream(bool enable)
{
    CameraMDI* window = camera_window();
    // Icon and tool tip follow the stream flag even when the call is about to disable the button,
    // so they are right when it is enabled again.
    if (window && window->get_camera_info()) {
        if (window->get_camera_info()->stream_running) {
            tb_streaming->setIcon(QIcon(QStringLiteral(":/images/pause.png")));
            tb_streaming->setToolTip(tr("Stop streaming video from the camera"));
        } else {
            tb_streaming->setIcon(QIcon(QStringLiteral(":/images/play_forward.png")));
            tb_streaming->setToolTip(tr("Start streaming video from the camera"));
        }
    }
    // Disabling is done as asked, and without a window there is no state to check, so the argument
    // is taken as it is.
    if (!window || !enable) {
        tb_streaming->setEnabled(enable);
        return;
    }
    // With a window, enabling is only a request that the cached camera state must allow: in state
    // 2 the button turns on, in state 8 (review) it stays off in spite of enable being true.
    const uint32_t state = window->read_camera_cache(kCameraState, nullptr);
    bool known = false;
    state_text(state, &known);
    if (!known)
        KX_LOG_WARN() << "void CameraInfo::enable_stream(bool)" << "Unexpected camera state:" << state;
    tb_streaming->setEnabled(known && stream_allowed(state));
}

void CameraInfo::display_camera_name()
{
    CameraMDI* window = camera_window();
    const KX_COMM::KX_CAMERA_INFO* info = window ? window->get_camera_info() : nullptr;
    if (!info) {
        KX_LOG_ERROR() << "void CameraInfo::display_camera_name()" << "No parent or no camera information!";
        return;
    }
    // The camera's user name comes first and the model stands in when it is empty.
    QString name = record_field_text(info->user_name, sizeof(info->user_name));
    if (name.isEmpty())
        name = record_field_text(info->model, sizeof(info->model));
    // When both are empty the field keeps its text. Setting it triggers fit_name_field through
    // textChanged.
    if (!name.isEmpty())
        txt_cam_name->setText(name);
}

// ---- summary row and progress bars ---------------------------------------------------------------

void CameraInfo::update_summary(
    uint32_t width, uint32_t height, uint32_t frame_rate, uint32_t exposure, uint32_t trig_pos, uint32_t gain)
{
    // With bit 31 set, the lower 31 bits are shown as a plain number, otherwise the word is a
    // percentage: 0x80000064 gives "100", while 50 gives "50%".
    const QString trigger = (trig_pos & 0x80000000u) ? QStringLiteral("%1").arg(trig_pos & 0x7FFFFFFFu)
                                                      : QStringLiteral("%1%").arg(trig_pos);
    // QRect's second corner is inclusive, hence the minus one: 1280 by 1024 ends at (1279, 1023),
    // and width() is again 1280.
    roi = QRect(QPoint(0, 0), QPoint(static_cast<int>(width) - 1, static_cast<int>(height) - 1));
    roi_value->setText(QStringLiteral("%1x%2").arg(width).arg(height));
    const float fps = ClientMath::reg_to_framerate(frame_rate);
    // Up to six significant digits without trailing zeros, so a whole rate reads "500", a text
    // that get_frame_rate can parse back.
    fps_value->setText(QString::number(fps, 'g', 6));
    // An exposure of 3994 is shown as "3.994".
    exp_value->setText(QString::number(exposure / 1000.0, 'f', 3));
    trig_value->setText(trigger);
    // A gain of 0 hides the field. Other values are in hundredths, so 150 reads "1.5".
    if (gain == 0) {
        gain_frame->hide();
    } else {
        gain_frame->show();
        gain_value->setText(QString::number(gain / 100.0, 'f', 1));
    }
}

// Decodes the autosave word: bit 31 says that autosave is on, bits 8 to 15 hold the total and bits
// 0 to 7 the number done. For 0x80000401 that is on, 4 in total and 1 done, so 3 are used and the
// buffer field reads "3/4".
void CameraInfo::show_autosave_progress(uint32_t status)
{
    const bool on = (status & 0x80000000u) != 0;
    const int total = static_cast<int>((status >> 8) & 0xFF);
    const int done = static_cast<int>(status & 0xFF);
    const int used = total - done;
    // Done before any early return, so the strip's autosave button follows the on flag in every
    // case.
    cam_actions->set_autosave_checked(on);
    bool shown = false;
    CameraMDI* window = camera_window();
    uint32_t mode_bits = 0;
    // mode_bits is only there to take the call's output; the result alone decides that the bar is
    // shown, whatever the totals are.
    if (window && window->is_zzlr_enabled(mode_bits)) {
        shown = true;
    } else if (total >= 2 || on) {
        shown = on;
    } else {
        // Autosave is off and there are fewer than two in total, so there is nothing to show;
        // passing 0 as the total hides the buffer field too.
        progress_autosave->hide();
        progress_save->hide();
        show_used_buffers(0, 0);
        return;
    }
    // The total can be 0 here when autosave is on or the check above succeeded. QProgressBar then
    // has the range 0 to 0 and shows its busy animation.
    progress_autosave->setRange(0, total);
    progress_autosave->setValue(done);
    // The chunk is green from two done upwards and red below that.
    progress_autosave->setStyleSheet(done >= 2
            ? QStringLiteral("QProgressBar {text-align: center;}::chunk{background-color: green;width 10px;}")
            : QStringLiteral("QProgressBar {text-align: center;}::chunk{background-color: red;width 10px;}"));
    if (shown) {
        progress_autosave->show();
        show_used_buffers(used, total);
        return;
    }
    // Reached with autosave off and a total of at least two, so what counts is how many are still
    // used. With a total of 4, 1 done leaves 3 and keeps the bar; 3 done leaves 1, which hides
    // both bars but still reads "1/4"; 4 done hides the buffer field as well.
    progress_autosave->setVisible(used > 1);
    if (used > 1) {
        show_used_buffers(used, total);
    } else if (used == 1) {
        progress_save->hide();
        show_used_buffers(1, total);
    } else {
        progress_save->hide();
        show_used_buffers(0, 0);
    }
}

void CameraInfo::show_used_buffers(int used, int total)
{
    // A total of 0 or 1 hides the field, which is how callers clear it with (0, 0).
    buf_info_frame->setVisible(total > 1);
    buf_value->setText(QStringLiteral("%1/%2").arg(used).arg(total));
}

// Takes a percentage, where 0 means that no save is running and hides the bar. A value above 100
// lies outside the range and QProgressBar ignores it, so the bar keeps its previous value.
void CameraInfo::show_save_progress(uint32_t value)
{
    if (value == 0) {
        progress_save->hide();
        return;
    }
    progress_save->setRange(0, 100);
    progress_save->setValue(static_cast<int>(value));
    progress_save->show();
}

// ---- battery -----------------------------------------------------------------------------------

void CameraInfo::set_battery_picture(const QString& path)
{
    battery_path = path;
    lbl_charging->setPixmap(QPixmap(path));
}

void CameraInfo::display_battery(uint32_t status)
{
    CameraMDI* window = camera_window();
    if (!window)
        return;
    // Bits 8 to 14 hold the charge in percent. A battery counts as present when any of bits 1 to 3
    // is set, and as charging only when the low four bits are exactly 4. Thus 0x3204 means 50
    // percent, present and charging, which picks battery25to50Charging.png.
    const uint32_t level = (status >> 8) & 0x7F;
    const bool present = (status & 0xE) != 0;
    const bool charging = (status & 0xF) == 4;
    if (!present) {
        set_battery_picture(QLatin1StringView(kNotThere));
        lbl_charging->setToolTip(tr("The Battery is Disconnected"));
        // Without a battery the label is shown only when the window's is_vardo() says so;
        // otherwise it disappears.
        lbl_charging->setVisible(window->is_vardo());
        return;
    }
    struct Step {
        uint32_t up_to;
        const char* picture;
    };
    // The bounds are inclusive and must stay in ascending order, as the first match wins. The last
    // one, 127, is the largest value the seven level bits can hold.
    static constexpr Step steps[] = { { 5, "battery5" }, { 15, "battery6to15" }, { 50, "battery25to50" },
        { 60, "battery50" }, { 80, "battery75" }, { 127, "battery100" } };
    const char* picture = "battery100";
    for (const Step& step : steps) {
        if (level <= step.up_to) {
            picture = step.picture;
            break;
        }
    }
    set_battery_picture(QStringLiteral(":/images/%1%2.png")
            .arg(QLatin1StringView(picture), charging ? QStringLiteral("Charging") : QString()));
    lbl_charging->setToolTip(tr("Battery Reads %1%").arg(level));
    lbl_charging->show();
}

// ---- per-frame metadata ------------------------------------------------------------------------

CameraInfo::PfmdTexts CameraInfo::pfmd_texts(const QByteArray* record, bool local_frame_time)
{
    // A missing or short record is filled up with zeros, so the reads below stay inside the buffer
    // and a null record shows a zero time, internal sources and low markers.
    QByteArray bytes = record ? *record : QByteArray();
    if (bytes.size() < 32)
        bytes.append(QByteArray(32 - bytes.size(), '\0'));
    // Fields are little-endian: seconds at byte 0, flags at 4, a 16-bit marker word at 8 and the
    // video-trigger word at 28.
    const uint32_t time = le32(bytes, 0);
    const uint32_t flags = le32(bytes, 4);
    const uint16_t markers = qFromLittleEndian<uint16_t>(bytes.constData() + 8);
    const uint32_t vt_word = le32(bytes, 28);
    if (time == 0)
        KX_LOG_DEBUG() << "void CameraInfo::set_pfmd(const QByteArray*)" << "ZERO TIME PROVIDED in PER FRAME METADATA!!!";

    PfmdTexts out;
    // Each year counts as 365 days of 86400 seconds. For 31626061 this gives year 1, day 1 and a
    // rest of 3661 seconds, shown as "01:002:01:01:01" plus the microseconds. The rest can be
    // taken from the whole time because a year is a whole number of days.
    constexpr uint32_t year_seconds = 31536000;
    const uint32_t year = time / year_seconds;
    const uint32_t day = (time % year_seconds) / 86400;
    const uint32_t rest = time % 86400;
    const uint32_t hour = rest / 3600;
    const uint32_t minute = (rest % 3600) / 60;
    const uint32_t second = rest % 60;
    // The low 20 bits of the flags carry the microseconds; higher bits hold the sync and
    // time-source fields read below.
    const uint32_t micro = flags & 0xFFFFF;
    auto two = [](uint32_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (local_frame_time) {
        // day counts from 0 and is therefore added to 1 January, while the other format prints day
        // + 1, so the first day reads 001.
        const QDate date = QDate(static_cast<int>(2000 + year), 1, 1).addDays(day);
        out.time = QLocale::system().toString(date, QLocale::ShortFormat)
            + QStringLiteral(" %1:%2:%3.%4").arg(two(hour), two(minute), two(second)).arg(micro, 6, 10, QLatin1Char('0'));
    } else {
        out.time = tr("%1:%2:%3:%4:%5.%6")
                       .arg(two(year))
                       .arg(day + 1, 3, 10, QLatin1Char('0'))
                       .arg(two(hour), two(minute), two(second))
                       .arg(micro, 6, 10, QLatin1Char('0'));
    }
    out.irig_locked = (flags & 0x80000000u) != 0;
    // The table holds untranslated texts and tr runs at each lookup. The two-bit mask keeps the
    // index within the four entries: flags of 0x01000000 select "1PPF".
    static const char* const sync_texts[] = { QT_TR_NOOP("Internal"), QT_TR_NOOP("1PPF"), QT_TR_NOOP("1PPS"),
        QT_TR_NOOP("Unknown") };
    out.sync = tr(sync_texts[(flags >> 24) & 0x3]);
    // Bits 20 to 22 name the time source. None set means internal, and bit 22 takes precedence
    // over the other two, so 0x500000 is IRIG and 0x100000 is 1PPS.
    if ((flags & 0x700000u) == 0)
        out.time_source = tr("Internal");
    else if (flags & 0x400000u)
        out.time_source = tr("IRIG");
    else
        out.time_source = tr("1PPS");
    // The low byte holds eight marker levels and the high byte says which of them changed, highest
    // marker first. A changed marker is drawn as an up or down arrow for its new level, the others
    // as 1 or 0: 0x0103 gives 0000001 followed by an up arrow.
    for (int n = 7; n >= 0; --n) {
        const bool level = (markers >> n) & 1;
        if ((markers >> (n + 8)) & 1)
            out.markers += level ? QChar(0x2191) : QChar(0x2193);
        else
            out.markers += level ? QLatin1Char('1') : QLatin1Char('0');
    }
    // The low 17 bits are the pixel count and bits 20 and 21 the state, so 0x00200400 means 1024
    // pixels in state 2.
    out.vt_count = vt_word & 0x1FFFF;
    out.vt_state = static_cast<int32_t>((vt_word >> 20) & 0x3);
    return out;
}

// Shows one frame's metadata and returns the trigger percentage, which is also kept in vt_percent.
// A null record is allowed and shows the zero values made by pfmd_texts.
float CameraInfo::set_pfmd(const QByteArray* record)
{
    const PfmdTexts texts = pfmd_texts(record, show_local_frame_time);
    time_value->setText(texts.time);
    chk_irig_locked->setChecked(texts.irig_locked);
    sync_value->setText(texts.sync);
    time_source_value->setText(texts.time_source);
    markers_value->setText(texts.markers);
    vt_count = texts.vt_count;
    vt_state = texts.vt_state;
    // The changed pixels as a share of the video-trigger reticle's area; 0 without a reticle.
    vt_percent = 0.0f;
    CameraMDI* window = camera_window();
    if (window && window->video_player && window->video_player->get_vt_reticle()) {
        const QRect area = window->video_player->get_vt_reticle_rect();
        // Multiplied in 64 bits so that a large reticle cannot overflow, and checked below so that
        // an empty one cannot cause a division by zero. With a reticle of 100 by 50, a count of
        // 250 gives 5 percent.
        const qint64 pixels = static_cast<qint64>(area.width()) * area.height();
        if (pixels > 0)
            vt_percent = static_cast<float>(vt_count) / static_cast<float>(pixels) * 100.0f;
    }
    return vt_percent;
}

// ---- visibility and options --------------------------------------------------------------------

void CameraInfo::update_visibility()
{
    CameraMDI* window = camera_window();
    // Without a camera window the widget is treated as being in review, so the metadata row can be
    // shown there.
    const bool in_review = window ? window->read_camera_cache(kCameraState, nullptr) == 8 : true;
    if (show_pfmd) {
        // isVisibleTo ignores whether this widget itself is hidden, so the row's own setting is
        // compared correctly while the whole bar is hidden.
        if (frm_pfmd->isVisibleTo(this) != in_review)
            frm_pfmd->setVisible(in_review);
        if (in_review)
            chk_irig_locked->setVisible(show_irig);
    } else {
        frm_pfmd->hide();
    }
    frm_summary->setVisible(show_summary);
    const bool pfmd_shown = show_pfmd && in_review;
    // The bar as a whole disappears only when all three rows are off, and the info row goes off
    // through enable_player_mode. Once a row is wanted again, the size is recomputed before the
    // bar is shown.
    if (frm_info->isHidden() && !pfmd_shown && !show_summary) {
        hide();
    } else if (isHidden()) {
        adjustSize();
        show();
    }
}

void CameraInfo::set_show_summary(bool show)
{
    show_summary = show;
    frm_summary->setVisible(show);
    adjustSize();
    // In player mode the choice holds for this widget only and leaves the saved setting of the
    // camera windows alone.
    if (!player_mode)
        QSettings().setValue(QStringLiteral("CameraInfo/showSummary"), show);
}

// Only records the option; the row itself changes at the next update_visibility.
void CameraInfo::set_show_pfmd(bool show)
{
    show_pfmd = show;
    QSettings().setValue(QStringLiteral("CameraInfo/showPerFrameMetadata"), show);
}

// Takes effect with the next record given to set_pfmd; the time on display is not reformatted.
void CameraInfo::set_show_local_frame_time(bool show)
{
    show_local_frame_time = show;
    QSettings().setValue(QStringLiteral("CameraInfo/showLocalFrameTime"), show);
}

// Reads the setting again, so a change saved by another window is picked up here. When nothing has
// been saved yet, the current value stands.
bool CameraInfo::get_show_pfmd()
{
    show_pfmd = QSettings().value(QStringLiteral("CameraInfo/showPerFrameMetadata"), show_pfmd).toBool();
    return show_pfmd;
}

void CameraInfo::set_pfmd_available(bool has_pfmd, bool second)
{
    pfmd_available = has_pfmd;
    pfmd_available_second = second;
}

void CameraInfo::set_grouped(bool grouped)
{
    // The check box is the only store of the group flag, and is_grouped reads it back from there.
    cb_grouped->setChecked(grouped);
    cb_grouped->setVisible(grouped);
    update();
}

bool CameraInfo::is_grouped() const
{
    return cb_grouped->isChecked();
}

void CameraInfo::show_update_button(bool show)
{
    pb_update->setVisible(show);
    pb_update->setEnabled(show);
}

// There is no way back from player mode in this class. Hiding the info row also allows
// update_visibility to hide the whole bar.
void CameraInfo::enable_player_mode()
{
    player_mode = true;
    frm_info->hide();
}

// ---- the action strip --------------------------------------------------------------------------

void CameraInfo::disable_actions()
{
    cam_actions->disable_actions();
}

void CameraInfo::enable_actions()
{
    cam_actions->enable_actions();
}

// While a hold is on, enable_actions has no effect, because the strip returns early. Holds are not
// counted: a single release ends them and enables the strip.
void CameraInfo::hold_actions(bool hold)
{
    cam_actions->hold_actions(hold);
}

void CameraInfo::reflect_camera_state(uint32_t state, uint32_t rec_status, uint32_t ltr_mode)
{
    cam_actions->reflect_camera_state(state, rec_status, ltr_mode);
}

// For a camera window the list stays empty until the strip's delayed initialisation has run, at
// least 10 ms after construction.
QList<QAction*> CameraInfo::get_actions() const
{
    return cam_actions->actions();
}

// ---- texts -------------------------------------------------------------------------------------

QString CameraInfo::get_camera_name() const { return txt_cam_name->text(); }
// These return the texts as displayed, with formatting and translation, so they suit display
// better than calculation.
QString CameraInfo::get_roi_text() const { return roi_value->text(); }
QString CameraInfo::get_exposure_text() const { return exp_value->text(); }
QString CameraInfo::get_gain_text() const { return gain_value->text(); }
QString CameraInfo::get_trigger_text() const { return trig_value->text(); }
QString CameraInfo::get_time_text() const { return time_value->text(); }
QString CameraInfo::get_markers_text() const { return markers_value->text(); }
QString CameraInfo::get_sync_text() const { return sync_value->text(); }
QString CameraInfo::get_time_source_text() const { return time_source_value->text(); }

// Parses the displayed text as a whole number. A text with a fraction or an exponent, such as
// "29.97", does not convert and gives 0.
int CameraInfo::get_frame_rate() const
{
    bool ok = false;
    const int rate = fps_value->text().toInt(&ok, 10);
    return ok ? rate : 0;
}

int CameraInfo::get_display_rate() const
{
    return spin_framerate->value();
}

// ---- events ------------------------------------------------------------------------------------

void CameraInfo::mouseReleaseEvent(QMouseEvent* event)
{
    // Both bars are direct children, so their geometry is in the same coordinates as this
    // position. A progress bar leaves mouse events unhandled, which is how a click on it arrives
    // here.
    const QPoint at = event->position().toPoint();
    if (progress_autosave->geometry().contains(at))
        emit autosave_clicked();
    else if (progress_save->geometry().contains(at))
        emit save_clicked();
    QWidget::mouseReleaseEvent(event);
}

// The camera's name is shown whole: where the row is short of room (a long translation of its
// labels, a narrow window) the name field is the one control a layout would otherwise squeeze, as
// its own least width is a few characters. It takes at least its text's width, as the line edit
// lays its text out (the style's frame, the edit's margins, the cursor).
void CameraInfo::fit_name_field()
{
    QStyleOptionFrame option;
    option.initFrom(txt_cam_name);
    option.rect = txt_cam_name->contentsRect();
    // A field without a frame gets a line width of 0, so the style is not told of a border that is
    // not there.
    option.lineWidth
        = txt_cam_name->hasFrame() ? txt_cam_name->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, txt_cam_name) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    constexpr int kEditMargin = 2;  // the line edit's own space on each side of its text
    const QMargins text = txt_cam_name->textMargins();
    const QMargins contents = txt_cam_name->contentsMargins();
    const int cursor = txt_cam_name->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, txt_cam_name);
    // Sums what surrounds the text. With a text 60 pixels wide, a cursor of 1 and no margins this
    // is 60 + 1 + 4 = 65, before the style adds its frame in the next step.
    const int width = txt_cam_name->fontMetrics().horizontalAdvance(txt_cam_name->text()) + std::max(cursor, 1)
        + 2 * kEditMargin + text.left() + text.right() + contents.left() + contents.right();
    const QSize size = txt_cam_name->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option, QSize(width, txt_cam_name->sizeHint().height()), txt_cam_name);
    // Only the minimum is set, so the layout may still make the field wider.
    txt_cam_name->setMinimumWidth(size.width());
}

void CameraInfo::changeEvent(QEvent* event)
{
    // Both events change the measurements fit_name_field relies on, though the text stays the same
    // and textChanged does not fire.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit_name_field();
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The state text is made again from the window's cached state or, without a window, from
        // the last known state shown. If none has been shown yet, the label is left as it is.
        if (CameraMDI* window = camera_window())
            display_camera_state(window->read_camera_cache(kCameraState, nullptr));
        else if (shown_state)
            display_camera_state(*shown_state);
    }
    QWidget::changeEvent(event);
}

#include "moc_CameraInfo.cpp"
