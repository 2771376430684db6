/*
 * Sends the disagreement event for one CT-e and keeps a row for it once the authority has
 * registered it. ProcessaDesacordoCTe drives the work: it reads the store's CNPJ, configures the
 * component, prepares a single event, sends it, judges the answer and writes the row. The judging
 * step touches neither network nor database and hands back a result whose flag decides whether the
 * row is written. The key is expected to have passed RecusaChaveDesacordo first, because the later
 * steps take its first two digits as a state code without checking them.
 */
#include "issuer/desacordo/desacordo_cte.h"

#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_env_evento.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/enums/state_codes.h"
#include "issuer/desacordo/configura_componente_cte.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

std::optional<QString> RecusaChaveDesacordo(const QString &chave)
{
    const QString digitos = shared::ApenasNumeros(chave);
    if (chave.trimmed().isEmpty())
        return QStringLiteral("Favor informar a chave de um CT-e");
    // Comparing the digits with the trimmed text refuses a key typed with dots or inner spaces,
    // even when it holds 44 digits; blanks around it are tolerated. The length is tested first, so
    // the state and check-digit tests see only full keys.
    if (digitos.size() != 44 || digitos != chave.trimmed() ||
        fiscal::CodigoUFToUF(digitos.left(2).toInt()).isEmpty() || !fiscal::ChaveAcessoValida(digitos))
        return QStringLiteral("Favor informar uma chave válida");
    return std::nullopt;
}

void PreparaEventoDesacordo(fiscal::cte::TFscCTe &cte, const QString &chave, const QString &cnpjLoja,
                            platform::TDateTime agora)
{
    fiscal::cte::TEventoCTe &eventos = cte.EventoCTe();
    // The list must hold this event alone, since ProcessaDesacordoCTe reads the answer from its
    // first item.
    eventos.Evento.clear();
    fiscal::cte::TInfEvento &ev = eventos.New().InfEvento;
    ev.nSeqEvento = 1;
    ev.setcOrgao(chave.left(2).toInt());
    ev.chCTe = chave;
    ev.CNPJ = cnpjLoja;
    ev.dhEvento = agora;
    ev.tpEvento = fiscal::TfscTpEvento::tePrestDesacordo;
    ev.detEvento.xOBS = QString::fromUtf8(kObservacaoDesacordo);
}

TResultadoDesacordo AvaliaRespostaDesacordo(const fiscal::cte::TInfEventoCollectionItem &evento,
                                            int cStatLote, const QString &xMotivoLote)
{
    TResultadoDesacordo r;
    const fiscal::cte::TRetInfEvento &ret = evento.RetInfEvento;
    // The event's own status is judged here, not the batch's, because a batch can be accepted
    // while an event in it is refused.
    const bool registrado = ret.cStat == 134 || ret.cStat == 135 || ret.cStat == 136;
    // The status alone is not enough: the answer must name the key that was sent and bring a
    // protocol, since both go into the stored row.
    if (registrado && ret.chCTe == shared::ApenasNumeros(evento.InfEvento.chCTe) && !ret.nProt.isEmpty()) {
        r.registrar = true;
        r.protocolo = ret.nProt;
        r.mensagem = ret.cStat == 135 ? QStringLiteral("Desacordo processado com sucesso!")
                                      : QStringLiteral("Desacordo registrado: ") +
                                            QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo;
        return r;
    }
    // The batch reports a registration but the event's result failed the test above. A separate
    // text keeps the user from reading "não registrado" next to a status that means registered.
    if (cStatLote == 134 || cStatLote == 135 || cStatLote == 136) {
        r.mensagem =
            QStringLiteral("A resposta da SEFAZ não traz o resultado do CT-e enviado; nada foi gravado.");
        return r;
    }
    r.mensagem = QStringLiteral("Desacordo não registrado: ") + QString::number(cStatLote) +
                 QStringLiteral(" - ") + xMotivoLote;
    return r;
}

QString CNPJEmitenteDesacordo(platform::db::Connection &conexao)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    Query q(conexao, QStringLiteral("select first 1 CNPJ from V_EMITENTE"), &t);
    // With no row in the view the result is an empty string, not an error, and the caller passes
    // it on as it is.
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

TResultadoDesacordo ProcessaDesacordoCTe(fiscal::cte::TFscCTe &cte, platform::db::Connection &conexao,
                                         const QString &chave, platform::TDateTime agora)
{
    const QString cnpj = CNPJEmitenteDesacordo(conexao);
    ConfiguraComponenteCTe(cte, conexao);
    // The web service follows the state that issued the CT-e, not the store's own: a key starting
    // with 35 selects SP.
    cte.Configuracoes().SetUF(fiscal::CodigoUFToUF(chave.left(2).toInt()));
    PreparaEventoDesacordo(cte, chave, cnpj, agora);
    cte.EnviarEvento(1);
    const fiscal::cte::TCTeEnvEvento &servico = cte.WebServices().EnvEvento;
    TResultadoDesacordo r =
        AvaliaRespostaDesacordo(cte.EventoCTe().Evento.front(), servico.cStat, servico.xMotivo);
    // The date comes from the same `agora` as the event's time, so a send around midnight cannot
    // store a different day from the one in the event.
    if (r.registrar)
        GravaDesacordoCTe(conexao, chave, r.protocolo, agora.date());
    return r;
}

void GravaDesacordoCTe(platform::db::Connection &conexao, const QString &chave, const QString &protocolo,
                       const QDate &data)
{
    Transaction t(conexao, TransactionOptions::readWrite());
    Query q(conexao,
            QStringLiteral("insert into TB_DESACORDO_CTE (ID, CHAVE, PROTOCOLO, DATA_EVENTO) "
                           "values (0, :CHAVE, :PROTOCOLO, :DATA_EVENTO)"),
            &t);
    // The key is stored as received, so the text passed to the send and the text in the table are
    // the same.
    q.param(QStringLiteral("CHAVE")).setString(chave);
    q.param(QStringLiteral("PROTOCOLO")).setString(protocolo);
    q.param(QStringLiteral("DATA_EVENTO")).setDate(data);
    q.execute();
    t.commit();
}

QList<TDesacordoCTe> CarregaDesacordosCTe(platform::db::Connection &conexao)
{
    Transaction t(conexao, TransactionOptions::readOnlyCommitted());
    // The order rests on the IDs growing with each insert; DATA_EVENTO holds only a day and could
    // not order two events of the same date.
    Query q(conexao,
            QStringLiteral("select ID, CHAVE, PROTOCOLO, DATA_EVENTO from TB_DESACORDO_CTE order by ID desc"),
            &t);
    q.open();
    QList<TDesacordoCTe> r;
    while (!q.eof()) {
        r.append({int(q.field(QStringLiteral("ID")).asInteger()), q.field(QStringLiteral("CHAVE")).asString(),
                  q.field(QStringLiteral("PROTOCOLO")).asString(),
                  q.field(QStringLiteral("DATA_EVENTO")).asDate()});
        q.next();
    }
    return r;
}

} // namespace tavil::issuer
