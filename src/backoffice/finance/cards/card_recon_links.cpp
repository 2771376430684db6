/*
 * Resolves brand and administrator names to their registered ids and inserts the card link of a
 * receivable. Both look-ups share one query helper and answer 0 for an unknown name.
 * AvisoCadastroCartao turns such a 0 into a message, so it has to be asked before
 * GravaVinculoBandeira, which inserts whatever ids it is given. The queries run in the caller's
 * transaction, and nothing here commits or rolls back.
 */
#include "backoffice/finance/cards/card_recon_links.h"

#include <algorithm>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice {

using platform::db::Query;
using platform::db::Transaction;

namespace {

// Takes the first column of the first row. Should several rows match, the one the database
// delivers first wins, as the queries passed in set no order.
int idPorDescricao(Transaction &t, const QString &sql, const QString &descricao)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("DESCRICAO")).setString(descricao);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

} // namespace

int IdBandeiraConciliacao(Transaction &transacao, const QString &bandeira)
{
    return idPorDescricao(transacao,
                          bandeira == QLatin1String("AMEX")
                              ? QStringLiteral("select id_bandeira from tb_cartao_bandeira where descricao = :DESCRICAO "
                                               "or (descricao = 'AMERICAN EXPRESS')")
                              : QStringLiteral("select id_bandeira from tb_cartao_bandeira where descricao = :DESCRICAO"),
                          bandeira);
}

int IdAdministradoraConciliacao(Transaction &transacao, const QString &descricao)
{
    return idPorDescricao(
        transacao, QStringLiteral("select id_administradora from tb_cartao_administradora where descricao = :DESCRICAO"),
        descricao);
}

QString AvisoCadastroCartao(int idBandeira, const QString &bandeira, int idAdministradora,
                            const QString &administradora)
{
    // Only one message is given: with both ids at 0 the brand is named, and the administrator
    // comes up once the brand is registered.
    if (idBandeira <= 0)
        return QStringLiteral("Cadastro da bandeira \"%1\" não encontrado.").arg(bandeira);
    if (idAdministradora <= 0)
        return QStringLiteral("Cadastro da administradora \"%1\" não encontrado.").arg(administradora);
    return QString();
}

void GravaVinculoBandeira(Transaction &transacao, int idContaReceber, const LinhaConciliacaoCartao &r, int idBandeira,
                          int idAdministradora)
{
    Query ins(transacao.connection(),
              QStringLiteral("insert into TB_CTAREC_BANDEIRA (ID_CTAREC, ID_BANDEIRA, ID_ADMINISTRADORA, NUM_AUT, "
                             "STONE_ID, POS_SERIAL, ID_PARCELA, HR_TRANSACAO, PARCELA) values (:ID, :BAND, :ADM, :AUT, "
                             ":CHAVE, :SERIAL, :PARC, :HORA, :PARCELA)"),
              &transacao);
    ins.param(QStringLiteral("ID")).setInteger(idContaReceber);
    ins.param(QStringLiteral("BAND")).setInteger(idBandeira);
    ins.param(QStringLiteral("ADM")).setInteger(idAdministradora);
    ins.param(QStringLiteral("AUT")).setString(r.NUM_AUT);
    ins.param(QStringLiteral("CHAVE")).setString(r.STONE_ID);
    ins.param(QStringLiteral("SERIAL")).setString(r.POS_SERIAL);
    // Without an instalment plan ID_PARCELA is 0; the parameter is then left unset, so that 0 is
    // not sent as a plan id.
    if (r.ID_PARCELA >= 1)
        ins.param(QStringLiteral("PARC")).setInteger(r.ID_PARCELA);
    ins.param(QStringLiteral("HORA")).setTime(r.HR_SAIDA);
    // An instalment of 0 is stored as 1.
    ins.param(QStringLiteral("PARCELA")).setInteger(std::max(1, r.PARCELA));
    ins.execute();
}

} // namespace tavil::backoffice
