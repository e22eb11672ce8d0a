#pragma once

// The explorer keeps its listings under fixed names in the user's private temporary folder. Test
// programs that run side by side would overwrite each other's listings there, so each test gets a
// temporary folder of its own (TMPDIR) for as long as this object lives.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class OwnTempFolder {
public:
    OwnTempFolder()
    {
        if (folder.isValid())
            qputenv("TMPDIR", folder.path().toLocal8Bit());
    }
    ~OwnTempFolder()
    {
        if (saved.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved);
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;

    bool isValid() const { return folder.isValid(); }

private:
    const QByteArray saved = qgetenv("TMPDIR");
    QTemporaryDir folder;
};
