#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/estorno_contas.h"

namespace tavil::platform::db {
class Connection;
}

// The reversal of one payment of a payable without widgets ("Estorno de Pagamento"): the search of the paid
// payables of a document with its checks, the difference the payment posted, and the reversal itself in
// ONE transaction: the money back into the cash, the supplier's store credit or the bank account it left,
// the settlement's postings undone by SP_ESTORNA_PAGAMENTO, the open complements removed, the payable open
// again. After a payment and its reversal every chart account, bank balance and the supplier's credit are
// as before the payment; only the reversal's own rows remain as history.
namespace tavil::backoffice::pagar {

// A paid payable of the document (V_CONTAS_PAGAR with its latest settlement's chart account).
struct TContaPaga
{
    int idContaPagar = 0;
    QString documento;
    QString historico;
    QDate vencimento;
    QString nome;
    int idFornecedor = 0;
    platform::Currency valor;
    platform::Currency valorPago;
    QString tipoPagamento;
    int idNFCompra = 0;
    int idContaPlano = 0; // the chart account of the payment (of its latest settlement)
    int idMovimentoDiferenca = 0;
};

// The paid payables (amount paid above 0, not cancelled) whose document is `documento`, in id order.
std::vector<TContaPaga> ContasPagasDoDocumento(platform::db::Connection &conexao, const QString &documento);

// The reasons a chosen payable cannot be reversed, as the messages the form shows: an instalment of a cash
// purchase ("Não é permitido estornar um lançamento à vista.", a warning), paid complements or a later paid
// complement. Empty when it may be reversed.
QString RecusaEstornoPagamento(platform::db::Connection &conexao, const TContaPaga &conta);

// The difference entry the payment posted, when exactly one settlement points at it; `aviso` is the
// message when several settlements share it (nothing stored then).
using TDiferencaPagamento = shared::estorno::TDiferenca;
TDiferencaPagamento DiferencaDoPagamento(platform::db::Connection &conexao, const TContaPaga &conta);

// The destinations of the money: "<Dinheiro/Cheque>" (code 0), "<Adiantamento Fornecedores>" (998) or a
// bank account (its code).
using TDestinoEstorno = shared::estorno::TDestino;
using shared::estorno::DestinoDoTexto;

struct TDadosEstornoPagamento
{
    int idContaPagar = 0;
    QString documento;
    QString destino;         // the text of the destination choice
    int idContaBancaria = 0; // its code for a bank account
    TDiferencaPagamento diferenca;
    bool estornaDiferenca = false; // the answer to the difference question
    int idFuncionario = 0;
};

// Runs the reversal in a transaction of its own, the whole run tried again after a deadlock (50 ms apart, up
// to 200 times). True after the commit and "Dados gravados com sucesso."; false after a rollback with
// "Não foi possível gravar os dados." and the detail, nothing written.
bool EstornaPagamento(platform::db::Connection &conexao, const TDadosEstornoPagamento &dados);

} // namespace tavil::backoffice::pagar
