/*
 * Runs one access-point scan as a chain of events: a register write starts it, the acknowledged
 * write starts a fixed wait, the end of the wait requests the results buffer, and the completed
 * read fills the list. The steps are slots driven by signals of the communication hub and a timer,
 * so nothing here blocks. Each step looks up the camera window again, because it may be gone by
 * then. Row numbers in the list double as indexes into the parsed records, so both are rebuilt
 * together.
 */
#include "WifiScan.h"

#include "CameraAsker.h"
#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "Logger.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

constexpr int kDefaultScanWaitMs = 5000;
// One value shared by all scan dialogs; a change applies to the next wait that starts, not to one
// already running.
int scan_wait_ms = kDefaultScanWaitMs;

} // namespace

QString wifi_scan_results::name() const
{
    // The search is bounded by the array, so a name that fills all 33 bytes without a NUL is still
    // read safely within it; "Lab" followed by a NUL gives length 3.
    const void* end = std::memchr(ssid, 0, sizeof(ssid));
    const qsizetype length = end ? static_cast<const char*>(end) - ssid : qsizetype(sizeof(ssid));
    return QString::fromUtf8(ssid, length);
}

void WifiScan::set_scan_wait_ms(int ms)
{
    scan_wait_ms = ms > 0 ? ms : kDefaultScanWaitMs;
}

WifiScan::WifiScan(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    camera_window = qobject_cast<CameraMDI*>(parent);
    // Both early returns leave the widget pointers null and no signal connected, which is why
    // later methods test ap_list before using it.
    if (!camera_window) {
        KX_LOG_DEBUG() << "WifiScan::WifiScan(QWidget*)" << "Null parent!";
        return;
    }
    KX_comm* hub = camera_window->hub();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    setObjectName(QStringLiteral("WifiScan"));
    setWindowTitle(tr("WIFI Scan Results"));
    resize(311, 237);
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    ap_list = new QListWidget(this);
    ap_list->setObjectName(QStringLiteral("ap_list"));
    row->addWidget(ap_list);
    auto* buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("verticalLayout"));
    pb_scan = new QPushButton(tr("Scan"), this);
    pb_scan->setObjectName(QStringLiteral("pb_scan"));
    pb_OK = new QPushButton(tr("OK"), this);
    pb_OK->setObjectName(QStringLiteral("pb_OK"));
    pb_cancel = new QPushButton(tr("Cancel"), this);
    pb_cancel->setObjectName(QStringLiteral("pb_cancel"));
    pb_cancel->setDefault(true);
    buttons->addWidget(pb_scan);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(pb_OK);
    buttons->addWidget(pb_cancel);
    row->addLayout(buttons);

    connect(pb_cancel, &QPushButton::clicked, this, &WifiScan::on_cancel);
    connect(pb_OK, &QPushButton::clicked, this, &WifiScan::on_ok);
    connect(pb_scan, &QPushButton::clicked, this, &WifiScan::on_scan);
    connect(ap_list, &QListWidget::doubleClicked, this, &WifiScan::ap_selected);
    // Queued, so the handlers run from the event loop of this dialog's thread and not inside the
    // hub's emit.
    connect(hub, &KX_comm::read_reg_complete, this, &WifiScan::read_complete, Qt::QueuedConnection);
    connect(hub, &KX_comm::write_reg_complete, this, &WifiScan::write_complete, Qt::QueuedConnection);
    connect(camera_window, &CameraMDI::closing, this, &WifiScan::on_cancel);
}

WifiScan::~WifiScan()
{
    restore_cursor();
}

CameraMDI* WifiScan::camera() const
{
    return camera_window.data();
}

void WifiScan::restore_cursor()
{
    // The override cursor is an application-wide stack, so only what this dialog pushed is popped.
    // A second call does nothing, which lets the buttons, the timer and the destructor all call
    // it.
    while (cursor_depth > 0) {
        QApplication::restoreOverrideCursor();
        --cursor_depth;
    }
}

int WifiScan::exec()
{
    on_scan();
    return QDialog::exec();
}

void WifiScan::on_scan()
{
    CameraMDI* window = camera();
    if (!window) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null parent!";
        return;
    }
    window->write_camera_register(REG_START_SCAN, 1);
}

void WifiScan::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    CameraMDI* window = camera();
    if (!window) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Parent is nullptr!";
        setEnabled(false);
        return;
    }
    // The hub's signals carry the camera's address, so completions that belong to another camera
    // are dropped here.
    if (ip_addr != window->get_ip_addr()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not for us.";
        return;
    }
    KX_comm* hub = window->hub();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // Tested before the status is taken, so this dialog leaves the status of writes to other
    // registers alone.
    if (reg_addr != REG_START_SCAN || !ap_list)
        return;
    if (hub->take_write_status(ip_addr, reg_addr) == 0) {
        // With this dialog as context, the timer is dropped if the dialog is destroyed during the
        // wait.
        QTimer::singleShot(scan_wait_ms, this, &WifiScan::scan_timeout);
        // Pushes at most one busy cursor, even if a second acknowledgement arrives during the
        // wait.
        if (cursor_depth == 0) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            ++cursor_depth;
        }
        pb_OK->setEnabled(false);
        pb_scan->setEnabled(false);
        return;
    }
    KX_LOG_ERROR() << Q_FUNC_INFO << "Error writing GIGE_REG_WIFI_START_SCAN!";
    CameraWindowHost* host = CameraWindowHost::instance();
    CameraAsker::current().tell(host ? host->main_widget() : this, QMessageBox::Critical, tr("WIFI Scanner"),
        tr("Unable to perform a WIFI scan at this time."));
}

void WifiScan::scan_timeout()
{
    CameraMDI* window = camera();
    if (!window) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null parent!";
        return;
    }
    restore_cursor();
    pb_OK->setEnabled(true);
    pb_scan->setEnabled(true);
    window->start_camera_read_buf(BUFFER_SCAN, scan_bytes, true);
}

QList<wifi_scan_results> WifiScan::parse_results(const QByteArray& buffer)
{
    // Only whole records inside the bytes received: the first always (when whole), the next ones
    // while their first byte is not 0, at most 14.
    QList<wifi_scan_results> records;
    // A 512-byte buffer holds 14 whole records (504 bytes) and the last 8 bytes are ignored; 100
    // bytes give two, since a third would end at 108.
    for (qsizetype offset = 0; records.size() < max_records && offset + wifi_scan_results::record_bytes <= buffer.size();
         offset += wifi_scan_results::record_bytes) {
        if (offset > 0 && buffer.at(offset) == 0)
            break;
        wifi_scan_results record;
        std::memcpy(record.ssid, buffer.constData() + offset, sizeof(record.ssid));
        // The casts keep bytes above 127 positive where char is signed.
        record.security = static_cast<uint8_t>(buffer.at(offset + 33));
        record.adhoc = static_cast<uint8_t>(buffer.at(offset + 34));
        record.quality = static_cast<uint8_t>(buffer.at(offset + 35));
        records.append(record);
    }
    return records;
}

QString WifiScan::line_text(const wifi_scan_results& record, const QString& current_ssid)
{
    QString security;
    switch (record.security) {
    case 1: security = tr("Open"); break;
    case 2: security = tr("WEP"); break;
    case 3: security = tr("WPA-PSK"); break;
    default: security = tr("Unknown"); break;
    }
    const QString name = record.name();
    // The single arg() call with all five texts substitutes in one pass, so a network name
    // containing "%4" is shown as it is. A record "Lab" with quality 80 and security 3 reads "Lab
    // (80%) WPA-PSK", with a leading "*" if it is the current network.
    return QStringLiteral("%1%2 (%3%) %4 %5")
        .arg(name == current_ssid ? QStringLiteral("*") : QString(), name, QString::number(record.quality), security,
            record.adhoc ? tr("(ad-hoc)") : QString());
}

void WifiScan::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    CameraMDI* window = camera();
    if (!window || !ap_list || ip_addr != window->get_ip_addr() || reg_addr != BUFFER_SCAN)
        return;
    ap_list->clear();
    scan_results.clear();
    const std::unique_ptr<QByteArray> buffer = window->read_camera_buffer(BUFFER_SCAN, nullptr);
    if (buffer)
        scan_results = parse_results(*buffer);
    if (scan_results.isEmpty()) {
        // This placeholder row has no record behind it: selecting it gives row 0 against a size of
        // 0, so get_ap_info() returns null.
        ap_list->addItem(tr("[no results]"));
        return;
    }
    for (const wifi_scan_results& record : std::as_const(scan_results))
        ap_list->addItem(line_text(record, current_ssid));
}

const wifi_scan_results* WifiScan::get_ap_info() const
{
    const int row = ap_list ? ap_list->currentRow() : -1;
    if (row < 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Negative selected row!";
        return nullptr;
    }
    if (row >= scan_results.size()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Selected row too large!";
        return nullptr;
    }
    // Points into scan_results, so it holds only until the next completed read clears the list;
    // copy the record to keep it longer.
    return &scan_results.at(row);
}

void WifiScan::on_ok()
{
    restore_cursor();
    // Accepts even with no row selected, so the caller must check get_ap_info() for null.
    accept();
}

void WifiScan::ap_selected(QModelIndex)
{
    restore_cursor();
    accept();
}

void WifiScan::on_cancel()
{
    restore_cursor();
    reject();
}

#include "moc_WifiScan.cpp"
