// The camera window in long record without a network: the status document's evaluation on a
// share fixture (each status, what is opened, told, asked and removed), which folders a status may
// remove, the pieces of the status document, the underflow dialog's buttons and box, and a de-arm
// ending a prepared metadata download.

#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "KxCameraInfo.h"
#include "KxZZLRUnderflowDlg.h"
#include "LongRecordStatusText.h"
#include "SaveAsker.h"
#include "SaveVideo.h"
#include "ScriptedAsker.h"
#include "ZcpCodec.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives real CameraMDI windows and their helpers against recording objects instead of a camera.
// The fixture builds a temporary share and points SELVANE_SHARE_ROOT at it; do_zzlr_review then
// turns a JSON status into a file opening, a notice, a question or a folder removal. ReviewHost
// records the openings and ScriptedAsker the notices, questions and dialogs, so a test compares
// lists and then looks at the disk. Both recorders live as long as the fixture, so their records
// pile up within a test until it clears them.
const QString kCameraIp = QStringLiteral("10.77.0.21");

// The main window as the long-record review sees it: what it was asked to open.
class ReviewHost : public CameraWindowHost {
public:
    // Registers itself on construction and unregisters on destruction, so the host must exist
    // before a window needs it; as a fixture member it outlives the windows, which are locals of
    // the test bodies.
    ReviewHost() { install(this); }
    ~ReviewHost() override { install(nullptr); }

    // The method is const, so &main is a pointer to const, while the interface hands out a mutable
    // widget; hence the cast.
    QWidget* main_widget() const override { return const_cast<QWidget*>(&main); }
    void change_mdi_child(QWidget*) override {}
    void close_mdi_child(CameraMDI*) override {}
    void reflect_camera_state() override {}
    CameraMDI* get_active_camera() const override { return nullptr; }
    void clear_active_child() override {}
    void show_status_message(const QString&, int) override {}
    QAction* action(const QString&) const override { return nullptr; }
    QMenu* configuration_menu() const override { return nullptr; }
    QList<QAction*> camera_menu_actions() const override { return {}; }
    void enable_zoom_actions(bool) override {}
    void bind_commands(CameraMDI&) override {}
    void unbind_commands(CameraMDI&) override {}
    void connect_closing(CameraMDI&) override {}
    void connect_zoom_buttons(QAbstractButton*, QAbstractButton*) override {}
    bool touch_enabled() const override { return false; }
    bool factory_mode() const override { return false; }
    bool load_file(const QString& path, bool maximize) override
    {
        // Recorded before the result is returned, so a refused opening shows up too. The suffix
        // folds the maximize flag into the string, and one list comparison checks path and flag
        // together.
        opened << path + (maximize ? QStringLiteral(" maximized") : QString());
        return opens;
    }
    void connect_playback_closing(CameraMDI&) override { ++closing_connections; }

    QWidget main;
    QStringList opened;
    // Set to false to play a playback window that fails to open.
    bool opens = true;
    int closing_connections = 0;
};

class LongRecordWindowTest : public ::testing::Test {
protected:
    // Moves the QStandardPaths locations to test directories, away from the user's own files.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // temporary folders.
        ASSERT_TRUE(settings_dir.isValid());
        ASSERT_TRUE(share.isValid());
        // Format and path apply to QSettings objects created afterwards, so both calls must come
        // before the first QSettings, which would otherwise clear the user's real settings.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
        // The %1 stays literal in the variable: it is the place of the camera's address, matching
        // camera_root(), which puts kCameraIp right below the share.
        qputenv("SELVANE_SHARE_ROOT", (share.path() + QStringLiteral("/%1")).toUtf8());
        info.ip_addr = KX_COMM::ZCP::key_from_host_address(QHostAddress(kCameraIp));
        std::strcpy(info.model, "TVK-X2000"); // newer generation
        // File names carry the recording's first id padded to seven digits: "first": 12 in a
        // document leads to 0000012.cap.
        make_folder("media/sd0/lr_0001", "0000012.cap");
        make_folder("media/sd0/lr_0002", "0000000.cap");
        // Lies on the share but below no device folder, so it must survive whatever removal a test
        // provokes.
        make_folder("outside/keep", "data.bin");
    }
    // The environment belongs to the process, not the fixture, so a left-over value would reach
    // the next test.
    void TearDown() override { qunsetenv("SELVANE_SHARE_ROOT"); }

    // A folder of the camera's share, with one file in it.
    void make_folder(const QString& folder, const QString& file)
    {
        const QString path = camera_root() + QLatin1Char('/') + folder;
        // mkpath also succeeds on an existing folder and the file is simply rewritten, so a test
        // may call this again to restore a folder that was removed. A failing ASSERT leaves this
        // helper alone; the caller carries on.
        ASSERT_TRUE(QDir().mkpath(path));
        QFile f(path + QLatin1Char('/') + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("cap");
    }
    QString camera_root() const { return share.path() + QLatin1Char('/') + kCameraIp; }
    // Works for files as well as folders. QFileInfo follows links, so a link whose target is gone
    // counts as missing.
    bool exists(const QString& folder) const { return QFileInfo(camera_root() + QLatin1Char('/') + folder).exists(); }

    std::unique_ptr<CameraMDI> make_window()
    {
        auto window = std::make_unique<CameraMDI>();
        window->set_camera_record(&info);
        window->set_zzlr_destination("SD", "mmcblk1p1", "/media/sd0", "SD", 1, 16);
        return window;
    }
    // Malformed JSON gives a null document rather than an error, so a typing slip in a test's text
    // would show up only as an unexpected outcome.
    static QJsonDocument doc(const char* json) { return QJsonDocument::fromJson(QByteArray(json)); }

    // The two directories are declared first and therefore destroyed last, after the host and the
    // asker.
    QTemporaryDir settings_dir;
    QTemporaryDir share;
    ReviewHost host;
    ScriptedAsker asker;
    KX_COMM::KX_CAMERA_INFO info {};
};

} // namespace

// Runs a table of documents, one new window per row, and checks the openings, the notices, the
// number of questions and the disk after each.
TEST_F(LongRecordWindowTest, EachStatusOpensTellsAsksOrRemovesAsItsRowSays)
{
    const QString root = camera_root();
    struct Row {
        const char* what;
        const char* json;
        bool discarded;                       // the partial recording was discarded at the underflow
        QMessageBox::StandardButton answer;   // to a question
        QStringList opened;
        QStringList notices;
        int questions;
        const char* removed;                  // the folder gone afterwards ("" none)
    };
    // Notices are compared as title, a bar, then the text.
    const QString info_title = QStringLiteral("Pyrel LR Information|");
    // Unrecognized statuses are shown in hexadecimal: 99 is 6 * 16 + 3, hence [63]. A missing
    // status shows as seven f's, not eight. Rows that expect no question may still carry the
    // answer Yes, as "32 without a path" does, to show that nothing is removed without asking.
    const Row rows[] = {
        { "0 opens the first file", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 0})", false,
            QMessageBox::No, { root + "/media/sd0/lr_0001/0000012.cap maximized" }, {}, 0, "" },
        { "28 without an id opens 0000000.cap", R"({"path": "/media/sd0/lr_0002", "status": 28})", false,
            QMessageBox::No, { root + "/media/sd0/lr_0002/0000000.cap maximized" }, {}, 0, "" },
        { "0 whose file is missing", R"({"first": 13, "path": "/media/sd0/lr_0001", "status": 0})", false,
            QMessageBox::No, {}, { info_title + "Unable to open recording." }, 0, "" },
        { "2 with id and path", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 2})", false,
            QMessageBox::No, {}, {}, 0, "" },
        { "2 without an id", R"({"path": "/media/sd0/lr_0001", "status": 2})", false, QMessageBox::No, {}, {}, 0, "" },
        { "6", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 6})", false, QMessageBox::No, {},
            { info_title + "The Pyrel LR capture lost access to the storage device." }, 0, "" },
        { "12 saved keeps the folder", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 12})", false,
            QMessageBox::No, {}, {}, 0, "" },
        { "12 discarded removes the leftover", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 12})", true,
            QMessageBox::No, {}, {}, 0, "media/sd0/lr_0001" },
        { "32 answered No", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 32})", false, QMessageBox::No,
            {}, {}, 1, "" },
        { "32 answered Yes", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 32})", false, QMessageBox::Yes,
            {}, {}, 1, "media/sd0/lr_0001" },
        { "32 discarded removes without asking", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 32})", true,
            QMessageBox::No, {}, {}, 0, "media/sd0/lr_0001" },
        { "32 without a path", R"({"first": 12, "status": 32})", false, QMessageBox::Yes, {}, {}, 0, "" },
        { "32 whose folder is gone", R"({"first": 12, "path": "/media/sd0/lr_0009", "status": 32})", false,
            QMessageBox::Yes, {}, { info_title + "The Pyrel LR capture was interrupted.\n\nPartial recording data has "
                                                 "been left in folder:\n/media/sd0/lr_0009" }, 0, "" },
        { "unknown", R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 99})", false, QMessageBox::No, {},
            { info_title + "An unrecognized Pyrel LR status [63] was returned." }, 0, "" },
        { "missing status", R"({"first": 12, "path": "/media/sd0/lr_0001"})", false, QMessageBox::No, {},
            { info_title + "An unrecognized Pyrel LR status [fffffff] was returned." }, 0, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Earlier rows may have removed this folder, so it is put back before each one.
        make_folder("media/sd0/lr_0001", "0000012.cap");
        host.opened.clear();
        asker.notices.clear();
        asker.questions.clear();
        asker.answer = row.answer;
        // A window remembers a discard and may hold on to a processed status, so reusing one would
        // let a row affect the next.
        auto window = make_window();
        // Must come before the review, because the remembered discard changes what statuses 12 and
        // 32 do with the folder.
        if (row.discarded)
            window->do_zzlr_underflow_discard();
        window->do_zzlr_review(doc(row.json));
        EXPECT_EQ(host.opened, row.opened);
        EXPECT_EQ(asker.notices, row.notices);
        EXPECT_EQ(asker.questions.size(), row.questions);
        // The folder must be gone exactly when the row names it; an empty name makes the
        // comparison true, so the folder must still be there.
        EXPECT_EQ(exists("media/sd0/lr_0001"), QLatin1StringView(row.removed) != "media/sd0/lr_0001");
        EXPECT_TRUE(exists("media/sd0"));
    }
}

// Goes through four windows in turn: a normal playback, a repeated document, an opening that fails
// and a share that is not mapped. Notices are not cleared in between, so the later checks look at
// the last one.
TEST_F(LongRecordWindowTest, AReviewMinimisesTheWindowUntilThePlaybackCloses)
{
    auto window = make_window();
    window->show();
    window->do_zzlr_review(doc(R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 28})"));
    ASSERT_EQ(host.opened.size(), 1);
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(host.closing_connections, 1);
    // Called by hand, since ReviewHost counts the closing connections without making them.
    window->zzlr_playback_closing();
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);

    // 28 is kept: a second document is ignored; after 0 a second one is evaluated
    window->do_zzlr_review(doc(R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 6})"));
    // Status 6 normally posts a notice about lost storage access, so an empty list proves the
    // document was ignored.
    EXPECT_TRUE(asker.notices.isEmpty());
    EXPECT_EQ(window->get_zzlr_status_processed(), 28u);

    auto second = make_window();
    second->do_zzlr_review(doc(R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 0})"));
    second->do_zzlr_review(doc(R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 6})"));
    // The single notice comes from status 6 on the second window; the first window added none.
    EXPECT_EQ(asker.notices.size(), 1);

    // a playback window that does not open: the window comes back at once
    host.opens = false;
    auto third = make_window();
    third->show();
    third->do_zzlr_review(doc(R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 0})"));
    EXPECT_FALSE(third->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(asker.notices.last(), "Pyrel LR Information|Unable to open recording.");

    // no share mapped
    host.opens = true;
    qunsetenv("SELVANE_SHARE_ROOT");
    auto fourth = make_window();
    fourth->do_zzlr_review(doc(R"({"first": 12, "path": "/media/sd0/lr_0001", "status": 0})"));
    EXPECT_EQ(asker.notices.last(), "Pyrel LR Information|No samba file access path found.");
}

TEST_F(LongRecordWindowTest, OnlyAFolderStrictlyBelowADeviceFolderMayBeRemoved)
{
    const QString root = camera_root();
    make_folder("media/sd0/real", "x");
    // A link inside the device folder whose target lies outside it: removing through it would
    // delete outside/keep.
    ASSERT_TRUE(QFile::link(root + "/outside/keep", root + "/media/sd0/link"));
    // Here the link is in the middle: real/via/keep looks like a folder deep in the device but
    // resolves to outside/keep.
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/media/sd0/real/via"));
    make_folder("media/sd0/lr_0002/sub", "y");
    ASSERT_TRUE(QFile::link(root + "/media/sd0/lr_0002", root + "/media/sd0/real/inlink"));
    auto window = make_window();
    // Hides the fixture's member of the same name. The window is given the network form
    // //address/path, which it has to map to the local folder.
    const QString share = QStringLiteral("//") + kCameraIp;
    struct Row {
        const char* path;
        bool allowed;
    };
    // Being on the device is not enough: lr_0002/sub is allowed by its plain path but refused when
    // reached through inlink. Paths with "." or ".." are refused as written, even where they would
    // lead to a removable folder.
    const Row rows[] = {
        { "/media/sd0/lr_0001", true },
        { "/media/sd0", false },        // the device folder itself
        { "/media", false },
        { "/", false },
        { "/outside/keep", false },     // below no device folder
        { "/media/sd0/link", false },   // a link out of the device
        { "/media/sd0/real/via/keep", false }, // a link on the way out
        { "/media/sd0/real/inlink", false },   // a link within the device
        { "/media/sd0/real/inlink/sub", false }, // a link on the way within the device
        { "/media/sd0/lr_0002/sub", true },
        { "/media/sd0/lr_0001/..", false },
        { "/media/sd0/./lr_0001", false },
        { "/media/sd1/x", false },      // no such device
    };
    for (const Row& row : rows)
        EXPECT_EQ(window->zzlr_removable_folder(share + QLatin1StringView(row.path)).has_value(), row.allowed)
            << row.path;

    // both removals refuse them: status 12 and 32 of a discarded recording
    for (const char* status : { "12", "32" }) {
        // One path per kind of refusal: the device folder itself, a link as the last part, and a
        // link on the way.
        for (const char* path : { "/media/sd0", "/media/sd0/link", "/media/sd0/real/via/keep" }) {
            SCOPED_TRACE(std::string(status) + " " + path);
            asker.notices.clear();
            auto discarded = make_window();
            // With the discard set, both statuses would remove a permitted folder without asking,
            // so only the folder check stands between the document and the deletion.
            discarded->do_zzlr_underflow_discard();
            discarded->do_zzlr_review(QJsonDocument::fromJson(
                QStringLiteral(R"({"first": 1, "path": "%1", "status": %2})").arg(path, status).toUtf8()));
            EXPECT_TRUE(exists("media/sd0/lr_0001"));
            // Looks for the file rather than its folder, so emptying the folder would be noticed
            // too.
            EXPECT_TRUE(exists("outside/keep/data.bin"));
            // A refused removal under status 32 must be told to the operator once; for status 12
            // the notices are not checked.
            if (QLatin1StringView(status) == "32") {
                EXPECT_EQ(asker.notices.size(), 1);
            }
        }
    }
}

TEST_F(LongRecordWindowTest, StatusPiecesEndAtAShortPieceOrALoneNulAfterText)
{
    const QByteArray document = R"({"first": 3, "path": "/media/sd0/lr", "status": 0})";
    // Puts blanks right after the opening brace, so the text reaches the wanted size and is still
    // valid JSON.
    const auto padded = [&](int size) {
        QByteArray text = document;
        text.insert(1, QByteArray(size - document.size(), ' '));
        return text;
    };
    using Step = LongRecordStatusText::Step;
    struct Row {
        const char* what;
        QList<QByteArray> pieces;
        QList<Step> steps;
        QByteArray whole;
    };
    // Twice 512 bytes, so both pieces are full and neither can end the document; that takes the
    // lone NUL.
    const QByteArray full = padded(1024);
    // The limit lies between 510 and 511 bytes: 510 ends the document, 511 asks for more, and the
    // remaining 9 of 520 bytes end it. A lone NUL means Retry while nothing is collected, but Done
    // once there is text.
    const Row rows[] = {
        { "nothing yet", { QByteArray(1, '\0') }, { Step::Retry }, {} },
        { "510 in one", { padded(510) }, { Step::Done }, padded(510) },
        { "511 reads on", { padded(520).left(511), padded(520).mid(511) }, { Step::ReadMore, Step::Done }, padded(520) },
        { "512 reads on", { padded(600).left(512), padded(600).mid(512) }, { Step::ReadMore, Step::Done }, padded(600) },
        { "a NUL after a full piece ends it", { full.left(512), full.mid(512), QByteArray(1, '\0') },
            { Step::ReadMore, Step::ReadMore, Step::Done }, full },
        { "a NUL-terminated last piece", { document + QByteArray(1, '\0') }, { Step::Done }, document },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LongRecordStatusText text;
        QList<Step> steps;
        for (const QByteArray& piece : row.pieces)
            steps << text.add_piece(piece);
        EXPECT_EQ(steps, row.steps);
        // A row ending in Retry has no document to take. take() also empties the collector, so the
        // check after this block holds for both outcomes.
        if (steps.last() == Step::Done) {
            const QByteArray whole = text.take();
            // For the NUL-terminated row the expected text is the bare document, so the terminator
            // must have been dropped.
            EXPECT_EQ(whole, row.whole);
            EXPECT_FALSE(QJsonDocument::fromJson(whole).isNull());
        }
        EXPECT_TRUE(text.collected().isEmpty());
    }
}

// The box matters differently per button: Complete overrides a ticked box, Discard always discards
// and remembers the choice only with the tick, and Escape follows the box for both.
TEST_F(LongRecordWindowTest, TheUnderflowDialogsButtonsDecideWithTheBox)
{
    enum Action { Complete, Discard, Escape };
    struct Row {
        const char* what;
        Action action;
        bool tick;
        bool discards;
        bool remembered;
    };
    const Row rows[] = {
        { "complete", Complete, false, false, false },
        { "complete, box ticked", Complete, true, false, false },
        { "discard", Discard, false, true, false },
        { "discard, box ticked", Discard, true, true, true },
        { "escape", Escape, false, false, false },
        { "escape, box ticked", Escape, true, true, true },
    };
    auto window = make_window();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Takes the place of the dialog's modal loop: it receives the finished dialog, operates it
        // as a user would and returns its result.
        asker.runner = [&](QDialog& dialog) {
            auto& underflow = static_cast<KxZZLRUnderflowDlg&>(dialog);
            EXPECT_EQ(underflow.form().lbl_info->text(),
                "The SD Drive for the Pyrel LR recording has failed to maintain the data rate required for this capture!");
            EXPECT_EQ(underflow.form().lbl_buffer_info->text(), "Currently 3 recorded 4GB capture buffers are unsaved.");
            EXPECT_EQ(underflow.form().cb_discard_buffers->text(), "Release and discard 3 capture buffers");
            // Checked on every row with the same window, so a ticked box in one dialog must not
            // carry over to the next.
            EXPECT_FALSE(underflow.get_discard_buffers());
            // Shown first, so that the later check for a hidden dialog proves the button or key
            // closed it.
            dialog.show();
            if (row.tick)
                underflow.form().cb_discard_buffers->click();
            EXPECT_EQ(underflow.get_discard_buffers(), row.tick);
            if (row.action == Complete)
                underflow.form().pb_complete->click();
            else if (row.action == Discard)
                underflow.form().pb_discard->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            // Discard and Escape both end with 0, yet without the tick one discards and the other
            // does not, so the result code alone cannot decide.
            EXPECT_EQ(dialog.result(), row.action == Complete ? 1 : 0);
            return dialog.result();
        };
        const KX_SAVER::SaveCameraHost::UnderflowAnswer answer = window->ask_zzlr_underflow(3, "SD");
        bool remembered = false;
        EXPECT_EQ(SaveVideo::underflowDiscards(answer, remembered), row.discards);
        EXPECT_EQ(remembered, row.remembered);
    }
    // One dialog per row and of this class, which also backs the static_cast in the runner.
    EXPECT_EQ(asker.dialogs, QStringList(6, "KxZZLRUnderflowDlg"));
}

namespace {

// The save engine's boxes, recorded.
class EngineBoxes : public KX_SAVER::SaveAsker {
public:
    EngineBoxes() { install(this); }
    ~EngineBoxes() override { install(nullptr); }
    // Keeps the text alone; kind, parent and title are dropped, and the call returns at once
    // instead of waiting for a user.
    void show(Kind, QWidget*, const QString&, const QString& text) override { boxes << text; }
    QStringList boxes;
};

} // namespace

TEST_F(LongRecordWindowTest, MetadataArrivingAfterADearmReachesNoReader)
{
    // A save's metadata download connects the window's arrival signal to the window and the engine;
    // the engine then checks the (here empty) metadata and tells the operator it failed.
    EngineBoxes boxes;
    // Declared after the boxes and so destroyed before them, which keeps the recorder installed
    // while the window and its engine go away.
    auto window = make_window();
    SaveVideo* engine = window->get_save_video();
    ASSERT_NE(engine, nullptr);
    // Called again while the first connections may still exist; UniqueConnection keeps a repeat
    // from connecting twice, which would make one signal produce two boxes.
    const auto prepare_download = [&] {
        QObject::connect(window.get(), &CameraMDI::raw_metadata_received, window.get(), &CameraMDI::raw_metadata_ready,
            Qt::UniqueConnection);
        QObject::connect(window.get(), &CameraMDI::raw_metadata_received, engine, &SaveVideo::raw_metadata_ready,
            Qt::UniqueConnection);
    };
    prepare_download();
    // The counter-check: with the connections in place the signal does produce a box. Without
    // this, the empty lists after a de-arm would prove nothing.
    emit window->raw_metadata_received();
    ASSERT_EQ(boxes.boxes.size(), 1) << "the fixture reaches the engine";
    EXPECT_TRUE(boxes.boxes[0].startsWith("Raw metadata download failure"));

    for (const bool keep : { true, false }) {
        SCOPED_TRACE(keep ? "keep" : "discard");
        boxes.boxes.clear();
        prepare_download();
        // The second argument is the opposite of keep, so the loop covers a de-arm with false and
        // then with true; both must cut the connections made just before.
        ASSERT_TRUE(window->dearm_camera(true, !keep));
        emit window->raw_metadata_received();
        // Lets queued calls run, so a reader reached late would still leave its box before the
        // check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.boxes.join('\n').toStdString();
    }
}
