#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// "Reenviar boleto" and "Não enviar boleto" of the marked receivables: their boleto rows (TB_CTAREC_BOLETO,
// INV_TRANSMIT "S" transmitted, "N" not yet in a remittance, "R" to be re-sent) changed in ONE transaction.
namespace tavil::backoffice::contas {

enum class TAcaoBoleto { Reenviar, Cancelar };

struct TContaMarcada
{
    int idContaReceber = 0;
    QString documento;
};

struct TResultadoBoletos
{
    bool gravado = false;   // false: a statement failed and nothing was written
    QStringList semBoleto;  // documents without a boleto
    QStringList recusadas;  // documents whose boleto state does not allow the action
};

// The word the messages use: "reenviar" or "cancelar".
QString PalavraAcaoBoleto(TAcaoBoleto acao);

// Re-send: a boleto "S" or "R" becomes "R" ("N" is refused: it was never sent). Cancel: the boleto row of a
// boleto "N" or "R" is deleted ("S" is refused: the bank has it). A receivable without a row is listed as
// such. One failing statement rolls the whole batch back. All values bound.
TResultadoBoletos ReenviaCancelaBoletos(platform::db::Connection &conexao, TAcaoBoleto acao,
                                        const QList<TContaMarcada> &contas);

// The closing message of a batch that was written ("Dados gravados com sucesso." and the lists with their
// reasons).
QString MensagemBoletos(TAcaoBoleto acao, const TResultadoBoletos &resultado);

} // namespace tavil::backoffice::contas
