#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The WhatsApp collection notice of one receivable or of all of a customer's open receivables: what it
// reads and the text it makes of a template.
namespace tavil::backoffice::contas {

struct TDadosAvisoCobranca
{
    bool modoConta = false; // one receivable (account mode) or all of a customer's without a receipt
    int quantidade = 0;     // receivable rows read
    platform::Currency soma;
    platform::Currency somaAtualizada; // ValorAtualizadoComJuros of each row, summed to the cent
    QString emitente;                  // the trade name, or the legal name when the trade name is blank
    // From the last row read.
    QString cliente;
    QString documento;
    QString historico;
    QString portador;
    QDate vencimento;
    QString fone; // DDD_CELUL followed by FONE_CELUL
};

// Reads the notice's rows: `idCtarec` of 1 or more selects that one receivable (whether received or not);
// otherwise the receivables of `idCliente` that have no receipt row at all, whatever their due date. No row
// gives zero sums and empty texts.
TDadosAvisoCobranca CarregaDadosAviso(platform::db::Connection &conexao, int idCliente, int idCtarec);

// The template with the notice's variables replaced (one pass): <NOME_EMITENTE>, <NOME_CLIENTE>, <VALOR>,
// <VALOR_ATUALIZADO>; in account mode <DOCUMENTO>, <PORTADOR>, <HISTORICO>, <DATA_VENCIMENTO> and
// <MSG_VALOR_ATUALIZADO> of the due date; in customer mode <QTDE_TITULOS> and <MSG_VALOR_ATUALIZADO> of the
// day before `agora` (filled whenever the two sums differ). <NOTA_FISCAL> stays as typed.
QString TextoAvisoCobranca(const QString &modelo, const TDadosAvisoCobranca &dados, const QDateTime &agora);

} // namespace tavil::backoffice::contas
