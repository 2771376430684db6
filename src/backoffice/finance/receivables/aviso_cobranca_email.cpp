/*
 * Reads and stores the company's collection texts and turns a list of receivables into one e-mail
 * per customer. The list is meant to pass through OrdenaContasAviso first, because
 * MontaEmailsAviso closes a message whenever the customer changes between neighbouring rows.
 * Updated amounts and PDF files come from functions supplied by the caller, called once for each
 * row. The messages are only built and returned here, not sent.
 */
#include "backoffice/finance/receivables/aviso_cobranca_email.h"

#include <algorithm>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/messaging/collection_texts.h"
#include "shared/routines/messaging/email_lists.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/rtf_text.h"

namespace tavil::backoffice::cobranca {

using platform::db::Query;

// Without a company row the three texts come back empty, which the caller cannot tell from texts
// stored empty.
TTextosCobranca LeTextosCobranca(platform::db::Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select first 1 TEXTO_COBRANCA, TEXTO_COBRANCA_RODAPE, TEXTO_COBRANCA_ASSUNTO "
                           "from TB_EMITENTE"));
    q.open();
    TTextosCobranca t;
    if (q.eof())
        return t;
    t.texto = q.field(0).asString();
    // The trimmed copy serves only the test, so leading blanks do not hide an RTF value. Text
    // without that prefix is passed on unchanged.
    if (t.texto.trimmed().startsWith(QLatin1String("{\\rtf")))
        t.texto = shared::LeTextoCampoRTF(t.texto, false);
    t.rodape = q.field(1).asString();
    t.assunto = q.field(2).asString();
    return t;
}

void GravaTextosCobranca(platform::db::Connection &conexao, const TTextosCobranca &textos)
{
    // The update runs inside this transaction and becomes permanent only with the commit, so the
    // three texts change together.
    platform::db::Transaction t(conexao);
    Query q(conexao,
            QStringLiteral("update TB_EMITENTE set TEXTO_COBRANCA = :TEXTO, TEXTO_COBRANCA_RODAPE = :RODAPE, "
                           "TEXTO_COBRANCA_ASSUNTO = :ASSUNTO"),
            &t);
    q.param(QStringLiteral("TEXTO")).setString(textos.texto);
    q.param(QStringLiteral("RODAPE")).setString(textos.rodape);
    q.param(QStringLiteral("ASSUNTO")).setString(textos.assunto);
    q.execute();
    t.commit();
}

QString AssinaturaEmitente(platform::db::Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select first 1 NOME_FANTA, DDD_COMER, FONE_COMER, DDD_FAX, FONE_FAX, CIDADE, "
                           "UF, EMAIL_CONT from V_EMITENTE"));
    q.open();
    if (q.eof())
        return {};
    // Reads a column by its position in the select above, so reordering the columns means
    // renumbering every t(n) below.
    auto t = [&q](int i) { return q.field(i).asString().trimmed(); };
    QString fone = QStringLiteral("Fone/Fax: ") + t(1) + QLatin1Char(' ') + t(2);
    // The fax number decides for the whole fax part: without it the area code and the slash are
    // left out too.
    if (!t(4).isEmpty())
        fone += QStringLiteral(" / ") + t(3) + QLatin1Char(' ') + t(4);
    return QStringList{t(0), fone, t(5) + QLatin1Char('-') + t(6), t(7)}.join(QLatin1Char('\n'));
}

QList<TContaAviso> OrdenaContasAviso(QList<TContaAviso> contas)
{
    // Removing before sorting also keeps out negative ids, not only 0.
    contas.erase(
        std::remove_if(contas.begin(), contas.end(), [](const TContaAviso &c) { return c.idCliente <= 0; }),
        contas.end());
    // A stable sort keeps rows with equal names in the order they had in the list, so a customer's
    // receivables appear in the message as the user saw them. The comparison is QString's own,
    // which is case-sensitive.
    std::stable_sort(contas.begin(), contas.end(),
                     [](const TContaAviso &a, const TContaAviso &b) { return a.nome < b.nome; });
    return contas;
}

QString LinhaAviso(const TContaAviso &c, platform::Currency atualizado, const QDateTime &agora)
{
    // Original and updated amounts are both passed on, the updated one first, so the closing text
    // can compare them. Each receivable ends with a CR, which lets MontaEmailsAviso append the
    // blocks without a separator.
    return QStringLiteral("Documento: ") + c.documento + QLatin1Char(' ') + c.historico +
           QStringLiteral(" Vencimento: ") + c.vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" - ") + shared::FormataMoeda(true, c.valor) + QStringLiteral(" - ") + c.portador +
           QStringLiteral(".\r") + shared::TextoValorAtualizado(c.vencimento, atualizado, c.valor, agora) +
           QLatin1Char('\r');
}

QList<TEmailAviso> MontaEmailsAviso(platform::db::Connection &conexao, const QList<TContaAviso> &contas,
                                    const QString &introducao, const QString &rodape,
                                    const TValorAtualizadoAviso &atualizado, const TPDFsAviso &pdfs,
                                    const QDateTime &agora)
{
    QList<TEmailAviso> emails;
    QString linhas;
    QStringList anexos;
    for (int i = 0; i < contas.size(); ++i) {
        const TContaAviso &c = contas.at(i);
        linhas += LinhaAviso(c, atualizado(c), agora);
        anexos += pdfs(c);
        // Looks ahead instead of back, so the last row closes its message without extra code after
        // the loop. Customers 7, 7, 9 give two messages: row 0 continues, row 1 closes customer 7
        // and row 2 closes customer 9. The size test must come first, as at(i + 1) is out of range
        // on the last row.
        if (i + 1 < contas.size() && contas.at(i + 1).idCliente == c.idCliente)
            continue;
        TEmailAviso e;
        e.idCliente = c.idCliente;
        e.enderecos = c.email;
        // Works on `enderecos` in place, so the row's own address has to be set before this call.
        shared::EmailsCliente(e.enderecos, conexao, false, c.idCliente);
        e.corpo = QStringLiteral("A/C ") + c.nome + QStringLiteral("\n\n\n") + introducao +
                  QStringLiteral("\n\n") + linhas + QStringLiteral("\n\r") + rodape;
        e.anexos = anexos;
        emails.append(e);
        // Both collectors start again for the next customer; without this his message would carry
        // the lines and PDFs of the previous one.
        linhas.clear();
        anexos.clear();
    }
    return emails;
}

} // namespace tavil::backoffice::cobranca
