/*
 * Calculates and checks a purchase order's values from its arguments alone. The order's totals add
 * up line totals that were rounded beforehand, and typed amounts pass through one parser, which
 * the negative check and the item checks share. Checks return a code or a flag and leave the
 * message to the caller.
 */
#include "backoffice/documents/purchasing/ordem_regras.h"

#include "platform/core/format.h"

namespace tavil::backoffice::purchasing {

// A half goes away from zero: 0,3333 x 0,5 = 0,16665 gives 0,1667, and -0,16665 gives -0,1667.
Currency TotalLinha(Currency quantidade, Currency unitario)
{
    return quantidade.multiplied(unitario, platform::RoundingMode::HalfAwayFromZero);
}

// A new line must stay "I": it has no row yet, so an update would find nothing to change.
QChar MarcadorAlterado(QChar atual)
{
    return atual == kLinhaNova ? kLinhaNova : kLinhaAlterada;
}

TTotaisOrdem CalculaTotaisOrdem(const std::vector<TItemOrdem> &itens, Currency frete, Currency descontoTotal)
{
    TTotaisOrdem t;
    for (const TItemOrdem &i : itens) {
        if (!i.visivel())
            continue;
        t.produtos += i.vlrTotal;
        t.descontoItens += i.vlrDesconto;
        t.liquido += i.vlrTotal - i.vlrDesconto;
    }
    // With net 90 and freight 20, a total discount of 110 leaves 0 and sets the flag, while 15
    // leaves 95. The total is calculated either way, so the caller must look at the flag.
    if (descontoTotal > Currency() && frete + t.liquido - descontoTotal <= Currency())
        t.descontoExcessivo = true;
    t.total = frete + t.liquido;
    if (t.liquido > Currency() && descontoTotal > Currency())
        t.total -= descontoTotal;
    return t;
}

QString MensagemDescontoExcessivo()
{
    return QStringLiteral("Valor total precisa ser maior que zero.\rRevise o valor do desconto.");
}

bool LeValor(const QString &texto, Currency *valor)
{
    QString t = texto.trimmed();
    // The dot is only a thousands mark here: "R$ 1.234,50" becomes "1234,50" before parsing.
    t.remove(QLatin1Char('.'));
    t.remove(QStringLiteral("R$"));
    t = t.trimmed();
    if (t.isEmpty()) {
        *valor = Currency();
        return true;
    }
    return Currency::tryParse(t, valor);
}

bool ValorNegativo(const QString &texto)
{
    Currency v;
    return LeValor(texto, &v) && v < Currency();
}

QString MensagemValorNegativo()
{
    return QStringLiteral("Não é possível informar valor negativo.");
}

// Shows two of the four decimals held, so reading the text back can lose the rest.
QString TextoValor(Currency valor)
{
    return platform::FormatFloat(QStringLiteral(",0.00"), valor);
}

QDate DataEntregaInicial(const QDate &dataOrdem, int prazo, bool nova, const QDate &hoje)
{
    if (prazo >= 1)
        return dataOrdem.addDays(prazo);
    return nova ? hoje : dataOrdem;
}

// Reverses DataEntregaInicial for terms of 1 or more: 10 March plus 5 days is 15 March, which
// gives 5 again.
int PrazoDaDataEntrega(const QDate &dataOrdem, const QDate &entrega)
{
    if (!dataOrdem.isValid() || !entrega.isValid() || entrega <= dataOrdem)
        return 0;
    return int(dataOrdem.daysTo(entrega));
}

Currency SugestaoCompraOrdem(Currency minimo, Currency atual, Currency media)
{
    // Minimum 10, stock 4 and average 3 suggest 9; with minimum 0 they give -1.
    if (minimo <= Currency())
        return media - atual;
    return minimo - atual + media;
}

TVerificacaoItemOrdem VerificaItemOrdem(bool temProduto, const QString &quantidade, const QString &unitario,
                                        const QString &desconto)
{
    if (!temProduto)
        return TVerificacaoItemOrdem::SemProduto;
    Currency qtd;
    // LeValor takes an empty text as 0, so emptiness is tested first. "0" stops here, while "0,00"
    // passes and, with a readable price, ends as ValorZerado.
    if (quantidade.trimmed().isEmpty() || quantidade.trimmed() == QLatin1String("0") ||
        !LeValor(quantidade, &qtd))
        return TVerificacaoItemOrdem::QuantidadeInvalida;
    if (qtd > Currency(999999999))
        return TVerificacaoItemOrdem::QuantidadeExcessiva;
    Currency unit;
    if (unitario.trimmed().isEmpty() || !LeValor(unitario, &unit))
        return TVerificacaoItemOrdem::UnitarioVazio;
    Currency desc;
    if (!LeValor(desconto, &desc))
        desc = Currency();
    if (unit != Currency() && qtd != Currency()) {
        if (desc > Currency() && TotalLinha(qtd, unit) - desc <= Currency())
            return TVerificacaoItemOrdem::TotalNaoPositivo;
        return TVerificacaoItemOrdem::Ok;
    }
    return TVerificacaoItemOrdem::ValorZerado;
}

QString NumeroOrdemDezDigitos(int ordem)
{
    return QStringLiteral("%1").arg(ordem, 10, 10, QLatin1Char('0'));
}

QString TextoWhatsAppOrdem(const QString &fornecedor, int ordem, const QString &emitente)
{
    QString texto = QStringLiteral("Olá <NOME_FORNEC>. \rVocê acaba de receber a Ordem de Compra número "
                                   "*<ID_ORDEM>* emitido pela empresa <NOME_EMITENTE>.");
    texto.replace(QStringLiteral("<NOME_FORNEC>"), fornecedor);
    texto.replace(QStringLiteral("<NOME_EMITENTE>"), emitente);
    texto.replace(QStringLiteral("<ID_ORDEM>"), NumeroOrdemDezDigitos(ordem));
    return texto;
}

bool PermiteEdicaoOrdens(bool funcionarioLogado, const QString &permissoes)
{
    // The whole string must match, so a string with one more right set is refused too.
    return !funcionarioLogado || permissoes == QLatin1String("11100000");
}

} // namespace tavil::backoffice::purchasing
