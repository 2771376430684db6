#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/payables/pagamento_contas.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The list of the payment of payables without widgets: the amount rules of the current payable, the look-up
// of a typed document, the payables the employee marked in the browse and the conversion of a fixed bill
// into a payable. The payment window binds to them.
namespace tavil::backoffice::pagar {

// A typed amount: "." or "," as decimal separator ("12.5" is 12,50, "1.234,5" is 1.234,50), a negative
// value taken as its absolute value, two decimals. False for a text that is not a number.
bool ValorDigitado(const QString &texto, platform::Currency &valor);

class TListaPagamento
{
public:
    std::vector<TContaAPagar> contas;
    int atual = -1; // the current row, -1 when none

    bool vazia() const { return contas.empty(); }
    TContaAPagar &conta() { return contas[std::size_t(atual)]; }
    // The row of the document, -1 when not listed.
    int Localiza(const QString &documento) const;
    platform::Currency TotalPago() const;
    bool FornecedoresDiferentes() const;
    void Inclui(const TContaAPagar &conta);
    void ExcluiAtual();

    // Entering the value edit: an amount of 0 becomes the payable's value.
    void EntraValorPago();
    // A new amount paid: below value + interest the gap is a discount, above it an addition.
    void AlteraValorPago(platform::Currency valor);
    // Leaving the discount edit with a discount: paid = value + interest - discount (then EntraValorPago).
    void SaiDesconto();
    // Leaving the additions edit: paid = value + interest + additions.
    void SaiAcrescimo();
    // Leaving the amounts: "" when they add up, or the message of the sum passed (the value edit is
    // focused) or, for a partial payment, the question to confirm (`parcial`).
    QString ConfereValores(bool &parcial) const;
    // A new payment date on every row.
    void DefineDataPagamento(const QDate &data);
    // The history proposed when the typed one is blank.
    QString HistoricoPadrao() const;
    // VerificaContasPagas: drops every row that is no longer an unpaid payable and, with `avisa`, shows
    // "A Conta <document>\nnão foi encontrada ou já foi paga, e será desconsiderada." for each; true when
    // it dropped any.
    bool VerificaContasPagas(platform::db::Connection &conexao, bool avisa);
};

// What the look-up of a typed document found.
enum class TBuscaPagamento {
    Encontrada,     // `conta` may be listed
    NaoCadastrada,  // "Esta conta não está cadastrada."
    Fixa,           // a fixed bill (`idFixa`, due `conta.vencimento`): ask to convert it
    Agendada,       // a scheduled payable
    JaPaga,         // no unpaid row (or the chosen one was paid)
    OutroDocumento, // the chosen row carries another document
    Desistiu,       // the picker was closed without a choice
};

// A candidate offered by the duplicate picker.
struct TCandidatoPagamento
{
    int id = 0;
    QString documento;
    QString historico;
    QDate vencimento;
    QString nome;
    platform::Currency valor;
    QString tipo; // TIP_CTAPAG
};
// Answers the chosen id, or a negative one when closed without a choice.
using EscolheCandidato = std::function<int(const std::vector<TCandidatoPagamento> &)>;

struct TResultadoBusca
{
    TBuscaPagamento tipo = TBuscaPagamento::NaoCadastrada;
    TContaAPagar conta;
    int idFixa = 0;
    QString contaBancaria; // CONTABANCARIA of the payable, to preselect that payment form
    bool escolhida = false; // a fixed bill chosen among several unpaid payables of the document
};

// The look-up of a typed document in V_CONTAS_PAGAR (newest first), the document bound; several unpaid
// payables go to `escolhe`. `hoje` is the payment date of a row taken.
TResultadoBusca BuscaDocumentoPagamento(platform::db::Connection &conexao, const QString &documento,
                                        const QDate &hoje, const EscolheCandidato &escolhe);
// The same look-up of one payable by its id (the browse's current row), fixed bills left out.
TResultadoBusca BuscaContaPagamento(platform::db::Connection &conexao, int idContaPagar, const QDate &hoje);

// The unpaid payables the employee marked in the browse (`modulo`), paid in full on `hoje`.
std::vector<TContaAPagar> ContasMarcadas(platform::db::Connection &conexao, int idFuncionario, int modulo,
                                         const QDate &hoje);

// A chart account or a bank account offered by the window.
struct TContaOferecida
{
    int id = 0;
    QString descricao;
    QString codigo;
    int idContaPlano = 0; // a bank account's chart entry
};
// The active bank accounts whose chart account exists, in the order read (the payment forms between
// "<Dinheiro/Cheque>" and "<Cheque(s) Pré-Datado(s)>").
std::vector<TContaOferecida> ContasBancariasPagamento(platform::db::Connection &conexao);
// The accounts for the difference: the active chart accounts whose code has at least 13 characters and
// starts with "3" when more is paid than the sum (`maior`), else with "4", in code order.
std::vector<TContaOferecida> ContasDiferencaPagamento(platform::db::Connection &conexao, bool maior);

// The supplier's store credit (V_CRED_FORNEC), 0 when none.
platform::Currency CreditoFornecedor(platform::db::Connection &conexao, int idFornecedor);

// Turns the occurrence of the fixed bill due on `vencimento` into a payable, in a transaction of its own
// committed at once: the fixed bill's row locked and its due date compared inside the lock (an earlier one
// refuses with "Existe uma conta fixa com data de vencimento anterior.\rNão é possível converter a conta
// selecionada.", a later one, moved by another station, with "Esta conta fixa já foi convertida por outro
// usuário."), the payable written (kind "D"), the fixed bill's next due date moved by its period and the
// expense posted (a debit on its chart account, a credit on CTA_CTAS_PAGAR, both linked). Answers the new
// payable's id, or 0 after the message with nothing written.
int ConverteContaFixa(platform::db::Connection &conexao, int idFixa, const QDate &vencimento);

// The postponed list ("Adiar"): the file "TVL_U" + the employee's four digits + ".PAG" in `pasta`, the rows
// of the list (cdsPagarContas) in the JSON dataset file. Loading deletes the file and leaves out rows without
// document or amount paid; false when there is no file (an unreadable one is renamed ".bad").
QString ArquivoPagamentoAdiado(const QString &pasta, int idFuncionario);
void SalvaPagamentoAdiado(const std::vector<TContaAPagar> &contas, const QString &arquivo);
bool CarregaPagamentoAdiado(std::vector<TContaAPagar> &contas, const QString &arquivo);

// The due date after `vencimento` by the fixed bill's period (7, 15 days; 30, 90, 180 days as 1, 3, 6
// months; 365 as a year); an unknown period leaves it as it is.
QDate ProximoVencimentoFixa(const QDate &vencimento, int periodicidade);

} // namespace tavil::backoffice::pagar
