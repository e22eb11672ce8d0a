#pragma once

#include <QByteArray>

namespace emu {

class EmulatedCamera;

// The camera's LUT listing, the result of file action 5: an XML document
//   <lut_listing lut_count="5"><active_lut id="0xC030 bits 3-0"/>
//     <lut_info id="N"><description/><lut_data_type/><knots><knot>x:y</knot>...</knots>
//       [<green_knots>...<blue_knots> for type 2]</lut_info> ... </lut_listing>
// made from the five slot blocks: the description is bytes 0-29 up to the first zero (XML-escaped,
// the bytes otherwise as stored), the type byte 31, and knot pair k = 0..15 of each curve while k
// is 0 or the pair is not (0,0).
QByteArray lut_listing(const EmulatedCamera& camera);

} // namespace emu
