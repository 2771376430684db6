/*
 * Works out what part of a sale line's values goes with the quantity returned. ValoresDevolvidos
 * and DescontoCupomDevolvido share one proportion, value times returned over sold, while
 * ListaItensAjustar just puts item numbers into words. The functions keep no state and read no
 * database.
 */
#include "backoffice/documents/purchase/returns/valores_devolucao_venda.h"

#include <QStringList>

namespace tavil::backoffice::purchase_returns {

namespace {

// The sale line's value in proportion to the quantity returned (multiplied before it is divided, so that
// no precision is lost on the way).
Currency proporcional(Currency valor, Currency vendida, Currency quantidade)
{
    // A value of 10.00 on 4 sold gives 2.50 for 1 returned. A sold quantity of zero gives zero
    // instead of a division by zero.
    return vendida.isZero() ? Currency() : valor.multiplied(quantidade).divided(vendida);
}

// Columns scaled for every line. The substitution columns are left out because they depend on CST
// and CSOSN.
const char *const kProporcionais[] = {
    "VLR_ICMS",   "RET_CSLL",    "RET_PIS",      "BASEISS",  "VLR_ICMS_ST_DG", "VLR_DESC",      "VLR_COFINS",
    "VLR_PIS",    "VLR_ISS",     "VLR_BC_ICMS",  "VLR_IPI",  "VLR_BC_PIS",     "VLR_BC_COFINS", "VLR_FRETE",
    "VLR_SEGURO", "VLR_DESPESA", "VLR_ICM_DESO", "RET_INSS", "RET_IRRF"};

} // namespace

std::map<QString, Currency> ValoresDevolvidos(const TLinhaVendaOrigem &linha, Currency quantidade)
{
    std::map<QString, Currency> r;
    const auto valor = [&](const char *nome) {
        // A column the line does not have counts as zero, so its key still appears in the result.
        const auto it = linha.valores.find(QString::fromLatin1(nome));
        return it == linha.valores.end() ? Currency() : it->second;
    };
    const auto escala = [&](const char *nome) {
        return proporcional(valor(nome), linha.QTD_ITEM, quantidade);
    };
    // With 4 sold at 10.00 and a discount of 2.00, returning 1 gives a gross of 10.00, a discount
    // of 0.50 and a VLR_TOTAL of 9.50; VLR_TOTPROD stays at 10.00, before discount.
    const Currency bruto = quantidade.multiplied(linha.VLR_UNIT);
    r[QStringLiteral("VLR_TOTAL")] = (bruto - escala("VLR_DESC")).rounded(2);
    if (linha.servico)
        r[QStringLiteral("VLR_TOTSERV")] = escala("VLR_TOTSERV");
    else
        r[QStringLiteral("VLR_TOTPROD")] = bruto.rounded(2);
    for (const char *nome : kProporcionais)
        r[QString::fromLatin1(nome)] = escala(nome);
    // Either code is enough to zero the four substitution values.
    const bool st =
        linha.CST.trimmed() != QLatin1String("060") && linha.CSOSN.trimmed() != QLatin1String("500");
    for (const char *nome : {"VLR_ICMS_ST", "VLR_BC_ICMS_ST", "VLR_BC_ICMS_ST_DG"})
        r[QString::fromLatin1(nome)] = st ? escala(nome) : Currency();
    // A percentage does not depend on the quantity, so it is not scaled.
    r[QStringLiteral("POR_BC_ICMS_ST")] = st ? valor("POR_BC_ICMS_ST") : Currency();
    return r;
}

// A return that reaches or passes the quantity sold takes the discount untouched, with no
// division. Otherwise 2 of 5 returned with a discount of 3.00 gives 1.20.
Currency DescontoCupomDevolvido(Currency qtdVendida, Currency desconto, Currency quantidade)
{
    if (qtdVendida <= quantidade)
        return desconto;
    return proporcional(desconto, qtdVendida, quantidade);
}

// No items give an empty text, one gives "3", two give "3 e 5".
QString ListaItensAjustar(const std::vector<int> &itens)
{
    QStringList t;
    for (int n : itens)
        t << QString::number(n);
    if (t.size() < 2)
        return t.join(QString());
    const QString ultimo = t.takeLast();
    return t.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

} // namespace tavil::backoffice::purchase_returns
