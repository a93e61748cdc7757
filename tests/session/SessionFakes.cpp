/*
 * Decodes each write the FakeSocket recorded into a request string that tests can compare.
 */
#include "SessionFakes.h"

#include "platform/Text.h"

namespace kvtest {

QStringList FakeSocket::requests() const
{
    QStringList out;
    for (const QByteArray& b : written) {
        QString text = kv::decodeCp1250(b);
        // chop(1) drops the single end-of-message character; a write without it is kept whole.
        if (text.endsWith(kv::MsgEnd()))
            text.chop(1);
        out << text;
    }
    return out;
}

}  // namespace kvtest
