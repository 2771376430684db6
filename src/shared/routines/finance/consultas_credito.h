#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the store-credit windows of customers and suppliers read: the accounts a posting may go to, the
// latest postings of the holder and the holder's balance. A failed read raises.
namespace tavil::shared {

struct TContaCredito
{
    int idConta = 0; // TB_BANCO_CTA.ID_CONTA
    QString descricao;
};

// One posting of the history (TB_CRED_CLI or TB_CRED_FORNEC); a null amount reads 0.
struct TLancamentoCredito
{
    int id = 0;
    QString obs;
    platform::Currency credito, debito;
    QDateTime data;
};

class TConsultasCredito
{
public:
    explicit TConsultasCredito(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The description of the cash account (the chart entry the setting CTA_CAIXA names); "Caixa" when
    // that entry is not found.
    QString DescricaoCaixa() const;
    // The bank accounts by description.
    std::vector<TContaCredito> ContasBancarias() const;

    // The holder's 50 latest postings, the newest (by date, then key) first.
    std::vector<TLancamentoCredito> HistoricoCliente(int idCliente) const;
    std::vector<TLancamentoCredito> HistoricoFornecedor(int idFornecedor) const;

    // The holder's balance as V_CRED_CLI or V_CRED_FORNEC gives it (below 0 too); 0 without a row or for a
    // null. A failed read raises ECredito.
    platform::Currency SaldoCliente(int idCliente) const;
    platform::Currency SaldoFornecedor(int idFornecedor) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::shared
