/*
 * Turns one typed text into a customer search: classifies it, builds a single select over active
 * customers with a condition for that class, and reads the rows. CriterioBuscaCliente decides from
 * the text alone, without the database. BuscaClientesFiltro appends the condition and queues name
 * and value pairs, which are bound only once the statement is complete; the code is bound apart,
 * as an integer. At the end the first row is compared with the text to tell whether the search is
 * settled.
 */
#include "issuer/list/busca_cliente_nfe.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

namespace {

bool temLetra(const QString &t)
{
    for (const QChar c : t)
        if (c.isLetter())
            return true;
    return false;
}

// The ways a stored phone may be written: as the display layout groups it, or its digits alone.
QStringList formasTelefone(const QString &digitos)
{
    QStringList r{shared::FormataTelefoneExibicao(digitos), digitos};
    r.removeDuplicates();
    return r;
}

} // namespace

bool TemAspas(const QString &texto)
{
    return texto.contains(QLatin1Char('"')) || texto.contains(QLatin1Char('\''));
}

// The tests run in order and the first match wins: "1234" is a code, ten bare digits are a phone,
// 11 digits with or without punctuation are a CPF, and what fits none is searched as a name.
TCriterioBuscaCliente CriterioBuscaCliente(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return TCriterioBuscaCliente::Nenhum;
    const QString d = shared::ApenasNumeros(t);
    // The 8 characters include punctuation. "12a" has a letter and "12 34" a blank, so both fall
    // through to the name search.
    if (!temLetra(t) && d.size() >= 1 && d.size() <= 8 && t.size() <= 8 && !t.contains(QLatin1Char(' ')))
        return TCriterioBuscaCliente::Codigo;
    // Digits and whole text must both be 9 or 10 long, so a 9-digit phone leaves room for one
    // separator.
    if ((d.size() == 9 || d.size() == 10) && (t.size() == 9 || t.size() == 10))
        return TCriterioBuscaCliente::Telefone;
    if (d.size() == 14)
        return TCriterioBuscaCliente::CNPJ;
    if (d.size() == 11)
        return TCriterioBuscaCliente::CPF;
    return TCriterioBuscaCliente::Nome;
}

TResultadoBuscaCliente BuscaClientesFiltro(platform::db::Connection &conexao, const QString &texto,
                                           TModoBuscaCliente modo, bool nomeFantasia)
{
    TResultadoBuscaCliente r;
    r.textoEdit = texto;
    r.criterio = CriterioBuscaCliente(texto);
    if (r.criterio == TCriterioBuscaCliente::Nenhum)
        return r;
    const QString coluna = nomeFantasia ? QStringLiteral("NOME_FANTA") : QStringLiteral("NOME");
    const QString d = shared::ApenasNumeros(texto);
    // A null operand makes a whole SQL concatenation null, hence the coalesce on the optional
    // parts; the comma and the parentheses appear only when the number or the area code is filled.
    // The reads below go by position and depend on this column order.
    QString sql = QStringLiteral(
        "select VCL.ID_CLIENTE, VCL.NOME, VCL.NOME_FANTA, VCL.CPF, VCL.CNPJ, VCL.FONE_COMER, VCL.FONE_FAX, "
        "VCL.FONE_CELUL, trim(coalesce(VCL.END_TIPO, '') || ' ' || coalesce(VCL.END_LOGRAD, '') || "
        "iif(coalesce(trim(VCL.END_NUMERO), '') <> '', ', ' || trim(VCL.END_NUMERO), '') || ' ' || "
        "coalesce(VCL.END_COMPLE, '')) as END_LOGRAD, "
        "trim(iif(coalesce(trim(VCL.DDD_COMER), '') <> '', '(' || trim(VCL.DDD_COMER) || ') ', '') || "
        "coalesce(VCL.FONE_COMER, '')) as FONE_COMER_COMPLETO "
        "from V_CLIENTES VCL where VCL.STATUS = 'A'");
    // Parameter names with their values; the size of this list also numbers the next parameter,
    // which keeps the names unique.
    QList<QPair<QString, QString>> valores;
    switch (r.criterio) {
    case TCriterioBuscaCliente::Codigo: {
        sql += QStringLiteral(" and (VCL.ID_CLIENTE = :ID)");
        r.textoEdit = d;
        break;
    }
    case TCriterioBuscaCliente::Telefone: {
        QStringList alternativas;
        const QStringList formas = formasTelefone(d);
        for (const char *col : {"FONE_COMER", "FONE_FAX", "FONE_CELUL"})
            for (int i = 0; i < formas.size(); ++i) {
                const QString nome = QStringLiteral("F%1").arg(valores.size());
                alternativas << QStringLiteral("(VCL.%1 = :%2)").arg(QLatin1String(col), nome);
                valores.append({nome, formas[i]});
            }
        // a 10-digit text is also the area code and the 8-digit number kept apart
        if (d.size() == 10) {
            // "1133224455" splits into DDD "11" and number "33224455"; the one DDD parameter
            // serves the three column pairs.
            const QStringList numero = formasTelefone(d.mid(2));
            valores.append({QStringLiteral("DDD"), d.left(2)});
            for (const auto &[ddd, col] :
                 {std::pair{"DDD_COMER", "FONE_COMER"}, std::pair{"DDD_FAX", "FONE_FAX"},
                  std::pair{"DDD_CELUL", "FONE_CELUL"}})
                for (const QString &forma : numero) {
                    // DDD takes a place in the list too: with two forms per phone the whole number
                    // uses F0 to F5, DDD is at index 6 and this loop starts at F7.
                    const QString nome = QStringLiteral("F%1").arg(valores.size());
                    alternativas << QStringLiteral("(trim(VCL.%1) = :DDD and VCL.%2 = :%3)")
                                        .arg(QLatin1String(ddd), QLatin1String(col), nome);
                    valores.append({nome, forma});
                }
        }
        // The outer parentheses hold the alternatives together; without them the or would escape
        // the STATUS = 'A' condition, since and binds tighter.
        sql += QStringLiteral(" and (%1)").arg(alternativas.join(QStringLiteral(" or ")));
        break;
    }
    case TCriterioBuscaCliente::CNPJ:
        sql += QStringLiteral(" and (VCL.CNPJ = :DOC)");
        // The formatted text is what gets compared, so the column has to hold the document in that
        // same layout, however the user typed it.
        valores.append({QStringLiteral("DOC"), shared::FormataCnpjCpf(d)});
        break;
    case TCriterioBuscaCliente::CPF:
        sql += QStringLiteral(" and (VCL.CPF = :DOC)");
        valores.append({QStringLiteral("DOC"), shared::FormataCnpjCpf(d)});
        break;
    case TCriterioBuscaCliente::Nome: {
        const QString t = texto.trimmed().toUpper();
        const QString col = QStringLiteral("upper(VCL.%1) collate UNICODE_CI_AI").arg(coluna);
        if (modo == TModoBuscaCliente::CampoInteiro) {
            sql += QStringLiteral(" and (%1 = :N0)").arg(col);
            valores.append({QStringLiteral("N0"), t});
        } else if (modo == TModoBuscaCliente::ComecandoCom) {
            sql += QStringLiteral(" and (%1 starting with :N0)").arg(col);
            valores.append({QStringLiteral("N0"), t});
        } else {
            // Each word must occur somewhere in the name, in any order: "silva ana" binds N0 =
            // SILVA and N1 = ANA, joined by and. Repeated blanks yield no empty word.
            QStringList partes;
            for (const QString &palavra : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString nome = QStringLiteral("N%1").arg(valores.size());
                partes << QStringLiteral("(%1 containing :%2)").arg(col, nome);
                valores.append({nome, palavra});
            }
            sql += QStringLiteral(" and (%1)").arg(partes.join(QStringLiteral(" and ")));
        }
        break;
    }
    case TCriterioBuscaCliente::Nenhum:
        break;
    }
    sql += QStringLiteral(" order by VCL.%1").arg(coluna);

    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao, sql, &t);
    if (r.criterio == TCriterioBuscaCliente::Codigo)
        q.param(QStringLiteral("ID")).setInteger(d.toLongLong());
    for (const auto &[nome, valor] : valores)
        q.param(nome).setString(valor);
    for (q.open(); !q.eof(); q.next()) {
        TClienteBusca c;
        c.idCliente = q.field(0).asInteger();
        c.nome = q.field(1).asString();
        c.nomeFantasia = q.field(2).asString();
        c.cpf = q.field(3).asString();
        c.cnpj = q.field(4).asString();
        c.foneComercial = q.field(5).asString();
        c.foneFax = q.field(6).asString();
        c.foneCelular = q.field(7).asString();
        c.endereco = q.field(8).asString();
        c.foneComercialCompleto = q.field(9).asString();
        r.clientes.append(c);
    }
    if (!r.clientes.isEmpty()) {
        const TClienteBusca &p = r.clientes.first();
        // After a code search textoEdit holds only the digits, so it can equal the id. Blank
        // phones and documents of the row are left out of the comparison.
        const QString e = r.textoEdit.trimmed();
        const bool igual = e == p.nome || e == QString::number(p.idCliente) ||
                           (!p.foneComercial.isEmpty() && e == p.foneComercial) ||
                           (!p.foneFax.isEmpty() && e == p.foneFax) ||
                           (!p.cpf.trimmed().isEmpty() && shared::FormataCnpjCpf(e) == p.cpf) ||
                           (!p.cnpj.trimmed().isEmpty() && shared::FormataCnpjCpf(e) == p.cnpj);
        r.unicoExato = igual && r.clientes.size() == 1;
    }
    return r;
}

} // namespace tavil::issuer
