/*
 * Holds the rules for a sale line as free functions that work on their arguments alone, without a
 * screen or a query. The Recusa functions return the text to show, or an empty one when the line
 * passes.
 */
#include "backoffice/documents/lines/item_checks.h"

#include <initializer_list>

namespace tavil::backoffice::items {

QString RecusaPromocao(std::optional<Currency> prcPromocional, Currency qtdItem, Currency vlrTotal,
                       bool bloqueia)
{
    if (!prcPromocional || !bloqueia)
        return {};
    // At a promotion price of 10.00 and quantity 3 the floor is 30.00: a total of 29.99 leaves
    // 0.01 and is refused, while 30.00 or more passes.
    const Currency excesso = *prcPromocional * qtdItem - vlrTotal;
    return excesso > Currency() ? QString::fromUtf8(kMsgPromocao) : QString();
}

QString RecusaCustoZerado(const QString &cfop, Currency vlrUnit)
{
    // Skipping the first digit lets "5152" and "6152" match alike.
    return cfop.mid(1, 3) == QLatin1String("152") && vlrUnit.isZero() ? QString::fromUtf8(kMsgCustoZerado)
                                                                      : QString();
}

// The first failing test decides the message, and ConfereItem::Venda picks the control to show
// from that text.
QString RecusaArma(Currency qtdItem, const QString &serial, const QString &serieCano,
                   const QString &descricao)
{
    if (qtdItem != Currency(1))
        return QString::fromUtf8(kMsgArmaQuantidade);
    if (serial.trimmed().isEmpty())
        return QString::fromUtf8(kMsgArmaSerial);
    if (serieCano.trimmed().isEmpty() || descricao.trimmed().isEmpty())
        return QString::fromUtf8(kMsgArmaCano);
    return {};
}

QString RecusaSeriais(Currency qtdItem, int seriaisMarcados, const QString &tipoBaixaCFOP)
{
    // Any type other than "S" passes whatever the count. A quantity of 2.5 can never match, as the
    // count is whole.
    if (tipoBaixaCFOP == QLatin1String("S") && qtdItem != Currency(seriaisMarcados))
        return QString::fromUtf8(kMsgSeriais);
    return {};
}

bool MotivoDesoneracaoValido(const QString &cst, int motivo)
{
    auto em = [motivo](std::initializer_list<int> lista) {
        for (int m : lista)
            if (m == motivo)
                return true;
        return false;
    };
    if (cst == QLatin1String("020") || cst == QLatin1String("070") || cst == QLatin1String("090"))
        return em({3, 9, 12});
    if (cst == QLatin1String("030"))
        return em({6, 7, 9});
    // Accepts 1, 3 to 12, 16 and 90, so 2 and 13 are refused. CST values not listed in this
    // function accept any reason.
    if (cst == QLatin1String("040") || cst == QLatin1String("041") || cst == QLatin1String("050"))
        return motivo == 1 || (motivo >= 3 && motivo <= 12) || motivo == 16 || motivo == 90;
    return true;
}

bool LinhaComST(const QString &cst, const QString &csosn, bool cfopDevolucao)
{
    // The first character of the CST is skipped, so "060" and "160" both count.
    return cst.mid(1, 2) == QLatin1String("60") || csosn == QLatin1String("500") || cfopDevolucao;
}

QString CampoSituacaoTributaria(shared::TOpcaoSimples simples, const QString &crt)
{
    // Tested first, so "CSOSN" wins even when the regime code is "2". An empty result makes
    // ConfereItem::SituacaoTributaria pass the line.
    if (shared::TributacaoPeloSimples(simples, crt))
        return QStringLiteral("CSOSN");
    if (simples == shared::TOpcaoSimples::NaoOptante || crt.trimmed() == QLatin1String("2"))
        return QStringLiteral("CST");
    return QString();
}

} // namespace tavil::backoffice::items
