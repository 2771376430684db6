// The in-memory routines of the sale's recording: the spreading of the header totals over the items, the
// payment-form questions of the closing hub, the instalment lists and the advances of a pre-sale.
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"

#include <algorithm>

namespace tavil::pos {

using namespace apoio;
using platform::db::Query;

// Adds each line's share of the header discount to the discount the line already has, weighted by
// its value net of that discount. Because it adds, a second call would spread the header discount
// again. It has to come before GravaItens, which takes the line discounts off the tax bases.
void TGravacaoVenda::RateiaDesconto()
{
    std::vector<TItemVendaPdv> &itens = Aberta.itens.linhas;
    const Currency totalDesc = Aberta.cabecalho.desconto;
    const Currency subtotal = Aberta.cabecalho.subtotal;
    // A zero subtotal would be a division by zero below, so the lines then keep their own
    // discounts only.
    if (itens.empty() || subtotal == Currency())
        return;
    // The sum the lines must reach is the header discount plus their own. With lines of 12.00 (own
    // discount 2.00) and 10.00, a header discount of 1.00 and a subtotal of 20.00, the target is
    // 3.00 and the lines end at 2.50 and 0.50.
    Currency alvo = totalDesc;
    for (const TItemVendaPdv &i : itens)
        alvo += i.descontoItem;
    Currency soma;
    for (TItemVendaPdv &i : itens) {
        const Currency liquido = i.unitario * i.quantidade - i.descontoItem;
        Currency novo = i.descontoItem + Arred2(totalDesc * liquido / subtotal);
        soma += novo;
        // Shares rounded up can pass the target: 0.05 over three equal lines gives 0.02 each, so
        // the third is cut to 0.01.
        if (soma > alvo) {
            novo -= soma - alvo;
            soma = alvo;
            i.descontoItem = novo;
            break;
        }
        i.descontoItem = novo;
    }
    // The loop caps soma at the target, so here it can only be short and diferenca is negative;
    // subtracting it raises the discount. For 1.00 over three equal lines, 0.33 each makes 0.99
    // and the first line goes to 0.34.
    if (soma != alvo) {
        const Currency diferenca = soma - alvo;
        for (TItemVendaPdv &i : itens) {
            if (i.descontoItem - diferenca >= Currency()) {
                i.descontoItem -= diferenca;
                break;
            }
        }
    }
}

namespace {
// Spreads the header's `total` over the items by their gross value; the item the walk ends on takes what
// is missing.
void rateia(TGravacaoVenda &f, Currency total, Currency TItemVendaPdv::*campoItem)
{
    // The amount is assigned, not added as in RateiaDesconto, and the weight is the gross value,
    // before any line discount.
    std::vector<TItemVendaPdv> &itens = f.Aberta.itens.linhas;
    const Currency subtotal = f.Aberta.cabecalho.subtotal;
    if (itens.empty() || subtotal == Currency())
        return;
    Currency soma;
    std::size_t ultimo = 0;
    for (std::size_t n = 0; n < itens.size(); ++n) {
        ultimo = n;
        TItemVendaPdv &i = itens[n];
        Currency v = Arred2(i.unitario * i.quantidade * total / subtotal);
        soma += v;
        // Once the rounded shares pass the total, this line is cut to fit and the walk stops,
        // leaving later lines untouched. With 0.03 over five equal lines, the first three get 0.01
        // and the fourth 0.00.
        if (soma > total) {
            v -= soma - total;
            soma = total;
            i.*campoItem = v;
            break;
        }
        i.*campoItem = v;
    }
    // Reached with a shortage only after a full walk, so ultimo is then the last line: 10.00 over
    // three equal lines gives 3.33, 3.33 and 3.34.
    if (total > soma)
        itens[ultimo].*campoItem += total - soma;
}
} // namespace

// GravaItens puts the line's share into the PIS and COFINS base, and into the ICMS base only under
// BASE_OUTRAS_DESP, so the spreading must be done before it.
void TGravacaoVenda::RateiaDespesas()
{
    rateia(*this, Aberta.cabecalho.despesas, &TItemVendaPdv::despesas);
}

void TGravacaoVenda::RateiaFrete()
{
    rateia(*this, Aberta.cabecalho.frete, &TItemVendaPdv::frete);
}

void TGravacaoVenda::RateiaSeguro()
{
    rateia(*this, Aberta.cabecalho.seguro, &TItemVendaPdv::seguro);
}

namespace {
// An empty list answers false, so a sale with no payments has none of the forms asked about below.
template <typename Linha, typename Teste> bool algum(const std::vector<Linha> &linhas, Teste teste)
{
    return std::any_of(linhas.begin(), linhas.end(), teste);
}
} // namespace

// GravaItens picks the commission rate with this: form 3 or 4 gives kind 3, otherwise form 5 gives
// kind 2, and the rest kind 1.
bool TGravacaoVenda::TemFormaPagamento(int IDForma)
{
    return algum(Aberta.pagamentos, [&](const TPagamentoAberto &p) { return p.idForma == IDForma; });
}

bool TGravacaoVenda::TemFormaPagamentoDescricao(const QString &Descricao)
{
    return algum(Aberta.pagamentos, [&](const TPagamentoAberto &p) { return p.descricao == Descricao; });
}

// Compares the payment's fiscal code as exact text, not the numeric form id used by
// TemFormaPagamento.
bool TGravacaoVenda::TemFormaPagamentoID_NFCe(const QString &ID_NFCe)
{
    return algum(Aberta.pagamentos, [&](const TPagamentoAberto &p) { return p.codigoFiscal == ID_NFCe; });
}

// Advances are kept in a list apart from the payments, so TemFormaPagamento does not see them.
bool TGravacaoVenda::TemFormaPagamentoAdiant(int IDForma)
{
    return algum(Aberta.adiantamentos, [&](const TAdiantamentoAberto &p) { return p.idForma == IDForma; });
}

// One payment outside forms 3, 4 and 5 is enough: a sale paid with forms 1 and 5 answers true.
bool TGravacaoVenda::TemPagamentoAVista()
{
    return algum(Aberta.pagamentos, [](const TPagamentoAberto &p) {
        return p.idForma != 3 && p.idForma != 4 && p.idForma != 5;
    });
}

// Appends to the caller's list without checking for a repeated number or comparing the sum with
// the sale.
void TGravacaoVenda::Add_Parcela(TParcelasAbertas &parcelas, const QString &sParcela, const QDate &dtVcto,
                                 Currency cValor, int ID_Parcela, int ID_Portador, int ID_Conta,
                                 int idControle)
{
    TParcelaAberta p;
    p.numero = sParcela;
    p.vencimento = dtVcto;
    p.valor = cValor;
    p.idParcela = ID_Parcela;
    p.idPortador = ID_Portador;
    p.idConta = ID_Conta;
    p.idControle = idControle;
    parcelas.push_back(std::move(p));
}

// Appends to the advances already open and returns the sum of this pre-sale's rows alone. Nothing
// is cleared first, so loading the same pre-sale twice would list its advances twice.
Currency TGravacaoVenda::CarregarAdiantamentos(int AID_PreVenda)
{
    Currency total;
    Query q(m_conexao,
            QStringLiteral(
                "select ID_PV_ADIANT, VLR_PAGTO, ID_FMANFCE, ID_PARCELA, MEIO_PAGTO, OBS, DESCRICAO, "
                "CARTAOBANDEIRA, CARTAOADM, CARTAONUMPARCELAS, CARTAONUMTRANSACAO, CARTAOPORTADOR, "
                "CARTAOPOS_SERIAL, CARTAOPEDIDO_ID, CARTAOCOBRANCA_ID, CARTAOSTONE_ID, CARTAOINF_MANUAL, "
                "CARTAO_DT_DEBITO_PREDAT, PIX_COD_AUTORIZACAO, CARTAOFORMA_ENVIO from "
                "TB_PREVENDA_ADIANTAMENTO where ID_PREVENDA = :ID order by ID_PV_ADIANT"));
    q.param(QStringLiteral("ID")).setInteger(AID_PreVenda);
    for (q.open(); !q.eof(); q.next()) {
        const auto inteiro = [&q](const char *campo) {
            return int(q.field(QString::fromLatin1(campo)).asInteger());
        };
        const auto texto = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        TAdiantamentoAberto a;
        // Numbering goes on from the list's current size, so it must be read before the push_back
        // below: with two advances loaded, the next is 3.
        a.sequencia = Currency(int(Aberta.adiantamentos.size()) + 1);
        a.idForma = inteiro("ID_FMANFCE");
        a.valor = q.field(QStringLiteral("VLR_PAGTO")).asCurrency();
        a.idAdiantamento = inteiro("ID_PV_ADIANT");
        a.idPreVenda = AID_PreVenda;
        a.idParcelamento = inteiro("ID_PARCELA");
        a.parcelasCartao = inteiro("CARTAONUMPARCELAS");
        a.idPortador = inteiro("CARTAOPORTADOR");
        a.meio = texto("MEIO_PAGTO");
        a.observacao = texto("OBS");
        a.descricao = texto("DESCRICAO");
        a.pixAutorizacao = texto("PIX_COD_AUTORIZACAO");
        // Bound by reference so the assignments below reach the advance itself; it is filled for
        // each row, whatever its payment form.
        TCartaoPagamentoVendaPdv &cartao = a.Cartao();
        cartao.formaEnvio = inteiro("CARTAOFORMA_ENVIO");
        cartao.bandeira = texto("CARTAOBANDEIRA");
        cartao.administradora = texto("CARTAOADM");
        cartao.numeroAutorizacao = texto("CARTAONUMTRANSACAO");
        cartao.posSerial = texto("CARTAOPOS_SERIAL");
        cartao.pedidoId = texto("CARTAOPEDIDO_ID");
        cartao.cobrancaId = texto("CARTAOCOBRANCA_ID");
        cartao.stoneId = texto("CARTAOSTONE_ID");
        cartao.informacaoManual = texto("CARTAOINF_MANUAL");
        // A card's advance was confirmed by its terminal when the way it was sent is known.
        a.transacaoConfirmada =
            q.field(QStringLiteral("CARTAOFORMA_ENVIO")).isNull() ? QString() : QStringLiteral("S");
        a.debitoPreDatado = q.field(QStringLiteral("CARTAO_DT_DEBITO_PREDAT")).asDate();
        Aberta.adiantamentos.push_back(a);
        total += a.valor;
    }
    return total;
}

// Replaces the open sale's consumer fields with the customer's record. An id of zero or less, or
// one not found in V_CLIENTES, leaves the consumer as it was.
void CarregaClienteVenda(TGravacaoVenda &gravacao, int idCliente)
{
    if (idCliente <= 0)
        return;
    Query q(gravacao.Connection(),
            QStringLiteral("select ID_CLIENTE, NOME, CPF_CNPJ, EMAIL_NFE, PERFIL_DE_RISCO, "
                           "ID_CASHBACK from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return;
    // Trimming comes before the cuts below, so leading blanks don't use up the width.
    const auto texto = [&q](const char *campo) {
        return q.field(QString::fromLatin1(campo)).asString().trimmed();
    };
    // Cut to the widths the sale's consumer is recorded with.
    TClienteAberto &c = gravacao.Aberta.cliente;
    // toInt gives 0 when the text is empty or not a number, here and for idCashback.
    c.idCliente = texto("ID_CLIENTE").toInt();
    c.nome = texto("NOME").left(60);
    c.cpfCnpj = texto("CPF_CNPJ").left(18);
    c.email = texto("EMAIL_NFE").left(60);
    c.perfilDeRisco = texto("PERFIL_DE_RISCO").left(1);
    c.idCashback = texto("ID_CASHBACK").toInt();
}

} // namespace tavil::pos
