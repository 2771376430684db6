/*
 * Lists, checks, saves and deletes the scheduled contacts of a customer, and sends the SMS that
 * goes with some of them. A caller normally turns a period into dates for the list, validates the
 * edited contact, prepares the sender and then saves; the save does not repeat the validation. The
 * contact date is the shared state: null in the table and invalid in memory mean scheduled, a
 * value means made, and the list filter, the save and the deletion rule all depend on it. Sending
 * cannot be undone, so the save orders its steps around it and keeps the SMS record apart from the
 * contact's own transaction.
 */
#include "backoffice/registrations/customers/scheduled_contacts.h"

#include <QDateTime>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/sms_gateway.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Shared by the list, which reads the view, and by the single load, which reads the table, so both
// must supply these column names. Fields are looked up by name, which makes the column order
// irrelevant.
TContatoAgendado leContato(const Query &q)
{
    TContatoAgendado c;
    c.idContato = q.field(QStringLiteral("ID_AGENDA")).asInteger();
    c.idCliente = q.field(QStringLiteral("ID_CLIENTE")).asInteger();
    c.dtAgenda = q.field(QStringLiteral("DT_AGENDA")).asDate();
    c.hrAgenda = q.field(QStringLiteral("HR_AGENDA")).asTime();
    c.contato = q.field(QStringLiteral("CONTATO")).asString();
    c.assunto = q.field(QStringLiteral("ASSUNTO")).asString();
    c.idFormas = q.field(QStringLiteral("ID_FORMAS")).asInteger();
    c.conteudo = q.field(QStringLiteral("CONTEUDO")).asString();
    // A null leaves the date and time default constructed, that is invalid, which is how the rest
    // of the code recognises a contact not yet made.
    if (!q.field(QStringLiteral("DT_CONTATO")).isNull())
        c.dtContato = q.field(QStringLiteral("DT_CONTATO")).asDate();
    if (!q.field(QStringLiteral("HR_CONTATO")).isNull())
        c.hrContato = q.field(QStringLiteral("HR_CONTATO")).asTime();
    return c;
}

// Drops brackets, spaces and hyphens, keeping the order: "(11) 9-87" becomes "11987". A text
// without digits gives an empty string.
QString digitos(const QString &texto)
{
    QString r;
    for (QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

// Cuts a time to the minute: 14:35:48 becomes 14:35:00. An invalid time is handed back as it is,
// since its hour and minute would be -1.
QTime semSegundos(const QTime &t)
{
    return t.isValid() ? QTime(t.hour(), t.minute()) : t;
}

} // namespace

// The fixed periods end today and count back from it. On the 15th, MesAtual gives the 1st to the
// 15th and Ultimos10 the 5th to the 15th, which is 11 days in ListaContatos because its between
// includes both ends.
std::pair<QDate, QDate> DatasPeriodoContatos(PeriodoContatos periodo, const QDate &hoje, const QDate &de,
                                             const QDate &ate)
{
    switch (periodo) {
    case PeriodoContatos::Periodo:
        return {de, ate};
    case PeriodoContatos::MesAtual:
        return {QDate(hoje.year(), hoje.month(), 1), hoje};
    case PeriodoContatos::Ultimos10:
        return {hoje.addDays(-10), hoje};
    case PeriodoContatos::Ultimos15:
        return {hoje.addDays(-15), hoje};
    case PeriodoContatos::Ultimos30:
        return {hoje.addDays(-30), hoje};
    }
    // Reached only by a value outside the enumeration, which is treated like Periodo.
    return {de, ate};
}

std::vector<TContatoAgendado> ListaContatos(Connection &conexao, int idCliente, FiltroContatos filtro,
                                            const QDate &de, const QDate &ate)
{
    QString estado;
    if (filtro == FiltroContatos::Agendados)
        estado = QStringLiteral(" DT_CONTATO is null and ");
    else if (filtro == FiltroContatos::Efetuados)
        estado = QStringLiteral(" DT_CONTATO is not null and ");
    Query q(conexao, QStringLiteral("select * from V_CLI_CONT_AGENDADO where ID_CLIENTE = :CLIENTE and ") +
                         estado +
                         QStringLiteral("(DT_AGENDA between :DE and :ATE) order by DT_AGENDA, HR_AGENDA"));
    q.param(QStringLiteral("CLIENTE")).setInteger(idCliente);
    q.param(QStringLiteral("DE")).setDate(de);
    q.param(QStringLiteral("ATE")).setDate(ate);
    std::vector<TContatoAgendado> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(leContato(q));
    return r;
}

std::optional<TContatoAgendado> CarregaContato(Connection &conexao, int idContato)
{
    // Read by key alone, without a customer or state filter, so made and scheduled contacts both
    // load.
    Query q(conexao, QStringLiteral("select * from TB_CLI_CONT_AGENDADO TCA where TCA.ID_AGENDA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idContato);
    q.open();
    if (q.eof())
        return std::nullopt;
    return leContato(q);
}

// The first member of each pair is the value that a contact keeps in idFormas.
std::vector<std::pair<int, QString>> FormasContato(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select CCS.* from TB_CLI_FMAS_CONTATO_SIS CCS order by CCS.DESCRICAO"));
    std::vector<std::pair<int, QString>> r;
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(QStringLiteral("ID_FORMAS")).asInteger(),
                       q.field(QStringLiteral("DESCRICAO")).asString());
    return r;
}

// The limit applies to given content only: the signature is built with the whole trade name and is
// not cut. Content of 150 characters loses its last 6, while a shorter one comes back unchanged.
QString ConteudoInicialSMS(const QString &conteudo, const QString &nomeFantasia)
{
    if (conteudo.isEmpty())
        return QStringLiteral("\nAtt.\n\n") + nomeFantasia;
    return conteudo.left(kLimiteCaracteresSMS);
}

QString TextoContadorSMS(const QString &conteudo)
{
    // The result is not held at zero: 100 characters show 44, and 150 show -6.
    return QStringLiteral("Número de Caracteres: %1").arg(kLimiteCaracteresSMS - int(conteudo.size()));
}

// Stops at the first failure, so the user sees one message and one control to focus at a time. The
// date and time are judged from the typed texts, not from dtAgenda and hrAgenda in the contact,
// which are the values GravaContato writes.
TFalhaContato ValidaContato(const TContatoAgendado &contato, bool efetuado, const QString &dataDigitada,
                            const QString &horaDigitada, const QDate &hoje)
{
    auto falta = [](const QString &campo, const char *controle) {
        return TFalhaContato{QStringLiteral("Campo %1 deve ser preenchido.").arg(campo),
                             QString::fromLatin1(controle), MessageKind::Information};
    };
    if (contato.contato.trimmed().isEmpty())
        return falta(QStringLiteral("Contato"), "DBEditContato");
    // Keys of 0 or less count as no kind chosen; 0 is the default of a new contact.
    if (contato.idFormas <= 0)
        return falta(QStringLiteral("Forma"), "DBLookupComboBoxForma");
    if (contato.assunto.trimmed().isEmpty())
        return falta(QStringLiteral("Assunto"), "DBEditAssunto");
    if (contato.conteudo.trimmed().isEmpty())
        return falta(QStringLiteral("Conteúdo"), "DBMemoConteudo");
    // Parsing is strict about the pattern, so a text such as "5/3" gives an invalid date, handled
    // differently below for scheduled and made contacts.
    const QDate data = QDate::fromString(dataDigitada.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!efetuado) {
        if (!data.isValid())
            return {QStringLiteral("Data inválida"), QStringLiteral("DBEditData"), MessageKind::Warning};
        // Exactly 30 days back is still accepted, 31 is refused. The limit holds only for contacts
        // not yet made; a made one needs just a valid date, however old.
        if (data < hoje.addDays(-30))
            return {QStringLiteral("Não é permitido informar data anterior a 30 dias, \rexceto para contatos "
                                   "com status \"Efetuado\"."),
                    QStringLiteral("DBEditData"), MessageKind::Warning};
    } else if (!data.isValid()) {
        return falta(QStringLiteral("Data"), "DBEditData");
    }
    if (!QTime::fromString(horaDigitada.trimmed(), QStringLiteral("HH:mm")).isValid())
        return falta(QStringLiteral("Hora"), "DBEditHora");
    // An empty message is the sign of success, as TFalhaContato converts to false without one.
    return {};
}

TEnvioSMSContato EnvioSMSDoSistema(Connection &conexao, int idCliente)
{
    TEnvioSMSContato e;
    // One row brings all three values: the single-row subselects fetch the issuer's data beside
    // the serial. A trade name that is blank after trimming becomes null through nullif, so
    // coalesce falls back to the company's NOME. Without a row the three texts stay empty.
    Query q(conexao,
            QStringLiteral("select SUP.NSE_TAVIL, (select first 1 EMI.CNPJ from TB_EMITENTE EMI) as CNPJ, "
                           "(select first 1 coalesce(nullif(trim(EMI.NOME_FANTA), ''), trim(EMI.NOME)) "
                           "from TB_EMITENTE EMI) as FANTASIA from RDB$SUP SUP"));
    q.open();
    if (!q.eof()) {
        e.serial = q.field(QStringLiteral("NSE_TAVIL")).asString().trimmed();
        e.cnpj = q.field(QStringLiteral("CNPJ")).asString().trimmed();
        e.fantasia = q.field(QStringLiteral("FANTASIA")).asString().trimmed();
    }
    // Text that is not a number turns into 0 through toInt, and 0 is also the value for which
    // GravaContato asks for the balance.
    e.servidor = shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("SMS"),
                                        QStringLiteral("Servidor"), 3, 0)
                     .toInt();
    e.celular = shared::CelularCliente(idCliente);
    // The gateway settings are read once here, so each later call of the sender uses the same
    // ones.
    const shared::TConfiguracaoGatewaySMS gateway = shared::LeConfiguracaoGatewaySMS();
    const QString serial = e.serial;
    const QString cnpj = e.cnpj;
    const int servidor = e.servidor;
    // Everything is captured by value because the function object outlives this call. Changing
    // serial, cnpj or servidor in the returned struct later therefore does not alter what is sent;
    // only the fantasia and celular read at sending time do.
    e.dispara = [gateway, serial, cnpj, servidor](const QString &origem, const QString &destino,
                                                  const QString &mensagem) {
        const shared::TRespostaSMS r =
            shared::DisparaSMS(origem, destino, mensagem, serial, cnpj, servidor, gateway);
        return std::make_pair(r.resposta, r.aviso);
    };
    return e;
}

// Works in two stages, the sending and then the row, and reports through its reference arguments
// too: efetuado may turn true, and contato may receive its key and its contact date. The caller
// should keep both for a further attempt, because they record what has already happened.
ResultadoContato GravaContato(Connection &conexao, TContatoAgendado &contato, bool &efetuado, bool modoSMS,
                              const TEnvioSMSContato *envio, const QDateTime &agora)
{
    // A contact already marked as made is not sent again, and without a sender the contact is
    // simply saved with no message.
    if (modoSMS && !efetuado && envio && envio->dispara) {
        // The number is reduced to digits and prefixed, so "(11) 9-87" becomes "5511987".
        const QString destino = QStringLiteral("55") + digitos(envio->celular);
        const auto [resposta, aviso] = envio->dispara(envio->fantasia, destino, contato.conteudo);
        if (!aviso.isEmpty())
            shared::MostraMensagem(aviso, MessageKind::Information);
        // The comparison is case sensitive, and any answer that does not begin with OK, even an
        // empty one, counts as refused. The return comes before contato or efetuado is touched, so
        // the user can correct and try again.
        if (!resposta.startsWith(QLatin1String("OK"))) {
            shared::MostraMensagem(resposta + QStringLiteral("\no SMS não foi enviado."),
                                   MessageKind::Information);
            return ResultadoContato::SMSRecusado;
        }
        QString confirmacao = QStringLiteral("OK, SMS enviado com sucesso.");
        // The second call passes an empty destination and text, and its answer is shown as the
        // balance. It runs only after a successful sending and does not affect the result.
        if (envio->servidor == 0)
            confirmacao +=
                QStringLiteral("\nSaldo: ") + envio->dispara(envio->fantasia, QString(), QString()).first;
        // Sent: recorded at once, whatever happens to the contact's save.
        try {
            Transaction t(conexao);
            Query q(conexao,
                    QStringLiteral(
                        "insert into TB_SMS (ID_SMS, ID_CLIENTE, ASSUNTO, DT_SMS, HR_SMS, MENSAGEM, "
                        "TELEFONE, STATUS) values (next value for GEN_TB_SMS_ID, :ID_CLIENTE, :ASSUNTO, "
                        ":DT, :HR, :MENSAGEM, :TELEFONE, :STATUS)"),
                    &t);
            q.param(QStringLiteral("ID_CLIENTE")).setInteger(contato.idCliente);
            // The texts are trimmed and cut to 100, 500 and 20 characters for this record only;
            // contato keeps its full texts for its own row.
            q.param(QStringLiteral("ASSUNTO")).setString(contato.assunto.trimmed().left(100));
            q.param(QStringLiteral("DT")).setDate(agora.date());
            q.param(QStringLiteral("HR")).setTime(semSegundos(agora.time()));
            q.param(QStringLiteral("MENSAGEM")).setString(contato.conteudo.trimmed().left(500));
            q.param(QStringLiteral("TELEFONE")).setString(destino.left(20));
            q.param(QStringLiteral("STATUS")).setString(QStringLiteral("Enviado"));
            q.execute();
            t.commit();
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Information);
        }
        shared::MostraMensagem(confirmacao, MessageKind::Information);
        // Set before the contact's row is written. If that write fails, a retry with the same flag
        // skips the sending block and does not send the message twice.
        efetuado = true;
    }
    // Filled only when there is no contact date yet, so saving a made contact again keeps its
    // original date and time.
    if (efetuado && !contato.dtContato.isValid()) {
        contato.dtContato = agora.date();
        contato.hrContato = semSegundos(agora.time());
    }
    // Kept because a new contact receives its key before the insert is known to succeed.
    const int idAnterior = contato.idContato;
    try {
        Transaction t(conexao);
        // Decided before the key is generated, since afterwards idContato is no longer 0 and the
        // test would always choose the update.
        const bool novo = contato.idContato == 0;
        if (novo)
            contato.idContato =
                shared::GeraCodigoCompartilhado(conexao, QStringLiteral("GEN_TB_CLI_CONT_AGEND_ID"));
        Query q(conexao,
                novo ? QStringLiteral(
                           "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, "
                           "CONTATO, ASSUNTO, ID_FORMAS, CONTEUDO, DT_CONTATO, HR_CONTATO) values (:ID, "
                           ":ID_CLIENTE, :DT_AGENDA, :HR_AGENDA, :CONTATO, :ASSUNTO, :ID_FORMAS, "
                           ":CONTEUDO, :DT_CONTATO, :HR_CONTATO)")
                     : QStringLiteral(
                           "update TB_CLI_CONT_AGENDADO set DT_AGENDA = :DT_AGENDA, HR_AGENDA = "
                           ":HR_AGENDA, CONTATO = :CONTATO, ASSUNTO = :ASSUNTO, ID_FORMAS = :ID_FORMAS, "
                           "CONTEUDO = :CONTEUDO, DT_CONTATO = :DT_CONTATO, HR_CONTATO = :HR_CONTATO "
                           "where ID_AGENDA = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(contato.idContato);
        // Only the insert names :ID_CLIENTE. The update leaves the customer column alone, so
        // saving never moves an existing contact to another customer.
        if (novo)
            q.param(QStringLiteral("ID_CLIENTE")).setInteger(contato.idCliente);
        q.param(QStringLiteral("DT_AGENDA")).setDate(contato.dtAgenda);
        q.param(QStringLiteral("HR_AGENDA")).setTime(semSegundos(contato.hrAgenda));
        // Cut to 60 and 100 characters, while the content goes into a text blob in full.
        q.param(QStringLiteral("CONTATO")).setString(contato.contato.left(60));
        q.param(QStringLiteral("ASSUNTO")).setString(contato.assunto.left(100));
        q.param(QStringLiteral("ID_FORMAS")).setInteger(contato.idFormas);
        q.param(QStringLiteral("CONTEUDO")).setTextBlob(contato.conteudo);
        if (efetuado) {
            q.param(QStringLiteral("DT_CONTATO")).setDate(contato.dtContato);
            q.param(QStringLiteral("HR_CONTATO")).setTime(contato.hrContato);
        } else {
            // Clearing the made mark writes nulls, which puts the contact back under the Agendados
            // filter of the list.
            q.param(QStringLiteral("DT_CONTATO")).setNull();
            q.param(QStringLiteral("HR_CONTATO")).setNull();
        }
        q.execute();
        t.commit();
    } catch (const std::exception &) {
        // Back to the earlier key, so a new contact is 0 again and a retry inserts it. With the
        // generated key left in place, the retry would run an update for a row that was never
        // stored.
        contato.idContato = idAnterior;
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return ResultadoContato::NaoGravado;
    }
    // Brings the object in line with the nulls just written. It waits for the commit, so a failed
    // save leaves the contact date in memory as it was.
    if (!efetuado) {
        contato.dtContato = QDate();
        contato.hrContato = QTime();
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    return ResultadoContato::Gravado;
}

// Answers false in three cases: a refused SMS, a question not answered with yes, and a failed
// deletion, each of the last two leaving the caller's list unchanged.
bool ExcluiContato(Connection &conexao, const TContatoAgendado &contato)
{
    // Judged from the contact passed in, without reading the row again. An SMS that is only
    // scheduled has no contact date and may be deleted.
    if (contato.idFormas == kFormaContatoSMS && contato.dtContato.isValid()) {
        shared::MostraMensagem(QStringLiteral("Mensagens de SMS enviadas não podem ser excluídas."),
                               MessageKind::Information);
        return false;
    }
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão do agendamento selecionado ?"),
                              QStringLiteral("Cancelamento de agendamento"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    // The question is asked before the transaction opens, so none is held while the user decides.
    try {
        Transaction t(conexao);
        Query q(conexao, QStringLiteral("delete from TB_CLI_CONT_AGENDADO where ID_AGENDA = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(contato.idContato);
        q.execute();
        t.commit();
    } catch (const std::exception &) {
        shared::MostraMensagem(
            QStringLiteral("Erro na gravação da tabela de contatos agendados de clientes."),
            MessageKind::Information);
        return false;
    }
    return true;
}

} // namespace tavil::backoffice
