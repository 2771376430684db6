/*
 * Works out the money side of the closing hub directly on the open sale's header and items. The
 * waived ICMS is computed per item and summed, and that sum then enters the total, either taken
 * off the header's figures or balanced by discount and expenses when the cashier types a total.
 * The agreement discount is a shorter way to the same header fields. When the hub is left,
 * promotion marks and changed prices are undone on the items and the subtotal is moved along with
 * them. The functions keep no state of their own, so each one relies on the subtotal being current
 * when it is called.
 */
#include "pos/sale/closing/closing_totals.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/shift/exchange_rates.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos::fechamento {

namespace {

// The product and the discount are rounded separately, before the subtraction: 0.333 × 9.99 =
// 3.32667 becomes 3.33, and less 0.10 gives 3.23.
Currency linhaItem(Currency quantidade, Currency unitario, Currency desconto)
{
    return quantidade.multiplied(unitario).rounded(2) - desconto.rounded(2);
}

QString texto92(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

TParametrosDesoneracao TParametrosDesoneracao::Le(platform::db::Connection &conexao)
{
    // The values are trimmed so that a parameter holding only blanks counts as empty, which leaves
    // the CST 20 or the CST 40/41 rule switched off. For `subtrair` an empty value still means
    // subtract, as only "N" turns it off.
    TParametrosDesoneracao p;
    p.cst20 = shared::LeParametro(conexao, QStringLiteral("NFCE_DESONERACAO_CST20")).trimmed();
    p.cst4041 = shared::LeParametro(conexao, QStringLiteral("NFCE_DESONERACAO_CST4041")).trimmed();
    p.subtrair = shared::LeParametro(conexao, QStringLiteral("NFCE_SUBTRAIR_ICMS_DESON")).trimmed();
    return p;
}

Currency CalculaICMSDesonerado(TGravacaoVenda &gravacao, const TParametrosDesoneracao &parametros,
                               const QString &ufEmitente, const TAliquotaICMS &aliquota,
                               const TBaseICMS &base, Currency descontoCabecalho)
{
    Currency soma;
    const Currency subtotal = gravacao.Aberta.cabecalho.subtotal;
    for (TItemVendaPdv &p : gravacao.Aberta.itens.linhas) {
        // The first character of the CST is skipped, so "020" is compared as "20" and "141" as
        // "41".
        const QString cst2 = p.aberto.cst.mid(1, 2);
        const bool motivo = p.aberto.motivoDesoneracao.has_value();
        const bool cst4041 = cst2 == QStringLiteral("40") || cst2 == QStringLiteral("41");
        // An item counts when the parameter for its CST is filled in, or when it carries a waiver
        // reason of its own, which works even with both parameters empty.
        const bool conta = (!parametros.cst20.isEmpty() && cst2 == QStringLiteral("20")) ||
                           (!parametros.cst4041.isEmpty() && cst4041) ||
                           (motivo && (cst2 == QStringLiteral("20") || cst4041));
        if (!conta)
            continue;
        const QString cti = p.aberto.ctiCfe;
        // what the item is sold for: its value less its own discount and its share of the header's
        const Currency liquido = p.quantidade.multiplied(p.unitario) - p.descontoItem;
        Currency bruto = liquido;
        // The header discount is spread by the item's weight in the subtotal: a discount of 10.00
        // on a subtotal of 100.00 takes 3.00 off an item worth 30.00, leaving 27.00. The test on
        // the subtotal also keeps the division away from zero.
        if (descontoCabecalho > Currency() && subtotal > Currency())
            bruto -= descontoCabecalho.multiplied(liquido).divided(subtotal).rounded(2);
        Currency v;
        // For CST 40 in RJ the tax is computed as if contained in a price that does not show it:
        // at a rate of 20 an item of 80.00 gives 20 × 80 / (100 − 20) = 20.00. A rate of 100 would
        // divide by zero and gives 0.
        if (ufEmitente == QStringLiteral("RJ") && cst2 == QStringLiteral("40")) {
            const Currency aliq = aliquota(cti, true);
            const Currency divisor = Currency(100) - aliq;
            v = divisor == Currency() ? Currency()
                                      : aliq.multiplied(bruto).divided(divisor, platform::RoundingMode::HalfAwayFromZero)
                                            .rounded(2);
        } else {
            const Currency aliq = aliquota(cti, false);
            const Currency baseIcms = base(cti);
            // Elsewhere the relief is the tax at the rule's full rate less the tax at the item's
            // own rate on the reduced base. With 100.00, both rates 18 and a base of 50 per cent,
            // that is 18.00 − 9.00 = 9.00.
            const Currency a = bruto.multiplied(aliq).divided(Currency(100));
            const Currency b = p.aberto.aliquotaIcms.divided(Currency(100))
                                   .multiplied(bruto.multiplied(baseIcms).divided(Currency(100)));
            v = (a - b).rounded(2);
        }
        soma += v;
        p.aberto.icmsDesonerado = v;
    }
    // The header mark is only ever set to "N" here, never back; AplicaTotalDigitado reads it when
    // the typed total is above the subtotal.
    if (!parametros.subtrai())
        gravacao.Aberta.cabecalho.subtraiIcmsDesonerado = QStringLiteral("N");
    return soma;
}

Currency TotalAbertura(Currency subtotal, Currency desonerado, bool subtrai)
{
    return (subtrai ? subtotal - desonerado : subtotal).rounded(2);
}

Currency TotalDoCabecalho(const TCabecalhoVendaAberta &nota, Currency desonerado, bool subtrai)
{
    Currency t = nota.subtotal + nota.frete + nota.seguro + nota.despesas - nota.desconto;
    if (subtrai)
        t -= desonerado;
    return t.rounded(2);
}

// The branches set all four header fields so that nothing of an earlier typed total remains. The
// relief passed in decides whether there is any relief at all: with 0 the callback is not called.
Currency AplicaTotalDigitado(TCabecalhoVendaAberta &nota, Currency total, Currency desonerado,
                             const TDesoneradoComDesconto &desoneradoCom)
{
    const Currency subtotal = nota.subtotal;
    const bool temDeson = desonerado > Currency();
    if (temDeson && desoneradoCom) {
        // Without a discount the relief is the items' whole one; with one, the discount d and the relief
        // r(d) on the items net of it meet SUBTOTAL − d − r(d) = total (each step moves d by what the relief
        // moved; a cent of rounding at most is left between the two).
        desonerado = desoneradoCom(Currency());
        if (total < subtotal) {
            const Currency diferenca = (subtotal - total).rounded(2);
            Currency d;
            for (int passo = 0; passo < 10; ++passo) {
                const Currency proximo = std::max(diferenca - desonerado, Currency());
                if (proximo == d)
                    break;
                d = proximo;
                desonerado = desoneradoCom(d);
            }
        }
    }
    nota.frete = Currency();
    nota.seguro = Currency();
    if (total < subtotal) {
        nota.despesas = Currency();
        Currency desconto = (subtotal - total).rounded(2);
        if (temDeson) {
            desconto -= desonerado;
            // The relief alone may lower the total by more than was asked. With subtotal 100.00,
            // total 95.00 and relief 10.00 the discount would be −5.00, so 5.00 goes to expenses:
            // 100 + 5 − 10 = 95.
            if (desconto < Currency()) {
                nota.despesas = -desconto;
                desconto = Currency();
            }
        }
        nota.desconto = desconto;
    } else if (total == subtotal) {
        nota.desconto = Currency();
        nota.despesas = temDeson ? desonerado : Currency();
    } else {
        nota.desconto = Currency();
        // The expenses also make up for a relief that will be subtracted: subtotal 100.00, total
        // 110.00 and relief 10.00 give expenses of 20.00, or 10.00 when the header mark is "N".
        Currency despesas = (total - subtotal).rounded(2);
        if (temDeson && nota.subtraiIcmsDesonerado != QStringLiteral("N"))
            despesas += desonerado;
        nota.despesas = despesas;
    }
    return desonerado;
}

Currency PercentualDesconto(const TCabecalhoVendaAberta &nota)
{
    const Currency subtotal = nota.subtotal;
    if (subtotal == Currency())
        return Currency();
    return nota.desconto.multiplied(Currency(100)).divided(subtotal);
}

std::optional<TConvenio> DescontoConvenio(platform::db::Connection &conexao, int idCliente)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select cli.ID_CLIENTE, cli.ID_CONVENIO, con.DESCRICAO, con.DESCONTO "
                                         "from TB_CLIENTE cli inner join TB_CLI_CONVENIO con on "
                                         "con.ID_CONVENIO = cli.ID_CONVENIO where cli.ID_CLIENTE = :ID_CLIENTE"));
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
    q.open();
    // The inner join gives no row for a customer without an agreement, which ends like an
    // agreement of 0 per cent: no value, hence no question to ask.
    if (q.eof())
        return std::nullopt;
    TConvenio c;
    c.percentual = Currency::fromDouble(q.field(QStringLiteral("DESCONTO")).asDouble());
    c.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
    if (c.percentual <= Currency())
        return std::nullopt;
    return c;
}

QString PerguntaConvenio(const TConvenio &convenio)
{
    return QStringLiteral("O cliente selecionado possui um desconto de ") + texto92(convenio.percentual) +
           QStringLiteral("% relativo ao convênio \"") + convenio.descricao +
           QStringLiteral("\".\r\rDeseja aplicar esse desconto ?");
}

Currency AplicaConvenio(TCabecalhoVendaAberta &nota, Currency percentual)
{
    const Currency subtotal = nota.subtotal;
    // The discount stays unrounded until both results are taken from it: 10 per cent of 33.33 is
    // 3.333, stored as 3.33, and the total 29.997 becomes 30.00.
    const Currency desconto = subtotal.multiplied(percentual).divided(Currency(100));
    nota.frete = Currency();
    nota.seguro = Currency();
    nota.despesas = Currency();
    nota.desconto = desconto.rounded(2);
    return (subtotal - desconto).rounded(2);
}

bool PedidoComDesconto(platform::db::Connection &conexao,
                       const std::vector<TDocumentoImportadoVenda> &pedidos)
{
    for (const TDocumentoImportadoVenda &pedido : pedidos) {
        // RDB$DATABASE is Firebird's one-row table, so the query yields one row or none however
        // many items match. The first order found with a discount ends the search; an empty list
        // answers false.
        platform::db::Query q(conexao, QStringLiteral("select 1 efetuou_desconto from RDB$DATABASE where exists "
                                                      "(select 1 from tb_ped_venda_item where efetuou_desconto = 1 "
                                                      "and id_pedido = :id_pedido)"));
        q.param(QStringLiteral("id_pedido")).setInteger(pedido.id);
        q.open();
        if (!q.eof() && q.field(0).asInteger() == 1)
            return true;
    }
    return false;
}

void DesfazPromocoes(TGravacaoVenda &gravacao)
{
    for (TItemVendaPdv &p : gravacao.Aberta.itens.linhas) {
        if (p.aberto.quantidadePromocao <= 0)
            continue;
        p.aberto.quantidadePromocao = 0;
        p.codigoPromocao = 0;
    }
}

void CancelaDescontos(TGravacaoVenda &gravacao)
{
    if (gravacao.Aberta.importados.TemPedidoOsOuPreVenda())
        return;
    TCabecalhoVendaAberta &nota = gravacao.Aberta.cabecalho;
    for (TItemVendaPdv &p : gravacao.Aberta.itens.linhas) {
        const Currency original = p.aberto.precoOriginal;
        if (original <= Currency())
            continue;
        const Currency qtd = p.quantidade;
        // The old line value has to be taken before the price and discount are overwritten. Two
        // units sold at 9.00 with an original price of 10.00 move the subtotal by 20.00 − 18.00 =
        // 2.00. A second run changes nothing, since both values are then equal.
        const Currency antes = linhaItem(qtd, p.unitario, p.descontoItem);
        const Currency depois = linhaItem(qtd, original, p.aberto.descontoOriginal);
        nota.subtotal += depois - antes;
        p.unitario = original;
        p.descontoItem = p.aberto.descontoOriginal;
        p.quantidadeAtacado = Currency();
    }
}

QString TextoCotacoes(platform::db::Connection &conexao, Currency total, bool *haCotacoes)
{
    const std::vector<TCotacao> cotacoes = CotacoesAtivas(conexao);
    // The flag is written before the early return, so the caller gets an answer also when there is
    // no rate.
    if (haCotacoes)
        *haCotacoes = !cotacoes.empty();
    if (cotacoes.empty())
        return {};
    QString texto = QStringLiteral("Cotação  >  ");
    for (const TCotacao &c : cotacoes) {
        double convertido = 0;
        // "*" multiplies the total by the rate and any other operation divides by it: 100.00 at a
        // rate of 5 gives 500.00 or 20.00. A rate of 0 shows 0.00 instead of dividing by zero.
        if (c.cotacao != 0)
            convertido = c.operacao == QStringLiteral("*") ? total.toDouble() * c.cotacao
                                                           : total.toDouble() / c.cotacao;
        texto += QStringLiteral("\n") + c.descricao + QStringLiteral(":  ") + c.sigla + QStringLiteral("  ") +
                 platform::FormatFloat(QStringLiteral("0.00"), convertido) + QStringLiteral("  |  ");
    }
    return texto;
}

} // namespace tavil::pos::fechamento
