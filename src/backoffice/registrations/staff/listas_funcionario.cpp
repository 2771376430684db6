/*
 * Runs the small selects behind the choices of the employee windows, reading the database again on
 * each call since nothing is cached. The list methods hand their SQL or a prepared query to
 * Opcoes, which takes the id from the first column and the text from the second, so every such
 * select must keep that column order. The other methods read a single row themselves and answer an
 * empty or absent value when there is none.
 */
#include "backoffice/registrations/staff/listas_funcionario.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// Opens the query itself, so its parameters must be bound before the call. No rows give an empty
// list.
QList<TOpcaoFuncionario> Opcoes(Query &q)
{
    QList<TOpcaoFuncionario> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(0).asInteger()), q.field(1).asString().trimmed()});
    return r;
}

QList<TOpcaoFuncionario> Opcoes(platform::db::Connection &conexao, const QString &sql)
{
    Query q(conexao, sql);
    return Opcoes(q);
}

} // namespace

QList<TOpcaoFuncionario> TListasFuncionario::TiposDesconto() const
{
    return Opcoes(m_conexao,
                  QStringLiteral("select ID_DESC, DESCRICAO from TB_FUNC_DESCONTO_DESCR order by DESCRICAO"));
}

QList<TOpcaoFuncionario> TListasFuncionario::FuncionariosAtivos() const
{
    return Opcoes(m_conexao, QStringLiteral("select ID_FUNCIONARIO, NOME from TB_FUNCIONARIO "
                                            "where ID_FUNCIONARIO > 0 and STATUS = 'A' order by NOME"));
}

QList<TOpcaoFuncionario> TListasFuncionario::Cidades(const QString &uf) const
{
    // The state has to be bound before the rows are read, so the query is built here instead of
    // going through the overload that takes SQL text.
    Query q(m_conexao,
            QStringLiteral("select ID_CIDADE, NOME from TB_CIDADE_SIS where SIGLA_UF = :UF order by NOME"));
    q.param(QStringLiteral("UF")).setString(uf);
    return Opcoes(q);
}

QList<TOpcaoFuncionario> TListasFuncionario::Setores() const
{
    return Opcoes(m_conexao,
                  QStringLiteral("select ID_SETOR, DESCRICAO from TB_FUNC_SETOR order by DESCRICAO"));
}

QList<TOpcaoFuncionario> TListasFuncionario::Cargos() const
{
    return Opcoes(m_conexao,
                  QStringLiteral("select ID_CARGO, DESCRICAO from TB_FUNC_CARGO order by DESCRICAO"));
}

QList<TOpcaoFuncionario> TListasFuncionario::Papeis() const
{
    return Opcoes(m_conexao,
                  QStringLiteral("select ID_PAPEL, DESCRICAO from TB_FUNC_PAPEL_TIPO_SIS order by ID_PAPEL"));
}

QList<TOpcaoFuncionario> TListasFuncionario::ConsultasSPC(bool soAtivas) const
{
    return Opcoes(m_conexao,
                  soAtivas ? QStringLiteral("select ID_CAD_CONSULTA, DESCRICAO from "
                                            "TB_SPC_CAD_CONSULTAS_SIS where STATUS = 'A' order by DESCRICAO")
                           : QStringLiteral("select ID_CAD_CONSULTA, DESCRICAO from "
                                            "TB_SPC_CAD_CONSULTAS_SIS order by DESCRICAO"));
}

std::optional<TCidadeLoja> TListasFuncionario::CidadeLoja() const
{
    // The left join keeps the store's row even when its city is not in TB_CIDADE_SIS, so only an
    // empty V_EMITENTE gives nullopt.
    Query q(m_conexao, QStringLiteral("select first 1 E.ID_CIDADE, C.SIGLA_UF from V_EMITENTE E "
                                      "left join TB_CIDADE_SIS C on C.ID_CIDADE = E.ID_CIDADE"));
    q.open();
    if (q.eof())
        return std::nullopt;
    // A null city becomes 0, the value TCidadeLoja uses for no city.
    return TCidadeLoja{q.field(0).isNull() ? 0 : int(q.field(0).asInteger()),
                       q.field(1).asString().trimmed()};
}

QString TListasFuncionario::UFDaCidade(int idCidade) const
{
    Query q(m_conexao, QStringLiteral("select SIGLA_UF from TB_CIDADE_SIS where ID_CIDADE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCidade);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

QString TListasFuncionario::NomeLoja() const
{
    // No filter or order is given; just the first row answered is read.
    Query q(m_conexao, QStringLiteral("select NOME from V_EMITENTE"));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace tavil::backoffice
