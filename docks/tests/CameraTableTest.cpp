// The camera list's table without a network: cell texts, the drag data, the column chooser, sorting
// by header clicks and the "CameraDock" settings.

#include "CameraDock.h"
#include "CameraRowText.h"
#include "ShowColumnsDialog.h"
#include "kxTableView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Copies the four bytes in memory order, so the first argument lands at the lowest address on any
// host. On a little-endian machine key(10, 77, 0, 11) has the value 0x0B004D0A, yet its bytes
// still read 10, 77, 0, 11, which is the order the address text is expected in.
uint32_t key(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t bytes[4] = { a, b, c, d };
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A protocol version has the same four-byte layout as an address here: two bytes of major number,
// then two of minor, high byte first. The call (0, 12, 0, 34) therefore stands for 12.34.
uint32_t spec_version(uint8_t major_high, uint8_t major_low, uint8_t minor_high, uint8_t minor_low)
{
    return key(major_high, major_low, minor_high, minor_low);
}

TEST(CameraRowText, CellTexts)
{
    const uint8_t mac[6] = { 0x00, 0x1B, 0x2C, 0xAA, 0x0F, 0x09 };
    EXPECT_EQ(CameraRowText::mac_text(mac), QStringLiteral("00:1b:2c:aa:0f:09"));
    EXPECT_EQ(CameraRowText::address_text(key(10, 77, 0, 11)), QStringLiteral("10.77.0.11"));
    // The major number is padded with a blank to two characters and the minor with a zero to two
    // digits, so 1 and 2 give " 1.02" and columns of versions line up.
    EXPECT_EQ(CameraRowText::protocol_version_text(spec_version(0, 1, 0, 2)), QStringLiteral(" 1.02"));
    EXPECT_EQ(CameraRowText::protocol_version_text(spec_version(0, 2, 0, 0)), QStringLiteral(" 2.00"));
    EXPECT_EQ(CameraRowText::protocol_version_text(spec_version(0, 12, 0, 34)), QStringLiteral("12.34"));
    EXPECT_EQ(CameraRowText::fpga_version_text(0x01020003), QStringLiteral("1.2.3"));
    EXPECT_EQ(CameraRowText::fpga_version_text(0x05010020), QStringLiteral("5.1.32"));
    EXPECT_EQ(CameraRowText::fpga_version_text(0), QStringLiteral("0.0.0"));

    // Text fields end at their first zero byte or at their full width.
    const char full[16] = { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P' };
    // The array holds sixteen letters and no terminating zero, so a reader that looked for one
    // would run past its end.
    EXPECT_EQ(CameraRowText::field_text(full), QStringLiteral("ABCDEFGHIJKLMNOP"));
    const char short_text[16] = "Bench";
    EXPECT_EQ(CameraRowText::field_text(short_text), QStringLiteral("Bench"));
    // The bytes c3 bc are the UTF-8 form of U+00FC: nine bytes of text must come out as eight
    // characters. Decoding them as Latin-1 would give nine.
    const char utf8[16] = "Kamera \xc3\xbc";
    EXPECT_EQ(CameraRowText::field_text(utf8), QStringLiteral("Kamera \u00fc"));
}

TEST(KxTableView, DragDataIsTheIpAsTextAndAsOneItemModelEntry)
{
    // No drag runs here that would take over the returned object, so the test owns and deletes it.
    const std::unique_ptr<QMimeData> data(kxTableView::make_drag_data(3, QStringLiteral("10.77.0.12")));
    EXPECT_EQ(data->text(), QStringLiteral("10.77.0.12"));
    const QString format = QStringLiteral("application/x-qabstractitemmodeldatalist");
    ASSERT_TRUE(data->hasFormat(format));

    // Read the way the MDI area and the multi-camera dock read it.
    QByteArray encoded = data->data(format);
    // QDataStream reads through the pointer to encoded, so the byte array has to be a named
    // variable that outlives the reads.
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    int row = -1;
    int column = -1;
    QMap<int, QVariant> roles;
    // Row, column and role map must be read in this order, the one in which Qt's item models write
    // a dragged item under this format.
    stream >> row >> column >> roles;
    EXPECT_EQ(stream.status(), QDataStream::Ok);
    // Nothing may follow the first entry; a reader that loops until the stream ends would
    // otherwise find a second item.
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(row, 3);
    // The caller passes the row and the text but no column, so the 2 comes from make_drag_data
    // itself. It is the IP column, as the chooser test below shows.
    EXPECT_EQ(column, 2);
    EXPECT_EQ(roles.value(Qt::DisplayRole).toString(), QStringLiteral("10.77.0.12"));
}

// Reads the rows from top to bottom, so one comparison checks a list's content and its order
// together.
QStringList texts_of(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Replaces the selection instead of adding to it. The rows are selected in the order given, which
// matters for the add button, and each must exist because item() returns null outside the list.
void select_rows(QListWidget* list, std::initializer_list<int> rows)
{
    list->clearSelection();
    for (const int row : rows)
        list->item(row)->setSelected(true);
}

TEST(ShowColumnsDialog, MovesColumnsBetweenTheListsAndWithinTheShownList)
{
    ShowColumnsDialog dialog;
    // The available names are given unsorted, so that the sorted list after fill_lists proves the
    // dialog sorts them itself. The members must be set before that call, which fills the widgets
    // from them.
    dialog.available_columns = { QStringLiteral("Vendor"), QStringLiteral("MAC") };
    dialog.shown_columns = { QStringLiteral("IP"), QStringLiteral("Model"), QStringLiteral("Serial Number") };
    dialog.default_columns = { QStringLiteral("MAC"), QStringLiteral("IP"), QStringLiteral("Model"),
        QStringLiteral("Serial Number"), QStringLiteral("Vendor") };
    dialog.fill_lists();
    auto* avail = dialog.findChild<QListWidget*>(QStringLiteral("avail_col_list"));
    auto* shown = dialog.findChild<QListWidget*>(QStringLiteral("show_col_list"));
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("add_btn"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("remove_btn"));
    auto* up = dialog.findChild<QPushButton*>(QStringLiteral("move_up_btn"));
    auto* down = dialog.findChild<QPushButton*>(QStringLiteral("move_down_btn"));
    // The widgets are looked up by object name, and findChild returns null for a name that was
    // changed in the dialog. Stopping here keeps the steps below from using a null pointer.
    ASSERT_TRUE(avail && shown && add && remove && up && down);

    EXPECT_EQ(texts_of(avail), (QStringList { QStringLiteral("MAC"), QStringLiteral("Vendor") })); // sorted
    // The test has selected nothing yet, so add is expected on as long as the available list has
    // entries. It goes off further down, once that list is empty.
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());

    // Move buttons: only for a selection without gaps that does not touch the end it moves to.
    select_rows(shown, { 0 });
    // Row 0 is already at the top, which leaves down as the one possible direction.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    // Row 1 is missing between the two, and a selection with a gap can move neither way.
    select_rows(shown, { 0, 2 });
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    // Rows 1 and 2 are neighbours and reach the bottom. Moving them up carries the pair over row
    // 0, so IP slides to the end.
    select_rows(shown, { 1, 2 });
    EXPECT_TRUE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());
    up->click();
    EXPECT_EQ(texts_of(shown),
        (QStringList { QStringLiteral("Model"), QStringLiteral("Serial Number"), QStringLiteral("IP") }));
    // The moved rows must stay selected: the click on down below acts on the same pair without
    // selecting it again.
    EXPECT_EQ(shown->selectedItems().size(), 2);
    EXPECT_FALSE(up->isEnabled());
    down->click();
    EXPECT_EQ(texts_of(shown),
        (QStringList { QStringLiteral("IP"), QStringLiteral("Model"), QStringLiteral("Serial Number") }));

    // Add appends in selection order; remove puts them back sorted.
    select_rows(avail, { 1 });
    // Row 1 of the sorted list MAC, Vendor is Vendor, which becomes row 3 of the shown list.
    add->click();
    EXPECT_EQ(texts_of(shown).last(), QStringLiteral("Vendor"));
    // The shown list is now IP, Model, Serial Number, Vendor, so rows 0 and 3 are IP and Vendor.
    // They join MAC in alphabetical order, not in the order they were removed.
    select_rows(shown, { 0, 3 });
    remove->click();
    EXPECT_EQ(texts_of(avail),
        (QStringList { QStringLiteral("IP"), QStringLiteral("MAC"), QStringLiteral("Vendor") }));
    select_rows(avail, { 0, 1, 2 });
    add->click();
    EXPECT_FALSE(add->isEnabled());

    // Reset shows every column in model order, none available.
    dialog.findChild<QPushButton*>(QStringLiteral("reset_btn"))->click();
    EXPECT_EQ(texts_of(shown), dialog.default_columns);
    EXPECT_EQ(avail->count(), 0);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(remove->isEnabled());

    // Accepting copies the lists back into the dialog's members, which is where the result is read
    // after the dialog has closed.
    dialog.accept();
    EXPECT_EQ(dialog.shown_columns, dialog.default_columns);
    EXPECT_TRUE(dialog.available_columns.isEmpty());
}

// Points QSettings at a temporary directory before each test, so a dock made here neither reads
// nor overwrites the user's own settings. GoogleTest builds a new fixture for each test, so the
// directory is new each time too and no saved state passes from one test to the next.
class CameraDockTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no dock is built
        // without its own settings directory.
        ASSERT_TRUE(settings_dir.isValid());
        // Both calls are needed: a QSettings made without arguments uses the default format, and
        // the path below applies to the ini format alone. Objects made earlier would keep their
        // old location.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
    }

    // Runs the column chooser of dock and lets edit change the dialog before OK.
    static void run_column_chooser(CameraDock& dock, const std::function<void(ShowColumnsDialog&)>& edit)
    {
        bool seen = false;
        // The chooser blocks in its own event loop, so the edit has to be queued before the call
        // and then runs from inside that loop. Capturing by reference works because do_add_column
        // does not return before the dialog has closed.
        QTimer::singleShot(0, &dock, [&] {
            auto* dialog = qobject_cast<ShowColumnsDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT returns from the lambda only. In that case seen stays false and the
            // check after the call fails as well.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            edit(*dialog);
            dialog->accept();
        });
        dock.do_add_column();
        EXPECT_TRUE(seen);
    }

    // Deletes the directory with its files when the fixture goes. It has to outlive the docks,
    // whose destructor writes settings; they are locals of the test bodies, so they are gone by
    // then.
    QTemporaryDir settings_dir;
};

TEST_F(CameraDockTableTest, ColumnChooserShowsAndOrdersColumns)
{
    CameraDock dock;
    QHeaderView* header = dock.table()->horizontalHeader();
    // This column is hidden from the start and the chooser does not offer it, so its name must not
    // turn up in the dialog's lists either.
    EXPECT_TRUE(header->isSectionHidden(CameraDock::list_index_column));

    // Show IP, then MAC; everything else hidden.
    run_column_chooser(dock, [](ShowColumnsDialog& dialog) {
        EXPECT_EQ(dialog.shown_columns, CameraDock::column_names());
        EXPECT_TRUE(dialog.available_columns.isEmpty());
        auto* avail = dialog.findChild<QListWidget*>(QStringLiteral("avail_col_list"));
        auto* shown = dialog.findChild<QListWidget*>(QStringLiteral("show_col_list"));
        // Emptying the shown list first leaves the order of the two adds as the only thing that
        // decides the column order.
        shown->selectAll();
        dialog.findChild<QPushButton*>(QStringLiteral("remove_btn"))->click();
        // IP comes before MAC on purpose: in the model MAC is column 1 and IP is column 2, so a
        // chooser that ignored the order would be noticed.
        for (const QString& name : { QStringLiteral("IP"), QStringLiteral("MAC") }) {
            avail->clearSelection();
            // Taking the first match needs at least one. Removing all shown columns just before
            // has put both names into this list.
            avail->findItems(name, Qt::MatchExactly).first()->setSelected(true);
            dialog.findChild<QPushButton*>(QStringLiteral("add_btn"))->click();
        }
    });
    // The loop runs over logical columns, the list index column included, and only MAC (1) and IP
    // (2) may be visible.
    for (int column = 0; column < CameraDock::column_count; ++column)
        EXPECT_EQ(header->isSectionHidden(column), column != 1 && column != 2) << column;
    EXPECT_EQ(header->visualIndex(2), 0);
    EXPECT_EQ(header->visualIndex(1), 1);

    // The chooser now offers the hidden ones and lists the shown ones in their order; Reset and OK
    // bring back all fourteen in model order.
    run_column_chooser(dock, [](ShowColumnsDialog& dialog) {
        EXPECT_EQ(dialog.shown_columns, (QStringList { QStringLiteral("IP"), QStringLiteral("MAC") }));
        // Fourteen columns are offered in all, so two shown leave twelve. The list index column is
        // not counted.
        EXPECT_EQ(dialog.available_columns.size(), 12);
        dialog.findChild<QPushButton*>(QStringLiteral("reset_btn"))->click();
    });
    // The loop stops before the list index column, which stays hidden even after Reset.
    for (int column = 0; column < CameraDock::list_index_column; ++column) {
        EXPECT_FALSE(header->isSectionHidden(column)) << column;
        EXPECT_EQ(header->visualIndex(column), column);
    }
    EXPECT_TRUE(header->isSectionHidden(CameraDock::list_index_column));

    // OK with nothing shown hides every column.
    run_column_chooser(dock, [](ShowColumnsDialog& dialog) {
        dialog.findChild<QListWidget*>(QStringLiteral("show_col_list"))->selectAll();
        dialog.findChild<QPushButton*>(QStringLiteral("remove_btn"))->click();
    });
    // The count includes the list index column, so it equals column_count and not fourteen.
    EXPECT_EQ(header->hiddenSectionCount(), CameraDock::column_count);
}

TEST_F(CameraDockTableTest, HeaderClicksToggleTheOrderOfTheSortedColumnOnly)
{
    CameraDock dock;
    QHeaderView* header = dock.table()->horizontalHeader();
    // With empty settings a dock starts sorted by column 0 in ascending order, so the first click
    // on that column turns it to descending.
    dock.do_hdr_clicked(0); // the sorted column: the order flips
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    dock.do_hdr_clicked(3); // another column: the order stays
    EXPECT_EQ(header->sortIndicatorSection(), 3);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    dock.do_hdr_clicked(3);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // The arrange menu holds one action per shown column, at its column's position.
    ASSERT_NE(dock.get_arrange_menu(), nullptr);
    // No column has been hidden or moved, so an action's place in the menu equals its column
    // number and action 12 must sort by column 12.
    const auto actions = dock.get_arrange_menu()->actions();
    ASSERT_EQ(actions.size(), 14);
    EXPECT_EQ(actions.at(12)->text(), QStringLiteral("FPGA Version"));
    actions.at(12)->trigger();
    EXPECT_EQ(header->sortIndicatorSection(), 12);
}

TEST_F(CameraDockTableTest, SettingsRoundTrip)
{
    {
        CameraDock dock;
        // The first click moves the sorting to column 6 and keeps the ascending order; the second
        // one flips it.
        dock.do_hdr_clicked(6);
        dock.do_hdr_clicked(6); // Model, descending
        dock.findChild<QCheckBox*>(QStringLiteral("cb_stream"))->setChecked(false);
        dock.table()->horizontalHeader()->setSectionHidden(8, true);
        // moveSection takes visual positions. Nothing was moved before, so position 5 still is
        // column 5, and the restored header must show that column at position 0.
        dock.table()->horizontalHeader()->moveSection(5, 0);
    } // written by the destructor

    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("CameraDock/sorted_col")).toInt(), 6);
    // The order is stored as the integer of Qt::DescendingOrder, which is 1.
    EXPECT_EQ(settings.value(QStringLiteral("CameraDock/sort_order")).toInt(), 1);
    EXPECT_FALSE(settings.value(QStringLiteral("CameraDock/stream")).toBool());
    EXPECT_TRUE(settings.contains(QStringLiteral("CameraDock/net_if")));
    EXPECT_FALSE(settings.value(QStringLiteral("CameraDock/detail_state")).toByteArray().isEmpty());

    CameraDock restored;
    QHeaderView* header = restored.table()->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), 6);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_FALSE(restored.stream_on_connect());
    EXPECT_TRUE(header->isSectionHidden(8));
    EXPECT_EQ(header->visualIndex(5), 0);
    // Restoring the saved header state must not bring the list index column into view.
    EXPECT_TRUE(header->isSectionHidden(CameraDock::list_index_column));

    // An interface that is no longer present leaves the combo box where it was.
    settings.setValue(QStringLiteral("CameraDock/net_if"), QStringLiteral("gone0 (192.0.2.1)"));
    auto* cb_ni = restored.findChild<QComboBox*>(QStringLiteral("cb_ni"));
    const int before = cb_ni->currentIndex();
    // Reading again on the living dock meets the unknown interface name with a current entry
    // already set, so a change of index would show.
    restored.read_settings();
    EXPECT_EQ(cb_ni->currentIndex(), before);
}

} // namespace
