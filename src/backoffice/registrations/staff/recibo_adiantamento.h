#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::report {
class Report;
}
namespace tavil::platform::db {
class Connection;
}

// The receipt of an employee advance: on the band report engine (an A4 page with the company block) or as
// the text of an 80-column printer.
namespace tavil::backoffice {

struct ReciboAdiantamento
{
    QString funcionario;
    QString historico; // the kind, the history and the reference month
    QString documento; // "Desc. MM/YY"
    platform::Currency valor;
    QDate data;
};

// The A4 receipt "RECIBO DE ADIANTAMENTO" with its data set frxDBDSRecibo and the company block
// frxDBDSEmitente read from V_EMITENTE on `conexao`.
void MontaReciboAdiantamento(platform::report::Report &relatorio, platform::db::Connection &conexao,
                             const ReciboAdiantamento &recibo);

// The same receipt as the lines of an 80-column printer (Windows-1252 text, CR LF, a form feed at the end),
// each line moved right by `margemEsquerda` blanks; `empresa` names who pays.
QByteArray TextoRecibo80Colunas(const ReciboAdiantamento &recibo, const QString &empresa, int margemEsquerda);

// Sends the text to the printer queue (or the output of platform/print); the printer's error in `erro`.
bool ImprimeRecibo80Colunas(const QString &impressora, const QByteArray &texto, QString *erro = nullptr);

} // namespace tavil::backoffice
