#include "LongWorkPool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace KX_WORK {

namespace {

QThreadPool& pool()
{
    static QThreadPool* const made = [] {
        // Never deleted: it may be used from static destructors. Its threads end with the
        // application object (below), or with the process where none was made.
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("selvane-work"));
        p->setMaxThreadCount(kLongWorkThreads);
        // Runs in the application object's destructor: waits for every task and ends the
        // threads (waitForDone joins idle threads too).
        qAddPostRoutine([] { pool().waitForDone(); });
        return p;
    }();
    return *made;
}

} // namespace

QThreadPool* longWorkPool() { return &pool(); }

} // namespace KX_WORK
