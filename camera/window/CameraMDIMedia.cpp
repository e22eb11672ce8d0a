// The media list of a newer camera: asked for by writing 0 to 0xC0B0 whenever a read of 0xC068
// completes, collected in 512-byte reads of the buffer, parsed once whole and handed to the
// listeners (save dialog, media explorer, device chooser) with media_info_ready. One document is
// under way at a time: the camera has one read position, so a second write of 0 while the pieces
// of the first are being read would restart it under the first reader's feet.

#include "CameraMDI.h"

#include "KX_comm.h"
#include "Logger.h"
#include "SourceText.h"

#include <QJsonParseError>

#include <algorithm>

namespace {

constexpr uint32_t REG_MEDIA_JSON = 0xC0B0;
constexpr uint32_t PIECE_BYTES = 512;
// A piece of more than this many bytes means that more follows.
constexpr qsizetype LAST_PIECE_MAX = 510;
// A list that grows beyond this is not a media list: it is dropped.
constexpr qsizetype MAX_LIST_BYTES = 1 << 20;

// Only blanks and NULs: what the camera sends when it has nothing (more) to give.
bool is_blank(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
        [](char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace

void CameraMDI::request_media_list()
{
    if (media_request_active) {
        media_request_waiting = true;
        return;
    }
    if (!camera_ptr || is_offline())
        return;
    media_request_active = true;
    json_build_str.clear();
    write_camera_register(REG_MEDIA_JSON, 0);
}

void CameraMDI::end_media_request()
{
    media_request_active = false;
    json_build_str.clear();
    if (media_request_waiting) {
        media_request_waiting = false;
        request_media_list();
    }
}

void CameraMDI::drop_media_request()
{
    media_request_active = false;
    media_request_waiting = false;
    json_build_str.clear();
}

void CameraMDI::process_json_media()
{
    const std::unique_ptr<QByteArray> piece = read_camera_buffer(REG_MEDIA_JSON, nullptr);
    if (!media_request_active) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "A media list reply with no document under way; dropped.";
        return;
    }
    if (!piece) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "JSON info from camera was null?";
        end_media_request();
        return;
    }
    if (json_build_str.isEmpty() && is_blank(*piece)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The camera has no media list to give.";
        end_media_request();
        return;
    }
    // The bytes are kept as they came: a UTF-8 character may be cut between two pieces.
    json_build_str.append(*piece);
    if (json_build_str.size() > MAX_LIST_BYTES) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The media list is longer than" << MAX_LIST_BYTES << "bytes; dropped.";
        end_media_request();
        return;
    }
    if (piece->size() > LAST_PIECE_MAX) {
        start_camera_read_buf(REG_MEDIA_JSON, PIECE_BYTES, true);
        return;
    }
    QByteArray text = json_build_str;
    while (text.endsWith('\0'))
        text.chop(1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (!document.isNull()) {
        json_media_doc = document;
        // The request is over before the listeners hear of it (a waiting one goes out now).
        end_media_request();
        emit media_info_ready(json_media_doc);
        return;
    }
    KX_LOG_ERROR() << Q_FUNC_INFO << "JSON parse err:" << KX_LOG::errorName(error);
    KX_LOG_ERROR() << Q_FUNC_INFO << "json_build_str:" << QString::fromUtf8(json_build_str);
    KX_LOG_ERROR() << Q_FUNC_INFO << "json_build_str len:" << json_build_str.size();
    KX_LOG_ERROR() << Q_FUNC_INFO << "json_message len:" << piece->size();
    end_media_request();
}

// ---- the media explorer ----------------------------------------------------------------------

namespace {

CameraMDI::ExplorerOpener& explorer_opener()
{
    static CameraMDI::ExplorerOpener opener;
    return opener;
}

} // namespace

void CameraMDI::set_explorer_opener(ExplorerOpener opener)
{
    explorer_opener() = std::move(opener);
}

void CameraMDI::do_open_device()
{
    if (!explorer_opener()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No media explorer in this program";
        return;
    }
    explorer_opener()(this, ExplorerRequest {});
}

bool CameraMDI::open_explorer(const ExplorerRequest& request)
{
    if (!explorer_opener()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No media explorer in this program";
        return false;
    }
    explorer_opener()(this, request);
    return true;
}
