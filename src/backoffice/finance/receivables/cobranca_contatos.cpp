#include "backoffice/finance/receivables/cobranca_contatos.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::cobranca {

using platform::db::Query;

std::optional<QString> FormaTipoContato(platform::db::Connection &conexao, int id)
{
    Query q(conexao, QStringLiteral("select FORMA_CONTATO from TB_TIPO_CONTATO where ID_TIPO_CONTATO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

QList<TTipoContato> CarregaTiposContato(platform::db::Connection &conexao)
{
    QList<TTipoContato> tipos;
    Query q(conexao, QStringLiteral("select ID_TIPO_CONTATO, DESCRICAO, FORMA_CONTATO, DIAS_VENCIMENTO_DE, "
                                    "DIAS_VENCIMENTO_ATE from TB_TIPO_CONTATO order by DIAS_VENCIMENTO_DE, "
                                    "ID_TIPO_CONTATO"));
    for (q.open(); !q.eof(); q.next())
        tipos.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                      q.field(3).asInteger(), q.field(4).asInteger()});
    return tipos;
}

TBandaDias PropostaNovoTipo(const QList<TTipoContato> &tipos)
{
    const int ultimo = tipos.isEmpty() ? 0 : tipos.last().ate;
    return {ultimo + 1, ultimo + 31};
}

QString ValidaTipoContato(const TTipoContato &tipo)
{
    if (tipo.descricao.trimmed().isEmpty())
        return QStringLiteral("Campo descrição é obrigatório.");
    if (tipo.ate < tipo.de)
        return QStringLiteral("Intervalo de dias é inválido.");
    return {};
}

int GravaTipoContato(platform::db::Connection &conexao, const TTipoContato &tipo)
{
    platform::db::Transaction t(conexao);
    Query q(conexao, &t);
    if (tipo.id > 0) {
        q.setSql(QStringLiteral("update TB_TIPO_CONTATO set DESCRICAO = :DESCRICAO, FORMA_CONTATO = :FORMA, "
                                "DIAS_VENCIMENTO_DE = :DE, DIAS_VENCIMENTO_ATE = :ATE where ID_TIPO_CONTATO "
                                "= :ID"));
        q.param(QStringLiteral("ID")).setInteger(tipo.id);
    } else {
        q.setSql(QStringLiteral("insert into TB_TIPO_CONTATO (DESCRICAO, FORMA_CONTATO, DIAS_VENCIMENTO_DE, "
                                "DIAS_VENCIMENTO_ATE) values (:DESCRICAO, :FORMA, :DE, :ATE) returning "
                                "ID_TIPO_CONTATO"));
    }
    q.param(QStringLiteral("DESCRICAO")).setString(tipo.descricao.trimmed());
    q.param(QStringLiteral("FORMA")).setString(tipo.forma);
    q.param(QStringLiteral("DE")).setInteger(tipo.de);
    q.param(QStringLiteral("ATE")).setInteger(tipo.ate);
    q.execute();
    const int id = tipo.id > 0 ? tipo.id : q.field(0).asInteger();
    q.close();
    t.commit();
    return id;
}

QString ExcluiTipoContato(platform::db::Connection &conexao, int id)
{
    try {
        platform::db::Transaction t(conexao);
        Query q(conexao, QStringLiteral("delete from TB_TIPO_CONTATO where ID_TIPO_CONTATO = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        t.commit();
    } catch (const platform::db::DbError &e) {
        if (e.contains(QStringLiteral("violation of FOREIGN KEY")))
            return QStringLiteral(
                "Não foi possível excluir pois existem registros com este tipo de contato.");
        return e.message();
    }
    return {};
}

int RegistraContato(platform::db::Connection &conexao, const TNovoContato &contato)
{
    platform::db::Transaction t(conexao);
    Query q(conexao,
            QStringLiteral("insert into TB_CONTA_RECEBER_CONTATO (ID_CTAREC, ID_TIPO_CONTATO, OBSERVACAO, "
                           "FORMA_CONTATO, ID_FUNCIONARIO) values (:CTAREC, :TIPO, :OBS, :FORMA, :FUNC) "
                           "returning ID_CTAREC_CONTATO"),
            &t);
    q.param(QStringLiteral("CTAREC")).setInteger(contato.idCtarec);
    if (contato.idTipoContato > 0)
        q.param(QStringLiteral("TIPO")).setInteger(contato.idTipoContato);
    else
        q.param(QStringLiteral("TIPO")).setNull();
    q.param(QStringLiteral("OBS")).setString(contato.observacao.trimmed());
    q.param(QStringLiteral("FORMA")).setString(contato.forma);
    if (contato.idFuncionario > 0)
        q.param(QStringLiteral("FUNC")).setInteger(contato.idFuncionario);
    else
        q.param(QStringLiteral("FUNC")).setNull();
    q.execute();
    const int id = q.field(0).asInteger();
    q.close();
    t.commit();
    return id;
}

QString SQLContatos(TStatusContatos status)
{
    QString sql = QStringLiteral(
        "select C.*, substring(F.NOME from 1 for 15) as FUNCIONARIO_NOME from TB_CONTA_RECEBER_CONTATO C "
        "left join TB_FUNCIONARIO F on F.ID_FUNCIONARIO = C.ID_FUNCIONARIO where C.ID_CTAREC = :ID_CTAREC");
    if (status == TStatusContatos::Ativos)
        sql += QStringLiteral(" and C.STATUS = 'A'");
    else if (status == TStatusContatos::Cancelados)
        sql += QStringLiteral(" and C.STATUS = 'C'");
    return sql + QStringLiteral(" order by C.DATA_HORA desc, C.ID_CTAREC_CONTATO desc");
}

namespace {

TContato contatoDaLinha(const Query &q)
{
    TContato c;
    c.id = q.field(QStringLiteral("ID_CTAREC_CONTATO")).asInteger();
    c.idTipoContato = q.field(QStringLiteral("ID_TIPO_CONTATO")).isNull()
                          ? 0
                          : q.field(QStringLiteral("ID_TIPO_CONTATO")).asInteger();
    c.dataHora = q.field(QStringLiteral("DATA_HORA")).asDateTime();
    c.forma = q.field(QStringLiteral("FORMA_CONTATO")).asString();
    c.observacao = q.field(QStringLiteral("OBSERVACAO")).asString();
    c.status = q.field(QStringLiteral("STATUS")).asString();
    if (q.fieldIndex(QStringLiteral("FUNCIONARIO_NOME")) >= 0)
        c.funcionario = q.field(QStringLiteral("FUNCIONARIO_NOME")).asString();
    return c;
}

} // namespace

QList<TContato> CarregaContatos(platform::db::Connection &conexao, const QString &sqlContatos, int idCtarec)
{
    QList<TContato> contatos;
    Query q(conexao, sqlContatos);
    q.param(QStringLiteral("ID_CTAREC")).setInteger(idCtarec);
    for (q.open(); !q.eof(); q.next())
        contatos.append(contatoDaLinha(q));
    return contatos;
}

TContato UltimoContato(platform::db::Connection &conexao, int idCtarec)
{
    Query q(conexao, QStringLiteral("select first 1 * from TB_CONTA_RECEBER_CONTATO where ID_CTAREC = :ID "
                                    "order by ID_CTAREC_CONTATO desc"));
    q.param(QStringLiteral("ID")).setInteger(idCtarec);
    q.open();
    return q.eof() ? TContato{} : contatoDaLinha(q);
}

bool CancelaContato(platform::db::Connection &conexao, int idContato)
{
    platform::db::Transaction t(conexao);
    Query q(
        conexao,
        QStringLiteral("update TB_CONTA_RECEBER_CONTATO set STATUS = 'C' where ID_CTAREC_CONTATO = :ID and "
                       "coalesce(STATUS, '') <> 'C'"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idContato);
    q.execute();
    const bool mudou = q.rowsAffected() > 0;
    t.commit();
    return mudou;
}

} // namespace tavil::backoffice::cobranca
