#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The daily movement's and the cash's "Excluir": a pair of entries typed by hand is never deleted but
// reversed, and the reversal mirrored into the bank accounts whose chart accounts it touches.
namespace tavil::backoffice {

inline const QString kMovimentoSemVinculo = QStringLiteral(
    "Não é permitido alteração ou exclusão desse lançamento.\rSe necessário efetue o estorno.");
inline const QString kMovimentoDatasDiferentes =
    QStringLiteral("As datas de lançamento e movimentação são diferentes, não é possível realizar a "
                   "exclusão/estorno. Crie um contra lançamento.");
inline const QString kConfirmaEstornoMovimento =
    QStringLiteral("O sistema não permite excluir lançamentos.\nO lançamento será estornado.\nProsseguir?");

// The other row of a pair typed by hand: the row's own link (`vinculoProprio`, its ID_MOVTO_VINC: the exit
// row names the entry row) or else the row whose link names it (the entry row keeps no link of its own); 0
// when neither, as for entries posted by other modules. Read in `t` (none: the connection's own read).
int ParDoMovimentoDiario(platform::db::Connection &conexao, platform::db::Transaction *t, int idMovimento,
                         int vinculoProprio);

// One entry of the daily movement as the reversals read it (id 0: none); `vinculo` is the other row of its
// pair (ParDoMovimentoDiario), whichever of the two rows holds the link.
struct TEntradaDiario
{
    int id = 0, vinculo = 0, contaPlano = 0;
    platform::Currency valor;
    QString historico, tipo, naoIdentificado;
    QDate data, dataReal;
};
// Reads the entry in `t` (none: the connection's own read), locked when `trava`.
TEntradaDiario LeEntradaDiario(platform::db::Connection &conexao, platform::db::Transaction *t, int id,
                               bool trava = false);

// The bank mirror of one side of a pair: when a bank account has the side's chart account, an "E" movement
// of that kind and amount with "Estorno " + the side's history (cut to `tamanhoHistorico`), the counterpart
// chart account, dated `data` (also its receipt date). A refused insert raises DbError. Answers the mirror
// movement (0: the chart account is no bank account's).
int EspelhaEstornoNoBanco(platform::db::Transaction &t, int contaPlano, const QString &historico,
                          int tamanhoHistorico, int contraPartida, const char *tipo, platform::Currency valor,
                          const QDate &data);

inline const QString kMovimentoEstornadoNoBanco =
    QStringLiteral("Este lançamento já foi estornado no movimento bancário.");
// Why the pair of `idMovimento` (linked to `idVinculado`) has no reversal left: a bank movement it wrote was
// reversed already in the bank movements (the message names that reversal); empty otherwise.
QString EstornoJaFeitoNoBanco(platform::db::Connection &conexao, platform::db::Transaction *t,
                              int idMovimento, int idVinculado);

// Why the entry cannot be reversed (its message), or empty: entries posted by other modules (no linked entry)
// and entries whose posting and movement dates differ are reversed elsewhere; a pair whose bank movement was
// reversed already is not reversed again.
QString MotivoEstornoNaoPermitido(platform::db::Connection &conexao, int idMovimento);

// Reverses the pair in ONE transaction: the entry locked and checked again, both entries reversed and
// unlinked, the debit side mirrored into its bank as "D" minus its amount and the credit side as "C" plus its
// amount, at the server's date, and the bank movements the pair wrote marked reversed ("E") by those mirrors.
// False after any failure or refusal, with nothing written.
bool EstornaParMovimentoDiario(platform::db::Connection &conexao, int idMovimento);

} // namespace tavil::backoffice
