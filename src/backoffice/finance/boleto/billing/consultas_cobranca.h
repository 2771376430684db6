#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// What the charge windows (the bank slip's emission, the carnê, the PIX accounts and the sale's printouts)
// read beside their own records: a receivable's reference, value, due date, wallet and invoice, the
// employee's marks, the company's name and city, and the lists of their choosers. A failed read raises.
namespace tavil::backoffice {

// An item of a chooser: its key and its caption, trimmed (a bank account also carries its bank).
struct TOpcaoCobranca
{
    int id = 0;
    QString descricao;
    int idBanco = 0;
};

// The company as a new PIX account starts: its name (trimmed), CNPJ as stored and city.
struct TEmpresaCobranca
{
    QString nome, cnpj;
    int idCidade = 0;
};

class TConsultasCobranca
{
public:
    explicit TConsultasCobranca(platform::db::Connection &conexao) : m_conexao(conexao) {}

    // Whether the employee has marked rows in the module.
    bool TemMarcados(int idFuncionario, int idModulo) const;

    // The receivable's inventory reference, trimmed; empty when it has none.
    QString ReferenciaInventario(int idCtaRec) const;
    // The receivable's value and due date; 0 and an invalid date when there is no such receivable.
    struct TValorVencimento
    {
        platform::Currency valor;
        QDate vencimento;
    };
    TValorVencimento ValorEVencimento(int idCtaRec) const;
    // The wallet the receivable's bank slip was issued on; nothing when it has none.
    std::optional<int> CarteiraDoBoleto(int idCtaRec) const;
    // The number of the first sale invoice linked to the receivable; empty when none.
    QString NumeroNotaDaConta(int idCtaRec) const;

    // The first company; nothing without one.
    std::optional<TEmpresaCobranca> Empresa() const;

    // The bank accounts by description (with their bank).
    QList<TOpcaoCobranca> ContasBancarias() const;
    // The active wallets printed on the store's own paper, as "ACCOUNT - WALLET", by account and wallet.
    QList<TOpcaoCobranca> CarteirasFormularioProprio() const;
    // The holders whose description has "CART" (the cards), by description.
    QList<TOpcaoCobranca> PortadoresCartao() const;

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::backoffice
