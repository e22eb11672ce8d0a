// The camera's LUT listing: file action 5 through 0xC790, its status polled at 0xC794, the document
// read from 0xC590 in pieces into a file in the program's private folder, then parsed.
#include "CurveSettings.h"

#include "CameraMDI.h"
#include "CurveSettingsForm.h"
#include "DebugLog.h"
#include "KX_comm.h"
#include "Logger.h"
#include "LutBlock.h"
#include "LutXml.h"
#include "SourceText.h"
#include "ZcpConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QTimerEvent>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

namespace Z = KX_COMM::ZCP;

// A completed read of this register hands its value to SelectActiveLut.
constexpr uint32_t kLutRegister = 0xC030;
// The largest number of bytes asked for in one read: a listing of 1300 bytes is asked for as 512,
// 512 and 276.
constexpr int kListingPiece = 512;
// A LUT listing of five slots is a few kilobytes; a longer announcement is not a listing.
constexpr int kMaxListingBytes = 1024 * 1024;

// The program's own temporary folder (the log's): made when missing, refused unless it is a
// folder of this user, kept at mode 0700.
QString lut_listing_folder()
{
    const QString folder = KX_LOG::userLogFolder(QDir::tempPath());
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    // Looked up after mkpath, so a folder just made is seen. isDir() follows symbolic links, which
    // is why a link is tested for separately.
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::geteuid())
        return {};
    // Set on each call, so a folder that already existed with wider permissions is narrowed too.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

} // namespace

// Returns null when the parent is no CameraMDI, whatever fatal says; fatal only chooses whether
// that is logged here. Each caller has to test the pointer.
CameraMDI* CurveSettings::camera_parent(const char* signature, bool fatal) const
{
    auto* camera = qobject_cast<CameraMDI*>(parentWindow);
    if (!camera && fatal)
        KX_LOG_FATAL() << signature << "Did you give me a CameraMDI for a parent?!";
    return camera;
}

// Starts a chain that runs on through signals: the action write completes in write_complete, which
// starts the poll timer; timerEvent reads the status; read_complete passes it to handle_fa_status,
// which asks for the first piece; handle_listing_download collects the pieces and ends in
// parse_listing.
void CurveSettings::listing_start()
{
    CameraMDI* camera = camera_parent(Q_FUNC_INFO);
    if (!camera)
        return;
    KX_comm* hub = camera->hub();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // Connections of an earlier start go first, otherwise each completion would be handled twice
    // after a second start.
    for (const QMetaObject::Connection& c : listingConnections)
        disconnect(c);
    // Queued, so the handlers run from the event loop after this method has returned. The file
    // below is therefore opened before a completion is handled, although the action is written
    // first.
    listingConnections = { connect(hub, &KX_comm::read_reg_complete, this, &CurveSettings::read_complete,
                               Qt::QueuedConnection),
        connect(hub, &KX_comm::write_reg_complete, this, &CurveSettings::write_complete, Qt::QueuedConnection) };
    camera->write_camera_register(Z::GIGE_REG_FA_ACTION, Z::FA_ACTION_LIST_LUTS);

    lutFile.close();
    const QString folder = lut_listing_folder();
    if (folder.isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open" << QDir::tempPath() << ". Err =" << "no private folder";
        return;
    }
    const QString path = folder + QStringLiteral("/lut_listing.xml");
    // NewOnly fails when the file exists, so the listing of an earlier run has to be removed
    // before the open.
    QFile::remove(path);
    lutFile.setFileName(path);
    if (!lutFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open" << path
                       << ". Err =" << KX_LOG::errorName(lutFile.error());
        return;
    }
    lutFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Filters by camera address and register, as the hub's signal also reports other writes. Polling
// starts only when the action write has status 0.
void CurveSettings::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    CameraMDI* camera = camera_parent(Q_FUNC_INFO, false);
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No parent?";
        return;
    }
    if (ip_addr != camera->get_ip_addr() || reg_addr != Z::GIGE_REG_FA_ACTION)
        return;
    KX_comm* hub = camera->hub();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (hub->take_write_status(ip_addr, reg_addr) != 0)
        return;
    // A timer already running is kept. A second startTimer would overwrite the id, and the first
    // timer could no longer be stopped.
    if (faTimerId == 0)
        faTimerId = startTimer(250);
}

// Each tick only requests the status register; the answer arrives in read_complete. Timers that
// are not the poll timer go to the base class.
void CurveSettings::timerEvent(QTimerEvent* event)
{
    if (!event || event->timerId() != faTimerId || faTimerId == 0) {
        QDialog::timerEvent(event);
        return;
    }
    if (CameraMDI* camera = camera_parent(Q_FUNC_INFO))
        camera->start_camera_read_reg(Z::GIGE_REG_FA_STATUS);
}

// The id must return to 0, as read_complete takes a nonzero id to mean that a listing is awaited.
void CurveSettings::stop_fa_timer()
{
    if (faTimerId != 0) {
        killTimer(faTimerId);
        faTimerId = 0;
    }
}

void CurveSettings::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    CameraMDI* camera = camera_parent(Q_FUNC_INFO);
    if (!camera || ip_addr != camera->get_ip_addr())
        return;
    switch (reg_addr) {
    case Z::GIGE_REG_FA_STATUS:
        // Only while this dialog waits for its listing: others read the status word too.
        if (faTimerId != 0)
            handle_fa_status(camera->read_camera_cache(Z::GIGE_REG_FA_STATUS, nullptr));
        return;
    // The same guard for the buffer: faRemaining above zero marks a download in progress, and
    // other reads of this buffer are ignored.
    case Z::GIGE_REG_FA_PATH:
        if (faRemaining > 0)
            handle_listing_download();
        return;
    case kLutRegister:
        SelectActiveLut(camera->read_camera_cache(kLutRegister, nullptr));
        return;
    default:
        return;
    }
}

// The status word carries a busy bit, an error bit and a value. With the error bit set the value
// is an error number, otherwise it is the length of the listing in bytes.
void CurveSettings::handle_fa_status(uint32_t status)
{
    // The timer keeps running, so the next tick asks again.
    if (status & Z::FA_STATUS_BUSY)
        return;
    // Stopped before the value is used, so a status answer still on its way finds faTimerId at 0
    // and cannot start the download a second time.
    stop_fa_timer();
    const uint32_t value = status & Z::FA_STATUS_VALUE_MASK;
    if (status & Z::FA_STATUS_ERROR) {
        KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText([&]() -> QString {
            return tr("The camera has reported an error:\n%1 (%2)")
                .arg(value)
                .arg(QString::fromLocal8Bit(std::strerror(static_cast<int>(value))));
        });
        return;
    }
    // Compared while still unsigned: a very large value cast to int first could turn negative and
    // pass the limit.
    if (value > static_cast<uint32_t>(kMaxListingBytes)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "The camera announced a LUT listing of" << value << "bytes; more than"
                      << kMaxListingBytes << "are not read.";
        return;
    }
    faRemaining = static_cast<int>(value);
    if (faRemaining == 0)
        return;
    if (CameraMDI* camera = camera_parent(Q_FUNC_INFO))
        camera->start_camera_read_buf(Z::GIGE_REG_FA_PATH, static_cast<uint32_t>(std::min(faRemaining, kListingPiece)), true);
}

// Handles one piece and requests the next, so only one read of the chain is outstanding at a time.
// The last piece closes the file and starts the parsing.
void CurveSettings::handle_listing_download()
{
    CameraMDI* camera = camera_parent(Q_FUNC_INFO);
    if (!camera)
        return;
    bool fresh = false;
    const std::unique_ptr<QByteArray> piece = camera->read_camera_buffer(Z::GIGE_REG_FA_PATH, &fresh);
    if (!piece) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No buffer available!";
        // Zero ends the download: read_complete ignores buffer completions from here on.
        faRemaining = 0;
        return;
    }
    if (piece->size() < 1) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Bad buffer length: " << piece->size();
        faRemaining = 0;
        return;
    }
    if (lutFile.isOpen())
        lutFile.write(*piece);
    // Never drops below zero: with 276 bytes left and a piece of 512, 276 is subtracted and the
    // transfer ends.
    faRemaining -= static_cast<int>(std::min<qsizetype>(piece->size(), faRemaining));
    if (faRemaining > 0) {
        camera->start_camera_read_buf(Z::GIGE_REG_FA_PATH, static_cast<uint32_t>(std::min(faRemaining, kListingPiece)), true);
        return;
    }
    // Closing writes out the buffered bytes, which must happen before parse_listing reads the
    // listing.
    lutFile.close();
    parse_listing();
}

void CurveSettings::parse_listing()
{
    if (!camera_parent(Q_FUNC_INFO))
        return;
    // Without a readable root the records from before stay as they are.
    const std::optional<LUT_XML::Element> root = read_xml_file(Q_FUNC_INFO, XmlSource::CameraListing);
    if (!root)
        return;
    const LUT_XML::Listing listing = LUT_XML::read_listing(*root, curve_count() == 3);
    // A listing that names no active slot falls back to the current one, or to slot 1 when there
    // is none: active 0 with currentLutId 3 selects 3.
    int active = listing.active;
    if (active <= 0)
        active = currentLutId > 0 ? currentLutId : 1;
    {
        // The lock covers only the exchange of the list and is released before SetupDestinationLut
        // runs.
        QMutexLocker lock(&lutRecordsMutex);
        lutRecords = listing.records;
    }
    SetupDestinationLut(active, true);
}

std::unique_ptr<QByteArray> CurveSettings::GetCameraLutData() const
{
    QList<LUT_BLOCK::Curve> curves;
    for (int c = 0; c < curve_count(); ++c) {
        LUT_BLOCK::Curve curve;
        // A missing spline leaves the knots empty, and make_block then leaves their bytes at zero.
        if (const std::shared_ptr<aaAaa::aaSpline> s = spline(c))
            curve.knots = s->knots;  // GUI thread: the only writer
        curve.table = camera_table(c);
        curves.append(curve);
    }
    // isVardo is tested first, so it wins when isMono is set as well.
    const uint8_t type = isVardo ? LUT_VARDO : isMono ? LUT_MONO : LUT_RGB;
    return std::make_unique<QByteArray>(LUT_BLOCK::make_block(ui->eb_description->text(), type, curves));
}
