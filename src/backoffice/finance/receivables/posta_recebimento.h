#pragma once

#include "shared/payments/pos_terminals/recebimento_cartao_pos.h"
#include <functional>
#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/receivables/processar_recebimento.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// "Processar" of the receiving form without widgets: every receivable of the list settled in ONE
// transaction of the caller's connection (settlements, the money into cash, a bank account or out of the
// customer's store credit, the difference on its account, collection statuses, card brands, selection
// and audit rows, post-dated cheques), then what the receipt needs. The answers the posting needs (card
// data, cheques) are asked through TRespostasRecebimento before its transaction opens: the form installs
// its dialogs, tests script them.
namespace tavil::backoffice::contas {

// The card data of a receipt on a stand-alone card terminal (the record the receipt's card dialog answers).
using TPOSOperacao = shared::pos::TPOSOperacao;
using TDadosCartao = shared::pos::TDadosCartao;

struct TRespostasRecebimento
{
    // The card dialog for the list total; false (cancelled) stops the posting before it writes.
    std::function<bool(platform::Currency valor, TDadosCartao &dados)> cartao;
    // The post-dated cheque dialog for the receivable `idContaReceber`, preset with `proposto`, its value
    // limited to `restante`: asked before the posting's transaction opens (nothing is held while it is
    // open); answers the value of the cheque it collected (0 when closed without one) and sets `grava` to
    // what records that cheque in the posting's transaction.
    std::function<platform::Currency(platform::db::Connection &conexao, int idContaReceber,
                                     platform::Currency proposto, platform::Currency restante,
                                     std::function<void(platform::db::Transaction &)> &grava)>
        cheque;
    // The progress of the loop: the row done and the number of rows.
    std::function<void(int feito, int total)> progresso;
    // The employee, the module of the browse selection and the program's version for the audit rows.
    int idFuncionario = 0;
    int modulo = 10;
    QString caption = QStringLiteral("Recebimento de contas");
};

// The card dialog (the card issue's) and the post-dated cheque dialog (the cheques' windows) are installed
// by their subsystems; RespostasInstaladas gives them to a posting. Without a card dialog a card payment is
// refused with "Ainda não disponível nesta versão".
using DialogoCartao = std::function<bool(platform::Currency valor, TDadosCartao &dados)>;
using GravaChequeColetado = std::function<void(platform::db::Transaction &)>;
using DialogoCheque = std::function<platform::Currency(
    platform::db::Connection &conexao, int idContaReceber, platform::Currency proposto,
    platform::Currency restante, GravaChequeColetado &grava)>;
void InstalaDialogoCartao(DialogoCartao dialogo);
void InstalaDialogoCheque(DialogoCheque dialogo);
TRespostasRecebimento RespostasInstaladas();

// What a committed posting leaves for the receipt.
struct TResultadoRecebimento
{
    bool gravado = false;
    QString cliente;          // the first row's customer, "VÁRIOS" when another row has another
    QString documentos;       // each " " + DOCUMENTO
    platform::Currency total; // TOTAL1 as typed
    std::vector<TContaRecebida> recebidas;
    std::vector<int> ids;  // the listed keys
    int idComplemento = 0; // the complement of a single advance payment below the amount due
    QString semTaxa;       // the card receivables settled without a fee, one per line
};

// The kinds of payment by the leading text of the payment choice.
enum class TTipoPagamento { Dinheiro, ChequePre, Adiantamento, Cartao, Pix, Banco };
TTipoPagamento TipoPagamento(const QString &formaPagamento);

// Runs the checks and the posting. Refusals and failures show their messages and answer false with
// nothing written and the list as it was; `dados.foco` then names the control to focus, if any.
bool ProcessaRecebimento(platform::db::Connection &conexao, TDadosProcessar &dados,
                         const TRespostasRecebimento &respostas, TResultadoRecebimento &resultado);

// Installs the posting as what "Processar" runs: ProcessaRecebimento on the form's connection with the
// installed dialogs, then the receipt (when asked for and the customer is not blank) and the last-rental
// warning.
void InstalaPostagemRecebimento();

// AvisaUltimaParcelaLocacao: the rentals or contracts of the receivables that have no open receivable
// left are announced.
void AvisaUltimaParcelaLocacao(platform::db::Connection &conexao, const std::vector<int> &ids);

// GravaBandeiraCartao: the brand (looked up by its description, inserted when missing) and the
// receivable's single TB_CTAREC_BANDEIRA row with the administrator and the authorisation.
void GravaBandeiraCartao(platform::db::Transaction &transacao, int idContaReceber, const TDadosCartao &dados);

// LiberaConsignacaoDevolvida: a receivable of a consigned sale (not of kind "E") closes that sale's
// consignment (STATUS_DEVOLUCAO "T"); the receivable of the goods kept after a partial return closes the
// consignment of the order it came from and puts the kept goods' order in status 2.
void LiberaConsignacaoDevolvida(platform::db::Transaction &transacao, int idContaReceber);

// The card-acquirer files already imported, by import code and receipt date.
bool ArquivoJaImportado(platform::db::Connection &conexao, const QString &codigoImportacao,
                        const QDate &recebimento);
bool RegistraArquivoImportado(platform::db::Transaction &transacao, int idPortador, int idFuncionario,
                              const QString &codigoImportacao, const QDate &recebimento);

// The file name of the list of card receivables settled without a fee ("NãoGravouTaxaCartão_" + the date
// and time with "/" and ":" made "-" + ".txt").
QString ArquivoSemTaxaCartao(const QDateTime &quando);

} // namespace tavil::backoffice::contas
