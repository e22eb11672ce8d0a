// The engine's side of a copy of the camera's media to the PC: each file or metafile the camera
// plays out is set up as its own save (a metafile writes beside the file just copied), and closed
// when the explorer has counted all of it in.

#include "SaveVideo.h"

#include "KxCameraInfo.h"
#include "Logger.h"
#include "SaveAsker.h"
#include "SourceText.h"
#include "kxProgressDialog.h"

#include <QFile>

#include <cstring>

namespace {

const char* copyYesNo(bool value)
{
    return value ? "true" : "false";
}

// The number that ends a camera file's name: the (at most) six characters after its last '_'.
uint32_t copySourceIndex(const QString& src_path)
{
    const qsizetype at = src_path.lastIndexOf(QLatin1Char('_'));
    if (at < 0)
        return 0;
    bool ok = false;
    const uint32_t index = src_path.mid(at + 1, 6).toUInt(&ok, 10);
    return ok ? index : 0;
}

} // namespace

bool SaveVideo::copy_to_pc(SAVE_VIDEO::COPY_PARAMS params)
{
    KX_LOG_DEBUG() << "bool SaveVideo::copy_to_pc(SAVE_VIDEO::COPY_PARAMS)";
    if (setUpForSave) {
        KX_LOG_TRACE() << "setupForSave is true.  Are we in a batch copy?  Closing to restart a new copy.";
        close(QStringLiteral("bool SaveVideo::copy_to_pc(SAVE_VIDEO::COPY_PARAMS)"));
    }
    destination = KX_SAVER::DESTINATION_PC;
    mediaLabel.clear();
    copyBlockCount = 0;
    copy_end_frame = params.last_frame_num;
    copy_start_frame = params.first_frame_num;
    const uint32_t num_frames = params.last_frame_num + 1 - params.first_frame_num;
    const uint32_t src_index = copySourceIndex(params.src_path);
    resetSaveState();
    copyBlockCount = 0;
    copyOutputClosed = false;
    reset_stats();
    const QString rule(40, QLatin1Char('+'));
    KX_LOG_DEBUG() << rule;
    KX_LOG_DEBUG() << "SaveVideo - COPY TO PC Data:";
    KX_LOG_DEBUG() << "use_camera_name:" << copyYesNo(params.use_camera_name);
    KX_LOG_DEBUG() << "use_existing_name:" << copyYesNo(params.use_existing_name);
    KX_LOG_DEBUG() << "lastCopyRequest:" << copyYesNo(params.lastCopyRequest);
    KX_LOG_DEBUG() << "first_frame_num:" << params.first_frame_num;
    KX_LOG_DEBUG() << "last_frame_num:" << params.last_frame_num;
    KX_LOG_DEBUG() << "streamType:" << streamTypeToQString(params.streamType);
    KX_LOG_DEBUG() << "videoType:" << streamTypeToQString(params.videoType);
    KX_LOG_DEBUG() << "imageInputType:" << imageTypeToQString(params.imageInputType);
    KX_LOG_DEBUG() << "imageOutputType:" << imageTypeToQString(params.imageOutputType);
    KX_LOG_DEBUG() << "dest_path:" << params.dest_path;
    KX_LOG_DEBUG() << "src_path:" << params.src_path;
    KX_LOG_DEBUG() << "tag_label:" << params.tag_label;
    KX_LOG_DEBUG() << "metaFileExt:" << params.metaFileExt;
    KX_LOG_DEBUG() << "src_index:" << src_index;
    KX_LOG_DEBUG() << "num_frames:" << num_frames;
    KX_LOG_DEBUG() << rule;

    continueOutput = params.use_existing_name;
    if (!params.use_existing_name)
        setPath(params.dest_path);
    frameCount = num_frames;
    expectedFrames = num_frames;
    if (params.streamType == KX_SAVER::CAP_PARTITION) {
        setFileExtension(params.videoType);
        copyFileType = params.videoType;
    } else {
        setFileExtension(params.streamType);
        copyFileType = params.streamType;
    }
    setStreamType(params.streamType, params.imageInputType, params.imageOutputType);
    clipStart = copy_start_frame;
    clipEnd = params.last_frame_num;
    folderCounter = src_index;
    tag = params.tag_label;
    cameraName.clear();
    if (params.use_camera_name) {
        const KX_COMM::KX_CAMERA_INFO* info = host ? host->get_camera_info() : nullptr;
        if (!host || !info) {
            KX_LOG_WARN() << "bool SaveVideo::copy_to_pc(SAVE_VIDEO::COPY_PARAMS)"
                          << "[CHECK FAILED] The camera pointer was null!";
        } else {
            cameraName = QString::fromUtf8(info->user_name, static_cast<qsizetype>(strnlen(info->user_name, sizeof(info->user_name))));
        }
    }
    if (isVideoStreamType(params.streamType))
        playbackRate = 30;
    // The explorer shows the copy's progress; no dialog of the engine's own.
    kxProgressDialog::closeDialog(xferDialog);
    const int err = setup(true);
    if (err == 0)
        return true;
    const KX_LOG::UserText text = setupFailureText(err);
    KX_LOG_ERROR() << "bool SaveVideo::copy_to_pc(SAVE_VIDEO::COPY_PARAMS)" << text.logged;
    KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Critical, host ? host->host_widget() : nullptr,
        tr("Save Setup Failed"), text.shown);
    return false;
}

void SaveVideo::copy_finished()
{
    KX_LOG_DEBUG() << "void SaveVideo::copy_finished()"
                   << "calledByCopyToPC:" << copyYesNo(calledByCopyToPC) << "copyBlockCount: " << copyBlockCount.load();
    QMutexLocker lock(&writerMutex);
    if (streamWriter)
        closeStreamWriter();
    if (capFile) {
        capFile->close();
        capFile->deleteLater();
        capFile = nullptr;
    }
    // The output is as whole as what was written: its note goes, or names what is missing. A
    // metafile's copy leaves the note of the file it belongs to alone.
    if (!continueOutput)
        cleanUpIncompleteOutput();
    copyOutputClosed = true;
}
