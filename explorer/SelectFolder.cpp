/*
 * Shows the stack folders of one camera medium in a dialog and gives back the path of the selected
 * one. setJsonInfo must name the medium before exec, which queues listingStart. From there the
 * listing runs as a chain of hub requests: write the path, start the action, poll the status, read
 * the text in pieces into listing_file, then parse it and fill the tree. Answers arrive through
 * writeComplete and readComplete and start the next step; listing_running tells whether they are
 * wanted, fa_remaining how many bytes are still due. Rows and file_list are tied together by each
 * entry's item pointer.
 */
#include "SelectFolder.h"

#include "CamExplore.h"
#include "CameraMDI.h"
#include "ClientMath.h"
#include "KX_comm.h"
#include "Logger.h"
#include "MediaListing.h"
#include "SourceText.h"
#include "ZcpConstants.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace Z = KX_COMM::ZCP;
using namespace CAM_EXPLORE;

namespace {

// Appended straight to the mount folder, so it needs its leading slash; folderSelected adds the
// slash that follows it.
constexpr auto STACKS_FOLDER = "/DCIM/100tervk";

// This file's texts, translated in the SelectFolder context.
struct SelectFolderTexts {
    Q_DECLARE_TR_FUNCTIONS(SelectFolder)
};

// A row of the chooser: "Size" (column 1) sorts by number, "Name" and "Time" by their text.
class FolderRowItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // By number, "900" comes before "1000"; by text it would come after. A size that is not a
    // number sorts as 0, and an item outside a tree compares by its name.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const QTreeWidget* widget = treeWidget();
        const int column = widget ? widget->sortColumn() : 0;
        if (column == 1)
            return text(1).toULongLong() < other.text(1).toULongLong();
        return text(column) < other.text(column);
    }
};

} // namespace

// The form is built first, so the widgets exist even when a missing camera or hub ends the
// constructor early. In that case no hub or tree signals are connected.
SelectFolder::SelectFolder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    buildForm();
    CameraMDI* window = camera();
    if (!window) {
        KX_LOG_DEBUG() << "SelectFolder::SelectFolder(QWidget*)"
                       << "No camera pointer!";
        return;
    }
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_FATAL() << "SelectFolder::SelectFolder(QWidget*)"
                       << "No comms pointer!";
        return;
    }
    // Closing the camera's window ends the dialog as if it were cancelled.
    connect(window, &CameraMDI::closing, this, &QDialog::reject);
    // Queued, so the two completion slots run from this dialog's event loop and not inside the
    // hub's emit. They may therefore arrive after the listing has ended, which is why both test
    // listing_running first.
    connect(comm, &KX_comm::read_reg_complete, this, &SelectFolder::readComplete, Qt::QueuedConnection);
    connect(comm, &KX_comm::write_reg_complete, this, &SelectFolder::writeComplete, Qt::QueuedConnection);
    connect(cam_tree, &QTreeWidget::expanded, this, &SelectFolder::doTreeExpansion);
    connect(cam_tree, &QTreeWidget::currentItemChanged, this, &SelectFolder::doTreeItemChanged);
    connect(cam_tree, &QTreeWidget::itemSelectionChanged, this, &SelectFolder::doTreeSelectionChanged);
    connect(cam_tree, &QTreeWidget::itemDoubleClicked, this, &SelectFolder::doTreeItemDoubleClicked);
}

SelectFolder::~SelectFolder()
{
    stopPollTimer();
    listing_file.close();
}

// The widgets are owned through their Qt parents, and the inner row layout passes to the outer one
// with addLayout. OK accepts whatever the selection is; folderSelected deals with an empty one.
void SelectFolder::buildForm()
{
    setObjectName(QStringLiteral("SelectFolder"));
    setWindowTitle(SelectFolderTexts::tr("Select folder"));
    resize(700, 415);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    cam_tree = new QTreeWidget(this);
    cam_tree->setObjectName(QStringLiteral("cam_tree"));
    cam_tree->setColumnCount(3);
    cam_tree->setHeaderLabels({ SelectFolderTexts::tr("Name"), SelectFolderTexts::tr("Size"), SelectFolderTexts::tr("Time") });
    cam_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cam_tree->setTabKeyNavigation(true);
    cam_tree->setDragEnabled(true);
    cam_tree->setAlternatingRowColors(true);
    cam_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    cam_tree->setIndentation(10);
    // With sorting on, the view keeps rows in order as they are added, through FolderRowItem's
    // comparison.
    cam_tree->setSortingEnabled(true);
    cam_tree->sortByColumn(0, Qt::AscendingOrder);
    cam_tree->setAnimated(true);
    cam_tree->header()->setCascadingSectionResizes(true);
    cam_tree->header()->setDefaultSectionSize(75);
    cam_tree->header()->setHighlightSections(true);
    row->addWidget(cam_tree);
    txt_meta = new QPlainTextEdit(this);
    txt_meta->setObjectName(QStringLiteral("txt_meta"));
    txt_meta->setReadOnly(true);
    txt_meta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row->addWidget(txt_meta);
    top->addLayout(row);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    top->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SelectFolder::installAsCameraChooser()
{
    // The camera window becomes the dialog's parent, which is where camera() finds it again. The
    // caller owns the dialog through the returned pointer.
    CameraFolderChooser::install([](CameraMDI* window) -> std::unique_ptr<CameraFolderChooser> {
        return std::make_unique<SelectFolder>(window);
    });
}

// Null when the parent is missing or is not a CameraMDI. hub() and cameraIp() build on this and
// then give null and 0.
CameraMDI* SelectFolder::camera() const
{
    return qobject_cast<CameraMDI*>(parentWidget());
}

KX_comm* SelectFolder::hub() const
{
    CameraMDI* window = camera();
    return window ? window->hub() : nullptr;
}

uint32_t SelectFolder::cameraIp() const
{
    CameraMDI* window = camera();
    return window ? window->get_ip_addr() : 0;
}

// An empty object is logged but still stored; exec is what refuses to run with it.
void SelectFolder::setJsonInfo(const QJsonObject& media, const QJsonArray& others)
{
    if (media.isEmpty())
        KX_LOG_DEBUG() << "void SelectFolder::setJsonInfo(const QJsonObject&, const QJsonArray&)"
                       << "No media_info!?";
    media_info = media;
    other_media = others;
}

int SelectFolder::exec()
{
    if (media_info.isEmpty()) {
        KX_LOG_DEBUG() << "virtual int SelectFolder::exec()"
                       << "You must call setJsonInfo() prior to exec()!";
        return QDialog::Rejected;
    }
    // The zero timer fires once QDialog::exec runs its event loop, so the dialog can open before
    // the camera answers. A list kept from an earlier exec is shown again without asking the
    // camera.
    if (file_list.isEmpty())
        QTimer::singleShot(0, this, &SelectFolder::listingStart);
    return QDialog::exec();
}

// Gives an empty string unless exactly one row is selected and still has its entry, so callers
// must test for that. With the mount folder "/mnt/a" and the folder "F1" the result is
// "/mnt/a/DCIM/100tervk/F1".
QString SelectFolder::folderSelected()
{
    const QList<QTreeWidgetItem*> selected = cam_tree->selectedItems();
    if (selected.size() != 1) {
        QStringList texts;
        for (const QTreeWidgetItem* item : selected)
            texts << item->text(0);
        KX_LOG_DEBUG() << "QString SelectFolder::folderSelected()"
                       << "There should only be one!" << texts;
        return {};
    }
    int index = -1;
    const FILE_INFO* info = getFileInfo(selected.first(), index);
    if (!info) {
        KX_LOG_DEBUG() << "QString SelectFolder::folderSelected()"
                       << "Unable to get the information for the selected item!";
        return {};
    }
    return media_path + QLatin1Char('/') + info->name;
}

// Matches by the item's address, not by name, so the user's sorting of the tree does not matter.
// The returned pointer goes into file_list and is valid only until parseListing replaces that
// list. Without a match, index is -1.
const FILE_INFO* SelectFolder::getFileInfo(const QTreeWidgetItem* item, int& index) const
{
    for (qsizetype i = 0; i < file_list.size(); ++i)
        if (file_list.at(i).item == item) {
            index = static_cast<int>(i);
            return &file_list.at(i);
        }
    index = -1;
    return nullptr;
}

// ---- the listing ---------------------------------------------------------------------------------

bool SelectFolder::buildMediaPath()
{
    const QString mount = media_info.value(QLatin1StringView("mountdir")).toString();
    // Without a mount folder the path would start at the camera's root, so the listing is not
    // begun and media_path is left as it was.
    if (mount.isEmpty()) {
        KX_LOG_ERROR() << "device:" << media_info.value(QLatin1StringView("name")).toString()
                       << "doesn't have a mount path!";
        return false;
    }
    media_path = mount + QLatin1StringView(STACKS_FOLDER);
    return true;
}

void SelectFolder::listingStart()
{
    CameraMDI* window = camera();
    if (!window) {
        KX_LOG_DEBUG() << "void SelectFolder::listingStart()"
                       << "No camera pointer!";
        return;
    }
    if (!buildMediaPath()) {
        KX_LOG_ERROR() << "build_media_path() failed!";
        return;
    }
    KX_comm* comm = hub();
    if (!comm) {
        KX_LOG_FATAL() << "void SelectFolder::listingStart()"
                       << "No comms pointer!";
        return;
    }
    // QFile must be closed before it gets a new name, and the old listing must be gone because
    // NewOnly fails on an existing file.
    listing_file.close();
    listing_file.setFileName(listingFilePath(ROW_STACK));
    listing_file.remove();
    // A fresh file: whatever appears under the name meanwhile (a link too) is not opened.
    if (listing_file.fileName().isEmpty() || !listing_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        KX_LOG_ERROR() << "Unable to open" << listing_file.fileName()
                       << ". Err =" << KX_LOG::errorName(listing_file.error());
        return;
    }
    // The listing stays with this user (the private folder is the user's alone, too).
    listing_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The limit counts UTF-8 bytes, not characters: an "é" takes two.
    const QByteArray bytes = media_path.toUtf8();
    if (bytes.size() > static_cast<qsizetype>(Z::FA_PATH_BYTES)) {
        // The camera would list another folder: the path cut short.
        KX_LOG_ERROR() << window->get_ip_string() << "Failed to set file path to:" << media_path << "the path has"
                       << bytes.size() << "bytes, the camera takes" << Z::FA_PATH_BYTES;
        listing_file.close();
        return;
    }
    fa_remaining = 0;
    // Set before the first request, since writeComplete drops answers while it is false. The early
    // returns above come before this, so they leave no listing running.
    listing_running = true;
    comm->start_write_mem(cameraIp(), Z::GIGE_REG_FA_PATH, bytes);
}

void SelectFolder::writeComplete(uint32_t ip_addr, uint32_t reg_addr)
{
    // The hub reports completions by address and register alone, so those of other cameras, or
    // arriving when no listing runs, are dropped here.
    if (!listing_running || ip_addr != cameraIp())
        return;
    KX_comm* comm = hub();
    if (!comm)
        return;
    switch (reg_addr) {
    case Z::GIGE_REG_FA_PATH:
        writeFilepathDone(comm->take_write_status(ip_addr, reg_addr));
        break;
    case Z::GIGE_REG_FA_ACTION:
    case Z::COPY_JSON_REQUEST:
        if (comm->take_write_status(ip_addr, reg_addr) == 0) {
            // The check keeps to one timer; a second startTimer would overwrite the id of the
            // first, which could then no longer be stopped.
            if (fa_poll_timer == 0)
                fa_poll_timer = startTimer(POLL_MS, Qt::CoarseTimer);
        } else {
            // A refused action starts nothing: the listing ends here.
            KX_LOG_ERROR() << "void SelectFolder::writeComplete(uint32_t, uint32_t)"
                           << "The camera refused the listing action.";
            listingStop();
        }
        break;
    default:
        break;
    }
}

// The action is sent only after the path is confirmed, because the camera lists the folder named
// in the path register.
void SelectFolder::writeFilepathDone(uint32_t status)
{
    if (status != 0) {
        KX_LOG_ERROR() << (camera() ? camera()->get_ip_string() : QString()) << "Failed to set file path to:"
                       << media_path;
        listingStop();
        return;
    }
    if (KX_comm* comm = hub())
        comm->start_write_reg(cameraIp(), Z::GIGE_REG_FA_ACTION, Z::FA_ACTION_LIST_FOLDER);
}

void SelectFolder::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != fa_poll_timer || fa_poll_timer == 0) {
        QDialog::timerEvent(event);
        return;
    }
    // The timer is used for one shot: it stops before the status is asked for, and handleFAStatus
    // starts it again while the camera is busy. A slow answer thus does not make status requests
    // pile up.
    stopPollTimer();
    if (KX_comm* comm = hub())
        comm->start_read_reg(cameraIp(), Z::GIGE_REG_FA_STATUS);
}

void SelectFolder::stopPollTimer()
{
    if (fa_poll_timer != 0) {
        killTimer(fa_poll_timer);
        fa_poll_timer = 0;
    }
}

// Ends a listing that failed. The tree and file_list are left as they are; only listingFinish
// changes them.
void SelectFolder::listingStop()
{
    stopPollTimer();
    listing_running = false;
    fa_remaining = 0;
    listing_file.close();
}

void SelectFolder::readComplete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!listing_running || ip_addr != cameraIp())
        return;
    KX_comm* comm = hub();
    if (!comm)
        return;
    // The path register has two uses: the folder's path is written to it and the listing's text is
    // read back from it. A read of it completing therefore means that a piece has arrived.
    if (reg_addr == Z::GIGE_REG_FA_STATUS)
        handleFAStatus(comm->read_reg_cache(ip_addr, Z::GIGE_REG_FA_STATUS, nullptr));
    else if (reg_addr == Z::GIGE_REG_FA_PATH)
        handleListingDownload();
}

// The decoded value depends on the kind: an error number for Error, the listing's length in bytes
// for Done.
void SelectFolder::handleFAStatus(uint32_t fa_status)
{
    const FileActionStatus decoded = parseFileActionStatus(fa_status);
    switch (decoded.kind) {
    case FileActionStatus::Busy:
        if (fa_poll_timer == 0)
            fa_poll_timer = startTimer(POLL_MS, Qt::CoarseTimer);
        return;
    case FileActionStatus::Error: {
        // The listing ends before the message is shown, so completions handled from then on are
        // ignored.
        listingStop();
        // A lambda because the text is needed twice: as shown to the user, and through
        // KX_LOG::sourceText for the log.
        const auto make_informative = [&]() -> QString {
            return SelectFolderTexts::tr("The camera has reported an error:\n%1 (%2)")
                .arg(decoded.value)
                .arg(QString::fromLocal8Bit(std::strerror(static_cast<int>(decoded.value))));
        };
        const QString informative = make_informative();
        KX_LOG_WARN() << KX_LOG::sourceText(make_informative);
        explorerAsker().showError(this, windowTitle(), SelectFolderTexts::tr("An error has occurred."), informative);
        return;
    }
    case FileActionStatus::Done:
        stopPollTimer();
        fa_remaining = decoded.value;
        KX_LOG_TRACE() << "file:" << listing_file.fileName() << "len:" << fa_remaining;
        // A length of exactly 8388608 bytes is still read; one byte more is reported to the user
        // and then handled like an empty listing.
        if (fa_remaining > kMaxListingBytes) {
            KX_LOG_WARN() << "The camera announced a folder listing of" << fa_remaining << "bytes; more than"
                          << kMaxListingBytes << "are not read.";
            explorerAsker().showWarning(this,
                SelectFolderTexts::tr("The camera's folder listing is %1 bytes long; listings longer than %2 bytes are "
                          "not read.")
                    .arg(fa_remaining)
                    .arg(kMaxListingBytes));
            fa_remaining = 0;
        }
        if (fa_remaining == 0) {
            // Nothing to read back: an empty result.
            listing_running = false;
            // The file holds no text at this point, so parsing it fails, which clears file_list
            // and leaves the tree empty.
            listing_file.close();
            listingFinish();
            return;
        }
        requestPiece();
        return;
    }
}

// Asks for one piece of at most FA_PATH_BYTES. If that limit is L, a listing of 2L + 10 bytes
// takes three reads when each is answered in full: L, L and 10 bytes.
void SelectFolder::requestPiece()
{
    if (KX_comm* comm = hub())
        comm->start_read_mem(cameraIp(), Z::GIGE_REG_FA_PATH, std::min<uint32_t>(fa_remaining, Z::FA_PATH_BYTES));
}

void SelectFolder::handleListingDownload()
{
    KX_comm* comm = hub();
    if (!comm)
        return;
    const std::unique_ptr<QByteArray> block = comm->read_mem_cache(cameraIp(), Z::GIGE_REG_FA_PATH, nullptr);
    if (!block) {
        KX_LOG_ERROR() << "No buffer available!";
        listingStop();
        return;
    }
    // An empty block would leave fa_remaining unchanged, and the same piece would be asked for
    // without end.
    if (block->size() <= 0) {
        KX_LOG_ERROR() << "Bad buffer length: " << block->size();
        listingStop();
        return;
    }
    listing_file.write(*block);
    // The min keeps the unsigned count from wrapping: with 10 bytes due and a block of 16 it
    // becomes 0, not 4294967290.
    fa_remaining -= std::min<uint32_t>(fa_remaining, static_cast<uint32_t>(block->size()));
    if (fa_remaining > 0) {
        requestPiece();
        return;
    }
    listing_running = false;
    // Closing flushes the buffered bytes, which readFolderListing needs because it opens the file
    // again by name.
    listing_file.close();
    listingFinish();
}

void SelectFolder::parseListing()
{
    QString error;
    const auto folders = readFolderListing(listing_file.fileName(), &error);
    // A failed read is logged but not shown to the user; the list is cleared so that no entries of
    // an earlier listing remain.
    if (!folders) {
        KX_LOG_ERROR() << "void SelectFolder::parseListing()" << error;
        file_list.clear();
        return;
    }
    file_list = *folders;
}

void SelectFolder::listingFinish()
{
    // This deletes the rows, so the item pointers in file_list dangle until parseListing replaces
    // the list. Nothing may look up an entry in between.
    cam_tree->clear();
    parseListing();
    // Taken by reference, because the item pointer must be stored in file_list itself for
    // getFileInfo to find the entry.
    for (FILE_INFO& info : file_list) {
        auto* item = new FolderRowItem(cam_tree);
        item->setText(0, info.name);
        item->setText(1, info.size);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, ClientMath::kx_time_to_local(info.time_stamp));
        info.item = item;
    }
    cam_tree->sortItems(0, Qt::AscendingOrder);
    cam_tree->resizeColumnToContents(0);
    cam_tree->resizeColumnToContents(1);
    if (!file_list.isEmpty()) {
        // Selects the first folder in the camera's order, which need not be the top row after
        // sorting. This triggers doTreeItemChanged, so the item pointers must be set by now.
        cam_tree->setCurrentItem(file_list.first().item);
        file_list.first().item->setSelected(true);
    }
}

// ---- the tree -----------------------------------------------------------------------------------

void SelectFolder::doTreeExpansion(const QModelIndex&)
{
    cam_tree->resizeColumnToContents(0);
}

void SelectFolder::doTreeItemChanged(QTreeWidgetItem* item, QTreeWidgetItem*)
{
    int index = -1;
    // item is null when the tree has no current row; the text pane is then emptied.
    const FILE_INFO* info = item ? getFileInfo(item, index) : nullptr;
    txt_meta->setPlainText(info ? fileInfoText(info) : QString());
}

void SelectFolder::doTreeSelectionChanged() { }

void SelectFolder::doTreeItemDoubleClicked(QTreeWidgetItem*, int)
{
    // Deferred to the event loop, so that the tree finishes handling the double click before the
    // dialog closes.
    QTimer::singleShot(0, this, &QDialog::accept);
}

#include "moc_SelectFolder.cpp"
