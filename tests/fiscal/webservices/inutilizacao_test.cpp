#include <QFileInfo>

#include <gtest/gtest.h>

#include "fiscal/webservices/nfe_inutilizacao.h"
#include "fixture_webservices.h"
#include "platform/xml/schema_validator.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;

const QString kJustificativa = QStringLiteral("Numeração pulada por falha do sistema");

class InutilizacaoFixture : public WebServicesFixture
{
public:
    void SetUp() override
    {
        // Has to come first: the lines below dereference nfe and ask sefaz for an address, and
        // both belong to the base fixture.
        WebServicesFixture::SetUp();
        QString tabela;
        // One section per model and state the tests may issue from. With modelo NFe and uf SP the
        // heading becomes [NFe_SP_H]; the MT sections serve the test that switches state.
        for (const QString &uf : {QStringLiteral("SP"), QStringLiteral("MT")}) {
            for (const QString &modelo : {QStringLiteral("NFe"), QStringLiteral("NFCe")})
                tabela += QStringLiteral("[%1_%2_H]\nNfeInutilizacao_4.00=").arg(modelo, uf) +
                          sefaz.url(QStringLiteral("NFeInutilizacao4")) + QLatin1Char('\n');
        }
        usaTabela(*nfe, dir.path(), tabela);
        // confereArquivo reads the saved file back, so saving must be on; the folder lies inside
        // the fixture's own directory.
        nfe->Config().Dados.Arquivos.Salvar = true;
        nfe->Config().Arquivos.PathInu = dir.filePath(QStringLiteral("inu"));
    }

    // Takes the path from the service object instead of rebuilding it, so the name the component
    // reports must be the file it wrote. A schema failure prints the validator's reason and the
    // whole content.
    void confereArquivo()
    {
        const QString arquivo = nfe->WebServices().Inutilizacao.NomeArquivo;
        EXPECT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
        QString motivo;
        EXPECT_TRUE(platform::ValidaSchemaXml(leArquivo(arquivo),
                                              kSchemasNFe + QStringLiteral("/procInutNFe_v4.00.xsd"), motivo))
            << motivo.toStdString() << leArquivo(arquivo).toStdString();
    }
};

TEST_F(InutilizacaoFixture, VoidedRangeAndItsRepeatBothLeaveAValidProcInutNFe)
{
    EXPECT_TRUE(nfe->Inutilizar(kCNPJ, kJustificativa, 2024, 1, 10, 12));

    // A reference, so the checks after the second call read that call's results from the same
    // object.
    auto &servico = nfe->WebServices().Inutilizacao;
    EXPECT_EQ(servico.cStat, 102);
    // The identifier reads ID, state 35, year 24, the CNPJ, model 55, series 001, then first and
    // last number padded to nine digits: 000000010 and 000000012.
    EXPECT_EQ(servico.ID, QStringLiteral("ID3524") + kCNPJ + QStringLiteral("55001000000010000000012"));
    EXPECT_FALSE(servico.Protocolo.isEmpty());
    // mid(2) drops the leading "ID"; the file name keeps only the digits.
    EXPECT_EQ(QFileInfo(servico.NomeArquivo).fileName(),
              servico.ID.mid(2) + QStringLiteral("-procInutNFe.xml"));
    confereArquivo();
    const auto log = sefaz.voidingLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].schema, QStringLiteral("inutNFe_v4.00.xsd"));
    EXPECT_TRUE(log[0].schemaValid) << log[0].schemaMessage.toStdString();
    const auto pedidos = sefaz.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].signed_);
    EXPECT_TRUE(pedidos[0].signatureMessage.isEmpty()) << pedidos[0].signatureMessage.toStdString();
    EXPECT_TRUE(pedidos[0].message.contains("<ano>24</ano>"));

    // The same range again: 563 raises but still leaves the file.
    QFile::remove(servico.NomeArquivo);
    // The year is given here as 24 and above as 2024. Both mean the same range, which is why the
    // authority answers with a duplicate.
    const QString erro = erroDe([&] { nfe->Inutilizar(kCNPJ, kJustificativa, 24, 1, 10, 12); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Rejeição: Já existe pedido de Inutilização")))
        << erro.toStdString();
    EXPECT_EQ(servico.cStat, 563);
    // The file was deleted before this call, so finding it again shows that the rejected request
    // wrote its own.
    confereArquivo();
}

TEST_F(InutilizacaoFixture, JustificationModelAndDocumentAreCheckedBeforeAnyCall)
{
    // Length is counted after trimming: the literal has 18 characters, but "quatorze letra" has
    // 14, one below the minimum.
    EXPECT_EQ(
        erroDe([&] { nfe->Inutilizar(kCNPJ, QStringLiteral("  quatorze letra  "), 2024, 1, 1, 1); }),
        QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no "
                       "minimo 15 caracteres"));
    // Blanks alone count as no justification and get a different message from one that is too
    // short.
    EXPECT_EQ(erroDe([&] { nfe->Inutilizar(kCNPJ, QStringLiteral("   "), 2024, 1, 1, 1); }),
              QStringLiteral(
                  "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    // Goes through WebServices().Inutiliza because that call takes the model as an argument, which
    // Inutilizar does not.
    EXPECT_EQ(erroDe([&] { nfe->WebServices().Inutiliza(kCNPJ, kJustificativa, 2024, 59, 1, 1, 1); }),
              QStringLiteral("Modelo Inválido: 59"));
    // The last check digit is wrong: this root and branch call for 81, not 82.
    EXPECT_EQ(
        erroDe([&] { nfe->Inutilizar(QStringLiteral("11222333000182"), kJustificativa, 2024, 1, 1, 1); }),
        QStringLiteral("CNPJ: 11222333000182, inválido."));
    EXPECT_TRUE(sefaz.requests().empty());
    // "quinze letras a" has exactly 15 characters, the lower limit, and passes.
    EXPECT_EQ(erroDe([&] { nfe->Inutilizar(kCNPJ, QStringLiteral("quinze letras a"), 2024, 1, 1, 1); }),
              QString());
}

TEST_F(InutilizacaoFixture, MatoGrossoIssuerWithACpfGetsItsIdAndElement)
{
    nfe->Config().SetUF(QStringLiteral("MT"));
    EXPECT_TRUE(nfe->Inutilizar(QStringLiteral("123.456.789-09"), kJustificativa, 2024, 2, 5, 5));
    // An 11-digit CPF fills the 14-digit place with three leading zeros, after its punctuation is
    // removed: 51, 24, 000 12345678909, then 55, 002 and 000000005 twice.
    EXPECT_EQ(nfe->WebServices().Inutilizacao.ID, QStringLiteral("ID5124000") +
                                                      QStringLiteral("12345678909") +
                                                      QStringLiteral("55002000000005000000005"));
    const auto pedidos = sefaz.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].message.contains("<CPF>12345678909</CPF>"));
    const auto log = sefaz.voidingLog();
    ASSERT_EQ(log.size(), 1u);
    // The state also selects the schema; for SP the first test expects the same name without the
    // MT_ prefix.
    EXPECT_EQ(log[0].schema, QStringLiteral("MT_inutNFe_v4.00.xsd"));
    EXPECT_TRUE(log[0].schemaValid) << log[0].schemaMessage.toStdString();

    // Elsewhere the same CPF is written in the CNPJ element.
    fiscal::TinutNFe sp;
    // Built by hand, without the service, to show that the element is chosen from cUF when the XML
    // is generated.
    sp.cUF = 35;
    sp.ano = 24;
    sp.CNPJ = QStringLiteral("12345678909");
    sp.modelo = 55;
    sp.serie = 1;
    sp.Versao = QStringLiteral("4.00");
    EXPECT_TRUE(sp.GerarXML().contains(QLatin1String("<CNPJ>12345678909</CNPJ>")));
}

// A request the signer cannot sign is not sent; the failure names what was being signed, then, on a
// line of its own, the signer's reason, and reaches the log first.
TEST_F(InutilizacaoFixture, ASigningFailureIsSaidWithItsCauseAndNothingIsSent)
{
    // The wrong password keeps the private key from being opened, so the failure comes at signing,
    // before there is anything to send.
    nfe->Config().Dados.Certificados.Senha = QStringLiteral("senha-errada");
    QStringList log;
    // The bool is left untouched, so the error is only recorded here and still reaches erroDe as
    // an exception.
    nfe->OnGerarLog = [&](const QString &linha, bool &) { log << linha; };
    const QString prefixo = QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica \r\n");

    const QString erro = erroDe([&] { nfe->Inutilizar(kCNPJ, kJustificativa, 2024, 1, 10, 12); });
    EXPECT_TRUE(erro.startsWith(prefixo)) << erro.toStdString();
    // Compares lengths only, so the signer's wording may change without breaking the test.
    EXPECT_GT(erro.size(), prefixo.size()) << "the signer's reason follows";
    EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + erro)) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(sefaz.requests().empty());
}

} // namespace
} // namespace tavil::testes
