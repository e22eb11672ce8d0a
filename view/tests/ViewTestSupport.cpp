/*
 * Builds the surroundings the view's tests run in, without a camera or the real main window.
 * TempSettings redirects QSettings, so it has to exist before code that reads them.
 * make_image_pool has to run before make_frame, which takes its memory from that pool.
 * FakeCameraWindow and FakeShell record calls they receive in public fields that a test reads
 * back, and pump_until lets events and timers run while a test waits.
 */
#include "ViewTestSupport.h"

#include "KxMemoryPool.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPainter>
#include <QSettings>
#include <QTest>

namespace view_test {

TempSettings::TempSettings()
{
    QCoreApplication::setOrganizationName(QStringLiteral("SelvaneViewTest"));
    QCoreApplication::setApplicationName(QStringLiteral("view-test"));
    // The path below applies to the INI format, so a default-constructed QSettings must use that
    // format too to land in the folder.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings().clear();
}

TempSettings::~TempSettings()
{
    // The body runs before the folder member is destroyed, so the settings are cleared while their
    // directory still exists.
    QSettings().clear();
}

void make_image_pool()
{
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
        KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 4 * 1024 * 1024, 4);
}

std::unique_ptr<KX_MEMPOOL::KxImageBuffer> make_frame(const QByteArray& bytes, uint32_t number)
{
    auto buffer = KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
    auto resource = KX_MEMPOOL::KxMemoryPool::GetMemoryResource(static_cast<uint32_t>(bytes.size()), false);
    if (!resource || !buffer->AttachImageData(std::move(resource)))
        return nullptr;
    buffer->ReplaceImageBytes(static_cast<uint32_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.constData()));
    buffer->SetSeqNbr(number);
    buffer->ClearLiveFlag();
    return buffer;
}

FakeCameraWindow::FakeCameraWindow() = default;
FakeCameraWindow::~FakeCameraWindow() = default;

void FakeCameraWindow::release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer)
{
    ++released;
    // A null buffer still counts and is recorded as 0, which keeps released equal to the length of
    // the list.
    released_numbers.push_back(buffer ? buffer->GetSeqNbr() : 0);
}

FakeShell::FakeShell()
    : aiming(std::make_unique<QAction>())
{
    aiming->setCheckable(true);
    VideoShell::install(this);
}

FakeShell::~FakeShell()
{
    VideoShell::install(nullptr);
}

QByteArray encode(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QImage test_picture(int width, int height, bool grey)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(20, 40, 90));
    gradient.setColorAt(1, QColor(120, 180, 60));
    painter.fillRect(image.rect(), gradient);
    // For a width of 200 the bars start at 12, 62, 112 and 162 and are 9 pixels wide; the added 1
    // keeps them visible in a very narrow picture.
    for (int i = 0; i < 4; ++i)
        painter.fillRect(width * i / 4 + width / 16, height / 8, width / 24 + 1, height / 2, QColor(200, 30 + 50 * i, 40));
    painter.fillRect(width / 2, height * 2 / 3, width / 4, height / 6, Qt::white);
    painter.end();
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

bool pump_until(const std::function<bool()>& done, int timeout_ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeout_ms)
        QTest::qWait(2);
    return done();
}

} // namespace view_test
