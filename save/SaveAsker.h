#pragma once

// The modal boxes of a save ("Save Setup Failed", "Save Error", "Configuration Error", the JPEG
// quality warning, the information that camera media cannot be saved on yet) go through one asker. The default shows message boxes; tests install one that
// records and answers. GUI thread only.

#include <QString>

class QWidget;

namespace KX_SAVER {

class SaveAsker {
public:
    enum class Kind { Critical, Warning, Information };

    virtual ~SaveAsker();
    virtual void show(Kind kind, QWidget* parent, const QString& title, const QString& text) = 0;

    // Installs the asker (not owned; nullptr restores the message boxes).
    static void install(SaveAsker* asker);
    static SaveAsker& instance();
};

}  // namespace KX_SAVER
