/*
 * Reads, checks and stores the certificate settings of one document module as text parameters
 * whose keys start with the module name. When the certificate is shared, saving copies its part to
 * the four modules of kModulosCertificado, while the library keys are written for the chosen
 * module alone and found by the others through a fallback on reading. ValidaConfigCertificado
 * touches no database and is not called by the saving functions, so the caller runs it first. The
 * writers that open their own transaction turn database errors into false.
 */
#include "fiscal/certificates/certificado_config.h"

#include <QFileInfo>

#include "platform/core/convert_error.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionOptions;

namespace {

// The modules that issue electronic documents with the certificate.
constexpr const char *kModulosCertificado[] = {"NFE", "MDFE", "CTE", "NFCE"};

// A number setting: empty keeps `padrao`, any other text that is no integer raises.
int numero(Connection &conexao, const QString &chave, int idFuncionario, int padrao)
{
    const QString texto = shared::LeParametro(conexao, chave, idFuncionario, true).trimmed();
    if (texto.isEmpty())
        return padrao;
    bool ok = false;
    const int n = texto.toInt(&ok);
    // Text beyond the int range fails like letters do: "3000000000" raises just as "12a" does. The
    // key goes into the message so that the faulty parameter can be found.
    if (!ok)
        throw platform::EConvertError(
            QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(texto, chave));
    return n;
}

// Takes the issuer with the lowest ID_EMITENTE, read inside the caller's transaction. With no
// issuer the result is empty, and the key built from it in SaveCertInfo is then the bare prefix.
QString cnpjEmitente(Connection &conexao, Transaction &t)
{
    Query q(conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE order by ID_EMITENTE"), &t);
    q.open();
    return q.eof() ? QString() : shared::ApenasNumeros(q.field(0).asString());
}

void gravaModulo(Connection &conexao, Transaction &t, const QString &m, const TConfigCertificado &c,
                 const QString &serie)
{
    // CTE and NFCE get no serial key of their own here. With a PFX file the serial is not written
    // either, so an earlier one stays stored.
    if (c.repositorio == 0 && (m == QLatin1String("NFE") || m == QLatin1String("MDFE")))
        shared::GravaParametroTodasLinhas(conexao, t, m + QStringLiteral("-NUMSERIE"), serie.trimmed());
    shared::GravaParametroTodasLinhas(conexao, t, m + QStringLiteral("-CERT-REPOSITORIO"),
                                      QString::number(c.repositorio));
    // Path and password are written in store mode too, so whatever `c` carries, even empty text,
    // replaces the stored values.
    shared::GravaParametroTransacao(conexao, t, m + QStringLiteral("-CERT-CAMINHO"), c.caminho, {}, 0);
    shared::GravaParametroTransacao(conexao, t, m + QStringLiteral("-CERT-SENHA"),
                                    shared::ProtegeSegredo(c.senha), {}, 0);
}

} // namespace

TConfigCertificado LeConfigCertificado(Connection &conexao, const QString &modulo, int idFuncionario)
{
    TConfigCertificado c;
    bool ok = false;
    const int compartilha =
        shared::LeParametro(conexao, QStringLiteral("COMPARTILHA-INFO-CERT"), idFuncionario, true)
            .trimmed()
            .toInt(&ok);
    // Unlike numero(), text that is no integer counts as not shared instead of raising; any
    // integer other than 0 counts as shared.
    c.compartilha = ok && compartilha != 0;
    // Location, path and password come from the module's own keys even when shared, because
    // SaveCertInfo has copied them to each module.
    c.repositorio = numero(conexao, modulo + QStringLiteral("-CERT-REPOSITORIO"), idFuncionario, 0);
    c.caminho = shared::LeParametro(conexao, modulo + QStringLiteral("-CERT-CAMINHO"), idFuncionario, true);
    const QString senha =
        shared::LeParametro(conexao, modulo + QStringLiteral("-CERT-SENHA"), idFuncionario, true);
    // Undoes the ProtegeSegredo() applied in gravaModulo; the two must stay a pair. The text is
    // passed on untrimmed.
    c.senha = shared::LeSenhaParametro(senha);
    // A shared certificate shares its libraries: a module that never stored its own reads those of the
    // module where they were chosen.
    QString libs = modulo;
    // SSL_LIB stands for the whole set of library keys, which GravaConfigCertificado writes
    // together. A stored "0" also counts as chosen.
    const auto temLibs = [&](const QString &m) {
        return !shared::LeParametro(conexao, m + QStringLiteral("-SSL_LIB"), idFuncionario, true)
                    .trimmed()
                    .isEmpty();
    };
    // The first module in array order wins. For a shared NFCE without its own SSL_LIB, with NFE
    // empty and MDFE holding "3", all library keys are read from MDFE. If no module has one,
    // `libs` remains the module itself and the defaults apply.
    if (c.compartilha && !temLibs(modulo))
        for (const char *m : kModulosCertificado)
            if (temLibs(QString::fromLatin1(m))) {
                libs = QString::fromLatin1(m);
                break;
            }
    c.libPadrao = shared::LeParametro(conexao, libs + QStringLiteral("-LIB_OLD_DEFAULT"), idFuncionario, true)
                      .trimmed() == QLatin1String("1");
    c.sslLib = numero(conexao, libs + QStringLiteral("-SSL_LIB"), idFuncionario, 0);
    c.cryptLib = numero(conexao, libs + QStringLiteral("-CRYPT_LIB"), idFuncionario, 0);
    c.httpLib = numero(conexao, libs + QStringLiteral("-HTTP_LIB"), idFuncionario, 0);
    c.xmlSignLib = numero(conexao, libs + QStringLiteral("-XMLSIGN_LIB"), idFuncionario, 0);
    c.sslType = numero(conexao, libs + QStringLiteral("-SSL_TYPE"), idFuncionario, 0);
    c.timeout = numero(conexao, libs + QStringLiteral("-TIMEOUT"), idFuncionario, 5000);
    return c;
}

std::optional<TRecusaCertificado> ValidaConfigCertificado(const TConfigCertificado &c, bool listaHabilitada)
{
    // The first failed check decides the answer, path before password, and its field tells the
    // caller where the problem lies. The store (0) needs neither.
    if (c.repositorio == 1) {
        const QFileInfo arquivo(c.caminho.trimmed());
        // isFile() is false for a folder as well as for a missing path.
        if (c.caminho.trimmed().isEmpty() || !arquivo.isFile())
            return TRecusaCertificado{QStringLiteral("Selecione o local correto do arquivo do certificado."),
                                      TCampoCertificado::Caminho};
        if (c.senha.isEmpty())
            return TRecusaCertificado{QStringLiteral("Senha não informada."), TCampoCertificado::Senha};
    }
    // Applies to both the store and the file; while the list is disabled, index 0 passes.
    if (listaHabilitada && c.sslLib == 0)
        return TRecusaCertificado{QStringLiteral("Configuração inválida! Selecione outra opção."),
                                  TCampoCertificado::SSLLib};
    return std::nullopt;
}

void SaveCertInfo(Connection &conexao, Transaction &t, const QString &modulo, const TConfigCertificado &c,
                  const QString &serieRepositorio)
{
    // Not shared, the module's own keys are all that is written; the three general serial keys
    // below are left alone, even with the store.
    if (!c.compartilha) {
        gravaModulo(conexao, t, modulo, c, serieRepositorio);
        return;
    }
    // When shared, `modulo` plays no part: the same values go to all four modules.
    for (const char *m : kModulosCertificado)
        gravaModulo(conexao, t, QString::fromLatin1(m), c, serieRepositorio);
    // With a PFX file there is no store serial to record, so the general serial keys keep their
    // former values.
    if (c.repositorio != 0)
        return;
    const QString serie = serieRepositorio.trimmed();
    shared::GravaParametroTransacao(conexao, t, QStringLiteral("CTE_CERT_NUMSERIE"), serie, {}, 0);
    shared::GravaParametroTransacao(conexao, t, QStringLiteral("NUMEROSERIE_CERTIFICADO"), serie, {}, 0);
    shared::GravaParametroTransacao(conexao, t, QStringLiteral("NUMCERTIFICADO") + cnpjEmitente(conexao, t),
                                    serie, {}, 0);
}

bool SaveCertInfo(Connection &conexao, const QString &modulo, const TConfigCertificado &c,
                  const QString &serieRepositorio)
{
    try {
        Transaction t(conexao, TransactionOptions::readWrite());
        SaveCertInfo(conexao, t, modulo, c, serieRepositorio);
        // The commit comes last, so a database error in any write ends in the handler before
        // anything is confirmed. Exceptions of other types pass through to the caller.
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

bool GravaConfigCertificado(Connection &conexao, const QString &modulo, const TConfigCertificado &c,
                            const QString &serieRepositorio)
{
    try {
        Transaction t(conexao, TransactionOptions::readWrite());
        shared::GravaParametroTransacao(conexao, t, QStringLiteral("COMPARTILHA-INFO-CERT"),
                                        QString::fromLatin1(c.compartilha ? "1" : "0"), {}, 0);
        // The overload taking `t` is required here: the one with its own transaction would commit
        // the certificate part separately from the sharing flag and the library keys.
        SaveCertInfo(conexao, t, modulo, c, serieRepositorio);
        // Writes under `modulo` even when shared. A module that already has its own SSL_LIB
        // therefore goes on reading its own libraries, and one without it finds these through the
        // fallback in LeConfigCertificado.
        auto grava = [&](const char *sufixo, const QString &valor) {
            shared::GravaParametroTodasLinhas(conexao, t, modulo + QString::fromLatin1(sufixo), valor);
        };
        // Must be exactly "1" for true, since reading compares with that text.
        grava("-LIB_OLD_DEFAULT", QString::fromLatin1(c.libPadrao ? "1" : "0"));
        grava("-SSL_LIB", QString::number(c.sslLib));
        grava("-CRYPT_LIB", QString::number(c.cryptLib));
        grava("-HTTP_LIB", QString::number(c.httpLib));
        grava("-XMLSIGN_LIB", QString::number(c.xmlSignLib));
        grava("-SSL_TYPE", QString::number(c.sslType));
        grava("-TIMEOUT", QString::number(c.timeout));
        t.commit();
        return true;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

} // namespace tavil::fiscal
