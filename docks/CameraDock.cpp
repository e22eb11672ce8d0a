/*
 * Keeps the list of cameras found through the chosen network adapter, shows it in a sortable table
 * and opens cameras from its rows. A timer tick ages the records, takes the hub's discovery
 * answers into camera_list and, after enough ticks, sends a new search and starts a refresh pass.
 * The pass empties the table and adds a record once its versions are known, with one register read
 * in flight at a time; each reply or time-out resumes it through update_cam_info. Rows find their
 * record through a list index in a hidden column, so removing a record means renumbering or
 * rebuilding the rows.
 */
#include "CameraDock.h"

#include "CameraDockHost.h"
#include "CameraRowText.h"
#include "KX_comm.h"
#include "Logger.h"
#include "ShowColumnsDialog.h"
#include "ZcpCodec.h"
#include "kxTableView.h"
#include "ui_CameraDock.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHostAddress>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

using KX_COMM::KX_CAMERA_INFO;

namespace {

// The scan tick, the reopen delay and the start delay go through scaled_ms; the adapter refresh
// and the status message keep real time whatever the scale.
constexpr int kScanTickMs = 250;
constexpr int kReopenDelayMs = 500;
constexpr int kStartDelayMs = 1000;
constexpr int kInterfaceRefreshMs = 5000;
constexpr int kStatusMessageMs = 2000;

// Shared by all docks and read when a timer is started: a timer already running keeps its
// interval, and the start delay is fixed in the constructor.
double dock_time_scale = 1.0;
uint32_t dock_missing_scans = CameraDock::missing_scans_limit;

// Rounds and keeps at least 1 ms. At a scale of 0.1 the 250 ms tick becomes 25; at 0.001 it is
// 0.25, rounds to 0 and is raised to 1, because a zero interval would fire on each pass of the
// event loop.
int scaled_ms(int ms)
{
    return std::max(1, static_cast<int>(std::lround(ms * dock_time_scale)));
}

QString settings_group()
{
    return QStringLiteral("CameraDock");
}

// Copies at most max_chars characters of a text field and ends it with a zero byte.
template <std::size_t N> void copy_text(char (&to)[N], const char (&from)[N], std::size_t max_chars)
{
    // The last byte stays free for the zero: with N 16 and max_chars 31 the limit is 15.
    const std::size_t limit = std::min(max_chars, N - 1);
    // The search is bounded because the source field may be full and have no zero of its own.
    const void* end = std::memchr(from, 0, limit);
    const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - from) : limit;
    // Clears the whole field first, so nothing of a longer earlier text stays behind the new one.
    std::memset(to, 0, N);
    std::memcpy(to, from, length);
}

// Unlike copy_text this promises no terminator: a block of N bytes or more fills the array to its
// end, so a reader must stop at N. A shorter block is padded with zeros.
template <std::size_t N> void copy_block(char (&to)[N], const QByteArray& block)
{
    std::memset(to, 0, N);
    std::memcpy(to, block.constData(), std::min<std::size_t>(N, static_cast<std::size_t>(block.size())));
}

} // namespace

// ---- construction -------------------------------------------------------------------------------

void CameraDock::set_time_scale(double scale)
{
    // Zero, a negative value and NaN all fail the comparison and give the normal speed.
    dock_time_scale = scale > 0.0 ? scale : 1.0;
}

double CameraDock::time_scale()
{
    return dock_time_scale;
}

void CameraDock::set_missing_scans(uint32_t limit)
{
    dock_missing_scans = limit;
}

// The order must match the texts in add_row, where the list index follows these and has no name
// here. The names must also differ from one another in a translation, because do_add_column finds
// a column again by its title.
QStringList CameraDock::column_names()
{
    return {
        tr("User Defined Name"),
        tr("MAC"),
        tr("IP"),
        tr("Subnet Mask"),
        tr("Default Gateway"),
        tr("Vendor"),
        tr("Model"),
        tr("Serial Number"),
        tr("Manufacture Info"),
        tr("Software Version"),
        tr("Protocol Version"),
        tr("Bootloader Version"),
        tr("FPGA Version"),
        tr("Sensor Version"),
    };
}

CameraDock::CameraDock(QWidget* parent)
    : QDockWidget(parent)
    , ui(std::make_unique<Ui::CameraDock>())
{
    // Resources linked in from a static library have to be registered by hand, and before setupUi,
    // so that resource paths used by the form can resolve.
    Q_INIT_RESOURCE(docks);
    ui->setupUi(this);
    interface_timer = new QTimer(this);
    // Creates the model, so it comes before the context menu, which takes its titles from the
    // model's headers, and before read_settings, which sorts it.
    init_table();

    connect(ui->cb_ni, &QComboBox::currentIndexChanged, this, &CameraDock::do_interface_changed);
    connect(ui->table_view, &QAbstractItemView::doubleClicked, this, &CameraDock::do_item_selected);
    connect(
        ui->table_view->horizontalHeader(), &QHeaderView::sectionClicked, this, &CameraDock::do_hdr_clicked);
    connect(
        ui->table_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CameraDock::scroll_changed);
    connect(
        ui->table_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &CameraDock::scroll_changed);
    // The dock is connected to itself here, so in its own thread the slot runs inside the emit and
    // has finished when the emit returns.
    connect(this, &CameraDock::search_complete, this, &CameraDock::refresh_cameras);
    connect(this, &CameraDock::update_cam_info, this, &CameraDock::do_update_data);
    connect(interface_timer, &QTimer::timeout, this, &CameraDock::update_interfaces);
    // Fills the adapter box before read_settings looks for the saved adapter in it. Signals are
    // blocked in both, so neither starts a search ahead of finish_setup.
    update_interfaces();
    init_context_menu();
    read_settings();

    QTimer::singleShot(scaled_ms(kStartDelayMs), this, &CameraDock::finish_setup);
    interface_timer->start(kInterfaceRefreshMs);
}

CameraDock::~CameraDock()
{
    // Runs in the destructor's body, while the form's widgets still exist to be read.
    write_settings();
    stop_scan_timer();
    // The form's widgets, the model, the arrange actions, the menu and the group are children of
    // the dock; the records go with camera_list.
}

void CameraDock::init_table()
{
    stop_scan_timer();
    ui->cb_stream->setChecked(true);
    // column_count takes in the list index column. Only named columns get a header item; the
    // context menu and the column chooser skip a column without one, which keeps the index out of
    // both.
    camera_data = new QStandardItemModel(1, column_count, this);
    const QStringList names = column_names();
    for (int column = 0; column < names.size(); ++column)
        camera_data->setHorizontalHeaderItem(column, new QStandardItem(names.at(column)));
    ui->table_view->setModel(camera_data);
    ui->table_view->horizontalHeader()->setSortIndicatorShown(true);
    ui->table_view->setColumnHidden(list_index_column, true);
    fit_column_titles();
}

void CameraDock::fit_column_titles()
{
    // a column at least as wide as its title in the language shown (the table scrolls)
    QHeaderView* header = ui->table_view->horizontalHeader();
    // A hidden column reports 0 for both its size and its hint, so it is left alone.
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionSize(column) < header->sectionSizeHint(column))
            header->resizeSection(column, header->sectionSizeHint(column));
}

void CameraDock::init_context_menu()
{
    if (!camera_data) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "camera_data pointer is NULL!";
        return;
    }
    arrange_group = new QActionGroup(this);
    arrange_group->setExclusive(true);
    for (int column = 0; column < column_count; ++column) {
        const QStandardItem* header = camera_data->horizontalHeaderItem(column);
        if (!header)
            continue;
        auto* action = new QAction(header->text(), this);
        action->setCheckable(true);
        action->setIconVisibleInMenu(false);
        connect(action, &QAction::triggered, this, [this, action] { arrange_clicked(action); });
        // The position in this list is the column number that arrange_clicked sorts by: the action
        // for Vendor is at 5 and sorts column 5. This holds because the column without a header
        // comes after all the named ones.
        arrange_actions.append(action);
        arrange_group->addAction(action);
    }
    arrange_menu = new QMenu(tr("&Arrange By"), this);
    arrange_menu->addActions(arrange_group->actions());
}

void CameraDock::retranslate()
{
    ui->retranslateUi(this);
    // The headers are renamed before the menu is built again, because init_context_menu copies its
    // texts from them.
    const QStringList names = column_names();
    for (int column = 0; column < names.size(); ++column)
        if (QStandardItem* header = camera_data->horizontalHeaderItem(column))
            header->setText(names.at(column));
    fit_column_titles();
    if (arrange_menu) {
        // Deleting an action also takes it out of the menu and the group. The list must be emptied
        // as well: new actions appended behind the old pointers would no longer sit at their
        // column numbers.
        qDeleteAll(arrange_actions);
        arrange_actions.clear();
        delete arrange_menu;
        arrange_menu = nullptr;
        delete arrange_group;
        arrange_group = nullptr;
    }
    init_context_menu();
}

void CameraDock::changeEvent(QEvent* event)
{
    if (event && event->type() == QEvent::LanguageChange)
        retranslate();
    QDockWidget::changeEvent(event);
}

kxTableView* CameraDock::table() const
{
    return ui->table_view;
}

bool CameraDock::stream_on_connect() const
{
    return ui->cb_stream->isChecked();
}

// The dock keeps ownership. The pointer stays good when other records are added or the list is
// reordered, since the list holds pointers, but not after the record itself is removed.
const KX_CAMERA_INFO* CameraDock::camera_at(int index) const
{
    if (index < 0 || index >= camera_count())
        return nullptr;
    return camera_list[static_cast<std::size_t>(index)].get();
}

KX_comm* CameraDock::current_comm() const
{
    return comm.data();
}

// ---- start and hub ------------------------------------------------------------------------------

void CameraDock::finish_setup()
{
    // With no host at this moment the dock returns before it has connected a hub or sent a search.
    CameraDockHost* host = CameraDockHost::instance();
    if (!host)
        return;
    // The hub has to be connected before the search below, which gives up without one.
    do_connect_comms();
    host->bind(*this);
    host->show_status_message(tr("Searching for cameras..."), kStatusMessageMs);
    stop_scan_timer();
    search_for_cameras(true);
}

void CameraDock::do_connect_comms()
{
    CameraDockHost* host = CameraDockHost::instance();
    KX_comm* hub = host ? host->comm() : nullptr;
    // Signals of a replaced hub must no longer reach the dock; its replies would be taken for
    // those of the new one.
    if (comm && comm != hub)
        disconnect(comm, nullptr, this, nullptr);
    if (comm != hub) {
        // Replies of a replaced hub never come: nothing is in flight on the new one.
        version_reads.reset_in_flight();
    }
    comm = hub;
    if (!hub)
        return;
    // Queued, so a reply is handled after the call that sent the read has returned and its
    // bookkeeping is done, even if the hub emits at once. Unique, so calling this again with the
    // same hub does not make the slots run twice.
    connect(hub, &KX_comm::read_reg_complete, this, &CameraDock::read_complete,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(hub, &KX_comm::msg_timeout, this, &CameraDock::handle_msg_timeout,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(hub, &KX_comm::broadcast_read_done, this, &CameraDock::handle_broadcast_read,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

// ---- searching and scanning ---------------------------------------------------------------------

void CameraDock::search_for_cameras(bool clear)
{
    if (clear)
        clear_camera_list();

    // The item data is the list built in update_interfaces: name, mask and address, the last two
    // as hexadecimal in host byte order. With no adapter chosen the function stops here and starts
    // no timer.
    const QStringList entry = ui->cb_ni->currentData(Qt::UserRole).toStringList();
    if (entry.isEmpty()) {
        QMessageBox::critical(
            this, tr("Find Cameras"), tr("A network adapter must be selected"), QMessageBox::Ok);
        return;
    }
    bool ok = false;
    // A mask of three full octets arrives as ffffff00. Text that does not parse becomes 0, and a
    // mask of 0 lets each address pass the subnet test in take_discovered.
    adapter_mask = entry.value(1).toUInt(&ok, 16);
    if (!ok)
        adapter_mask = 0;
    adapter_address = entry.value(2).toUInt(&ok, 16);
    if (!ok)
        adapter_address = 0;

    KX_comm* hub = current_comm();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    const int result = hub->find_cameras(adapter_address, 0);
    if (result != 0) {
        // tick_count is not set back on this path, so a scan that is running searches again at its
        // next tick.
        KX_LOG_ERROR() << Q_FUNC_INFO << "Comms error, resetting...";
        if (CameraDockHost* host = CameraDockHost::instance())
            host->reset_comm();
        return;
    }
    tick_count = 0;
    // Only a clearing search starts the timer; the periodic ones come from a timer that is already
    // running. While scanning is paused, a restart sends one search and leaves the timer off.
    if (clear && !scan_timer.isActive() && !scan_paused)
        start_scan_timer();
}

void CameraDock::start_scan_timer()
{
    scan_timer.start(scaled_ms(kScanTickMs), Qt::CoarseTimer, this);
}

void CameraDock::stop_scan_timer()
{
    scan_timer.stop();
}

void CameraDock::timerEvent(QTimerEvent* event)
{
    if (!event) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "Null event pointer?!";
        return;
    }
    if (event->timerId() == scan_timer.timerId())
        handle_scan_event();
}

void CameraDock::handle_scan_event()
{
    CameraDockHost* host = CameraDockHost::instance();
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "MainWindow::GetInstance() is NULL!";
        return;
    }
    KX_comm* hub = current_comm();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // Both values all ones mean no subnet at all: the test would otherwise accept nothing but the
    // all-ones address, so it is switched off.
    const bool accept_all = adapter_mask == 0xFFFFFFFF && adapter_address == 0xFFFFFFFF;

    // Ageing comes before the answers are taken: a camera that answered since the last tick is
    // counted up here and set back to 0 below.
    for (const auto& info : camera_list) {
        if (info->offline) {
            // Counts down once a tick; until it reaches 0, take_discovered does not let the camera
            // come back.
            if (info->offline_holdoff > 0)
                --info->offline_holdoff;
        } else if (info->missed_scans > dock_missing_scans) {
            // With a limit of 3, four silent ticks raise the count from 0 to 4 and the fifth finds
            // 4 > 3 and marks the camera offline.
            KX_LOG_INFO() << Q_FUNC_INFO
                          << QStringLiteral("Camera [%1] went missing for too long, marking it offline.")
                                 .arg(CameraRowText::address_text(info->ip_addr));
            info->offline = 1;
            info->offline_holdoff = offline_holdoff_ticks;
            hub->set_offline(info->ip_addr, true);
        } else {
            ++info->missed_scans;
        }
    }

    take_discovered(*hub, accept_all);

    ++tick_count;
    // The refresh pass that follows shows the cameras collected so far; answers to the search just
    // sent are taken in at later ticks.
    if (tick_count >= discovery_every_ticks && scan_timer.isActive() && !scan_paused) {
        search_for_cameras(false);
        emit search_complete();
    }
}

void CameraDock::take_discovered(KX_comm& hub, bool accept_all)
{
    // Empties the hub's queue completely. An answer is a new camera, a sign of life from a known
    // one, the return of an offline one, or from another subnet.
    while (hub.camera_count() > 0) {
        std::unique_ptr<KX_CAMERA_INFO> answer = hub.takeFirst();
        if (!answer) {
            KX_LOG_WARN() << Q_FUNC_INFO << "No camera info available?!";
            continue;
        }
        // The record holds the address in the hub's key order while the adapter values are in host
        // order; the masks only line up after this conversion.
        const uint32_t host_ip = KX_COMM::ZCP::host_order_from_key(answer->ip_addr);
        // With mask ffffff00, last octets 5 and 11 differ by 0x0E, which the mask turns into 0, so
        // the camera is kept. Third octets 0 and 1 leave 0x100, so it is dropped.
        if (!accept_all && ((host_ip ^ adapter_address) & adapter_mask) != 0)
            continue; // another subnet: dropped unread
        const int index = index_of(answer->ip_addr);
        if (index < 0) {
            // The new record gets its row in the next refresh pass, once its versions have been
            // read.
            camera_list.push_back(std::move(answer));
            continue;
        }
        KX_CAMERA_INFO& known = *camera_list[static_cast<std::size_t>(index)];
        // Reset even while the camera is held offline, so it does not count as missing again as
        // soon as it is back.
        known.missed_scans = 0;
        if (known.offline && known.offline_holdoff == 0) {
            camera_returned(index, *answer);
        } else if (!known.offline
            && qstrncmp(known.device_version, answer->device_version, sizeof known.device_version) != 0) {
            // Back with new software without being seen offline (a newer camera's update restarts it
            // within a scan): the list and the camera's window follow what it answers now.
            KX_LOG_INFO() << Q_FUNC_INFO << CameraRowText::address_text(known.ip_addr) << "now answers version"
                          << answer->device_version;
            refresh_identity(known, *answer);
            update_table_view();
        }
    }
}

void CameraDock::camera_returned(int index, const KX_CAMERA_INFO& answer)
{
    KX_CAMERA_INFO& known = *camera_list[static_cast<std::size_t>(index)];
    KX_comm* hub = current_comm();
    // Marked online here and in the hub before refresh_identity, which sends reads to the camera
    // straight away.
    known.offline = 0;
    if (hub)
        hub->set_offline(known.ip_addr, false);
    refresh_identity(known, answer);
    if (known.opened) {
        // Set by reopen_on_return; cleared so that one return opens the window once.
        known.opened = 0;
        open_ip = known.ip_addr;
        QTimer::singleShot(scaled_ms(kReopenDelayMs), this, &CameraDock::delay_camera_open);
    }
}

// Overwrites only the descriptive texts. The addresses, the scan counters and the open flag of the
// known record stay, and the versions are asked for again because new software may have changed
// them.
void CameraDock::refresh_identity(KX_CAMERA_INFO& known, const KX_CAMERA_INFO& answer)
{
    copy_text(known.vendor, answer.vendor, 31);
    copy_text(known.model, answer.model, 31);
    copy_text(known.device_version, answer.device_version, 31);
    copy_text(known.manufacturer_info, answer.manufacturer_info, 47);
    copy_text(known.serial_number, answer.serial_number, 15);
    copy_text(known.user_name, answer.user_name, 15);
    if (KX_comm* hub = current_comm()) {
        for (const uint32_t reg : { GIGE_REG_FPGA_VER, GIGE_REG_SENSOR_VER, GIGE_REG_BOOTLOADER_VER }) {
            // Noted as a returning camera's read only when it was really sent. Such a read is not
            // part of a refresh pass, so its reply does not resume one, but its failure can still
            // remove the record.
            if (request_version(*hub, known.ip_addr, reg))
                version_reads.add_returning(known.ip_addr, reg);
        }
    }
}

void CameraDock::set_scanning(bool on)
{
    if (on) {
        // Must be cleared before the search, which does not start the timer while the pause is on.
        scan_paused = false;
        // A scan already running is left as it is; switching on again neither clears the list nor
        // loses the selection.
        if (!scan_timer.isActive()) {
            // The rebuilt list selects the camera it was on again once that camera's row is back.
            if (const KX_CAMERA_INFO* selected = get_info_by_row(-1))
                reselect_ip = selected->ip_addr;
            search_for_cameras(true);
        }
    } else {
        // The flag is needed besides stopping the timer: a reset or a change of adapter would
        // otherwise start it again.
        scan_paused = true;
        stop_scan_timer();
    }
}

void CameraDock::restart_scan()
{
    // The search starts the timer only when it is inactive, so stopping it first gives the new
    // scan a full first interval. If the search cannot be sent, scanning stays stopped.
    stop_scan_timer();
    search_for_cameras(true);
}

void CameraDock::do_reset()
{
    restart_scan();
}

void CameraDock::do_clear_all_entries()
{
    restart_scan();
}

void CameraDock::do_interface_changed(int /*new_index*/)
{
    restart_scan();
}

// ---- version reads ------------------------------------------------------------------------------

bool CameraDock::request_version(KX_comm& hub, uint32_t ip, uint32_t reg)
{
    // The answer comes back under the camera's key when the hub answers from the camera's cache or
    // the camera has a socket of its own; otherwise through the broadcast socket, named by the hub.
    int result = 0;
    // The FPGA version is a single register; the sensor version is a block of 16 bytes and the
    // bootloader version one of 52.
    switch (reg) {
    case GIGE_REG_FPGA_VER:
        result = hub.start_read_reg(ip, reg);
        if (result != 0)
            KX_LOG_ERROR() << Q_FUNC_INFO << "start_read_reg( GIGE_REG_FPGA_VER ) failed:" << result;
        break;
    case GIGE_REG_SENSOR_VER:
        result = hub.start_read_mem(ip, reg, 16);
        if (result != 0)
            KX_LOG_ERROR() << Q_FUNC_INFO << "start_read_mem( GIGE_REG_SENSOR_VER ) failed:" << result;
        break;
    default:
        result = hub.start_read_mem(ip, reg, 52);
        if (result != 0)
            KX_LOG_ERROR() << Q_FUNC_INFO << "start_read_mem( GIGE_REG_BOOTLOADER_VER ) failed:" << result;
        break;
    }
    // True means only that the read was sent. The value, or the failure, arrives later through the
    // hub's signals.
    return result == 0;
}

// Replies are matched by the camera that was asked, never by a list position: a returning camera's
// reply must not land in the record that the refresh pass is reading.
void CameraDock::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // Broadcast-socket replies arrive through handle_broadcast_read, which names their camera.
    if (ip_addr != BROADCAST_KEY && version_reads.awaited(ip_addr, reg_addr))
        version_answered(ip_addr, reg_addr); // from the camera's cache or its own socket
}

// Time-outs of writes, and of reads the dock is not waiting for, are passed over.
void CameraDock::handle_msg_timeout(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (read_op && ip_addr != BROADCAST_KEY && version_reads.awaited(ip_addr, reg_addr))
        version_failed(ip_addr, reg_addr);
}

void CameraDock::handle_broadcast_read(uint32_t camera_ip, uint32_t reg_addr, bool answered)
{
    if (!version_reads.awaited(camera_ip, reg_addr))
        return;
    if (answered)
        version_answered(camera_ip, reg_addr);
    else
        version_failed(camera_ip, reg_addr);
}

// Copies the reply from the hub's cache into the record. False means nothing was stored;
// version_answered then does not mark the version as answered.
bool CameraDock::store_version(KX_comm& hub, uint32_t ip, uint32_t reg, KX_CAMERA_INFO& info)
{
    // The hub files a broadcast-socket reply under the camera it went to as well as under the
    // broadcast key. The camera's own entry is read: the broadcast key's may already hold the reply
    // of another camera read right after.
    const auto block_of = [&hub, ip](uint32_t addr) { return hub.read_mem_cache(ip, addr, nullptr); };
    switch (reg) {
    case GIGE_REG_FPGA_VER:
        info.fpga_version = hub.read_reg_cache(ip, reg, nullptr);
        break;
    case GIGE_REG_SENSOR_VER: {
        const std::unique_ptr<QByteArray> block = block_of(reg);
        if (!block) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "get_reg_buffer( GIGE_REG_SENSOR_VER ) returned NULL!";
            return false;
        }
        copy_block(info.sensor_version, *block);
        break;
    }
    case GIGE_REG_BOOTLOADER_VER: {
        const std::unique_ptr<QByteArray> block = block_of(reg);
        if (!block) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "get_reg_buffer( GIGE_REG_BOOTLOADER_VER ) returned NULL!";
            return false;
        }
        // The size is tested first because at(0) on an empty block is out of range. The X gives
        // the column a visible text where the camera sent an empty one.
        if (block->isEmpty() || block->at(0) == '\0') {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "NULL GIGE_REG_BOOTLOADER_VER from"
                           << CameraRowText::field_text(info.user_name);
            copy_block(info.bootloader_version, QByteArrayLiteral("X"));
        } else {
            copy_block(info.bootloader_version, *block);
        }
        break;
    }
    default:
        return false;
    }
    return true;
}

void CameraDock::version_answered(uint32_t ip, uint32_t reg)
{
    // The wait is ended before anything can fail, so a missing hub or record does not leave the
    // read pending.
    const bool for_pass = version_reads.take(ip, reg).for_pass;
    KX_comm* hub = current_comm();
    const int index = index_of(ip);
    if (!hub)
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
    else if (index < 0)
        KX_LOG_ERROR() << Q_FUNC_INFO << "No selected camera!";
    else if (store_version(*hub, ip, reg, *camera_list[static_cast<std::size_t>(index)]))
        version_reads.mark_answered(ip, reg);

    // Sent on the error paths too. Without it the cameras waiting behind this read would get no
    // row until a later pass.
    if (for_pass)
        emit update_cam_info();
}

void CameraDock::version_failed(uint32_t ip, uint32_t reg)
{
    const CameraVersionReads::Outcome outcome = version_reads.take(ip, reg);
    const bool for_pass = outcome.for_pass;
    // The read belonged neither to a pass nor to a returning camera, so its failure has no
    // consequence for the list.
    if (!for_pass && !outcome.returning)
        return;

    // A camera that answers discovery but not its version reads leaves the list; it is appended
    // again at its next answer. A camera whose window is open keeps its record.
    const int index = index_of(ip);
    // Removed before the emit below, so the resumed pass no longer meets the silent camera.
    if (index >= 0 && !has_camera_window(ip)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Removing camera:" << CameraRowText::address_text(ip);
        drop_record(index);
    }
    if (for_pass)
        emit update_cam_info();
}

// ---- the refresh pass ---------------------------------------------------------------------------

void CameraDock::refresh_cameras()
{
    // The selection is read before the rows go, since it exists only as the table's current row.
    const KX_CAMERA_INFO* selected = get_info_by_row(-1);
    const uint32_t current_ip = selected ? selected->ip_addr : 0;
    // A camera to select again wins over the row that stands in for it, not over a row the
    // operator chose meanwhile.
    if (reselect_ip != 0 && current_ip != 0 && current_ip != stand_in_ip)
        reselect_ip = 0;
    // Example: A is to be selected again and B stands in for it. If B is still current, A stays
    // wanted. If the operator has clicked C, reselect_ip was cleared above and C is selected.
    selected_ip = reselect_ip != 0 ? reselect_ip : current_ip;
    had_focus = ui->table_view->hasFocus();
    camera_data->removeRows(0, camera_data->rowCount());
    fill_index = 0;
    version_reads.begin_pass();
    if (camera_list.empty())
        return;
    // While this is set, scroll_changed ignores the bars, so the saved positions survive the
    // emptying and refilling of the table.
    restoring_view = true;
    // Sorting stays off while the table is empty; update_table_view turns it on again after a row
    // is added.
    ui->table_view->setSortingEnabled(false);
    emit update_cam_info();
}

void CameraDock::do_update_data()
{
    KX_comm* hub = current_comm();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Every record of the list is looked at: a complete one is shown, one that misses a version gets
    // its read (one read at a time; each reply or time-out calls this again). Only a record whose
    // read is in flight, or that waits behind it, is left out for now: a camera that never answers
    // a version read must not keep the others out of the table.
    for (fill_index = 0; fill_index < camera_count(); ++fill_index) {
        KX_CAMERA_INFO& info = *camera_list[static_cast<std::size_t>(fill_index)];
        if (version_reads.pending_for(info.ip_addr) || find_in_table(info.ip_addr) >= 0)
            continue;
        // While a read is in flight this only looks whether the record needs one; a complete
        // record still gets its row at once.
        if (version_reads.has_pending()) {
            if (version_reads.peek_for_pass(info) != 0)
                continue; // asks its read once the read in flight is done
        } else if (const uint32_t reg = version_reads.next_for_pass(info); reg != 0) {
            // Each missing version is asked at most once per pass, and not again once the camera
            // has answered it: whatever came back (0, an empty text) is what the camera has.
            version_reads.set_pending(info.ip_addr, reg);
            if (!request_version(*hub, info.ip_addr, reg)) // no usable socket: a later pass asks again
                version_reads.not_sent(info.ip_addr);
            continue;
        }
        // Appended as the last row; the call below sorts it into place.
        add_row(camera_data->rowCount(), &info);
        update_table_view();
    }
    // The pass has nothing left to wait for, so from here scrolling counts as the user's again.
    if (!version_reads.has_pending())
        restoring_view = false;
}

// ---- records ------------------------------------------------------------------------------------

int CameraDock::index_of(uint32_t ip) const
{
    // The address is a record's identity. The position returned holds only until a record is
    // removed.
    for (std::size_t i = 0; i < camera_list.size(); ++i)
        if (camera_list[i]->ip_addr == ip)
            return static_cast<int>(i);
    return -1;
}

bool CameraDock::has_camera_window(uint32_t ip) const
{
    const CameraDockHost* host = CameraDockHost::instance();
    return host && host->find_camera_window(ip) != nullptr;
}

void CameraDock::drop_record(int index)
{
    if (index < 0 || index >= camera_count())
        return;
    // A camera appended again later is asked for its versions afresh.
    version_reads.forget(camera_list[static_cast<std::size_t>(index)]->ip_addr);
    // Destroys the record, so the address had to be used before this and no pointer to it may be
    // used afterwards.
    camera_list.erase(camera_list.begin() + index);
    // Keeps the pass on the same record: if it stands at 3 and record 1 goes, that record is now
    // at 2.
    if (index < fill_index)
        --fill_index;
    // From the bottom up, because removing a row shifts the ones below it.
    for (int row = camera_data->rowCount() - 1; row >= 0; --row) {
        QStandardItem* item = camera_data->item(row, list_index_column);
        if (!item)
            continue;
        // If record 2 of five goes, its row is removed and the rows that held 3 and 4 now hold 2
        // and 3. The number is compared, not the row, since sorting mixes the two.
        const int shown = item->text().toInt();
        if (shown == index)
            camera_data->removeRow(row);
        else if (shown > index)
            item->setText(QString::number(shown - 1));
    }
}

void CameraDock::clear_camera_list()
{
    camera_data->removeRows(0, camera_data->rowCount());
    // Cameras with an open window keep their records. Only the pointers move during the removal,
    // so the kept records stay at their addresses in memory.
    camera_list.erase(std::remove_if(camera_list.begin(), camera_list.end(),
                          [this](const std::unique_ptr<KX_CAMERA_INFO>& info) {
                              if (has_camera_window(info->ip_addr))
                                  return false;
                              version_reads.forget(info->ip_addr);
                              return true;
                          }),
        camera_list.end());
    fill_index = 0;
}

void CameraDock::do_clear_entry()
{
    const int index = get_list_index(-1);
    if (index < 0 || index >= camera_count())
        return;
    const uint32_t ip = camera_list[static_cast<std::size_t>(index)]->ip_addr;
    CameraDockHost* host = CameraDockHost::instance();
    QMdiSubWindow* window = host ? host->find_camera_window(ip) : nullptr;
    // An open window implies a host, so host can be used here without another test. The window is
    // brought to the front and the record stays.
    if (window) {
        if (QMdiArea* area = window->mdiArea())
            area->setActiveSubWindow(window);
        QString title = host->camera_window_name(window);
        if (title.isEmpty())
            title = QStringLiteral("Selvane");
        QMessageBox::information(host->message_parent(), title,
            tr("Please close the window before trying to clear the camera."), QMessageBox::Ok);
        return;
    }
    version_reads.forget(ip);
    camera_list.erase(camera_list.begin() + index);
    if (index < fill_index)
        --fill_index;
    // All positions behind the erased record have shifted, so the rows are written anew with fresh
    // indexes, without waiting for version reads.
    camera_data->removeRows(0, camera_data->rowCount());
    for (std::size_t i = 0; i < camera_list.size(); ++i)
        add_row(static_cast<int>(i), camera_list[i].get());
    // Zero stands for no camera, so the selection does not look for the one just removed.
    selected_ip = 0;
    update_table_view();
}

void CameraDock::mark_camera_offline(uint32_t ip)
{
    const int index = index_of(ip);
    if (index < 0)
        return;
    KX_CAMERA_INFO& info = *camera_list[static_cast<std::size_t>(index)];
    info.offline = 1;
    // For this many ticks an answer does not bring the camera back.
    info.offline_holdoff = offline_holdoff_ticks;
    // One past the limit, the same state a camera reaches in handle_scan_event when it goes
    // missing.
    info.missed_scans = dock_missing_scans + 1;
    update_table_view();
}

void CameraDock::reopen_on_return(uint32_t ip)
{
    const int index = index_of(ip);
    // Only sets the mark; camera_returned acts on it when the offline camera answers again.
    if (index >= 0)
        camera_list[static_cast<std::size_t>(index)]->opened = 1;
}

void CameraDock::delay_camera_open()
{
    // Looked up by address, because the list may have changed during the delay. If the camera is
    // gone, nothing is opened.
    const int index = index_of(open_ip);
    if (open_ip != 0 && index >= 0)
        open_camera(index);
    open_ip = 0;
}

// ---- interfaces ---------------------------------------------------------------------------------

void CameraDock::update_interfaces()
{
    // Adding the first item changes the current index from -1 to 0, which would otherwise start a
    // search through do_interface_changed.
    const QSignalBlocker blocker(ui->cb_ni);
    const CameraDockHost* host = CameraDockHost::instance();
    const bool local_mode = host && host->is_local_mode();
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
            continue;
        if (flags.testFlag(QNetworkInterface::IsLoopBack) && !local_mode)
            continue;
        const auto entries = interface.addressEntries();
        // Takes the adapter's first address that has a broadcast address; this passes over IPv6
        // entries, which have none.
        const auto entry = std::find_if(entries.begin(), entries.end(),
            [](const QNetworkAddressEntry& candidate) { return !candidate.broadcast().isNull(); });
        if (entry == entries.end())
            continue;
        const QString text
            = QStringLiteral("%1 (%2)").arg(interface.humanReadableName(), entry->ip().toString());
        // The name and address together identify an entry, so the repeated call adds only new ones
        // and does not disturb the choice.
        if (interface_names.contains(text))
            continue;
        interface_names.insert(text);
        // search_for_cameras reads these by position and in base 16, so the order and the base
        // must stay the same in both.
        const QStringList data { interface.humanReadableName(),
            QString::number(entry->netmask().toIPv4Address(), 16),
            QString::number(entry->ip().toIPv4Address(), 16) };
        ui->cb_ni->addItem(text, data);
    }
}

QString CameraDock::get_interface_name() const
{
    return ui->cb_ni->currentText();
}

void CameraDock::remove_current_interface()
{
    // The name is forgotten before the item goes, since the current text changes with the removal.
    // An adapter still up is listed again at the next refresh.
    interface_names.remove(ui->cb_ni->currentText());
    ui->cb_ni->removeItem(ui->cb_ni->currentIndex());
}

// ---- the table ----------------------------------------------------------------------------------

void CameraDock::add_row(int row, const KX_CAMERA_INFO* info)
{
    if (!camera_data) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "camera_data pointer is NULL!";
        return;
    }
    if (!info) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "camera info pointer is NULL!";
        return;
    }
    if (row < 0)
        return;
    if (row >= camera_data->rowCount())
        camera_data->setRowCount(row + 1);
    // Found by pointer, not by address. A record outside the list gets -1, which get_info_by_row
    // turns into null.
    int list_index = -1;
    for (std::size_t i = 0; i < camera_list.size(); ++i)
        if (camera_list[i].get() == info)
            list_index = static_cast<int>(i);

    QFont font;
    font.setStrikeOut(info->offline != 0);
    using namespace CameraRowText;
    // In the order of column_names, with the list index last.
    const QString texts[column_count] = {
        field_text(info->user_name),
        mac_text(info->mac),
        address_text(info->ip_addr),
        address_text(info->subnet_mask),
        address_text(info->gateway),
        field_text(info->vendor),
        field_text(info->model),
        field_text(info->serial_number),
        field_text(info->manufacturer_info),
        field_text(info->device_version),
        protocol_version_text(info->spec_version),
        field_text(info->bootloader_version),
        fpga_version_text(info->fpga_version),
        field_text(info->sensor_version),
        QString::number(list_index),
    };
    for (int column = 0; column < column_count; ++column) {
        auto* item = new QStandardItem(texts[column]);
        item->setFont(font);
        // The model takes ownership of the item and deletes the one it replaces.
        camera_data->setItem(row, column, item);
    }
}

// Translates a table row into a position in camera_list; they differ as soon as the table is
// sorted. Row -1 stands for the current row, and -1 comes back when there is none.
int CameraDock::get_list_index(int row) const
{
    if (camera_list.empty() || !camera_data || camera_data->rowCount() == 0)
        return -1;
    if (row == -1) {
        const QModelIndex current = ui->table_view->currentIndex();
        if (!current.isValid())
            return -1;
        row = current.row();
    }
    const QStandardItem* item = camera_data->item(row, list_index_column);
    if (!item) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No item at row" << row;
        return -1;
    }
    if (item->text().isNull()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No text at row" << row;
        return -1;
    }
    bool ok = false;
    const int index = item->text().toInt(&ok);
    return ok ? index : 0;
}

KX_CAMERA_INFO* CameraDock::get_info_by_row(int row) const
{
    const int index = get_list_index(row);
    if (index < 0 || index >= camera_count())
        return nullptr;
    return camera_list[static_cast<std::size_t>(index)].get();
}

int CameraDock::get_selected_row() const
{
    return ui->table_view->currentIndex().row();
}

int CameraDock::find_in_table(uint32_t ip) const
{
    // Compares the record behind a row and not the text shown, so the result does not depend on
    // how an address is displayed.
    for (int row = 0; row < camera_data->rowCount(); ++row) {
        const KX_CAMERA_INFO* info = get_info_by_row(row);
        if (!info) {
            KX_LOG_ERROR() << QStringLiteral("%1: get_info_by_row( %2 ) returned NULL!")
                                  .arg(QLatin1StringView("int CameraDock::find_in_table(uint32_t)"))
                                  .arg(row);
            continue;
        }
        if (info->ip_addr == ip)
            return row;
    }
    return -1;
}

void CameraDock::sort_table(int column, bool toggle)
{
    // A second click on column 2 turns ascending into descending; a click on column 5 after that
    // sorts it descending too, since only the same column flips the order.
    if (toggle && column == sorted_col)
        sort_order = sort_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    const auto order = static_cast<Qt::SortOrder>(sort_order);
    // Column -1, from an action that is not in the list, leaves the rows as they are.
    if (column >= 0)
        camera_data->sort(column, order);
    ui->table_view->horizontalHeader()->setSortIndicator(column, order);
    sorted_col = column;
}

void CameraDock::do_hdr_clicked(int index)
{
    sort_table(index, true);
}

void CameraDock::arrange_clicked(QObject* obj_ptr)
{
    const auto* action = qobject_cast<QAction*>(obj_ptr);
    sort_table(action ? static_cast<int>(arrange_actions.indexOf(const_cast<QAction*>(action))) : -1, true);
}

void CameraDock::restore_selection()
{
    if (!restoring_view || camera_data->rowCount() == 0)
        return;
    // The current index needs a real column, and sorted_col may be -1.
    const int column = std::max(sorted_col, 0);
    const int row = find_in_table(selected_ip);
    if (row >= 0) {
        ui->table_view->setCurrentIndex(camera_data->index(row, column));
        // Ends the restoring, so that rows added later do not pull the selection back from the
        // operator.
        restoring_view = false;
        if (selected_ip == reselect_ip)
            reselect_ip = 0;
    } else {
        // The selected camera is not (or not yet) shown: row 0 until it is.
        ui->table_view->setCurrentIndex(camera_data->index(0, column));
        // Remembered so that refresh_cameras can tell this stopgap from a row the operator chose.
        const KX_CAMERA_INFO* stand_in = get_info_by_row(0);
        stand_in_ip = stand_in ? stand_in->ip_addr : 0;
    }
}

void CameraDock::update_table_view()
{
    kxTableView* view = ui->table_view;
    view->resizeRowsToContents();
    view->resizeColumnsToContents();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setSortingEnabled(true);
    // Called without toggling, so a refresh sorts the new rows but keeps the direction.
    sort_table(sorted_col == -1 ? 0 : sorted_col, false);
    // Saved because restore_selection may clear the flag, and the focus below is given back only
    // during a restore.
    const bool was_restoring = restoring_view;
    restore_selection();

    // Scroll values set by the dock itself are not the user's.
    const bool keep = restoring_view;
    restoring_view = true;
    for (QScrollBar* bar : { view->horizontalScrollBar(), view->verticalScrollBar() }) {
        const int wanted = bar == view->horizontalScrollBar() ? h_scroll_pos : v_scroll_pos;
        // A bar cuts a value to its maximum. With a saved position of 40 and a maximum of 10 while
        // few rows are back, setting 40 would give 10, so the range is widened first.
        if (bar->maximum() < wanted)
            bar->setMaximum(wanted);
        bar->setValue(wanted);
    }
    restoring_view = keep;
    if (had_focus && was_restoring)
        view->setFocus(Qt::OtherFocusReason);
}

void CameraDock::scroll_changed(int value)
{
    if (restoring_view)
        return;
    // sender() is set only during a signal, so a direct call changes nothing.
    const auto* bar = qobject_cast<const QScrollBar*>(sender());
    if (!bar)
        return;
    if (bar->orientation() == Qt::Vertical)
        v_scroll_pos = value;
    else
        h_scroll_pos = value;
}

// ---- opening cameras ----------------------------------------------------------------------------

void CameraDock::open_selected_camera(const std::function<void(QString)>& retry_callback)
{
    const int row = get_selected_row();
    KX_CAMERA_INFO* info = get_info_by_row(-1);
    if (!info || row < 0)
        return;
    if (info->offline) {
        // The callback is optional: the overload without arguments passes an empty one, and an
        // offline camera then simply does not open.
        if (retry_callback)
            retry_callback(QStringLiteral("camera is offline"));
        return;
    }
    // Taken from the check box at the moment of opening, so a later change does not affect this
    // window.
    info->auto_live = ui->cb_stream->isChecked() ? 1 : 0;
    // The host is given the table row, not the position in camera_list.
    if (CameraDockHost* host = CameraDockHost::instance())
        host->connect_to_camera(row);
}

void CameraDock::open_selected_camera()
{
    open_selected_camera(std::function<void(QString)>());
}

void CameraDock::do_item_selected(const QModelIndex& /*index*/)
{
    // The first press of a double click has already made the row current, so the index is not
    // needed.
    open_selected_camera();
}

void CameraDock::open_camera(int index)
{
    if (index < 0 || index >= camera_count()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Index is too large:" << index;
        return;
    }
    KX_CAMERA_INFO& info = *camera_list[static_cast<std::size_t>(index)];
    // The caller has a list position while the host wants a row. A camera whose row is not yet in
    // the table cannot be opened.
    const int row = find_in_table(info.ip_addr);
    if (row < 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << "Camera is not in the table:" << CameraRowText::address_text(info.ip_addr);
        return;
    }
    info.auto_live = ui->cb_stream->isChecked() ? 1 : 0;
    if (CameraDockHost* host = CameraDockHost::instance())
        host->connect_to_camera(row);
}

// ---- settings -----------------------------------------------------------------------------------

void CameraDock::read_settings()
{
    QSettings settings;
    settings.beginGroup(settings_group());
    sorted_col = settings.value(QStringLiteral("sorted_col"), 0).toInt();
    // Any stored number other than the descending one counts as ascending.
    sort_order = settings.value(QStringLiteral("sort_order"), 0).toInt() == Qt::DescendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    const bool stream = settings.value(QStringLiteral("stream"), true).toBool();
    const QString net_if = settings.value(QStringLiteral("net_if")).toString();
    const QByteArray detail_state = settings.value(QStringLiteral("detail_state")).toByteArray();
    if (!detail_state.isEmpty())
        ui->table_view->horizontalHeader()->restoreState(detail_state);
    settings.endGroup();

    ui->cb_stream->setChecked(stream);
    if (!net_if.isEmpty()) {
        const QSignalBlocker blocker(ui->cb_ni);
        // The text includes the address, so an adapter that has since got another address is not
        // found and the box keeps its present choice.
        const int found = ui->cb_ni->findText(net_if, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            ui->cb_ni->setCurrentIndex(found);
    }
    // The hidden list-index column stays hidden whatever the stored state says.
    ui->table_view->setColumnHidden(list_index_column, true);
    const auto order = static_cast<Qt::SortOrder>(sort_order);
    // A stored column outside the table is not sorted by.
    if (sorted_col >= 0 && sorted_col < column_count)
        camera_data->sort(sorted_col, order);
    ui->table_view->horizontalHeader()->setSortIndicator(sorted_col, order);
}

void CameraDock::write_settings()
{
    QSettings settings;
    settings.beginGroup(settings_group());
    settings.setValue(QStringLiteral("sorted_col"), sorted_col);
    settings.setValue(QStringLiteral("sort_order"), sort_order);
    settings.setValue(QStringLiteral("detail_state"), ui->table_view->horizontalHeader()->saveState());
    settings.setValue(QStringLiteral("stream"), ui->cb_stream->isChecked());
    // Saved as the visible text, the form read_settings searches for.
    settings.setValue(QStringLiteral("net_if"), ui->cb_ni->currentText());
    settings.endGroup();
}

// ---- the column chooser -------------------------------------------------------------------------

void CameraDock::do_add_column()
{
    ShowColumnsDialog dialog(this);
    QHeaderView* header = ui->table_view->horizontalHeader();
    // Goes by position on screen, so the dialog gets the shown columns in the order the operator
    // sees them.
    for (int position = 0; position < column_count; ++position) {
        const int column = header->logicalIndex(position);
        // A position without a section gives -1; count() is a column with no header item, so the
        // test below skips it.
        const int j = column < 0 ? header->count() : column;
        const QStandardItem* item = camera_data->horizontalHeaderItem(j);
        if (!item)
            continue;
        if (header->isSectionHidden(j))
            dialog.available_columns.append(item->text());
        else
            dialog.shown_columns.append(item->text());
        if (const QStandardItem* model_item = camera_data->horizontalHeaderItem(position))
            dialog.default_columns.append(model_item->text());
    }
    if (dialog.exec() != QDialog::Accepted)
        return;

    // Hides everything first, the list index included. It has no title, so no name from the dialog
    // can bring it back.
    for (int column = 0; column < header->count(); ++column)
        header->setSectionHidden(column, true);
    for (int position = 0; position < dialog.shown_columns.size(); ++position) {
        const QString& name = dialog.shown_columns.at(position);
        int found = -1;
        for (int column = 0; column < column_count; ++column) {
            const QStandardItem* item = camera_data->horizontalHeaderItem(column);
            if (item && item->text() == name) {
                found = column;
                break;
            }
        }
        if (found < 0) {
            KX_LOG_WARN() << Q_FUNC_INFO << name << "not found!";
            continue;
        }
        header->setSectionHidden(found, false);
        const int visual = header->visualIndex(found);
        // Filled from the left: a section still to be placed comes from further right, so those
        // already placed stay put. For Model then IP in the default order, Model moves from 6 to
        // 0, which pushes IP from 2 to 3, and IP then moves to 1.
        if (visual != position)
            header->moveSection(visual, position);
    }
    update_table_view();
}

#include "moc_CameraDock.cpp"
