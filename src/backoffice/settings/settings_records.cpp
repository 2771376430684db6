/*
 * Reads and changes the tables edited along with the settings, turning each result row into a
 * plain struct. The bulk saves of backup times and consultation types run in a transaction that
 * the caller opens and commits, so they belong to the caller's larger save. The purchase-order
 * status changes open and commit their own transaction and turn database errors into a
 * TResultadoStatus. The deletes of backup times and the toggle of a consultation type take no
 * transaction from the caller, so they stand apart from the bulk saves and the caller's lists have
 * to follow them.
 */
#include "backoffice/settings/settings_records.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"

namespace tavil::backoffice {

using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

QString textoStatus(bool ativo)
{
    return ativo ? QStringLiteral("A") : QStringLiteral("I");
}

// A refused description: the unique key of the descriptions.
bool violouUnica(const DbError &erro)
{
    // Upper-casing makes the match independent of the message's case. The second test is the wider
    // one: a message that merely mentions UNIQUE, without the key's name, also counts as a
    // duplicate.
    const QString texto = erro.message().toUpper();
    return texto.contains(QLatin1String("UQ_TB_PED_COMPRA_STATUS_DESC")) ||
           texto.contains(QLatin1String("UNIQUE"));
}

} // namespace

QList<THorarioCopiaProgramada> LeHorariosBackup(Connection &conexao)
{
    QList<THorarioCopiaProgramada> horarios;
    Query q(conexao, QStringLiteral("select HORA, SHUTDOWN from TB_BACKUP order by HORA"));
    // The time is trimmed because ValidaHorarioBackup compares it by exact equality; with trailing
    // blanks "08:30" would not be recognised as already configured.
    for (q.open(); !q.eof(); q.next())
        horarios.append({q.field(QStringLiteral("HORA")).asString().trimmed(),
                         q.field(QStringLiteral("SHUTDOWN")).asInteger()});
    return horarios;
}

QString ValidaHorarioBackup(const QString &digitado, const QList<THorarioCopiaProgramada> &existentes,
                            QString *normalizada)
{
    // This copy only decides whether anything was typed: without the mask's underscores and colon,
    // "__:__" is empty and gets the first message instead of the invalid-time one.
    QString texto = digitado;
    texto.remove(QLatin1Char('_')).remove(QLatin1Char(':'));
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Informe um horário!");
    // Starts again from the typed text because the colon is needed for parsing. "_8:30" becomes
    // "8:30" and is accepted, while "25:00" fails as an invalid time.
    QString limpa = digitado;
    limpa.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    const QTime hora = QTime::fromString(limpa, QStringLiteral("H:mm"));
    if (!hora.isValid())
        return QStringLiteral("Informe um horário válido!");
    // The two-digit form is the one compared and handed back, so a typed "8:30" collides with a
    // stored "08:30". `normalizada` is left untouched when a check fails.
    const QString forma = hora.toString(QStringLiteral("HH:mm"));
    for (const THorarioCopiaProgramada &h : existentes)
        if (h.hora == forma)
            return QStringLiteral("Horário já configurado!");
    if (normalizada)
        *normalizada = forma;
    return QString();
}

QString AvisoHorarioInserido(bool shutdown)
{
    QString texto =
        QStringLiteral("Feche o sistema e abra novamente para que as alterações sejam aplicadas.");
    if (shutdown)
        texto +=
            QStringLiteral("\r\rATENÇÃO: Todos os processos serão finalizados após a finalização do backup. "
                           "Garanta que todos seus trabalhos estejam salvos!");
    return texto;
}

// `hora` must match the stored text, so pass it in the "HH:MM" form. A time that is not in the
// table deletes nothing and raises no error.
void ExcluiHorarioBackup(Connection &conexao, const QString &hora)
{
    Query q(conexao, QStringLiteral("delete from TB_BACKUP where HORA = :HORA"));
    q.param(QStringLiteral("HORA")).setString(hora);
    q.execute();
}

void ExcluiHorariosBackup(Connection &conexao)
{
    Query q(conexao, QStringLiteral("delete from TB_BACKUP"));
    q.execute();
}

// Times missing from `horarios` stay in the table, since nothing is deleted here; a removed time
// has to go through ExcluiHorarioBackup. If a time appears twice in the list, the shutdown value
// of the later entry wins.
void GravaHorariosBackup(Connection &conexao, Transaction &transacao,
                         const QList<THorarioCopiaProgramada> &horarios)
{
    Query q(conexao,
            QStringLiteral(
                "update or insert into TB_BACKUP (HORA, SHUTDOWN) values (:HORA, :SHUTDOWN) matching (HORA)"),
            &transacao);
    for (const THorarioCopiaProgramada &h : horarios) {
        q.param(QStringLiteral("HORA")).setString(h.hora);
        q.param(QStringLiteral("SHUTDOWN")).setInteger(h.shutdown);
        q.execute();
    }
}

// For employee 12 the answer is 12 when he has a row for this key and 0 otherwise. The same owner
// serves for reading and for writing back, so an employee without his own row edits the shared
// value.
int DonoParametro(Connection &conexao, const QString &chave, int idFuncionario)
{
    if (idFuncionario == 0)
        return 0;
    Query q(conexao, QStringLiteral("select count(*) from TB_PARAMETRO where INFORMACAO = :INFORMACAO and "
                                    "ID_FUNCIONARIO = :ID_FUNCIONARIO"));
    q.param(QStringLiteral("INFORMACAO")).setString(chave);
    q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(idFuncionario);
    q.open();
    // A count gives one row even when nothing matches, so the field can be read without an eof
    // test.
    return q.field(0).asInteger() > 0 ? idFuncionario : 0;
}

// The length of the code is what tells an analytic account from its parent groups here: a code of
// 12 characters is left out, one of 13 is listed.
QList<TContaAnalitica> ListaContasAnaliticas(Connection &conexao)
{
    QList<TContaAnalitica> contas;
    Query q(conexao,
            QStringLiteral("select PLC.DESCRICAO, PLC.COD_CONTA, PLC.ID_CTAPLA from TB_PLANO_CONTAS PLC "
                           "where PLC.STATUS = 'A' and (char_length(PLC.COD_CONTA) >= 13) "
                           "order by PLC.COD_CONTA"));
    for (q.open(); !q.eof(); q.next())
        contas.append({q.field(QStringLiteral("ID_CTAPLA")).asInteger(),
                       q.field(QStringLiteral("COD_CONTA")).asString().trimmed(),
                       q.field(QStringLiteral("DESCRICAO")).asString()});
    return contas;
}

// Inactive statuses are listed too, so they can be shown and switched back on.
QList<TStatusOrdemCompra> ListaStatusOrdemCompra(Connection &conexao)
{
    QList<TStatusOrdemCompra> lista;
    Query q(conexao,
            QStringLiteral("select PCS.ID_STATUS, PCS.DESCRICAO, PCS.STATUS from TB_PED_COMPRA_STATUS PCS "
                           "order by PCS.DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        lista.append({q.field(QStringLiteral("ID_STATUS")).asInteger(),
                      q.field(QStringLiteral("DESCRICAO")).asString(),
                      q.field(QStringLiteral("STATUS")).asString()});
    return lista;
}

// True for 1 to 7, false for 0, negative ids and 8 upwards. AlteraStatusOrdemCompra and
// ExcluiStatusOrdemCompra ask it before they open a transaction, so a refused id never reaches the
// database.
bool StatusPadraoSistema(int id)
{
    return id >= 1 && id <= kUltimoStatusPadrao;
}

TResultadoStatus IncluiStatusOrdemCompra(Connection &conexao, const QString &descricao, bool ativo,
                                         int *idNovo)
{
    // Opening the transaction and drawing the id are inside the try as well, so a DbError from
    // either one becomes a result instead of reaching the caller.
    try {
        Transaction transacao(conexao, TransactionOptions::readWrite());
        const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_PED_COMPRA_STATUS_ID"), 1);
        Query q(conexao,
                QStringLiteral("INSERT INTO TB_PED_COMPRA_STATUS (ID_STATUS, DESCRICAO, RESERVA, STATUS) "
                               "VALUES (:ID_STATUS, :DESCRICAO, :RESERVA, :STATUS)"),
                &transacao);
        q.param(QStringLiteral("ID_STATUS")).setInteger(id);
        q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        q.param(QStringLiteral("RESERVA")).setString(QStringLiteral("S"));
        q.param(QStringLiteral("STATUS")).setString(textoStatus(ativo));
        q.execute();
        transacao.commit();
        // Filled only after the commit, so on Duplicado or Falhou the caller's variable keeps its
        // earlier value.
        if (idNovo)
            *idNovo = id;
        return TResultadoStatus::Gravado;
    } catch (const DbError &erro) {
        return violouUnica(erro) ? TResultadoStatus::Duplicado : TResultadoStatus::Falhou;
    }
}

TResultadoStatus AlteraStatusOrdemCompra(Connection &conexao, int id, const QString &descricao, bool ativo)
{
    // Covers the active flag as well as the description: a system status can be neither renamed
    // nor switched off here.
    if (StatusPadraoSistema(id))
        return TResultadoStatus::Padrao;
    try {
        Transaction transacao(conexao, TransactionOptions::readWrite());
        Query q(conexao,
                QStringLiteral("UPDATE TB_PED_COMPRA_STATUS SET DESCRICAO = :DESCRICAO, RESERVA = :RESERVA, "
                               "STATUS = :STATUS WHERE (ID_STATUS = :ID)"),
                &transacao);
        q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        q.param(QStringLiteral("RESERVA")).setString(QStringLiteral("S"));
        q.param(QStringLiteral("STATUS")).setString(textoStatus(ativo));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        transacao.commit();
        return TResultadoStatus::Gravado;
    } catch (const DbError &erro) {
        return violouUnica(erro) ? TResultadoStatus::Duplicado : TResultadoStatus::Falhou;
    }
}

TResultadoStatus ExcluiStatusOrdemCompra(Connection &conexao, int id)
{
    if (StatusPadraoSistema(id))
        return TResultadoStatus::Padrao;
    // References are not looked up beforehand; the delete is tried, and the database's refusal
    // gives the answer.
    try {
        Transaction transacao(conexao, TransactionOptions::readWrite());
        Query q(conexao, QStringLiteral("DELETE FROM TB_PED_COMPRA_STATUS WHERE ID_STATUS = :ID"),
                &transacao);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        transacao.commit();
        return TResultadoStatus::Gravado;
    } catch (const DbError &) {
        // The only refusal of a delete here is a row that still refers to the status.
        return TResultadoStatus::EmUso;
    }
}

QList<TTipoConsultaSPC> ListaTiposConsultaSPC(Connection &conexao)
{
    QList<TTipoConsultaSPC> tipos;
    Query q(conexao, QStringLiteral("select ID_CAD_CONSULTA, DESCRICAO, STATUS from TB_SPC_CAD_CONSULTAS_SIS "
                                    "where ID_ORIGEM = 2 order by ID_CAD_CONSULTA"));
    for (q.open(); !q.eof(); q.next())
        tipos.append({q.field(QStringLiteral("ID_CAD_CONSULTA")).asInteger(),
                      q.field(QStringLiteral("DESCRICAO")).asString(),
                      q.field(QStringLiteral("STATUS")).asString()});
    return tipos;
}

// Works from the status the caller holds, without reading the row again. A blank status becomes
// "I" on the first click and "A" on the second. The caller should put the returned value in its
// list, or a later GravaTiposConsultaSPC would write the old status back.
QString AlternaTipoConsultaSPC(Connection &conexao, int id, const QString &statusAtual)
{
    const QString novo = statusAtual == QLatin1String("I") ? QStringLiteral("A") : QStringLiteral("I");
    Query q(conexao, QStringLiteral("update TB_SPC_CAD_CONSULTAS_SIS set STATUS = :STATUS "
                                    "where ID_CAD_CONSULTA = :ID_CAD_CONSULTA"));
    q.param(QStringLiteral("STATUS")).setString(novo);
    q.param(QStringLiteral("ID_CAD_CONSULTA")).setInteger(id);
    q.execute();
    return novo;
}

// The comparison is exact, so a lower-case "a" or an empty status is saved as "I".
QString StatusGravadoConsultaSPC(const QString &status)
{
    return status == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("I");
}

void GravaTiposConsultaSPC(Connection &conexao, Transaction &transacao, const QList<TTipoConsultaSPC> &tipos)
{
    Query q(conexao,
            QStringLiteral("update TB_SPC_CAD_CONSULTAS_SIS set STATUS = :STATUS "
                           "where ID_CAD_CONSULTA = :ID_CAD_CONSULTA"),
            &transacao);
    // One query serves the whole list, with both parameters set again on each pass. Only the
    // status is written: descriptions stay as they are, and types not in the list keep their
    // status.
    for (const TTipoConsultaSPC &t : tipos) {
        q.param(QStringLiteral("STATUS")).setString(StatusGravadoConsultaSPC(t.status));
        q.param(QStringLiteral("ID_CAD_CONSULTA")).setInteger(t.id);
        q.execute();
    }
}

} // namespace tavil::backoffice
