// metadata-view <base> [--frame n] [--grab png]
//
// Loads <base>.txt, <base>.xml and <base>.pm the way a playback window does (metadata text, then
// the XML document, then the per-frame file, built from the XML when missing) and shows the
// metadata widget with the line of one frame. --grab writes a picture of the widget and exits.

#include "PlaybackMetaInfo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("metadata-view"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows a saved capture's metadata files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("base"), QStringLiteral("path of the files without extension"));
    const QCommandLineOption frameOption(QStringLiteral("frame"), QStringLiteral("frame whose line is shown"),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption grabOption(QStringLiteral("grab"), QStringLiteral("write a picture and exit"),
                                        QStringLiteral("png"));
    parser.addOption(frameOption);
    parser.addOption(grabOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QString base = parser.positionalArguments().first();
    for (const char* ext : {".txt", ".xml", ".pm"})
        if (base.endsWith(QLatin1String(ext)))
            base.chop(int(qstrlen(ext)));
    bool ok = false;
    const int frame = parser.value(frameOption).toInt(&ok);
    if (!ok) {
        QTextStream(stderr) << "metadata-view: --frame takes a number\n";
        return 2;
    }

    PlaybackMetaInfo view;
    view.setMetadataFile(base + QStringLiteral(".txt"));
    view.setXmlMetadataFile(base + QStringLiteral(".xml"));
    view.setRawMetadataFile(base + QStringLiteral(".pm"), int(view.getPfmdLength()));
    view.showFrameMetadata(frame);
    view.setWindowTitle(QFileInfo(base).fileName() + QStringLiteral(" - ") + view.windowTitle());
    view.resize(720, 520);

    QTextStream out(stdout);
    QString time;
    if (view.getPfmdTimeStr(uint32_t(frame), time, 0))
        out << "frame " << frame << " time " << time << "\n";
    out << "groups " << view.metadata().getGroups().size() << ", frames " << view.getFrameCount()
        << ", per-frame file " << (view.getRawMetadataFileName().isEmpty() ? QStringLiteral("none") : view.getRawMetadataFileName())
        << "\n";

    if (parser.isSet(grabOption)) {
        view.show();
        QApplication::processEvents();
        if (!view.grab().save(parser.value(grabOption))) {
            QTextStream(stderr) << "metadata-view: cannot write " << parser.value(grabOption) << "\n";
            return 1;
        }
        return 0;
    }
    view.show();
    return app.exec();
}
