#pragma once

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The registers (caixas) of the point of sale and their movements (TB_PDV, TB_PDV_MOV): a register of
// regime "F" is open while it has a movement without DT_HR_FECHAMENTO. Every question is answered from the
// database when asked. Operations that take a connection use the main connection when it is null.
namespace tavil::pos {

enum class TTipoLancamento { tpSangria, tpSuprimento, tpAbertura };

// The opening amount of the open movement the latest CaixaAberto found (0 when it found none); the closing
// reads it and sets it to 0.
extern platform::Currency ValorAberturaCaixa;

class TPdv
{
public:
    // ID_PDV_MOV of the register's open movement, 0 when it is not open; sets ValorAberturaCaixa. Were
    // several open, the one with the lowest opening amount wins, among equal amounts the highest key.
    static int CaixaAberto(int iIDPdv, platform::db::Connection *conexao = nullptr);
    // REGIME of the register ("" when it does not exist).
    static QString Regime(int iIDPdv, platform::db::Connection *conexao = nullptr);
    // The bleed and supply totals of the open movement (0 when not open).
    static platform::Currency ValorSangria(int iIDPdv, platform::db::Connection *conexao = nullptr);
    static platform::Currency ValorSuprimento(int iIDPdv, platform::db::Connection *conexao = nullptr);
    // The store credit given as change in the open movement's sales that are not cancelled or voided; 0 when
    // closed or none. `sWhere` is the caller's own condition on the sale and its document rows, as
    // TrocoCreditoMovimento (pos/sale_data/le_vendas_movimento.h) names them; program text, never typed
    // input.
    static platform::Currency ValorTrocoCredito(int iIDPdv, const QString &sWhere = QString(),
                                                platform::db::Connection *conexao = nullptr);
    // The same sum over the sales of one movement (open or closed), read in `transacao` when given.
    static platform::Currency ValorTrocoCreditoMovimento(int idPdvMov, const QString &sWhere,
                                                         platform::db::Connection *conexao = nullptr,
                                                         platform::db::Transaction *transacao = nullptr);
    // The movement posts to the general cash book: with `consultarCaixaAberto` `AIdPdv` is a register and its
    // open movement is read, else it is a movement key.
    static bool pdvMovimentaCaixaGeral(int AIdPdv, bool consultarCaixaAberto,
                                       platform::db::Connection *conexao = nullptr);
    // Parameter NFCE_CAIXA_MOV_CAIXA_GERAL is "S".
    static bool movimentaCaixaGeral(platform::db::Connection *conexao = nullptr);
    // Opens a movement of the register with the amount, by the employee, with its general-cash postings when
    // the store posts them, in one transaction that locks the register row and looks for an open movement
    // again inside it (two stations opening one register at once get one movement). False, after its
    // message, when the register is already open or nothing could be written.
    static bool aberturaCaixa(int AIdCaixa, platform::Currency AValorAbertura, int AIdFuncionario,
                              platform::db::Connection *conexao = nullptr);
    // The two general-cash postings of a bleed, supply or opening (cash account CTA_CAIXA and its counterpart
    // SANGRIA_SUPRIMENTO, or CTA_CAIXA again) into the caller's transaction when given, else both in one
    // transaction of their own. False, after its message, when an account is missing or a posting was
    // refused (nothing of the pair then stays in a transaction of their own).
    static bool lancarCaixaMovDiario(TTipoLancamento ATipoLancamento, int AIdPdv, platform::Currency AValor,
                                     platform::db::Connection *conexao = nullptr,
                                     platform::db::Transaction *transacao = nullptr);
};

// The register number as shown: three digits with leading zeros, the last three of longer numbers.
QString NumeroCaixa(int iIDPdv);

// The register's open movement as CaixaAberto finds it, read in `transacao` (ValorAberturaCaixa untouched).
int MovimentoAberto(platform::db::Connection &conexao, int iIDPdv, platform::db::Transaction *transacao);
// A chart-of-accounts parameter (CTA_CAIXA, CTA_VENDA_MERC, …) as a number: empty or not a number reads as 0.
int ContaParametroCaixa(platform::db::Connection &conexao, const QString &chave);
// The account the general cash book moves a register's change fund, supplies and bleeds against:
// SANGRIA_SUPRIMENTO, or CTA_CAIXA when that is 0; 0 when both are.
int ContaContrapartidaCaixaGeral(platform::db::Connection &conexao);
// The database server's time of day as "HH:nn", read in `transacao` when given.
QString HoraServidor(platform::db::Connection &conexao, platform::db::Transaction *transacao = nullptr);

} // namespace tavil::pos
