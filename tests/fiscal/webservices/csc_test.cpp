// The NFC-e security code administration: the three request forms against golden files (the layout
// package has no schema of this message) and the service against the stand-in.
#include <QDirIterator>

#include <gtest/gtest.h>

#include "fiscal/webservices/nfe_adm_csc.h"
#include "fixture_webservices.h"

namespace tavil::testes {
namespace {

using fiscal::TfscIndOperacao;

// Both codes begin with CODIGO, so one search for that word finds either of them in a log or file.
const QString kCodigo1 = QStringLiteral("CODIGO1SECRETO0123456789ABCDEF012345");
const QString kCodigo2 = QStringLiteral("CODIGO2SECRETO0123456789ABCDEF012345");

// Returns an empty text when the file cannot be opened, so callers should check for that before
// comparing. TAVIL_SOURCE_DIR has to be a string literal, as it is joined to the path at compile
// time.
QString golden(const char *caso)
{
    QFile f(QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/webservices/golden/") + QLatin1String(caso) +
            QStringLiteral("/expected.xml"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The same fields are filled for all three operations, so the golden files settle which of them
// each form writes.
TEST(AdmCSCNFCe, TheThreeRequestFormsMatchTheirGoldenFiles)
{
    struct Caso
    {
        const char *pasta;
        TfscIndOperacao op;
    };
    for (const Caso &c :
         {Caso{"csc_consulta", TfscIndOperacao::ioConsultaCSC}, Caso{"csc_novo", TfscIndOperacao::ioNovoCSC},
          Caso{"csc_revoga", TfscIndOperacao::ioRevogaCSC}}) {
        fiscal::TAdmCSCNFCe pedido;
        pedido.Versao = QStringLiteral("1.00");
        pedido.raizCNPJ = QStringLiteral("11222333");
        pedido.indOP = c.op;
        pedido.idCsc = 2;
        pedido.codigoCsc = QStringLiteral("ABCDEF0123456789ABCDEF0123456789ABCD");
        const QString esperado = golden(c.pasta);
        ASSERT_FALSE(esperado.isEmpty()) << c.pasta;
        EXPECT_EQ(pedido.GerarXML(), esperado) << c.pasta;
    }
}

// Points the NFC-e service of SP at the test service and captures the log in memory, so a test can
// search everything the component reported.
class CscFixture : public WebServicesFixture
{
public:
    void SetUp() override
    {
        WebServicesFixture::SetUp();
        // The model must be NFC-e for the NFCe_SP_H section below to be the one consulted.
        nfe->Config().Dados.Geral.ModeloDF = fiscal::TfscModeloDF::moNFCe;
        usaTabela(
            *nfe, dir.path(),
            QStringLiteral("[NFCe_SP_H]\nAdministrarCSCNFCe_1.00=") + sefaz.url(QStringLiteral("CscNFCe")) +
                QStringLiteral("\nURL-QRCode=https://qr.example/q\nURL-ConsultaNFCe=https://qr.example/c\n"));
        // Every saving switch on: the CSC files must still not be written.
        nfe->Config().Geral.Salvar = true;
        nfe->Config().WebServices.Salvar = true;
        nfe->Config().Dados.Arquivos.Salvar = true;
        nfe->OnGerarLog = [this](const QString &linha, bool &tratado) {
            log += linha;
            tratado = true;
        };
    }

    // Lists files at any depth below docs. A folder that was never created gives an empty list,
    // not an error.
    QStringList arquivos() const
    {
        QStringList r;
        QDirIterator it(dir.filePath(QStringLiteral("docs")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << it.next();
        return r;
    }

    QString log;
};

TEST_F(CscFixture, QueryReadsTheCodesAndNeitherFilesNorLogHoldThem)
{
    sefaz.cscCodes({{1, kCodigo1}, {2, kCodigo2}});

    EXPECT_TRUE(nfe->AdministrarCSC(QStringLiteral("11222333"), TfscIndOperacao::ioConsultaCSC, 0, {}));

    // A reference into the current answer, valid until the next AdministrarCSC call; that is why
    // the status after the revocation is fetched again.
    auto &ret = nfe->WebServices().AdministrarCSCNFCe.retAdmCSCNFCe();
    EXPECT_EQ(ret.cStat, 150);
    ASSERT_EQ(ret.dadosCsc.size(), 2u);
    EXPECT_EQ(ret.dadosCsc[0].idCsc, 1);
    EXPECT_EQ(ret.dadosCsc[0].codigoCsc, kCodigo1);
    EXPECT_EQ(ret.dadosCsc[1].codigoCsc, kCodigo2);
    const auto pedidos = sefaz.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].hasHeader);
    // The golden query was built with id 2 and a code, this one with id 0 and none. Matching the
    // same file shows that a query sends neither.
    EXPECT_EQ(pedidos[0].message, golden("csc_consulta").toUtf8());

    // Revoking sends the code; it is neither saved nor logged either.
    EXPECT_TRUE(nfe->AdministrarCSC(QStringLiteral("11222333"), TfscIndOperacao::ioRevogaCSC, 2, kCodigo2));
    // Each run makes a new answer object.
    EXPECT_EQ(nfe->WebServices().AdministrarCSCNFCe.retAdmCSCNFCe().cStat, 152);
    // Id 9 is not among the registered codes 1 and 2, so the call fails. It runs before the checks
    // below so that they cover a refused request too.
    EXPECT_FALSE(nfe->AdministrarCSC(QStringLiteral("11222333"), TfscIndOperacao::ioRevogaCSC, 9, kCodigo2));

    // An empty log would pass the next check without proving anything.
    EXPECT_FALSE(log.isEmpty());
    EXPECT_FALSE(log.contains(QLatin1String("CODIGO")));
    for (const QString &arquivo : arquivos()) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("CODIGO")) << arquivo.toStdString();
    }
    // Stricter than the loop, which names the file that holds a code: here no file may exist at
    // all.
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(' ').toStdString();
}

} // namespace
} // namespace tavil::testes
