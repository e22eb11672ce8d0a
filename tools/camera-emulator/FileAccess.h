#pragma once

#include "RegisterMap.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's file actions (both generations) and their status word 0xC794 (read only):
//   bit 31       busy (bits 0-29 the progress in per cent) for "fa_busy_reads" status reads after
//                an action starts (default 2; 0 ends it at once);
//   bit 30       then failed, bits 0-29 the errno (2 a missing path or device, 20 not a folder,
//                28 no space);
//   neither      then done, bits 0-29 the result's length (0 without a result).
// 0xC794 reads 0 before the first action. Every action logs a `"kind": "file_access"` line with
// the action, the path and the outcome ("done" or "errno N").
//
// The path buffer 0xC590 (512 bytes): a WRITEMEM sets the path the next action works on (up to
// its first NUL); each READMEM returns the next piece of the last action's result (nothing once
// it is all read).
//
// The action register 0xC790 (under control): 0 cancels the running action (the status reads
// done at once); 1 deletes the file, or the folder with its content, at the path; 3 puts the
// listing document of the folder at the path into the buffer (MediaTree::listing); 0x104 saves
// the camera's logs onto its SD card and takes no path (it also logs a `"kind": "system_logs"`
// line); 5 puts the LUT listing (LutListing.h) into the buffer and takes no path. 1 or 3 without
// a path written since the last action, and any other code, are refused with 0x8002.
//
// A served listing (the control channel's `listing` {camera, listing, path?}) is the result of the
// next listing action instead: action 3 on that path, or action 5 when no path is given.
//
// Requests of a newer camera also come as a JSON document written to the file-action buffer
// 0xC0B8 (536 bytes, the most one WRITEMEM carries): {"dstpath": <the mount folder of a mounted
// device>, "action": 4} copies the camera's logs onto that device; an empty or unknown dstpath
// ends in errno 2. A document that is no JSON object, or an action not offered, is refused with
// 0x8002 and changes nothing.
//
// Other classes add actions of their own (MediaActions: the camera-side copies): a path action
// code of 0xC790 that needs a path, and a request action of 0xC0B8 with its own check. Both
// report through the same status word and fault rules; a rule's errno leaves the media as they
// were.
//
// fa_fault rules (the control channel) make the next matching actions fail with an errno or stay
// busy for more reads.
class FileAccess : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_STATUS = 0xC794;
    static constexpr uint32_t BUFFER_REQUEST = 0xC0B8;
    static constexpr int REQUEST_BYTES = 536;
    static constexpr uint32_t BUSY = 0x80000000u;
    static constexpr uint32_t FAILED = 0x40000000u;
    static constexpr uint32_t ACTION_SAVE_LOGS = 4;
    static constexpr uint32_t REG_ACTION = 0xC790;
    static constexpr uint32_t ACTION_SAVE_SYSTEM_LOGS = 0x104;
    static constexpr uint32_t ENOENT_ = 2;
    static constexpr uint32_t BUFFER_PATH = 0xC590;
    static constexpr int PATH_BYTES = 512;
    static constexpr uint32_t ACTION_CANCEL = 0;
    static constexpr uint32_t ACTION_DELETE = 1;
    static constexpr uint32_t ACTION_LIST_FOLDER = 3;
    static constexpr uint32_t ACTION_LIST_LUTS = 5;

    // {action?, path?, count? (1), errno | busy_reads}
    struct Fault {
        std::optional<uint32_t> action;
        std::optional<QString> path;
        int remaining = 1;
        uint32_t error = 0;
        std::optional<int> busy_reads;
    };

    // Made as a child of the camera (found again with of()).
    FileAccess(EmulatedCamera* camera, CommandLog& log, int busy_reads);
    static FileAccess* of(EmulatedCamera* camera);

    // Starts an action on a path; error is its own outcome (0 done), result_length the length of
    // its result. Fault rules may override both.
    void start(uint32_t action, const QString& path, uint32_t error, uint32_t result_length = 0);
    // The check of a write to 0xC790 (the acknowledge status).
    uint16_t check_action(uint32_t value) const;
    // Adds an fa_fault rule; false with an error text for one it cannot use.
    bool add_fault(const QJsonObject& json, QString* error);
    // The next action on that path would end in an errno by a rule.
    bool failing_rule(uint32_t action, const QString& path) const;
    // The result of the next matching listing action (above).
    void serve_listing(const std::optional<QString>& on_path, const QByteArray& text);
    // The checks of a WRITEMEM to 0xC0B8 (the acknowledge status).
    uint16_t check_request(const QByteArray& data) const;
    // An action on the last written path: run does it and returns 0 or an errno.
    using PathAction = std::function<uint32_t(const QString& path)>;
    void add_path_action(uint32_t code, PathAction run);
    // A request action of 0xC0B8: check gives the acknowledge status of the document, run does
    // it (0 or an errno); "srcpath" is the path the log and the fault rules see.
    struct RequestAction {
        std::function<uint16_t(const QJsonObject& request)> check;
        std::function<uint32_t(const QJsonObject& request)> run;
    };
    void add_request_action(uint32_t action, RequestAction handler);

private:
    void register_read(uint32_t address);
    void request_written(uint32_t selector, const QByteArray& data);
    void set_status(uint32_t value);
    void action_written(uint32_t value);
    QByteArray next_result_piece(uint32_t count);

    EmulatedCamera* camera;
    CommandLog& log;
    int busy_reads;
    int reads_left = 0;
    int reads_total = 0;
    uint32_t final_word = 0;
    QList<Fault> faults;
    QHash<uint32_t, PathAction> path_actions;
    QHash<uint32_t, RequestAction> request_actions;
    // the path written since the last action, and the last action's result and read position
    std::optional<QString> path;
    QByteArray result;
    qsizetype result_at = 0;
    struct Served {
        std::optional<QString> path;
        QByteArray text;
    };
    QList<Served> served;
    std::optional<QByteArray> take_served(uint32_t action, const QString& on_path);
};

} // namespace emu
