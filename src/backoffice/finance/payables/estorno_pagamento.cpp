/*
 * Reverses the payment of a payable: it finds the paid payables of a document, says whether one
 * may be reversed, and carries the reversal out in one transaction. A window would call
 * ContasPagasDoDocumento, then RecusaEstornoPagamento and DiferencaDoPagamento on the chosen row,
 * and finally EstornaPagamento. That last call does not repeat the refusal tests, so they must
 * come first. The work itself is done by TEstorno, which locks the payable, reads what was paid,
 * removes unpaid complements, and hands the undo of the settlement to the shared finance routine.
 * The SQL fragments below are shared by the tests and the removal, so both agree on what a
 * complement and a paid payable are.
 */
#include "backoffice/finance/payables/estorno_pagamento.h"


#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/desfaz_pagamento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice::pagar {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The trailing space matters: the document is appended directly, giving for instance "Estorno
// pagamento 1234".
const QString kEstorno = QStringLiteral("Estorno pagamento ");

using shared::estorno::Falha;

// A complement of a partial payment: it names the payable it continues, or (rows of earlier installations)
// its history holds "COMPL" in any case, as the complements the settlement writes read "(Complemento)".
const QString kComplementos = QStringLiteral(
    "from TB_CONTA_PAGAR P where P.DOCUMENTO = :DOC and P.ID_FORNEC = :FORNEC and P.ID_CTAPAG <> :ID and "
    "(P.ID_CTAPAG_ORIGEM = :ID or upper(P.HISTORICO) like '%COMPL%')");
// Correlated on the alias P, which the surrounding query must give to TB_CONTA_PAGAR. A settlement
// without a type counts as paid, thanks to the coalesce; one of type C or with a value of zero
// does not. It starts with EXISTS so that a caller can put NOT in front.
const QString kPaga = QStringLiteral(
    "exists (select 1 from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG and B.VLR_PAGO > 0 and "
    "coalesce(B.TIP_PAGTO, '') <> 'C')");

// Fills the three names kComplementos uses. The query on later complements in
// RecusaEstornoPagamento is bound here as well, so its parameters must keep the same names.
void bindComplementos(Query &q, const QString &documento, int idFornecedor, int idContaPagar)
{
    q.param(QStringLiteral("DOC")).setString(documento);
    q.param(QStringLiteral("FORNEC")).setInteger(idFornecedor);
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
}

// One reversal, run once through executa. It keeps references to the connection, the transaction
// and the caller's data, so it must not outlive them. The steps report failure through Falha and
// the lines after it count on not being reached, as when leConta reads the sum after finding no
// settlement.
class TEstorno
{
public:
    TEstorno(Connection &c, Transaction &t, const TDadosEstornoPagamento &d)
        : m_c(c), m_t(t), m_d(d), m_lanca(c, t)
    {
    }

    // The order is fixed: the lock comes before any reading, and leConta sets the amount and
    // supplier that the later steps use.
    void executa()
    {
        trava();
        leConta();
        // An upper bound on the stored sum, tested before anything is deleted: 999,999,999.00
        // still passes, one cent more stops the reversal.
        if (m_valor > Currency(999999999))
            Falha(QStringLiteral("Valor errado."));
        removeComplementos();
        const TDestinoEstorno destino = DestinoDoTexto(m_d.destino);
        // The difference is taken back only if the user asked for it, its amount is above zero and
        // it has a posting of its own. A difference of 5.00 with movement id 0 is left out.
        const bool diferenca =
            m_d.estornaDiferenca && m_d.diferenca.valor > Currency() && m_d.diferenca.idMovimento > 0;
        if (destino == TDestinoEstorno::Banco)
            bancario(diferenca);
        else
            dinheiro(destino, diferenca);
        // Written in the same transaction, so the audit row disappears with the rest if the
        // reversal is rolled back.
        shared::GravaAuditoria(m_c,
                               QStringLiteral("Conta pagar estornada: ") + m_d.documento +
                                   QStringLiteral(" - R$ ") +
                                   platform::FormatFloat(QStringLiteral("#,##0.00"), m_valor) +
                                   QStringLiteral(" - Fornecedor ") + QString::number(m_idFornecedor),
                               shared::VersaoBuildAtual(), 11, qint16(m_d.idFuncionario), &m_t);
        // The addition and discount of the payment are tied to its settlement, so SP_ESTORNA_PAGAMENTO has
        // already given both their counter-entries: posting them again would count them twice.
    }

private:
    // The payable locked first, so a second station reversing it waits and then finds no settlement.
    void trava()
    {
        Query q(m_c, QStringLiteral("select ID_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = :ID with lock"),
                &m_t);
        q.param(QStringLiteral("ID")).setInteger(m_d.idContaPagar);
        q.open();
        if (q.eof())
            Falha(QString(), QStringLiteral("Esta conta não foi cadastrada."));
    }

    // The stored amount paid and the supplier, read inside the lock.
    void leConta()
    {
        // An aggregate without grouping returns one row even when nothing matches, so the count is
        // tested instead of eof. Several settlements are added up: 100.00 and 50.00 give 150.00.
        // The sum serves the limit check and the audit text; it is not passed to the undo.
        Query q(
            m_c,
            QStringLiteral("select count(*), sum(B.VLR_PAGO), max(P.ID_FORNEC) from TB_CTAPAG_BAIXA B join "
                           "TB_CONTA_PAGAR P on P.ID_CTAPAG = B.ID_CTAPAG where B.ID_CTAPAG = :ID and "
                           "coalesce(B.TIP_PAGTO, '') <> 'C'"),
            &m_t);
        q.param(QStringLiteral("ID")).setInteger(m_d.idContaPagar);
        q.open();
        if (q.field(0).asInteger() == 0)
            Falha(QString(), shared::estorno::kSemBaixa);
        m_valor = q.field(1).asCurrency();
        m_idFornecedor = int(q.field(2).asInteger());
    }

    // Deletes the complements that have no payment yet, since the payment they continue is being
    // undone. Paid ones are not touched here; RecusaEstornoPagamento is what refuses a reversal
    // while they exist.
    void removeComplementos()
    {
        // The ids are collected first and the query goes out of scope before the deletes, which
        // change the very tables it reads.
        std::vector<int> abertos;
        {
            Query q(m_c,
                    QStringLiteral("select P.ID_CTAPAG ") + kComplementos + QStringLiteral(" and not ") +
                        kPaga + QStringLiteral(" order by P.ID_CTAPAG"),
                    &m_t);
            bindComplementos(q, m_d.documento, m_idFornecedor, m_d.idContaPagar);
            for (q.open(); !q.eof(); q.next())
                abertos.push_back(int(q.field(0).asInteger()));
        }
        for (const int id : abertos) {
            // Links go before the rows they point to. This delete finds its rows through
            // TB_CTAPAG_BAIXA, so it has to run while the settlements are still there. An unpaid
            // complement can have such rows, because a settlement of zero value or type C does not
            // make it paid.
            m_lanca.apaga(QStringLiteral("delete from TB_CTAPAG_BAIXA_MOVTO where ID_BAIXA in (select ID_BAIXA from "
                                 "TB_CTAPAG_BAIXA where ID_CTAPAG = :ID)"),
                  id, QStringLiteral("Erro na gravação da tabela TB_CTAPAG_BAIXA_MOVTO."));
            m_lanca.apaga(QStringLiteral("delete from TB_CTAPAG_MOVTO where ID_CTAPAG = :ID"), id,
                  QStringLiteral("Erro na gravação da tabela TB_CTAPAG_MOVTO."));
            if (!shared::RemoveContaPagar(m_c, id, &m_t))
                Falha(QStringLiteral("Não foi possível excluir a conta a pagar."));
        }
    }

    // The money returns to a bank account. The posting needs the account of the chart of accounts
    // tied to that bank account, so it is looked up first and a missing bank account stops the
    // reversal.
    void bancario(bool diferenca)
    {
        int contaPlano = 0;
        {
            Query q(m_c, QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :ID"), &m_t);
            q.param(QStringLiteral("ID")).setInteger(m_d.idContaBancaria);
            q.open();
            if (q.eof())
                Falha(QStringLiteral("Conta não cadastrada."));
            contaPlano = int(q.field(0).asInteger());
        }
        shared::TSaidaEstornoPagamento saida = saidaPara(contaPlano);
        saida.idContaBancaria = m_d.idContaBancaria;
        saida.tipoLancamento = QStringLiteral("S");
        if (diferenca)
            saida.diferenca = m_d.diferenca;
        desfaz(saida);
    }

    // The money back on `contaPlano` with the history of the window's reversal.
    shared::TSaidaEstornoPagamento saidaPara(int contaPlano) const
    {
        shared::TSaidaEstornoPagamento saida;
        saida.idContaPlano = contaPlano;
        saida.historico = kEstorno + m_d.documento;
        saida.historicoBanco = saida.historico;
        return saida;
    }

    // The payment's undo (the cheques it passed on back in the cash, its settlements' rows counter-posted,
    // the money back by `saida`).
    void desfaz(const shared::TSaidaEstornoPagamento &saida)
    {
        // Only Estornado returns normally. Recusado leaves the switch to reach the message below,
        // which prefers the finance routines' own error and falls back to a general text when they
        // left none.
        switch (shared::DesfazPagamento(m_t, m_d.idContaPagar, m_idFornecedor, m_d.documento, &saida)) {
        case shared::TEstornoPagamento::Estornado:
            return;
        case shared::TEstornoPagamento::SemBaixa:
            Falha(QString(), shared::estorno::kSemBaixa);
        case shared::TEstornoPagamento::Recusado:
            break;
        }
        const QString erro = shared::UltimoErroFinanceiro();
        Falha(erro.isEmpty() ? QStringLiteral("Não foi possível gravar no movimento diário.") : erro);
    }

    // Handles the destinations other than the bank. The cash account from the CTA_CAIXA parameter
    // is set even for an advance; what sets the advance apart is the creditoFornecedor flag.
    void dinheiro(TDestinoEstorno destino, bool diferenca)
    {
        const int caixa = shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CAIXA"));
        const bool adiantamento = destino == TDestinoEstorno::Adiantamento;
        shared::TSaidaEstornoPagamento saida = saidaPara(caixa);
        // a payment with the supplier's credit took the money from the credit ledger: it goes back there,
        // with the difference the reversal takes back too
        saida.creditoFornecedor = adiantamento;
        if (diferenca)
            saida.diferenca = m_d.diferenca;
        desfaz(saida);
    }

    Connection &m_c;
    Transaction &m_t;
    const TDadosEstornoPagamento &m_d;
    // Both stay zero until leConta has run; removeComplementos and desfaz depend on the supplier
    // read there, not on one passed in by the window.
    Currency m_valor;
    int m_idFornecedor = 0;
    shared::estorno::TLancamentos m_lanca;
};

} // namespace

// The two subselects look at the newest settlement first, but the second skips those without a
// difference, so the two ids may come from different settlements. With settlement 10 carrying
// difference movement 7 and settlement 12 carrying none, the account comes from 12 and the
// difference is 7.
std::vector<TContaPaga> ContasPagasDoDocumento(Connection &conexao, const QString &documento)
{
    Query q(
        conexao,
        QStringLiteral(
            "select V.ID_CTAPAG, V.DOCUMENTO, V.HISTORICO, V.DT_VENCTO, V.NOME, V.ID_FORNEC, V.VLR_CTAPAG, "
            "V.VLR_PAGTO, V.TIP_PAGTO, V.ID_NFCOMPRA, "
            "(select first 1 B.ID_CTAPLA from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = V.ID_CTAPAG order by "
            "B.ID_BAIXA desc), "
            "(select first 1 B.ID_MOVDIARIO_DIF from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = V.ID_CTAPAG and "
            "B.ID_MOVDIARIO_DIF is not null order by B.ID_BAIXA desc) "
            "from V_CONTAS_PAGAR V where V.DOCUMENTO = :DOC and V.VLR_PAGTO > 0 and coalesce(V.TIP_PAGTO, "
            "'') "
            "<> 'C' order by V.ID_CTAPAG"));
    q.param(QStringLiteral("DOC")).setString(documento);
    std::vector<TContaPaga> contas;
    for (q.open(); !q.eof(); q.next()) {
        TContaPaga c;
        c.idContaPagar = int(q.field(0).asInteger());
        c.documento = q.field(1).asString().trimmed();
        c.historico = q.field(2).asString().trimmed();
        c.vencimento = q.field(3).asDate();
        c.nome = q.field(4).asString().trimmed();
        c.idFornecedor = int(q.field(5).asInteger());
        c.valor = q.field(6).asCurrency();
        c.valorPago = q.field(7).asCurrency();
        c.tipoPagamento = q.field(8).asString().trimmed();
        // Null ids become 0, which the later tests read as absent: no purchase invoice, no
        // account, no difference posting.
        c.idNFCompra = q.field(9).isNull() ? 0 : int(q.field(9).asInteger());
        c.idContaPlano = q.field(10).isNull() ? 0 : int(q.field(10).asInteger());
        c.idMovimentoDiferenca = q.field(11).isNull() ? 0 : int(q.field(11).asInteger());
        contas.push_back(c);
    }
    return contas;
}

// An empty result means the reversal may go on. The tests run on the row as it was listed, outside
// the transaction and lock of the reversal.
QString RecusaEstornoPagamento(Connection &conexao, const TContaPaga &conta)
{
    // Concerns the first instalment of a purchase invoice, recognised by a document ending in 01.
    // If the invoice's plan has a down payment or no instalments, 123401 is refused, while 123402
    // goes on to the complement tests.
    if (conta.idNFCompra > 0 && conta.documento.endsWith(QLatin1String("01"))) {
        Query q(conexao,
                QStringLiteral("select first 1 1 from TB_NFCOMPRA N join TB_PARCELAMENTO P on P.ID_PARCELA = "
                               "N.ID_PARCELA where N.ID_NFCOMPRA = :ID and (P.ENTRADA = 'S' or "
                               "P.N_PARCELAS = 0)"));
        q.param(QStringLiteral("ID")).setInteger(conta.idNFCompra);
        q.open();
        if (!q.eof())
            return QStringLiteral("Não é permitido estornar um lançamento à vista.");
    }
    // Complements must be reversed from the newest back. With paid complements 21 and 25,
    // reversing 21 is refused because 25 is higher, and 25 is accepted. MAX returns a row even
    // without matches, so the null test is what tells that none is later.
    if (conta.historico.toUpper().contains(QLatin1String("COMPL"))) {
        // Among the paid complements of the document and supplier, the latest must be this one.
        Query q(conexao,
                QStringLiteral("select max(P.ID_CTAPAG) from TB_CONTA_PAGAR P where P.DOCUMENTO = :DOC and "
                               "P.ID_FORNEC = :FORNEC and P.ID_CTAPAG <> :ID and P.ID_CTAPAG > :ID and "
                               "upper(P.HISTORICO) like '%COMPL%' and ") +
                    kPaga);
        bindComplementos(q, conta.documento, conta.idFornecedor, conta.idContaPagar);
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            return QStringLiteral("Existem complementos posteriores pagos desta conta. Os mesmos devem ser "
                                  "estornados antes.");
        // A complement must leave here: the query below would also find its earlier paid siblings
        // and so refuse even the latest one.
        return QString();
    }
    // For the original payable, a single paid complement is enough to refuse, whatever its id.
    Query q(conexao, QStringLiteral("select first 1 1 ") + kComplementos + QStringLiteral(" and ") + kPaga);
    bindComplementos(q, conta.documento, conta.idFornecedor, conta.idContaPagar);
    q.open();
    if (!q.eof())
        return QStringLiteral(
            "Existem complementos pagos desta conta. Os mesmos devem ser estornados antes.");
    return QString();
}

// Works from the movement id that ContasPagasDoDocumento found, which is 0 when no settlement had
// a difference.
TDiferencaPagamento DiferencaDoPagamento(Connection &conexao, const TContaPaga &conta)
{
    return shared::estorno::DiferencaDaBaixa(conexao, conta.idMovimentoDiferenca,
                                             shared::estorno::TBaixas::Pagamento);
}

// ExecutaEstorno supplies the transaction in which all the steps run. The TEstorno object exists
// only during the callback, so each attempt starts with fresh amounts and supplier.
bool EstornaPagamento(Connection &conexao, const TDadosEstornoPagamento &dados)
{
    return shared::estorno::ExecutaEstorno(
        conexao, [&](Transaction &t) { TEstorno(conexao, t, dados).executa(); });
}

} // namespace tavil::backoffice::pagar
