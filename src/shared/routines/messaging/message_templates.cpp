/*
 * Supplies the texts and storage of message templates for e-mail and WhatsApp. The loaders build a
 * query from optional filters, the savers insert or update in one statement and return the row's
 * id, and the resolvers turn a loaded list into the text to use, falling back on the defaults when
 * it is empty. The texts carry variables in angle brackets, which stay unreplaced here.
 */
#include "shared/routines/messaging/message_templates.h"

#include "platform/db/query.h"

namespace tavil::shared {

using platform::db::Query;

QString AssuntoEmailPadrao()
{
    return QStringLiteral("Aviso de Vencimento cliente <NOME_EMITENTE>");
}

// The empty entries become blank lines. The separator is a bare carriage return, so code that
// splits this text on "\n" would see a single line.
QString CorpoEmailPadrao()
{
    return QStringList{QStringLiteral("Prezado Cliente!"),
                       QString(),
                       QStringLiteral("Estamos lembrando, sua conta n. <DOCUMENTO>, valor <VALOR> "
                                      "<MSG_VENCIDA_VENCENDO> em <DATA_VENCIMENTO>."),
                       QStringLiteral("<MSG_VALOR_ATUALIZADO>"),
                       QString(),
                       QStringLiteral("Atenciosamente, "),
                       QString(),
                       QStringLiteral("<NOME_EMITENTE>")}
        .join(QLatin1Char('\r'));
}

QString MensagemWhatsAppPadrao(TTipoMsgWhatsApp tipo)
{
    // Only this kind gets the text with the number of titles and their sum; every other value
    // falls through to the single-document text.
    if (tipo == tmwVariasContas)
        return QStringLiteral("Olá <NOME_CLIENTE>! Este é um aviso de débito pendente emitido por "
                              "<NOME_EMITENTE>. Há <QTDE_TITULOS> títulos em aberto que somam o valor de "
                              "<VALOR>. <MSG_VALOR_ATUALIZADO>");
    return QStringLiteral(
        "Olá <NOME_CLIENTE>! Este é um aviso de débito pendente emitido por <NOME_EMITENTE>. "
        "Documento: <DOCUMENTO> <HISTORICO> Vencimento: <DATA_VENCIMENTO> - <VALOR> - "
        "<PORTADOR>. <MSG_VALOR_ATUALIZADO>");
}

QString MensagemAgendamentoPadrao()
{
    return QStringLiteral(
        "Olá <NOME_CLIENTE>! Este é um aviso referente ao agendamento para <DATA_AGENDADA> "
        "as <HR_AGENDADA>. <TECNICO> será responsável pelo seu atendimento. Pedimos que caso "
        "não possa comparecer nos avise com 24 horas de antecedência.");
}

QStringList VariaveisModeloEmail(std::optional<TModuloSistema> modulo)
{
    // An empty optional compares unequal to any module, so "no module" also takes this exit.
    if (modulo != tmsContaReceber)
        return {};
    return {QStringLiteral("<DOCUMENTO>"),           QStringLiteral("<VALOR>"),
            QStringLiteral("<VALOR_ATUALIZADO>"),    QStringLiteral("<DATA_VENCIMENTO>"),
            QStringLiteral("<NOME_EMITENTE>"),       QStringLiteral("<MSG_VENCIDA_VENCENDO>"),
            QStringLiteral("<MSG_VALOR_ATUALIZADO>")};
}

QStringList VariaveisModeloWhatsApp(TModuloSistema modulo, TTipoMsgWhatsApp tipo)
{
    // The schedule has its own variables whatever the kind, so `tipo` is not looked at for this
    // module.
    if (modulo == tmsOSAgenda)
        return {QStringLiteral("<DATA_AGENDADA>"), QStringLiteral("<HR_AGENDADA>"),
                QStringLiteral("<TECNICO>"), QStringLiteral("<OBJETO>"), QStringLiteral("<SERVICO>")};
    QStringList lista;
    if (tipo == tmwUmaConta)
        lista << QStringLiteral("<HISTORICO>") << QStringLiteral("<PORTADOR>")
              << QStringLiteral("<DOCUMENTO>") << QStringLiteral("<DATA_VENCIMENTO>");
    else
        lista << QStringLiteral("<QTDE_TITULOS>");
    // These are shared by both kinds and follow the kind's own variables; the order of the list is
    // the order offered.
    lista << QStringLiteral("<VALOR>") << QStringLiteral("<VALOR_ATUALIZADO>")
          << QStringLiteral("<NOME_CLIENTE>") << QStringLiteral("<NOME_EMITENTE>")
          << QStringLiteral("<MSG_VALOR_ATUALIZADO>") << QStringLiteral("<NOTA_FISCAL>");
    return lista;
}

namespace {

// The conditions of the loaders, each present only when asked for.
QString condicoes(const QString &modulo, int tipo, int id)
{
    // Module "10" with type -1 and id 5 gives " where MODULO = :MODULO and ID = :ID"; with no
    // filter the result is empty and the query reads the whole table. Type 0 is a real filter,
    // whereas id 0 means none.
    QStringList c;
    if (!modulo.isEmpty())
        c << QStringLiteral("MODULO = :MODULO");
    if (tipo >= 0)
        c << QStringLiteral("TIPO = :TIPO");
    if (id > 0)
        c << QStringLiteral("ID = :ID");
    return c.isEmpty() ? QString() : QStringLiteral(" where ") + c.join(QStringLiteral(" and "));
}

// Repeats the tests of `condicoes` exactly. The two must change together: each parameter may be
// bound only when its condition is in the SQL text. Call both with the same arguments.
void vincula(Query &q, const QString &modulo, int tipo, int id)
{
    if (!modulo.isEmpty())
        q.param(QStringLiteral("MODULO")).setString(modulo);
    if (tipo >= 0)
        q.param(QStringLiteral("TIPO")).setInteger(tipo);
    if (id > 0)
        q.param(QStringLiteral("ID")).setInteger(id);
}

} // namespace

QList<TModeloEmail> CarregaModelosEmail(platform::db::Connection &conexao, const QString &modulo, int id)
{
    // The rows are read by position, so the column order here must match both the field numbers
    // below and the member order of TModeloEmail. Type -1 keeps the TIPO condition out of this
    // query.
    Query q(conexao, QStringLiteral("select ID, SUBJECT, BODY, MODULO, DESCRIPTION from TB_EMAIL_TEMPLATES") +
                         condicoes(modulo, -1, id) + QStringLiteral(" order by ID"));
    vincula(q, modulo, -1, id);
    QList<TModeloEmail> lista;
    for (q.open(); !q.eof(); q.next())
        lista.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                      q.field(3).asString(), q.field(4).asString()});
    return lista;
}

QList<TModeloWhatsApp> CarregaModelosWhatsApp(platform::db::Connection &conexao, const QString &modulo,
                                              int tipo, int id)
{
    // Here too the select order is tied to the field numbers and to the members of
    // TModeloWhatsApp; a new column needs all three changed.
    Query q(conexao, QStringLiteral("select ID, MSG, MODULO, DESCRICAO, TIPO, CORPO, RODAPE from "
                                    "TB_WHATSAPP_TEMPLATES") +
                         condicoes(modulo, tipo, id) + QStringLiteral(" order by ID"));
    vincula(q, modulo, tipo, id);
    QList<TModeloWhatsApp> lista;
    for (q.open(); !q.eof(); q.next())
        lista.append({q.field(0).asInteger(), q.field(1).asString(), q.field(2).asString(),
                      q.field(3).asString(), q.field(4).asInteger(), q.field(5).asString(),
                      q.field(6).asString()});
    return lista;
}

namespace {

// Expects a statement ending in "returning ID", with its parameters already bound: the first field
// after execution is the id of the row written.
int idGravado(Query &q)
{
    q.execute();
    return q.field(0).asInteger();
}

} // namespace

int GravaModeloEmail(platform::db::Connection &conexao, const TModeloEmail &modelo)
{
    Query q(conexao);
    // A positive id updates its row. If that row no longer exists, the statement inserts it again
    // under the same id.
    if (modelo.id > 0) {
        q.setSql(QStringLiteral(
            "update or insert into TB_EMAIL_TEMPLATES (ID, SUBJECT, BODY, MODULO, DESCRIPTION) "
            "values (:ID, :SUBJECT, :BODY, :MODULO, :DESCRIPTION) matching (ID) returning ID"));
        // Bound only in this branch, because the insert has no :ID and leaves the key to the
        // database.
        q.param(QStringLiteral("ID")).setInteger(modelo.id);
    } else {
        q.setSql(QStringLiteral("insert into TB_EMAIL_TEMPLATES (SUBJECT, BODY, MODULO, DESCRIPTION) values "
                                "(:SUBJECT, :BODY, :MODULO, :DESCRIPTION) returning ID"));
    }
    // Longer subjects are cut silently: of 120 characters the first 100 are stored. The
    // description is cut the same way, while the body is written whole as a text blob.
    q.param(QStringLiteral("SUBJECT")).setString(modelo.assunto.left(100));
    q.param(QStringLiteral("BODY")).setTextBlob(modelo.corpo);
    q.param(QStringLiteral("MODULO")).setString(modelo.modulo);
    q.param(QStringLiteral("DESCRIPTION")).setString(modelo.descricao.left(100));
    return idGravado(q);
}

int GravaModeloWhatsApp(platform::db::Connection &conexao, const TModeloWhatsApp &modelo)
{
    // Same scheme as `GravaModeloEmail`: the id selects the statement, then the parameters common
    // to both are bound once. The SQL must be set before any parameter is bound.
    Query q(conexao);
    if (modelo.id > 0) {
        q.setSql(
            QStringLiteral("update or insert into TB_WHATSAPP_TEMPLATES (ID, MSG, MODULO, DESCRICAO, TIPO, "
                           "CORPO, RODAPE) values (:ID, :MSG, :MODULO, :DESCRICAO, :TIPO, :CORPO, :RODAPE) "
                           "matching (ID) returning ID"));
        q.param(QStringLiteral("ID")).setInteger(modelo.id);
    } else {
        q.setSql(
            QStringLiteral("insert into TB_WHATSAPP_TEMPLATES (MSG, MODULO, DESCRICAO, TIPO, CORPO, RODAPE) "
                           "values (:MSG, :MODULO, :DESCRICAO, :TIPO, :CORPO, :RODAPE) returning ID"));
    }
    q.param(QStringLiteral("MSG")).setTextBlob(modelo.msg);
    q.param(QStringLiteral("MODULO")).setString(modelo.modulo);
    // Only the description is shortened here; the message, body and footer go in whole as blobs.
    q.param(QStringLiteral("DESCRICAO")).setString(modelo.descricao.left(100));
    q.param(QStringLiteral("TIPO")).setInteger(modelo.tipo);
    q.param(QStringLiteral("CORPO")).setTextBlob(modelo.corpo);
    q.param(QStringLiteral("RODAPE")).setTextBlob(modelo.rodape);
    return idGravado(q);
}

namespace {

void exclui(platform::db::Connection &conexao, const QString &tabela, int id)
{
    // The table name is placed in the text because it cannot be a parameter; both callers pass a
    // fixed name. An id without a row deletes nothing and is not reported.
    Query q(conexao, QStringLiteral("delete from %1 where ID = :ID").arg(tabela));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

} // namespace

void ExcluiModeloEmail(platform::db::Connection &conexao, int id)
{
    exclui(conexao, QStringLiteral("TB_EMAIL_TEMPLATES"), id);
}

void ExcluiModeloWhatsApp(platform::db::Connection &conexao, int id)
{
    exclui(conexao, QStringLiteral("TB_WHATSAPP_TEMPLATES"), id);
}

TSelecaoEmail ResolveSelecaoEmail(const QList<TModeloEmail> &modelos)
{
    if (modelos.isEmpty())
        return {AssuntoEmailPadrao(), CorpoEmailPadrao()};
    if (modelos.size() == 1)
        return {modelos.first().assunto, modelos.first().corpo};
    // Both texts are empty, so `vazia()` answers true. It does so as well for a single template
    // whose subject or body is blank, so true does not prove that there were several.
    return {};
}

QString ResolveSelecaoWhatsApp(const QList<TModeloWhatsApp> &modelos, TTipoMsgWhatsApp tipo)
{
    if (modelos.isEmpty())
        return MensagemWhatsAppPadrao(tipo);
    // Only the message is returned; the template's repeated body and footer are not part of this
    // result.
    if (modelos.size() == 1)
        return modelos.first().msg;
    return {};
}

QString InsereVariavel(const QString &alvo, int posicao, const QString &variavel)
{
    QString texto = alvo;
    // In the five characters of "Olá !", position 4 gives "Olá <NOME_CLIENTE>!", -1 inserts at the
    // start and 99 at the end. Without the upper bound, QString would fill the gap with spaces.
    texto.insert(qBound(0, posicao, int(texto.size())), variavel);
    return texto;
}

} // namespace tavil::shared
