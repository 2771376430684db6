/*
 * Settles the money of the sales given back through a purchase, in two steps. The first groups the
 * purchase's items by returned document, looks up how each was paid, asks the user, and leaves a
 * decision for each document that needs one. The second carries those decisions out without asking
 * anything and stops at the first posting that fails. Both steps find a document's receivables
 * through the same reference text, so it has to be built alike in both. Credits written in the
 * second step are collected in a list from which the receipts are offered later.
 */
#include "backoffice/documents/purchase/save/devolucao_financeiro_nfcompra.h"

#include <map>
#include <set>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::purchase_save {

using platform::Currency;
using platform::db::Query;
using platform::dataset::ClientDataSet;

namespace {

const QString kCancelamentoContas = QStringLiteral("Não foi possível efetuar o cancelamento das contas.");

// A field the dataset does not have reads as empty text instead of failing, so callers treat a
// missing field and a blank one alike.
QString Texto(ClientDataSet &ds, int linha, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return f ? ds.valueAt(linha, f->index()).toString().trimmed() : QString();
}
// Goes through the text, so a missing, blank or non-integer value gives 0. The callers rely on
// that: 0 stands for no key, no customer or no payment form.
int Inteiro(ClientDataSet &ds, int linha, const char *campo)
{
    return Texto(ds, linha, campo).toInt();
}
// Reads the value as Currency without passing through text; a missing field counts as zero and
// leaves a sum unchanged.
Currency Moeda(ClientDataSet &ds, int linha, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return f ? ds.valueAt(linha, f->index()).value<Currency>() : Currency();
}

// Models 65 (NFC-e) and 59 (CF-e) can mix payment kinds, whose receivables are held under separate
// references; this test selects that split both when deciding and when writing.
bool ModeloConsumidor(const QString &modelo)
{
    return modelo == QLatin1String("65") || modelo == QLatin1String("59");
}

// `origem` separates the sets of receivables of one sale: the same number, model and series give
// different references for "NFVENDA", "NFCECREDITO" and "NFCEDEBITO".
QString Referencia(const TDocumentoDevolvido &d, const char *origem)
{
    return shared::MontaDocumentoConta(d.numero, d.modelo, d.serie, QString::fromLatin1(origem));
}
// The key of a coupon's receivables depends on its payment form, idIfs, mf and COO, so a document
// must carry all four from its item before this is called.
QString ReferenciaCupom(const TDocumentoDevolvido &d)
{
    return shared::DocumentoContaReceberCupom(d.idFmapgto, d.idIfs, d.mf, QString::number(d.coo));
}

// The first receivable of the document (its settlement kind), or nothing.
struct TRecebiveis
{
    bool existem = false;
    QString tipoRecebimento;
};
// Without `t` the query runs outside the save's transaction, as the decisions need; Estorna passes
// its own so that the check sees what the save has already written.
TRecebiveis Recebiveis(platform::db::Connection &conexao, const QString &referencia,
                       platform::db::Transaction *t = nullptr)
{
    Query q(conexao,
            QStringLiteral("select VCR.TIP_RECBTO from V_CONTAS_RECEBER VCR where VCR.INV_REFERENCIA starting with "
                           ":REF order by VCR.ID_CTAREC"),
            t);
    // The match is by prefix, so every receivable whose reference begins with this text counts,
    // whatever follows it.
    q.param(QStringLiteral("REF")).setString(referencia);
    q.open();
    TRecebiveis r;
    // Only the first row is read. The order by ID_CTAREC makes the kind returned that of the
    // receivable with the lowest id, even when later ones differ.
    r.existem = !q.eof();
    if (r.existem)
        r.tipoRecebimento = q.field(0).asString().trimmed();
    return r;
}

// For a coupon the caller passes the COO, the same number LancaCredito hands over as the credit's
// document.
bool CreditoJaLancado(platform::db::Connection &conexao, int idDocumento)
{
    Query q(conexao, QStringLiteral("select first 1 1 from TB_CRED_CLI where ID_NFVENDA_DEVOL = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idDocumento);
    q.open();
    return !q.eof();
}

// A receivables reversal of the document, when it has receivables (nothing to undo otherwise).
bool Estorna(platform::db::Transaction &t, const QString &referencia, bool geraCredito, int idCliente)
{
    // Success here keeps a document without receivables, such as one paid wholly in cash, from
    // failing the whole save.
    if (!Recebiveis(t.connection(), referencia, &t).existem)
        return true;
    return shared::EstornaRecebimentosDaNota(t, referencia, geraCredito, true, idCliente);
}

// Date and hour are read from the server once, at construction, so both sides of a till entry and
// the entries of all documents in one save carry the same moment.
class TMovimentos
{
public:
    explicit TMovimentos(platform::db::Transaction &t)
        : m_t(t), m_data(platform::TDateTime::fromDate(shared::financeiro::DataServidor(t.connection()))),
          m_hora(shared::financeiro::HoraServidor(t.connection()))
    {
    }
    // The account comes from the parameter's name. The history is cut to 60 characters, and only a
    // positive result of the insert counts as posted.
    bool Lanca(const char *parametro, const QString &tipo, Currency valor, const QString &historico)
    {
        const int conta = shared::financeiro::ContaDoParametro(m_t.connection(), QString::fromLatin1(parametro));
        return shared::InsereMovimentoDiario(m_t.connection(), conta, m_hora, m_data, historico.left(60), tipo, valor,
                                             -1, QString(), &m_t) > 0;
    }

private:
    platform::db::Transaction &m_t;
    platform::TDateTime m_data;
    QString m_hora;
};

// A store credit of the customer with its settled receivable, in the save's transaction; false when a
// posting was refused.
bool LancaCredito(platform::db::Transaction &t, const TDocumentoDevolvido &d, Currency valor, const QString &obs,
                  std::vector<TCreditoDevolucao> *creditos)
{
    shared::TCredCliGravacao c;
    c.transacao = &t;
    c.id_cliente = d.idCliente;
    c.vlr_credito = valor;
    c.obs = obs;
    // a coupon is linked by its number, never read as a sale
    c.id_nfvenda = d.cupom ? d.coo : d.idNFVenda;
    // The credit goes first because its receivable is linked to it by this id.
    const int id = c.GravaDadosCredCli();
    // A coupon passes 0 as the sale number, while its COO still goes along as the document text.
    const int conta = shared::GravaContaReceberCreditoDevolucao(t, d.idCliente, id, d.cupom ? 0 : d.numero,
                                                                QString::number(d.numero),
                                                                QStringLiteral("CLIENTES"));
    // The credit row is already written at this point, so the caller has to turn this false into a
    // failure message for the transaction to be undone.
    if (conta <= 0)
        return false;
    // Added only after both postings succeeded, so no receipt is offered for a refused credit.
    if (creditos)
        creditos->push_back({obs, valor});
    return true;
}

} // namespace

std::vector<TDocumentoDevolvido> DocumentosDevolvidos(purchase::TDadosNFCompra &dados, int idClientePadrao)
{
    std::vector<TDocumentoDevolvido> r;
    // Maps a document to its position in the result. The flag in the key keeps coupon 15 and the
    // sale with id 15 apart.
    std::map<std::pair<bool, int>, size_t> indice;
    ClientDataSet &l = dados.cdsNFC_Item;
    for (int n = 0; n < l.recordCount(); ++n) {
        const QString tipo = Texto(l, n, "DEV_TIPO_DOCTO");
        // Items that return neither a coupon nor a sale have no money to settle here.
        if (tipo != QLatin1String("C") && tipo != QLatin1String("V"))
            continue;
        const bool cupom = tipo == QLatin1String("C");
        const int chave = Inteiro(l, n, cupom ? "DEV_COO" : "DEV_ID_NFVENDA");
        if (chave <= 0)
            continue;
        // each document once, even when its items are not together
        auto [it, novo] = indice.emplace(std::pair{cupom, chave}, r.size());
        // The document's data comes from its first item; later items of the same document only add
        // to its value.
        if (novo) {
            TDocumentoDevolvido d;
            d.cupom = cupom;
            d.coo = cupom ? chave : 0;
            d.idNFVenda = cupom ? 0 : chave;
            d.numero = cupom ? chave : Inteiro(l, n, "DEV_NF_NUMERO");
            d.serie = Texto(l, n, "DEV_NF_SERIE");
            d.modelo = Texto(l, n, "DEV_NF_MODELO");
            d.idCliente = Inteiro(l, n, "DEV_ID_CLIENTE");
            // The fallback is applied per document, so one purchase can hold documents of
            // different customers.
            if (d.idCliente == 0)
                d.idCliente = idClientePadrao;
            d.idFmapgto = Inteiro(l, n, "DEV_ID_FMAPGTO");
            d.idIfs = Inteiro(l, n, "DEV_ID_IFS");
            d.mf = Texto(l, n, "DEV_MF");
            d.nParcelas = Inteiro(l, n, "DEV_N_PARCELAS");
            // The flag is compared as text because it may read as "true" in any case or as "1";
            // anything else, blank included, means a partial return.
            d.total = Texto(l, n, "DEV_DEV_TOTAL").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                      Texto(l, n, "DEV_DEV_TOTAL") == QLatin1String("1");
            r.push_back(d);
        }
        // Taken by position after the insertion, since push_back may move the elements and leave
        // an earlier reference dangling.
        TDocumentoDevolvido &d = r[it->second];
        // An item of 50.00 with 2.00 of expenses adds 52.00 to a coupon; one of 50.00 with a
        // discount of 5.00 adds 45.00 to a sale.
        d.valor += cupom ? Moeda(l, n, "VLR_TOTAL") + Moeda(l, n, "VLR_DESPESA")
                         : Moeda(l, n, "VLR_TOTAL") - Moeda(l, n, "VLR_DESC");
    }
    return r;
}

std::vector<TPagamentoDevolvido> PagamentosDocumentoDevolvido(platform::db::Connection &conexao,
                                                              const TDocumentoDevolvido &doc)
{
    std::vector<TPagamentoDevolvido> r;
    if (!doc.cupom) {
        // One row per payment of the sale. Received is the sum of the settlements of its linked
        // receivables: a payment of 100.00 settled by 30.00 and 20.00 shows 100.00 and 50.00. A
        // payment with no linked receivable counts as fully received under payment form 2 and as 0
        // under the others.
        Query q(conexao,
                QStringLiteral(
                    "select TN.NF_NUMERO, TP.DESCRICAO, TNFN.VLR_PAGTO, sum(iif(TNC.ID_NFVENDA is null and "
                    "TP.ID_FMAPGTO = 2, TNFN.VLR_PAGTO, coalesce(TCB.VLR_RECEB, 0))) from TB_NFVENDA TN join "
                    "TB_NFVENDA_FMAPAGTO_NFCE TNFN on TN.ID_NFVENDA = TNFN.ID_NFVENDA join TB_PARCELAMENTO TP on "
                    "TNFN.ID_PARCELA = TP.ID_PARCELA left join TB_NFV_CTAREC TNC on cast(TNFN.ID_NUMPAG as "
                    "varchar(10)) = TNC.ID_NUMPAG and TNC.ID_NFVENDA = TN.ID_NFVENDA left join TB_CONTA_RECEBER "
                    "TCR on TNC.ID_CTAREC = TCR.ID_CTAREC left join TB_CTAREC_BAIXA TCB on TCR.ID_CTAREC = "
                    "TCB.ID_CTAREC where TN.ID_NFVENDA = :ID group by TNFN.ID_NUMPAG, TN.NF_NUMERO, TP.DESCRICAO, "
                    "TNFN.VLR_PAGTO order by TNFN.ID_NUMPAG"));
        q.param(QStringLiteral("ID")).setInteger(doc.idNFVenda);
        for (q.open(); !q.eof(); q.next())
            r.push_back({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asCurrency(),
                         q.field(3).asCurrency()});
        return r;
    }
    // the coupon found by its number; received: its payments not reversed less the change, or what its
    // receivables' settlements received
    Query q(conexao,
            QStringLiteral(
                "select C.COO, TP.DESCRICAO, coalesce(C.VLR_TOTAL, 0), iif(exists(select 1 from TB_CUPOM_CTAREC "
                "CC where CC.ID_CUPOM = C.ID_CUPOM), (select coalesce(sum(B.VLR_RECEB), 0) from TB_CUPOM_CTAREC "
                "CC join TB_CTAREC_BAIXA B on B.ID_CTAREC = CC.ID_CTAREC where CC.ID_CUPOM = C.ID_CUPOM), "
                "(select coalesce(sum(coalesce(F.VLR_PAGTO, 0) - coalesce(F.VLR_ESTORNO, 0)), 0) from "
                "TB_CUPOM_FMAPAGTO F where F.ID_CUPOM = C.ID_CUPOM) - coalesce(C.VLR_TROCO, 0)) from TB_CUPOM C "
                "left join TB_PARCELAMENTO TP on TP.ID_PARCELA = C.ID_PARCELA where C.COO = :COO order by "
                "C.ID_CUPOM desc"));
    // Without receivables, payments of 60.00 with 10.00 reversed and 5.00 of change show 45.00
    // received.
    q.param(QStringLiteral("COO")).setInteger(doc.coo);
    q.open();
    // Several coupons may share a COO; the descending order and the single read take the one with
    // the highest ID_CUPOM. An unknown COO gives an empty list.
    if (!q.eof())
        r.push_back(
            {q.field(0).asInteger(), q.field(1).asString(), q.field(2).asCurrency(), q.field(3).asCurrency()});
    return r;
}

std::vector<TDevolucaoFinanceira> DecideDevolucoesFinanceiras(purchase::TDadosNFCompra &dados,
                                                              platform::db::Connection &conexao,
                                                              const TOpcoesDevolucaoFinanceira &opcoes)
{
    std::vector<TDevolucaoFinanceira> r;
    // Saving an existing purchase again yields no decisions, so the write step has nothing to post
    // a second time.
    if (dados.estado.Tag != 0)
        return r;
    const QString cfop = opcoes.cfop.trimmed();
    // The first digit is skipped, so 1915 and 2915 are treated alike; these operations and the
    // remittance returns leave the money untouched.
    if (cfop.mid(1, 3) == QLatin1String("915") || cfop.mid(1, 3) == QLatin1String("949") ||
        shared::CFOPEntradaRemessaRetorno(cfop))
        return r;
    // Kept outside the loop and captured by reference, so they hold across all the documents of
    // the save.
    bool dialogoMostrado = false, avisoMostrado = false;
    // The payments dialog, once per save; true when it chose the store credit.
    const auto pagamentos = [&](const TDocumentoDevolvido &d, bool exige) {
        // Later documents get false even if the first chose the credit, because that credit is
        // already the whole purchase: with a value of 300.00 and two documents, one credit of
        // 300.00 is written, not two.
        if (dialogoMostrado)
            return false;
        dialogoMostrado = true;
        TPedidoPagamentosDevolucao p{d, d.idCliente, opcoes.valorNota, exige};
        const QString escolha = opcoes.apresentaPagamentos ? opcoes.apresentaPagamentos(p) : kConfirmacaoContinuar;
        // A credit needs an owner, so choosing it without a customer counts as not chosen.
        const bool credito = escolha == kConfirmacaoCreditoLoja && d.idCliente > 0;
        if (!credito && !avisoMostrado) {
            avisoMostrado = true;
            shared::MostraMensagem(QStringLiteral("Após o encerramento da devolução, se necessário, confira a "
                                                  "movimentação financeira (contas a receber, movimento diário, "
                                                  "livro caixa)."),
                                   platform::MessageKind::Information);
        }
        return credito;
    };
    // A document whose return value already went to the customer's credit: told, and only the dialog is offered.
    const auto avisaCreditoJaLancado = [&](const QString &documento, const TDocumentoDevolvido &d,
                                           TDevolucaoFinanceira &dev) {
        shared::MostraMensagem(documento + QStringLiteral(" já teve entrada de valor de devolução no crédito do "
                                                          "cliente. Impossível estornar, insira o restante do valor "
                                                          "como crédito para o cliente."),
                               platform::MessageKind::Information);
        dev.creditoDialogo = pagamentos(d, true);
        // The action stays Nenhuma, so nothing is reversed for this document; at most the credit
        // chosen in the dialog is written.
        r.push_back(dev);
    };
    for (const TDocumentoDevolvido &d : DocumentosDevolvidos(dados, opcoes.idClientePadrao)) {
        TDevolucaoFinanceira dev;
        dev.documento = d;
        // The purchase's value, not this document's share; it is used only when creditoDialogo is
        // set.
        dev.valorCreditoDialogo = opcoes.valorNota;
        // A document without a payment form is dropped before any question, the dialog included.
        if (d.idFmapgto == 0)
            continue;
        // A partial return is never reversed automatically. The dialog is offered unless the
        // payment form is 1, and the entry carries no action.
        if (!d.total) {
            if (d.idFmapgto != 1)
                dev.creditoDialogo = pagamentos(d, false);
            r.push_back(dev);
            continue;
        }
        if (!d.cupom) {
            if (d.idFmapgto == 1)
                continue;
            if (CreditoJaLancado(conexao, d.idNFVenda)) {
                avisaCreditoJaLancado(QStringLiteral("Esta nota"), d, dev);
                continue;
            }
            const TRecebiveis rec = Recebiveis(conexao, Referencia(d, "NFVENDA"));
            // Payment forms 2 and 4 go on even without receivables, while form 3 without any stops
            // here. A first receivable of kind "C" stops the document in every case.
            if (!(rec.existem || d.idFmapgto == 2 || d.idFmapgto == 4) || rec.tipoRecebimento == QLatin1String("C"))
                continue;
            bool decide = false;
            // A consigned sale is reversed without a question, and since recebido and credito stay
            // false the reversal generates no credit.
            if (opcoes.consignado) {
                decide = true;
            } else if (!shared::NotaConvertidaDeCupom(conexao, opcoes.iNFDevolvida)) {
                // Kept in the decision because the write step uses these amounts to choose which
                // references to reverse. A sale converted from a coupon never gets here and is
                // left undecided.
                dev.pagamentos = AbrePagamentosVenda(conexao, d.idNFVenda);
                const TPagamentosVenda &p = dev.pagamentos;
                if (ModeloConsumidor(d.modelo)) {
                    if (p.prazo > Currency() || p.creditoLoja > Currency())
                        dev.recebido = shared::ConsultaRecebimentosDaNota(conexao, Referencia(d, "NFVENDA"));
                    if (p.credito > Currency())
                        dev.recebido = shared::ConsultaRecebimentosDaNota(conexao, Referencia(d, "NFCECREDITO"));
                    if (p.debito > Currency())
                        dev.recebido = shared::ConsultaRecebimentosDaNota(conexao, Referencia(d, "NFCEDEBITO"));
                    // The part paid at sight is not reversed through receivables, so the user is
                    // asked whether it stays as store credit.
                    if (p.vista > Currency())
                        dev.credito = PerguntaManterCreditoLoja(d.idCliente, p.vista);
                } else {
                    dev.recebido = shared::ConsultaRecebimentosDaNota(conexao, Referencia(d, "NFVENDA"));
                }
                // Evaluated left to right: a true recebido or credito already settles the matter,
                // and the general question appears only when both are false.
                decide = dev.recebido || dev.credito ||
                         shared::CaixaMensagem(QStringLiteral("Deseja cancelar a movimentação financeira (contas a "
                                                              "receber, movimento diário, livro caixa) da nota "
                                                              "fiscal de venda nº %1 a ser devolvida?")
                                                   .arg(d.numero),
                                               QStringLiteral("Devolução de Nota Fiscal"),
                                               platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
            }
            if (decide) {
                dev.acao = TDevolucaoFinanceira::TAcao::EstornaVenda;
                r.push_back(dev);
            }
            continue;
        }
        // a fiscal coupon
        if (CreditoJaLancado(conexao, d.coo)) {
            avisaCreditoJaLancado(QStringLiteral("Este cupom"), d, dev);
            continue;
        }
        const TRecebiveis rec = Recebiveis(conexao, ReferenciaCupom(d));
        // With 3 instalments and no receivables there is nothing to reverse and the coupon is
        // skipped; with 0 instalments the lack of receivables is accepted, as the money then comes
        // out of the till.
        if ((!rec.existem && d.nParcelas != 0) || rec.tipoRecebimento == QLatin1String("C"))
            continue;
        if (shared::CaixaMensagem(
                QStringLiteral("Deseja cancelar as contas a receber do cupom fiscal %1 a ser devolvido?").arg(d.coo),
                QStringLiteral("Devolução de Cupom Fiscal"), platform::MbYesNo | platform::MbIconQuestion) !=
            platform::AnswerYes)
            continue;
        // Instalments mean receivables to reverse; none means till movements for the returned
        // value.
        dev.acao = d.nParcelas != 0 ? TDevolucaoFinanceira::TAcao::EstornaCupom
                                    : TDevolucaoFinanceira::TAcao::CaixaCupom;
        r.push_back(dev);
    }
    return r;
}

QString GravaDevolucoesFinanceiras(platform::db::Transaction &t, const std::vector<TDevolucaoFinanceira> &devolucoes,
                                   std::vector<TCreditoDevolucao> *creditos)
{
    using TAcao = TDevolucaoFinanceira::TAcao;
    TMovimentos movimentos(t);
    for (const TDevolucaoFinanceira &dev : devolucoes) {
        const TDocumentoDevolvido &d = dev.documento;
        // Independent of the action below: a partial return with action Nenhuma can still write
        // this credit. The number is padded to nine digits, 456 becoming 000000456.
        if (dev.creditoDialogo &&
            !LancaCredito(t, d, dev.valorCreditoDialogo,
                          QStringLiteral("Crédito de Devolução de nota Nº %1").arg(d.numero, 9, 10, QLatin1Char('0')),
                          creditos))
            return QStringLiteral("Não foi possível gravar o crédito do cliente.");
        switch (dev.acao) {
        case TAcao::Nenhuma:
            break;
        case TAcao::EstornaVenda: {
            const bool geraCredito = dev.recebido || dev.credito;
            // Other models keep all their receivables under one reference, so a single reversal
            // covers the sale.
            if (!ModeloConsumidor(d.modelo)) {
                if (!Estorna(t, Referencia(d, "NFVENDA"), geraCredito, 0))
                    return kCancelamentoContas;
                break;
            }
            const TPagamentosVenda &p = dev.pagamentos;
            // Each payment kind is reversed under its own reference, and only when the sale used
            // it; the first refusal ends the save's postings.
            if (p.prazo > Currency() && !Estorna(t, Referencia(d, "NFVENDA"), dev.recebido, 0))
                return kCancelamentoContas;
            if (p.credito > Currency() && !Estorna(t, Referencia(d, "NFCECREDITO"), dev.recebido, d.idCliente))
                return kCancelamentoContas;
            if (p.debito > Currency() && !Estorna(t, Referencia(d, "NFCEDEBITO"), dev.recebido, d.idCliente))
                return kCancelamentoContas;
            if (p.creditoLoja > Currency() || p.vista <= Currency())
                break;
            // The amount paid at sight goes one way only. Leaving here after the credit keeps the
            // same money from also being taken out of the till.
            if (dev.credito) {
                if (!LancaCredito(t, d, p.vista,
                                  QStringLiteral("Créditos referente a Devolução de CF-e, número %1").arg(d.numero),
                                  creditos))
                    return QStringLiteral("Não foi possível gravar o crédito do cliente.");
                break;
            }
            const QString historico =
                QStringLiteral("Devolução valor a vista CFe ") +
                shared::FormataNumeroSerie(d.numero, d.serie.toInt(), d.modelo.toInt(), true);
            // A balanced pair: for 80.00 at sight, a "C" of 80.00 on the cash account and a "D" of
            // 80.00 on the cancellation account. If either is refused the save must fail, or the
            // day would keep half an entry.
            if (!movimentos.Lanca("CTA_CAIXA", QStringLiteral("C"), p.vista, historico) ||
                !movimentos.Lanca("CTA_VENDA_CANCELAMENTO", QStringLiteral("D"), p.vista, historico))
                return QStringLiteral("Não foi possível gravar no movimento diário.");
            break;
        }
        case TAcao::EstornaCupom:
            // No credit is generated for a coupon's reversal, whatever had been received.
            if (!Estorna(t, ReferenciaCupom(d), false, 0))
                return kCancelamentoContas;
            break;
        // Posts the sum of the returned items, not a total read from the coupon: items of 30.00
        // and 22.00 give two movements of 52.00.
        case TAcao::CaixaCupom: {
            const QString historico = QStringLiteral("Devolução Cupom %1").arg(d.coo);
            if (!movimentos.Lanca("CTA_VENDA_CANCELAMENTO", QStringLiteral("D"), d.valor, historico) ||
                !movimentos.Lanca("CTA_CAIXA", QStringLiteral("C"), d.valor, historico))
                return QStringLiteral("Lançamento não encontrado no movimento diário.");
            break;
        }
        }
    }
    // Empty text is the success result, also when there were no decisions to carry out.
    return QString();
}

void OfereceRecibosCredito(const std::vector<TCreditoDevolucao> &creditos, const QString &cliente)
{
    for (const TCreditoDevolucao &c : creditos) {
        // Asked for each credit separately; a refusal skips that receipt and goes on to the next.
        if (shared::CaixaMensagem(QStringLiteral("Deseja imprimir o Comprovante de crédito?"), QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            continue;
        shared::ReciboCredito recibo;
        recibo.NFCompra = true;
        recibo.valorcredito = c.valor;
        recibo.cliente = cliente;
        recibo.obs = c.observacao;
        // Installing returns the printer that was in place, so it is swapped out to get hold of it
        // and put back at once. Without the second call the next receipt would find no printer.
        const auto imprime = shared::InstalaImpressaoReciboCredito({});
        shared::InstalaImpressaoReciboCredito(imprime);
        // With no printer installed the receipt is passed over silently; the credit itself is not
        // affected.
        if (imprime)
            imprime(recibo);
    }
}

QString AvisoCashbackDevolucao(purchase::TDadosNFCompra &dados, platform::db::Connection &conexao)
{
    ClientDataSet &l = dados.cdsNFC_Item;
    // A set, so a sale item returned on several lines is looked up once. Coupon items are left out
    // by the "V" test.
    std::set<int> linhas;
    for (int n = 0; n < l.recordCount(); ++n)
        if (Inteiro(l, n, "ID_ITEM_DEVOLUCAO") > 0 && Texto(l, n, "DEV_TIPO_DOCTO") == QLatin1String("V"))
            linhas.insert(Inteiro(l, n, "ID_ITEM_DEVOLUCAO"));
    if (linhas.empty())
        return QString();
    // the sales of those lines (the ids bound one by one)
    std::set<int> vendas;
    // One prepared statement serves all the ids, and it is closed after each read so that the next
    // id can be bound and opened.
    Query q(conexao, QStringLiteral("select ID_NFVENDA from TB_NFV_ITEM where ID_NFVITEM = :ID"));
    for (int id : linhas) {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        // An item no longer found adds no sale and does not stop the notice.
        if (!q.eof())
            vendas.insert(q.field(0).asInteger());
        q.close();
    }
    // Built from a set, so each sale appears once and the size tells how many documents there are.
    const QList<int> ids(vendas.begin(), vendas.end());
    if (ids.isEmpty() || !shared::TCashbackCliGravacao::TemCashbacksDocVenda(ids))
        return QString();
    // Three lines of one sale give the singular text, lines of two sales the plural. The plural
    // counts all the returned sales, not just those that earned cash-back. The text only informs;
    // no balance is changed here.
    return (ids.size() == 1 ? QStringLiteral("O documento devolvido gerou") : QStringLiteral("Os documentos devolvidos geraram")) +
           QStringLiteral(" Cashback.\r\nÉ necessário ajustar o saldo do Cashback manualmente.");
}

} // namespace tavil::backoffice::purchase_save
