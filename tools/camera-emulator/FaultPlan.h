#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace emu {

// A fault switch: what to do to the acknowledge of the commands it matches.
//   drop       no acknowledge
//   delay      acknowledge after delay_ms (a late acknowledge)
//   status     acknowledge with this status; the command is not carried out
//   duplicate  acknowledge twice
//   from       acknowledge from another address (one the emulator may bind in its namespace)
//   short      READMEM: the acknowledge carries only the first `bytes` bytes of the data (0 too);
//              READREG: only the first `values` values, with status success (a device of another
//              make answers a register list so)
//   stale      READREG: the rule's address answers `value` wherever it stands in the list (a camera
//              that has not yet taken a write); counts one per read that holds it; with
//              until_event, it ends when the camera raises its event of the address
enum class FaultAction { Drop, Delay, Status, Duplicate, From, Short, Stale };

struct FaultRule {
    QString command = QStringLiteral("ANY"); // "READREG", "WRITEREG", ... or "ANY"
    std::optional<uint32_t> address; // first register/memory address of the command
    FaultAction action = FaultAction::Drop;
    int delay_ms = 0;
    uint16_t status = 0;
    QHostAddress from;
    int short_bytes = 0; // READREG: 4 bytes per value
    uint32_t value = 0; // stale: the value the address answers
    bool until_event = false; // stale: ends with the camera's next event of the address
    int remaining = -1; // how many more commands it applies to; -1 = always

    // {"command": "READREG", "address": "0xA000", "action": "drop", "count": 1, "delay_ms": 200,
    //  "status": "0x8006", "from": "10.77.0.13", "bytes": 100, "values": 1, "value": "0x5",
    //  "until_event": true}
    static std::optional<FaultRule> from_json(const QJsonObject& json, QString* error);
    QJsonObject to_json() const;
};

// The combined effect of every rule that matched one command.
struct FaultEffect {
    bool drop = false;
    int delay_ms = 0;
    std::optional<uint16_t> status;
    bool duplicate = false;
    QHostAddress from;
    std::optional<int> short_bytes;
    std::optional<QPair<uint32_t, uint32_t>> stale; // address, value it answers
    QStringList applied; // names of the actions, for the command log

    // A READREG answer (big-endian values in the order of `addresses`) with the stale value put in
    // every place of its address.
    void apply_stale(const QList<uint32_t>& addresses, QByteArray& payload) const;
};

class FaultPlan {
public:
    void add(const FaultRule& rule) { rules.append(rule); }
    void clear() { rules.clear(); }
    // The camera raised an event of this address: the stale rules that wait for it end.
    void event_raised(uint32_t address);
    // Matches the rules against a command, counts down the ones used, and returns what to do. Per
    // action the first matching rule (in the order added) is used. `read_addresses`: every address
    // of a READREG (a stale rule matches any of them; the others match the first).
    FaultEffect apply(
        const QString& command, std::optional<uint32_t> address, const QList<uint32_t>& read_addresses = {});

private:
    QList<FaultRule> rules;
};

} // namespace emu
