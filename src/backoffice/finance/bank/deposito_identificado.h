#pragma once

#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// "Depósito Identificado" of the daily movement: an unidentified deposit (the pair of entries marked
// DEP_NAO_IDENTIFICADO "S") identified against the sale invoices it paid.
namespace tavil::backoffice {

inline const QString kDepositoNaoLocalizado =
    QStringLiteral("Este lançamento não é referente a depósito não localizado.");
inline const QString kDepositoJaIdentificado = QStringLiteral("Esse lançamento já foi identificado.");
inline const QString kDepositoSelecioneDebito =
    QStringLiteral("Selecione o registro de débito para efetuar essa operação.");
inline const QString kDepositoSemNota = QStringLiteral("É obrigatório informar a nota quando localiza o depósito.");

// Why the entry cannot be identified (its message), or empty when it can: not an unidentified deposit, already
// identified (either entry of the pair recorded with an identifying entry that still exists), not the debit.
QString MotivoDepositoNaoIdentificavel(platform::db::Connection &conexao, int idMovimento);

// Records the identification: a TB_DEP_LOCALIZADOS row (key from GEN_TB_DEP_LOCALIZADOS_ID) and one
// TB_NF_DEP_LOCALIZADOS row per invoice, in the caller's transaction. A failed insert rises to the caller.
int GravaDepositoLocalizado(platform::db::Transaction &transacao, int idNaoLocalizado, int idLocalizado,
                            const QList<int> &notas);

struct TIdentificacaoDeposito
{
    bool gravado = false;
    QString mensagem; // the refusal or failure shown to the user; empty when written
};

// Identifies the deposit in ONE transaction, all or nothing: the deposit entry locked and checked again; the
// bank mirrors of both sides (the debit side's bank account gets an "E" "D" movement of minus the amount, the
// credit side's an "E" "C" of plus it, "Estorno " + the side's history in 40 characters, on the deposit's date);
// the two daily entries "Est - " + the deposit's history ("D" on the credit side's account, then "C" on the
// debit side's) at the server's date and time; and the identification with its invoices.
TIdentificacaoDeposito IdentificaDeposito(platform::db::Connection &conexao, int idMovimento,
                                          const QList<int> &notas);

} // namespace tavil::backoffice
