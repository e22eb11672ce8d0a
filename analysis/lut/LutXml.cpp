/*
 * Converts between the XML listing of LUT slots and the records the dialog works with. Reading
 * takes two steps: parse turns the bytes into a tree of Element, bounded in size and depth, and
 * read_listing picks the slots out of that tree through child, children_named and read_knots.
 * Numbers that cannot be read become 0 and knots outside the range are clamped, so a flawed entry
 * does not reject the listing. Writing goes straight to a device and holds at most one slot.
 */
#include "LutXml.h"

#include "Logger.h"
#include "SourceText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace LUT_XML {

// Surrounding blanks are accepted, anything else beside the number is not: "12a" gives 0. Only ok
// tells that 0 from a real one, and it may be null.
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
    // value() gives an empty string for a part that is not there, so "512" reads as (512, 0) and
    // an empty text as (0, 0). Parts after the second are ignored.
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

// A null record writes the listing with the active slot only. The green and blue knots are written
// only for LUT_RGB.
void write_document(QIODevice* device, int activeId, const LUT_SPLINE_RECORD* record)
{
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("lut_listing"));
    xml.writeAttribute(QStringLiteral("lut_count"), QStringLiteral("1"));
    // The attribute written next still belongs to this empty element; the following start or end
    // tag closes it.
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
    // Also closes lut_listing, which is still open here.
    xml.writeEndDocument();
}

Element::~Element()
{
    // Each element taken out of the tree is destroyed childless, so destruction never recurses.
    QList<Element> pending = std::move(children);
    while (!pending.isEmpty()) {
        Element last = std::move(pending.last());
        pending.removeLast();
        for (Element& grandchild : last.children)
            pending.append(std::move(grandchild));
        // These entries have been moved from; they are dropped before last itself is destroyed.
        last.children.clear();
    }
}

// Looks at direct children only and returns the first match. The pointer leads into this element's
// own list, so it is valid only while the tree lives unchanged.
const Element* Element::child(const QString& childName) const
{
    for (const Element& e : children)
        if (e.name == childName)
            return &e;
    return nullptr;
}

// Keeps document order, which becomes the order of slots and knots. The pointers are borrowed, as
// with child.
QList<const Element*> Element::children_named(const QString& childName) const
{
    QList<const Element*> found;
    for (const Element& e : children)
        if (e.name == childName)
            found.append(&e);
    return found;
}

// On failure error gets the text with its details. logged is filled only for a reader error or a
// missing root, not when the size or depth limit stops the parse. Both may be null.
std::optional<Element> parse(const QByteArray& data, QString* error, QString* logged)
{
    if (data.size() > kMaxDocumentBytes) {
        if (error)
            *error = QStringLiteral("the document has %1 bytes; more than %2 are not read")
                         .arg(data.size())
                         .arg(kMaxDocumentBytes);
        return std::nullopt;
    }
    QXmlStreamReader xml(data);
    // Holds the elements still open, outermost first. For <a><b/></a> it grows to a, b; the end of
    // b moves b into a's children, and the end of a empties the stack and makes a the root.
    QList<Element> stack;
    std::optional<Element> root;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Tested before the push, so no more than kMaxDepth elements are ever open.
            if (stack.size() >= kMaxDepth) {
                if (error)
                    *error = QStringLiteral("elements nested deeper than %1 levels at line %2")
                                 .arg(kMaxDepth)
                                 .arg(xml.lineNumber());
                return std::nullopt;
            }
            Element e;
            e.name = xml.name().toString();
            for (const QXmlStreamAttribute& a : xml.attributes())
                e.attributes.insert(a.name().toString(), a.value().toString());
            stack.append(std::move(e));
            break;
        }
        case QXmlStreamReader::Characters:
            // Appended because the reader may deliver one text in several pieces. Blanks outside
            // the root find the stack empty and are skipped.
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
    // An error can follow a complete root, such as a second root element after it, so a root alone
    // does not count as success.
    if (xml.hasError() || !root) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("no root element");
        if (logged)
            *logged = xml.hasError() ? KX_LOG::errorName(xml) : QStringLiteral("no root element");
        return std::nullopt;
    }
    return root;
}

// A missing list gives no knots. A knot outside the range is kept with its coordinates clamped:
// "1100:-5" becomes (1023, 0) and adds one to clamped, not two.
QVector<QPoint> read_knots(const Element& lutInfo, const QString& list, const QString& item, int* clamped)
{
    QVector<QPoint> knots;
    if (const Element* e = lutInfo.child(list))
        for (const Element* k : e->children_named(item)) {
            const QPoint read = parse_knot(k->text);
            const QPoint inside(std::clamp(read.x(), 0, kKnotMaxX), std::clamp(read.y(), 0, kKnotMaxY));
            if (inside != read) {
                KX_LOG_WARN() << "LUT_XML::read_knots" << item << k->text << "lies outside 0..1023 x 0..255; read as"
                              << inside.x() << ":" << inside.y();
                if (clamped)
                    ++*clamped;
            }
            knots.append(inside);
        }
    return knots;
}

Listing read_listing(const Element& root, bool threeCurves)
{
    static const char signature[] = "LUT_XML::Listing LUT_XML::read_listing(const Element&, bool)";
    Listing listing;
    // The root is lut_listing itself, or holds it.
    const Element* top = root.name == QLatin1StringView("lut_listing") ? &root : root.child(QStringLiteral("lut_listing"));
    // Some other document gives an empty listing, not an error.
    if (!top)
        return listing;
    // A missing or unreadable id gives 0, which parse_listing takes as no active slot.
    if (const Element* active = top->child(QStringLiteral("active_lut")))
        listing.active = to_int(active->attributes.value(QStringLiteral("id"), QStringLiteral("0")));
    for (const Element* info : top->children_named(QStringLiteral("lut_info"))) {
        LUT_SPLINE_RECORD record;
        record.id = to_int(info->attributes.value(QStringLiteral("id")));
        // The record is kept all the same, with id 0.
        if (record.id == 0)
            KX_LOG_WARN() << signature << "Malformed XML: expecting an ID for this lut_info.";
        if (const Element* d = info->child(QStringLiteral("description")))
            record.description = d->text;
        const Element* type = info->child(QStringLiteral("lut_data_type"));
        // A missing type reads as 0. Only the low byte counts, so 256 reads as 0 too and -1 as
        // 255.
        const uint8_t lutType = static_cast<uint8_t>(to_int(type ? type->text : QString()) & 0xFF);
        if (lutType > LUT_RGB) {
            KX_LOG_WARN() << signature << "Parsed lutDataType:" << lutType << " Setting it to safe default LUT_VARDO";
            record.lutDataType = LUT_VARDO;
        } else {
            record.lutDataType = lutType;
        }
        record.knots = read_knots(*info, QStringLiteral("knots"), QStringLiteral("knot"), &listing.clamped);
        // The caller's curve count overrides the type in the document. A slot without green or
        // blue lists then becomes LUT_RGB with those knots empty.
        if (threeCurves) {
            record.lutDataType = LUT_RGB;
            record.greenKnots
                = read_knots(*info, QStringLiteral("green_knots"), QStringLiteral("green_knot"), &listing.clamped);
            record.blueKnots
                = read_knots(*info, QStringLiteral("blue_knots"), QStringLiteral("blue_knot"), &listing.clamped);
        }
        listing.records.append(record);
    }
    return listing;
}

} // namespace LUT_XML
