// The status lines of the progress dialogs, followed from outside as they are set.
#pragma once

#include <QString>

#include <functional>

namespace KX_PROGRESS {

// Every status text set on any progress dialog (kxProgressDialog::setStatusText) is handed to this
// hook as well, as it is set, so that a test can follow a transfer's retries one by one; an empty
// hook, the default, does nothing.
using StatusTextHook = std::function<void(const QString& text)>;
void set_status_text_hook(StatusTextHook hook);

} // namespace KX_PROGRESS
