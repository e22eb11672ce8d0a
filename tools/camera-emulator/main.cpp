// camera-emulator: stands in for one or more cameras on the test network.
//
//   camera-emulator --config cameras.json [--log commands.jsonl] [--time-scale 0.01]
//
// Run it only inside the cameras' namespace of the test network:
//   ip netns exec "$SELVANE_CAM_NS" camera-emulator --config cameras.json
// It prints {"event":"ready",...} on standard output once every camera listens, then reads control
// requests (JSON lines) on standard input and answers on standard output. The command log goes to
// --log, or to standard error.
#include "CommandLog.h"
#include "ControlChannel.h"
#include "Emulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("camera-emulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Emulated cameras for the Selvane test network"));
    parser.addHelpOption();
    const QCommandLineOption config_option(
        QStringLiteral("config"), QStringLiteral("Camera configuration (JSON)."), QStringLiteral("file"));
    const QCommandLineOption log_option(
        QStringLiteral("log"), QStringLiteral("Command log (JSON lines)."), QStringLiteral("file"));
    const QCommandLineOption scale_option(QStringLiteral("time-scale"),
        QStringLiteral("Factor on the emulator's own timers (overrides the configuration)."),
        QStringLiteral("factor"));
    parser.addOptions({ config_option, log_option, scale_option });
    parser.process(app);

    auto fail = [](const QString& text) {
        std::fprintf(stderr, "camera-emulator: %s\n", qPrintable(text));
        return 1;
    };
    if (!parser.isSet(config_option))
        return fail(QStringLiteral("--config is required"));
    QFile file(parser.value(config_option));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
    QString error;
    auto config = emu::parse_config(file.readAll(), &error);
    if (!config)
        return fail(error);
    if (parser.isSet(scale_option)) {
        bool ok = false;
        config->time_scale = parser.value(scale_option).toDouble(&ok);
        if (!ok || !(config->time_scale > 0))
            return fail(QStringLiteral("--time-scale needs a number above 0"));
    }

    emu::CommandLog log;
    if (!log.open(parser.value(log_option), &error))
        return fail(error);
    emu::Emulator emulator(*config, log, nullptr);
    if (!emulator.start(&error))
        return fail(error);

    emu::ControlChannel channel(nullptr);
    QObject::connect(
        &channel, &emu::ControlChannel::request, &emulator, [&emulator](const QJsonObject& request) {
            emu::ControlChannel::write_line(emulator.control(request));
        });
    QObject::connect(&emulator, &emu::Emulator::quit_requested, &app, &QCoreApplication::quit);

    QJsonArray addresses;
    for (const emu::EmulatedCamera* camera : emulator.camera_list())
        addresses.append(camera->address().toString());
    emu::ControlChannel::write_line({ { QStringLiteral("event"), QStringLiteral("ready") },
        { QStringLiteral("cameras"), addresses }, { QStringLiteral("time_scale"), config->time_scale } });
    return app.exec();
}
