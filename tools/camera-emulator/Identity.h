#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace emu {

// Which stream protocol a camera speaks, decided by its model text as the program decides it:
// "WD" or "JQ" in the model means the older generation (UDP stream), anything else the newer (TCP).
enum class Generation { Older, Newer };

Generation generation_of_model(const QString& model);

// What a camera tells about itself in its discovery acknowledge.
struct Identity {
    uint32_t ip = 0; // host order
    uint32_t mask = 0xFFFFFF00;
    uint32_t gateway = 0;
    QByteArray mac; // 6 bytes
    QString manufacturer;
    QString model;
    QString device_version;
    QString manufacturer_info;
    QString serial_number; // must contain '.'; the two characters after the last '.' are the family
    QString user_name;
    uint32_t ip_config = 0x00000005; // persistent IP + LLA
    uint16_t spec_major = 1;
    uint16_t spec_minor = 2;

    Generation generation() const { return generation_of_model(model); }
};

} // namespace emu
