#pragma once

#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the account windows (a receivable or a payable, and the receiving) read besides the account: the
// bearers, bank accounts, receivable statuses and customer categories their lists offer, a receivable's
// amount received and whether its boleto went to the bank, and the customer's best due day and CPF/CNPJ.
// A failed read raises.
namespace tavil::backoffice::contas {

struct TOpcaoConta
{
    int id = 0;
    QString descricao;
    bool recebimentoHabilitado = false; // bank accounts of the receiving: HABILITAR_RECEBIMENTO "A"
};

class TCadastrosConta
{
public:
    explicit TCadastrosConta(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // The bearers by description (trimmed).
    QList<TOpcaoConta> Portadores() const;
    // The active bank accounts and `atual` whatever its status, by id (descriptions trimmed).
    QList<TOpcaoConta> ContasBancarias(int atual) const;
    // The active bank accounts that have their chart account, by description, for the receiving.
    QList<TOpcaoConta> ContasRecebimento() const;
    // The active receivable statuses by description (trimmed); 13 only when it is `atual`.
    QList<TOpcaoConta> StatusContaReceber(int atual) const;
    // The active receivable statuses by description, as stored, for the receiving.
    QList<TOpcaoConta> StatusRecebimento() const;
    // The customer categories from 10 on, by description (trimmed).
    QList<TOpcaoConta> TiposCliente() const;

    // What was received of the receivable; 0 for an unknown one.
    platform::Currency ValorRecebido(int idCtaRec) const;
    // Whether the receivable's boleto was sent to the bank with its bank number.
    bool BoletoTransmitido(int idCtaRec) const;
    // The customer's best due day; 0 when none.
    int MelhorVencimento(int idCliente) const;
    // The customer's CPF or CNPJ, trimmed.
    QString CpfCnpjCliente(int idCliente) const;
    // Whether a receivable of that document is open (nothing received, or partly received in instalments).
    bool DocumentoAReceber(const QString &documento) const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice::contas
