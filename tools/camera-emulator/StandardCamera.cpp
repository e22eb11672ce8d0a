/*
 * Sets up the default state of an emulated camera: identity texts, sensor code and versions from a
 * generation and an address, then the register table and the memory buffers from that
 * configuration. Most registers are plain values; a few carry hooks that work a value out of the
 * identity at each read, or pass the access on to the control lock together with who asks. The
 * configuration has to be complete before the tables are made from it, because the rows copy
 * values such as the gateway and the sensor code, and choose limits by the generation the identity
 * reports.
 */
#include "StandardCamera.h"

#include "ControlLock.h"
#include "ZcpConstants.h"

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // ---- register behaviours ----------------------------------------------------------------------

    uint32_t read_mac_high(const RegisterContext& context, uint32_t)
    {
        // The first two bytes land in bits 15-8 and 7-0 and the upper half stays 0, so bytes 02 53
        // read as 0x00000253. The cast to uint8_t is needed because char may be signed: a byte of
        // 0x80 or more would spread its sign over the higher bits.
        const QByteArray& mac = context.identity.mac;
        return (static_cast<uint32_t>(static_cast<uint8_t>(mac[0])) << 8) | static_cast<uint8_t>(mac[1]);
    }

    // The other four bytes, shifted in so that byte 2 ends up most significant: 56 00 00 0A read
    // as 0x5600000A. Both halves index the array directly, so the identity must hold six bytes.
    uint32_t read_mac_low(const RegisterContext& context, uint32_t)
    {
        const QByteArray& mac = context.identity.mac;
        uint32_t value = 0;
        for (int i = 2; i < 6; ++i)
            value = (value << 8) | static_cast<uint8_t>(mac[i]);
        return value;
    }

    uint32_t read_current_ip(const RegisterContext& context, uint32_t)
    {
        return context.identity.ip;
    }

    uint32_t read_current_mask(const RegisterContext& context, uint32_t)
    {
        return context.identity.mask;
    }

    // The answer depends on who asks, so two hosts can read different values from the same
    // register.
    uint32_t read_privilege(const RegisterContext& context, uint32_t)
    {
        return context.lock.privilege_value_for(context.requester);
    }

    uint16_t write_privilege(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        // The lock judges the write first; what is stored is then the lock's own state and not the
        // written word, whatever the status.
        const uint16_t status = context.lock.write_privilege(context.requester, value);
        stored = context.lock.privilege_value();
        return status;
    }

    uint32_t read_file_lock(const RegisterContext& context, uint32_t)
    {
        return context.lock.file_lock_value(context.requester);
    }

    // Leaves the stored value alone: reads of this register are answered by read_file_lock() from
    // the lock itself.
    uint16_t write_file_lock(const RegisterContext& context, uint32_t value, uint32_t&)
    {
        return context.lock.write_file_lock(context.requester, value);
    }

    uint16_t write_heartbeat(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        // Zero is refused before anything changes, so the earlier timeout stays in force. Another
        // value must go to both places: the register, which has no read hook and serves what is
        // stored, and the lock, which is told the timeout here.
        if (value == 0)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        context.lock.set_heartbeat_ms(value);
        return Z::GEV_STATUS_SUCCESS;
    }

    // 0x0014, network interface configuration: 0x02000000 switches the camera to DHCP. The control
    // holder may write it, and anyone while no host holds control (the camera list writes it for a
    // camera without a window).
    uint16_t write_network_config(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        // The holder is tested before the value, so another host gets "access denied" even for a
        // value that would be invalid anyway. Without a holder the test passes for everyone. The
        // row's guard is OPEN, which leaves this rule to the hook.
        const auto holder = context.lock.control_holder();
        if (holder && !(*holder == context.requester))
            return Z::GEV_STATUS_ACCESS_DENIED;
        if (value != NETWORK_CONFIG_DHCP)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Rows whose reads are computed by a hook pass 0 as their value, since the hook supplies the
    // answer.
    RegisterDecl row(uint32_t address, const char* name, Access access, Guard guard, uint32_t value,
        ReadHook on_read = nullptr, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, guard, value, on_read, on_write };
    }

    // In the tables below a read-only row is OPEN, and a writable one is CONTROLLED unless its
    // write hook judges the requester itself (network configuration, privilege, file lock).
    constexpr Access RO = Access::ReadOnly;
    constexpr Access RW = Access::ReadWrite;
    constexpr Guard CONTROLLED = Guard::Controlled;
    constexpr Guard OPEN = Guard::Open;

} // namespace

uint32_t sensor_code_value(const QString& code)
{
    // Padded with spaces or cut, so that exactly four characters are shifted in: "L13C" gives
    // 0x4C313343 and "AB" gives 0x41422020.
    const QByteArray ascii = code.toLatin1().leftJustified(4, ' ', true);
    uint32_t value = 0;
    for (const char c : ascii)
        value = (value << 8) | static_cast<uint8_t>(c);
    return value;
}

namespace {

    // The sensor's limits and the camera's memory as the program's sensor model and camera
    // arithmetic read them: the LUPA-1300 of the older generation, the Lince5M of the newer.
    QList<RegisterDecl> sensor_and_memory_registers(bool older)
    {
        // The memory start of 0x10000 units is 1 MiB, which a session also takes as the size of
        // its header. The sector count is 976,773,120, about 500 GB at 512 bytes a sector.
        return {
            row(0xA020, "largest_roi_width", RO, OPEN, older ? 1280u : 2560u),
            row(0xA024, "largest_roi_height", RO, OPEN, older ? 1024u : 2048u),
            row(0xC054, "smallest_roi_width", RO, OPEN, older ? 64u : 128u),
            row(0xC058, "smallest_roi_height", RO, OPEN, older ? 2u : 16u),
            // version 1.0.3 (major in bits 31-24, minor in 23-8, patch in 7-0); none on the older
            row(0xC7CC, "sensor_firmware_version", RO, OPEN, older ? 0u : 0x01000003u),
            // camera memory end and start in 16-byte units: 8 GiB, 32 GiB
            row(0xC010, "memory_end", RO, OPEN, older ? 0x20000000u : 0x80000000u),
            row(0xC01C, "memory_start", RO, OPEN, 0x00010000u),
            row(0xC020, "bit_mode", RW, CONTROLLED, 8),
            row(0xC7B4, "long_record_sectors", RO, OPEN, older ? 0u : 0x3A386000u),  // 500 GB medium
        };
    }

    // Every other register of the program's register-cache table, so that each is served (value 0
    // unless a row above or the configuration says otherwise): bootstrap texts read only, the
    // maker's registers writable under control.
    QList<RegisterDecl> cache_table_registers(const CameraConfig& setup)
    {
        // The gateway is copied when the table is made, whereas the address and the mask are read
        // from the identity by hooks.
        QList<RegisterDecl> rows {
            row(0x0044, "current_default_gateway", RO, OPEN, setup.identity.gateway),
            row(0x0048, "manufacturer_name", RO, OPEN, 0),
            row(0x0068, "model_name", RO, OPEN, 0),
            row(0x0088, "device_version", RO, OPEN, 0),
            row(0x00A8, "manufacturer_info", RO, OPEN, 0),
            row(0x00D8, "serial_number", RO, OPEN, 0),
            row(0x0200, "first_url", RO, OPEN, 0),
            row(0x0400, "second_url", RO, OPEN, 0),
        };
        // These rows share one name, so only the address tells them apart. Their 0 counts as a
        // present value: the stream's fallbacks apply to registers that do not exist, not to those
        // that hold 0.
        static constexpr uint32_t maker_registers[] = { 0xA004, 0xA028, 0xB800, 0xB804, 0xB814, 0xB818, 0xB824,
            0xC014, 0xC018, 0xC028, 0xC034, 0xC038, 0xC080, 0xC094, 0xC0F0, 0xC0F8, 0xC100, 0xC204, 0xC240, 0xC248,
            0xC290, 0xC298, 0xC2B4, 0xC2B8, 0xC380, 0xC590, 0xC7B0, 0xC7C4, 0xD300, 0xD304, 0xE81C, 0xE820, 0xE824,
            0xE82C, 0xE838, 0xE83C, 0xE914 };
        for (const uint32_t address : maker_registers)
            rows.append(row(address, "cached_register", RW, CONTROLLED, 0));
        return rows;
    }

} // namespace

QList<RegisterDecl> standard_registers(const CameraConfig& setup)
{
    const bool older = setup.identity.generation() == Generation::Older;
    // The lists are joined as they are and nothing here drops a duplicate, so a register given a
    // row of its own must not also stand in the maker's list above.
    return cache_table_registers(setup) + sensor_and_memory_registers(older) + QList<RegisterDecl> {
        // GigE Vision bootstrap registers
        row(0x0000, "version", RO, OPEN, 0x00010002),
        row(0x0004, "device_mode", RO, OPEN, 0x80000001),
        row(0x0008, "mac_high", RO, OPEN, 0, read_mac_high),
        row(0x000C, "mac_low", RO, OPEN, 0, read_mac_low),
        row(0x0024, "current_ip", RO, OPEN, 0, read_current_ip),
        row(0x0034, "current_subnet_mask", RO, OPEN, 0, read_current_mask),
        row(0x0934, "gvcp_capability", RO, OPEN, 0x00000001),
        row(REG_NETWORK_CONFIG, "network_interface_config", RW, OPEN,
            setup.identity.ip_config == IP_CONFIG_DHCP ? NETWORK_CONFIG_DHCP : 0u, nullptr, write_network_config),
        row(Z::GIGE_REG_HEARTBEAT_TIMEOUT, "heartbeat_timeout", RW, CONTROLLED, 3000, nullptr,
            write_heartbeat),
        row(Z::GIGE_REG_CCP, "control_channel_privilege", RW, OPEN, 0, read_privilege, write_privilege),
        row(Z::GIGE_REG_MC_PORT, "message_channel_port", RW, CONTROLLED, 0),
        row(Z::GIGE_REG_MC_ADDRESS, "message_channel_address", RW, CONTROLLED, 0),
        row(0x0D00, "stream_channel_port", RW, CONTROLLED, 0),
        row(0x0D04, "stream_channel_packet_size", RW, CONTROLLED, older ? 1500u : 9000u),
        row(0x0D08, "stream_channel_packet_delay", RW, CONTROLLED, 0),
        row(0x0D18, "stream_channel_destination", RW, CONTROLLED, 0),
        // the maker's registers
        row(0xA050, "autosave", RO, OPEN, 0),
        row(0xC064, "sensor_type", RO, OPEN, sensor_code_value(setup.sensor_code)),
        row(Z::GIGE_REG_LOCK, "file_access_lock", RW, OPEN, 0, read_file_lock, write_file_lock),
        // metadata update, written when an autosave cycle starts
        row(0xC28C, "update_metadata", RW, CONTROLLED, 0),
        row(0xD310, "camera_state_request", RW, CONTROLLED, 0),
        row(0xD314, "stream_control", RW, CONTROLLED, 0),
        row(0xE830, "largest_frame_rate", RO, OPEN, older ? 1000u : 2000u),
        row(0xE854, "camera_state", RO, OPEN, 1),
        row(0xE950, "fpga_version", RO, OPEN, setup.fpga_version),
    };
}

QList<MemoryBufferDecl> standard_buffers(const CameraConfig& setup)
{
    // The texts should fit the sizes given in bytes: the default ones take 46 of 52 and 13 of 16.
    return {
        MemoryBufferDecl {
            0xE948, QStringLiteral("bootloader_version"), 52, false, setup.bootloader_text.toUtf8() },
        MemoryBufferDecl { 0xE94C, QStringLiteral("sensor_version"), 16, false, setup.sensor_text.toUtf8() },
        // The path of the file a copy (stream mode 5) fetches, written by WRITEMEM.
        MemoryBufferDecl { 0xD318, QStringLiteral("stream_filepath"), 512, true, {} },
    };
}

CameraConfig standard_camera(Generation generation, uint32_t ip_host_order)
{
    // The last byte of the address is all that tells two cameras of a generation apart: ending in
    // 7 it gives the name "camera-7", the older serial number "21.0007.WD" and a last MAC byte of
    // 7. Addresses that differ only in the other bytes share all three.
    const uint8_t last = static_cast<uint8_t>(ip_host_order & 0xFF);
    const QString number = QStringLiteral("%1").arg(last, 4, 10, QLatin1Char('0'));
    CameraConfig setup;
    Identity& identity = setup.identity;
    identity.ip = ip_host_order;
    identity.mask = 0xFFFFFF00;
    identity.gateway = 0;
    // Six bytes, so index 5 below exists. The first byte, 02, marks the address as locally
    // administered.
    identity.mac = QByteArray::fromHex("025356000000");
    identity.mac[5] = static_cast<char>(last);
    identity.manufacturer = QStringLiteral("Selvane Imaging");
    identity.manufacturer_info = QStringLiteral("emulated camera");
    identity.user_name = QStringLiteral("camera-%1").arg(last);
    // Both default sensor codes end in "C", which the stream reads as a colour sensor.
    if (generation == Generation::Older) {
        identity.model = QStringLiteral("Pyrel WD-4K");
        identity.device_version = QStringLiteral("3.4.2");
        identity.serial_number = QStringLiteral("21.%1.WD").arg(number);
        setup.sensor_code = QStringLiteral("L13C");
        setup.fpga_version = 0x03040010;
        setup.bootloader_text = QStringLiteral("Bootloader 1.8.0 (WD series), built 2021-03-04");
        setup.sensor_text = QStringLiteral("LUX13HS rev C");
    } else {
        identity.model = QStringLiteral("Pyrel AX-8");
        identity.device_version = QStringLiteral("5.1.0");
        identity.serial_number = QStringLiteral("23.%1.AX").arg(number);
        setup.sensor_code = QStringLiteral("AL5C");
        setup.fpga_version = 0x05010020;
        setup.bootloader_text = QStringLiteral("Bootloader 2.2.1 (AX series), built 2023-06-12");
        setup.sensor_text = QStringLiteral("LINCE5M rev A");
    }
    return setup;
}

} // namespace emu
