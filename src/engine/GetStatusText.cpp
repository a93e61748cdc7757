// Status line texts. Placeholder until the table window's texts land: every
// code gives the empty text.
#include "engine/TableEngine.h"

namespace kv {

QString TableEngine::GetStatusText(int code)
{
    if (code != 6)
        LastStatusCode = code;
    return QString();
}

}  // namespace kv
