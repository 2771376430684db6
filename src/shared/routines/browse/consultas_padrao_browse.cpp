#include "shared/routines/browse/consultas_padrao_browse.h"

#include "platform/db/query.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/sql_names.h"

namespace tavil::shared {

std::optional<TFonteGradeModulo> TConsultasPadraoBrowse::FonteGrade(int modulo, int idFuncionario) const
{
    auto q = NovaQuery(m_conexao);
    const bool aberta =
        AbreConsulta(*q,
                     QStringLiteral("select * from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = "
                                    ":ID_MODULO and ID_FUNCIONARIO = :ID_FUNCIONARIO"),
                     true, [&](platform::db::Query &query) {
                         query.param(QStringLiteral("ID_MODULO")).setInteger(modulo);
                         query.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
                     });
    if (!aberta || q->eof())
        return std::nullopt;
    TFonteGradeModulo fonte;
    fonte.nome = q->field(QStringLiteral("FONTE_NOME")).asString();
    fonte.tamanho = int(q->field(QStringLiteral("FONTE_TAMANHO")).asInteger());
    fonte.estilo = q->field(QStringLiteral("FONTE_ESTILO")).asString().toUpper();
    if (!q->field(QStringLiteral("FONTE_COR")).isNull())
        fonte.cor = int(q->field(QStringLiteral("FONTE_COR")).asInteger());
    return fonte;
}

QString TConsultasPadraoBrowse::SqlRegistroPorChave(const QString &tabela, const QStringList &chave)
{
    QStringList condicoes;
    for (const QString &k : chave)
        condicoes << NomeSql(k) + QStringLiteral(" = :") + k;
    return QStringLiteral("select * from ") + NomeSql(tabela) + QStringLiteral(" where ") +
           condicoes.join(QStringLiteral(" and "));
}

} // namespace tavil::shared
