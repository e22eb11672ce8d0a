// Command lines to start-up settings: every option, long and short forms, values after "=" or as
// the next argument, values missing at the end, letter case, and the back-off rules.

#include "StartupSettings.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The settings a command line should leave behind, compared field by field with the parsed
// StartupSettings. A row states just what differs from the defaults here.
struct Expected {
    bool factory = false;
    bool stats = false;
    bool touch = false;
    // These defaults have to match those of a fresh StartupSettings: the "no arguments" row
    // compares the two directly, and the other rows rely on them for fields they don't change. If
    // a program default changes, change it here too.
    int net = 20;
    int backoff = 5;
    int log = 1;
    bool multi = false;
    bool restart = false;
    bool local = false;
};

// One command line with its expected outcome. The fields are filled by position, so a new one
// belongs at the end, with a default, or the rows below would shift.
struct Row {
    const char* name;
    QStringList args;  // without the program path
    Expected expected;
    // Expected return value of apply_command_line, which is checked apart from the touch setting
    // itself. Rows that pass a touch option set it to true.
    bool touch_stored = false;
};

// Runs the walk and the back-off rule as read_startup_settings does, from default stored values.
StartupSettings parse(const QStringList& args, bool* touch_given = nullptr)
{
    StartupSettings settings;
    const bool touch = STARTUP::apply_command_line(settings, QStringList{QStringLiteral("/opt/selvane/Selvane")} + args);
    if (touch_given)
        *touch_given = touch;
    // Runs after the whole walk, so the final block count and back-off are compared whatever order
    // the options came in. constrain_pool_values is not called here, which is why a row can still
    // expect a back-off of -2.
    STARTUP::apply_backoff_rule(settings);
    return settings;
}

// Builds an Expected from the defaults plus named changes, so that {"net", 64} leaves the back-off
// at 5 and the log level at 1. For the bool fields, 1 becomes true. A misspelt name is reported as
// a test failure, yet the remaining changes are still applied.
Expected with(std::initializer_list<std::pair<const char*, int>> changes)
{
    Expected e;
    for (const auto& [field, value] : changes) {
        const std::string f = field;
        if (f == "factory") e.factory = value;
        else if (f == "stats") e.stats = value;
        else if (f == "touch") e.touch = value;
        else if (f == "net") e.net = value;
        else if (f == "backoff") e.backoff = value;
        else if (f == "log") e.log = value;
        else if (f == "multi") e.multi = value;
        else if (f == "restart") e.restart = value;
        else if (f == "local") e.local = value;
        else ADD_FAILURE() << "unknown field " << f;
    }
    return e;
}

QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

TEST(StartupCommandLine, TableOfCommandLines)
{
    // The options differ in what they do with a following argument. "-n -s" falls back to 10
    // blocks and still handles -s, while "-n 5 -m" uses up the 5 and raises it to 10. "-l --stats"
    // swallows --stats as its value, giving level 0 with stats off, but "-l -5" gives level 1.
    // Rows ending with 10 blocks keep the default back-off, since 5 is not above 10. With 30
    // blocks, a back-off of 40 becomes 30 / 2 = 15, whereas 30 stays.
    const Row rows[] = {
        {"no arguments", {}, with({})},
        {"factory long", L({"--factory"}), with({{"factory", 1}})},
        {"factory short upper", L({"-F"}), with({{"factory", 1}})},
        {"factory prefix is not enough", L({"--factoryx"}), with({})},
        {"touch short", L({"-t"}), with({{"touch", 1}}), true},
        {"touch long upper", L({"--TOUCH"}), with({{"touch", 1}}), true},
        {"touch upper short", L({"-T"}), with({{"touch", 1}}), true},
        {"multi", L({"-m"}), with({{"multi", 1}})},
        {"multi long", L({"--Multi"}), with({{"multi", 1}})},
        {"stats", L({"--stats"}), with({{"stats", 1}})},
        {"stats short", L({"-S"}), with({{"stats", 1}})},
        {"restart", L({"--restart"}), with({{"restart", 1}})},
        {"restart short", L({"-r"}), with({{"restart", 1}})},
        {"net equals", L({"--net=64"}), with({{"net", 64}})},
        {"net equals below ten", L({"--net=5"}), with({{"net", 10}})},
        {"net equals not a number", L({"--net=abc"}), with({{"net", 10}})},
        {"net equals out of range", L({"--net=99999999999"}), with({{"net", 10}})},
        {"net longer word", L({"--network=30"}), with({{"net", 30}})},
        {"net short next", L({"-n", "64"}), with({{"net", 64}})},
        {"net short upper next", L({"-N", "32"}), with({{"net", 32}})},
        {"net next not a number is examined", L({"-n", "-s"}), with({{"net", 10}, {"stats", 1}})},
        {"net next small number is used up", L({"-n", "5", "-m"}), with({{"net", 10}, {"multi", 1}})},
        {"net next out of range stays", L({"-n", "99999999999", "-f"}), with({{"net", 10}, {"factory", 1}})},
        {"net last argument", L({"-n"}), with({{"net", 10}})},
        {"backoff equals", L({"--backoff=3"}), with({{"backoff", 3}})},
        {"backoff equals out of range", L({"-b=99999999999"}), with({{"backoff", 0}})},
        {"backoff next", L({"-b", "7"}), with({{"backoff", 7}})},
        {"backoff zero is examined as option", L({"-b", "0"}), with({{"backoff", 0}})},
        {"backoff negative next is not used up", L({"-B", "-2", "-t"}), with({{"backoff", -2}, {"touch", 1}}), true},
        {"backoff last argument", L({"--backoff"}), with({{"backoff", 0}})},
        {"backoff above net halves", L({"-n", "30", "-b", "40"}), with({{"net", 30}, {"backoff", 15}})},
        {"backoff equal to net stays", L({"-n", "30", "-b", "30"}), with({{"net", 30}, {"backoff", 30}})},
        {"log equals", L({"--log=3"}), with({{"log", 3}})},
        {"log equals negative", L({"--LOG=-4"}), with({{"log", 1}})},
        {"log equals out of range", L({"-l=99999999999"}), with({{"log", 0}})},
        {"log next", L({"-l", "4"}), with({{"log", 4}})},
        {"log takes the next option as its value", L({"-l", "--stats"}), with({{"log", 0}})},
        {"log negative next is examined", L({"-l", "-5"}), with({{"log", 1}})},
        {"log out of range next is used up", L({"-l", "99999999999", "-m"}), with({{"log", 0}, {"multi", 1}})},
        {"log attached digits are not a value", L({"-l2"}), with({{"log", 0}})},
        {"log no upper clamp", L({"--log", "9"}), with({{"log", 9}})},
        {"log last argument", L({"-l"}), with({{"log", 0}})},
        {"upper dash L is local", L({"-LOG=3"}), with({{"local", 1}})},
        {"local long", L({"--local"}), with({{"local", 1}})},
        {"local long upper", L({"--LOCAL"}), with({{"local", 1}})},
        {"local short", L({"-L"}), with({{"local", 1}})},
        {"unknown arguments are ignored", L({"--verbose", "x", "-q"}), with({})},
        {"everything", L({"-f", "-t", "-m", "-s", "-r", "--net=40", "-b", "8", "--log=2", "-L"}),
         with({{"factory", 1}, {"touch", 1}, {"multi", 1}, {"stats", 1}, {"restart", 1}, {"net", 40}, {"backoff", 8}, {"log", 2}, {"local", 1}}),
         true},
    };
    for (const Row& row : rows) {
        // Adds the row's name to failures reported in this pass. The checks are EXPECTs, so one
        // wrong field doesn't hide the others or stop later rows.
        SCOPED_TRACE(row.name);
        bool touch_given = false;
        const StartupSettings s = parse(row.args, &touch_given);
        EXPECT_EQ(s.factory_enable, row.expected.factory);
        EXPECT_EQ(s.save_stats, row.expected.stats);
        EXPECT_EQ(s.touch_enabled, row.expected.touch);
        EXPECT_EQ(s.network_bufs, row.expected.net);
        EXPECT_EQ(s.backoff_bufs, row.expected.backoff);
        EXPECT_EQ(s.log_level, row.expected.log);
        EXPECT_EQ(s.multi_instance, row.expected.multi);
        EXPECT_EQ(s.restart, row.expected.restart);
        EXPECT_EQ(s.local, row.expected.local);
        EXPECT_EQ(touch_given, row.touch_stored);
    }
}

// Here "-f" sits in the program path's place, so it must not switch the factory setting on.
TEST(StartupCommandLine, ProgramPathMatchesNothing)
{
    StartupSettings settings;
    STARTUP::apply_command_line(settings, L({"-f"}));
    EXPECT_FALSE(settings.factory_enable);
}

TEST(StartupBackoff, StoredValuesFollowTheRuleToo)
{
    StartupSettings settings;
    // The back-off exceeds the count, 30 > 20, so it becomes half the count: 20 / 2 = 10.
    settings.network_bufs = 20;
    settings.backoff_bufs = 30;
    STARTUP::apply_backoff_rule(settings);
    EXPECT_EQ(settings.backoff_bufs, 10);

    // On the command line, "--net=5" would become 10, but that minimum belongs to the option walk,
    // not to this rule. The back-off of 2 is below 5, so both values stay.
    settings.network_bufs = 5;  // a stored value below 10 is kept
    settings.backoff_bufs = 2;
    STARTUP::apply_backoff_rule(settings);
    EXPECT_EQ(settings.network_bufs, 5);
    EXPECT_EQ(settings.backoff_bufs, 2);
}

// What the image pool accepts: a block count it can allocate (it raises anything below 40 to 40;
// the program never grows it beyond 80) and a back-off below the count it allocates.
TEST(StartupPoolValues, KeptWithinWhatThePoolAccepts)
{
    struct PoolRow {
        const char* name;
        int net;
        int backoff;
        int want_net;
        int want_backoff;
        // Whether a note is expected; in this table that is exactly when a value gets changed.
        bool noted;
    };
    // The count is settled before the back-off is judged: 100000 is cut to 80, then 500 is too
    // large for 80 and becomes 40. The back-off is measured against the blocks the pool allocates,
    // so 30 of 30 passes because 40 are allocated, while 50 of 50 is halved to 25.
    const PoolRow rows[] = {
        {"defaults untouched", 20, 5, 20, 5, false},
        {"small stored count kept", 5, 2, 5, 2, false},
        {"zero kept", 0, 0, 0, 0, false},
        {"negative count", -20, -30, 10, 0, true},
        {"negative backoff", 20, -1, 20, 0, true},
        {"huge count", 100000, 5, 80, 5, true},
        {"maximum kept", 80, 79, 80, 79, false},
        {"backoff equal to a large count", 50, 50, 50, 25, true},
        {"backoff above the clamped count", 100000, 500, 80, 40, true},
        {"backoff equal to a small count is fine for the pool", 30, 30, 30, 30, false},
    };
    for (const PoolRow& row : rows) {
        SCOPED_TRACE(row.name);
        StartupSettings settings;
        settings.network_bufs = row.net;
        settings.backoff_bufs = row.backoff;
        STARTUP::constrain_pool_values(settings);
        EXPECT_EQ(settings.network_bufs, row.want_net);
        EXPECT_EQ(settings.backoff_bufs, row.want_backoff);
        EXPECT_EQ(!settings.pool_value_notes.isEmpty(), row.noted) << settings.pool_value_notes.join(u'\n').toStdString();
        // Repeats the pool's own raising of small counts, so the checks below hold for the real
        // allocation: a stored count of 0 still gives the minimum number of blocks, and a back-off
        // of 0 is below it.
        const int pool_blocks = std::max(settings.network_bufs, STARTUP::kPoolMinimumBlocks);
        EXPECT_GE(settings.backoff_bufs, 0);
        EXPECT_LT(settings.backoff_bufs, pool_blocks);
    }
}

// The option walk raises small counts but lets 100000 through; the upper bound is applied by
// constrain_pool_values. The note has to quote the rejected value, so that the log can show what
// was asked for.
TEST(StartupPoolValues, NetOptionHasAnUpperBound)
{
    StartupSettings settings = parse(L({"--net=100000"}));
    STARTUP::constrain_pool_values(settings);
    EXPECT_EQ(settings.network_bufs, STARTUP::kMaxNetworkBufs);
    // Exactly one note, because the default back-off of 5 fits the reduced count and needs no
    // change. This is an ASSERT since first() below must not be called on an empty list.
    ASSERT_EQ(settings.pool_value_notes.size(), 1);
    EXPECT_TRUE(settings.pool_value_notes.first().contains(QStringLiteral("100000")));
}

}  // namespace
