// Reads curve cases as a JSON array on stdin and prints their results as a JSON array on stdout,
// one result per case, for checking the curve code against an independent implementation.
//
// Cases ("op"):
//   evaluate  {"class": "cubic"|"linear"|"quadratic", "knots": [[x, y], ...], "x": [...]}
//             -> {"ok": [...], "y": [...]}  (y is null where evaluate returned false)
//   table     {"spline": S, "step": int, "size": int, "fill": number}
//             -> {"result": int, "lut": [...]}  (the table starts filled with "fill")
//   plot      {"spline": S, "step": number} -> {"ok": bool, "x": [...], "y": [...], "maximum": number}
//   capture   {"record": hex of the stored capture record, "isMono": bool, "isVardo": bool}
//             -> {"ok": bool, "lut_type": int, "id", "description", "lutDataType", "knots",
//                 "greenKnots", "blueKnots", "built": [3 bools], "isUsingColor", "tables": [3 lists]}
// S is {"type": int, "knots": [[x, y], ...], "limited": bool, "x_min", "y_max", "x_max", "y_min"};
// knot values are taken as float.

#include "KxDisplayLut.h"
#include "SplineSampler.h"
#include "aaSpline.h"
#include "pm_metadata.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace {

// Turns each JSON case into a call of the curve code and the outcome back into JSON. main() picks
// a handler by "op" and appends its object, so results keep the order of the cases, and no state
// passes from one case to the next. The evaluate, table and plot handlers build their spline here,
// while capture starts from a stored record and lets KxDisplayLut make the curve. Keys left out
// get defaults that span 0 to 1023 in x and 0 to 255 in y.
aaAaa::aaSpline readSpline(const QJsonObject& object)
{
    aaAaa::aaSpline spline;
    spline.type = object.value(QStringLiteral("type")).toInt();
    spline.limited = object.value(QStringLiteral("limited")).toBool(true);
    spline.x_min = static_cast<float>(object.value(QStringLiteral("x_min")).toDouble(0));
    spline.y_max = static_cast<float>(object.value(QStringLiteral("y_max")).toDouble(255));
    spline.x_max = static_cast<float>(object.value(QStringLiteral("x_max")).toDouble(1023));
    spline.y_min = static_cast<float>(object.value(QStringLiteral("y_min")).toDouble(0));
    for (const QJsonValue& knot : object.value(QStringLiteral("knots")).toArray()) {
        // A missing coordinate reads as 0, so [5] becomes the knot (5, 0).
        const QJsonArray pair = knot.toArray();
        spline.knots.push_back(
            { static_cast<float>(pair.at(0).toDouble()), static_cast<float>(pair.at(1).toDouble()) });
    }
    return spline;
}

QJsonArray doubles(const QVector<double>& values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

QJsonArray doubles(const std::vector<double>& values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

// QPoint holds integers, so these knots come out as whole-number pairs, unlike the float knots
// that readSpline takes.
QJsonArray points(const QVector<QPoint>& knots)
{
    QJsonArray array;
    for (const QPoint& knot : knots)
        array.append(QJsonArray { knot.x(), knot.y() });
    return array;
}

// The knots lie directly in the case here, not under "spline", so the whole case is read as the
// spline description.
QJsonObject evaluateCase(const QJsonObject& input)
{
    QJsonObject description = input;
    // The curve class is chosen by "class" below, so a fixed type replaces whatever the case may
    // hold. The insertion needs the copy because the input is const.
    description.insert(QStringLiteral("type"), 0);
    const aaAaa::aaSpline spline = readSpline(description);
    const QString kind = input.value(QStringLiteral("class")).toString();
    std::unique_ptr<aaAaa::aaCurve> curve;
    // A missing or unknown class falls through to the cubic curve.
    if (kind == QLatin1String("linear"))
        curve = std::make_unique<aaAaa::aaLinearSpline>(spline);
    else if (kind == QLatin1String("quadratic"))
        curve = std::make_unique<aaAaa::aaQuadraticSpline>(spline);
    else
        curve = std::make_unique<aaAaa::aaCubicSpline>(spline);
    QJsonArray ok;
    QJsonArray ys;
    for (const QJsonValue& x : input.value(QStringLiteral("x")).toArray()) {
        // A marker to show whether a failed call wrote to y. If evaluate returns false and y is
        // still -12345, the result is null; if y has changed, the text "written" appears in its
        // place. Both arrays get one entry for each x, so they stay aligned.
        const double untouched = -12345.0;
        double y = untouched;
        const bool evaluated = curve->evaluate(x.toDouble(), &y);
        ok.append(evaluated);
        // A failed evaluation must leave y alone.
        ys.append(evaluated ? QJsonValue(y) : (y == untouched ? QJsonValue() : QJsonValue(QStringLiteral("written"))));
    }
    return { { QStringLiteral("ok"), ok }, { QStringLiteral("y"), ys } };
}

QJsonObject tableCase(const QJsonObject& input)
{
    const aaAaa::aaSpline spline = readSpline(input.value(QStringLiteral("spline")).toObject());
    // The table has its full size and fill before sampling, so entries that sample_spline leaves
    // alone still show the fill value in the output. The default of 1024 entries matches the
    // default x range of 0 to 1023.
    QVector<double> lut(input.value(QStringLiteral("size")).toInt(1024), input.value(QStringLiteral("fill")).toDouble(0));
    const int result = aaAaa::sample_spline(spline, input.value(QStringLiteral("step")).toInt(1), lut);
    return { { QStringLiteral("result"), result }, { QStringLiteral("lut"), doubles(lut) } };
}

// The samples and the maximum are returned even when ok is false, so the caller sees what the call
// left in them.
QJsonObject plotCase(const QJsonObject& input)
{
    const aaAaa::aaSpline spline = readSpline(input.value(QStringLiteral("spline")).toObject());
    aaAaa::aaPlotSamples plot;
    const bool ok = aaAaa::sample_plot(spline, input.value(QStringLiteral("step")).toDouble(0.1), plot);
    return { { QStringLiteral("ok"), ok }, { QStringLiteral("x"), doubles(plot.x) },
        { QStringLiteral("y"), doubles(plot.y) }, { QStringLiteral("maximum"), plot.maximum } };
}

// Goes from hex text to bytes, to a record, to a lookup table. Each of the last two stages can
// fail, and the reply then holds only what is known so far: an error text without a record, or
// lut_type without a table.
QJsonObject captureCase(const QJsonObject& input)
{
    // fromHex skips characters that are not hex digits, so spaces between bytes do no harm. A
    // missing record gives no bytes.
    const QByteArray bytes = QByteArray::fromHex(input.value(QStringLiteral("record")).toString().toLatin1());
    const std::optional<pm_metadata_type> record = TVK_METADATA::fromBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!record)
        return { { QStringLiteral("ok"), false }, { QStringLiteral("error"), QStringLiteral("short record") } };
    const std::shared_ptr<KxDisplayLut> lut = KxDisplayLut::CreateDisplayLut(
        input.value(QStringLiteral("isMono")).toBool(), input.value(QStringLiteral("isVardo")).toBool(), *record);
    // lut_type is taken from the record itself, so it is reported even when no table could be
    // created.
    QJsonObject output { { QStringLiteral("ok"), lut != nullptr },
        { QStringLiteral("lut_type"), static_cast<qint64>(record->lut_type) } };
    if (!lut)
        return output;
    LUT_SPLINE_RECORD rec;
    lut->GetLutSplineRecord(rec);
    output.insert(QStringLiteral("id"), rec.id);
    output.insert(QStringLiteral("description"), lut->GetLutDescription());
    output.insert(QStringLiteral("lutDataType"), rec.lutDataType);
    output.insert(QStringLiteral("knots"), points(rec.knots));
    output.insert(QStringLiteral("greenKnots"), points(rec.greenKnots));
    output.insert(QStringLiteral("blueKnots"), points(rec.blueKnots));
    output.insert(QStringLiteral("isUsingColor"), lut->isUsingColor());
    // Each getter receives its own flag by reference. The calls run in the order red or gamma,
    // green, blue, so index c means the same channel in both arrays. The flags are read only in
    // the loop below, after all three getters have run.
    bool built[3] = {};
    const QVector<double>* tables[3] = { lut->GetRedOrGammaCameraLut(built[0]), lut->GetGreenCameraLut(built[1]),
        lut->GetBlueCameraLut(built[2]) };
    QJsonArray builtFlags;
    QJsonArray tableValues;
    for (int c = 0; c < 3; ++c) {
        builtFlags.append(built[c]);
        tableValues.append(doubles(*tables[c]));
    }
    output.insert(QStringLiteral("built"), builtFlags);
    output.insert(QStringLiteral("tables"), tableValues);
    return output;
}

}  // namespace

// Exit code 2 means that stdin or stdout could not be opened or that the input is not an array. A
// case that fails shows this only in its own result, and the exit code stays 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    QJsonParseError error;
    // Reads up to the end of stdin before the first case runs, so the sender must close its end
    // before it waits for results.
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
    // Valid JSON of another kind, such as {}, is refused as well, and the parser then has no error
    // to report. An empty array passes and prints [].
    if (!document.isArray()) {
        std::fprintf(stderr, "curve-samples: expected a JSON array of cases: %s\n",
            qPrintable(error.errorString()));
        return 2;
    }
    QJsonArray results;
    for (const QJsonValue& value : document.array()) {
        // An entry that is not an object becomes an empty one. Its op is then empty too, so it
        // gets the "unknown op" result and the later results keep their places.
        const QJsonObject object = value.toObject();
        const QString op = object.value(QStringLiteral("op")).toString();
        if (op == QLatin1String("evaluate"))
            results.append(evaluateCase(object));
        else if (op == QLatin1String("table"))
            results.append(tableCase(object));
        else if (op == QLatin1String("plot"))
            results.append(plotCase(object));
        else if (op == QLatin1String("capture"))
            results.append(captureCase(object));
        else
            results.append(QJsonObject { { QStringLiteral("error"), QStringLiteral("unknown op") } });
    }
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 2;
    // Compact form puts the whole array on one line. It is written once all cases are done, so
    // there is no partial output to read earlier.
    output.write(QJsonDocument(results).toJson(QJsonDocument::Compact));
    output.write("\n");
    return 0;
}
