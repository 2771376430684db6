#include "sefaz_teste.h"

#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/core/scramble.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

namespace tavil::test {

namespace {

// The settings of the database and of the data folder for a stand-in whose services table is
// `tabelaServicos` and whose authority's certificate is the file `ca`, with the A1 certificate `pfx`.
void Configura(platform::db::Connection &conexao, const QString &pasta, const QString &pfx, const QString &senha,
               const QByteArray &tabelaServicos, const QString &ca, const QString &schemas)
{
    // A result that converts to true is the failure here, so the first parameter that cannot be
    // written ends the set-up.
    const auto parametro = [&](const char *chave, const QString &valor) {
        if (shared::GravaParametro(conexao, QLatin1String(chave), valor, {}, 0, true))
            throw std::runtime_error("parameter not written");
    };
    parametro("NFE-VERSAO", "4.00");
    parametro("NFE-EMISSAO", "1");
    parametro("NFE-DANFE", "1");
    parametro("NFE-CONF_AVANCADA", "1");
    parametro("NFE-CERT-REPOSITORIO", "1");
    parametro("NFE-CERT-CAMINHO", pfx);
    // The parameter holds the scrambled form, while the PFX file is opened with the plain
    // password; both must come from the same `senha`.
    parametro("NFE-CERT-SENHA", platform::EmbaralhaTexto(senha));
    parametro("NFE-LIB_OLD_DEFAULT", "0");
    parametro("NFE-SSL_LIB", "1");
    parametro("NFE-CRYPT_LIB", "1");
    parametro("NFE-HTTP_LIB", "3");
    parametro("NFE-XMLSIGN_LIB", "1");
    parametro("NFE-SSL_TYPE", "5");
    parametro("NFE-TIMEOUT", "5000");
    parametro("API_ENVIO_NFE", "N");
    // QFile::link does not replace an existing name, so the link of an earlier run is removed
    // first; removing a link leaves its target alone.
    QFile::remove(pasta + QStringLiteral("/Schemas"));
    // The target is made absolute because a relative one would be resolved from the link's folder
    // and not from the working directory.
    QFile::link(QFileInfo(schemas).absoluteFilePath(), pasta + QStringLiteral("/Schemas"));
    QFile servicos(pasta + QStringLiteral("/FscNFeServicos.ini"));
    if (!servicos.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("services table not written");
    servicos.write(tabelaServicos);
    servicos.close();
    platform::IniFile ini(pasta + QStringLiteral("/tavil.ini"));
    if (!ini.WriteString(QStringLiteral("FISCAL"), QStringLiteral("CA_BUNDLE"), ca) || !ini.UpdateFile())
        throw std::runtime_error("tavil.ini not written");
}

} // namespace

void ConfiguraSefazTeste(platform::db::Connection &conexao, const QString &pasta, const TestPki &pki,
                         const SefazStandIn &sefaz, const QString &schemas, const QString &cnpj)
{
    const QString senha = QStringLiteral("senha-de-teste");
    const QString pfx = pasta + QStringLiteral("/certificado-teste.pfx");
    // The file is written before Configura records its path, under the same password that is
    // passed on.
    if (!TestPki::writePfx(pki.client(cnpj), senha, pfx))
        throw std::runtime_error("PFX not written");
    Configura(conexao, pasta, pfx, senha, sefaz.servicesIni().toUtf8(), sefaz.caFile(), schemas);
}

void ConfiguraSefazPrograma(platform::db::Connection &conexao, const QString &pasta,
                            const QString &pastaPrograma, const QString &senha, const QString &schemas)
{
    // Opened before anything is configured, so a missing table throws with the database and data
    // folder still untouched.
    QFile servicos(pastaPrograma + QStringLiteral("/FscNFeServicos.ini"));
    if (!servicos.open(QIODevice::ReadOnly))
        throw std::runtime_error("the stand-in's services table is missing");
    Configura(conexao, pasta, pastaPrograma + QStringLiteral("/certificado-a1.pfx"), senha, servicos.readAll(),
              pastaPrograma + QStringLiteral("/ca.pem"), schemas);
}

bool GuardaDanfe(const QString &danfe, const QString &pasta, const QString &nome)
{
    const QString base = QFileInfo(pasta + u'/' + nome).absoluteFilePath();
    // `nome` may contain subfolders, so the parent of the final path is created, not just `pasta`.
    QDir().mkpath(QFileInfo(base).absolutePath());
    const QString pdf = base + QStringLiteral(".pdf");
    // QFile::copy refuses to overwrite, so a PDF left by an earlier run has to go first.
    QFile::remove(pdf);
    if (!QFile::copy(danfe, pdf))
        return false;
    QProcess png;
    // With -singlefile pdftoppm renders one page and adds only ".png" to `base`, with no page
    // number, which gives the name checked below.
    png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                           QStringLiteral("-singlefile"), pdf, base});
    // waitForFinished is false if the program cannot start or takes over a minute, but says
    // nothing of its exit code, hence the look for the picture.
    return png.waitForFinished(60000) && QFile::exists(base + QStringLiteral(".png"));
}

} // namespace tavil::test
