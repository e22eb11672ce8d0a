// The save engine: the metadata-file step after the camera window's metadata download, and the
// engine's last configuration for the save dialog.
#include "SaveVideo.h"

#include "Logger.h"
#include "RawToXML.h"
#include "SaveAsker.h"
#include "SaveMetadataFiles.h"
#include "SourceText.h"

#include "pm_metadata.h"

#include <QPointer>

#include <cstring>

namespace {

constexpr uint32_t REG_GAIN_RED = 0xC040;
constexpr uint32_t REG_GAIN_GREEN = 0xC044;
constexpr uint32_t REG_GAIN_BLUE = 0xC048;
// What the metadata writers take for "no gains": the capture record's own are written.
constexpr uint32_t NO_GAIN = 0xFFFFFFFFu;

}  // namespace

std::array<uint32_t, 3> SaveVideo::displayGains() const
{
    // A register the camera never reported reads 0 from the cache; a gain of 0 in the metadata
    // files would say the channel was blanked, so without all three the record's gains stand.
    if (!host || !host->camera_cache_holds(REG_GAIN_RED) || !host->camera_cache_holds(REG_GAIN_GREEN)
        || !host->camera_cache_holds(REG_GAIN_BLUE))
        return { NO_GAIN, NO_GAIN, NO_GAIN };
    return { host->read_camera_cache(REG_GAIN_RED, nullptr), host->read_camera_cache(REG_GAIN_GREEN, nullptr),
        host->read_camera_cache(REG_GAIN_BLUE, nullptr) };
}

bool SaveVideo::end_on_metadata_write_failure()
{
    const SaveMetadataFiles& files = metadataFiles();
    if (files.failedPath().isEmpty())
        return false;
    {
        QMutexLocker lock(&writerMutex);
        fileName = files.failedPath();
        if (last_err_msg.isEmpty())
            last_err_msg = KX_LOG::userText(
                [&]() -> QString { return tr("The metadata file could not be written: %1").arg(files.failureReason()); });
    }
    raiseSaveError();
    return true;
}

SaveDialogEngineChoices SaveVideo::getLastConfiguration() const
{
    SaveDialogEngineChoices choices;
    choices.params = lastParams;
    choices.folder = lastParams.dest_path;
    if (lastParams.use_camera_name)
        choices.camera_name = !cameraName.isEmpty() ? cameraName : host ? host->get_camera_name() : QString();
    return choices;
}

std::function<std::optional<SaveDialogEngineChoices>()> SaveVideo::engineChoicesProvider()
{
    return [engine = QPointer<SaveVideo>(this)]() -> std::optional<SaveDialogEngineChoices> {
        if (!engine)
            return std::nullopt;
        return engine->getLastConfiguration();
    };
}

void SaveVideo::raw_metadata_ready()
{
    if (!host) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    // One download, one call.
    if (QObject* window = host->host_object())
        disconnect(window, SIGNAL(raw_metadata_received()), this, SLOT(raw_metadata_ready()));

    if (!host->raw_metadata_ok()) {
        host->clear_raw_metadata();
        const auto make_text = [&]() -> QString {
            return tr(
                "Raw metadata download failure: Unable to successfully transfer the entire amount of data.");
        };
        const QString text = make_text();
        KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
        KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Critical, nullptr, tr("Selvane"), text);
        return;
    }

    const std::array<uint32_t, 3> gains = displayGains();
    const QByteArray perFrame = host->get_raw_metadata();
    // The capture record goes to the XML document only; a record of another size is none.
    pm_metadata_type record{};
    const pm_metadata_type* capture = nullptr;
    if (createXml) {
        const QByteArray bytes = host->get_capture_record();
        if (bytes.size() == qsizetype(sizeof(record))) {
            std::memcpy(&record, bytes.constData(), sizeof(record));
            capture = &record;
        } else {
            KX_LOG_WARN() << Q_FUNC_INFO << "No capture record for the XML document (" << bytes.size() << "bytes).";
        }
    }
    if (!saveRawMetadata(&perFrame, capture, gains[0], gains[1], gains[2])) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The per-frame metadata file could not be written.";
        if (end_on_metadata_write_failure())
            return;
    }

    // The frames are requested once the camera window reports its video paused; a window that
    // reports nothing is taken as paused at once.
    startAfterPause = true;
    QObject* window = host->host_object();
    if (window)
        connect(window, SIGNAL(video_is_paused()), this, SLOT(video_is_paused()), Qt::UniqueConnection);
    host->pause_video_request(QStringLiteral("Caller wasn't set."));
    host->calc_trigger_frame_start(clipStart, clipStart + frameCount.load() - 1);
    if (!window)
        video_is_paused();
}
