/*
 * Builds the camera's LUT listing as one XML byte array from the slot blocks and the LUT select
 * register. lut_listing walks the slots in order, takes description and type from the block's
 * head, and calls knot_list once, or three times for type 2. It only reads the camera, so the
 * result shows the state at the moment of the call.
 */
#include "LutListing.h"

#include "DisplayRegisters.h"
#include "EmulatedCamera.h"

#include <QtEndian>

namespace emu {

namespace {

    QByteArray escaped_bytes(const QByteArray& bytes)
    {
        QByteArray out;
        for (const char c : bytes) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
            }
        }
        return out;
    }

    // Curve c starts at byte 32 + c * 1088 and each knot takes four bytes, x before y: knot 3 of
    // curve 2 is read at 32 + 2176 + 12 = 2220. The pointer reads check no bounds, so the caller
    // must pass a full block.
    QByteArray knot_list(const QByteArray& block, int curve, const char* list, const char* item)
    {
        QByteArray out = QByteArray("    <") + list + ">\n";
        const char* knots = block.constData() + 32 + curve * 1088;
        for (int k = 0; k < 16; ++k) {
            const auto x = qFromLittleEndian<int16_t>(knots + 4 * k);
            const auto y = qFromLittleEndian<int16_t>(knots + 4 * k + 2);
            // An unused pair is passed over without ending the loop, so a set knot behind it is
            // still listed.
            if (k > 0 && x == 0 && y == 0)
                continue;
            out += QByteArray("      <") + item + ">" + QByteArray::number(x) + ":" + QByteArray::number(y) + "</"
                + item + ">\n";
        }
        out += QByteArray("    </") + list + ">\n";
        return out;
    }

} // namespace

QByteArray lut_listing(const EmulatedCamera& camera)
{
    const uint32_t active = camera.register_value(REG_LUT_SELECT).value_or(0) & 0xF;
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<lut_listing lut_count=\"" + QByteArray::number(DISPLAY_LUT_SLOTS) + "\">\n";
    out += "  <active_lut id=\"" + QByteArray::number(active) + "\"/>\n";
    for (int slot = 1; slot <= DISPLAY_LUT_SLOTS; ++slot) {
        const QByteArray block = camera.display_luts().block(static_cast<uint32_t>(slot)).value_or(QByteArray());
        // A missing or short block leaves its id out of the listing and keeps the fixed offsets
        // below within the data.
        if (block.size() < DISPLAY_LUT_BLOCK_BYTES)
            continue;
        QByteArray description = block.left(DISPLAY_LUT_DESCRIPTION_BYTES);
        if (const qsizetype end = description.indexOf('\0'); end >= 0)
            description.truncate(end);
        const auto type = static_cast<uint8_t>(block.at(31));
        out += "  <lut_info id=\"" + QByteArray::number(slot) + "\">\n";
        out += "    <description>" + escaped_bytes(description) + "</description>\n";
        out += "    <lut_data_type>" + QByteArray::number(type) + "</lut_data_type>\n";
        out += knot_list(block, 0, "knots", "knot");
        if (type == 2) {
            out += knot_list(block, 1, "green_knots", "green_knot");
            out += knot_list(block, 2, "blue_knots", "blue_knot");
        }
        out += "  </lut_info>\n";
    }
    out += "</lut_listing>\n";
    return out;
}

} // namespace emu
