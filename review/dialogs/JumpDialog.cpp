/*
 * Keeps three views of one frame in step: a slider, a row of time boxes and a label with the
 * distance from the trigger. The slider holds the chosen frame. Moving it runs frame_changed(),
 * which rewrites the boxes from the metadata; editing a box runs time_changed(), which looks up
 * the frame and moves the slider. currentFrame breaks the loop between the two, and
 * block_time_signals() keeps the dialog's own writes to the boxes from counting as edits. Metadata
 * and frame range should be in place before set_relative(), which reads both to choose the enabled
 * columns and to fill the boxes.
 */
#include "JumpDialog.h"

#include "Logger.h"
#include "PlaybackCore.h"
#include "PlaybackMetaInfo.h"
#include "kxSlider.h"

#include <QComboBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Puts a caption above box in a frame of its own and adds that to the row. The box arrives without
// a parent and belongs to the frame from here on, so Qt deletes it with the dialog. Disabling the
// returned frame greys out caption and box together, which is how the mode slots switch a unit
// off.
QFrame* unitColumn(QWidget* parent, QHBoxLayout* row, const char* name, const QString& text, QWidget* box)
{
    const QString unit = QString::fromLatin1(name);
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("frm_") + unit);
    auto* layout = new QVBoxLayout(frame);
    layout->setObjectName(QStringLiteral("layout_") + unit);
    auto* label = new QLabel(text, frame);
    label->setObjectName(QStringLiteral("lbl_") + unit);
    label->setAlignment(Qt::AlignCenter);
    box->setParent(frame);
    layout->addWidget(label);
    layout->addWidget(box);
    row->addWidget(frame);
    return frame;
}

// The range is set before the value because a spin box clamps a value to the range it has at that
// moment. The box has no parent yet; unitColumn() gives it one.
QSpinBox* integerBox(const char* name, int minimum, int maximum, int value)
{
    auto* box = new QSpinBox();
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setWrapping(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// Base 10 reads leading zeros as plain digits, so "012" is 12. Text that is no number gives 0,
// which the day box, whose range starts at 1, shows as 1.
int partNumber(const QString& part)
{
    bool ok = false;
    const int v = part.toInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

// The form is built before the signals are connected, so the start values written there reach no
// slot. The radio buttons are connected through clicked, which setChecked() does not emit; the two
// mode slots can therefore set both buttons without calling each other.
JumpDialog::JumpDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    build_form();
    rb_absolute->setEnabled(false);
    connect(rb_absolute, &QRadioButton::clicked, this, &JumpDialog::absolute_clicked);
    connect(rb_relative, &QRadioButton::clicked, this, &JumpDialog::relative_clicked);
    connect(sld_frames, &QSlider::valueChanged, this, &JumpDialog::frame_changed);
    connect(sb_seconds, &QDoubleSpinBox::valueChanged, this, &JumpDialog::seconds_changed);
    connect(sb_minute, &QSpinBox::valueChanged, this, &JumpDialog::minutes_changed);
    connect(sb_hour, &QSpinBox::valueChanged, this, &JumpDialog::hours_changed);
    connect(sb_yday, &QSpinBox::valueChanged, this, &JumpDialog::days_changed);
    connect(sb_year, &QSpinBox::valueChanged, this, &JumpDialog::years_changed);
    connect(cb_relative_pos, &QComboBox::currentIndexChanged, this, &JumpDialog::position_changed);
}

JumpDialog::~JumpDialog() = default;

void JumpDialog::build_form()
{
    setObjectName(QStringLiteral("JumpDialog"));
    setWindowTitle(tr("Jump To Time"));
    resize(375, 163);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    rb_absolute = new QRadioButton(tr("&Absolute"), this);
    rb_absolute->setObjectName(QStringLiteral("rb_absolute"));
    rb_relative = new QRadioButton(tr("&Relative"), this);
    rb_relative->setObjectName(QStringLiteral("rb_relative"));
    rb_relative->setChecked(true);
    cb_relative_pos = new QComboBox(this);
    cb_relative_pos->setObjectName(QStringLiteral("cb_relative_pos"));
    cb_relative_pos->addItems({tr("Pre-trigger"), tr("Post-trigger")});
    cb_relative_pos->setMaxVisibleItems(2);
    horizontalLayout_2->addWidget(rb_absolute);
    horizontalLayout_2->addWidget(rb_relative);
    horizontalLayout_2->addWidget(cb_relative_pos);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_2);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    sb_year = integerBox("sb_year", 0, 99, 0);
    // Days count from 1, so the first day stands for no elapsed day; frame_from_time() takes that
    // 1 off again.
    sb_yday = integerBox("sb_yday", 1, 366, 1);
    sb_hour = integerBox("sb_hour", 0, 23, 0);
    sb_minute = integerBox("sb_minute", 0, 59, 0);
    sb_seconds = new QDoubleSpinBox();
    sb_seconds->setObjectName(QStringLiteral("sb_seconds"));
    // Has to come before setRange(), which rounds its limits to the decimals in force: with the
    // default of two, 59.999999 would become 60.00.
    sb_seconds->setDecimals(6);
    sb_seconds->setRange(0.0, 59.999999);
    sb_seconds->setSingleStep(0.000001);
    sb_seconds->setWrapping(false);
    frm_year = unitColumn(this, horizontalLayout, "year", tr("Year"), sb_year);
    frm_yday = unitColumn(this, horizontalLayout, "yday", tr("Day"), sb_yday);
    frm_hour = unitColumn(this, horizontalLayout, "hour", tr("Hour"), sb_hour);
    frm_minute = unitColumn(this, horizontalLayout, "minute", tr("Minute"), sb_minute);
    frm_seconds = unitColumn(this, horizontalLayout, "seconds", tr("Second"), sb_seconds);
    verticalLayout->addLayout(horizontalLayout);

    sld_frames = new kxSlider(this);
    sld_frames->setObjectName(QStringLiteral("sld_frames"));
    sld_frames->setOrientation(Qt::Horizontal);
    verticalLayout->addWidget(sld_frames);

    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    frame_num = new QLabel(QStringLiteral("0"), this);
    frame_num->setObjectName(QStringLiteral("frame_num"));
    frame_num->setFrameShape(QFrame::Panel);
    frame_num->setFrameShadow(QFrame::Sunken);
    horizontalLayout_3->addWidget(frame_num);
    horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    horizontalLayout_3->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout_3);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// ---- the caller's set-up ------------------------------------------------------------------------

void JumpDialog::set_meta_info(PlaybackMetaInfo* info)
{
    // The pointer is kept and not owned, so the metadata has to live as long as the dialog uses
    // it.
    metaInfo = info;
    const QByteArray* raw = info ? info->getRawBuffer() : nullptr;
    // Absolute can be clicked only with a raw buffer that holds data; null metadata switches it
    // off again.
    rb_absolute->setEnabled(raw && !raw->isEmpty());
}

void JumpDialog::set_frame_range(int first, int last, int current, int trigger, int rate)
{
    frameRate = rate;
    currentFrame = current;
    triggerFrame = trigger;
    // Without the blocker, a new minimum or maximum that pushes the old value along would run
    // frame_changed() with the range half set. The boxes and the label are therefore not refreshed
    // here; set_relative() does that.
    const QSignalBlocker blocker(sld_frames);
    sld_frames->setMinimum(first);
    sld_frames->setMaximum(last);
    sld_frames->setValue(current);
    // One arrow press then moves the time by one frame: at rate 1000 the step is 0.001 s. A rate
    // of 0 or less keeps the step from before and avoids the division by zero.
    if (rate > 0)
        sb_seconds->setSingleStep(1.0 / rate);
}

void JumpDialog::set_relative(bool relative_mode)
{
    if (relative_mode)
        relative_clicked();
    else
        absolute_clicked();
}

int JumpDialog::get_frame() const
{
    // The slider holds the result in both modes, already clamped to the frame range.
    return sld_frames->value();
}

int JumpDialog::exec()
{
    // The 0 equals QDialog::Rejected, so to the caller a dialog without metadata looks like a
    // cancelled one.
    if (!metaInfo) {
        KX_LOG_DEBUG() << "virtual int JumpDialog::exec()" << "No metadata specified!";
        return 0;
    }
    return QDialog::exec();
}

// ---- times of frames ----------------------------------------------------------------------------

double JumpDialog::frame_time(int frame) const
{
    if (!metaInfo)
        return 0.0;
    uint32_t usec = 0;
    // recordOfFrame() has to come first, as the metadata is indexed by record number and not by
    // frame number. The microseconds come back through usec and are added as a fraction: 12 s and
    // 250000 give 12.25.
    const uint32_t sec = metaInfo->getPfmdTime(metaInfo->recordOfFrame(uint32_t(frame)), usec, 0);
    return double(sec) + double(usec) / 1000000.0;
}

double JumpDialog::trigger_time() const
{
    return frame_time(triggerFrame);
}

bool JumpDialog::frame_time_text(int frame, QString& text) const
{
    return metaInfo && metaInfo->getPfmdTimeStr(metaInfo->recordOfFrame(uint32_t(frame)), text, 0);
}

// Covers the boxes and the pre/post choice but not the slider. Filling the boxes one by one with
// signals on would run time_changed() on a mix of old and new units and move the slider to a wrong
// frame. The calls do not nest: the first false unblocks everything.
void JumpDialog::block_time_signals(bool block)
{
    for (QObject* o : std::initializer_list<QObject*> {sb_year, sb_yday, sb_hour, sb_minute, sb_seconds, cb_relative_pos})
        o->blockSignals(block);
}

void JumpDialog::update_time()
{
    if (relative)
        parse_rel_time();
    else
        parse_abs_time();
}

void JumpDialog::parse_rel_time()
{
    cb_relative_pos->show();
    const int value = sld_frames->value();
    double x = frame_time(value) - trigger_time();
    // The trigger frame itself counts as post-trigger, unless it is the last frame: then nothing
    // lies after it and it is shown as pre-trigger with a span of zero. relative_clicked() uses
    // the same condition to choose its side.
    const bool pre = value < triggerFrame || (value == triggerFrame && triggerFrame == sld_frames->maximum());
    // The boxes hold no sign, so the span is made positive and the direction goes into the combo
    // box: 0.1 s before the trigger is -0.1 here and becomes "Pre-trigger" with 0.1.
    if (pre)
        x = -x;
    const PLAYBACK::TimeFields f = PLAYBACK::splitSpan(x);
    block_time_signals(true);
    cb_relative_pos->setCurrentIndex(pre ? 0 : 1);
    sb_year->setValue(f.year);
    sb_yday->setValue(f.yday);
    sb_hour->setValue(f.hour);
    sb_minute->setValue(f.minute);
    sb_seconds->setValue(f.seconds);
    block_time_signals(false);
}

void JumpDialog::parse_abs_time()
{
    cb_relative_pos->hide();
    const QByteArray* raw = metaInfo ? metaInfo->getRawBuffer() : nullptr;
    // From here on each failure returns early and leaves the boxes with the values they had.
    if (!raw || raw->isEmpty())
        return;
    QString text;
    if (!frame_time_text(sld_frames->value(), text)) {
        qDebug() << "void JumpDialog::parse_abs_time()" << "Can't get the per-frame metadata for frame"
                 << sld_frames->value();
        return;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    // The text is year, day, hour, minute and seconds: "24:012:08:30:15.25" fills the boxes with
    // 24, 12, 8, 30 and 15.25.
    if (parts.size() != 5) {
        qDebug() << "parse_abs_time" << "split failed, only produced" << parts;
        return;
    }
    block_time_signals(true);
    sb_year->setValue(partNumber(parts[0]));
    sb_yday->setValue(partNumber(parts[1]));
    sb_hour->setValue(partNumber(parts[2]));
    sb_minute->setValue(partNumber(parts[3]));
    sb_seconds->setValue(parts[4].toDouble());
    block_time_signals(false);
}

// The reverse of the two parse methods: adds the boxes up to a time and asks the metadata for the
// frame there. The record number found has to go back through frameOfRecord(), since the slider
// counts frames.
int JumpDialog::frame_from_time() const
{
    double t = 0.0;
    if (relative) {
        double offset = sb_seconds->value();
        // A disabled column is one the span does not reach, so it adds nothing to the offset.
        if (frm_minute->isEnabled())
            offset += sb_minute->value() * PLAYBACK::kSecondsPerMinute;
        if (frm_hour->isEnabled())
            offset += sb_hour->value() * PLAYBACK::kSecondsPerHour;
        if (frm_yday->isEnabled())
            offset += (sb_yday->value() - 1) * PLAYBACK::kSecondsPerDay;
        if (frm_year->isEnabled())
            offset += sb_year->value() * PLAYBACK::kSecondsPerYear;
        t = cb_relative_pos->currentIndex() == 0 ? trigger_time() - offset : trigger_time() + offset;
    } else {
        // Here the disabled columns count as well: they are disabled because the first and last
        // frame share that unit, and the boxes still hold the shared value.
        t = sb_seconds->value() + sb_minute->value() * PLAYBACK::kSecondsPerMinute
            + sb_hour->value() * PLAYBACK::kSecondsPerHour + (sb_yday->value() - 1) * PLAYBACK::kSecondsPerDay
            + sb_year->value() * PLAYBACK::kSecondsPerYear;
    }
    const PLAYBACK::CameraTime time = PLAYBACK::cameraTimeOf(t);
    if (!metaInfo)
        return 0;
    const uint32_t record = metaInfo->findFrame(time.seconds, time.usec, 0);
    return int(metaInfo->frameOfRecord(record));
}

// Moves the slider to the frame of the time in the boxes. A result at or beyond an end is pulled
// to that end and the boxes are rewritten with its real time. Between the ends the boxes keep what
// was typed, even where it falls between two frames.
void JumpDialog::time_changed()
{
    const int f = frame_from_time();
    if (f <= sld_frames->minimum()) {
        if (sld_frames->value() != sld_frames->minimum()) {
            // A value outside the range makes sure frame_changed() sees a difference and rewrites
            // the boxes. With minimum 0 and f 0, currentFrame becomes -1 before the slider reports
            // 0.
            currentFrame = f - 1;
            sld_frames->setValue(sld_frames->minimum());
        } else {
            // The slider already stands at the end and would emit no signal, so the boxes are put
            // right directly.
            update_time();
        }
        return;
    }
    if (f >= sld_frames->maximum()) {
        if (sld_frames->value() != sld_frames->maximum()) {
            currentFrame = f + 1;
            sld_frames->setValue(sld_frames->maximum());
        } else {
            update_time();
        }
        return;
    }
    if (f == currentFrame)
        return;
    // Set before the slider moves: frame_changed() then finds the frame already current and
    // returns, which leaves the typed time alone. The label has to be written here for the same
    // reason.
    currentFrame = f;
    frame_num->setText(QString::number(f - triggerFrame));
    sld_frames->setValue(f);
}

// ---- slots --------------------------------------------------------------------------------------

void JumpDialog::frame_changed(int new_frame)
{
    // Equal when time_changed() moved the slider itself; rewriting the boxes then would overwrite
    // the user's input while it is being typed.
    if (new_frame == currentFrame)
        return;
    show_frame(new_frame);
}

void JumpDialog::show_frame(int frame)
{
    currentFrame = frame;
    frame_num->setText(QString::number(frame - triggerFrame));
    update_time();
}

// Shows the frame again after a change of mode, although the frame itself stays the same. The -1
// keeps frame_changed() from returning early. If the slider does not move, no signal comes, and
// show_frame() is called directly so that the boxes follow the new mode.
void JumpDialog::reshow(int remembered)
{
    currentFrame = -1;
    const int before = sld_frames->value();
    sld_frames->setValue(remembered);
    if (before == remembered || currentFrame == -1)
        show_frame(sld_frames->value());
}

void JumpDialog::seconds_changed(double) { time_changed(); }
void JumpDialog::minutes_changed(int) { time_changed(); }
void JumpDialog::hours_changed(int) { time_changed(); }
void JumpDialog::days_changed(int) { time_changed(); }
void JumpDialog::years_changed(int) { time_changed(); }

void JumpDialog::position_changed(int new_value)
{
    // Switching sides keeps the typed span and measures it from the trigger in the other
    // direction, so the slider jumps to the mirrored time.
    if (new_value == 0 || new_value == 1) {
        time_changed();
        return;
    }
    qDebug() << "void JumpDialog::position_changed(int)" << "Unexpected value =" << new_value;
}

void JumpDialog::relative_clicked()
{
    const int remembered = sld_frames->value();
    relative = true;
    rb_relative->setChecked(true);
    rb_absolute->setChecked(false);
    const bool post = cb_relative_pos->currentIndex() == 1 && sld_frames->maximum() != triggerFrame;
    // The longest span on the chosen side decides which units are of use. For frames 0..999 with
    // the trigger at 400, post-trigger measures frame 999 against 400 and pre-trigger frame 0
    // against 400.
    const double span = std::fabs(frame_time(post ? sld_frames->maximum() : sld_frames->minimum()) - trigger_time());
    const PLAYBACK::UnitColumns columns = PLAYBACK::unitColumns(span);
    block_time_signals(true);
    auto apply = [](QFrame* frame, QSpinBox* box, bool reached, int start) {
        // A unit that cannot be reached goes back to its start value, so that no leftover from the
        // absolute mode stays visible in a disabled box.
        if (!reached)
            box->setValue(start);
        frame->setEnabled(reached);
    };
    apply(frm_year, sb_year, columns.year, 0);
    apply(frm_yday, sb_yday, columns.yday, 1);
    apply(frm_hour, sb_hour, columns.hour, 0);
    apply(frm_minute, sb_minute, columns.minute, 0);
    frm_seconds->setEnabled(true);
    block_time_signals(false);
    reshow(remembered);
}

void JumpDialog::absolute_clicked()
{
    const int remembered = sld_frames->value();
    relative = false;
    rb_absolute->setChecked(true);
    rb_relative->setChecked(false);
    QString first;
    QString last;
    if (!frame_time_text(sld_frames->minimum(), first)) {
        qDebug() << "void JumpDialog::absolute_clicked()" << "Can't get the per-frame metadata for frame"
                 << sld_frames->minimum();
        return;
    }
    if (!frame_time_text(sld_frames->maximum(), last)) {
        qDebug() << "void JumpDialog::absolute_clicked()" << "Can't get the per-frame metadata for frame"
                 << sld_frames->maximum();
        return;
    }
    const QStringList a = first.split(QLatin1Char(':'));
    const QStringList b = last.split(QLatin1Char(':'));
    if (a.size() != 5 || b.size() != 5) {
        qDebug() << "absolute_clicked" << "split failed, only produced" << (a.size() != 5 ? a : b);
        return;
    }
    // Units are compared as text, and one that is equal in the first and the last frame is
    // disabled. From "24:012:08:30:10" to "24:012:08:31:05" only minute and seconds can be edited.
    frm_minute->setEnabled(a[3] != b[3]);
    frm_hour->setEnabled(a[2] != b[2]);
    frm_yday->setEnabled(a[1] != b[1]);
    frm_year->setEnabled(a[0] != b[0]);
    frm_seconds->setEnabled(true);
    reshow(remembered);
}

#include "moc_JumpDialog.cpp"
