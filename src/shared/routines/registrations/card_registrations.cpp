/*
 * Turns card descriptions into ids and builds the pick lists of administrators and brands. The
 * lists are in-memory datasets: stored rows come first, then fixed defaults that have no id. The
 * id functions share one pattern: search by exact description, and when nothing matches draw a key
 * from the table's generator and insert a row. Search and insert must treat an empty description
 * alike, as null, or a row just inserted would not be found by the next call.
 */
#include "shared/routines/registrations/card_registrations.h"

#include <algorithm>
#include <exception>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/registrations/registration_lookups.h"

namespace tavil::shared {

using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

// The list of one card table: its rows with a description, in capitals, then each default that no
// listed description starts with (compared with the capitals, case-sensitively).
struct Padrao
{
    // The prefix is what gets searched for and the description is what gets added. A stored
    // "Mastercard Gold" is listed as "MASTERCARD GOLD", which starts with "MASTER", so the default
    // "MASTERCARD" is not added beside it.
    const char *prefixo;
    const char *descricao;
};

// Taking the array by reference lets the compiler deduce N, so the loop over the defaults needs no
// separate count.
template <std::size_t N>
std::unique_ptr<ClientDataSet> criaLista(const QString &tabela, const QString &campoId,
                                         const Padrao (&padroes)[N])
{
    auto lista = std::make_unique<ClientDataSet>();
    lista->addField(campoId, platform::ftInteger);
    lista->addField(QStringLiteral("DESCRICAO"), platform::ftString, 50).setRequired(true);
    lista->createDataSet();

    // Collects each appended description, so the check of the defaults can compare texts without
    // moving the dataset's cursor.
    QStringList descricoes;
    auto acrescenta = [&](const QVariant &id, const QString &descricao) {
        lista->append();
        lista->fieldByName(campoId).setValue(id);
        lista->fieldByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
        lista->post();
        descricoes << descricao;
    };

    auto query = NovaQuery();
    query->setTransaction(TransacaoLeitura);
    // When the query cannot be opened the loop is skipped and the list holds the defaults alone;
    // the caller still gets a usable dataset.
    if (AbreConsulta(*query, QStringLiteral("select %1, DESCRICAO from %2").arg(campoId, tabela), false)) {
        for (; !query->eof(); query->next()) {
            const QString descricao = query->field(1).asString();
            // Rows with a blank description are skipped, since DESCRICAO is a required field of
            // the list. The others are put in capitals because the prefixes are in capitals and
            // startsWith is case-sensitive here.
            if (!descricao.trimmed().isEmpty())
                acrescenta(query->field(0).asInteger(), descricao.toUpper());
        }
        query->close();
    }
    for (const Padrao &padrao : padroes) {
        const QString prefixo = QString::fromLatin1(padrao.prefixo);
        const bool listado = std::any_of(descricoes.cbegin(), descricoes.cend(),
                                         [&prefixo](const QString &d) { return d.startsWith(prefixo); });
        // The invalid QVariant leaves the id null, which tells a default from a stored row.
        if (!listado)
            acrescenta(QVariant(), QString::fromLatin1(padrao.descricao));
    }
    // Sorting is set after the defaults are appended, so they take their alphabetical place among
    // the stored rows; first() then puts the cursor on the top row of that order.
    lista->setIndexFieldNames(QStringLiteral("DESCRICAO"));
    lista->first();
    return lista;
}

// The id of the row with exactly this description (DESCRICAO null for an empty one); 0 when none.
int idPelaDescricao(const QString &tabela, const QString &campoId, const QString &descricao)
{
    auto query = NovaQuery();
    query->setTransaction(TransacaoLeitura);
    const bool vazia = descricao.isEmpty();
    // In SQL "= null" is never true, so an empty description needs "is null" and has no parameter
    // to bind. The cast gives the parameter a width of its own, so a text longer than the column
    // simply compares as different.
    const QString sql =
        QStringLiteral("select %1 from %2 where DESCRICAO %3")
            .arg(campoId, tabela,
                 vazia ? QStringLiteral("is null") : QStringLiteral("= cast(:DESCRICAO as varchar(1000))"));
    if (!AbreConsulta(*query, sql, false, [&](Query &q) {
            if (!vazia)
                q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        }))
        return 0;
    return query->eof() ? 0 : int(query->field(0).asInteger());
}

// Stores an empty description as null, matching the "is null" search in idPelaDescricao. Bound as
// an empty text, the row would be missed by the next search and inserted again.
void vinculaDescricao(Query &insert, const QString &descricao)
{
    if (descricao.isEmpty())
        insert.param(QStringLiteral("DESCRICAO")).setNull();
    else
        insert.param(QStringLiteral("DESCRICAO")).setString(descricao);
}

// Registers a row with a new key from `gerador` and the description; the new key.
int insereDescricao(const QString &tabela, const QString &campoId, const QString &gerador,
                    const QString &descricao)
{
    platform::db::Connection &conexao = ConexaoOuPrincipal(nullptr);
    // The key is drawn before the insert because it is both a column value and the result. A
    // failing insert raises out of here, and the drawn number stays unused.
    const int id = GeraNovoCodigo(conexao, gerador);
    Query insert(
        conexao,
        QStringLiteral("insert into %1 (%2, DESCRICAO) values (:ID, :DESCRICAO)").arg(tabela, campoId));
    insert.param(QStringLiteral("ID")).setInteger(id);
    vinculaDescricao(insert, descricao);
    insert.execute();
    return id;
}

} // namespace

std::unique_ptr<ClientDataSet> CriaListaAdministradoras()
{
    // Prefix and description are equal for all five, so a stored "CIELO S.A." suppresses the
    // default "CIELO", while "GRUPO CIELO" does not, the match being at the start only.
    static constexpr Padrao padroes[] = {{"AMEX", "AMEX"},
                                         {"BANRISUL", "BANRISUL"},
                                         {"CIELO", "CIELO"},
                                         {"REDECARD", "REDECARD"},
                                         {"TECBAN", "TECBAN"}};
    return criaLista(QStringLiteral("TB_CARTAO_ADMINISTRADORA"), QStringLiteral("ID_ADMINISTRADORA"),
                     padroes);
}

std::unique_ptr<ClientDataSet> CriaListaBandeiras()
{
    static constexpr Padrao padroes[] = {
        {"AMERICAN", "AMERICAN EXPRESS"}, {"DINERS", "DINERS"}, {"MASTER", "MASTERCARD"}, {"VISA", "VISA"}};
    return criaLista(QStringLiteral("TB_CARTAO_BANDEIRA"), QStringLiteral("ID_BANDEIRA"), padroes);
}

int RetornaIdAdministradora(const QString &descricao, const QString &cnpj)
{
    const QString tabela = QStringLiteral("TB_CARTAO_ADMINISTRADORA");
    const QString campoId = QStringLiteral("ID_ADMINISTRADORA");
    // An administrator already stored is returned at once: the CNPJ is not looked at and its
    // customer link stays as it is.
    if (const int id = idPelaDescricao(tabela, campoId, descricao); id != 0)
        return id;

    int idCliente = 0;
    if (!cnpj.isEmpty()) {
        idCliente =
            ConsultaTexto(
                QStringLiteral(
                    "select ID_CLIENTE from V_CLIENTES\nwhere CNPJ = cast(:CNPJ as varchar(1000))"),
                [&cnpj](Query &q) { q.param(QStringLiteral("CNPJ")).setString(cnpj); }, TransacaoLeitura)
                .toInt();
        // No matching customer gives an empty text, which toInt turns into 0, so 0 can stand for
        // "none" here and in the insert below.
        if (idCliente == 0) {
            try {
                idCliente = InsereClientePJ(descricao, cnpj);
            } catch (const std::exception &) {
                idCliente = 0; // the administrator is registered without customer
            }
        }
    }

    // This insert is written out instead of going through insereDescricao because it has to fill
    // ID_CLIENTE as well.
    platform::db::Connection &conexao = ConexaoOuPrincipal(nullptr);
    const int id = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CARTAO_ADMINISTRADORA_ID"));
    Query insert(conexao,
                 QStringLiteral("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO, "
                                "ID_CLIENTE) values (:ID_ADMINISTRADORA, :DESCRICAO, :ID_CLIENTE)"));
    insert.param(QStringLiteral("ID_ADMINISTRADORA")).setInteger(id);
    vinculaDescricao(insert, descricao);
    // Without a customer the link is stored as null, not as 0, which would be taken for a customer
    // id.
    if (idCliente > 0)
        insert.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
    else
        insert.param(QStringLiteral("ID_CLIENTE")).setNull();
    insert.execute();
    return id;
}

int RetornaIdBandeira(const QString &descricao)
{
    const QString tabela = QStringLiteral("TB_CARTAO_BANDEIRA");
    const QString campoId = QStringLiteral("ID_BANDEIRA");
    // The comparison is exact and case-sensitivity is left to the column: the text is searched and
    // stored as given, without the capitals that the pick lists show.
    if (const int id = idPelaDescricao(tabela, campoId, descricao); id != 0)
        return id;
    return insereDescricao(tabela, campoId, QStringLiteral("GEN_TB_CARTAO_BANDEIRA_ID"), descricao);
}

int RetornaIdPortador(const QString &descricao)
{
    // Bearer 1 stands for "no description", so a row with a null description is neither searched
    // for nor created here, unlike for administrators and brands.
    if (descricao.isEmpty())
        return 1;
    const QString tabela = QStringLiteral("TB_CONTA_PORTADOR");
    const QString campoId = QStringLiteral("ID_PORTADOR");
    if (const int id = idPelaDescricao(tabela, campoId, descricao); id > 0)
        return id;
    return insereDescricao(tabela, campoId, QStringLiteral("GEN_TB_CONTA_PORTADOR_ID"), descricao);
}

QString DescricaoPortador(int idPortador)
{
    return ConsultaTexto(QStringLiteral("select DESCRICAO from TB_CONTA_PORTADOR where ID_PORTADOR = :ID"),
                         [idPortador](Query &q) { q.param(QStringLiteral("ID")).setInteger(idPortador); });
}

void DescricaoFormaPagamento(const QString &codigo, QString &descricao)
{
    // The order of the two conditions matters: eof is asked only once the query has opened. In the
    // other cases the caller's text survives, so a fallback can be put in it before the call.
    auto query = NovaQuery();
    if (AbreConsulta(
            *query,
            QStringLiteral(
                "select DESCRICAO from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = cast(:CODIGO as varchar(1000))"),
            false, [&codigo](Query &q) { q.param(QStringLiteral("CODIGO")).setString(codigo); }) &&
        !query->eof())
        descricao = query->field(0).asString();
}

} // namespace tavil::shared
