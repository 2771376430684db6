/*
 * Serves the credit windows with reads that come in pairs, one for customers and one for
 * suppliers. The two history queries differ in table and key but select the same five columns in
 * the same order, so one helper reads both; the balances go through one shared function, told
 * apart by the ledger constant. The object keeps only a reference to the connection, which must
 * outlive it.
 */
#include "shared/routines/finance/consultas_credito.h"

#include "platform/db/query.h"
#include "shared/routines/finance/bank_account_list.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/finance_common.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Query;

namespace {

// Takes a query that is bound but not yet open. Fields are read by position (key, text, credit,
// debit, date), so a column moved in either select must be moved here too.
std::vector<TLancamentoCredito> lancamentos(Query &q)
{
    std::vector<TLancamentoCredito> r;
    for (q.open(); !q.eof(); q.next()) {
        TLancamentoCredito l;
        l.id = int(q.field(0).asInteger());
        l.obs = q.field(1).asString();
        l.credito = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
        l.debito = q.field(3).isNull() ? Currency() : q.field(3).asCurrency();
        l.data = q.field(4).asDateTime();
        r.push_back(l);
    }
    return r;
}

} // namespace

QString TConsultasCredito::DescricaoCaixa() const
{
    Query q(m_conexao, QStringLiteral("select DESCRICAO from TB_PLANO_CONTAS where ID_CTAPLA = :ID"));
    q.param(QStringLiteral("ID"))
        .setInteger(financeiro::ContaDoParametro(m_conexao, QStringLiteral("CTA_CAIXA")));
    q.open();
    // The fallback covers a missing row only; a description found is returned as it is.
    return q.eof() ? QStringLiteral("Caixa") : q.field(0).asString();
}

std::vector<TContaCredito> TConsultasCredito::ContasBancarias() const
{
    std::vector<TContaCredito> contas;
    for (const TContaBancariaLida &c :
         LeContasBancarias(m_conexao, {.ordem = TFiltroContasBancarias::Ordem::Descricao}))
        contas.push_back({c.id, c.descricao});
    return contas;
}

std::vector<TLancamentoCredito> TConsultasCredito::HistoricoCliente(int idCliente) const
{
    // The limit applies after the ordering, so the rows are the latest 50, not any 50. The key
    // settles postings with the same date, which would otherwise come in no fixed order.
    Query q(m_conexao,
            QStringLiteral("select first 50 TCC.ID_CRED_CLI, TCC.OBS, TCC.VLR_CREDITO, TCC.VLR_DEBITO, "
                           "TCC.DATA from TB_CRED_CLI TCC where TCC.ID_CLIENTE = :ID order by TCC.DATA "
                           "desc, TCC.ID_CRED_CLI desc"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    return lancamentos(q);
}

std::vector<TLancamentoCredito> TConsultasCredito::HistoricoFornecedor(int idFornecedor) const
{
    Query q(m_conexao,
            QStringLiteral("select first 50 TCF.ID_CRED_FORNEC, TCF.OBS, TCF.VLR_CREDITO, TCF.VLR_DEBITO, "
                           "TCF.DATA from TB_CRED_FORNEC TCF where TCF.ID_FORNECEDOR = :ID order by TCF.DATA "
                           "desc, TCF.ID_CRED_FORNEC desc"));
    q.param(QStringLiteral("ID")).setInteger(idFornecedor);
    return lancamentos(q);
}

Currency TConsultasCredito::SaldoCliente(int idCliente) const
{
    return SaldoVisaoCredito(kLivroCreditoCliente, idCliente, m_conexao, nullptr);
}

Currency TConsultasCredito::SaldoFornecedor(int idFornecedor) const
{
    return SaldoVisaoCredito(kLivroCreditoFornecedor, idFornecedor, m_conexao, nullptr);
}

} // namespace tavil::shared
