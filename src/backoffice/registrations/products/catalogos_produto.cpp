/*
 * Runs fixed select statements on the product registrations' tables and turns the results into
 * plain values. Three helpers shape the lists: Linhas gives rows of texts, Opcoes pairs of id and
 * text, Textos a single column, while the single-record look-ups open their own query and return
 * an empty optional when no row matches. Statements and readers are tied by column position alone,
 * so a changed select list must keep its order and the count passed to Linhas. The class holds a
 * reference to the connection, which must outlive it.
 */
#include "backoffice/registrations/products/catalogos_produto.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Reads the first `colunas` fields of each row as text. The select must return at least that many;
// further ones are ignored, and no rows give an empty list.
QList<QStringList> Linhas(Query &q, int colunas)
{
    QList<QStringList> r;
    for (q.open(); !q.eof(); q.next()) {
        QStringList linha;
        for (int c = 0; c < colunas; ++c)
            linha << q.field(c).asString();
        r << linha;
    }
    return r;
}

// Serves statements without parameters; one that has them must be bound by the caller and go
// through the overload above.
QList<QStringList> Linhas(platform::db::Connection &conexao, const QString &sql, int colunas)
{
    Query q(conexao, sql);
    return Linhas(q, colunas);
}

// The first column as the id, the second as the text.
QList<TOpcaoCatalogo> Opcoes(Query &q)
{
    QList<TOpcaoCatalogo> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString()});
    return r;
}

QStringList Textos(Query &q)
{
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString();
    return r;
}

} // namespace

QList<QStringList> TCatalogosProduto::Grupos() const
{
    return Linhas(
        m_conexao,
        QStringLiteral(
            "select TGU.ID_GRUPO as CODIGO, TGU.DESCRICAO from TB_EST_GRUPO TGU order by TGU.DESCRICAO"),
        2);
}

QList<QStringList> TCatalogosProduto::SubGrupos() const
{
    // ID_GRUPO is the third column, but the count of 2 keeps it out of the returned rows.
    return Linhas(
        m_conexao,
        QStringLiteral(
            "select TGU.ID_SUBGRUPO as CODIGO, TGU.DESCRICAO, TGU.ID_GRUPO from TB_EST_SUBGRUPO TGU "
            "order by TGU.DESCRICAO"),
        2);
}

QList<QStringList> TCatalogosProduto::NiveisGrade(int nivel) const
{
    // Any level other than 1 reads the second level's table.
    return Linhas(
        m_conexao,
        nivel == 1
            ? QStringLiteral("select TN1.ID_NIVEL1, TN1.DESCRICAO, TN1.STATUS from TB_EST_PROD_NIVEL1 TN1 "
                             "order by TN1.DESCRICAO")
            : QStringLiteral("select TN2.ID_NIVEL2, TN2.DESCRICAO, TN2.STATUS from TB_EST_PROD_NIVEL2 TN2 "
                             "order by TN2.DESCRICAO"),
        3);
}

QList<QStringList> TCatalogosProduto::UnidadesMedida() const
{
    // Only an OPERACAO of 1 shows as "Dividir"; any other value, null included, shows as
    // "Multiplicar".
    return Linhas(m_conexao,
                  QStringLiteral("select UNIDADE, DESCRICAO, iif(OPERACAO = 1, 'Dividir', 'Multiplicar'), "
                                 "CONVERSOR, STATUS from TB_UNI_MEDIDA order by UNIDADE"),
                  5);
}

QList<QStringList> TCatalogosProduto::LocaisEstoque() const
{
    // A null STATUS falls into the else branch and shows as "Inativo".
    return Linhas(
        m_conexao,
        QStringLiteral(
            "select ID_LOCAL as CODIGO, DESCRICAO, case STATUS when 'A' then 'Ativo' else 'Inativo' "
            "end as STATUS from TB_ESTOQUE_LOCAIS order by DESCRICAO"),
        3);
}

std::optional<int> TCatalogosProduto::GrupoDoSubGrupo(int idSubGrupo) const
{
    Query q(m_conexao, QStringLiteral("select ID_GRUPO from TB_EST_SUBGRUPO where ID_SUBGRUPO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idSubGrupo);
    q.open();
    if (q.eof())
        return std::nullopt;
    return int(q.field(0).asInteger());
}

std::optional<TUnidadeMedida> TCatalogosProduto::UnidadeMedida(const QString &unidade) const
{
    Query q(m_conexao, QStringLiteral("select UNIDADE, DESCRICAO, OPERACAO, CONVERSOR, STATUS, "
                                      "VENDA_FRACIONADA, UNIDADE_EX from TB_UNI_MEDIDA where UNIDADE = :U"));
    q.param(QStringLiteral("U")).setString(unidade);
    q.open();
    if (q.eof())
        return std::nullopt;
    TUnidadeMedida u;
    u.unidade = q.field(0).asString();
    u.descricao = q.field(1).asString();
    // Reduced to 1 or 0 by the same rule as the list in UnidadesMedida, so a stored 2 or 5 is
    // edited as 0.
    u.operacao = q.field(2).asInteger() == 1 ? 1 : 0;
    u.conversor = q.field(3).asCurrency();
    u.status = q.field(4).asString();
    u.vendaFracionada = q.field(5).asString();
    u.unidadeEx = q.field(6).asString().trimmed();
    return u;
}

std::optional<Currency> TCatalogosProduto::ConversorUnidade(const QString &unidade) const
{
    Query q(m_conexao, QStringLiteral("select CONVERSOR from TB_UNI_MEDIDA where UNIDADE = :U"));
    q.param(QStringLiteral("U")).setString(unidade);
    q.open();
    // A null converter counts as none here, whereas UnidadesSemConversao treats null as 1.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asCurrency();
}

std::optional<QString> TCatalogosProduto::StatusLocalEstoque(int idLocal) const
{
    Query q(m_conexao, QStringLiteral("select STATUS from TB_ESTOQUE_LOCAIS where ID_LOCAL = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idLocal);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

QList<TOpcaoCatalogo> TCatalogosProduto::NiveisGradeAtivos(int nivel) const
{
    // A level whose STATUS is null counts as active, unlike in the location list, where null shows
    // as inactive.
    Query q(m_conexao, nivel == 1 ? QStringLiteral("select ID_NIVEL1, DESCRICAO from TB_EST_PROD_NIVEL1 "
                                                   "where coalesce(STATUS, 'A') = 'A' order by DESCRICAO")
                                  : QStringLiteral("select ID_NIVEL2, DESCRICAO from TB_EST_PROD_NIVEL2 "
                                                   "where coalesce(STATUS, 'A') = 'A' order by DESCRICAO"));
    return Opcoes(q);
}

QList<TOpcaoCatalogo> TCatalogosProduto::TiposItem() const
{
    Query q(m_conexao,
            QStringLiteral("select ID_TIPOITEM, DESCRICAO from TB_EST_TIPO_ITEM_SIS order by ID_TIPOITEM"));
    return Opcoes(q);
}

QStringList TCatalogosProduto::UnidadesAtivas() const
{
    Query q(m_conexao,
            QStringLiteral(
                "select UNIDADE from TB_UNI_MEDIDA where coalesce(STATUS, 'A') = 'A' order by UNIDADE"));
    return Textos(q);
}

QStringList TCatalogosProduto::UnidadesSemConversao(const QString &atual) const
{
    // The product's own unit stands outside the parentheses, so it is offered even when inactive
    // or with a converter of 12, say. A unit that meets both conditions still appears once.
    Query q(m_conexao, QStringLiteral("select UNIDADE from TB_UNI_MEDIDA where (coalesce(STATUS, "
                                      "'A') = 'A' and coalesce(CONVERSOR, 1) = 1) or UNIDADE = :U "
                                      "order by UNIDADE"));
    q.param(QStringLiteral("U")).setString(atual);
    return Textos(q);
}

QList<TOpcaoCatalogo> TCatalogosProduto::IndicadoresTributacao(int guardado) const
{
    // The stored indicator stays in the choices after being deactivated, so a product that uses it
    // can still show it. An id that matches no record adds nothing.
    Query q(m_conexao,
            QStringLiteral("select ID_TRIBUTACAO, DESCRICAO from TB_INDICADOR_TRIBUTACAO where "
                           "coalesce(STATUS, 'A') = 'A' or ID_TRIBUTACAO = :ID order by DESCRICAO"));
    q.param(QStringLiteral("ID")).setInteger(guardado);
    return Opcoes(q);
}

} // namespace tavil::backoffice
