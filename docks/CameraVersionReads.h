#pragma once

// The camera list's bookkeeping of version reads (FPGA version register 0xE950, sensor text 0xE94C,
// bootloader text 0xE948): which version the refresh pass asks next, which reads are awaited, and
// which versions each camera has already answered. Replies are matched by camera and register,
// never by a list position. No widgets, no hub: the dock sends the reads and files the replies.

#include "KxCameraInfo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class CameraVersionReads {
public:
    static constexpr uint32_t GIGE_REG_BOOTLOADER_VER = 0xE948; // 52 bytes of text
    static constexpr uint32_t GIGE_REG_SENSOR_VER = 0xE94C; // 16 bytes of text
    static constexpr uint32_t GIGE_REG_FPGA_VER = 0xE950; // u32

    static bool is_version_register(uint32_t reg);

    // A new refresh pass: every missing version may be asked once more.
    void begin_pass();
    // The version the refresh pass asks next of this record, marked asked for this pass; 0 when
    // there is none left and the record is shown as it is. A version is missing while its field is
    // 0 or an empty text; it is not asked again once the camera has answered it.
    uint32_t next_for_pass(const KX_COMM::KX_CAMERA_INFO& info);
    // What next_for_pass would return, without marking anything.
    uint32_t peek_for_pass(const KX_COMM::KX_CAMERA_INFO& info) const;

    // The pass's read in flight (one at a time).
    void set_pending(uint32_t ip, uint32_t reg);
    void clear_pending();
    bool has_pending() const { return pending.has_value(); }
    bool pending_for(uint32_t ip) const { return pending && pending->ip == ip; }
    // The read could not be sent: the record's asks of this pass are forgotten.
    void not_sent(uint32_t ip);

    // A read of a camera that came back after an absence.
    void add_returning(uint32_t ip, uint32_t reg);

    bool awaited(uint32_t ip, uint32_t reg) const;

    struct Outcome {
        bool for_pass = false; // the refresh pass waited for it
        bool returning = false; // a returning camera's read
    };
    // The reply or failure of a read arrived: it is no longer awaited.
    Outcome take(uint32_t ip, uint32_t reg);
    // The camera answered reg (whatever the value): not asked again.
    void mark_answered(uint32_t ip, uint32_t reg);

    // The camera's record was dropped: everything known of it is forgotten.
    void forget(uint32_t ip);
    // The hub was replaced: nothing is in flight any more.
    void reset_in_flight();

private:
    struct Read {
        uint32_t ip = 0;
        uint32_t reg = 0;
        bool operator==(const Read&) const = default;
    };
    static unsigned bit_of(uint32_t reg);

    std::optional<Read> pending;
    std::vector<Read> returning_reads;
    std::map<uint32_t, unsigned> asked_this_pass;
    std::map<uint32_t, unsigned> answered;
};
