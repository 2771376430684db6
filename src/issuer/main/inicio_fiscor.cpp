/*
 * Decides at start-up whether the program may run on this database and answers small questions
 * about parameters already stored. The guards are pure functions returning a refusal text or
 * nullopt; one function feeds them from the database, shows the refusal and records the running
 * version when both pass. The remaining helpers turn parameter texts, arguments and error texts
 * into flags, captions and questions, and keep no state between calls.
 */
#include "issuer/main/inicio_fiscor.h"

#include "platform/core/message_hook.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/nfe_parameters.h"
#include "shared/routines/text/versions.h"

namespace tavil::issuer {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

std::optional<QString> VerificaBuildBanco(const QString &buildBd)
{
    const QString build = buildBd.trimmed();
    if (!build.isEmpty() && shared::ComparaVersoes(build, QString::fromLatin1(kBuildMinimoBanco)) >= 0)
        return std::nullopt;
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // stored build is not taken for a placeholder. The build is shown untrimmed, as it was read.
    return QStringLiteral(
               "Base de Dados desatualizada, atualize!\rVersão mínima requerida: %1\rVersão Atual: %2"
               "\r\rEsse programa será fechado.")
        .arg(QLatin1String(kBuildMinimoBanco), buildBd);
}

std::optional<QString> VerificaVersaoFiscor(const QString &gravada, const QString &atual)
{
    if (gravada.trimmed().isEmpty() || shared::ComparaVersoes(atual, gravada) >= 0)
        return std::nullopt;
    return QStringLiteral(
               "Arquivo desatualizado, atualize o arquivo para rodar o programa\rExecutável gravado : %1"
               "\rExecutável Atual   : %2\r\rEsse programa será fechado.")
        .arg(gravada, atual);
}

// The recorded version never goes down here: the update is reached only when the running version
// is equal or newer. Once a newer executable has run, an older one is refused on the same
// database.
bool VerificaBancoEVersao(platform::db::Connection &conexao, const QString &versaoAtual)
{
    QString build, fiscor;
    {
        // The inner block ends the read-only transaction before the message is shown or the write
        // transaction starts.
        Transaction t(conexao, TransactionOptions::readOnlyCommitted());
        Query q(conexao, QStringLiteral("select first 1 BUILD_BD, FISCOR from RDB$SUP"), &t);
        q.open();
        if (!q.eof()) {
            build = q.field(0).asString();
            fiscor = q.field(1).asString();
        }
    }
    // With no row in RDB$SUP both texts stay empty and the build guard refuses. The version guard
    // runs only after the build has passed, so at most one message appears.
    std::optional<QString> recusa = VerificaBuildBanco(build);
    if (!recusa)
        recusa = VerificaVersaoFiscor(fiscor, versaoAtual);
    if (recusa) {
        shared::MostraMensagem(*recusa, platform::MessageKind::Warning);
        shared::SolicitaTerminoAplicacao();
        return false;
    }
    Transaction t(conexao, TransactionOptions::readWrite());
    Query u(conexao, QStringLiteral("update RDB$SUP set FISCOR = :FISCOR"), &t);
    u.param(QStringLiteral("FISCOR")).setString(versaoAtual);
    u.execute();
    t.commit();
    return true;
}

void GravaParametrosIniciais(platform::db::Connection &conexao)
{
    for (const auto &d : shared::TNFE::chavesInicioEmissor()) {
        const QString chave = QString::fromUtf8(d.informacao);
        // The test is on the value, not on the row: a key stored empty gets its default again at
        // each start, while one holding any text is left alone.
        if (shared::LeParametro(conexao, chave).isEmpty())
            shared::GravaParametro(conexao, chave, QString::fromUtf8(d.padrao),
                                   QString::fromUtf8(d.descricao));
    }
}

TArgumentosFiscor LeArgumentosFiscor(const QStringList &argumentos)
{
    TArgumentosFiscor a;
    a.eventoManifesto = !argumentos.isEmpty() && argumentos.first() == QLatin1String("EventoManifesto");
    if (a.eventoManifesto && argumentos.size() > 1)
        a.chaveAcesso = argumentos.at(1).trimmed();
    return a;
}

bool EmContingencia(const QString &emissao)
{
    const QString e = emissao.trimmed();
    return !e.isEmpty() && e != QLatin1String("1");
}

// Anything but "3.10" reads as 4.00 and anything but "1" as Homologação, even "0" or an empty
// text, so check AmbienteConfigurado first.
QString TextoPainelAmbiente(const QString &ambiente, const QString &versao)
{
    const QString v = versao.trimmed() == QLatin1String("3.10") ? QStringLiteral("v. 3.10 - ")
                                                                : QStringLiteral("v. 4.00 - ");
    return v + (ambiente.trimmed() == QLatin1String("1") ? QStringLiteral("Produção")
                                                         : QStringLiteral("Homologação"));
}

bool AmbienteConfigurado(const QString &ambiente)
{
    const QString a = ambiente.trimmed();
    return !a.isEmpty() && a != QLatin1String("0");
}

bool CertificadoNaoConfigurado(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("NFE-NUMSERIE")).trimmed().isEmpty() &&
           shared::LeParametro(conexao, QStringLiteral("NFE-CERT-CAMINHO")).trimmed().isEmpty();
}

// The tests are independent and case-sensitive, so one text can raise several questions. Both
// wordings of the password error share one test to ask only once.
QStringList PerguntasFalhaCertificado(const QString &erro)
{
    QStringList perguntas;
    if (erro.contains(QStringLiteral("Senha informada está errada")) ||
        erro.contains(QStringLiteral("senha está errada")))
        perguntas << erro + QStringLiteral("\rInformar nova senha?");
    if (erro.contains(QStringLiteral("Certificado Digital não encontrado")))
        perguntas << QStringLiteral("Certificado Digital não encontrado!\rSelecionar o certificado?");
    if (erro.contains(QStringLiteral("Certificado Digital não configurado")))
        perguntas << QStringLiteral("Certificado Digital não configurado!\rSelecionar o certificado?");
    return perguntas;
}

} // namespace tavil::issuer
