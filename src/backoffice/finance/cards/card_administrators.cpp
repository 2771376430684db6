/*
 * Looks up the customer that stands for a card administrator, checks the administrator's data and
 * writes it to TB_CARTAO_ADMINISTRADORA. The customer queries share one row reader and take the
 * search text or id as a bound parameter. The duplicate, CNPJ and linked-row checks only answer or
 * supply a text; GravaAdministradora runs none of them, so its caller must do so before saving.
 * Nothing is kept between calls.
 */
#include "backoffice/finance/cards/card_administrators.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::Query;

namespace {

// An empty text needs its own test, since the loop would accept it. Only ASCII 0 to 9 pass, so
// digits of other scripts send the search to the name branch.
bool somenteDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString apenasDigitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

// Opens the query itself, so parameters must be bound before the call. Each select passed here
// must return ID_CLIENTE, NOME and CPF_CNPJ under these names.
std::vector<TClienteAdministradora> le(Query &q)
{
    std::vector<TClienteAdministradora> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(QStringLiteral("ID_CLIENTE")).asInteger()),
                     q.field(QStringLiteral("NOME")).asString(),
                     q.field(QStringLiteral("CPF_CNPJ")).asString()});
    return r;
}

} // namespace

// The left join keeps administrators with no customer in the list; their NOME comes back null.
QString SqlListaAdministradoras()
{
    return QStringLiteral(
        "select TCA.ID_ADMINISTRADORA as CODIGO, TCA.DESCRICAO, TCA.ID_CLIENTE, TCA.TAXA_CREDITO, "
        "TCA.TAXA_DEBITO, CLI.NOME from TB_CARTAO_ADMINISTRADORA TCA left join TB_CLIENTE CLI ON "
        "CLI.ID_CLIENTE = TCA.ID_CLIENTE order by TCA.DESCRICAO");
}

std::vector<TClienteAdministradora> BuscaClientesAdministradora(Connection &conexao, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (somenteDigitos(t)) {
        std::vector<TClienteAdministradora> r;
        // The length of the trimmed text picks the column: "12345" is read as a customer code,
        // "123456" as a document. At most five digits reach the integer conversion, so it cannot
        // overflow.
        if (t.size() < 6) {
            Query q(conexao, QStringLiteral("select ID_CLIENTE, NOME, CPF_CNPJ from V_CLIENTES where "
                                            "ID_CLIENTE = :CODIGO and STATUS = 'A'"));
            q.param(QStringLiteral("CODIGO")).setInteger(t.toLongLong());
            r = le(q);
        } else {
            Query q(conexao, QStringLiteral("select ID_CLIENTE, NOME, CPF_CNPJ from V_CLIENTES where "
                                            "(CNPJ = :DOCUMENTO or CPF = :DOCUMENTO) and STATUS = 'A' "
                                            "order by NOME"));
            // The columns are compared with the punctuated form, so the bare digits typed must be
            // laid out first.
            q.param(QStringLiteral("DOCUMENTO")).setString(shared::MascaraCnpjCpf(t));
            r = le(q);
        }
        // An empty result does not end the search: "2024" with no active customer of that code
        // goes on to names that start with 2024.
        if (!r.empty())
            return r;
    }
    Query q(conexao, QStringLiteral("select ID_CLIENTE, NOME, CPF_CNPJ from V_CLIENTES where upper(NOME) "
                                    "like :NOME escape '\\' and STATUS = 'A' order by NOME"));
    QString prefixo = t.toUpper();
    // The backslash is doubled first; done last, it would also double the escapes just added for %
    // and _. For example "a_b%" becomes "A\_B\%", and the % appended below is then the only
    // wildcard.
    prefixo.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    q.param(QStringLiteral("NOME")).setString(prefixo + QLatin1Char('%'));
    return le(q);
}

// No STATUS filter here, unlike the search, so an administrator linked to a customer no longer
// active still shows its name.
TClienteAdministradora ClienteAdministradora(Connection &conexao, int idCliente)
{
    Query q(conexao,
            QStringLiteral("select ID_CLIENTE, NOME, CPF_CNPJ from V_CLIENTES where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    const auto r = le(q);
    return r.empty() ? TClienteAdministradora{} : r.front();
}

// Counts digits only, without checking the check digits: "00.000.000/0000-00" gives 14 and passes,
// while a CPF gives 11 and fails.
bool DocumentoEhCnpj(const QString &cpfCnpj)
{
    return apenasDigitos(cpfCnpj).size() == 14;
}

QString MensagemAdministradoraSemCliente()
{
    return QStringLiteral("É necessário vincular um cliente a uma administradora.");
}

QString MensagemAdministradoraDuplicada()
{
    return QStringLiteral("Administradora já cadastrada");
}

QString MensagemAdministradoraClienteSemCnpj()
{
    return QStringLiteral("Para vincular um cliente a uma administradora é necessário que o cliente possua "
                          "CNPJ cadastrado. \r\rSelecione um cliente com CNPJ cadastrado ou ajuste o "
                          "cadastro deste cliente.");
}

// ValidaValorUnico answers whether the value is unique, hence the negation. The id goes along so
// that an administrator being edited does not clash with its own row.
bool AdministradoraDuplicada(Connection &conexao, const QString &descricao, int id)
{
    return !shared::ValidaValorUnico(&conexao, QStringLiteral("TB_CARTAO_ADMINISTRADORA"),
                                     QStringLiteral("DESCRICAO"), descricao, QString::number(id),
                                     QStringLiteral("ID_ADMINISTRADORA"));
}

void GravaAdministradora(Connection &conexao, const TAdministradora &a)
{
    platform::db::Transaction t(conexao);
    const bool novo = a.id == 0;
    Query q(conexao,
            novo
                ? QStringLiteral("insert into TB_CARTAO_ADMINISTRADORA (DESCRICAO, ID_CLIENTE, TAXA_CREDITO, "
                                 "TAXA_DEBITO) values (:DESCRICAO, :ID_CLIENTE, :TAXA_CREDITO, :TAXA_DEBITO)")
                : QStringLiteral("update TB_CARTAO_ADMINISTRADORA set DESCRICAO = :DESCRICAO, TAXA_CREDITO = "
                                 ":TAXA_CREDITO, TAXA_DEBITO = :TAXA_DEBITO, ID_CLIENTE = :ID_CLIENTE where "
                                 "ID_ADMINISTRADORA = :CODIGO"),
            &t);
    q.param(QStringLiteral("DESCRICAO")).setString(a.descricao);
    // No customer is stored as null rather than 0, which matches the left join of the list.
    if (a.idCliente > 0)
        q.param(QStringLiteral("ID_CLIENTE")).setInteger(a.idCliente);
    else
        q.param(QStringLiteral("ID_CLIENTE")).setNull();
    q.param(QStringLiteral("TAXA_CREDITO")).setCurrency(a.taxaCredito);
    q.param(QStringLiteral("TAXA_DEBITO")).setCurrency(a.taxaDebito);
    // CODIGO exists only in the update text, so it is bound only for an existing row.
    if (!novo)
        q.param(QStringLiteral("CODIGO")).setInteger(a.id);
    // If this throws, the commit below is not reached and the exception goes to the caller.
    q.execute();
    t.commit();
}

bool AdministradoraTemLancamentos(int id)
{
    static const std::pair<const char *, const char *> tabelas[] = {
        {"TB_CUPOM_BANDEIRA", "Cupons"}, {"TB_NFCE_BANDEIRA", "NFCe"}, {"TB_VENDA_POS", "Venda POS"}};
    // Stops at the first table with rows, so the order of the array decides which name the user
    // sees.
    for (const auto &[tabela, nome] : tabelas)
        if (shared::TemLancamentos(QString::fromLatin1(tabela), QString::fromLatin1(nome),
                                   QStringLiteral("ID_ADMINISTRADORA"), QString::number(id), true))
            return true;
    return false;
}

} // namespace tavil::backoffice
