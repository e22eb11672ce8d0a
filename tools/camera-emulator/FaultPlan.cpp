/*
 * Turns JSON fault rules into changes to the emulator's acknowledges. from_json validates a rule,
 * the plan keeps the rules in order, and apply matches them against one command and merges those
 * that fit into a single FaultEffect. The counters live in the rules themselves, so each apply
 * call uses them up and must be made once per command. apply only describes the stale value;
 * apply_stale writes it into the answer once the payload exists.
 */
#include "FaultPlan.h"

#include "JsonNumbers.h"

#include <QtEndian>

namespace emu {

namespace {

    struct ActionName {
        FaultAction action;
        const char* name;
    };
    // Used in both directions, by from_json to parse and by name_of to print, so an action needs a
    // row here to be accepted and to be named in the log.
    constexpr ActionName action_names[]
        = { { FaultAction::Drop, "drop" }, { FaultAction::Delay, "delay" }, { FaultAction::Status, "status" },
              { FaultAction::Duplicate, "duplicate" }, { FaultAction::From, "from" }, { FaultAction::Short, "short" },
              { FaultAction::Stale, "stale" } };

    QString name_of(FaultAction action)
    {
        for (const ActionName& entry : action_names)
            if (entry.action == action)
                return QLatin1StringView(entry.name);
        return {};
    }

} // namespace

std::optional<FaultRule> FaultRule::from_json(const QJsonObject& json, QString* error)
{
    FaultRule rule;
    rule.command = json.value(QLatin1StringView("command")).toString(QStringLiteral("ANY")).toUpper();
    const QString action = json.value(QLatin1StringView("action")).toString();
    bool known = false;
    for (const ActionName& entry : action_names) {
        if (action == QLatin1StringView(entry.name)) {
            rule.action = entry.action;
            known = true;
        }
    }
    // Second spelling of "delay". The rule does not remember it, so to_json and the log show
    // "delay".
    if (action == QLatin1StringView("late")) {
        rule.action = FaultAction::Delay;
        known = true;
    }
    if (!known) {
        *error = QStringLiteral("unknown fault action '%1'").arg(action);
        return std::nullopt;
    }
    if (json.contains(QLatin1StringView("address"))) {
        const auto address = json_u32(json.value(QLatin1StringView("address")));
        if (!address) {
            *error = QStringLiteral("fault address is not a number");
            return std::nullopt;
        }
        rule.address = address;
    }
    rule.delay_ms = json.value(QLatin1StringView("delay_ms")).toInt(0);
    rule.status = static_cast<uint16_t>(json_u32(json.value(QLatin1StringView("status"))).value_or(0x8FFF));
    // Without a count the rule has no limit. apply counts down only positive values, so a negative
    // one never reaches 0, while a count of 0 makes a rule that never applies.
    rule.remaining = json.value(QLatin1StringView("count")).toInt(-1);
    rule.short_bytes = std::max(0, json.value(QLatin1StringView("bytes")).toInt(0));
    // When both are given, "values" replaces "bytes": 3 values become 12 bytes. Negative numbers
    // are raised to 0, which asks for an empty answer.
    if (json.contains(QLatin1StringView("values")))
        rule.short_bytes = 4 * std::max(0, json.value(QLatin1StringView("values")).toInt(0));
    if (rule.action == FaultAction::Stale) {
        const auto value = json_u32(json.value(QLatin1StringView("value")));
        // apply dereferences the address of a stale rule without a test, so a rule without one
        // must not get past this point.
        if (!value || !rule.address || rule.command != QLatin1StringView("READREG")) {
            *error = QStringLiteral("fault 'stale' needs command READREG, an address and a value");
            return std::nullopt;
        }
        rule.value = *value;
        rule.until_event = json.value(QLatin1StringView("until_event")).toBool(false);
    }
    if (rule.action == FaultAction::From) {
        rule.from = QHostAddress(json.value(QLatin1StringView("from")).toString());
        // Text that does not parse has no IPv4 protocol either, so this one test refuses both a
        // malformed address and an IPv6 one.
        if (rule.from.protocol() != QAbstractSocket::IPv4Protocol) {
            *error = QStringLiteral("fault 'from' needs an IPv4 address");
            return std::nullopt;
        }
    }
    return rule;
}

QJsonObject FaultRule::to_json() const
{
    // The count is what is left now, not what was first asked for. Delay, status and the other
    // parameters are not included, so from_json cannot rebuild the rule from this.
    QJsonObject json { { QStringLiteral("command"), command }, { QStringLiteral("action"), name_of(action) },
        { QStringLiteral("count"), remaining } };
    if (address)
        json.insert(QStringLiteral("address"), hex_text(*address));
    return json;
}

void FaultEffect::apply_stale(const QList<uint32_t>& addresses, QByteArray& payload) const
{
    if (!stale)
        return;
    // The second condition stops at the last whole value in the payload: with three addresses and
    // 8 bytes only the first two are looked at, so a shortened answer is not overrun. The loop
    // runs on after a hit because an address may be listed more than once.
    for (qsizetype i = 0; i < addresses.size() && 4 * (i + 1) <= payload.size(); ++i)
        if (addresses[i] == stale->first)
            qToBigEndian(stale->second, payload.data() + 4 * i);
}

void FaultPlan::event_raised(uint32_t address)
{
    // The rule stays in the list with its count at 0, which apply skips; only clear() removes it.
    for (FaultRule& rule : rules)
        if (rule.action == FaultAction::Stale && rule.until_event && rule.address == address)
            rule.remaining = 0;
}

FaultEffect FaultPlan::apply(
    const QString& command, std::optional<uint32_t> address, const QList<uint32_t>& read_addresses)
{
    FaultEffect effect;
    QList<FaultAction> taken;
    for (FaultRule& rule : rules) {
        // Rules are used in the order they were added: of several rules with the same action, the
        // first one that still applies serves this command, the others wait for the next ones.
        if (rule.remaining == 0 || taken.contains(rule.action))
            continue;
        if (rule.command != QLatin1StringView("ANY") && rule.command != command)
            continue;
        if (rule.action == FaultAction::Stale) {
            // A stale rule may match anywhere in the read list, so it is compared with all
            // addresses and not just the first. If the list is empty, it does not match and its
            // count is not touched.
            if (!read_addresses.contains(*rule.address))
                continue;
        } else if (rule.address && rule.address != address) {
            continue;
        }
        // Only a rule that passed every test above is counted down, so commands that do not match
        // use nothing up.
        if (rule.remaining > 0)
            --rule.remaining;
        taken << rule.action;
        effect.applied << name_of(rule.action);
        switch (rule.action) {
        case FaultAction::Drop:
            effect.drop = true;
            break;
        case FaultAction::Delay:
            // The effect starts at 0, so a negative delay in a rule ends up as no delay.
            effect.delay_ms = std::max(effect.delay_ms, rule.delay_ms);
            break;
        case FaultAction::Status:
            effect.status = rule.status;
            break;
        case FaultAction::Duplicate:
            effect.duplicate = true;
            break;
        case FaultAction::From:
            effect.from = rule.from;
            break;
        case FaultAction::Short:
            effect.short_bytes = rule.short_bytes;
            break;
        case FaultAction::Stale:
            effect.stale = qMakePair(*rule.address, rule.value);
            break;
        }
    }
    return effect;
}

} // namespace emu
