#include "platform/db/firebird_api.h"

#include <atomic>
#include <clocale>
#include <cstring>
#include <langinfo.h>

#include <ibase.h>

#include <QStringList>

namespace tavil::platform::db::fb {

namespace {
std::atomic<bool> g_started{false};

// The client converts file names between the process's character set and UTF-8. File names here are
// UTF-8 (as Qt writes them), so the process's character type is made UTF-8 before the client starts
// when it is not (a process that never called setlocale runs in the "C" locale, ASCII).
void useUtf8CharacterType()
{
    const char *codeset = nl_langinfo(CODESET);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0)
        return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

Firebird::IMaster *startClient()
{
    useUtf8CharacterType();
    return Firebird::fb_get_master_interface();
}
} // namespace

Firebird::IMaster *master()
{
    g_started.store(true);
    static Firebird::IMaster *const m = startClient();
    return m;
}

Firebird::IUtil *util()
{
    return master()->getUtilInterface();
}

bool clientStarted()
{
    return g_started.load();
}

DbError errorFromStatus(const Firebird::IStatus *status)
{
    const ISC_STATUS *vector = status->getErrors();
    std::vector<long> codes;
    // The status vector: pairs of (argument kind, value) ending with isc_arg_end.
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(long(*p));
        if (kind == isc_arg_cstring)
            p += 2;
        else
            ++p;
    }
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromUtf8(buffer);
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, vector);
    const int sqlCode = int(isc_sqlcode(vector));
    QString message = lines.join(QLatin1Char('\n'));
    if (message.isEmpty())
        message = QStringLiteral("Erro desconhecido do banco de dados.");
    return DbError(message, std::move(codes), sqlCode, QString::fromLatin1(state));
}

Xpb::Xpb(unsigned kind)
{
    m_builder = guarded([&](auto *s) { return util()->getXpbBuilder(s, kind, nullptr, 0); });
}

Xpb::~Xpb()
{
    if (m_builder)
        m_builder->dispose();
}

void Xpb::tag(unsigned char t)
{
    guarded([&](auto *s) { m_builder->insertTag(s, t); });
}

void Xpb::integer(unsigned char t, int value)
{
    guarded([&](auto *s) { m_builder->insertInt(s, t, value); });
}

void Xpb::string(unsigned char t, const QByteArray &value)
{
    guarded([&](auto *s) { m_builder->insertString(s, t, value.constData()); });
}

unsigned Xpb::length()
{
    return guarded([&](auto *s) { return m_builder->getBufferLength(s); });
}

const unsigned char *Xpb::buffer()
{
    return guarded([&](auto *s) { return m_builder->getBuffer(s); });
}

} // namespace tavil::platform::db::fb
