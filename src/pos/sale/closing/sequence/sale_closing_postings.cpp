/*
 * Reads and writes the money side of a closing around the recording of its sale. Before the
 * recording, the advances become payment rows, with the plan lookup filling their card data. The
 * cash-back and store-credit postings then run inside the recording's transaction, so an exception
 * from them rolls the sale back with them. The contingency re-run calls the transfer in their
 * place. The functions keep no state of their own: they work on the open sale held by
 * TGravacaoVenda and on its connection and transaction.
 */
#include "pos/sale/closing/sequence/sale_closing_postings.h"

#include <QDate>
#include <QList>

#include "platform/db/query.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/grava_movimentos_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/pdv.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
#include "shared/routines/finance/postings.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::db::Query;

namespace {

// "<number 9>/<series 3>/<model 2>" of a recorded sale.
QString referencia(const QString &numero, const QString &serie, const QString &modelo)
{
    // toInt gives 0 for empty or non-numeric text, so a missing part prints as zeros. The width
    // only pads and never cuts a longer number.
    const auto n = [](const QString &t, int casas) {
        return QStringLiteral("%1").arg(t.trimmed().toInt(), casas, 10, QLatin1Char('0'));
    };
    // Number 1234, series 1 and model 65 give "000001234/001/65".
    return n(numero, 9) + QLatin1Char('/') + n(serie, 3) + QLatin1Char('/') + n(modelo, 2);
}

} // namespace

void CarregaPlanoParcelamento(TPagamentoAberto &pagamento, platform::db::Connection &conexao, int idPlano,
                              const QString &descricao, Currency &percJurosCartao)
{
    if (idPlano <= 0 && descricao.isEmpty())
        return;
    // An id above 0 wins over the description when both are given, and only the first row found is
    // read.
    Query q(conexao, QStringLiteral("select ENTRADA, N_PARCELAS, INTERVALO, ID_PARCELA, PERCENT_JUROS from "
                                    "TB_PARCELAMENTO where ") +
                         (idPlano > 0 ? QStringLiteral("ID_PARCELA = :PLANO") : QStringLiteral("DESCRICAO = :PLANO")));
    if (idPlano > 0)
        q.param(QStringLiteral("PLANO")).setInteger(idPlano);
    else
        q.param(QStringLiteral("PLANO")).setString(descricao);
    q.open();
    if (q.eof())
        return;
    const int parcelas = int(q.field(QStringLiteral("N_PARCELAS")).asInteger());
    // Anything but "N" counts as a down payment, an empty column included.
    const bool entrada = q.field(QStringLiteral("ENTRADA")).asString().trimmed() != QLatin1String("N");
    const bool debito = pagamento.idForma == 4;
    // A plan of 3 instalments with a down payment leaves 2 on the card, while form 4 keeps all 3.
    pagamento.parcelasCartao = entrada && !debito ? parcelas - 1 : parcelas;
    pagamento.dias = int(q.field(QStringLiteral("INTERVALO")).asInteger());
    pagamento.idParcelamento = int(q.field(QStringLiteral("ID_PARCELA")).asInteger());
    percJurosCartao = q.field(QStringLiteral("PERCENT_JUROS")).asCurrency();
}

void IncluiAdiantamentos(TPagamentosFechamento &pagamentos, Currency valorAdiantado)
{
    if (valorAdiantado <= Currency())
        return;
    // `p` refers to the live payment list, so the rows inserted below change the size used for the
    // next sequence number.
    auto &g = pagamentos.gravacao();
    std::vector<TPagamentoAberto> &p = pagamentos.Pagamentos();
    // The advances already among the payments (a run stopped by an error part-way) are not added again.
    QList<int> presentes;
    for (const TPagamentoAberto &linha : p)
        if (linha.idAdiantamento > 0)
            presentes << linha.idAdiantamento;
    for (const TAdiantamentoAberto &a : g.Aberta.adiantamentos) {
        if (presentes.contains(a.idAdiantamento))
            continue;
        // The row is the advance's payment (its form, amount, card and PIX data, plan and days).
        TPagamentoAberto linha = a;
        linha.sequencia = Currency(int(p.size()) + 1);
        const QString meio = a.meio.trimmed();
        linha.codigoFiscal = meio;
        const int forma = a.idForma;
        const int plano = a.idParcelamento;
        if (forma == 3 || forma == 4) {
            Currency jurosDoAdiantamento;
            CarregaPlanoParcelamento(linha, g.Connection(), plano, QString(), jurosDoAdiantamento);
            // This must follow the plan lookup, which sets the days to the plan's interval. A
            // valid pre-dated debit replaces them with the days from today: dated the 15th and
            // taken on the 10th, it gives 5.
            if (a.debitoPreDatado.isValid())
                linha.dias = int(QDate::currentDate().daysTo(a.debitoPreDatado));
        }
        // The counter is shared with the closing's other payments and raised before use, so the
        // row gets a fresh number. The PIX instalment below takes the same one, which ties the two
        // together.
        const int controle = ++pagamentos.idControle;
        linha.idControle = controle;
        InserePagamento(p, linha);
        pagamentos.AvisaAlteracao();
        if (meio != QLatin1String("17"))
            continue;
        // A plan that is not found leaves both at 0, and the instalment is still added.
        int conta = 0, portador = 0;
        Query q(g.Connection(), QStringLiteral("select ID_CONTA, ID_PORTADOR from TB_PARCELAMENTO where ID_PARCELA = :P"));
        q.param(QStringLiteral("P")).setInteger(plano);
        q.open();
        if (!q.eof()) {
            conta = int(q.field(0).asInteger());
            portador = int(q.field(1).asInteger());
        }
        TParcelasAbertas &pix = g.Aberta.parcelas.pix;
        TGravacaoVenda::Add_Parcela(pix, QStringLiteral("1"), QDate::currentDate(), a.valor, plano, portador,
                                    conta, controle);
        // Add_Parcela is not given the advance's id, so it is set on the instalment just appended.
        pix.back().idAdiantamento = a.idAdiantamento;
    }
}

void GeraCashbackVenda(TGravacaoVenda &g, const TDados_NF &venda, bool subtraiDesonerado,
                       Currency icmsDesonerado)
{
    const int cliente = g.Aberta.cliente.idCliente;
    const int programa = g.Aberta.cliente.idCashback;
    // A shipment of goods sold on an earlier NFC-e (CFOP 5949 of the benefit tied to its receivable) earns
    // nothing: the sale earned when it was made.
    if (cliente <= 0 || programa <= 0 || g.Aberta.itens.TemRemessa5949Beneficiada())
        return;
    TCabecalhoVendaAberta &n = g.Aberta.cabecalho;
    // With a subtotal of 100, a discount of 10 and 5 of waived ICMS to subtract, the items' base
    // is 85. Freight 8, insurance 1 and expenses 1 then bring the document's base to 95.
    Currency itens = n.subtotal - n.desconto;
    if (subtraiDesonerado)
        itens -= icmsDesonerado;
    const Currency documento = itens + n.frete + n.seguro + n.despesas;
    shared::TFormasPag_Cash formas;
    // Every payment goes into the list, those that earn nothing too, each with its own flag.
    for (const TPagamentoAberto &p : g.Aberta.pagamentos) {
        shared::TFormaPag_Cash f;
        f.ID = p.idForma;
        f.Valor = p.valor;
        f.Gera_Cash = shared::FormaPagamentoGeraCashback(g.TransactionGravacao(), f.ID);
        formas.push_back(f);
    }
    shared::TCashbackCliGravacao c(&g.Connection());
    c.Transacao = &g.TransactionGravacao();
    c.bFalhaLevantada = true;
    c.id_cashback = programa;
    c.id_cliente = cliente;
    c.id_nfvenda = venda.id_NFVenda;
    c.obs = QStringLiteral("NFC-e ") + referencia(venda.NF_Numero, venda.NF_Serie, venda.NF_Modelo);
    c.Gera_CashbackCli_Venda(false, itens, documento, formas, Currency());
}

QString GravaCreditoLoja(TGravacaoVenda &g, int idVenda, bool trocoComoCredito, Currency valorTroco)
{
    // Read through the recording's transaction, because the sale is not committed yet. If no
    // header is found, the reference is all zeros.
    const std::optional<TCabecalhoVendaPdv> cabecalho = LeCabecalhoVenda(g.TransactionGravacao(), idVenda);
    const QString ref =
        !cabecalho ? referencia(QString(), QString(), QString())
                   : referencia(QString::number(cabecalho->numero), cabecalho->serie, cabecalho->modelo);
    const int cliente = g.Aberta.cliente.idCliente;
    const auto posta = [&](Currency credito, Currency debito, const QString &obs, int ctarec, int troco) {
        shared::TCredCliGravacao c;
        c.id_cliente = cliente;
        c.vlr_credito = credito;
        c.vlr_debito = debito;
        c.obs = obs;
        c.id_ctarec = ctarec;
        c.id_nfvenda_troco = troco;
        c.conection = &g.Connection();
        c.transacao = &g.TransactionGravacao();
        c.GravaDadosCredCli();
    };
    const TParcelasAbertas &cred = g.Aberta.parcelas.creditoLoja;
    // The debit comes before the credit of the change, so change from this sale can't raise the
    // balance that its own payment is checked against. A refusal is thrown as ECredito, which the
    // closing sequence shows as a warning after rolling back.
    if (!cred.empty() &&
        shared::LancaCreditoClienteGasto(
            g.TransactionGravacao(), cliente, cred.front().idContaReceber, cred.front().valor,
            QStringLiteral("Venda CFe pag. com crédito do cliente ") + ref) == shared::kRecusaCreditoCliente)
        throw shared::ECredito(shared::UltimoErroFinanceiro());
    // The empty answer means no receipt is printed; a debit posted above still stands.
    if (!trocoComoCredito || valorTroco <= Currency())
        return QString();
    const QString obs = QStringLiteral("Troco do CFe como crédito para o cliente ") + ref +
                        QStringLiteral(", caixa ") +
                        QStringLiteral("%1").arg(g.Aberta.cabecalho.idPdv, 3, 10, QLatin1Char('0'));
    // A pure credit: no debit and no receivable, tied to the sale through its change field.
    posta(valorTroco, Currency(), obs, 0, idVenda);
    // a direct-posting till books the change kept in the drawer with the sale (a register's closing does)
    if (pos::TPdv::Regime(g.Aberta.cabecalho.idPdv, &g.Connection()) == QLatin1String("D"))
        g.LancaTrocoComoCreditoDireto(idVenda, valorTroco);
    return obs;
}

// The caller must pass the first sale's id before overwriting its record of that sale with the
// second.
void TransfereLancamentosVenda(TGravacaoVenda &g, int idPrimeira, int idSegunda)
{
    // a direct-posting till's pair of the change kept as credit goes with the credit
    TransfereMovimentosDaVenda(g.TransactionGravacao(), idPrimeira, idSegunda,
                               QString::fromUtf8(shared::kHistoricoTrocoCreditoVenda));
}

} // namespace tavil::pos::fechamento
