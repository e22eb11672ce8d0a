#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

struct pm_metadata_type;

namespace emu {

class EmulatedCamera;

// The capture record's image-processing fields that no register of the emulator feeds: a camera
// records them as the operator set them, a test chooses them. Every field left unset keeps the
// record's neutral default (gamma 1.0, identity matrix, balances 1.0, sync and multi-slope 0) or
// the register it comes from (fpga_rev 0xE950, sensor_gain 0xE844, brightness 0xC034, contrast
// 0xC038). The white balance as shot defaults to 1.0 in each channel: the emulated sensor's samples
// are the scene's colours as they are, so a neutral grey gives equal red, green and blue.
//
// JSON (the camera's "capture_record" in the configuration, the control channel's record_fields):
//   {"gamma": 220, "red_matrix": [4096, 0, 0], "green_matrix": [...], "blue_matrix": [...],
//    "red_offset": 0, "green_offset": 0, "blue_offset": 0,
//    "red_balance": 4096, "green_balance": 4096, "blue_balance": 4096,
//    "as_shot_neutral": [268435456, 268435456, 268435456],
//    "multi_slope": [1, 2], "sync_in": 1, "sync_out": 2, "brightness": 100, "contrast": 100,
//    "fpga_rev": "0x05010020", "sensor_gain": 150, "fpn_flags": 4}
// Numbers may be given as texts ("0x..."); matrix entries, offsets and balances are signed 1/4096
// values (slots keep the low 16 bits); the white balance as shot is signed 1/0x10000000 values.
struct CaptureRecordFields {
    std::optional<uint16_t> gamma;
    std::optional<std::array<int32_t, 3>> red_matrix;
    std::optional<std::array<int32_t, 3>> green_matrix;
    std::optional<std::array<int32_t, 3>> blue_matrix;
    std::optional<int32_t> red_offset;
    std::optional<int32_t> green_offset;
    std::optional<int32_t> blue_offset;
    std::optional<int32_t> red_balance;
    std::optional<int32_t> green_balance;
    std::optional<int32_t> blue_balance;
    std::optional<std::array<int32_t, 3>> as_shot_neutral;
    std::optional<std::array<uint8_t, 2>> multi_slope;
    std::optional<uint8_t> sync_in;
    std::optional<uint8_t> sync_out;
    std::optional<uint8_t> brightness;
    std::optional<uint8_t> contrast;
    std::optional<uint32_t> fpga_rev;
    std::optional<uint16_t> sensor_gain;
    std::optional<uint8_t> fpn_flags;

    // The fields `json` names laid over these; false and an error text for an unknown name or a
    // value out of its field's range (nothing is changed then).
    bool merge(const QJsonObject& json, QString* error);
    // The fields that are set.
    QJsonObject to_json() const;
    // Writes the set fields into a record.
    void apply(pm_metadata_type& record) const;
};

// The fields one camera holds (a child of the camera).
class CaptureRecordFieldsHolder : public QObject {
    Q_OBJECT

public:
    CaptureRecordFieldsHolder(EmulatedCamera* camera, const CaptureRecordFields& fields);
    static const CaptureRecordFieldsHolder* of(const EmulatedCamera* camera);
    static CaptureRecordFieldsHolder* of(EmulatedCamera* camera);

    CaptureRecordFields fields;
};

} // namespace emu
