#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// What "Alterar" of the receivables and payables lists does with the current account: refuse it with a
// message, offer the reversal of what was received or paid, convert a fixed payable, or open the record
// form. The account, its customer or supplier and the store credit that paid it are read again here, all
// values bound.
namespace tavil::backoffice::contas {

enum class TAcaoAlteracao {
    Recusa,        // `mensagem` shown as a warning; nothing else
    OfereceEstorno, // the question `mensagem`; Yes opens the reversal of `documento`
    ConverteFixa,  // the fixed payable's conversion into a payable
    Formulario,    // the record form in change mode
};

struct TDecisaoAlteracao
{
    TAcaoAlteracao acao = TAcaoAlteracao::Recusa;
    QString mensagem;
    QString documento;
};

// The receivable `idContaReceber` as the list's "Alterar" sees it, in this order: not found, cancelled
// ("C"), written off ("B"), received with store credit, received with cash-back, received and an employee
// with full rights (the reversal offered), the customer inactive, else the form.
TDecisaoAlteracao DecideAlteracaoContaReceber(platform::db::Connection &conexao, int idContaReceber,
                                              bool direitosCompletos);

// The payable row of the list (its latest payment's kind, the amount paid, its own kind and supplier).
struct TLinhaContaPagar
{
    QString documento;
    QString tipoPagamento; // TIP_PAGTO: "C" cancelled, "B" written off
    QString tipoConta;     // TIP_CTAPAG: "F" fixed
    platform::Currency valorPago;
    int idFornecedor = 0;
};

// Cancelled or written off refused, paid and full rights offers the reversal, a fixed payable converted,
// an inactive supplier refused, else the form.
TDecisaoAlteracao DecideAlteracaoContaPagar(platform::db::Connection &conexao, const TLinhaContaPagar &conta,
                                            bool direitosCompletos);

// The fixed bill's conversion into a payable: refused (the message) when a fixed bill of that id falls due
// before `vencimento`; empty when it may be converted.
QString RecusaConversaoContaFixa(platform::db::Connection &conexao, int idContaFixa, const QDate &vencimento);

} // namespace tavil::backoffice::contas
