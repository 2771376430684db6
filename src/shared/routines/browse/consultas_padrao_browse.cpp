/*
 * Reads an employee's grid settings for a module and builds the query that fetches one record by
 * its key. LeParametrosGradeModulo lets database errors through, while FonteGrade reports them and
 * answers as if nothing were stored, so a grid can still open without its saved font.
 */
#include "shared/routines/browse/consultas_padrao_browse.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/sql_names.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::shared {

std::optional<TParametrosGradeModulo> LeParametrosGradeModulo(platform::db::Connection &conexao, int modulo,
                                                              int idFuncionario)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("select FONTE_NOME, FONTE_TAMANHO, FONTE_ESTILO, FONTE_COR, COR_LISTRA, DETALHES, "
                       "FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = :M and "
                       "ID_FUNCIONARIO = :F"));
    q.param(QStringLiteral("M")).setInteger(modulo);
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.open();
    if (q.eof())
        return std::nullopt;
    // Keeps null apart from 0, which is a real value for a colour.
    const auto numero = [&](int i) {
        return q.field(i).isNull() ? std::nullopt : std::optional<int>(int(q.field(i).asInteger()));
    };
    TParametrosGradeModulo p;
    p.fonteNome = q.field(0).asString().trimmed();
    p.fonteTamanho = numero(1);
    p.fonteEstilo = q.field(2).asString().trimmed();
    p.fonteCor = numero(3);
    p.corListra = numero(4);
    // Only "S" turns it on; any other text counts as no.
    p.detalhes = q.field(5).asString().trimmed() == QLatin1String("S");
    p.filtroInicial = numero(6);
    return p;
}

std::optional<TFonteGradeModulo> TConsultasPadraoBrowse::FonteGrade(int modulo, int idFuncionario) const
{
    std::optional<TParametrosGradeModulo> lidos;
    try {
        lidos = LeParametrosGradeModulo(ConexaoOuPrincipal(m_conexao), modulo, idFuncionario);
    } catch (const platform::db::DbError &erro) {
        RelataErroBanco(QStringLiteral("TConsultasPadraoBrowse.FonteGrade"), erro, m_conexao);
    }
    // Reached both without a stored row and after a reported error; the caller cannot tell them
    // apart.
    if (!lidos)
        return std::nullopt;
    TFonteGradeModulo fonte;
    fonte.nome = lidos->fonteNome;
    // An unset size becomes 0, whereas the colour stays optional.
    fonte.tamanho = lidos->fonteTamanho.value_or(0);
    fonte.estilo = lidos->fonteEstilo.toUpper();
    fonte.cor = lidos->fonteCor;
    return fonte;
}

QString TConsultasPadraoBrowse::SqlRegistroPorChave(const QString &tabela, const QStringList &chave)
{
    QStringList condicoes;
    // Each parameter is named after its column, so the caller binds by column name. Table T with
    // key A, B gives "select * from T where A = :A and B = :B", if NomeSql leaves the names as
    // they are.
    for (const QString &k : chave)
        condicoes << NomeSql(k) + QStringLiteral(" = :") + k;
    return QStringLiteral("select * from ") + NomeSql(tabela) + QStringLiteral(" where ") +
           condicoes.join(QStringLiteral(" and "));
}

} // namespace tavil::shared
