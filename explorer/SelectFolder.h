#pragma once

// The folder chooser: lists the folders of the stacks folder ("<mountdir>/DCIM/100tervk") of one
// medium of the camera and returns the camera-side path of the folder the operator picks. It
// fetches the listing through the camera's file access itself (path, action 3, the status polled
// every 250 ms, the result read back in pieces of at most 512 bytes into "/camera_stacks.xml" in
// the program's private folder); the hub brackets its action write with the file-access lock. The
// listing is fetched at the first exec that finds no rows; later execs show the same rows.

#include "CameraFolderChooser.h"
#include "ExplorerTables.h"

#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QModelIndex>

#include <cstdint>

class CameraMDI;
class KX_comm;
class QDialogButtonBox;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class SelectFolder : public QDialog, public CameraFolderChooser {
    Q_OBJECT

public:
    static constexpr int POLL_MS = 250;

    // The parent must be the camera window.
    explicit SelectFolder(QWidget* parent);
    ~SelectFolder() override;

    void setJsonInfo(const QJsonObject& media, const QJsonArray& others) override;
    // Without a medium: 0 at once. Otherwise fetches the listing when there are no rows yet and
    // runs the dialog modally.
    int exec() override;
    QString folderSelected() override;
    QDialog& dialog() override { return *this; }

    const CAM_EXPLORE::FILE_INFO* getFileInfo(const QTreeWidgetItem* item, int& index) const;
    const QList<CAM_EXPLORE::FILE_INFO>& entries() const { return file_list; }
    QTreeWidget* tree() const { return cam_tree; }
    QString stacksPath() const { return media_path; }
    QString listingFileName() const { return listing_file.fileName(); }
    bool listingRunning() const { return listing_running; }
    // The program installs this chooser as the camera windows' folder chooser.
    static void installAsCameraChooser();

public slots:
    void listingStart();
    void handleFAStatus(uint32_t fa_status);
    void handleListingDownload();
    void readComplete(uint32_t ip_addr, uint32_t reg_addr);
    void writeComplete(uint32_t ip_addr, uint32_t reg_addr);
    bool buildMediaPath();
    void parseListing();
    void listingFinish();

private slots:
    void doTreeExpansion(const QModelIndex& index);
    void doTreeItemChanged(QTreeWidgetItem* item, QTreeWidgetItem* prev);
    void doTreeSelectionChanged();
    void doTreeItemDoubleClicked(QTreeWidgetItem* item, int column);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void buildForm();
    void writeFilepathDone(uint32_t status);
    void requestPiece();
    void stopPollTimer();
    // The listing ends where it is (an error, a bad piece): nothing more is asked of the camera.
    void listingStop();
    CameraMDI* camera() const;
    KX_comm* hub() const;
    uint32_t cameraIp() const;

    QTreeWidget* cam_tree = nullptr;
    QPlainTextEdit* txt_meta = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    QList<CAM_EXPLORE::FILE_INFO> file_list;
    int fa_poll_timer = 0;
    QFile listing_file;
    uint32_t fa_remaining = 0;
    QJsonArray other_media;
    QJsonObject media_info;
    QString media_path;
    // A listing of this chooser is on its way: only then are the file-access completions its own.
    bool listing_running = false;
};
