/*
 * Copies the payments and instalments of a DAV or DAV-OS into the datasets of the sale invoice. A
 * descriptor names the parameter, tables and columns, one query reads each instalment together
 * with its payment, and the import then takes one of two paths. With the multiple-payments form it
 * appends payment rows and receivables; with a single form it overwrites the due dates and values
 * of receivables already present. The header must hold its form, plan, number, customer and issue
 * date beforehand, because both paths read them. A false answer means the instalments were not
 * taken, though the receivables may already have been emptied and redone.
 */
#include "backoffice/documents/sale/billing/faturamento_nfvenda.h"

#include <algorithm>

#include "backoffice/documents/payments/campos.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/dataset/field.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/db/sql_names.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"

// The payments and instalments of a DAV or a service-order DAV taken into the sale invoice that imports it.
namespace tavil::backoffice::payments {

using namespace campos;
using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using shared::MostraMensagem;

// The values are positional, so their order must follow the fields of TDocumentoPagamentos. The
// local static is built on the first call, and the reference stays valid for later callers.
const TDocumentoPagamentos &DocumentoPagamentosDAV()
{
    static const TDocumentoPagamentos d{QStringLiteral("DAV"),
                                        QStringLiteral("DAV-GERARPARCELAS"),
                                        QStringLiteral("TB_PED_VENDA_FMAPAGTO"),
                                        QStringLiteral("ID_PEDIDO"),
                                        QStringLiteral("TB_PED_VENDA_PARCELAS"),
                                        QStringLiteral("ID_PED_VENDA_PARCELA")};
    return d;
}

// Same shape as the DAV descriptor; the import code has no branch of its own for service orders,
// so what differs between the two documents has to be expressed here.
const TDocumentoPagamentos &DocumentoPagamentosDAVOS()
{
    static const TDocumentoPagamentos d{
        QStringLiteral("DAV-OS"), QStringLiteral("DAVOS-GERARPARCELAS"), QStringLiteral("TB_OS_FMAPAGTO"),
        QStringLiteral("ID_OS"),  QStringLiteral("TB_OS_PARCELAS"),      QStringLiteral("ID_OS_PARCELA")};
    return d;
}

namespace {

// Value of the header's ID_FMAPGTO that selects the path with several payments.
constexpr int kFormaMultiplas = 8;

// Gives one row per instalment, with the payment's columns repeated on each of its instalments. An
// instalment without a payment, holder or card brand still comes, with nulls, but one whose plan
// or payment form is not found drops out through the inner joins.
void leParcelasDocumento(platform::db::Connection &c, const TDocumentoPagamentos &doc, int id,
                         ClientDataSet &d)
{
    // Table and column names cannot be bound as query parameters, so they pass through
    // IdentificadorSql before entering the text; the document id is bound.
    const QString t = shared::IdentificadorSql(doc.tabelaParcelas);
    const QString pg = shared::IdentificadorSql(doc.tabelaPagamentos);
    const QString chave = shared::IdentificadorSql(doc.colunaChave);
    const QString idParcela = shared::IdentificadorSql(doc.colunaIdParcela);
    // Ordering by ID_NUMPAG first keeps the instalments of one payment together. The import opens
    // a new payment row whenever that number changes, so another order would split a payment into
    // several rows.
    shared::CarregaDataSet(
        c, d,
        QStringLiteral(
            "select t.%1 as ID_PARCELA_DOC, t.DT_VENCTO, t.VALOR, t.ID_PARCELA, t.ID_PORTADOR, "
            "current_date as DT_SERVIDOR, tp.ID_CONTA, tp.DESCRICAO as DESCR_PARC, tp.ENTRADA, "
            "tp.N_PARCELAS, "
            "tp.PERCENT_JUROS, tfps.ID_FMAPGTO, tfps.DESCRICAO, tpag.ID_FMANFCE, tpag.ID_NUMPAG, "
            "tpag.NUM_AUT, "
            "tpag.ID_BANDEIRA, tpag.ID_ADMINISTRADORA, tpag.VLR_PAGTO, tfpn.DESCRICAO as FORMA_NFCE, "
            "tfpn.ID_NFCE, cp.DESCRICAO as PORTADOR, cb.DESCRICAO as BANDEIRA, ca.DESCRICAO as "
            "ADMINISTRADORA "
            "from %2 t "
            "inner join TB_PARCELAMENTO tp on tp.ID_PARCELA = t.ID_PARCELA "
            "inner join TB_FORMA_PAGTO_SIS tfps on tfps.ID_FMAPGTO = cast(tp.ID_FMAPGTO as varchar(3)) "
            "left join %3 tpag on tpag.ID_NUMPAG = t.ID_NUMPAG "
            "left join TB_FORMA_PAGTO_NFCE tfpn on tfpn.ID_FMANFCE = tpag.ID_FMANFCE "
            "left join TB_CONTA_PORTADOR cp on cp.ID_PORTADOR = t.ID_PORTADOR "
            "left join TB_CARTAO_BANDEIRA cb on cb.ID_BANDEIRA = tpag.ID_BANDEIRA "
            "left join TB_CARTAO_ADMINISTRADORA ca on ca.ID_ADMINISTRADORA = tpag.ID_ADMINISTRADORA "
            "where t.%4 = ? order by tpag.ID_NUMPAG, t.%1")
            .arg(idParcela, t, pg, chave),
        {id});
}

} // namespace

bool TFaturamentoNFVenda::ImportaPagamentosDocumento(const TDocumentoPagamentos &doc, int id)
{
    // Only "S", after trimming, turns the import on; any other value leaves the invoice as it is.
    if (shared::LeParametro(m_conexao, doc.parametro).trimmed() != QLatin1String("S"))
        return false;
    ClientDataSet parcelas;
    leParcelasDocumento(m_conexao, doc, id, parcelas);
    if (parcelas.isEmpty())
        return false;
    // One overdue instalment refuses them all. The comparison uses the database's current_date,
    // not the station's clock, and an instalment due today passes: on 10 March, due dates of 9
    // March and 9 April import nothing, while 10 March and 10 April go on.
    for (parcelas.first(); !parcelas.eof(); parcelas.next())
        if (parcelas.fieldByName(QStringLiteral("DT_VENCTO")).asDate() <
            parcelas.fieldByName(QStringLiteral("DT_SERVIDOR")).asDate()) {
            MostraMensagem(
                QStringLiteral("Há parcelas com vencimento menor que hoje.\r\nAs parcelas não serão "
                               "importadas do ") +
                    doc.rotulo + QLatin1Char('.'),
                MessageKind::Information);
            return false;
        }

    ClientDataSet &cab = dados.CDSNFVENDA;
    ClientDataSet &receber = dados.CDSCONTA_RECEBER;
    // A receivable still being edited is dropped before the rows are emptied.
    if (receber.active())
        receber.cancel();
    esvazia(receber);
    // The single-form path depends on the receivables found after this call: it compares their
    // count with the document's and then edits them by position.
    dblParcelamentoChange();

    const bool multiplas = num(cab, QStringLiteral("ID_FMAPGTO")) == kFormaMultiplas;
    // The form and plan checked below are those of the last instalment in the query's order. The
    // counts must agree too, since rows are paired by position: three instalments against two
    // receivables answer false.
    parcelas.last();
    if (!multiplas &&
        (txt(parcelas, QStringLiteral("ID_FMAPGTO")).toInt() != num(cab, QStringLiteral("ID_FMAPGTO")) ||
         num(parcelas, QStringLiteral("ID_PARCELA")) != num(cab, QStringLiteral("ID_PARCELA")) ||
         parcelas.recordCount() != receber.recordCount()))
        return false;
    // With several payments, an invoice whose total is still zero takes nothing.
    if (multiplas && moeda(cab, QStringLiteral("VLR_TOTAL")).isZero())
        return false;

    ClientDataSet &pag = dados.cdsPagamentos;
    const int numero = num(cab, QStringLiteral("NF_NUMERO"));
    const QString referencia =
        shared::MontaDocumentoConta(numero, txt(cab, QStringLiteral("NF_MODELO")),
                                    txt(cab, QStringLiteral("NF_SERIE")), QStringLiteral("NFVENDA"));
    const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    const int idCliente = num(cab, QStringLiteral("ID_CLIENTE"));
    // Numbers the instalments from 1. On the single-form path it is the receivable's record
    // number; with several payments it restarts at each one, so payments of two and one
    // instalments give 1, 2, 1.
    int n = 1;
    // Starts at -1 so that a first payment numbered 0 or more is seen as a change and gets its
    // row.
    int pagamentoAnterior = -1;
    for (parcelas.first(); !parcelas.eof(); parcelas.next(), ++n) {
        const int idPortador = num(parcelas, QStringLiteral("ID_PORTADOR"));
        const int idConta = num(parcelas, QStringLiteral("ID_CONTA"));
        if (multiplas) {
            const int numPag = num(parcelas, QStringLiteral("ID_NUMPAG"));
            // The payment is appended once, on its first instalment; the following instalments
            // with the same number add receivables only.
            if (numPag != pagamentoAnterior) {
                pag.append();
                poe(pag, QStringLiteral("ID_NUMPAG"), numPag);
                poe(pag, QStringLiteral("MEIO_PAGTO"), txt(parcelas, QStringLiteral("ID_NFCE")));
                poe(pag, QStringLiteral("ID_NFCE"), txt(parcelas, QStringLiteral("ID_NFCE")));
                poe(pag, QStringLiteral("ID_PARCELA"), num(parcelas, QStringLiteral("ID_PARCELA")));
                poeMoeda(pag, QStringLiteral("VLR_PAGTO"), moeda(parcelas, QStringLiteral("VLR_PAGTO")));
                poe(pag, QStringLiteral("ID_FMANFCE"), num(parcelas, QStringLiteral("ID_FMANFCE")));
                poe(pag, QStringLiteral("DESC_FORMAPAGAMENTO"), txt(parcelas, QStringLiteral("FORMA_NFCE")));
                poe(pag, QStringLiteral("N_PARCELAS"), num(parcelas, QStringLiteral("N_PARCELAS")));
                poeMoeda(pag, QStringLiteral("PERCENT_JUROS"),
                         moeda(parcelas, QStringLiteral("PERCENT_JUROS")));
                poe(pag, QStringLiteral("NUM_AUT"), txt(parcelas, QStringLiteral("NUM_AUT")));
                poe(pag, QStringLiteral("ID_BANDEIRA"), num(parcelas, QStringLiteral("ID_BANDEIRA")));
                poe(pag, QStringLiteral("BANDEIRA"), txt(parcelas, QStringLiteral("BANDEIRA")));
                poe(pag, QStringLiteral("ID_ADMINISTRADORA"),
                    num(parcelas, QStringLiteral("ID_ADMINISTRADORA")));
                poe(pag, QStringLiteral("ADMINISTRADORA"), txt(parcelas, QStringLiteral("ADMINISTRADORA")));
                pag.post();
                n = 1;
                pagamentoAnterior = numPag;
            }
            // One key per instalment, written to both cdsReceberTotal and the receivables, so the
            // two rows can be matched.
            const int chave = chaves.Nova();
            // Two digits with a leading zero, which keeps the text order equal to the numeric
            // order up to 99.
            const QString sufixo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            // Fills the columns that must be equal in both datasets; the row has to be in insert
            // or edit state when it is called.
            const auto comuns = [&](ClientDataSet &r) {
                poe(r, QStringLiteral("ID_CTAREC"), chave);
                poe(r, QStringLiteral("HISTORICO"), QStringLiteral("x"));
                poe(r, QStringLiteral("DT_EMISSAO"), emissao);
                poe(r, QStringLiteral("ID_CLIENTE"), idCliente);
                poe(r, QStringLiteral("INV_REFERENCIA"), referencia + sufixo + QLatin1Char(' '));
                // Invoice 123 with instalment 2 gives "0000123-02".
                poe(r, QStringLiteral("DOCUMENTO"),
                    QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0')) + QLatin1Char('-') + sufixo);
                poe(r, QStringLiteral("TIP_CTAREC"), QStringLiteral("N"));
                if (idConta > 0)
                    poe(r, QStringLiteral("ID_CONTA"), idConta);
            };
            cdsReceberTotal.append();
            comuns(cdsReceberTotal);
            // The payment dataset still stands on the row posted for this payment, so later
            // instalments of the same payment read the right number here too.
            poe(cdsReceberTotal, QStringLiteral("ID_NUMPAG"), num(pag, QStringLiteral("ID_NUMPAG")));
            poe(cdsReceberTotal, QStringLiteral("ID_FMANFCE"), num(pag, QStringLiteral("ID_FMANFCE")));
            poe(cdsReceberTotal, QStringLiteral("N_PARCELAS"), num(parcelas, QStringLiteral("N_PARCELAS")));
            poe(cdsReceberTotal, QStringLiteral("NSU_CARTAO"), txt(parcelas, QStringLiteral("NUM_AUT")));
            poe(cdsReceberTotal, QStringLiteral("DT_VENCTO"),
                parcelas.fieldByName(QStringLiteral("DT_VENCTO")).asDate());
            poeMoeda(cdsReceberTotal, QStringLiteral("VLR_CTAREC"), moeda(parcelas, QStringLiteral("VALOR")));
            poe(cdsReceberTotal, QStringLiteral("ID_PORTADOR"), std::max(idPortador, 0));
            if (idPortador > 0)
                poe(cdsReceberTotal, QStringLiteral("DESCRICAO"), txt(parcelas, QStringLiteral("PORTADOR")));
            cdsReceberTotal.post();
            receber.append();
            comuns(receber);
        } else {
            // Pairs the nth instalment of the document with the nth receivable.
            receber.setRecNo(n);
            receber.edit();
        }
        // Both paths arrive here with the receivable open, inserted or in edit, and the post below
        // closes it.
        poe(receber, QStringLiteral("DT_VENCTO"), parcelas.fieldByName(QStringLiteral("DT_VENCTO")).asDate());
        poeMoeda(receber, QStringLiteral("VLR_CTAREC"), moeda(parcelas, QStringLiteral("VALOR")));
        // A null holder becomes 0, but a holder already on the receivable is kept unless the
        // document's instalment names one.
        if (receber.fieldByName(QStringLiteral("ID_PORTADOR")).isNull())
            poe(receber, QStringLiteral("ID_PORTADOR"), 0);
        if (idPortador > 0) {
            poe(receber, QStringLiteral("ID_PORTADOR"), idPortador);
            poe(receber, QStringLiteral("DESCRICAO"), txt(parcelas, QStringLiteral("PORTADOR")));
        }
        receber.post();
    }

    if (multiplas) {
        // The indexes are set after the rows are complete; the totals then run payment by payment
        // and, within each, by instalment suffix.
        pag.setIndexFieldNames(QStringLiteral("ID_NUMPAG"));
        cdsReceberTotal.setIndexFieldNames(QStringLiteral("ID_NUMPAG;DOCUMENTO"));
        pag.first();
        cdsReceberTotal.first();
        esvazia(dados.cdsJurosParcelamento);
        CarregaJurosPagamentos();
        painelPagamentos = true;
    }
    receber.setIndexFieldNames(QStringLiteral("DOCUMENTO"));
    receber.first();
    gradeHabilitada = true;
    // The callback may be unset, in which case the data is imported without refreshing a screen.
    if (atualizaTela)
        atualizaTela();
    return true;
}

} // namespace tavil::backoffice::payments
