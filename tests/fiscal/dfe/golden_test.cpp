// Fixed-format outputs of the signature block and the processed-document wrapper against golden files:
// one folder per case under golden/, holding the input (when the case has one) and expected.xml.
#include <gtest/gtest.h>

#include <functional>

#include <QDate>
#include <QFile>
#include <QTime>

#include "fiscal/dfe/processed_wrappers.h"
#include "fiscal/dfe/signature_block.h"

using namespace tavil::fiscal;
using tavil::platform::TDateTime;

namespace {

// The returned path ends in a slash, so callers append a bare file name. TAVIL_SOURCE_DIR is glued
// to the next literal, so it must expand to a string literal itself.
QString pasta(const char *caso)
{
    return QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/dfe/golden/") + QLatin1String(caso) +
           QLatin1Char('/');
}

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    // EXPECT is used because ASSERT cannot return from a function that yields a value. When the
    // file is missing the failure is recorded with its path and readAll gives an empty array, so
    // the comparison fails as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// Takes the folder it does not need so that it fits Caso::gera; this case has no input file.
QString assinaturaVazia(const QString &)
{
    TSignature s;
    s.GerarXML();
    return s.Gerador.ArquivoFormatoXML;
}

QString assinaturaIndentada(const QString &)
{
    TSignature s;
    s.URI = QStringLiteral("#NFe35240311222333000181550010000001231123456786");
    s.DigestValue = QStringLiteral("qdHfrKxK2nDf6Gdn6yp4+gBGPwE=");
    s.SignatureValue = QStringLiteral("U2lnbmF0dXJl");
    s.X509Certificate = QStringLiteral("Q2VydGlmaWNhZG8=");
    s.Gerador.Opcoes.IdentarXML = true;
    s.GerarXML();
    return s.Gerador.ArquivoFormatoXML;
}

QString nfeProcDosCampos(const QString &dir)
{
    TProcNFe p;
    // The one case that reads an input: the document to wrap comes from the case's own folder, the
    // protocol data from the fields below.
    p.PathNFe = dir + QStringLiteral("nfe.xml");
    p.Versao = QStringLiteral("4.00");
    p.tpAmb = TfscTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.nProt = QStringLiteral("135240000012345");
    p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 0));
    p.digVal = QStringLiteral("qdHfrKxK2nDf6Gdn6yp4+gBGPwE=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    EXPECT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join('\n').toStdString();
    return p.Gerador.ArquivoFormatoXML;
}

struct Caso
{
    const char *pasta;
    std::function<QString(const QString &)> gera;
};

} // namespace

TEST(Golden, SignatureAndWrapper)
{
    const Caso casos[] = {
        {"signature_empty", assinaturaVazia},
        {"signature_indented", assinaturaIndentada},
        {"nfeproc_from_fields", nfeProcDosCampos},
    };
    for (const Caso &c : casos) {
        const QString dir = pasta(c.pasta);
        // The comparison is made on UTF-8 bytes, so a change in spacing or line breaks fails the
        // case too.
        const QByteArray obtido = c.gera(dir).toUtf8();
        if (qEnvironmentVariableIsSet("TAVIL_UPDATE_GOLDEN")) { // regenerate, then review the diff
            QFile f(dir + QStringLiteral("expected.xml"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(obtido);
            // Skips the comparison, so a run with the variable set checks nothing but that the
            // files can be opened.
            continue;
        }
        EXPECT_EQ(obtido, le(dir + QStringLiteral("expected.xml"))) << c.pasta;
    }
}
