#include "platform/device/posprinter/code_page.h"

#include "platform/core/cp1252.h"

namespace tavil::platform::posprinter {

namespace {

#include "platform/device/posprinter/code_page_tables.inc"

const char16_t *tabela(TFscPosPaginaCodigo pagina)
{
    switch (pagina) {
    case TFscPosPaginaCodigo::pc437:
        return kCp437;
    case TFscPosPaginaCodigo::pc850:
        return kCp850;
    case TFscPosPaginaCodigo::pc852:
        return kCp852;
    case TFscPosPaginaCodigo::pc860:
        return kCp860;
    default:
        return nullptr;
    }
}

char byteNaTabela(const char16_t *t, char16_t c, bool &achou)
{
    achou = true;
    if (c < 0x80)
        return char(c);
    for (int i = 0; i < 128; ++i)
        if (t[i] == c)
            return char(0x80 + i);
    achou = false;
    return '?';
}

} // namespace

QChar LetraSemAcento(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0xC0 || u > 0xFF)
        return c;
    static const char map[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
    return QLatin1Char(map[u - 0xC0]);
}

QByteArray ConverterParaPagina(const QString &texto, TFscPosPaginaCodigo pagina)
{
    const QString ansi = fromCp1252(toCp1252(texto));
    switch (pagina) {
    case TFscPosPaginaCodigo::pc1252:
        return toCp1252(ansi);
    case TFscPosPaginaCodigo::pcUTF8:
        return ansi.toUtf8();
    case TFscPosPaginaCodigo::pcNone: {
        QString plano;
        plano.reserve(ansi.size());
        for (QChar c : ansi)
            plano += LetraSemAcento(c);
        QByteArray out = toCp1252(plano);
        for (char &b : out) {
            const auto u = std::uint8_t(b);
            if (!(u == 0x08 || u == 0x0A || u == 0x0D || (u >= 0x20 && u <= 0x7E)))
                b = ' ';
        }
        return out;
    }
    default:
        break;
    }
    const char16_t *t = tabela(pagina);
    QByteArray out;
    out.reserve(ansi.size());
    for (QChar c : ansi) {
        bool achou = false;
        char b = byteNaTabela(t, c.unicode(), achou);
        if (!achou) {
            const QChar plano = LetraSemAcento(c);
            b = plano != c ? byteNaTabela(t, plano.unicode(), achou) : '?';
        }
        out += b;
    }
    return out;
}

} // namespace tavil::platform::posprinter
