/*
 * Parses the ":dt_" date tokens of user-written SQL reports and reads and writes those reports in
 * TB_RELATORIOS. ExtraiParametros is the common scanner: RecusaParametrosRelatorio judges its
 * tokens, and DatasDoRelatorio turns them into captions and names that ParametrosDatas pairs with
 * dates. The database functions share no state; each builds its own Query on the caller's
 * connection.
 */
#include "backoffice/reports/user_sql/user_sql_reports.h"

#include "platform/db/query.h"
#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Letters are judged by Unicode, so an accented name such as ":dt_início" stays one token.
bool CaractereDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

const QString kPrefixoData = QStringLiteral(":dt_");

} // namespace

QStringList ExtraiParametros(const QString &sql)
{
    QStringList tokens;
    // The search resumes right after the colon, not after the token. In "::dt_a" the first colon
    // yields ":" and the second yields ":dt_a".
    for (int i = sql.indexOf(QLatin1Char(':')); i >= 0; i = sql.indexOf(QLatin1Char(':'), i + 1)) {
        int fim = i + 1;
        while (fim < sql.size() && CaractereDeNome(sql[fim]))
            ++fim;
        const QString token = sql.mid(i, fim - i);
        // The comparison is case-sensitive: ":dt_fim" used twice counts once, while ":dt_Fim"
        // beside it is a second parameter.
        if (!tokens.contains(token))
            tokens << token;
    }
    return tokens;
}

QString RecusaParametrosRelatorio(const QStringList &tokens)
{
    // The count is tested before the syntax, so three tokens get this message whatever they look
    // like.
    if (tokens.size() > 2)
        return QStringLiteral("Foi informado %1 parâmetros de data.\r\n").arg(tokens.size()) +
               tokens.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nÉ permitido informar no máximo 2.");
    for (const QString &token : tokens) {
        // Must come before the prefix test, which a bare ":dt_" would pass.
        if (token == kPrefixoData)
            return QStringLiteral("Parâmetro data informado sem identificação.\r\nFavor informar "
                                  ":dt_IDENTIFICAÇÃO.");
        if (!token.startsWith(kPrefixoData))
            return QStringLiteral("Parâmetro data informado com sintaxe incorreta.\r\nFavor informar "
                                  "iniciando com :dt_.");
    }
    return {};
}

TDatasRelatorio DatasDoRelatorio(const QString &sql)
{
    TDatasRelatorio d;
    if (!sql.contains(kPrefixoData))
        return d;
    for (const QString &token : ExtraiParametros(sql)) {
        if (!token.startsWith(kPrefixoData))
            continue;
        // Moves the colon from front to back: ":dt_inicio" becomes "dt_inicio:". The form cuts
        // that last character off again when it names a missing date.
        const QString legenda = token.mid(1) + QLatin1Char(':');
        if (d.quantidade == 0) {
            d.legenda1 = legenda;
            d.token1 = token;
        } else if (d.quantidade == 1) {
            d.legenda2 = legenda;
            d.token2 = token;
        } else {
            // Further date tokens are ignored, so quantidade never exceeds 2.
            break;
        }
        ++d.quantidade;
    }
    return d;
}

// Dates are matched by position: data1 goes to the first token found in the SQL, data2 to the
// second. With quantidade 0 the result is empty and both dates are ignored.
shared::ParametrosFiltro ParametrosDatas(const TDatasRelatorio &datas, const QDate &data1, const QDate &data2)
{
    shared::ParametrosFiltro p;
    if (datas.quantidade >= 1)
        p.append({datas.token1.mid(1), data1});
    if (datas.quantidade >= 2)
        p.append({datas.token2.mid(1), data2});
    return p;
}

bool CaractereProibidoNomeRelatorio(QChar c)
{
    return QStringLiteral("\"*/:<>?\\|").contains(c);
}

std::vector<TRelatorioUsuario> CarregaRelatorios(platform::db::Connection &conexao, const QString &filtro)
{
    Query q(conexao);
    // The constant condition gives the optional filter a "where" to attach its "and" to.
    QString sql = QStringLiteral("select * from tb_relatorios where 1 = 1 ");
    if (!filtro.isEmpty())
        sql += QStringLiteral(" and ativo = :ATIVO");
    q.setSql(sql);
    // Has to follow the same test as the clause above, since the parameter exists only when that
    // clause was added. A non-empty filter other than "1" selects the inactive reports.
    if (!filtro.isEmpty())
        q.param(QStringLiteral("ATIVO")).setInteger(filtro == QLatin1String("1") ? 1 : 0);
    std::vector<TRelatorioUsuario> lista;
    for (q.open(); !q.eof(); q.next()) {
        TRelatorioUsuario r;
        r.codigo = q.field(QStringLiteral("CODIGO")).asInteger();
        r.nome = q.field(QStringLiteral("NOME")).asString();
        r.sql = q.field(QStringLiteral("SQL")).asString();
        r.sqlOriginal = q.field(QStringLiteral("SQLORIGINAL")).asString();
        r.ativo = q.field(QStringLiteral("ATIVO")).asInteger() != 0;
        // A null column leaves the optional empty, which lets the form fall back to its default
        // dates.
        if (!q.field(QStringLiteral("PARAM_DT1")).isNull())
            r.data1 = q.field(QStringLiteral("PARAM_DT1")).asDate();
        if (!q.field(QStringLiteral("PARAM_DT2")).isNull())
            r.data2 = q.field(QStringLiteral("PARAM_DT2")).asDate();
        lista.push_back(std::move(r));
    }
    return lista;
}

int InsereRelatorio(platform::db::Connection &conexao, const QString &nome, const QString &sql)
{
    // The same text goes into SQL and SQLORIGINAL. AlteraRelatorio changes only SQL, so the first
    // version stays available to RestauraRelatorio. The new code is made by the generator and read
    // from the "returning" clause after execute.
    Query q(conexao,
            QStringLiteral("insert into TB_RELATORIOS (CODIGO, NOME, SQL, SQLORIGINAL, ATIVO) "
                           "values (next value for GEN_TB_RELATORIOS_ID, :NOME, :SQL, :SQLORIGINAL, 1) "
                           "returning CODIGO"));
    q.param(QStringLiteral("NOME")).setString(nome);
    q.param(QStringLiteral("SQL")).setTextBlob(sql);
    q.param(QStringLiteral("SQLORIGINAL")).setTextBlob(sql);
    q.execute();
    return q.field(QStringLiteral("CODIGO")).asInteger();
}

void AlteraRelatorio(platform::db::Connection &conexao, int codigo, const QString &nome, const QString &sql,
                     bool ativo)
{
    Query q(conexao, QStringLiteral(" update TB_RELATORIOS  set NOME = :NOME,  SQL = :SQL,  ATIVO = :ATIVO  "
                                    "where CODIGO = :CODIGO "));
    q.param(QStringLiteral("NOME")).setString(nome);
    q.param(QStringLiteral("SQL")).setTextBlob(sql);
    q.param(QStringLiteral("ATIVO")).setInteger(ativo ? 1 : 0);
    q.param(QStringLiteral("CODIGO")).setInteger(codigo);
    q.execute();
}

void RestauraRelatorio(platform::db::Connection &conexao, int codigo)
{
    Query q(conexao, QStringLiteral(" update TB_RELATORIOS  set SQL = SQLORIGINAL  where CODIGO = :CODIGO "));
    q.param(QStringLiteral("CODIGO")).setInteger(codigo);
    q.execute();
}

void GravaDatasRelatorio(platform::db::Connection &conexao, int codigo, const std::optional<QDate> &data1,
                         const std::optional<QDate> &data2)
{
    // Both columns are assigned on each call, and a missing date is passed as an invalid QDate.
    Query q(conexao, QStringLiteral("update TB_RELATORIOS set PARAM_DT1 = :PARAM_DT1, PARAM_DT2 = :PARAM_DT2 "
                                    "where codigo = :codigo"));
    q.param(QStringLiteral("PARAM_DT1")).setDate(data1.value_or(QDate()));
    q.param(QStringLiteral("PARAM_DT2")).setDate(data2.value_or(QDate()));
    q.param(QStringLiteral("codigo")).setInteger(codigo);
    q.execute();
}

void DescartaColunasGerador(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("delete from TB_FUNC_MOD_COLUNA_SIS where ID_MODULO = :ID_MODULO"));
    q.param(QStringLiteral("ID_MODULO")).setInteger(kModuloGeradorRelatorios);
    q.execute();
}

bool PodeUsarGeradorRelatorios(int idFuncionario)
{
    // Tests for equality with full access, so a partial right to the module is not enough.
    return shared::PermissoesFuncionarioModulo(idFuncionario, kModuloGeradorRelatorios) ==
           QLatin1String(shared::kAcessoCompleto);
}

} // namespace tavil::backoffice
