#pragma once

#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/webservices/fsc_nfe.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

namespace tavil::testes {

inline const QString kSchemasNFe = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
inline const QString kCNPJ = QStringLiteral("11222333000181");
inline const QString kSenhaPFX = QStringLiteral("senha-de-teste");

// Writes a service-address table with the given INI text into `pasta` and points the component to it.
inline void usaTabela(fiscal::TFscNFe &nfe, const QString &pasta, const QString &texto)
{
    const QString arquivo = pasta + QStringLiteral("/FscNFeServicos.ini");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
    f.close();
    nfe.Config().Arquivos.IniServicos = arquivo;
    nfe.Config().WebServices.Params.clear();
    nfe.CarregarParamsServicos(false);
}

// The text of a file (UTF-8); empty when it cannot be read.
inline QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The message of the fiscal error the call raises (empty when it raises none).
template <typename F> QString erroDe(F &&f)
{
    try {
        f();
    } catch (const fiscal::EFscException &e) {
        return e.mensagem();
    }
    return {};
}

// A component configured for São Paulo, homologation, layout 4.00, with the test authority's A1
// certificate and files under a temporary folder; its status service points to the stand-in.
class WebServicesFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        pfxValido = dir.filePath(QStringLiteral("valido.pfx"));
        ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJ), kSenhaPFX, pfxValido));
        nfe = novoComponente(pfxValido);
    }

    std::unique_ptr<fiscal::TFscNFe> novoComponente(const QString &pfx)
    {
        auto c = std::make_unique<fiscal::TFscNFe>();
        auto &conf = c->Config();
        conf.SetUF(QStringLiteral("SP"));
        conf.Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
        conf.Dados.Arquivos.PathSchemas = kSchemasNFe;
        conf.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        conf.Dados.Certificados.ArquivoPFX = pfx;
        conf.Dados.Certificados.Senha = kSenhaPFX;
        conf.WebServices.ArquivoCAs = sefaz.caFile();
        conf.WebServices.TimeOut = 3000;
        conf.PastaChaveINI = dir.path();
        usaTabela(*c, dir.path(),
                  QStringLiteral("[NFe_SP_H]\nNfeStatusServico_4.00=") +
                      sefaz.url(QStringLiteral("NFeStatusServico4")) + QLatin1Char('\n'));
        return c;
    }

    QStringList arquivosSalvos() const
    {
        return QDir(dir.filePath(QStringLiteral("docs"))).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    test::TestPki pki;
    test::SefazStandIn sefaz{pki, kSchemasNFe};
    QString pfxValido;
    std::unique_ptr<fiscal::TFscNFe> nfe;
};

} // namespace tavil::testes
