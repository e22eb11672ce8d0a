#include "LutXml.h"

#include "Logger.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace LUT_XML {

int to_int(const QString& text, bool* ok)
{
    bool parsed = false;
    const int value = text.trimmed().toInt(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0;
}

QPoint parse_knot(const QString& text)
{
    const QStringList parts = text.split(u':');
    return QPoint(to_int(parts.value(0)), to_int(parts.value(1)));
}

namespace {

    void write_knots(QXmlStreamWriter& xml, const QString& list, const QString& item, const QVector<QPoint>& knots)
    {
        xml.writeStartElement(list);
        for (const QPoint& p : knots)
            xml.writeTextElement(item, QStringLiteral("%1:%2").arg(p.x()).arg(p.y()));
        xml.writeEndElement();
    }

} // namespace

void write_document(QIODevice* device, int activeId, const LUT_SPLINE_RECORD* record)
{
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("lut_listing"));
    xml.writeAttribute(QStringLiteral("lut_count"), QStringLiteral("1"));
    xml.writeEmptyElement(QStringLiteral("active_lut"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(activeId));
    if (record) {
        xml.writeStartElement(QStringLiteral("lut_info"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(record->id));
        xml.writeTextElement(QStringLiteral("description"), record->description);
        xml.writeTextElement(QStringLiteral("lut_data_type"), QString::number(record->lutDataType));
        write_knots(xml, QStringLiteral("knots"), QStringLiteral("knot"), record->knots);
        if (record->lutDataType == LUT_RGB) {
            write_knots(xml, QStringLiteral("green_knots"), QStringLiteral("green_knot"), record->greenKnots);
            write_knots(xml, QStringLiteral("blue_knots"), QStringLiteral("blue_knot"), record->blueKnots);
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

const Element* Element::child(const QString& childName) const
{
    for (const Element& e : children)
        if (e.name == childName)
            return &e;
    return nullptr;
}

QList<const Element*> Element::children_named(const QString& childName) const
{
    QList<const Element*> found;
    for (const Element& e : children)
        if (e.name == childName)
            found.append(&e);
    return found;
}

std::optional<Element> parse(const QByteArray& data, QString* error)
{
    QXmlStreamReader xml(data);
    QList<Element> stack;
    std::optional<Element> root;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Element e;
            e.name = xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.attributes.insert(a.name().toString(), a.value().toString());
            stack.append(std::move(e));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty())
                stack.last().text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            Element done = stack.takeLast();
            if (stack.isEmpty())
                root = std::move(done);
            else
                stack.last().children.append(std::move(done));
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError() || !root) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("no root element");
        return std::nullopt;
    }
    return root;
}

QVector<QPoint> read_knots(const Element& lutInfo, const QString& list, const QString& item)
{
    QVector<QPoint> knots;
    if (const Element* e = lutInfo.child(list))
        for (const Element* k : e->children_named(item))
            knots.append(parse_knot(k->text));
    return knots;
}

Listing read_listing(const Element& root, bool threeCurves)
{
    static const char signature[] = "LUT_XML::Listing LUT_XML::read_listing(const Element&, bool)";
    Listing listing;
    // The root is lut_listing itself, or holds it.
    const Element* top = root.name == QLatin1StringView("lut_listing") ? &root : root.child(QStringLiteral("lut_listing"));
    if (!top)
        return listing;
    if (const Element* active = top->child(QStringLiteral("active_lut")))
        listing.active = to_int(active->attributes.value(QStringLiteral("id"), QStringLiteral("0")));
    for (const Element* info : top->children_named(QStringLiteral("lut_info"))) {
        LUT_SPLINE_RECORD record;
        record.id = to_int(info->attributes.value(QStringLiteral("id")));
        if (record.id == 0)
            KX_LOG_WARN() << signature << "Malformed XML: expecting an ID for this lut_info.";
        if (const Element* d = info->child(QStringLiteral("description")))
            record.description = d->text;
        const Element* type = info->child(QStringLiteral("lut_data_type"));
        const uint8_t lutType = static_cast<uint8_t>(to_int(type ? type->text : QString()) & 0xFF);
        if (lutType > LUT_RGB) {
            KX_LOG_WARN() << signature << "Parsed lutDataType:" << lutType << " Setting it to safe default LUT_VARDO";
            record.lutDataType = LUT_VARDO;
        } else {
            record.lutDataType = lutType;
        }
        record.knots = read_knots(*info, QStringLiteral("knots"), QStringLiteral("knot"));
        if (threeCurves) {
            record.lutDataType = LUT_RGB;
            record.greenKnots = read_knots(*info, QStringLiteral("green_knots"), QStringLiteral("green_knot"));
            record.blueKnots = read_knots(*info, QStringLiteral("blue_knots"), QStringLiteral("blue_knot"));
        }
        listing.records.append(record);
    }
    return listing;
}

} // namespace LUT_XML
