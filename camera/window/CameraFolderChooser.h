#pragma once

// The folder chooser a camera window uses to pick folders on one of its camera's media (the stacks
// of a colour PRNU calibration). The media explorer's library implements it (SelectFolder) and
// the program installs the factory that makes it, so that the camera window does not depend on
// the explorer. Without an installed factory there is no chooser. GUI thread only.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

class CameraMDI;
class QDialog;

class CameraFolderChooser {
public:
    virtual ~CameraFolderChooser();

    // The medium to list (one object of the camera's media list) and the camera's other media.
    virtual void setJsonInfo(const QJsonObject& media, const QJsonArray& others) = 0;
    // The camera-side path of the folder picked in the last accepted run; empty for none.
    virtual QString folderSelected() = 0;
    // The chooser's dialog: its title is set and it is run modally by the caller.
    virtual QDialog& dialog() = 0;

    using Factory = std::function<std::unique_ptr<CameraFolderChooser>(CameraMDI* camera)>;
    // Installs the factory (an empty one uninstalls).
    static void install(Factory factory);
    // A new chooser with the camera window as parent; null without a factory.
    static std::unique_ptr<CameraFolderChooser> create(CameraMDI* camera);
};
