#pragma once

#include <functional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "pos/contingency/funcoes_nfce.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The offline contingency of the NFC-e as the stations of one database share it: entering (manually or
// after a failed send) and leaving, the warnings of documents near the authority's 24 hours, the stock held
// by contingency documents (which move stock only when authorised) and the resend of the documents.
namespace tavil::pos {

enum class TEntradaContingencia {
    Aberta,   // a row was opened
    JaAberta, // a contingency already holds for this station: nothing written
};

// Opens a contingency row (DT_HR_ENTRADA now, the reason, the cashier, SERIAL_HD = `serialHD` for one
// station, empty for every station) unless one already holds for station `serialEstacao`. The scope's guard
// row is taken first (no-wait, tried again while another station holds it), so stations entering together
// leave one open row. Database errors reach the caller.
TEntradaContingencia EntraContingenciaNFCe(platform::db::Connection &c, const QString &motivo,
                                           int idFuncionario, const QString &serialHD,
                                           const QString &serialEstacao);

// The automatic contingency is offered for a send error holding "Erro Interno" or "paralisado", compared
// without regard to case; the question put to the cashier.
bool OfereceContingencia(const QString &erro);
QString PerguntaContingenciaTexto(const QString &erro);

// What the cashier is told when the NFC-e of a recorded sale could not be issued: what failed (the
// transport's failure in words: no connection, server not found, no answer in time, the secure channel),
// that the sale is recorded and the document pending, what to do (send it from "F7 - Vendas Emitidas", enter
// the offline contingency from the register menu), then the system's own text.
QString MensagemFalhaEnvioNFCe(const QString &erro);

// What the cashier is told when the receipt of a sale issued in contingency could not be printed.
QString MensagemCupomContingenciaNaoImpresso(const QString &erro);

// The automatic entry after a failed send: with NFCE_AUTOCONTINGENCIA "S", no contingency for the station
// and an error holding "Erro Interno" or "paralisado" (any case), asks the cashier and on Yes opens a row for
// this station alone. True when a row was opened.
bool EntraContingenciaAutomatica(platform::db::Connection &c, const QString &erro, int idFuncionario,
                                 const QString &serialEstacao);

// Closes every open row that holds for station `serialEstacao` (its own and those for every station), at the
// server's time. The number of rows closed.
int SaiContingenciaNFCe(platform::db::Connection &c, const QString &serialEstacao);

// The settings screen's exit: asks "Você está optando por sair do modo de contingência off-line ..." and on
// Yes closes the station's open rows. True when rows were closed.
bool SaiContingenciaManual(platform::db::Connection &c, const QString &serialEstacao);

// The sale screen's timer (every NFCE_TEMPO_AUTOCONTINGENCIA minutes, default 15: `MinutosAutoContingencia`):
// with NFCE_AUTOCONTINGENCIA "S" and a contingency open for the station, asks the status service
// (`consultaServico`, TNFCe::ConsultarServidorNFCe in the programs) and leaves when it answers "107". True
// when the contingency was left; a failure of the service keeps it open.
bool SaiContingenciaAutomatica(platform::db::Connection &c, const QString &serialEstacao,
                               const std::function<QString()> &consultaServico);
int MinutosAutoContingencia(platform::db::Connection &c);

// The warning of contingency documents still unsent: past 20 hours, past 24 hours, empty otherwise.
// `agora` is the moment compared with (the server's clock in the programs).
QString AvisoPrazoContingencia(platform::db::Connection &c, const QDateTime &agora);
QString AvisoPrazoContingencia(const QDateTime &maisAntiga, const QDateTime &agora);

// One document of the issued-sales list handed to the resend.
struct TDocumentoReenvio
{
    int idNFVenda = 0;
    QString numero;
    QString modelo = QStringLiteral("65");
    bool contingencia = false;     // CONTINGENCIA "S"
    bool tefNaoConfirmado = false; // the card query found TRANSACAO_CONFIRMADA "N"
    bool convertidaDeCupom = false;
    platform::Currency valorTotal;
};

// The resend of the documents (from the last row to the first): pending ones that were never issued in
// contingency (`bPendentes`), or those issued in contingency. A contingency document is always sent (the
// consumer holds it): a stock shortage only goes to `Faltas`. Each send runs in its own transaction; the
// status is read again inside it and a document with a status is skipped.
class TReenvioNFCe
{
public:
    explicit TReenvioNFCe(platform::db::Connection &c) : m_conexao(c) {}

    bool bPendentes = false;
    int caixa = 0;
    // The sends by model (empty: 65 TNFCe::EnviarNFCe, 59 sat::ReenviaCFe of register `caixa`).
    std::function<bool(int idNFVenda, platform::db::Transaction &t)> EnviaNFCe;
    std::function<void(int idNFVenda, platform::Currency valor, platform::db::Transaction &t)> EnviaCFe;
    // The production of a short composed product in the stock check (empty: none).
    TProduzComposicao ProduzComposicao;
    // Asked before each document: stop before it.
    std::function<bool()> Cancelado;
    // After each document (the position, from 1).
    std::function<void(int posicao)> Progresso;

    // Runs the loop; the number of documents whose send was tried (Enviados): those held back for stock or
    // an unconfirmed card, or found with a status, are not counted; a send that failed is (see Falhas).
    int Executa(const std::vector<TDocumentoReenvio> &lista);

    int Enviados = 0;
    QStringList Faltas;          // contingency documents sent with stock short
    QStringList Falhas;          // documents whose send failed (number: message)
    QStringList Autorizadas;     // numbers of the documents the authority authorised
    QStringList Rejeitadas;      // documents the authority rejected ("number: status - reason")
    QStringList NaoTransmitidas; // failures with no answer of the authority ("number: message")

private:
    void classifica(const TDocumentoReenvio &d, const QString &falha);

    platform::db::Connection &m_conexao;
};

// The summary after the loop: how many were sent, authorised and rejected (each with its reason), those
// not transmitted (with what to do), then the shortages listed.
QString ResumoReenvioNFCe(const TReenvioNFCe &r);

} // namespace tavil::pos
