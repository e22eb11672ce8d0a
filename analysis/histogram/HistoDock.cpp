/*
 * Shows the histogram of one followed camera or playback window, read from the camera's registers
 * or counted locally from a frame. A camera cycle is a chain of asynchronous steps: the timer
 * fires, length and statistics are read, the buffer follows piece by piece, the plot is filled,
 * then region and count are written and the acknowledge starts the timer again. The hub's queued
 * signals drive these steps, so a step that returns early must restart the timer or knowingly end
 * the chain. The flags paused, single_update and use_local decide at each joint whether and how it
 * goes on.
 */
#include "HistoDock.h"

#include "CameraMDI.h"
#include "CameraVideo.h"
#include "HistoDockHost.h"
#include "KX_comm.h"
#include "Logger.h"
#include "kxHistoProc.h"
#include "kxHistogram.h"
#include "kxSensor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {

// Pause between the end of one cycle and the start of the next, not a fixed rate: the time the
// reads take comes on top.
constexpr int histo_cycle_ms = 250;
// Upper limit of one memory read, 128 words of 32 bits. A histogram of 1000 bytes is fetched as
// 512 and then 488.
constexpr uint32_t histo_piece_bytes = 512;

constexpr uint32_t REG_HISTO_RAW_LENGTH = 0xC200;
constexpr uint32_t REG_HISTO_RAW_BUFFER = 0xC204;
// The region registers hold the start in the upper 16 bits and the size in the lower 16.
constexpr uint32_t REG_HISTO_REGION_X = 0xC208;
constexpr uint32_t REG_HISTO_REGION_Y = 0xC20C;
constexpr uint32_t REG_HISTO_COUNT = 0xC238;
constexpr uint32_t REG_HISTO_LENGTH = 0xC23C;
constexpr uint32_t REG_HISTO_BUFFER = 0xC240;
constexpr uint32_t REG_HISTO_LAST_STAT = 0xC224; // the list read's last register
constexpr uint32_t REG_IMAGE_WIDTH = 0xD300;
constexpr uint32_t REG_IMAGE_HEIGHT = 0xD304;
constexpr uint32_t REG_CAMERA_STATE = 0xE854;
// While the camera reports this state, the context menu disables both Pause and Resume.
constexpr uint32_t CAMERA_STATE_REVIEW = 8;

// Joins two cached 32-bit registers into one 64-bit value: high 1 and low 2 give 4294967298. The
// cast has to come before the shift, since shifting a 32-bit value by 32 is undefined.
uint64_t histo_wide(KX_comm* comm, uint32_t ip, uint32_t high, uint32_t low)
{
    return (uint64_t(comm->read_reg_cache(ip, high, nullptr)) << 32) | comm->read_reg_cache(ip, low, nullptr);
}

// The bit depth of a playback capture's pixel format code.
int histo_depth_of_format(int8_t code)
{
    // The code is signed, so negative values land here too and count as 8 bits. Codes that match
    // neither test are taken as 12 bits.
    if (code <= 2 || (code >= 16 && code <= 20))
        return 8;
    if (code == 3 || (code >= 32 && code <= 35))
        return 10;
    return 12;
}

} // namespace

QString HistoDock::base_title()
{
    static const QString title = QCoreApplication::translate("HistoDock", "Histogram");
    return title;
}

HistoDock::HistoDock(QWidget* parent, bool periodic_refresh)
    : QDockWidget(parent)
    , periodic(periodic_refresh)
{
    setObjectName(QStringLiteral("HistoDock"));
    resize(400, 300);
    contents = new QWidget(this);
    contents->setObjectName(QStringLiteral("dockWidgetContents"));
    auto* grid = new QGridLayout(contents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    histo_plot = new kxHistogram(contents);
    histo_plot->setObjectName(QStringLiteral("histo_plot"));
    grid->addWidget(histo_plot, 0, 0);
    setWidget(contents);
    setWindowTitle(base_title());
    // Binding to the host waits a second, so that the host can come into being after the dock.
    // With this as the context, the call is dropped if the dock is destroyed earlier.
    QTimer::singleShot(1000, this, &HistoDock::finish_setup);
}

HistoDock::~HistoDock()
{
    if (update_timer)
        update_timer->stop();
    delete histo_proc;
}

// Asks the host on each call instead of keeping the pointer, so a replaced hub is picked up at
// once. Null when there is no host or no hub.
KX_comm* HistoDock::hub() const
{
    HistoDockHost* host = HistoDockHost::instance();
    return host ? host->comm() : nullptr;
}

// Looks the source up from the followed widget each time; null when no playback window is followed
// or the host doesn't know it.
HistoPlaybackSource* HistoDock::playback() const
{
    HistoDockHost* host = HistoDockHost::instance();
    return host && active_playback ? host->playback_of(active_playback) : nullptr;
}

bool HistoDock::timer_running() const { return update_timer && update_timer->isActive(); }

void HistoDock::finish_setup()
{
    HistoDockHost* host = HistoDockHost::instance();
    if (!host)
        return;
    // Keeps the binding to a single time if this runs again; the hub connection and the timer
    // below are brought up to date on each run.
    if (!bound) {
        bound = true;
        host->bind(*this);
        // a window that became active before the dock was bound is followed now
        if (!active_camera() && !active_playback)
            if (QMdiSubWindow* window = host->active_sub_window())
                new_active_camera(window);
    }
    connect_hub();
    // The constructor merely stored the flag; this call creates the timer.
    set_periodic(periodic);
}

void HistoDock::connect_hub()
{
    KX_comm* comm = hub();
    // Connecting the same hub twice would deliver each signal twice and run two chains side by
    // side.
    if (comm == connected_hub)
        return;
    if (connected_hub)
        disconnect(connected_hub, nullptr, this, nullptr);
    connected_hub = comm;
    if (!comm)
        return;
    connect(comm, &KX_comm::read_reg_complete, this, &HistoDock::read_complete, Qt::QueuedConnection);
    connect(comm, &KX_comm::msg_timeout, this, &HistoDock::read_failed, Qt::QueuedConnection);
    // Queued delivery matters here: update_remote stores the request number after start_write_reg
    // has returned. A direct call from inside that write would find no stored number, be ignored,
    // and leave the chain standing.
    connect(comm, &KX_comm::write_request_done, this, &HistoDock::count_written, Qt::QueuedConnection);
}

void HistoDock::comm_replaced()
{
    connect_hub();
    // a read in progress went with the old hub: the chain starts again with the next cycle
    if (connected_hub && isVisible() && !use_local && active_camera() && periodic && !paused)
        restart_timer();
}

// The timer exists just while periodic refresh is on, and the other methods take a null
// update_timer as off. With it off, update_remote returns before its first write, while
// update_local still plots once per call.
void HistoDock::set_periodic(bool on)
{
    periodic = on;
    if (on) {
        if (!update_timer) {
            update_timer = new QTimer(this);
            update_timer->setInterval(histo_cycle_ms);
            connect(update_timer, &QTimer::timeout, this, &HistoDock::time_to_update);
        }
        if (!paused && isVisible())
            update_timer->start(histo_cycle_ms);
    } else if (update_timer) {
        update_timer->stop();
        update_timer->disconnect();
        // Deferred deletion lets this be called from the timer's own timeout; the pointer is
        // cleared at once so that nobody starts it again.
        update_timer->deleteLater();
        update_timer = nullptr;
    }
}

// Starting a running timer begins its interval afresh, so several calls in a row still lead to one
// timeout. Does nothing without periodic refresh.
void HistoDock::restart_timer()
{
    if (update_timer)
        update_timer->start(histo_cycle_ms);
}

// A missing camera or missing camera info counts as offline.
bool HistoDock::camera_offline() const
{
    const KX_COMM::KX_CAMERA_INFO* info = active_camera() ? active_camera()->get_camera_info() : nullptr;
    return info == nullptr || info->offline != 0;
}

// ---- the camera's histogram -------------------------------------------------------------------

KX_comm* HistoDock::camera_hub(const char* signature) const
{
    // Callers that get a hub back may use active_camera() without a test of their own. The
    // signature serves as the label of the log lines.
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << signature << "No comms pointer!";
        return nullptr;
    }
    if (!active_camera()) {
        KX_LOG_WARN() << signature << "No active camera!";
        return nullptr;
    }
    return comm;
}

// Closes a camera cycle and prepares the next: sends the region, asks for a new count, and leaves
// the restart of the timer to count_written. In raw mode no count is requested and the timer
// restarts here.
void HistoDock::update_remote()
{
    static constexpr const char* signature = "void HistoDock::update_remote()";
    KX_comm* comm = camera_hub(signature);
    if (!comm)
        return;
    if (!periodic)
        return;
    const uint32_t ip = active_camera()->get_ip_addr();
    if (roi_valid) {
        // QRect's right and bottom are inclusive, hence the + 1. A region from x 100 to 299 is 200
        // wide and is written as 0x006400C8. Start and width must each fit in 16 bits or they
        // would run into each other.
        const uint32_t width = static_cast<uint32_t>(roi.right() - roi.left() + 1);
        const uint32_t height = static_cast<uint32_t>(roi.bottom() - roi.top() + 1);
        comm->start_write_reg(ip, REG_HISTO_REGION_X, (static_cast<uint32_t>(roi.x()) << 16) | width);
        comm->start_write_reg(ip, REG_HISTO_REGION_Y, (static_cast<uint32_t>(roi.y()) << 16) | height);
    } else {
        // The whole image: with a start of 0 the register value is simply the size.
        comm->start_write_reg(ip, REG_HISTO_REGION_X, comm->read_reg_cache(ip, REG_IMAGE_WIDTH, nullptr));
        comm->start_write_reg(ip, REG_HISTO_REGION_Y, comm->read_reg_cache(ip, REG_IMAGE_HEIGHT, nullptr));
    }
    // A single refresh still has to read its result back, even while the dock is paused.
    const bool next_cycle = !paused || single_update;
    if (!histo_plot->is_raw()) {
        // The next list read waits for the count's acknowledge: sent before it, on a slow link, it
        // would pass the write and take the previous count's length and statistics.
        std::optional<uint16_t> request;
        // If the write isn't accepted or yields no request number, no acknowledge can be matched,
        // so control falls through to the plain timer restart.
        if (comm->start_write_reg(ip, REG_HISTO_COUNT, 1, &request) == KX_comm::RESULT_OK && request) {
            count_request = request;
            cycle_after_count = next_cycle;
            return;
        }
    }
    if (next_cycle)
        restart_timer();
}

// Matching the request number as well as register and camera keeps the acknowledge of an earlier
// count from restarting the timer too soon.
void HistoDock::count_written(uint32_t ip_addr, uint32_t reg_addr, quint16 request, quint32)
{
    // acknowledged, refused or unanswered: the camera has done with the count, the chain goes on
    if (reg_addr != REG_HISTO_COUNT || !count_request || request != *count_request || !active_camera()
        || ip_addr != active_camera()->get_ip_addr())
        return;
    count_request.reset();
    // The exchange comes first so that the flag is cleared whatever the other tests say. Pause,
    // visibility and mode are tested again because they may have changed since the write.
    if (std::exchange(cycle_after_count, false) && isVisible() && !use_local && (!paused || single_update))
        restart_timer();
}

void HistoDock::time_to_update()
{
    static constexpr const char* signature = "void HistoDock::time_to_update()";
    // Makes the repeating timer a one-shot: the next timeout has to wait until this cycle has
    // ended.
    if (update_timer)
        update_timer->stop();
    // A hidden dock lets the chain end here; setVisible starts a new one.
    if (!isVisible())
        return;
    if (active_camera()) {
        if (kxSensor* sensor = active_camera()->get_sensor()) {
            // The mono flag decides how histo_read_update divides the buffer, so it is brought in
            // line before the read is sent.
            const bool mono = !sensor->is_color();
            if (histo_plot->is_mono() != mono) {
                KX_LOG_DEBUG() << signature << "Syncing the active camera sensor type isColor:"
                               << (sensor->is_color() ? "true" : "false")
                               << "with histogram is_mono():" << (histo_plot->is_mono() ? "true" : "false")
                               << "They were out of sync possibly due to camera going offline then back online.";
                histo_plot->set_mono(mono);
            }
        }
    }
    if (use_local) {
        update_local();
        return;
    }
    KX_comm* comm = camera_hub(signature);
    if (!comm)
        return;
    // Nothing is read from an offline camera, but the timer keeps checking until it comes back.
    if (camera_offline()) {
        restart_timer();
        return;
    }
    const uint32_t ip = active_camera()->get_ip_addr();
    if (histo_plot->is_raw()) {
        comm->start_read_reg(ip, REG_HISTO_RAW_LENGTH);
        return;
    }
    // The list begins with the register that read_complete looks for and ends with the one that
    // read_failed looks for; a change at either end must be matched there.
    comm->start_read_multireg(
        ip, { REG_HISTO_LENGTH, 0xC21C, 0xC230, 0xC234, 0xC218, 0xC228, 0xC22C, 0xC214, 0xC220, REG_HISTO_LAST_STAT });
}

void HistoDock::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // The hub reports reads from other cameras and other users too, so both the camera and the
    // register address are checked.
    if (!active_camera() || ip_addr != active_camera()->get_ip_addr() || !isVisible())
        return;
    if (reg_addr == REG_HISTO_RAW_LENGTH || reg_addr == REG_HISTO_LENGTH)
        histo_read_start();
    else if (reg_addr == REG_HISTO_RAW_BUFFER || reg_addr == REG_HISTO_BUFFER)
        histo_read_update();
}

void HistoDock::read_failed(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    // Failed writes are left out, because the count's outcome reaches count_written. In local mode
    // the camera chain isn't in use.
    if (!read_op || !active_camera() || ip_addr != active_camera()->get_ip_addr() || use_local)
        return;
    const bool ours = reg_addr == REG_HISTO_RAW_LENGTH || reg_addr == REG_HISTO_LAST_STAT
        || reg_addr == REG_HISTO_RAW_BUFFER || reg_addr == REG_HISTO_BUFFER;
    if (ours)
        cycle_failed("void HistoDock::read_failed(uint32_t, uint32_t, bool)");
}

void HistoDock::cycle_failed(const char* signature)
{
    KX_LOG_WARN() << signature << (active_camera() ? active_camera()->get_ip_string() : QString())
                  << "Not enough read_data for histogram, assuming failed read";
    // If this stayed set, frame_changed would turn away the frames that follow.
    single_update = false;
    histo_data.clear();
    // the next cycle after the usual pause, never back to back
    if (isVisible() && (!paused || use_local))
        restart_timer();
}

// Second step of the chain: the length has arrived in the cache, so the bookkeeping is reset and
// the first piece requested. A length of 3072 bytes takes six pieces, one request at a time.
void HistoDock::histo_read_start()
{
    static constexpr const char* signature = "void HistoDock::histo_read_start()";
    KX_comm* comm = camera_hub(signature);
    if (!comm)
        return;
    const uint32_t ip = active_camera()->get_ip_addr();
    const bool raw = histo_plot->is_raw();
    histo_length = comm->read_reg_cache(ip, raw ? REG_HISTO_RAW_LENGTH : REG_HISTO_LENGTH, nullptr);
    histo_data.clear();
    histo_data.reserve(static_cast<qsizetype>(histo_length / 4));
    histo_received = 0;
    histo_requested = std::min(histo_length, histo_piece_bytes);
    comm->start_read_mem(ip, raw ? REG_HISTO_RAW_BUFFER : REG_HISTO_BUFFER, histo_requested);
}

void HistoDock::histo_read_update()
{
    static constexpr const char* signature = "void HistoDock::histo_read_update()";
    KX_comm* comm = camera_hub(signature);
    if (!comm)
        return;
    const uint32_t ip = active_camera()->get_ip_addr();
    const bool raw = histo_plot->is_raw();
    const uint32_t buffer = raw ? REG_HISTO_RAW_BUFFER : REG_HISTO_BUFFER;
    // Each piece is requested at the same register address; the position within the histogram is
    // kept here alone, in histo_received.
    const std::unique_ptr<QByteArray> piece = comm->read_mem_cache(ip, buffer, nullptr);
    const qsizetype size = piece ? piece->size() : 0;
    // A piece of 4 bytes or less is a failed read, unless it is all that was asked for (the end
    // of a histogram whose length is not a multiple of the piece size).
    if (size <= 4 && static_cast<uint32_t>(size) < std::max<uint32_t>(histo_requested, 5)) {
        cycle_failed(signature);
        return;
    }
    // The buffer holds little-endian 32-bit counts: the bytes 10 27 00 00 are 10000. One to three
    // bytes left over at the end of a piece are not turned into a count.
    for (qsizetype at = 0; at + 4 <= size; at += 4)
        histo_data.append(qFromLittleEndian<uint32_t>(piece->constData() + at));
    histo_received += static_cast<uint32_t>(size);
    if (histo_received < histo_length) {
        // More is to come: the next answer enters this method again. After 512 of 1000 bytes this
        // asks for the last 488.
        histo_requested = std::min(histo_length - histo_received, histo_piece_bytes);
        comm->start_read_mem(ip, buffer, histo_requested);
        return;
    }
    // Comes from the cache, which the list read at the start of the cycle has filled.
    const uint32_t sum = comm->read_reg_cache(ip, 0xC21C, nullptr);
    // A raw cycle plots whatever its length; the sum 0xC21C belongs to the processed histogram.
    if (histo_length != 0 && (raw || sum != 0)) {
        const qsizetype words = static_cast<qsizetype>(histo_length / 4);
        // Drops words beyond the announced length, should the answers have held more.
        if (histo_data.size() > words)
            histo_data.resize(words);
        // For a mono sensor the first third is kept: 768 words become 256.
        if (histo_plot->is_mono() && !raw)
            histo_data.resize(histo_data.size() / 3);
        const qsizetype needed = raw ? 1 : (histo_plot->is_mono() ? 1 : 3);
        if (histo_data.size() >= needed)
            histo_plot->set_data(histo_data);
        if (!raw) {
            // Slot 2 also takes the statistics of a mono histogram, as it does in update_local;
            // slots 0 and 1 are filled for colour.
            histo_plot->set_stats(2, sum, histo_wide(comm, ip, 0xC234, 0xC230));
            if (!histo_plot->is_mono()) {
                histo_plot->set_stats(1, comm->read_reg_cache(ip, 0xC218, nullptr), histo_wide(comm, ip, 0xC22C, 0xC228));
                histo_plot->set_stats(0, comm->read_reg_cache(ip, 0xC214, nullptr), histo_wide(comm, ip, 0xC224, 0xC220));
            }
        }
    }
    // A single refresh ends the chain here, with no new region or count written.
    if (single_update) {
        single_update = false;
        return;
    }
    // The mode is looked at again, since local counting may have been chosen while the pieces were
    // arriving.
    if (use_local)
        update_local();
    else
        update_remote();
}

// ---- the local histogram ----------------------------------------------------------------------

void HistoDock::update_local()
{
    // set_local creates histo_proc, so local mode has to be entered through it before this runs.
    if (!histo_proc) {
        KX_LOG_DEBUG() << "void HistoDock::update_local()" << "histo_proc is null?!";
        return;
    }
    histo_proc->roi = roi_valid ? roi : QRect();
    bool counted = false;
    HistoPlaybackSource* source = playback();
    // In raw mode a playback source can offer its undecoded bytes, which are counted with the
    // depth of their pixel format. If it has none, the displayed picture is counted instead.
    if (source && histo_plot->is_raw()) {
        const QByteArray bytes = source->raw_frame();
        if (!bytes.isEmpty()) {
            histo_proc->calc(bytes, histo_depth_of_format(source->pixel_format()),
                QRect(0, 0, source->metadata_width(), source->metadata_height()));
            counted = true;
        }
    }
    if (!counted) {
        histo_proc->mono = histo_plot->is_mono();
        // A followed camera comes first, then the playback view. Without any view the values
        // already in histo_proc are plotted.
        CameraVideo* view = active_camera() ? active_camera()->video_player : (source ? source->video_view() : nullptr);
        if (view) {
            QPixmap frame;
            view->get_pixmap(frame);
            histo_proc->calc(frame);
        }
    }
    // The plot takes one flat list: red, green and blue one after the other, or the red list alone
    // when there is a single channel.
    histo_data.clear();
    histo_data.append(histo_proc->red_histo);
    const bool single = histo_plot->is_mono() || histo_plot->is_raw();
    if (!single) {
        histo_data.append(histo_proc->green_histo);
        histo_data.append(histo_proc->blue_histo);
    }
    histo_plot->set_data(histo_data);
    // The single channel is computed as red but shown in slot 2, matching the camera's mono
    // statistics.
    if (single) {
        histo_plot->set_stats(2, histo_proc->sum_x_red, histo_proc->sum_sq_red);
    } else {
        histo_plot->set_stats(0, histo_proc->sum_x_red, histo_proc->sum_sq_red);
        histo_plot->set_stats(1, histo_proc->sum_x_green, histo_proc->sum_sq_green);
        histo_plot->set_stats(2, histo_proc->sum_x_blue, histo_proc->sum_sq_blue);
    }
    // Unlike a camera cycle, a single local refresh is finished at this point, and a running dock
    // goes on with its timer.
    single_update = false;
    if (periodic && !paused)
        restart_timer();
}

void HistoDock::frame_changed()
{
    // Frames that arrive during a refresh are dropped rather than queued. In local mode the flag
    // is cleared within the call below; for a camera it stays set until histo_read_update,
    // cycle_failed or resume clears it.
    if (!isVisible() || single_update)
        return;
    single_update = true;
    if (use_local)
        update_local();
    else
        update_remote();
}

// Starts a cycle without marking it as a single refresh. While the dock is paused, a camera update
// therefore writes region and count but reads nothing back, unless a single refresh is already
// under way.
void HistoDock::update_histo()
{
    if (use_local)
        update_local();
    else
        update_remote();
}

void HistoDock::set_raw_mode(bool raw)
{
    if (!active_camera()) {
        KX_LOG_DEBUG() << "void HistoDock::set_raw_mode(bool)" << "No camera connected.";
        return;
    }
    kxSensor* sensor = active_camera()->get_sensor();
    if (!sensor) {
        KX_LOG_DEBUG() << "void HistoDock::set_raw_mode(bool)" << "No sensor found.";
        return;
    }
    const uint32_t type = sensor->get_type();
    // Raw is granted to these two sensor types; for others the request falls back to the processed
    // histogram.
    const bool effective = raw && (type == 0x4C313343u /* L13C */ || type == 0x4C31334Du /* L13M */);
    // Remembered so that a dock the user had paused stays paused after the switch, while a running
    // one is held just for its duration.
    const bool was_paused = paused;
    if (isVisible() && !paused) {
        paused = true;
        if (update_timer)
            update_timer->stop();
    }
    histo_plot->set_raw(effective);
    if (!effective)
        histo_plot->set_mono(!sensor->is_color());
    if (isVisible() && !was_paused) {
        paused = false;
        restart_timer();
    }
}

// ---- following windows ------------------------------------------------------------------------

void HistoDock::set_active_camera(CameraMDI* camera)
{
    // Pointer and guard are set together so that they name the same camera.
    active_camera_ptr = camera;
    active_camera_guard = camera;
}

void HistoDock::forget_camera()
{
    if (active_camera()) {
        disconnect(active_camera(), &CameraMDI::video_is_paused, this, &HistoDock::stream_paused);
        disconnect(active_camera(), &CameraMDI::video_is_streaming, this, &HistoDock::stream_live);
        disconnect(active_camera(), &CameraMDI::closing, this, &HistoDock::parent_closing);
    }
    set_active_camera(nullptr);
    // A late acknowledge from the old camera's count must not restart the timer for the window
    // followed next.
    count_request.reset();
}

// Switches the dock to another window. Null means follow nothing; a window that is neither a
// camera nor a playback leaves the present one followed.
void HistoDock::new_active_camera(QMdiSubWindow* window)
{
    if (!window) {
        if (update_timer)
            update_timer->stop();
        forget_camera();
        active_playback = nullptr;
        setWindowTitle(base_title());
        return;
    }
    QWidget* widget = window->widget();
    if (auto* camera = qobject_cast<CameraMDI*>(widget)) {
        if (camera == active_camera())
            return;
        HistoDockHost* host = HistoDockHost::instance();
        if (active_camera() && host && !host->camera_list().contains(active_camera())) {
            KX_LOG_DEBUG() << "void HistoDock::new_active_camera(QMdiSubWindow*)" << "Active camera has gone away. Resetting.";
            // The host no longer lists this camera, so the pointer is dropped first and
            // forget_camera doesn't try to disconnect from it.
            set_active_camera(nullptr);
        }
        forget_camera();
        // one followed window at a time: title, counted frame and mono state belong to it
        active_playback = nullptr;
        set_active_camera(camera);
        connect(camera, &CameraMDI::video_is_paused, this, &HistoDock::stream_paused, Qt::UniqueConnection);
        connect(camera, &CameraMDI::video_is_streaming, this, &HistoDock::stream_live, Qt::UniqueConnection);
        connect(camera, &CameraMDI::closing, this, &HistoDock::parent_closing, Qt::UniqueConnection);
        if (kxSensor* sensor = camera->get_sensor()) {
            histo_plot->set_mono(!sensor->is_color());
        } else {
            KX_LOG_DEBUG() << "void HistoDock::new_active_camera(QMdiSubWindow*)"
                           << "We don't have active_camera->get_sensor()!  Setting histo plot as mono for a default.";
            // A provisional choice: time_to_update corrects it once the sensor is there.
            histo_plot->set_mono(true);
        }
        setWindowTitle(base_title() + QStringLiteral(": ") + camera->get_camera_name());
        // A hidden dock waits, as setVisible runs the first update when it is shown.
        if (isVisible())
            update_histo();
        return;
    }
    HistoDockHost* host = HistoDockHost::instance();
    if (HistoPlaybackSource* source = host ? host->playback_of(widget) : nullptr) {
        if (widget == active_playback)
            return;
        forget_camera();
        active_playback = widget;
        // Without metadata the colour type is unknown, so mono is assumed.
        histo_plot->set_mono(!source->has_metadata() || !source->metadata_is_color());
        setWindowTitle(base_title() + QStringLiteral(": ") + source->strip_camera_name());
        // A playback window has no camera registers to read, so its histogram must be counted
        // locally.
        set_local(true);
        if (isVisible())
            update_histo();
        return;
    }
    KX_LOG_TRACE() << "void HistoDock::new_active_camera(QMdiSubWindow*)" << "Not a CameraMDI or PlaybackMDI!";
}

void HistoDock::parent_closing()
{
    KX_LOG_DEBUG() << "void HistoDock::parent_closing()" << "===========";
    new_active_camera(nullptr);
}

void HistoDock::release_camera() { new_active_camera(nullptr); }

// Keeps the rule that histo_proc exists exactly while use_local is on. Repeating the same mode
// changes nothing.
void HistoDock::set_local(bool on)
{
    use_local = on;
    if (on && !histo_proc)
        histo_proc = new kxHistoProc(this);
    if (!on && histo_proc) {
        delete histo_proc;
        histo_proc = nullptr;
    }
}

void HistoDock::toggle_histogram() { set_local(!use_local); }

void HistoDock::set_roi(const QRect& rect)
{
    // One pixel, with right equal to left, is still a region. An inverted rectangle, such as a
    // default QRect whose right is -1, removes it. The value is only stored here and takes effect
    // with the next update.
    if (rect.right() >= rect.left() && rect.bottom() >= rect.top()) {
        roi = rect;
        roi_valid = true;
    } else {
        roi_valid = false;
    }
}

// ---- visibility, pause and resume -------------------------------------------------------------

void HistoDock::setVisible(bool visible)
{
    if (!visible) {
        if (update_timer)
            update_timer->stop();
        QDockWidget::setVisible(false);
        return;
    }
    if (active_camera()) {
        kxSensor* sensor = active_camera()->get_sensor();
        histo_plot->set_mono(sensor ? !sensor->is_color() : true);
    } else if (HistoPlaybackSource* source = playback()) {
        histo_plot->set_mono(!source->has_metadata() || !source->metadata_is_color());
    } else {
        // With nothing to follow the dock refuses to appear.
        QDockWidget::setVisible(false);
        return;
    }
    QDockWidget::setVisible(true);
    // Must come after the base call: the later steps of the chain test isVisible() and would stop
    // at a dock that is still hidden.
    update_histo();
}

void HistoDock::closeEvent(QCloseEvent* event)
{
    if (update_timer)
        update_timer->stop();
    if (HistoDockHost* host = HistoDockHost::instance())
        if (QAction* action = host->histogram_action())
            action->setChecked(false);
    event->accept();
    QDockWidget::closeEvent(event);
}

void HistoDock::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(QCoreApplication::translate("HistoDock", "Histogram"));
    QDockWidget::changeEvent(event);
}

// Stops the timer but not a read under way. Those pieces still arrive and are plotted, after which
// update_remote finds the dock paused and plans no further cycle.
void HistoDock::pause()
{
    paused = true;
    if (update_timer)
        update_timer->stop();
}

void HistoDock::stream_paused() { pause(); }

void HistoDock::resume()
{
    paused = false;
    // A single refresh in flight becomes an ordinary cycle, whose end starts the next one: ending
    // the chain there would leave a resumed dock idle.
    if (single_update && !use_local) {
        // With the flag gone, histo_read_update goes on to update_remote instead of stopping after
        // the plot.
        single_update = false;
        return;
    }
    if (update_timer && isVisible())
        update_timer->start(histo_cycle_ms);
}

void HistoDock::stream_live() { resume(); }

// ---- the context menu, statistics, zoom and clipboard ------------------------------------------

void HistoDock::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    if (active_camera()) {
        // An offline camera gets no menu at all, and neither does a dock that follows nothing.
        if (camera_offline())
            return;
        KX_comm* comm = hub();
        if (!comm) {
            KX_LOG_ERROR() << "virtual void HistoDock::contextMenuEvent(QContextMenuEvent*)" << "No comms pointer!";
            return;
        }
        const uint32_t state = comm->read_reg_cache(active_camera()->get_ip_addr(), REG_CAMERA_STATE, nullptr);
        // Pause and Resume act on the timer, so they are offered just when periodic refresh has
        // created one.
        if (update_timer) {
            const bool review = state == CAMERA_STATE_REVIEW;
            menu.addAction(tr("Pause"), this, &HistoDock::pause)->setEnabled(update_timer->isActive() && !review);
            menu.addAction(tr("Resume"), this, &HistoDock::resume)->setEnabled(!update_timer->isActive() && !review);
            menu.addSeparator();
        }
    } else if (active_playback) {
        if (update_timer) {
            menu.addAction(tr("Pause"), this, &HistoDock::pause)->setEnabled(update_timer->isActive());
            menu.addAction(tr("Resume"), this, &HistoDock::resume)->setEnabled(!update_timer->isActive());
            menu.addSeparator();
        }
    } else {
        return;
    }
    menu.addAction(histo_plot->statistics_visible() ? tr("Hide statistics") : tr("Show statistics"), this,
        &HistoDock::toggle_statistics);
    menu.addSeparator();
    menu.addAction(tr("Copy Histogram Data"), this, &HistoDock::copy_data);
    menu.addAction(tr("Copy Histogram Image"), this, &HistoDock::copy_image);
    menu.addSeparator();
    menu.addAction(tr("Zoom In"), this, &HistoDock::zoom_in);
    menu.addAction(tr("Zoom Out"), this, &HistoDock::zoom_out);
    menu.addAction(tr("Zoom Reset"), this, &HistoDock::zoom_reset);
    menu.addAction(tr("Set Zoom..."), this, &HistoDock::zoom_user);
    menu.addSeparator();
    // The entry names the mode it switches to, not the present one.
    menu.addAction(use_local ? tr("Use camera's histogram") : tr("Use local histogram"), this,
        &HistoDock::toggle_histogram);
    if (isFloating()) {
        menu.addSeparator();
        menu.addAction(tr("Dock"), this, &HistoDock::do_dock);
    }
    // Blocks until a choice is made, but runs its own event loop, so timer and hub signals are
    // still handled while the menu is open.
    menu.exec(event->globalPos());
}

void HistoDock::do_dock() { setFloating(false); }

void HistoDock::toggle_statistics()
{
    histo_plot->show_statistics(!histo_plot->statistics_visible());
    update();
}

void HistoDock::zoom_in()
{
    // A smaller scale means a closer view. Steps are 0.1 from 0.2 upwards and 0.01 below, so 0.5
    // goes to 0.4 and 0.15 to 0.14. At 0.02 or less nothing changes, which keeps the steps from
    // reaching zero.
    double& scale = histo_plot->y_scale;
    if (scale > 0.02)
        scale -= scale < 0.2 ? 0.01 : 0.1;
}

void HistoDock::zoom_out() { histo_plot->y_scale += 0.1; }

void HistoDock::zoom_reset() { histo_plot->y_scale = 1.0; }

void HistoDock::zoom_user()
{
    bool ok = false;
    // Accepts 0.001 to 100 with three decimals; cancelling leaves the scale as it was.
    const double value = QInputDialog::getDouble(
        this, tr("Enter the Scale Factor"), tr("Scale:"), histo_plot->y_scale, 0.001, 100.0, 3, &ok, Qt::WindowFlags(), 1.0);
    if (ok)
        histo_plot->y_scale = value;
}

void HistoDock::copy_data()
{
    // Counts are whole numbers: copied as integers, also above a million.
    QString text;
    // Qt's default format for a double keeps six significant digits and would write 1234567 as
    // 1.23457e+06.
    auto count = [](double value) { return QString::number(static_cast<qint64>(value)); };
    if (histo_plot->is_raw() || histo_plot->is_mono()) {
        for (const double value : histo_plot->get_mono_data())
            text += count(value) + QLatin1Char('\n');
    } else {
        const QVector<double> red = histo_plot->get_red_data();
        const QVector<double> green = histo_plot->get_green_data();
        const QVector<double> blue = histo_plot->get_blue_data();
        // Red sets the number of rows; value(i) yields 0 where green or blue is shorter, rather
        // than reading past the end.
        for (qsizetype i = 0; i < red.size(); ++i)
            text += QStringLiteral("%1, %2, %3\n").arg(count(red[i]), count(green.value(i)), count(blue.value(i)));
    }
    QApplication::clipboard()->setText(text);
}

void HistoDock::copy_image() { QApplication::clipboard()->setPixmap(histo_plot->grab()); }

#include "moc_HistoDock.cpp"
