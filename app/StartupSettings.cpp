/*
 * Builds the process-wide start-up record in layers: built-in defaults, then the stored
 * preferences, then the command line, then two corrections of the buffer counts.
 * read_startup_settings runs these steps in that order, and a later layer overrides an earlier
 * one. The steps in the STARTUP namespace work on a record passed in, so they need neither the
 * store nor the global. Other code reads the result through StartupSettings::get, which holds
 * plain defaults until the read has run.
 */
#include "StartupSettings.h"

#include <QCoreApplication>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

StartupSettings g_startup_settings;

constexpr auto kPreferencesGroup = "Preferences";

// An option value read as a base-10 32-bit integer: text that is no number reads as 0, a number
// beyond the 32-bit signed range is out of range.
struct OptionValue {
    int number = 0;
    bool out_of_range = false;
};

// Leading digits are enough: "12abc" reads as 12, while "abc" and an empty text leave end at the
// start and read as 0. Both checks for range are needed, because strtoll reports ERANGE only
// beyond 64 bits, whereas 3000000000 fits there but not in an int.
OptionValue parse_value(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(bytes.constData(), &end, 10);
    if (end == bytes.constData())
        return {};
    if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return {0, true};
    return {static_cast<int>(value), false};
}

enum class Rule { Net, Backoff, Log };

// Applies one valued option. index points at the option; it is advanced past a next argument
// that the rule uses up.
void apply_valued_option(StartupSettings& settings, Rule rule, const QStringList& args, qsizetype& index)
{
    const QString& arg = args.at(index);
    const qsizetype equals = arg.indexOf(u'=');
    if (equals >= 0) {
        const OptionValue value = parse_value(arg.mid(equals + 1));
        switch (rule) {
        case Rule::Net:
            // With "=", the value belongs to this argument and index stays put. "--net=25" gives
            // 25, while "--net=5", "--net=abc" and an out-of-range number give 10.
            settings.network_bufs = (!value.out_of_range && value.number > 9) ? value.number : 10;
            break;
        case Rule::Backoff:
            settings.backoff_bufs = value.out_of_range ? 0 : value.number;
            break;
        case Rule::Log:
            settings.log_level = value.out_of_range ? 0 : (value.number < 0 ? 1 : value.number);
            break;
        }
        return;
    }

    // The value is the next argument; at the end of the list there is none and the value reads
    // as a non-number.
    const bool has_next = index + 1 < args.size();
    const OptionValue value = has_next ? parse_value(args.at(index + 1)) : OptionValue{};
    bool use_up = false;
    switch (rule) {
    case Rule::Net:
        if (value.out_of_range) {
            settings.network_bufs = 10;
        } else {
            // Only a positive number is taken as this option's value. In "--net --stats" the next
            // argument reads as 0, so the count becomes 10 and "--stats" is still handled by the
            // walk. "--net 5" uses up the 5 although the count becomes 10.
            use_up = value.number > 0;
            settings.network_bufs = value.number > 9 ? value.number : 10;
        }
        break;
    case Rule::Backoff:
        if (value.out_of_range) {
            settings.backoff_bufs = 0;
        } else {
            use_up = value.number > 0;
            settings.backoff_bufs = value.number;
        }
        break;
    case Rule::Log:
        if (value.out_of_range) {
            settings.log_level = 0;
            // Unlike the two buffer rules, the log rule uses up its next argument unless the
            // number is negative. Text that is no number counts as level 0 and is used up as well,
            // so in "--log --stats" the second option is not applied.
            use_up = true;
        } else if (value.number < 0) {
            settings.log_level = 1;
        } else {
            settings.log_level = value.number;
            use_up = true;
        }
        break;
    }
    // has_next matters for the log rule, which sets use_up even when the option is the last
    // argument.
    if (use_up && has_next)
        ++index;
}

bool is_either(const QString& arg, const char* long_form, const char* short_form)
{
    return arg.compare(QLatin1String(long_form), Qt::CaseInsensitive) == 0 ||
           arg.compare(QLatin1String(short_form), Qt::CaseInsensitive) == 0;
}

bool starts_with(const QString& arg, const char* form, Qt::CaseSensitivity cs)
{
    return arg.startsWith(QLatin1String(form), cs);
}

}  // namespace

const StartupSettings& StartupSettings::get()
{
    return g_startup_settings;
}

namespace STARTUP {

// Flags must match in full, but valued options and the local option match by their beginning,
// which lets "--net=25" and "-n25" through; the latter has no "=" and looks to the next argument
// for its number. Case is ignored except for "-l" and "-L", which are the log and local options.
// Unknown arguments are skipped, and a repeated valued option overrides the earlier one.
bool apply_command_line(StartupSettings& settings, const QStringList& args)
{
    bool touch_given = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (is_either(arg, "--factory", "-f")) {
            settings.factory_enable = true;
        } else if (is_either(arg, "--touch", "-t")) {
            settings.touch_enabled = true;
            touch_given = true;
        } else if (is_either(arg, "--multi", "-m")) {
            settings.multi_instance = true;
        } else if (is_either(arg, "--stats", "-s")) {
            settings.save_stats = true;
        } else if (is_either(arg, "--restart", "-r")) {
            settings.restart = true;
        } else if (starts_with(arg, "--net", Qt::CaseInsensitive) || starts_with(arg, "-n", Qt::CaseInsensitive)) {
            apply_valued_option(settings, Rule::Net, args, i);
        } else if (starts_with(arg, "--backoff", Qt::CaseInsensitive) || starts_with(arg, "-b", Qt::CaseInsensitive)) {
            apply_valued_option(settings, Rule::Backoff, args, i);
        } else if (starts_with(arg, "--log", Qt::CaseInsensitive) || starts_with(arg, "-l", Qt::CaseSensitive)) {
            apply_valued_option(settings, Rule::Log, args, i);
        } else if (starts_with(arg, "--local", Qt::CaseInsensitive) || starts_with(arg, "-L", Qt::CaseSensitive)) {
            settings.local = true;
        }
    }
    return touch_given;
}

void apply_backoff_rule(StartupSettings& settings)
{
    // A back-off of 30 with 20 blocks becomes 10; a back-off equal to the block count is left
    // alone here.
    if (settings.backoff_bufs > settings.network_bufs)
        settings.backoff_bufs = settings.network_bufs / 2;
}

void constrain_pool_values(StartupSettings& settings)
{
    if (settings.network_bufs < 0) {
        settings.pool_value_notes << QStringLiteral("network_bufs %1 is negative; using 10.").arg(settings.network_bufs);
        settings.network_bufs = 10;
    } else if (settings.network_bufs > kMaxNetworkBufs) {
        settings.pool_value_notes << QStringLiteral("network_bufs %1 is above the image pool's maximum of %2 blocks; using %2.")
                                         .arg(settings.network_bufs)
                                         .arg(kMaxNetworkBufs);
        settings.network_bufs = kMaxNetworkBufs;
    }
    if (settings.backoff_bufs < 0) {
        settings.pool_value_notes << QStringLiteral("backoff_bufs %1 is negative; using 0.").arg(settings.backoff_bufs);
        settings.backoff_bufs = 0;
    }
    // The pool allocates at least kPoolMinimumBlocks and refuses a back-off that is not below the
    // block count it allocates.
    const int pool_blocks = std::max(settings.network_bufs, kPoolMinimumBlocks);
    // This still catches what apply_backoff_rule lets through. With 60 blocks and a back-off of 60
    // the result is 30. With 100 blocks and a back-off of 90, the blocks were first cut to 80, so
    // the back-off becomes 40. With 20 blocks and a back-off of 20 nothing changes, as the pool
    // has 40 blocks.
    if (settings.backoff_bufs >= pool_blocks) {
        const int backoff = settings.network_bufs / 2;
        settings.pool_value_notes << QStringLiteral("backoff_bufs %1 is not below the image pool's %2 blocks; using %3.")
                                         .arg(settings.backoff_bufs)
                                         .arg(pool_blocks)
                                         .arg(backoff);
        settings.backoff_bufs = backoff;
    }
}

}  // namespace STARTUP

void read_startup_settings()
{
    StartupSettings& settings = g_startup_settings;
    // Starting from a fresh record keeps options and notes of an earlier read from carrying over.
    settings = StartupSettings{};

    QSettings store;
    store.beginGroup(QLatin1String(kPreferencesGroup));
    settings.factory_enable = store.value(QStringLiteral("factory_enable"), false).toBool();
    settings.save_stats = store.value(QStringLiteral("save_stats"), false).toBool();
    settings.touch_enabled = store.value(QStringLiteral("touch_enabled"), false).toBool();
    settings.network_bufs = store.value(QStringLiteral("network_bufs"), STARTUP::kDefaultNetworkBufs).toInt();
    settings.backoff_bufs = store.value(QStringLiteral("backoff_bufs"), STARTUP::kDefaultBackoffBufs).toInt();
    settings.log_level = store.value(QStringLiteral("log_level"), STARTUP::kDefaultLogLevel).toInt();

    // The group is still open here, so the key lands under "Preferences". The touch option
    // therefore outlasts this run, unlike the other options, which change only the record in
    // memory.
    if (STARTUP::apply_command_line(settings, QCoreApplication::arguments()))
        store.setValue(QStringLiteral("touch_enabled"), true);

    // This runs on the raw counts, before the limits are applied; swapping the two calls would
    // give other results for block counts beyond the limits.
    STARTUP::apply_backoff_rule(settings);
    STARTUP::constrain_pool_values(settings);
    store.endGroup();
}
