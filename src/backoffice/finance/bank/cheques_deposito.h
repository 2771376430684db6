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

// Post-dated cheques leaving the store's hands, without widgets: the deposit into a bank account, the
// return of a deposit and the settlement in cash (TFormDeposito), and the cheques passed on in a
// payables payment (TFormEscolheChequesPre). A cheque's state is its newest movement
// (V_CHEQUESPRE_BROWSE.ID_STATUS) and every step moves it through shared::MovimentaCheque
// (shared/routines/finance/movimenta_cheque.h), which holds the states and the steps they allow.
namespace tavil::backoffice {

inline constexpr int kModuloChequesPre = 25; // "CHEQUESPRE"

enum class TModoDeposito { Deposito = 0, Devolucao = 1, LiquidacaoCaixa = 3 };

// One cheque of the list, as V_CHEQUESPRE_BROWSE gives it.
struct TChequeLista
{
    int id = 0;
    QString banda;
    QString compensacao;
    QString codigoBanco;
    QString banco;
    QString agencia;
    QString conta;
    int numero = 0;
    QString cpfCnpj;
    QString cliente;
    platform::Currency valor;
    QDate emissao;
    QDate bomPara;
    QString observacao;
    int status = 1;
    int idConta = 0; // the bank account a deposited cheque went into
};

inline const QString kChequeNaoCadastrado = QStringLiteral("Este cheque não está cadastrado.");
inline const QString kJaDepositado = QStringLiteral("Este cheque já foi depositado.");
inline const QString kNaoDepositado = QStringLiteral("Este cheque não foi depositado.");
inline const QString kJaDevolvido = QStringLiteral("Este cheque já foi devolvido.");
inline const QString kOutroBanco =
    QStringLiteral("Este cheque foi depositado em outro banco. \nFaça uma devolução para cada banco.");
inline const QString kSoEmAberto =
    QStringLiteral("A liquidação em caixa é possível executar apenas para cheques \"em aberto\".");

// "Depósito (Bons para hoje)": the employee's selection of cheques emptied, then every cheque good up to the
// server's date (an earlier one still open too, as the "Bons para Hoje" filter lists) that is open or
// returned selected, in one transaction; false when there is none.
bool MarcaChequesBonsParaHoje(platform::db::Connection &conexao, int idFuncionario);

// The cheque of a band (compared whole, bound); false when none.
bool LeChequePorBanda(platform::db::Connection &conexao, const QString &banda, TChequeLista &cheque);

// The employee's marked cheques (module CHEQUESPRE).
std::vector<TChequeLista> ChequesMarcados(platform::db::Connection &conexao, int idFuncionario);

// Why a cheque cannot enter the list in the mode (empty: accepted): the mode's step must be allowed by the
// cheque's state (a returned cheque is deposited again; one given back or cancelled is not). `idConta` is the account a return
// is fixed on (0: none yet).
QString RecusaCheque(TModoDeposito modo, const TChequeLista &cheque, int idConta);

// What a run needs besides the list.
struct TDeposito
{
    TModoDeposito modo = TModoDeposito::Deposito;
    int idConta = 0; // the bank account (deposit, return)
    QString historico;
    QDate data;            // the movement's date (invalid: the server's)
    int idFuncionario = 0; // whose selection the cheques leave
};

// Processes the list in ONE transaction: each cheque locked and its state checked again (a cheque changed
// meanwhile ends the run with its message and nothing written); for a deposit or a return one bank
// movement ("C" +total "D" / "D" −total "S") with its two daily rows (the bank's chart account and cash,
// "D"/"C" or "C"/"D") linked to it; each cheque's movement (2 "Depósito" with the account, 4 "Devolução",
// 3 "Liquidação em caixa") and its removal from the selection. "Dados gravados com sucesso." or "Não foi
// possível gravar os dados."; true when committed.
bool ProcessaDeposito(platform::db::Connection &conexao, const TDeposito &deposito,
                      const std::vector<TChequeLista> &cheques);

// The postponed list: "TVL_U" + the employee's four digits + ".DEP" in `pasta`, the cheques with all their
// fields (the dataset file of the treasury). Reading it back deletes it; an unreadable file is set aside
// with ".bad"; rows without a band or value are dropped.
QString ArquivoDepositoAdiado(const QString &pasta, int idFuncionario);
void SalvaDepositoAdiado(const std::vector<TChequeLista> &cheques, const QString &arquivo);
std::vector<TChequeLista> CarregaDepositoAdiado(const QString &arquivo);

// --- the choice in a payables payment

struct TChequeEscolha
{
    TChequeLista cheque;
    bool marcado = false;
};

// The cheques offered: the open and the returned ones (the states a payment may pass on), in the view's
// order.
std::vector<TChequeEscolha> ChequesOferecidos(platform::db::Connection &conexao);

// A question answered yes or no.
using PerguntaEscolha = std::function<bool(const QString &)>;

class TEscolhaCheques
{
public:
    std::vector<TChequeEscolha> cheques;
    platform::Currency valorContas;

    platform::Currency TotalEscolhido() const;
    // Switches a row: a row beyond the room left is chosen only after yes to the question.
    void Alterna(std::size_t linha, const PerguntaEscolha &pergunta);
    // Every row tested in order (an already chosen one counted once).
    void SelecionaTodos(const PerguntaEscolha &pergunta);
    void DesmarcaTodos();
    // The search by number: the next row (from `atual`, or `atual` itself on the first search) whose
    // number is the text; -1 at the end of the list.
    int Localiza(const QString &numero, int atual, bool primeira) const;
    std::vector<int> Escolhidos() const;
};

// OK of the choice, in the payment's transaction: each chosen cheque passed on (state 3, "Liquidação em
// caixa"; a cheque another station moved meanwhile raises shared::ERecusaCheque), the link to the settlement (when `idBaixa` is 0 or more) and its removal from
// the employee's selection. Any error rises and fails the payment's transaction.
void GravaEscolhaCheques(platform::db::Transaction &transacao, const std::vector<int> &cheques, int idBaixa,
                         const QDate &data, int idFuncionario);

} // namespace tavil::backoffice
