// The NFC-e of a recorded sale signed by a certificate on a PKCS#11 token (SoftHSM 2): the station's
// settings name the certificate by its serial, the PIN is asked for, and the signed document is valid and
// accepted by xmlsec1.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../../platform/xml/certificado_teste.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/transporte.h"
#include "gravacao_apoio.h"
#include "pos/nfce/nfce.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/softhsm_token.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using pos::TDados_NF;
using pos::TNFCe;

namespace {

// The token is created, filled and signed with under this one PIN; a different value in the
// handler further down would fail the signature.
const QString kPin = QStringLiteral("4321");

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Writes one store parameter. GravaParametro must return something that tests false; on failure
// ASSERT_FALSE leaves this helper alone, so the calling test goes on with the failure recorded.
void parametro(const char *chave, const QString &valor)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QString::fromLatin1(chave), valor, {}, 0, true));
}

} // namespace

TEST(NFCeNoToken, VendaAssinadaPeloCertificadoDoToken)
{
    // The token is filled before the code under test first loads the module.
    test::TestPki pki;
    // Declared before the TNFCe and the TFscNFe, so it is destroyed after them and the token
    // outlives the objects that sign with it.
    test::SoftHsmTokens tokens;
    const test::TestCertificate cert = pki.client(QStringLiteral("11222333000181"));
    // The chain stops at the first step that fails: the certificate is stored under the label and
    // PIN the token was just created with.
    ASSERT_TRUE(tokens.isValid() && tokens.createToken(QStringLiteral("LOJA"), kPin) &&
                tokens.store(QStringLiteral("LOJA"), kPin, cert, 1));
    QTemporaryDir pasta;
    // xmlsec1 is handed this authority's certificate at the end of the test, to check the signer's
    // certificate against it.
    const QString pem = pasta.filePath(QStringLiteral("ac.pem"));
    ASSERT_TRUE(test::TestPki::writeFile(pki.authority().certificatePEM, pem));

    shared::ConexaoPrincipal = &conexao();
    PreparaLoja(conexao());
    PreparaEmissaoNFCe(conexao());
    parametro("NFCE_AMBIENTE", QStringLiteral("2"));
    parametro("NFCE_TOKEN", QStringLiteral("000001CSCDOTOKEN0123456789"));
    parametro("CAMINHO_XML", pasta.path());
    // Not the advanced settings: the certificate is the station's serial.
    pos::TCFeDados::sNumCertificado = test::SoftHsmTokens::serialOf(cert);

    // GravaNFCe comes before the payment and the financial entries because both need the nf it
    // returns. The payment of 20 covers the subtotal of 20.
    TGravacaoVenda f;
    PreencheVenda(f, 2, 1);
    f.Aberta.cabecalho.subtotal = Currency(20);
    Pagamento(f, 1, "20");
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();

    int pedidos = 0;
    // The handler is kept outside this test and holds `pedidos` by reference, so it has to be
    // replaced by an empty one before the test returns.
    fiscal::DefinirPedidoPINToken([&](const QString &) -> std::optional<QString> {
        ++pedidos;
        return kPin;
    });
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    nfce.ConfiguraFscNFe(nfe);
    EXPECT_TRUE(nfe.Config().Certificados.NumeroSerie.contains(test::SoftHsmTokens::serialOf(cert),
                                                               Qt::CaseInsensitive))
        << nfe.Config().Certificados.NumeroSerie.toStdString();
    // With no PFX file configured, the key can't come from a file, so the signature below has to
    // use the token.
    EXPECT_TRUE(nfe.Configuracoes.Certificados.ArquivoPFX.isEmpty());
    // The station's PKCS#11 module (the machine's setting) is SoftHSM's.
    nfe.Config().Certificados.ModuloPKCS11 = test::SoftHsmTokens::module();
    nfe.Configuracoes.Arquivos.PathSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
    // A fixed offset keeps the document independent of the time zone of the machine running the
    // test.
    nfe.Configuracoes.WebServices.TimeZoneConf = fiscal::TFusoHorario::Manual(QStringLiteral("-03:00"));
    // Must run before Items(0) is read: the note signed below is the one built here from the
    // recorded sale.
    nfce.GerarNFCe(nf.id_NFVenda, nfe, false);
    fiscal::NotaFiscal &nota = nfe.NotasFiscais.Items(0);
    nota.Assinar();
    fiscal::DefinirPedidoPINToken({});
    // A lower bound: it proves that the PIN came through the handler without fixing how often it
    // is asked for.
    EXPECT_GE(pedidos, 1);
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
    const QString arquivo = pasta.filePath(QStringLiteral("nfce-token.xml"));
    QFile arq(arquivo);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(nota.XMLAssinado().toUtf8());
    // Closed before the check, so that the whole document is on disk when xmlsec1 reads it. The
    // check names infNFe because that is the element whose Id the signature refers to.
    arq.close();
    QString saida;
    EXPECT_TRUE(testes::VerificaAssinaturaXmlsec1(arquivo, pem, QStringLiteral("infNFe"), &saida))
        << saida.toStdString();
    // infNFeSupl sits beside infNFe, outside the signed part, so the xmlsec1 check alone would not
    // notice its absence.
    EXPECT_TRUE(nota.XMLAssinado().contains(QStringLiteral("<infNFeSupl>")));
}
