/*
 * Chooses the stream generation by a case-sensitive search of the model text.
 */
#include "Identity.h"

namespace emu {

Generation generation_of_model(const QString& model)
{
    return (model.contains(QLatin1StringView("WD")) || model.contains(QLatin1StringView("JQ")))
        ? Generation::Older
        : Generation::Newer;
}

} // namespace emu
