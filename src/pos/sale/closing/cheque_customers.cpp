/*
 * Turns what the cashier types into one query over the active customers and tests whether the
 * first row found is the one meant. BuscaClientesCheque picks the filter from the length and the
 * digits of the text, busca joins it to the shared select, and le runs the query and copies the
 * rows. ClienteCorresponde works on a row already read and doesn't touch the database. Nothing is
 * kept between calls.
 */
#include "pos/sale/closing/cheque_customers.h"

#include "platform/db/query.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::fechamento {

using platform::db::Connection;
using platform::db::Query;

namespace {

// Ends inside the where clause with a blank, so each filter appended must begin with "and" or
// "order by".
const QString kCampos = QStringLiteral("select ID_CLIENTE, NOME, CPF, CNPJ, FONE_COMER, FONE_FAX, FONE_CELUL "
                                       "from V_CLIENTES where STATUS = 'A' ");

std::vector<TClienteCheque> le(Query &q)
{
    std::vector<TClienteCheque> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                     q.field(3).asString().trimmed(), q.field(4).asString().trimmed(),
                     q.field(5).asString().trimmed(), q.field(6).asString().trimmed()});
    return r;
}

// A null valor means the filter has no :V to bind, as in the search for an empty text.
std::vector<TClienteCheque> busca(Connection &conexao, const QString &filtro, const QString &valor)
{
    Query q(conexao, kCampos + filtro);
    if (!valor.isNull())
        q.param(QStringLiteral("V")).setString(valor);
    return le(q);
}

} // namespace

std::vector<TClienteCheque> BuscaClientesCheque(Connection &conexao, const QString &texto)
{
    const QString t = texto.trimmed();
    const QString digitos = shared::ApenasNumeros(t);
    if (t.isEmpty())
        return busca(conexao, QStringLiteral("order by NOME"), QString());
    // The list has one element even when the id isn't found: a customer with id 0, which
    // ClienteCorresponde refuses.
    if (t.size() <= 5 && digitos.size() == t.size())
        return {ClienteChequePorId(conexao, digitos.toInt())};
    // Six digits fit neither the id nor the phone range, so "123456" falls through to the name
    // search. A phone is compared both in display format and as bare digits.
    if (t.size() >= 7 && t.size() <= 10 && digitos.size() == t.size()) {
        const QString fone = shared::FormataTelefoneExibicao(digitos);
        Query q(conexao, kCampos + QStringLiteral("and (FONE_COMER = :V or FONE_FAX = :V or FONE_CELUL = :V or "
                                                  "FONE_COMER = :D or FONE_FAX = :D or FONE_CELUL = :D) "
                                                  "order by NOME"));
        q.param(QStringLiteral("V")).setString(fone);
        q.param(QStringLiteral("D")).setString(digitos);
        return le(q);
    }
    if (digitos.size() == 14 && digitos.size() == t.size())
        return busca(conexao, QStringLiteral("and CNPJ = :V order by NOME"), shared::FormataCnpjCpf(digitos));
    if (digitos.size() == 11 && digitos.size() == t.size())
        return busca(conexao, QStringLiteral("and CPF = :V order by NOME"), shared::FormataCnpjCpf(digitos));
    return busca(conexao, QStringLiteral("and upper(NOME) starting with :V order by NOME"), t.toUpper());
}

std::vector<TClienteCheque> ClientesComNome(Connection &conexao, const QString &texto)
{
    return busca(conexao, QStringLiteral("and upper(NOME) containing :V order by NOME"),
                 texto.trimmed().toUpper());
}

TClienteCheque ClienteChequePorId(Connection &conexao, int id)
{
    Query q(conexao, kCampos + QStringLiteral("and ID_CLIENTE = :I"));
    q.param(QStringLiteral("I")).setInteger(id);
    const auto r = le(q);
    return r.empty() ? TClienteCheque{} : r.front();
}

bool ClienteCorresponde(const TClienteCheque &c, const QString &texto)
{
    const QString t = texto.trimmed();
    if (c.id == 0 || t.isEmpty())
        return false;
    // An empty mask must not equal the blank CPF or CNPJ of a customer without a document, hence
    // the test for empty below.
    const QString mascara = shared::FormataCnpjCpf(shared::ApenasNumeros(t));
    return c.nome.compare(t, Qt::CaseInsensitive) == 0 || QString::number(c.id) == t ||
           (!c.foneComer.isEmpty() && c.foneComer == t) || (!c.foneFax.isEmpty() && c.foneFax == t) ||
           (!mascara.isEmpty() && (mascara == c.cpf || mascara == c.cnpj));
}

} // namespace tavil::pos::fechamento
