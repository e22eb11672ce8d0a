// LUT documents: the parser, the camera listing's reader (one and three curves) and a LUT file's
// knots as the dialog's load reads them.
#include "FuzzSupport.h"
#include "LutXml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    selvane_fuzz::silence_log();
    return 0;
}

namespace {

void check_domain(const QVector<QPoint>& knots)
{
    for (const QPoint& p : knots)
        if (p.x() < 0 || p.x() > LUT_XML::kKnotMaxX || p.y() < 0 || p.y() > LUT_XML::kKnotMaxY)
            __builtin_trap(); // a knot outside the curve's domain came through
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray document(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::optional<LUT_XML::Element> root = LUT_XML::parse(document, &error);
    if (!root)
        return 0;
    for (const bool three : { false, true }) {
        const LUT_XML::Listing listing = LUT_XML::read_listing(*root, three);
        for (const LUT_SPLINE_RECORD& record : listing.records) {
            check_domain(record.knots);
            check_domain(record.greenKnots);
            check_domain(record.blueKnots);
        }
    }
    const LUT_XML::Element* top
        = root->name == QLatin1StringView("lut_listing") ? &*root : root->child(QStringLiteral("lut_listing"));
    if (const LUT_XML::Element* info = top ? top->child(QStringLiteral("lut_info")) : nullptr) {
        int clamped = 0;
        check_domain(LUT_XML::read_knots(*info, QStringLiteral("knots"), QStringLiteral("knot"), &clamped));
    }
    return 0;
}
