/*
 * Builds and parses tree-node texts by character position: seven digits, three characters of
 * separator, then the description. The parsing functions never look for the " - " itself.
 */
#include "shared/routines/controls/coded_node_text.h"

namespace tavil::shared {

namespace {
constexpr int kDigitosCodigo = 7;
}

bool NoTemCodigo(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    const QString inicio = texto.left(kDigitosCodigo);
    for (QChar c : inicio) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int CodigoDoNo(const QString &texto)
{
    bool ok = false;
    const int codigo = texto.left(kDigitosCodigo).toInt(&ok);
    return ok ? codigo : 0;
}

QString DescricaoDoNo(const QString &texto)
{
    return texto.mid(10).trimmed();
}

QString TextoNoCodificado(int codigo, bool comCodigo, const QString &descricao)
{
    if (!comCodigo)
        return descricao;
    // Widening to qint64 before qAbs lets the lowest int be negated without overflow. The sign
    // goes back in front afterwards, so -5 becomes "-0000005 - ".
    const QString digitos =
        QStringLiteral("%1").arg(qAbs(qint64(codigo)), kDigitosCodigo, 10, QLatin1Char('0'));
    return (codigo < 0 ? QStringLiteral("-") : QString()) + digitos + QStringLiteral(" - ") + descricao;
}

} // namespace tavil::shared
