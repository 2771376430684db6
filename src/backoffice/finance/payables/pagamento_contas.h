#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// "Processar" of the payment of payables without widgets: every listed payable settled, the money out of the
// cash, a bank account or the supplier's store credit, the difference between the total paid and the sum
// on its account, selection and audit rows and the post-dated cheques, all in ONE transaction of the
// caller's connection. A refusal or a failure leaves nothing written and the list as it was.
namespace tavil::backoffice::pagar {

// One payable of the list (cdsPagarContas).
struct TContaAPagar
{
    int idContaPagar = 0;
    QString documento;
    int idFornecedor = 0;
    QString fornecedor;
    QString historico;
    QDate vencimento;
    QDate dataBaixa;
    platform::Currency juros;
    platform::Currency acrescimo;
    platform::Currency desconto;
    platform::Currency pago;
    platform::Currency valor; // VLR_CTAPAG
};

// The settlement kind: "T" when the amount is covered by paid + discount - addition, else "P".
QString TipoPagamentoConta(const TContaAPagar &conta);

// The payment forms by the leading text of the choice; anything else is a bank account.
enum class TFormaPagamento { Dinheiro, Cheques, Adiantamento, Banco };
TFormaPagamento FormaPagamentoDoTexto(const QString &texto);

// The highest total a payment accepts: 999.999.999,00.
inline constexpr platform::Currency kTotalMaximoPagamento = platform::Currency(999999999);

// Questions and dialogs the posting asks for while it runs; the form installs its dialogs, tests script them.
struct TRespostasPagamento
{
    // A Yes/No question ("Atenção"); no function answers Yes.
    std::function<bool(const QString &texto)> confirma;
    // The post-dated cheque choice for the total, asked before the transaction opens (the dialog never
    // runs while the payment's rows are locked); `cheques` writes what it chose.
    std::function<void(platform::Currency total)> escolheCheques;
    // The post-dated cheques for the first settlement and the total; its rows join `transacao`.
    // False: a cheque could not be stored (the whole payment is rolled back).
    std::function<bool(platform::db::Transaction &transacao, int idBaixa, platform::Currency total)> cheques;
    // The progress of the loop: rows done and the number of rows.
    std::function<void(int feito, int total)> progresso;
};

struct TDadosPagamento
{
    std::vector<TContaAPagar> contas; // in list order
    platform::Currency total;         // TOTAL1, the total actually paid
    int idContaDiferenca = 0;         // the totaliser's ID_CTAPLA
    QString formaPagamento;           // the text of the payment choice
    int idContaBancaria = 0;          // its hidden code for a bank account
    QString historico;
    QString historicoDiferenca;
    int idFuncionario = 0;
    int modulo = 11; // the browse selection's module
    QString caption = QStringLiteral("Pagamento de Contas");
    QString foco; // set on a refusal: the control to focus ("EditDocumento", "total", "diferenca", ...)
};

struct TResultadoPagamento
{
    bool gravado = false;
    QString fornecedor; // the first payable's supplier, "VÁRIOS" when another one differs
    QString documentos; // each " " + DOCUMENTO
    std::vector<int> pagas;
    int idPrimeiraBaixa = -1;
    int idComplemento = 0; // a single payable paid in part with the supplier's credit: its complement
};

// Runs the checks and the posting. Refusals and failures show their messages and answer false with nothing
// written and `dados.contas` as it was (the failure audit row, type 2, is kept). After a commit the paid
// payables are gone from `dados.contas` and "Dados gravados com sucesso." was shown.
bool ProcessaPagamento(platform::db::Connection &conexao, TDadosPagamento &dados,
                       const TRespostasPagamento &respostas, TResultadoPagamento &resultado);

} // namespace tavil::backoffice::pagar
