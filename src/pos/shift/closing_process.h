#pragma once

#include <QString>

#include "platform/core/currency.h"
#include "pos/sale_data/le_vendas_pendentes.h"
#include "pos/shift/totais_fechamento.h"

namespace tavil::platform::db {
class Connection;
}

// The closing of a register movement, in one transaction: the movement is stamped closed first (which
// locks it against a second closing), its amounts are computed inside that transaction, and the result is
// posted to the general cash book in "D"/"C" pairs of equal amount with their links to the movement, with
// the Troco Simples pair when there were deposits and the counts of a blind closing. Any refused or failed
// write leaves nothing. No widgets.
namespace tavil::pos {

// The amounts counted in a blind closing ("DINHEIRO", "CHEQUE", "CARTÃO DE CRÉDITO", "CARTÃO DE DÉBITO",
// "PIX"); only kinds above 0 are stored.
struct TContagemCega
{
    platform::Currency cFechamentoCego, cFechamentoCegoCheque, cFechamentoCegoCartaoCredito,
        cFechamentoCegoCartaoDebito, cFechamentoCegoPIX;
};

// The stored kind of each count, in the order they are stored.
QString EspecieContagem(int indice);
platform::Currency ValorContagem(const TContagemCega &contagem, int indice);
inline constexpr int kEspeciesContagem = 5;

enum class TResultadoFechamento { Fechado, JaEncerrado, Falhou };

struct TFechamentoGravado
{
    TResultadoFechamento resultado = TResultadoFechamento::Falhou;
    int movimento = 0;
    // The amounts as posted (computed inside the closing's transaction).
    TTotaisFechamento totais;
};

// The history of the closing's postings: "Fechamento do CAIXA nº 001 - " and the first 30 characters of
// the employee's name.
QString HistoricoFechamento(int iCaixa, const QString &nomeFuncionario);

// Closes the register's open movement by the employee. JaEncerrado when it has none (another station closed
// it); Falhou when a write failed or a posting was refused (the refusal's own message was shown; the caller
// says "Não foi possível gravar os dados."). Committed when it answers Fechado.
TFechamentoGravado GravaFechamento(platform::db::Connection &conexao, int iCaixa, int idFuncionario,
                                   const QString &nomeFuncionario, const TOpcoesFechamento &opcoes,
                                   const TContagemCega &contagem = {});

// Today's NFC-e of the configured environment (NFCE_AMBIENTE) still pending (NFCePendentesDoDia).
TNFCePendentes ContaNFCePendentes(platform::db::Connection &conexao);
// The question asked before a closing when there are pending NFC-e.
QString PerguntaNFCePendentes(const TNFCePendentes &pendentes);
// The confirmation asked before a closing.
QString PerguntaConfirmaFechamento(int iCaixa);

} // namespace tavil::pos
