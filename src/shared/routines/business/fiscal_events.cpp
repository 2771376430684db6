/*
 * Keeps the NF-e event generator level with the stored events and warns about a certificate close
 * to its expiry. The warning starts in AvisaVencimentoCertificado, which decides whether today
 * calls for it, takes the text from MensagemVencimentoCertificado and, when the user wants to buy,
 * the address from EnderecoContadorCertificado. The screen and the browser are reached through the
 * callbacks in TAcoesAvisoCertificado, and the day of the last warning is kept in a parameter row
 * between runs.
 */
#include "shared/routines/business/fiscal_events.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/settings/system_settings.h"

#include <QUrlQuery>

namespace tavil::shared {

using platform::db::Connection;
using platform::db::Query;

namespace {

const QString kMensagemValidade = QStringLiteral("MENSAGEM_VALIDADE_CERTIFICADO");
// The stored day is written and read back with this format. A day stored in another format would
// parse as invalid and the warning would show again.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Expects a statement that yields a row even on an empty table, as an aggregate without group by
// does; the coalesce in the callers' SQL turns its null into 0.
qint64 maximo(Connection &conexao, const QString &sql)
{
    Query query(conexao, sql, TransacaoLeitura);
    query.open();
    return query.field(0).asInt64();
}

} // namespace

void SincronizaGeradorCCe()
{
    Connection &conexao = ConexaoOuPrincipal(nullptr);
    const qint64 cancelamentos = maximo(
        conexao, QStringLiteral("select coalesce(max(tcn.id_cancela),0) as maxCanc from TB_NFE_CANC tcn"));
    const qint64 correcoes = maximo(
        conexao, QStringLiteral("select coalesce(max(tcc.id_correcao),0) as maxCce from tb_nfe_cce tcc"));
    // Both kinds of event draw on one generator, so the larger maximum counts: with cancellations
    // up to 12 and corrections up to 15, a generator at 9 restarts with 15 and one at 20 stays.
    const qint64 maior = qMax(cancelamentos, correcoes);
    // Only ever raised: a value another station took and has not stored yet is never handed out again.
    if (GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFE_CCE_ID"), 0) < maior)
        conexao.executeImmediate(QStringLiteral("ALTER SEQUENCE GEN_TB_NFE_CCE_ID RESTART WITH ") +
                                 QString::number(maior));
}

QUrl EnderecoContadorCertificado(const QString &cnpjEmitente, const QDate &validade)
{
    QUrl endereco(
        LeConfiguracaoInstalacao(QStringLiteral("CERTIFICADO"), QStringLiteral("ENDERECO_CONTADOR")),
        QUrl::StrictMode);
    // The empty QUrl returned here is what AvisaVencimentoCertificado tests with isValid before it
    // opens anything.
    if (!endereco.isValid() || endereco.scheme() != QLatin1String("https") || endereco.host().isEmpty())
        return QUrl();
    QString caminho = endereco.path();
    // Trailing slashes are cut so the joined path has a single one: "/loja//" becomes "/loja" and
    // then "/loja/certificado/contador".
    while (caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    endereco.setPath(caminho + QStringLiteral("/certificado/contador"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("word"), LeConfiguracaoInstalacao(QStringLiteral("CERTIFICADO"),
                                                                           QStringLiteral("PALAVRA_ACESSO")));
    consulta.addQueryItem(QStringLiteral("cnpj_cpf"), cnpjEmitente);
    consulta.addQueryItem(QStringLiteral("produto"), QStringLiteral("tavil-pro"));
    consulta.addQueryItem(QStringLiteral("expira_em"), validade.toString(QStringLiteral("yyyy-MM-dd")));
    consulta.addQueryItem(QStringLiteral("modelo_atual"), QStringLiteral("A1"));
    // Replaces any query string that the configured address already carried.
    endereco.setQuery(consulta);
    return endereco;
}

QString MensagemVencimentoCertificado(const QString &documento, const QDate &validade)
{
    QString mensagem =
        QStringLiteral("O sistema identificou que seu certificado possui a data de vencimento dia ") +
        validade.toString(kFormatoData) +
        QStringLiteral(".\r\rApós essa data não será possível "
                       "assinar o documento de ") +
        documento + QStringLiteral(" com esse certificado");
    if (documento != QLatin1String("NFS-e"))
        mensagem += QStringLiteral(" ou enviar ") + documento + QStringLiteral(" feita em contingência");
    return mensagem +
           QStringLiteral(".\r\r Clique em Comprar e você será direcionado para o Parceiro Certificador.");
}

void AvisaVencimentoCertificado(const QString &cnpjEmitente, const QString &documento, const QDate &validade,
                                const AcoesAvisoCertificado &acoes)
{
    Connection &conexao = ConexaoOuPrincipal(nullptr);
    const QDate hoje = acoes.hoje ? acoes.hoje() : QDate::currentDate();
    const QDate ultimo = QDate::fromString(LeParametro(conexao, kMensagemValidade), kFormatoData);
    // A missing or unreadable day is invalid and lets the check go on. A stored day later than
    // today, as after the clock was set back, also keeps the warning quiet.
    if (ultimo.isValid() && ultimo >= hoje)
        return;
    // A certificate valid until 31/03 is first announced on 02/03, since 01/03 is still 30 days
    // away. One that has already expired passes this test too and is announced.
    if (!validade.isValid() || hoje <= validade.addDays(-30))
        return;
    const bool comprar =
        acoes.perguntaComprar && acoes.perguntaComprar(MensagemVencimentoCertificado(documento, validade));
    if (comprar && acoes.abreEndereco) {
        const QUrl endereco = EnderecoContadorCertificado(cnpjEmitente, validade);
        if (endereco.isValid())
            acoes.abreEndereco(endereco);
    }
    // Reached after either answer, and also when no valid address could be built, so the test on
    // the stored day above ends the next call of the same day.
    GravaParametro(conexao, kMensagemValidade, hoje.toString(kFormatoData), QString());
}

} // namespace tavil::shared
