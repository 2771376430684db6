#pragma once

// The instalments and the post-dated cheques of the sale being rung up, as the closing takes them (the
// instalment dialog, an imported document's plan, a PIX charge, the cheque dialog) and the recording turns
// them into receivables.

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/cheque_band.h"

namespace tavil::pos {

// One instalment of a payment settled in instalments. Ids of 0 are none.
struct TParcelaAberta
{
    QString numero; // its number in the plan ("1", "2" ...)
    QDate vencimento;
    platform::Currency valor;
    int idParcela = 0;  // the plan (TB_PARCELAMENTO)
    int idPortador = 0; // the bearer
    int idConta = 0;    // the bank account it is paid into
    // The payment row it belongs to (the row's control number; a PIX row's instalment is found by it).
    int idControle = 0;
    int idAdiantamento = 0; // the pre-sale advance a PIX instalment came from
    // A PIX instalment's charge asked of an integrated bank: its txid, the key's bank account, the QR code's
    // payload (empty: no charge).
    QString txid;
    int idBankAccount = 0;
    QString qrCode;
    int idContaReceber = 0; // the store credit's receivable, once the recording wrote it

    bool operator==(const TParcelaAberta &) const = default;
};

// The instalments of one kind of payment, in the order taken.
using TParcelasAbertas = std::vector<TParcelaAberta>;

// The plan of a kind's instalments: the last one's (0 with none).
int PlanoDasParcelas(const TParcelasAbertas &parcelas);
// Whether an instalment of the payment row with control number `idControle` was taken.
bool TemParcelaDoControle(const TParcelasAbertas &parcelas, int idControle);
// The instalments of the payment row with control number `idControle`.
TParcelasAbertas ParcelasDoControle(const TParcelasAbertas &parcelas, int idControle);
// The instalments of the pre-sale advance `idAdiantamento` (0: those of no advance).
TParcelasAbertas ParcelasDoAdiantamento(const TParcelasAbertas &parcelas, int idAdiantamento);

// The instalment lists of the sale, one per kind of payment settled in instalments.
struct TParcelasVendaAberta
{
    TParcelasAbertas prazo;                 // term (form 5); with cheques, the one instalment they settle
    TParcelasAbertas depositoBancario;      // fiscal code 16
    TParcelasAbertas pix;                   // fiscal code 17 and the bank connection's PIX
    TParcelasAbertas transferenciaCarteira; // fiscal code 18: bank transfer, digital wallet
    TParcelasAbertas fidelidadeCredito;     // "Fidelidade, Créd. Virtual"
    TParcelasAbertas creditoLoja;           // "Crédito Loja"

    bool operator==(const TParcelasVendaAberta &) const = default;
};

// A post-dated cheque of the term payment: the cheque as read (band, bank, number, value, good-for date,
// customer), its place in the sale and whether its payment line was taken.
struct TChequeAberto
{
    shared::TChequePre cheque; // its id and receivable are 0 until recorded
    int sequencia = 0;         // 1, 2 ... in the order read
    QString documento;
    bool confirmado = false; // its value joined the term payment

    bool operator==(const TChequeAberto &) const = default;
};

// The cheques in the order of their sequence (the order they are written in).
std::vector<TChequeAberto> ChequesPorSequencia(std::vector<TChequeAberto> cheques);

} // namespace tavil::pos
