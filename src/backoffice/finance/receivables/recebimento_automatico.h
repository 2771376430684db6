#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The automatic receiving of the receivables of instalment plans marked for it (RECEBAUT 1): due, never
// settled, issued on or after the plan's DATA_RECEB_AUT, received for their full value on the server's date.
namespace tavil::backoffice::contas {

// A receivable due for automatic receiving.
struct TParcelaAutomatica
{
    int idContaReceber = 0;
    int idPlanoConta = 0; // the plan's chart account (0: cash)
    int idBanco = 0;      // the plan's bank account (0: none)
    platform::Currency valor;
    QString documento, nome;
};

// The receivables the check would receive now, in the list's order (all values bound).
QList<TParcelaAutomatica> ParcelasRecebimentoAutomatico(platform::db::Connection &conexao);

inline const QString kRecebimentoAutomaticoSemPlanoConta = QStringLiteral(
    "Há parcelamento com Recebimento Automático sem o plano de conta vinculado, ajuste e volte a realizar o "
    "processo");

// The outcome of one receivable: received and marked, already settled by someone else (nothing written) or
// failed (nothing written).
enum class TRecebimentoParcela { Recebida, JaBaixada, Falha };

// Receives one receivable in ONE transaction: its row locked and checked again for a settlement, the
// settlement "T" on the chart account, the bank movement (plan with a bank and a chart account other than
// 5) or the daily row, and RECEB_AUT 1. What the postings say is shown once that transaction ended (after a
// rollback only their warnings).
TRecebimentoParcela RecebeParcelaAutomatica(platform::db::Connection &conexao, const TParcelaAutomatica &parcela,
                                            int contaCaixa, int contaReceber);

// What the check asks and shows (tests answer for the user). `progresso` may be empty.
struct TDialogoRecebimentoAutomatico
{
    std::function<bool(int quantidade)> confirma;
    std::function<void(const QString &texto, int feitas, int total)> progresso;
};

// VerificaRecebimentoAutomatico: at the receivables' opening (`aoAbrir`) once a day by the stored
// VERIFICOU_RECEB_AUT (yesterday stored on the first use), from the menu every time; nothing without a plan
// marked for it; the question, then each receivable received in turn (a plan to a non-cash chart account
// without a bank stops the run with its message, the earlier ones kept); the date stored after the
// question whatever the answer. True when anything was received (the list is to be read again).
bool VerificaRecebimentoAutomatico(platform::db::Connection &conexao, bool aoAbrir,
                                   const TDialogoRecebimentoAutomatico &dialogo);

} // namespace tavil::backoffice::contas
