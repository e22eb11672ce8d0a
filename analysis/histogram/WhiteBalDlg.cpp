/*
 * Lets the user place a rectangle on a camera's image, has the camera count that region, and turns
 * the returned channel means into a colour temperature. exec() starts a chain that then feeds
 * itself: update_histo writes region and count, count_written waits for the answer, time_to_update
 * reads the statistics, histo_read_start and histo_read_update fetch the counts, and the last
 * piece calls update_histo again. A failed or unsent read returns to update_histo after 250 ms.
 * The steps share camera_ip, which has to be nonzero, count_request and the histo_ counters.
 */
#include "WhiteBalDlg.h"

#include "ColorTool.h"
#include "HistoDockHost.h"
#include "KX_comm.h"
#include "Logger.h"
#include "kxHistogram.h"
#include "kxRectItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int wb_cycle_ms = 250;
constexpr uint32_t wb_piece_bytes = 512;
constexpr uint32_t REG_WB_REGION_X = 0xC208;
constexpr uint32_t REG_WB_REGION_Y = 0xC20C;
constexpr uint32_t REG_WB_MEANS = 0xC210;
constexpr uint32_t REG_WB_COUNT = 0xC238;
constexpr uint32_t REG_WB_LENGTH = 0xC23C;
constexpr uint32_t REG_WB_BUFFER = 0xC240;
constexpr uint32_t REG_WB_LAST_STAT = 0xC224;

// Joins two cached 32-bit registers: high 1 and low 2 give 0x100000002. The cast comes before the
// shift because shifting a 32-bit value by 32 is undefined.
uint64_t wb_wide(KX_comm* comm, uint32_t ip, uint32_t high, uint32_t low)
{
    return (uint64_t(comm->read_reg_cache(ip, high, nullptr)) << 32) | comm->read_reg_cache(ip, low, nullptr);
}

} // namespace

KX_comm* WhiteBalDlg::hub()
{
    HistoDockHost* host = HistoDockHost::instance();
    return host ? host->comm() : nullptr;
}

WhiteBalDlg::WhiteBalDlg(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WhiteBalDlg"));
    resize(659, 356);
    setWindowTitle(QCoreApplication::translate("WhiteBalDlg", "Set Custom White Balance"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    image_view = new QGraphicsView(splitter);
    image_view->setObjectName(QStringLiteral("image_view"));
    image_view->setInteractive(true);
    image_view->setMinimumWidth(200);
    image_view->setRenderHint(QPainter::Antialiasing);
    image_view->setBackgroundRole(QPalette::Dark);
    roi_histo = new kxHistogram(splitter);
    roi_histo->setObjectName(QStringLiteral("roi_histo"));
    roi_histo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    roi_histo->setMinimumWidth(100);
    roi_histo->hide();
    layout->addWidget(splitter);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cb_show_histogam = new QCheckBox(QCoreApplication::translate("WhiteBalDlg", "Show Histogram"), this);
    cb_show_histogam->setObjectName(QStringLiteral("cb_show_histogam"));
    row->addWidget(cb_show_histogam);
    layout->addLayout(row);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    splitter->setSizes({ 200, 100 });
    // OK only with a temperature: none before the first complete reading
    set_reading(0);

    // A repeating timer used as a single shot: time_to_update stops it on its first tick, so one
    // start gives one list read.
    update_timer = new QTimer(this);
    update_timer->setInterval(wb_cycle_ms);
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << "WhiteBalDlg::WhiteBalDlg(QWidget*)" << "Unable to get a KX_comm object!";
        return;
    }
    connected_hub = comm;
    // Queued delivery runs the handlers from the event loop, so update_histo has stored
    // count_request before count_written compares it, even if the hub answers at once.
    connect(comm, &KX_comm::read_reg_complete, this, &WhiteBalDlg::read_complete, Qt::QueuedConnection);
    connect(comm, &KX_comm::msg_timeout, this, &WhiteBalDlg::read_failed, Qt::QueuedConnection);
    connect(comm, &KX_comm::write_request_done, this, &WhiteBalDlg::count_written, Qt::QueuedConnection);
    // This signal has no read/write flag; true makes read_failed treat it as a read.
    connect(comm, &KX_comm::read_incomplete, this,
        [this](uint32_t ip_addr, uint32_t reg_addr, int, int) { read_failed(ip_addr, reg_addr, true); },
        Qt::QueuedConnection);
    connect(cb_show_histogam, &QCheckBox::clicked, this, &WhiteBalDlg::show_histo);
    connect(update_timer, &QTimer::timeout, this, &WhiteBalDlg::time_to_update);
    connect(splitter, &QSplitter::splitterMoved, this, &WhiteBalDlg::update_image);
}

WhiteBalDlg::~WhiteBalDlg()
{
    update_timer->stop();
    if (connected_hub)
        disconnect(connected_hub, nullptr, this, nullptr);
    // the rectangle leaves the camera's scene with the dialog; a scene that is gone took it along
    if (kxRectItem* item = live_roi_item()) {
        roi_scene->removeItem(item);
        delete item;
    }
    roi_item = nullptr;
}

// A scene deletes its items when it is destroyed, which would leave roi_item dangling. roi_scene
// therefore decides whether the pointer may be used, and callers test this result for null.
kxRectItem* WhiteBalDlg::live_roi_item() const { return roi_scene ? roi_item : nullptr; }

kxRectItem* WhiteBalDlg::region_item() const { return live_roi_item(); }

// Ties the OK button to the stored temperature: 0 or less disables it, so a later unusable reading
// withdraws OK again. buttonBox has to exist before the first call.
void WhiteBalDlg::set_reading(int kelvin)
{
    color_temp = kelvin;
    if (QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(kelvin > 0);
}

void WhiteBalDlg::set_scene(QGraphicsScene* scene)
{
    if (scene) {
        const QRectF r = scene->sceneRect();
        // Without an explicit rectangle a scene's bounds grow with its items; setting the present
        // one keeps them fixed while the region is dragged.
        scene->setSceneRect(r);
        const double w = r.width();
        const double h = r.height();
        // Centred, one twentieth of the image each way: 1920 x 1080 gives x 912, y 513, width 96
        // and height 54.
        const QRectF region((w - 0.05 * w) * 0.5, (h - 0.05 * h) * 0.5, 0.05 * w, 0.05 * h);
        roi_item = new kxRectItem(region);
        QPen pen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        roi_item->setPen(pen);
        roi_item->enabled_pen = pen;
        roi_item->set_size(QSizeF(r.x() + r.width(), r.y() + r.height()));
        roi_item->setFlag(QGraphicsItem::ItemIsMovable, true);
        scene->addItem(roi_item);
        roi_scene = scene;
        roi_item->setZValue(1);
        image_view->resetTransform();
        image_view->fitInView(r, Qt::KeepAspectRatio);
    }
    image_view->setScene(scene);
}

// Dragging changes the item's position, not its rect(), hence the mapping to the scene.
// toAlignedRect rounds outward: 10.3 to 20.6 becomes 10 to 21, width 11. Without a live item the
// result is null, which update_histo sends as zeros.
QRect WhiteBalDlg::get_roi() const
{
    const kxRectItem* item = live_roi_item();
    if (!item)
        return {};
    return item->mapRectToScene(item->rect()).toAlignedRect();
}

// The shot is set up first because QDialog::exec blocks until the dialog closes; its event loop
// then runs finish_init.
int WhiteBalDlg::exec()
{
    QTimer::singleShot(wb_cycle_ms, this, &WhiteBalDlg::finish_init);
    return QDialog::exec();
}

void WhiteBalDlg::finish_init()
{
    fit_image();
    QTimer::singleShot(wb_cycle_ms, this, &WhiteBalDlg::update_histo);
}

void WhiteBalDlg::fit_image()
{
    image_view->resetTransform();
    if (QGraphicsScene* scene = image_view->scene())
        image_view->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
}

void WhiteBalDlg::update_image(int, int) { fit_image(); }

void WhiteBalDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fit_image();
}

void WhiteBalDlg::show_histo()
{
    roi_histo->setVisible(cb_show_histogam->isChecked());
    // the plot gets the width its statistics rows need, the image keeps the rest
    const int wanted = std::max(roi_histo->sizeHint().width(), roi_histo->layout()->totalMinimumSize().width());
    const int total = splitter->width() - splitter->handleWidth();
    // A total of 650 with 300 wanted leaves the image 350, above its minimum of 200; a total of
    // 450 is too narrow and the sizes stay as they are.
    if (roi_histo->isVisible() && total >= wanted + image_view->minimumWidth())
        splitter->setSizes({ total - wanted, wanted });
    // Pending layout events are handled first, so that fit_image measures the view's new size.
    QApplication::processEvents();
    fit_image();
}

// Starts one cycle. The early returns schedule nothing, so without an address or a hub the chain
// ends here.
void WhiteBalDlg::update_histo()
{
    static constexpr const char* signature = "void WhiteBalDlg::update_histo()";
    if (camera_ip == 0) {
        KX_LOG_ERROR() << signature << "No IP address specified!";
        return;
    }
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << signature << "No comms pointer!";
        return;
    }
    const QRect roi = get_roi();
    // Position in the upper 16 bits, extent in the lower: x 912 and width 96 give 0x03900060. Both
    // region registers go out ahead of the count, which has to use them.
    comm->start_write_reg(camera_ip, REG_WB_REGION_X, roi.isNull() ? 0u : (uint32_t(roi.x()) << 16) | uint32_t(roi.width()));
    comm->start_write_reg(camera_ip, REG_WB_REGION_Y, roi.isNull() ? 0u : (uint32_t(roi.y()) << 16) | uint32_t(roi.height()));
    // The list is read once the camera has counted: sent before the count's write was answered (it
    // waits behind the region's writes, the read does not), it would take the previous count's
    // length and means.
    std::optional<uint16_t> request;
    if (comm->start_write_reg(camera_ip, REG_WB_COUNT, 1, &request) == KX_comm::RESULT_OK && request) {
        count_request = request;
        return;
    }
    // A write that was not accepted brings no answer to wait for, so the timer is started here to
    // keep the chain going.
    update_timer->start(wb_cycle_ms);
}

// Matching the request number keeps a late answer to an earlier count from releasing the list read
// too soon. The status is ignored, so a count that failed also moves the chain on.
void WhiteBalDlg::count_written(uint32_t ip_addr, uint32_t reg_addr, quint16 request, quint32)
{
    if (ip_addr != camera_ip || reg_addr != REG_WB_COUNT || !count_request || request != *count_request)
        return;
    count_request.reset();
    update_timer->start(wb_cycle_ms);
}

void WhiteBalDlg::time_to_update()
{
    update_timer->stop();
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << "void WhiteBalDlg::time_to_update()" << "No comms pointer!";
        return;
    }
    // read_complete waits for the first register of this list and read_failed for the last, so
    // both have to keep their places.
    const int result = comm->start_read_multireg(camera_ip,
        { REG_WB_LENGTH, REG_WB_MEANS, 0xC21C, 0xC230, 0xC234, 0xC218, 0xC228, 0xC22C, 0xC214, 0xC220, REG_WB_LAST_STAT });
    if (result != 0) {
        // Not sent (the camera is offline or has no socket now): no answer and no time-out will
        // come for it. Ask again after the usual pause, so that the readings go on once it is back.
        KX_LOG_DEBUG() << "void WhiteBalDlg::time_to_update()"
                       << QStringLiteral("camera 0x%1").arg(camera_ip, 8, 16, QLatin1Char('0'))
                       << "list read not sent, result" << result;
        QTimer::singleShot(wb_cycle_ms, this, &WhiteBalDlg::update_histo);
    }
}

void WhiteBalDlg::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr != camera_ip)
        return;
    if (reg_addr == REG_WB_LENGTH)
        histo_read_start();
    else if (reg_addr == REG_WB_BUFFER)
        histo_read_update();
}

void WhiteBalDlg::read_failed(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (read_op && ip_addr == camera_ip && (reg_addr == REG_WB_LAST_STAT || reg_addr == REG_WB_BUFFER))
        cycle_failed("void WhiteBalDlg::read_failed(uint32_t, uint32_t, bool)");
}

// Drops the partial counts only; the plot and the temperature keep their last values.
void WhiteBalDlg::cycle_failed(const char* signature)
{
    KX_LOG_WARN() << signature << QStringLiteral("camera 0x%1").arg(camera_ip, 8, 16, QLatin1Char('0'))
                  << "Not enough read_data for histogram, assuming failed read";
    histo_data.clear();
    // the next cycle after the usual pause, as long as the dialog exists
    QTimer::singleShot(wb_cycle_ms, this, &WhiteBalDlg::update_histo);
}

// Resets the counters and asks for the first piece: a length of 1200 bytes reserves 300 values and
// requests 512 bytes.
void WhiteBalDlg::histo_read_start()
{
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << "void WhiteBalDlg::histo_read_start()" << "No comms pointer!";
        return;
    }
    histo_length = comm->read_reg_cache(camera_ip, REG_WB_LENGTH, nullptr);
    histo_data.clear();
    histo_data.reserve(static_cast<qsizetype>(histo_length / 4));
    histo_received = 0;
    histo_requested = std::min(histo_length, wb_piece_bytes);
    if (comm->start_read_mem(camera_ip, REG_WB_BUFFER, histo_requested) != 0)
        cycle_failed("void WhiteBalDlg::histo_read_start()");
}

// Appends one piece and requests the next until histo_length bytes have come: 1200 bytes arrive as
// 512, 512 and 176. Every request names the same address, so the pieces are told apart only by
// order, and the next is asked for after the previous one has been taken.
void WhiteBalDlg::histo_read_update()
{
    static constexpr const char* signature = "void WhiteBalDlg::histo_read_update()";
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_ERROR() << signature << "No comms pointer!";
        return;
    }
    const std::unique_ptr<QByteArray> piece = comm->read_mem_cache(camera_ip, REG_WB_BUFFER, nullptr);
    const qsizetype size = piece ? piece->size() : 0;
    // a piece that brings nothing (4 bytes or less of more asked for) is a failed read, paced
    if (size <= 4 && static_cast<uint32_t>(size) < std::max<uint32_t>(histo_requested, 5)) {
        cycle_failed(signature);
        return;
    }
    // The bound keeps each 4-byte read inside the piece: 10 bytes yield two values.
    for (qsizetype at = 0; at + 4 <= size; at += 4)
        histo_data.append(qFromLittleEndian<uint32_t>(piece->constData() + at));
    histo_received += static_cast<uint32_t>(size);
    if (histo_received < histo_length) {
        histo_requested = std::min(histo_length - histo_received, wb_piece_bytes);
        if (comm->start_read_mem(camera_ip, REG_WB_BUFFER, histo_requested) != 0)
            cycle_failed(signature);
        return;
    }
    const qsizetype words = static_cast<qsizetype>(histo_length / 4);
    if (histo_data.size() > words)
        histo_data.resize(words);
    if (histo_data.size() >= 3)
        roi_histo->set_data(histo_data);
    // These come from the register cache that this cycle's list read filled, not from the pieces.
    // Each 64-bit value has its high word at the higher address.
    roi_histo->set_stats(2, comm->read_reg_cache(camera_ip, 0xC21C, nullptr), wb_wide(comm, camera_ip, 0xC234, 0xC230));
    roi_histo->set_stats(1, comm->read_reg_cache(camera_ip, 0xC218, nullptr), wb_wide(comm, camera_ip, 0xC22C, 0xC228));
    roi_histo->set_stats(0, comm->read_reg_cache(camera_ip, 0xC214, nullptr), wb_wide(comm, camera_ip, 0xC224, 0xC220));
    // One byte per channel: 0x00804020 gives red 128, green 64 and blue 32, with red_f about
    // 0.502.
    const uint32_t means = comm->read_reg_cache(camera_ip, REG_WB_MEANS, nullptr);
    ColorRGB rgb;
    rgb.red = (means >> 16) & 0xFF;
    rgb.green = (means >> 8) & 0xFF;
    rgb.blue = means & 0xFF;
    rgb.red_f = rgb.red / 255.0f;
    rgb.green_f = rgb.green / 255.0f;
    rgb.blue_f = rgb.blue / 255.0f;
    set_reading(ColorTool::XYZToCCT(ColorTool::sRGBToXYZ(rgb, true)));
    // No pause is needed here, since the 250 ms wait after the count paces the chain. The new
    // cycle picks up the rectangle's present position.
    update_histo();
}

#include "moc_WhiteBalDlg.cpp"
