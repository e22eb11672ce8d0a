/*
 * Turns the JSON description of a stream fault into a checked rule, then hands out the rules that
 * meet a given frame, transfer frame or pause request. from_json yields either a complete rule or
 * nothing plus a message in *error, which must not be null. A plan keeps its rules in one list, in
 * the order they were added, and divides them among three take functions: pause rules,
 * number-keyed rules and the rest. Taking changes the plan, because counts go down and used-up
 * rules are erased, so asking twice about the same event uses a rule twice.
 */
#include "StreamFaults.h"

#include "JsonNumbers.h"

#include <QJsonArray>

namespace emu {

namespace {

    struct ActionName {
        const char* name;
        StreamFaultAction action;
    };

    // Searched in both directions: from_json looks up by name, name() by action. An action without
    // a row could not be configured and would have an empty name.
    constexpr ActionName action_names[] = {
        { "drop", StreamFaultAction::Drop },
        { "repeat", StreamFaultAction::Repeat },
        { "reorder", StreamFaultAction::Reorder },
        { "corrupt", StreamFaultAction::Corrupt },
        { "corrupt_leader", StreamFaultAction::CorruptLeader },
        { "split", StreamFaultAction::Split },
        { "stall", StreamFaultAction::Stall },
        { "close", StreamFaultAction::Close },
        { "ignore_pause", StreamFaultAction::IgnorePause },
        { "content", StreamFaultAction::Content },
        { "skip", StreamFaultAction::Skip },
        { "repeat_frame", StreamFaultAction::RepeatFrame },
        { "stop_after", StreamFaultAction::StopAfter },
        { "resize", StreamFaultAction::Resize },
    };

    const QStringList content_kinds = { QStringLiteral("garbage"), QStringLiteral("truncated"), QStringLiteral("tiff"),
        QStringLiteral("png"), QStringLiteral("bmp") };

    // Takes a JSON number or a string; base 0 makes toInt honour the prefix, so "0x10" gives 16. A
    // number with a fraction gives 0, not nullopt, because toInt falls back to its default. Other
    // types and unreadable strings give nullopt.
    std::optional<int> json_int(const QJsonValue& value)
    {
        if (value.isDouble())
            return value.toInt();
        if (value.isString()) {
            bool ok = false;
            const int number = value.toString().toInt(&ok, 0);
            if (ok)
                return number;
        }
        return std::nullopt;
    }

} // namespace

QString StreamFaultRule::name() const
{
    for (const ActionName& row : action_names)
        if (row.action == action)
            return QLatin1StringView(row.name);
    return {};
}

std::optional<StreamFaultRule> StreamFaultRule::from_json(const QJsonObject& json, QString* error)
{
    StreamFaultRule rule;
    const QString action = json.value(QLatin1StringView("action")).toString();
    bool known = false;
    for (const ActionName& row : action_names)
        if (action == QLatin1StringView(row.name)) {
            rule.action = row.action;
            known = true;
        }
    if (!known) {
        *error = QStringLiteral("unknown stream fault action '%1'").arg(action);
        return std::nullopt;
    }
    if (json.contains(QLatin1StringView("frame"))) {
        const auto frame = json_u32(json.value(QLatin1StringView("frame")));
        if (!frame) {
            *error = QStringLiteral("stream fault: bad \"frame\"");
            return std::nullopt;
        }
        rule.frame = *frame;
    }
    // A number turns into an empty string here, so it passes both word tests and reaches json_int.
    // An absent key keeps packet 1, while an explicit null is an error.
    const QJsonValue packet = json.value(QLatin1StringView("packet"));
    if (packet.toString() == QLatin1StringView("trailer")) {
        rule.packet = TRAILER;
    } else if (packet.toString() == QLatin1StringView("leader")) {
        rule.packet = 0;
    } else if (!packet.isUndefined()) {
        const auto index = json_int(packet);
        if (!index || *index < TRAILER) {
            *error = QStringLiteral("stream fault: bad \"packet\"");
            return std::nullopt;
        }
        rule.packet = *index;
    }
    const QJsonValue step = json.value(QLatin1StringView("step"));
    if (!step.isUndefined() && !step.isBool()) {
        *error = QStringLiteral("stream fault: \"step\" is true or false");
        return std::nullopt;
    }
    if (step.isBool())
        rule.step = step.toBool();
    // An absent or unreadable count becomes 1, but 1.5 becomes 0 in json_int and is refused below.
    // The value -1 means endless because the take functions count down positive values only.
    rule.remaining = json_int(json.value(QLatin1StringView("count"))).value_or(1);
    if (rule.remaining == 0 || rule.remaining < -1) {
        *error = QStringLiteral("stream fault: \"count\" must be positive or -1");
        return std::nullopt;
    }
    for (const QJsonValue& chunk : json.value(QLatin1StringView("chunks")).toArray()) {
        // An entry that is not a whole number becomes 0 and so fails the same test as a size below
        // 1.
        const int size = chunk.toInt(0);
        if (size < 1) {
            *error = QStringLiteral("stream fault: chunk sizes must be positive");
            return std::nullopt;
        }
        rule.chunks << size;
    }
    rule.seed = json_u32(json.value(QLatin1StringView("seed"))).value_or(1);
    rule.stall_ms = json_int(json.value(QLatin1StringView("stall_ms"))).value_or(0);
    if (rule.action == StreamFaultAction::Stall && rule.stall_ms <= 0) {
        *error = QStringLiteral("stream fault: stall needs \"stall_ms\" > 0");
        return std::nullopt;
    }
    rule.offset = json_int(json.value(QLatin1StringView("offset"))).value_or(4);
    // The mask is cut to 8 bits before the test, so 0x100 counts as zero and is refused: xor with
    // 0 would leave the byte unchanged. The test runs for every action, not just corrupt.
    rule.xor_mask = static_cast<uint8_t>(json_int(json.value(QLatin1StringView("xor"))).value_or(0xFF));
    if (rule.offset < 0 || rule.xor_mask == 0) {
        *error = QStringLiteral("stream fault: bad \"offset\" or \"xor\"");
        return std::nullopt;
    }
    if (rule.keyed_by_number()) {
        const auto number = json_u32(json.value(QLatin1StringView("number")));
        if (!number) {
            *error = QStringLiteral("stream fault: %1 needs \"number\"").arg(action);
            return std::nullopt;
        }
        rule.number = *number;
        // Only skip and resize keep their count; for the other two number-keyed actions it is set
        // back to 1, so they end with their first match.
        if (rule.action != StreamFaultAction::Skip && rule.action != StreamFaultAction::Resize)
            rule.remaining = 1;
    }
    if (rule.action == StreamFaultAction::Content) {
        rule.kind = json.value(QLatin1StringView("kind")).toString();
        if (!content_kinds.contains(rule.kind)) {
            *error = QStringLiteral("stream fault: content needs \"kind\" (%1)").arg(content_kinds.join(QLatin1Char(' ')));
            return std::nullopt;
        }
    }
    if (rule.action == StreamFaultAction::Resize) {
        // Unlike content, resize may omit "kind": a missing or non-string value means truncated.
        rule.kind = json.value(QLatin1StringView("kind")).toString(QStringLiteral("truncated"));
        if (rule.kind != QLatin1StringView("truncated") && rule.kind != QLatin1StringView("roi")) {
            *error = QStringLiteral("stream fault: resize's \"kind\" is truncated or roi");
            return std::nullopt;
        }
        // An absent "bytes" leaves the optional empty, which differs from an explicit 0; a present
        // but unreadable one is an error.
        if (json.contains(QLatin1StringView("bytes"))) {
            rule.bytes = json_u32(json.value(QLatin1StringView("bytes")));
            if (!rule.bytes) {
                *error = QStringLiteral("stream fault: bad \"bytes\"");
                return std::nullopt;
            }
        }
        rule.width = json_int(json.value(QLatin1StringView("width"))).value_or(0);
        rule.height = json_int(json.value(QLatin1StringView("height"))).value_or(0);
        if (rule.width < 0 || rule.height < 0 || rule.width > 8192 || rule.height > 8192) {
            *error = QStringLiteral("stream fault: resize's \"width\" and \"height\" are 0..8192");
            return std::nullopt;
        }
    }
    return rule;
}

// Several rules can meet one frame, and they come back in plan order. Those keyed by number or for
// pause requests are passed over and keep their counts.
QList<StreamFaultRule> StreamFaultPlan::take_for_frame(uint64_t index, bool step)
{
    QList<StreamFaultRule> taken;
    for (auto it = rules.begin(); it != rules.end();) {
        if (it->action == StreamFaultAction::IgnorePause || it->keyed_by_number()
            || (it->frame && *it->frame != index) || !it->meets_step(step)) {
            ++it;
            continue;
        }
        // Copied before the countdown, so the caller's copy still counts this use in its
        // remaining.
        taken << *it;
        // A rule with a frame index goes at its first match, whatever its count. Otherwise a count
        // of 2 drops to 1 and the rule stays, and the next match drops it to 0 and erases it; -1
        // is left alone.
        if (it->frame || (it->remaining > 0 && --it->remaining == 0))
            it = rules.erase(it);
        else
            ++it;
    }
    return taken;
}

StreamFaultPlan::NumberFaults StreamFaultPlan::take_for_number(uint32_t number, uint64_t index, bool step)
{
    NumberFaults faults;
    for (auto it = rules.begin(); it != rules.end();) {
        // A rule not yet bound matches by number; once bound, it matches by recorded index alone.
        // With skip, number 5 and count 2, frame 5 at index 4 binds the rule to 4. A retry that
        // numbers the same frame 1 still meets it through index 4, and that second match uses it
        // up.
        const bool meets = it->keyed_by_number() && it->meets_step(step)
            && (it->bound_index ? *it->bound_index == index : it->number == number);
        if (!meets) {
            ++it;
            continue;
        }
        it->bound_index = index;
        // Flags from all matching rules add up, but there is room for one resize, so the last
        // matching one in the plan wins.
        faults.skip |= it->action == StreamFaultAction::Skip;
        faults.repeat |= it->action == StreamFaultAction::RepeatFrame;
        faults.stop_after |= it->action == StreamFaultAction::StopAfter;
        if (it->action == StreamFaultAction::Resize)
            faults.resize = *it;
        if (it->remaining > 0 && --it->remaining == 0)
            it = rules.erase(it);
        else
            ++it;
    }
    return faults;
}

bool StreamFaultPlan::take_ignore_pause()
{
    // Only the first pause rule is used per request, so a second one waits until the first is used
    // up.
    for (auto it = rules.begin(); it != rules.end(); ++it) {
        if (it->action != StreamFaultAction::IgnorePause)
            continue;
        // erase invalidates the iterator, which is harmless only because the function returns
        // without advancing it.
        if (it->remaining > 0 && --it->remaining == 0)
            rules.erase(it);
        return true;
    }
    return false;
}

} // namespace emu
