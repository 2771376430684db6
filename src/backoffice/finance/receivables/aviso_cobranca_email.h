#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The e-mail collection notice without widgets: the company's texts, the signature, and one message per
// customer listing his receivables and carrying their boleto PDFs.
namespace tavil::backoffice::cobranca {

// TB_EMITENTE's texts: the introduction (rich text, stored as Qt rich text; an earlier RTF value is read as
// its plain text), the closing text and the subject.
struct TTextosCobranca
{
    QString texto;
    QString rodape;
    QString assunto;
};
TTextosCobranca LeTextosCobranca(platform::db::Connection &conexao);
// Writes the three texts into every company row.
void GravaTextosCobranca(platform::db::Connection &conexao, const TTextosCobranca &textos);
// The company's signature: trade name, "Fone/Fax: " line, city "-" UF, e-mail (one a line).
QString AssinaturaEmitente(platform::db::Connection &conexao);

// A listed receivable as the notice uses it.
struct TContaAviso
{
    int idCtarec = 0;
    int idCliente = 0;
    QString nome;
    QString documento;
    QString historico;
    QDate vencimento;
    platform::Currency valor;
    QString portador; // DESCRICAO
    QString email;    // EMAIL_CONT
};
// Rows without a customer (ID_CLIENTE 0) left out, the rest ordered by name (stable).
QList<TContaAviso> OrdenaContasAviso(QList<TContaAviso> contas);

// One receivable's lines in the message: "Documento: ... Vencimento: dd/mm/yyyy - R$ ... - <bearer>." CR,
// then the updated-amount text CR.
QString LinhaAviso(const TContaAviso &conta, platform::Currency atualizado, const QDateTime &agora);

struct TEmailAviso
{
    int idCliente = 0;
    QString enderecos;
    QString corpo;
    QStringList anexos;
};
using TValorAtualizadoAviso = std::function<platform::Currency(const TContaAviso &)>;
using TPDFsAviso = std::function<QStringList(const TContaAviso &)>;
// One message per run of rows of the same customer, in the list's order: addresses = the last row's
// EMAIL_CONT then the customer's active other contacts; body = "A/C " + name, three line feeds, the
// introduction's plain text, two line feeds, the customer's lines, LF CR and the closing text.
QList<TEmailAviso> MontaEmailsAviso(platform::db::Connection &conexao, const QList<TContaAviso> &contas,
                                    const QString &introducao, const QString &rodape,
                                    const TValorAtualizadoAviso &atualizado, const TPDFsAviso &pdfs,
                                    const QDateTime &agora = QDateTime::currentDateTime());

} // namespace tavil::backoffice::cobranca
