/*
 * Answers small questions about customers, suppliers, cities and postal codes, and inserts a
 * minimal company customer. The look-ups without a connection parameter go through AbreConsulta,
 * so a failed query looks like a missing row and gives an empty text. Those that take a connection
 * let the error rise, and the ones returning an optional tell a missing row apart from an empty
 * value. The postal code history is handed on as one text of fixed-width columns, which the
 * filling of the city cuts by position, so the widths and that position must change together.
 */
#include "shared/routines/registrations/registration_lookups.h"

#include <stdexcept>

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

using platform::db::Query;

namespace {

// Binds :ID for the look-ups by key. The id is captured by value, so the returned function stays
// valid after this call ends.
VinculaParametros vinculaId(int id)
{
    return [id](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); };
}

// City ids are compared as the text given (bound); a blank id has no city.
QString colunaDaCidade(const QString &coluna, const QString &idCidade, platform::db::Transaction *transacao)
{
    const QString id = idCidade.trimmed();
    if (id.isEmpty())
        return QString();
    // The conversion serves as a test alone: a text that is no whole number ends here without a
    // query. What gets bound is the trimmed text, not the number.
    bool numero = false;
    id.toLongLong(&numero);
    if (!numero)
        return QString();
    return ConsultaTexto(
        QStringLiteral("select %1 from TB_CIDADE_SIS where ID_CIDADE = cast(:ID as varchar(1000))")
            .arg(coluna),
        [&id](Query &q) { q.param(QStringLiteral("ID")).setString(id); }, transacao);
}

// Cuts or pads to exactly `largura` characters, which keeps the following columns in place: "SP"
// at width 4 becomes "SP" and two blanks, "CAMPINAS" at width 5 becomes "CAMPI".
QString ajusta(const QString &texto, int largura)
{
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

} // namespace

QString NomeCliente(int idCliente)
{
    return ConsultaTexto(QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = :ID"),
                         vinculaId(idCliente));
}

// Unlike the overload above, this one reads on the given connection, lets an error rise, and
// separates an unknown customer (nullopt) from one with an empty name.
std::optional<QString> NomeCliente(platform::db::Connection &conexao, int idCliente)
{
    platform::db::Query q(conexao, QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

QString NomeFornecedor(int idFornecedor)
{
    return ConsultaTexto(QStringLiteral("select NOME from TB_FORNECEDOR where ID_FORNEC = :ID"),
                         vinculaId(idFornecedor));
}

QString CelularCliente(int idCliente)
{
    auto query = NovaQuery();
    if (!AbreConsulta(*query,
                      QStringLiteral("select DDD_CELUL, FONE_CELUL from TB_CLIENTE where ID_CLIENTE = :ID"),
                      false, vinculaId(idCliente)) ||
        query->eof())
        return QString();
    return MontaNumeroCelular(query->field(0).asString(), query->field(1).asString());
}

// Joins area code and number, both trimmed, or gives an empty text when either is blank or the
// number does not begin with 8 or 9. So "11" and "98765" give "1198765", while "11" and "3333"
// give nothing.
QString MontaNumeroCelular(const QString &ddd, const QString &numero)
{
    const QString area = ddd.trimmed();
    const QString fone = numero.trimmed();
    if (area.isEmpty() || fone.isEmpty())
        return QString();
    if (!fone.startsWith(QLatin1Char('8')) && !fone.startsWith(QLatin1Char('9')))
        return QString();
    return area + fone;
}

QString UFDaCidade(const QString &idCidade)
{
    return colunaDaCidade(QStringLiteral("SIGLA_UF"), idCidade, nullptr);
}

QString NomeCidade(const QString &idCidade)
{
    return colunaDaCidade(QStringLiteral("NOME"), idCidade, nullptr);
}

QString UfNomeCidade(const QString &idCidade)
{
    return colunaDaCidade(QStringLiteral("coalesce(SIGLA_UF, '') || coalesce(NOME, '')"), idCidade, nullptr);
}

// Differs from UfNomeCidade, whose name varies just in capitals, by reading inside
// TransacaoLeitura.
QString UFNomeCidade(const QString &idCidade)
{
    return colunaDaCidade(QStringLiteral("coalesce(SIGLA_UF, '') || coalesce(NOME, '')"), idCidade,
                          TransacaoLeitura);
}

QString HistoricoCEP(const QString &cep)
{
    const QString sql = QStringLiteral(
        "select VHC.END_CEP, VHC.END_TIPO, VHC.END_LOGRAD, VHC.END_BAIRRO, VHC.CIDADE, VHC.SIGLA_UF, VHC.DDD "
        "from V_HIST_CEP VHC where VHC.END_CEP = cast(:CEP as varchar(1000)) "
        "order by VHC.END_TIPO desc, VHC.END_LOGRAD desc, VHC.END_BAIRRO desc");
    // The query is handed out through the parameter because the caller still reads its current
    // row. A second call replaces the first query.
    auto consulta = [&sql](const QString &codigo, std::unique_ptr<NamedQuery> &query) {
        query = NovaQuery();
        return AbreConsulta(*query, sql, false,
                            [&codigo](Query &q) { q.param(QStringLiteral("CEP")).setString(codigo); }) &&
               !query->eof();
    };
    // The tail shared by both answers: 30 characters of city, 2 of state and 2 of area code, 34 in
    // all.
    auto fimDaCidade = [](const Query &q) {
        return ajusta(q.field("CIDADE").asString(), 30) + ajusta(q.field("SIGLA_UF").asString(), 2) +
               ajusta(q.field("DDD").asString(), 2);
    };

    std::unique_ptr<NamedQuery> query;
    // The street part takes 15 + 35 + 35 = 85 characters, so the city begins after them and the
    // whole answer has 119.
    if (consulta(cep, query)) {
        return ajusta(query->field("END_TIPO").asString(), 15) +
               ajusta(query->field("END_LOGRAD").asString(), 35) +
               ajusta(query->field("END_BAIRRO").asString(), 35) + fimDaCidade(*query);
    }
    // Without a row for the full code, the general code of its first five digits is tried:
    // "12345-678" becomes "12345-000". Blanks replace the street part, so that the city begins at
    // the position callers cut from.
    if (consulta(cep.left(5) + QStringLiteral("-000"), query))
        return QString(kInicioCidadeHistoricoCEP, QLatin1Char(' ')) + fimDaCidade(*query);
    return QString();
}

void PreencheCidadePeloCEP(const QString &cep, platform::dataset::ClientDataSet &cadastro)
{
    using platform::dataset::DataSetState;
    // This comes before the checks, so the dataset is left in edit state even when nothing is
    // filled in.
    if (cadastro.state() != DataSetState::Edit && cadastro.state() != DataSetState::Insert)
        cadastro.edit();
    const QString mostrado = cadastro.fieldByName(QStringLiteral("END_CEP")).asString();
    // The code shown in the record decides whether to go on, while the `cep` parameter is what
    // gets looked up. A general code, ending in "000", leaves the city untouched.
    if (mostrado.trimmed().isEmpty() || mostrado.endsWith(QLatin1String("000")))
        return;
    const QString resposta = HistoricoCEP(cep);
    if (resposta.isEmpty())
        return;
    cadastro.fieldByName(QStringLiteral("ID_CIDADE")).setAsString(resposta.mid(kInicioCidadeHistoricoCEP, 7));
}

int InsereClientePJ(const QString &nome, const QString &cnpj, platform::db::Connection *conexaoDada)
{
    platform::db::Connection &conexao = ConexaoOuPrincipal(conexaoDada);
    const int id = GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_CLIENTE_ID"));
    // Both inserts share this transaction, so a customer is not left behind without its TB_CLI_PJ
    // row.
    platform::db::Transaction transacao(conexao);
    Query cliente(
        conexao,
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_PAIS) values (:ID, :NOME, 1058)"),
        &transacao);
    cliente.param(QStringLiteral("ID")).setInteger(id);
    cliente.param(QStringLiteral("NOME")).setString(nome);
    cliente.execute();
    Query pj(conexao, QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (:ID, :CNPJ)"),
             &transacao);
    pj.param(QStringLiteral("ID")).setInteger(id);
    pj.param(QStringLiteral("CNPJ")).setString(cnpj);
    pj.execute();
    transacao.commit(); // an error before this line rolls the transaction back and rises
    return id;
}

bool ExigeCnpj(const QString &documento)
{
    // Punctuation is ignored and the count of digits decides: 14 gives true, none or more than 14
    // gives false, 11 raises the message for a CPF, and any other count, such as 12, raises "CNPJ
    // inválido.". Callers must therefore expect an exception as well as the two answers.
    const qsizetype digitos = ApenasNumeros(documento).size();
    if (digitos == 14)
        return true;
    if (digitos == 0 || digitos > 14)
        return false;
    if (digitos == 11)
        throw std::runtime_error("Serviço disponível apenas para CNPJ.");
    throw std::runtime_error("CNPJ inválido.");
}

std::vector<std::pair<int, QString>> MunicipiosDaUF(platform::db::Connection &conexao, const QString &uf)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select ID_CIDADE, NOME from TB_CIDADE_SIS where SIGLA_UF = :UF "
                                         "order by NOME"));
    q.param(QStringLiteral("UF")).setString(uf);
    std::vector<std::pair<int, QString>> cidades;
    // The query is opened by the loop's first clause; a state without cities gives an empty list.
    for (q.open(); !q.eof(); q.next())
        cidades.emplace_back(q.field(0).asInteger(), q.field(1).asString());
    return cidades;
}

std::optional<QString> UFDaCidade(platform::db::Connection &conexao, int idCidade)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select SIGLA_UF from TB_CIDADE_SIS where ID_CIDADE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCidade);
    q.open();
    // No row gives nullopt, whereas a city whose state is blank gives an empty text after the
    // trimming.
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

} // namespace tavil::shared
