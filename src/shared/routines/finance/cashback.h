#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/cashback_types.h"

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::shared {

// The only writer of a customer's cash-back postings (TB_CASHBACK_CLI): earnings, redemptions, reversals
// and conversions, in money or in points, and the balance computed from them.
//
// A writer sets the public fields and calls an operation. Transactions: a posting runs in the object's own
// transaction while one is open (IniciarTransacao ... FinalizarTransacao), else in the caller's
// `Transacao` when set (the document save sets it, so earning and redemption commit or roll back with the
// document), else in a transaction of its own that it commits when the whole operation succeeded. Inside
// an open transaction each operation is fenced by a savepoint: a failure takes back its own rows (and, in
// the object's own transaction, the whole transaction); the caller's earlier work stays for the caller to
// decide. The reads an operation depends on run in that same transaction, so they see its rows.
class TCashbackCliGravacao
{
public:
    // The postings go through `conexao`, the main connection when null.
    explicit TCashbackCliGravacao(platform::db::Connection *conexao = nullptr);
    // Rolls back an own transaction still open: callers end with FinalizarTransacao.
    ~TCashbackCliGravacao();
    TCashbackCliGravacao(const TCashbackCliGravacao &) = delete;
    TCashbackCliGravacao &operator=(const TCashbackCliGravacao &) = delete;

    // --- the posting being prepared ---
    int id_cashback_cli = 0; // 0: a new posting (takes the next key and keeps it here)
    int id_cashback = 0;
    int id_cliente = 0;
    platform::Currency vlr_Cred_Cash;
    platform::Currency Vlr_Deb_Cash;
    int Vlr_Cred_Pontos = 0;
    int Vlr_Deb_Pontos = 0;
    int Dias_Validade = 0;
    QString obs;
    QString obs_sis;
    bool bDiferenca = false;         // a difference of an edited document: a credit needs no validity days
    int id_nfvenda = 0;              // the sale document behind the posting
    int id_nfvenda_Ignorar = 0;      // a document whose postings the balance leaves out
    int id_cashback_cli_ESTORNO = 0; // the credit posting that this debit reverses
    // The caller's transaction (on the same connection), when the postings belong to its work.
    platform::db::Transaction *Transacao = nullptr;
    // Set by a document's save whose transaction holds its work: a failure of Gera_CashbackCli_Venda is
    // raised as ECashback with the database's text (no audit row, no message: the save rolls back and
    // records it), and it is told nothing to show.
    bool bFalhaLevantada = false;

    // --- postings and balance ---

    // Validates and writes one posting (update or insert by id_cashback_cli); answers its key. Refusals
    // raise ECashback before anything is written; a failed write raises the database error.
    int GravaDadosCashbackCli();
    // The balance of id_cliente (postings of id_nfvenda_Ignorar left out; Registros_DaNF counts those of
    // id_nfvenda). Raises ECashback "Não foi possível consultar o Cashback do cliente." on failure.
    TSaldo_Cash GetSaldoCliente();

    // Commits an own transaction still open, then opens a new one owned by the object.
    void IniciarTransacao();
    // Commits the own transaction when it is open and drops it.
    void FinalizarTransacao();

    // --- a sale's cash-back ---

    // The share of the payments that earns cash-back.
    TPercentual_Cash Percentual_GeraCash(const TFormasPag_Cash &Formas) const;
    // Earns the cash-back of the sale id_nfvenda (a negative difference of an edited document is taken
    // back), shows the customer's new total and answers what was earned. `bSimulado` writes and shows
    // nothing. Failures are recorded as an audit row and shown; the sale goes on.
    TGera_Cashback Gera_CashbackCli_Venda(bool bSimulado, platform::Currency cTotItens,
                                          platform::Currency cTotDoc, const TFormasPag_Cash &Formas,
                                          platform::Currency cVlr_PagoCash);
    // Writes a debit of `cVlrUsado` (money, or points when `bVlrUsadoEmPontos`; a points programme turns
    // money into points) and spreads it over the customer's credits: the open ones, the sale's own first,
    // or with `bEstorno` the sale's own credits, newest first. Never raises: a failure is recorded as an
    // audit row and answered with Result false, nothing of it left.
    TBaixa_Credito Baixa_CashbackCli_Venda(platform::Currency cVlrUsado, bool bEstorno,
                                           bool bVlrUsadoEmPontos);
    // Moves the customer's balance from the former programme to id_cashback (the customer's programme
    // now) after asking; true when converted.
    bool ConverterSaldo(TOper_Cashback ConverterPara, int idCash_Ant);

    // --- class operations ---

    static TSaldo_Cash GetSaldoCliente_Vazio();
    // The last day an earning made today counts: today plus the days, moved to the next working day.
    static QDate getValidade(int Dias_Validade);
    static QDate getValidade(int Dias_Validade, const QDate &hoje);

    // Whether a payment of `cVlr_Pgto` in cash-back may be taken (shows why not). `Saldo` empty: the
    // balance is read. A payment not above 0 shows its message and aborts silently.
    static bool Validar_Cashback(int id_cliente, int id_nfvenda_Ignorar, TSaldo_Cash Saldo,
                                 platform::Currency cVlr_Pgto, platform::Currency cVlr_PgtoCashANT,
                                 bool bSugereMultiplas);

    // Unit text ("R$", "ponto", "pontos"), number mask and an amount with its unit ("R$ 1.234,50",
    // "15 pontos", "1 ponto"); `bInvertido` asks for the other kind's side.
    static QString Fator(TOper_Cashback tFator, bool bInvertido, bool bSingular);
    static QString Fmt(TOper_Cashback tFator, bool bInvertido);
    static QString FmtFator(TOper_Cashback tFator, platform::Currency cValor, bool bInvertido = false);
    // Money into whole points (the quotient at four places, truncated) and points into money (to the
    // cent, halves to the even cent).
    static int Valor_ToPontos(platform::Currency Vlr, platform::Currency Vlr_Gerar01);
    static platform::Currency Pontos_ToValor(platform::Currency Vlr, platform::Currency Vlr_Gerar01);
    // "Cashback gerado: <amount> (vide regulamento)", printed by the DANFE and the NFC-e receipt.
    static QString Msg_Gerado(TOper_Cashback Fator, platform::Currency cValor);

    // One row per programme, sale and customer of the postings of those sales that still hold cash-back:
    // ID_CASHBACK, ID_NFVENDA, ID_CLIENTE, DIAS_VENC, VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO, VLR_SALDO_CASH,
    // VLR_SALDO_PONTOS, VLR_CRED_CASH, VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS (sums of the sale's
    // postings) and VLR_PAGO_CASH (the sale's "Cashback" payments). Opened in `transacao` when given, else
    // in the main connection's read transaction.
    static std::unique_ptr<platform::db::Query>
    getCashbacksDocVenda(const QList<int> &ids_NFVenda, platform::db::Transaction *transacao = nullptr);
    // The line the sale's printouts carry: what the sale earned, in money (balance + paid) or in points
    // (points balance + the points of the paid amount), as Msg_Gerado words it; empty when nothing.
    static QString MensagemCashbackDocVenda(platform::db::Connection &conexao, int idNFVenda);
    static bool TemCashbacksDocVenda(const QList<int> &ids_NFVenda,
                                     platform::db::Transaction *transacao = nullptr);
    // Undoes the cash-back of a cancelled sale: what it earned is taken back, what it spent is credited
    // again with a new validity. Runs in `transacao` when given (rolled back to where it began when it
    // fails), else in a transaction of its own; a failure raises.
    static void Anula_CashbackCli_Venda(const TDados_NF &Dados_NF, const QString &AsMotivo,
                                        platform::db::Transaction *transacao = nullptr);

private:
    struct Programa;

    platform::db::Connection &conexao() const { return *m_conexao; }
    // The transaction the postings run in now: the own one, the caller's, or the operation's under way.
    platform::db::Transaction *transacaoAtual() const;
    platform::db::Transaction *transacaoLeitura() const;
    void desfazPropria();

    // Runs `corpo` fenced as one operation (see the class comment); its errors rise.
    void emOperacao(const std::function<void(platform::db::Transaction &)> &corpo);

    void validaLancamento();
    int gravaLancamento(platform::db::Transaction &t);
    Programa lePrograma(int idPrograma) const;
    TGera_Cashback geraCashback(bool bSimulado, platform::Currency cTotItens, platform::Currency cTotDoc,
                                const TFormasPag_Cash &Formas, platform::Currency cVlr_PagoCash,
                                QString *aviso);
    TBaixa_Credito baixaCreditos(platform::db::Transaction &t, platform::Currency cVlrUsado, bool bEstorno,
                                 bool bVlrUsadoEmPontos);
    void limpaValores();
    void registraFalha(const QString &rotina, const QString &erro) const;
    static QString textoDoErro(const std::exception &erro);

    platform::db::Connection *m_conexao;
    std::unique_ptr<platform::db::Transaction> m_propria;
    platform::db::Transaction *m_operacao = nullptr;
    // A cancelled sale's take-back of what it earned: written in full even beyond the balance (the customer
    // may already have spent it); only a redemption is held to the balance.
    bool m_retomada = false;
};

// Whether the cash-back programme exists and is active (STATUS "A"): the customer's cash-back window opens
// only for such a programme.
bool ProgramaCashbackAtivo(platform::db::Connection &conexao, int idCashback);

// Whether a payment of the payment kind `idFmaNfce` (TB_FORMA_PAGTO_NFCE) earns cash-back (its
// GERA_CASHBACK is "S"), read in `transacao`: a payment with cash-back itself ("Cashback", "N") earns none.
// Every sale, at the till or on an invoice, asks this of each of its payments.
bool FormaPagamentoGeraCashback(platform::db::Transaction &transacao, int idFmaNfce);
// The same for a system payment form (TB_FORMA_PAGTO_SIS), an invoice paid with a single form.
bool FormaSistemaGeraCashback(platform::db::Transaction &transacao, const QString &idFmaPgto);

} // namespace tavil::shared
