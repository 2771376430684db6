#include "shared/routines/text/price_texts.h"

#include "platform/core/format.h"
#include "shared/routines/text/code_tables.h"

namespace tavil::shared {

using platform::Currency;

QString TextoPrecoPorUnidade(int tipoUnidade, Currency preco, Currency conteudo)
{
    if (tipoUnidade < 1 || tipoUnidade > 6 || preco <= Currency() || conteudo == Currency())
        return QString();
    int unidade = tipoUnidade;
    Currency precoUnidade = preco / conteudo;
    if (tipoUnidade == 1 || tipoUnidade == 4) {
        unidade = tipoUnidade == 1 ? 2 : 5;
        precoUnidade = preco * Currency(1000) / conteudo;
    }
    return QStringLiteral("Preço por %1: %2")
        .arg(UnidadeReferenciaParaDescricao(unidade),
             platform::FormatCurr(QStringLiteral("\"R$ \"#,#0.00"), precoUnidade));
}

quint8 PosicaoPrimeiroNaoDigito(const QString &texto)
{
    if (texto.isEmpty())
        return 255;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return quint8(qMin(i + 1, 255));
    }
    return quint8(qMin(int(texto.size()), 255));
}

} // namespace tavil::shared
