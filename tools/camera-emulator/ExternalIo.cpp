/*
 * Builds the register rows for external I/O and applies the signals that the control channel puts
 * on a camera's connectors. Writes to the six function controls share one table, which says where
 * each keeps its channel field and when it counts as on; value_valid judges the bits first, then
 * check_channel judges the use of channels. The period and activity registers hold no value of
 * their own: read hooks work them out from the control registers and the input rates. input()
 * changes those rates, while edge() reads the controls to decide whether one edge triggers or arms
 * the recorder.
 */
#include "ExternalIo.h"

#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "Recorder.h"
#include "ZcpConstants.h"

#include <cmath>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    constexpr uint32_t STATE_LIVE = 1;
    constexpr uint32_t STATE_ARMED = 2;
    constexpr uint32_t REG_IO_OPTIONS = 0xA03C;
    constexpr uint32_t UNSAVED_RECORDINGS = 3;
    constexpr uint32_t DISCARD_UNSAVED = 0x2;
    constexpr uint32_t CLOCK_HZ = 125000000;
    constexpr uint32_t CHANNELS = 3;

    // One I/O function: its control register, where its one-hot channel field starts, whether a
    // value switches it on, and whether it drives its channel.
    struct Function {
        uint32_t reg;
        // Bit position of the three-bit channel field. Trigger in has it at bit 4, so 0x21 there
        // means on (bit 0) with field 2, which is channel 1.
        int channel_shift;
        bool output;
        bool (*on)(uint32_t value);
    };

    bool bit0(uint32_t value)
    {
        return (value & 1u) != 0;
    }
    // The whole low nibble has to equal 1 here, so a nibble of 3 is not on, although bit0 would
    // accept it.
    bool sync_in_on(uint32_t value)
    {
        return (value & 0xFu) == 1;
    }

    // check_channel and read_io_activity walk this whole table, so a function without a row would
    // hold no channel against the others and show no activity. write_function also refuses a
    // register that has no row.
    constexpr Function functions[] = {
        { REG_TRIGGER_IN_CONTROL, 4, false, bit0 },
        { REG_ARM_IN_CONTROL, 4, false, bit0 },
        { REG_SYNC_IN_CONTROL, 16, false, sync_in_on },
        { REG_TRIGGER_OUT_CONTROL, 8, true, bit0 },
        { REG_SYNC_OUT_CONTROL, 16, true, bit0 },
        { REG_ARM_OUT_CONTROL, 16, true, bit0 },
    };

    // Gives null for a register without a row. read_sync_in_period and edge() dereference the
    // result unchecked, which holds only while sync in, trigger in and arm in keep their rows.
    const Function* function_of(uint32_t reg)
    {
        for (const Function& f : functions)
            if (f.reg == reg)
                return &f;
        return nullptr;
    }

    // A missing map or an unset register reads as 0. Both on tests take 0 as off, so such a
    // function never holds a channel.
    uint32_t stored(const RegisterContext& context, uint32_t address)
    {
        return context.registers ? context.registers->stored(address).value_or(0) : 0;
    }

    bool older(const RegisterContext& context)
    {
        return context.identity.generation() == Generation::Older;
    }

    // The channel of a one-hot field: 0..2, -1 for 0, -2 when more than one bit is set.
    int channel_of(uint32_t field)
    {
        switch (field) {
        case 0:
            return -1;
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        default:
            return -2;
        }
    }

    // Shifts the field down and masks it to three bits: sync out 0x40001 gives field 4, channel 2.
    // The result may be -1 or -2, so callers must test it before using it as an index or a shift.
    int held_channel(const Function& f, uint32_t value)
    {
        return channel_of((value >> f.channel_shift) & 7u);
    }

    // The channel rules every function shares; the value's own bits are checked by its register.
    uint16_t check_channel(const RegisterContext& context, const Function& f, uint32_t value)
    {
        const int channel = held_channel(f, value);
        // More than one channel bit is refused even for a function that is off, since this test
        // comes before the on test.
        if (channel == -2)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        // The older generation has no channel choice, so only an empty field passes, and the
        // search for conflicts below does not apply to it.
        if (older(context))
            return channel == -1 ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
        // A function that is off may name a channel another one holds: trigger in 0x10 is stored
        // while arm in is 0x11. The conflict is found only when a write switches it on.
        if (!f.on(value))
            return Z::GEV_STATUS_SUCCESS;
        if (channel < 0)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        // Inputs and outputs compete for the same channels. With arm in at 0x11 (on, channel 0),
        // writing 0x11 to trigger in is refused, while 0x21 (channel 1) passes if no other
        // function that is on holds that channel.
        for (const Function& other : functions) {
            // The register still holds its former value during the check. Without this skip,
            // rewriting a function that is already on would clash with itself.
            if (other.reg == f.reg)
                continue;
            const uint32_t theirs = stored(context, other.reg);
            if (other.on(theirs) && held_channel(other, theirs) == channel)
                return Z::GEV_STATUS_INVALID_PARAMETER;
        }
        return Z::GEV_STATUS_SUCCESS;
    }

    // The output word's low byte of arm out and trigger out: bit 0 on, bit 1 pass-through, bits 4-7
    // the code (1 high, 2 low with a pulse; 3 inverted, 4 not inverted passed through).
    bool output_byte_valid(uint32_t value)
    {
        if (value & 0x0Cu)
            return false;
        const uint32_t code = (value >> 4) & 0xFu;
        // The pass-through bit selects which pair of codes is legal: 0x11 (pulse, high) and 0x33
        // (passed through, inverted) pass, 0x13 does not. Code 0 is in neither pair, so a byte of
        // 0 fails here.
        return (value & 2u) ? (code == 3 || code == 4) : (code == 1 || code == 2);
    }

    // Sync out: bits 1-3 mode 2 (per second) or 4 (per frame) with active high or low, or 6
    // (passed through) inverted or not; bits 8-15 a duty cycle of at most 99.
    bool sync_out_valid(uint32_t value)
    {
        // The mode is masked in place and not shifted down, so 2, 4 and 6 are values of bits 1-3
        // as they stand. Example: 0x3211 has mode 0 and fails, 0x3213 has mode 2, shape 0x10 and
        // duty 0x32 = 50 and passes.
        const uint32_t mode = value & 0x0Eu;
        const uint32_t shape = value & 0xF0u;
        const uint32_t duty = (value >> 8) & 0xFFu;
        if (duty > 99)
            return false;
        if (mode == 0 && shape == 0)
            return true;
        if (mode == 2 || mode == 4)
            return shape == 0x10 || shape == 0x20;
        if (mode == 6)
            return shape == 0x40 || shape == 0x80;
        return false;
    }

    // Judges a value by its own bits only; the channel field may have any pattern here because
    // check_channel looks at it next. A register without a case is refused.
    bool value_valid(uint32_t reg, uint32_t value)
    {
        switch (reg) {
        case REG_TRIGGER_IN_CONTROL:
        case REG_ARM_IN_CONTROL:
            return (value & ~0x71u) == 0;
        case REG_SYNC_IN_CONTROL:
            // The mask lets the whole low nibble through, so the second test is needed to limit it
            // to 0 or 1.
            return (value & ~0x70F1Fu) == 0 && (value & 0xFu) <= 1;
        case REG_SYNC_OUT_CONTROL:
            return (value & ~0x7FFFFu) == 0 && sync_out_valid(value);
        case REG_ARM_OUT_CONTROL:
            // Plain 0 needs its own test, because output_byte_valid refuses a low byte without a
            // code. For the same reason an arm out that is off but names a channel, such as
            // 0x10000, is refused.
            return value == 0 || ((value & ~0x7FFFFu) == 0 && output_byte_valid(value));
        case REG_TRIGGER_OUT_CONTROL:
            return value == 0
                || ((value & ~0x3FFF07FFu) == 0 && (value & 0xF800u) == 0 && output_byte_valid(value));
        default:
            return false;
        }
    }

    // The common path of the six control registers. The slot is assigned only after both checks
    // succeed, so a refused write leaves the former setting in force.
    uint16_t write_function(const RegisterContext& context, uint32_t reg, uint32_t value, uint32_t& slot)
    {
        const Function* f = function_of(reg);
        if (!f || !value_valid(reg, value))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        const uint16_t status = check_channel(context, *f, value);
        if (status == Z::GEV_STATUS_SUCCESS)
            slot = value;
        return status;
    }

    template <uint32_t Reg>
    uint16_t write_control(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        // The write hook is not told which register it serves, so the address is a template
        // argument and each control register gets its own instance.
        return write_function(context, Reg, value, slot);
    }

    // The trigger-in and sync-in edges: 1 rising, 0 falling.
    uint16_t write_edge(const RegisterContext&, uint32_t value, uint32_t& slot)
    {
        if (value > 1)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Arm-in signal type: bit 0 edge (else level), bit 1 rising or high (else falling or low).
    uint16_t write_arm_in_signal(const RegisterContext&, uint32_t value, uint32_t& slot)
    {
        if (value > 3)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // The master's pulse rate a sync input expects.
    uint16_t write_master_rate(const RegisterContext&, uint32_t value, uint32_t& slot)
    {
        // Unlike the controls, 0 is refused here although it is the value the register starts
        // with, so a rate once written cannot be set back to 0.
        if (value < 20 || value > 250000)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // The three rate registers lie 4 bytes apart from channel 0 upwards. The channel must be 0 to
    // 2: a negative one would wrap to an address outside them.
    uint32_t input_rate(const RegisterMap& registers, int channel)
    {
        return registers.stored(REG_EMULATOR_INPUT_RATE + 4u * static_cast<uint32_t>(channel)).value_or(0);
    }

    // The period the sync input measures, in 125 MHz ticks less one: 0 without sync in on the
    // channel or without pulses there.
    uint32_t read_sync_in_period(const RegisterContext& context, uint32_t)
    {
        if (!context.registers)
            return 0;
        const uint32_t control = stored(context, REG_SYNC_IN_CONTROL);
        if (!sync_in_on(control))
            return 0;
        const Function& sync_in = *function_of(REG_SYNC_IN_CONTROL);
        // The older generation never stores channel bits, so held_channel would give -1 there; its
        // single input is channel 0.
        const int channel = older(context) ? 0 : held_channel(sync_in, control);
        if (channel < 0)
            return 0;
        const uint32_t rate = input_rate(*context.registers, channel);
        // Also guards the division below, as 0 stands for no signal.
        if (rate == 0)
            return 0;
        // The division is done in double and rounded: 30000 Hz gives 4166.67, so 4167 ticks and a
        // register value of 4166. input() caps the rate at half the clock, where the ratio is 2
        // and the result 1, so a present signal never reads as 0.
        return static_cast<uint32_t>(std::llround(double(CLOCK_HZ) / rate)) - 1u;
    }

    // Bit 8 + c while channel c has a signal on its input or an enabled output drives it.
    uint32_t read_io_activity(const RegisterContext& context, uint32_t)
    {
        if (!context.registers)
            return 0;
        uint32_t activity = 0;
        // Input activity depends on the rate alone, whether or not a function listens there. A
        // rate on channel 1 sets bit 9, 0x200.
        for (uint32_t c = 0; c < CHANNELS; ++c)
            if (input_rate(*context.registers, static_cast<int>(c)) != 0)
                activity |= 1u << (8 + c);
        for (const Function& f : functions) {
            const uint32_t value = stored(context, f.reg);
            // Inputs are skipped because enabling one puts no signal on the connector; they show
            // up only through the rate loop above.
            if (!f.output || !f.on(value))
                continue;
            const int channel = older(context) ? 0 : held_channel(f, value);
            if (channel >= 0)
                activity |= 1u << (8 + channel);
        }
        return activity;
    }

    // Row for a setting that clients write and on_write checks. There is no read hook, so only the
    // write path has logic.
    RegisterDecl setting(uint32_t address, const char* name, uint32_t value, WriteHook on_write)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadWrite, Guard::Controlled, value,
            nullptr, on_write };
    }

    // Row for a value on_read works out. The 0 is a placeholder, and there is no write hook
    // because the row is read-only.
    RegisterDecl computed(uint32_t address, const char* name, ReadHook on_read)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadOnly, Guard::Open, 0, on_read,
            nullptr };
    }

    // Returns the channel a request means, or sets error and returns nothing. The older generation
    // answers 0 before the field is looked at, so a missing or wrong channel is no error there.
    std::optional<int> channel_of_request(EmulatedCamera* camera, const QJsonObject& request, QString* error)
    {
        if (camera->identity().generation() == Generation::Older)
            return 0;
        const auto channel = json_u32(request.value(QLatin1StringView("channel")));
        if (!channel || *channel >= CHANNELS) {
            *error = QStringLiteral("\"channel\" is 0, 1 or 2");
            return std::nullopt;
        }
        return static_cast<int>(*channel);
    }

} // namespace

QList<RegisterDecl> external_io_registers(const CameraConfig&)
{
    QList<RegisterDecl> rows {
        setting(REG_SYNC_MASTER_RATE, "sync_master_rate", 0, write_master_rate),
        // the long-record data-rate limit, bytes per second
        RegisterDecl { REG_LTR_DATA_RATE, QStringLiteral("ltr_data_rate"), Access::ReadWrite,
            Guard::Controlled, 180000000u, nullptr, nullptr },
        computed(REG_SYNC_IN_PERIOD, "sync_in_period", read_sync_in_period),
        computed(REG_IO_ACTIVITY, "io_activity", read_io_activity),
        setting(REG_SYNC_IN_CONTROL, "sync_in_control", 0, write_control<REG_SYNC_IN_CONTROL>),
        setting(REG_SYNC_OUT_CONTROL, "sync_out_control", 0, write_control<REG_SYNC_OUT_CONTROL>),
        setting(REG_SYNC_IN_EDGE, "sync_in_edge", 0, write_edge),
        setting(REG_TRIGGER_IN_EDGE, "trigger_in_edge", 0, write_edge),
        setting(REG_TRIGGER_IN_CONTROL, "trigger_in_control", 0, write_control<REG_TRIGGER_IN_CONTROL>),
        setting(REG_ARM_IN_CONTROL, "arm_in_control", 0, write_control<REG_ARM_IN_CONTROL>),
        setting(REG_ARM_IN_SIGNAL, "arm_in_signal", 0, write_arm_in_signal),
        setting(REG_ARM_OUT_CONTROL, "arm_out_control", 0, write_control<REG_ARM_OUT_CONTROL>),
        setting(REG_TRIGGER_OUT_CONTROL, "trigger_out_control", 0, write_control<REG_TRIGGER_OUT_CONTROL>),
    };
    // These rows are read-only to clients, while input() sets them through the camera. All three
    // share one name, so only the address tells the channels apart.
    for (uint32_t c = 0; c < CHANNELS; ++c)
        rows.append(RegisterDecl { REG_EMULATOR_INPUT_RATE + 4 * c, QStringLiteral("emulator_input_rate"),
            Access::ReadOnly, Guard::Open, 0, nullptr, nullptr });
    return rows;
}

namespace external_io {

    std::optional<QString> input(EmulatedCamera* camera, const QJsonObject& request, QJsonObject& reply)
    {
        QString error;
        const auto channel = channel_of_request(camera, request, &error);
        if (!channel)
            return error;
        const auto rate = json_u32(request.value(QLatin1StringView("rate_hz")));
        // The cap of 62500000 Hz keeps the measured period at 1 tick or more; at the full clock
        // rate it would be 0, which means no signal.
        if (!rate || *rate > CLOCK_HZ / 2)
            return QStringLiteral("\"rate_hz\" is 0 (no signal) .. %1").arg(CLOCK_HZ / 2);
        // The rate is stored before the reply is built, because the period and activity hooks take
        // it from this register.
        camera->set_register_quietly(REG_EMULATOR_INPUT_RATE + 4u * static_cast<uint32_t>(*channel), *rate);
        reply.insert(QStringLiteral("sync_in_period"),
            hex_text(camera->register_value(REG_SYNC_IN_PERIOD).value_or(0)));
        reply.insert(
            QStringLiteral("io_activity"), hex_text(camera->register_value(REG_IO_ACTIVITY).value_or(0)));
        return std::nullopt;
    }

    std::optional<QString> edge(
        EmulatedCamera* camera, const QJsonObject& request, CommandLog& log, QJsonObject& reply)
    {
        QString error;
        const bool is_older = camera->identity().generation() == Generation::Older;
        const auto channel = channel_of_request(camera, request, &error);
        if (!channel)
            return error;
        const QString edge_name = request.value(QLatin1StringView("edge")).toString();
        if (edge_name != QLatin1StringView("rising") && edge_name != QLatin1StringView("falling"))
            return QStringLiteral("\"edge\" is \"rising\" or \"falling\"");
        const bool rising = edge_name == QLatin1StringView("rising");
        const auto reg = [camera](uint32_t address) { return camera->register_value(address).value_or(0); };
        const auto listens = [&](uint32_t control) {
            const uint32_t value = reg(control);
            // On the older generation being on is enough, as no channel bit can be stored there to
            // compare with. On the newer one, an edge on a channel the function does not hold is
            // ignored.
            return bit0(value) && (is_older || held_channel(*function_of(control), value) == *channel);
        };
        // Read once, before anything acts, so one edge can arm or trigger but never do both.
        const uint32_t state = reg(REG_CAMERA_STATE);
        QString action = QStringLiteral("none");
        // All three conditions belong to the trigger case: if trigger in listens but the camera is
        // not armed, the edge can still reach the arm case below. If the recorder refuses the
        // trigger, the action stays "none".
        if (listens(REG_TRIGGER_IN_CONTROL) && bit0(reg(REG_TRIGGER_IN_EDGE)) == rising
            && state == STATE_ARMED) {
            Recorder* recorder = Recorder::of(camera);
            if (recorder && recorder->trigger())
                action = QStringLiteral("triggered");
        } else if (listens(REG_ARM_IN_CONTROL) && state == STATE_LIVE) {
            // edge type: the edge bit 1 names; level type: the input going low
            const uint32_t signal = reg(REG_ARM_IN_SIGNAL);
            // Only a signal value of 3 (edge type, rising) wants a rising edge. 1 wants a falling
            // edge, and the level types 0 and 2 are both served by a falling one.
            const bool wanted_rising = (signal & 1u) && (signal & 2u);
            // Unsaved recordings block arming unless the discard bit is set in the I/O options.
            // The action then says so, which lets a client tell this case from an edge that
            // nothing listens to.
            const bool held_back
                = reg(REG_RECORDING_STATUS) == UNSAVED_RECORDINGS && !(reg(REG_IO_OPTIONS) & DISCARD_UNSAVED);
            Recorder* recorder = Recorder::of(camera);
            if (rising == wanted_rising && held_back)
                action = QStringLiteral("unsaved recordings kept");
            else if (rising == wanted_rising && recorder && recorder->arm_by_input())
                action = QStringLiteral("armed");
        }
        // Written for every accepted edge, also when the action is "none"; requests with a bad
        // channel or edge name returned earlier and leave no line.
        log.write({ { QStringLiteral("kind"), QStringLiteral("io") },
            { QStringLiteral("camera"), camera->address().toString() },
            { QStringLiteral("channel"), *channel }, { QStringLiteral("edge"), edge_name },
            { QStringLiteral("action"), action } });
        reply.insert(QStringLiteral("action"), action);
        return std::nullopt;
    }

} // namespace external_io

} // namespace emu
