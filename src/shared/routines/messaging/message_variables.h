#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

// The variables of message templates ("<DOCUMENTO>", "<VALOR>" ...) and their replacement, the one routine
// every sender of collection messages uses.
namespace tavil::shared {

struct TVariavel
{
    QString nome;  // with its angle brackets: "<VALOR>"
    QString valor; // the text put in its place
};
using TVariaveis = QList<TVariavel>;

// Every occurrence of each variable (case-sensitive, as written) replaced by its value in ONE pass over the
// text: an inserted value is never read again, so a customer named "<VALOR>" prints as typed. A variable
// not in the list stays as typed. When a name is listed twice the first value counts.
QString SubstituiVariaveis(const QString &texto, const TVariaveis &variaveis);

// An amount as the messages show it: "R$ #,#0.00" ("R$ 1.234,50").
QString ValorMensagem(platform::Currency valor);
// A date as the messages show it: "dd/mm/yyyy".
QString DataMensagem(const QDate &data);

// What the collection e-mails of a receivable put into their templates.
struct TDadosEmailCobranca
{
    QString documento;
    platform::Currency valor;
    platform::Currency valorAtualizado;
    QDate vencimento;
    QString emitente; // the company's trade name, or its legal name when the trade name is blank
};

// The e-mail senders' variables in their order: <DOCUMENTO>, <VALOR>, <VALOR_ATUALIZADO>,
// <DATA_VENCIMENTO>, <NOME_EMITENTE> (trimmed), <MSG_VENCIDA_VENCENDO> and <MSG_VALOR_ATUALIZADO> of the
// due date at `agora`.
TVariaveis VariaveisEmailCobranca(const TDadosEmailCobranca &dados, const QDateTime &agora);

} // namespace tavil::shared
