/*
 * Refreshes the IBPT rate table from a web service in two phases. Atualizar first collects the
 * store's state and the NCM and exception pairs of the products, posts them batch by batch and
 * gathers the answers in memory. It then replaces the table's rows and the version parameters in a
 * single transaction, so an error in the first phase returns before the rates are touched. Answers
 * are read with the helpers of the IMendes client (LeRespostaIMendes, TextoMembro, NumeroIMendes).
 * The configuration comes from the installation settings unless setConfigIBPT has put one in
 * memory.
 */
#include "backoffice/registrations/taxdata/ibpt_update.h"

#include <mutex>
#include <stdexcept>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/net/http_client.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/installation_secret.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::backoffice {

namespace {

// Guards g_config, which setConfigIBPT may replace while another thread reads it.
std::mutex g_mutex;
std::optional<TConfigIBPT> g_config;

// Returns a copy made under the lock, so a run keeps the same values from start to end. With none
// set, the settings are read again on each call, outside the lock.
TConfigIBPT ConfigIBPT()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_config)
            return *g_config;
    }
    return LeConfigIBPT();
}

// One question to the service: an NCM code and its exception number, 0 when there is none.
struct Par
{
    QString codigo;
    int excecao = 0;
};

// One rate as the service sent it, not yet rounded. versao, chave and fonte arrive with each rate
// but end up in the parameters, not in the table.
struct Aliquota
{
    QString codigo;
    int tipo = 0;
    int excecao = 0;
    platform::Currency nacional, importado, estadual, municipal;
    QString versao, chave, fonte;
};

// Accepts a JSON number or a text; a missing or unreadable member counts as zero.
platform::Currency Valor(const QJsonObject &o, const QString &chave)
{
    return NumeroIMendes(TextoMembro(o, chave));
}

// Best effort: when the file cannot be opened nothing is reported, so diagnostics do not stop an
// update. The folder is not created here, and a later run overwrites the file of the same batch
// number.
void GuardaDiagnostico(const QString &pasta, const QString &nome, const QByteArray &texto)
{
    const QString dir = pasta.isEmpty() ? shared::PastaSistema() : pasta;
    QFile f(dir + QLatin1Char('/') + nome);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto);
}

} // namespace

TConfigIBPT LeConfigIBPT()
{
    TConfigIBPT c;
    c.endereco =
        shared::LeConfiguracaoInstalacao(QStringLiteral("IBPT"), QStringLiteral("ENDERECO")).trimmed();
    // Kept exactly as read, without the trimming the address and the CA bundle get.
    c.token = shared::LeSegredoInstalacao(QStringLiteral("IBPT"), QStringLiteral("TOKEN"));
    c.caBundle =
        shared::LeConfiguracaoInstalacao(QStringLiteral("IBPT"), QStringLiteral("CA_BUNDLE")).trimmed();
    c.diagnostico =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"))
            .trimmed()
            .toUpper() == QLatin1String("S");
    return c;
}

// Swaps under the lock and hands back the previous value, so a caller can restore it later;
// std::nullopt goes back to the settings.
std::optional<TConfigIBPT> setConfigIBPT(std::optional<TConfigIBPT> config)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_config, config);
    return config;
}

// Works on the raw integer, free of binary fractions: 13.455 is raw 134550, which divided by 100
// gives 1345.5, rounds to 1346 and scales back to 134600, that is 13.46. Halves go away from zero,
// so -13.455 becomes -13.46.
platform::Currency ArredondaAliquotaIBPT(platform::Currency valor)
{
    const std::int64_t centesimos =
        platform::roundedQuotient(valor.raw(), 100, platform::RoundingMode::HalfAwayFromZero);
    return platform::Currency::fromRaw(centesimos * 100);
}

TAtualizaIBPT::TAtualizaIBPT(platform::db::Connection &conexao) : m_conexao(conexao) {}

QString TAtualizaIBPT::versaoAtual() const
{
    return shared::LeParametro(m_conexao, QStringLiteral("VERSAO_ALIQUOTAS_IBPT_VIGENTE"));
}

// Stops at the first batch that fails and leaves the later ones unsent. Each return is preceded by
// closing the waiting window and showing a message.
bool TAtualizaIBPT::Atualizar(qint16 idFuncionario, const QString &build)
{
    lotesEnviados = 0;
    shared::MostraAguardeTributos(true, QStringLiteral("Aguarde, consultando tabelas IBPT..."));
    const TConfigIBPT config = ConfigIBPT();
    QString uf;
    std::vector<Par> pares;
    {
        platform::db::Query q(m_conexao, QStringLiteral("select UF from V_EMITENTE"));
        q.open();
        // Without a store row uf stays empty and the run goes on.
        if (!q.eof())
            uf = q.field(0).asString().trimmed();
        q.close();
        // distinct makes a pair shared by many products be asked once. A null EXTIPI becomes '0',
        // and a text that is not a number also ends as exception 0.
        q.setSql(QStringLiteral("select distinct COD_NCM, coalesce(EXTIPI, '0') from TB_EST_PRODUTO "
                                "where COD_NCM <> '' order by 1, 2"));
        for (q.open(); !q.eof(); q.next()) {
            bool ok = false;
            const int ex = q.field(1).asString().trimmed().toInt(&ok);
            pares.push_back({q.field(0).asString().trimmed(), ok ? ex : 0});
        }
    }
    // Read once, so the batches of a run report the same version; the parameter changes only in
    // the transaction below.
    const QString versao = versaoAtual();

    // Every batch is asked first; nothing is written until all of them answered.
    std::vector<Aliquota> aliquotas;
    // With 250 pairs inicio takes 0, 100 and 200, and the last batch holds 50. With no pairs the
    // loop has no turns, lotesEnviados stays 0 and the run ends in success without writing.
    for (size_t inicio = 0; inicio < pares.size(); inicio += 100) {
        QJsonArray ncm;
        for (size_t i = inicio; i < std::min(pares.size(), inicio + 100); ++i)
            ncm.append(QJsonObject{{QStringLiteral("codigo"), pares[i].codigo},
                                   {QStringLiteral("excecaoFiscal"), pares[i].excecao}});
        const QByteArray corpo = QJsonDocument(QJsonObject{{QStringLiteral("uf"), uf},
                                                           {QStringLiteral("ultimaVersao"), versao},
                                                           {QStringLiteral("ncm"), ncm}})
                                     .toJson(QJsonDocument::Compact);
        // Counted before the request, so a batch that fails is included. The number also names the
        // diagnostic files, starting at "Lote 1.txt".
        ++lotesEnviados;
        const QString lote = QStringLiteral("Lote %1.txt").arg(lotesEnviados);
        if (config.diagnostico)
            GuardaDiagnostico(pastaDiagnostico, QStringLiteral("JSONEnviadoIBPT_") + lote, corpo);
        QString resposta;
        // A failure in here becomes a text in resposta instead of an exception leaving the loop,
        // so it is kept and shown by the same code that handles an answer.
        try {
            if (config.endereco.isEmpty())
                throw std::runtime_error("Endereço do serviço de alíquotas não configurado.");
            platform::net::HttpClientOptions opcoes;
            opcoes.timeoutMilliseconds = 60000;
            opcoes.minimumTlsVersion = 12;
            opcoes.caBundle = config.caBundle;
            platform::net::HttpClient cliente(opcoes);
            // Checked before the post, because the request carries the token in a header.
            if (!config.endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
                throw std::runtime_error("O endereço do serviço de alíquotas deve ser https.");
            const auto r = cliente.post(
                config.endereco, corpo,
                {{"Content-Type", "application/json"}, {"tavil-authorization", config.token.toUtf8()}});
            if (r.status < 200 || r.status > 299)
                throw std::runtime_error(QStringLiteral("HTTP %1").arg(r.status).toStdString());
            resposta = QString::fromUtf8(r.body);
        } catch (const platform::net::HttpError &e) {
            resposta = QStringLiteral("Ocorreu erro ao consultar as alíquotas IBPT.\r\r") + e.message() +
                       QStringLiteral("\r\rPor favor tente novamente mais tarde.");
        } catch (const std::exception &e) {
            resposta = QStringLiteral("Ocorreu erro ao consultar as alíquotas IBPT.\r\r") +
                       QString::fromUtf8(e.what()) +
                       QStringLiteral("\r\rPor favor tente novamente mais tarde.");
        }
        // After a failed request this file holds the error text built above.
        if (config.diagnostico)
            GuardaDiagnostico(pastaDiagnostico, QStringLiteral("JSONRecebidoIBPT_") + lote,
                              resposta.toUtf8());
        // Meets both the texts built above, which contain "erro", and an answer that carries the
        // word. The search is case-sensitive.
        if (resposta.contains(QLatin1String("erro"))) {
            shared::MostraAguardeTributos(false);
            shared::MostraMensagem(resposta, platform::MessageKind::Information);
            return false;
        }
        // No value means the text is not a JSON object. The user is pointed to the audit records,
        // so the entry is written before the message.
        const auto obj = LeRespostaIMendes(resposta);
        if (!obj) {
            shared::GravaAuditoria(
                m_conexao, QStringLiteral("Erro ao atualizar alíquotas IBPT via API resposta inválida"),
                build, shared::kAuditoriaErro, idFuncionario);
            shared::MostraAguardeTributos(false);
            shared::MostraMensagem(
                QStringLiteral("Ocorreu erro ao gravar as alíquotas IBPT atualizadas. Verifique os "
                               "registros de auditoria."),
                platform::MessageKind::Information);
            return false;
        }
        // An object without "ibpt" gives an empty array: it adds no rates and is not an error.
        for (const QJsonValue &v : obj->value(QStringLiteral("ibpt")).toArray()) {
            const QJsonObject e = v.toObject();
            Aliquota a;
            a.codigo = TextoMembro(e, QStringLiteral("codigo"));
            // TextoMembro turns a JSON number into text too, so 1 and "1" both become 1; a text
            // that is no number becomes 0.
            a.tipo = TextoMembro(e, QStringLiteral("tipo")).toInt();
            a.excecao = TextoMembro(e, QStringLiteral("excecaoFiscal")).toInt();
            a.nacional = Valor(e, QStringLiteral("nacional"));
            a.importado = Valor(e, QStringLiteral("importado"));
            a.estadual = Valor(e, QStringLiteral("estadual"));
            a.municipal = Valor(e, QStringLiteral("municipal"));
            a.versao = TextoMembro(e, QStringLiteral("versao"));
            a.chave = TextoMembro(e, QStringLiteral("chave"));
            a.fonte = TextoMembro(e, QStringLiteral("fonte"));
            aliquotas.push_back(a);
        }
    }

    bool ok = true;
    // An answer, even one without rates, updates the version parameters (empty texts when nothing came);
    // the table is replaced only by rates received.
    if (lotesEnviados > 0) {
        try {
            platform::db::Transaction t(m_conexao);
            // Bound to t, which puts the delete, the inserts and the parameters under the single
            // commit below.
            platform::db::Query q(m_conexao, &t);
            // Will point into aliquotas, which must not grow from here on. It stays null when no
            // rates came; the loop over the rates then has no turns and does not use it.
            const Aliquota *maior = nullptr;
            if (!aliquotas.empty()) {
                q.setSql(QStringLiteral("delete from TB_ALIQUOTAS_IBPT"));
                q.execute();
                q.setSql(QStringLiteral(
                    "insert into TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, ALIQNAC, ALIQIMP, ALIQNAC_IBPT, "
                    "ALIQIMP_IBPT, ALIQEST_IBPT, ALIQMUN_IBPT) values (:CODIGO, :EX, :TABELA, :ALIQNAC, "
                    ":ALIQIMP, :NAC, :IMP, :EST, :MUN)"));
                maior = &aliquotas.front();
            }
            for (const Aliquota &a : aliquotas) {
                // Versions are compared as text, and among equal ones the first stays.
                if (a.versao > maior->versao)
                    maior = &a;
                q.param(QStringLiteral("CODIGO")).setString(a.codigo);
                // Exception 0 stands for none and is stored as null, the reverse of the coalesce
                // in the product query.
                if (a.excecao != 0)
                    q.param(QStringLiteral("EX")).setString(QString::number(a.excecao));
                else
                    q.param(QStringLiteral("EX")).setNull();
                q.param(QStringLiteral("TABELA")).setInteger(a.tipo);
                // Summed first and rounded once: three shares of 1.004 give 3.012 and are stored
                // as 3.01, while rounding each share first would give 3.00.
                q.param(QStringLiteral("ALIQNAC"))
                    .setCurrency(ArredondaAliquotaIBPT(a.nacional + a.estadual + a.municipal));
                q.param(QStringLiteral("ALIQIMP"))
                    .setCurrency(ArredondaAliquotaIBPT(a.importado + a.estadual + a.municipal));
                q.param(QStringLiteral("NAC")).setCurrency(ArredondaAliquotaIBPT(a.nacional));
                q.param(QStringLiteral("IMP")).setCurrency(ArredondaAliquotaIBPT(a.importado));
                q.param(QStringLiteral("EST")).setCurrency(ArredondaAliquotaIBPT(a.estadual));
                q.param(QStringLiteral("MUN")).setCurrency(ArredondaAliquotaIBPT(a.municipal));
                q.execute();
            }
            const Aliquota nenhuma;
            const Aliquota &vigente = maior ? *maior : nenhuma;
            q.setSql(QStringLiteral("update TB_PARAMETRO set CONTEUDO = :VALOR where INFORMACAO = :CHAVE"));
            // The first row joins state and version: "SP" and "24.2" give "SP24.2". versaoAtual()
            // reads the second, so that value is what the next run sends as ultimaVersao.
            const std::pair<const char *, QString> parametros[] = {
                {"VERSAO_ALIQUOTAS_IBPT", uf + vigente.versao},
                {"VERSAO_ALIQUOTAS_IBPT_VIGENTE", vigente.versao},
                {"FONTE_ALIQUOTAS_IBPT", vigente.fonte},
                {"CHAVE_ALIQUOTAS_IBPT", vigente.chave}};
            for (const auto &[chave, valor] : parametros) {
                // An update that matches no row changes nothing and is not noticed here, so the
                // parameter rows must already exist.
                q.param(QStringLiteral("VALOR")).setString(valor);
                q.param(QStringLiteral("CHAVE")).setString(QString::fromLatin1(chave));
                q.execute();
            }
            q.close();
            t.commit();
        } catch (const std::exception &e) {
            // t was destroyed when the exception left the block, so the audit record is not part
            // of the abandoned transaction.
            ok = false;
            shared::GravaAuditoria(m_conexao,
                                   QStringLiteral("Erro ao atualizar alíquotas IBPT via API ") +
                                       QString::fromUtf8(e.what()),
                                   build, shared::kAuditoriaErro, idFuncionario);
        }
    }
    shared::MostraAguardeTributos(false);
    if (ok)
        shared::MostraMensagem(QStringLiteral("Tabelas de alíquotas atualizadas com sucesso!"),
                               platform::MessageKind::Information);
    else
        shared::MostraMensagem(
            QStringLiteral("Ocorreu erro ao gravar as alíquotas IBPT atualizadas. Verifique os "
                           "registros de auditoria."),
            platform::MessageKind::Information);
    return ok;
}

} // namespace tavil::backoffice
