// The CT-e number voiding: refused under layout 4.00; under 3.00 the signed inutCTe sent to the
// tax-authority stand-in, the ProcInutCTe record on 102 and 682, the CNPJ and reason checks, and the
// request written and read back.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cte_componente_apoio.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_inutilizacao.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;
using tavil::test::SefazAnswer;

namespace {

const QString kSenha = QStringLiteral("senha-de-teste");
const QString kCNPJ = QStringLiteral("11222333000181");
// The accents are deliberate input: the request is expected to carry this reason as "Numeracao
// pulada por falha".
const QString kMotivo = QStringLiteral("Numeração pulada por falha");

class CTeInutilizacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        sefaz.cteSchemas(pastaSchemasCTe());
        const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
        ASSERT_TRUE(tavil::test::TestPki::writePfx(certificado, kSenha, pfx));
        configuraParaStandIn(cte, TVersaoCTe::ve300, dir.filePath(QStringLiteral("LogCTe")), pfx, kSenha,
                             sefaz.caFile());
        cte.Configuracoes().Arquivos.PathInu = dir.filePath(QStringLiteral("Inu"));
        usaTabela(cte, dir.path(),
                  QStringLiteral("[CTe_SP_H]\nCTeInutilizacao_3.00=%1\n")
                      .arg(sefaz.url(QStringLiteral("CteInutilizacao"))));
    }

    // Scripts one answer for the voiding service. Without a reason, the default text of
    // SefazAnswer stays in place.
    void responde(int cStat, const QString &motivo = {})
    {
        SefazAnswer a;
        a.cStat = cStat;
        if (!motivo.isEmpty())
            a.xMotivo = motivo;
        sefaz.script(QStringLiteral("CteInutilizacao"), {a});
    }

    QTemporaryDir dir;
    tavil::test::TestPki pki;
    tavil::test::TestCertificate certificado = pki.client(kCNPJ);
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    TFscCTe cte;
};

} // namespace

// Only the version changes from the fixture's setup, so the refusal comes from the layout alone.
// The empty request log shows it happens before sending.
TEST_F(CTeInutilizacao, RecusadaNoLeiaute400AntesDeEnviar)
{
    cte.Configuracoes().GeralCTe.VersaoDF = TVersaoCTe::ve400;
    EXPECT_EQ(erroDe([&] { cte.Inutilizar(kCNPJ, kMotivo, 2024, 1, 10, 12); }),
              QStringLiteral("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado."));
    EXPECT_TRUE(sefaz.requests().empty());
}

TEST_F(CTeInutilizacao, Homologada102GravaORegistroAssinado)
{
    responde(102);
    // The arguments are normalised on the way out: the punctuated CNPJ is sent as 14 digits and
    // 2024 as 24.
    ASSERT_TRUE(cte.Inutilizar(QStringLiteral("11.222.333/0001-81"), kMotivo, 2024, 1, 10, 12));
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.service, QStringLiteral("CteInutilizacao"));
    EXPECT_EQ(r.soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CteInutilizacao/cteInutilizacaoCT\""));
    EXPECT_EQ(r.messageRoot, QStringLiteral("inutCTe"));
    // Unlike the distribution request, this one carries a SOAP header, with the state code in it.
    EXPECT_TRUE(r.hasHeader);
    EXPECT_EQ(r.headerCUF, QStringLiteral("35"));
    EXPECT_TRUE(r.signed_);
    EXPECT_TRUE(r.signatureMessage.isEmpty()) << r.signatureMessage.toStdString();
    EXPECT_TRUE(
        r.message.contains("<ano>24</ano><CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie>"
                           "<nCTIni>10</nCTIni><nCTFin>12</nCTFin><xJust>Numeracao pulada por falha</xJust>"))
        << r.message.toStdString();

    const TCTeInutilizacao &inu = cte.WebServices().Inutilizacao;
    // The Id is "ID", state 35, the 14-digit CNPJ, model 57, series 001 and both numbers padded to
    // nine digits: 2 + 2 + 14 + 2 + 3 + 9 + 9 = 41 characters. The year is not part of it.
    EXPECT_EQ(inu.ID, QStringLiteral("ID351122233300018157001000000010000000012"));
    EXPECT_EQ(inu.ID.size(), 41);
    EXPECT_EQ(inu.cStat, 102);
    EXPECT_EQ(inu.Protocolo, QStringLiteral("135240000099999"));
    EXPECT_TRUE(inu.XML_procInutCTe.contains(QStringLiteral("<ProcInutCTe versao=\"3.00\"")));
    EXPECT_TRUE(inu.XML_procInutCTe.contains(QStringLiteral("<retInutCTe")));
    // The file is named after the Id without its "ID" prefix, so voiding the same range again
    // yields the same name.
    EXPECT_TRUE(
        inu.NomeArquivo.endsWith(QStringLiteral("351122233300018157001000000010000000012-procInutCTe.xml")));
    ASSERT_TRUE(QFile::exists(inu.NomeArquivo)) << inu.NomeArquivo.toStdString();
    EXPECT_EQ(leArquivo(inu.NomeArquivo), inu.XML_procInutCTe);

    // The record read back: the request's fields, its signature and the answer.
    TinutCTe lido;
    ASSERT_TRUE(lido.LerXML(inu.NomeArquivo));
    EXPECT_EQ(lido.ID, inu.ID);
    EXPECT_EQ(lido.Versao, QStringLiteral("3.00"));
    EXPECT_EQ(lido.ano, 24);
    EXPECT_EQ(lido.nCTIni, 10);
    EXPECT_EQ(lido.nCTFin, 12);
    EXPECT_EQ(lido.xJust, QStringLiteral("Numeracao pulada por falha"));
    // The signature must refer to the Id of the signed group; a different URI would leave the
    // signature pointing at nothing in the record.
    EXPECT_EQ(lido.signature.URI, QStringLiteral("#") + inu.ID);
    EXPECT_FALSE(lido.signature.DigestValue.isEmpty());
    EXPECT_EQ(lido.RetInutCTe.cStat, 102);
    EXPECT_EQ(lido.RetInutCTe.nProt, QStringLiteral("135240000099999"));
    EXPECT_EQ(lido.RetInutCTe.nCTFin, 12);
}

// 682 says the range was already requested, so the record is still written although the call
// raises the authority's reason. The year is given here as 24, and the two-digit form is accepted
// as well.
TEST_F(CTeInutilizacao, Resposta682GravaORegistroMasFalha)
{
    responde(682, QStringLiteral("Rejeição: Já existe pedido de inutilização com a mesma faixa"));
    EXPECT_EQ(erroDe([&] { cte.Inutilizar(kCNPJ, kMotivo, 24, 1, 10, 12); }),
              QStringLiteral("Rejeição: Já existe pedido de inutilização com a mesma faixa"));
    const TCTeInutilizacao &inu = cte.WebServices().Inutilizacao;
    EXPECT_EQ(inu.cStat, 682);
    EXPECT_TRUE(QFile::exists(inu.NomeArquivo));

    // Without saving, the record is built and named but not written.
    cte.Configuracoes().Dados.Arquivos.Salvar = false;
    // The second call voids the same range and so gets the same file name. Without this removal,
    // the file from the first call would make the last check fail.
    QFile::remove(inu.NomeArquivo);
    responde(102);
    EXPECT_TRUE(cte.Inutilizar(kCNPJ, kMotivo, 24, 1, 10, 12));
    EXPECT_FALSE(inu.XML_procInutCTe.isEmpty());
    EXPECT_FALSE(inu.NomeArquivo.isEmpty());
    EXPECT_FALSE(QFile::exists(inu.NomeArquivo));
}

TEST_F(CTeInutilizacao, CNPJEJustificativaConferidosAntesDeEnviar)
{
    struct Caso
    {
        QString cnpj;
        QString motivo;
        QString erro;
    };
    // 00 are the wrong check digits for this CNPJ, whose valid ending is 81. The last reason has
    // 17 characters as typed but 13 once trimmed, so it fails only because outer blanks are not
    // counted.
    const Caso casos[] = {
        {QStringLiteral("11.222.333/0001-00"), kMotivo, QStringLiteral("CNPJ: 11222333000100, inválido.")},
        {kCNPJ, QStringLiteral("   "),
         QStringLiteral(
             "Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico")},
        {kCNPJ, QStringLiteral("  quatorze letr  "),
         QStringLiteral(
             "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no "
             "minimo 15 caracteres")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.motivo.toStdString());
        // Only the end of the message is compared, which leaves room for a prefix.
        EXPECT_TRUE(erroDe([&] { cte.Inutilizar(c.cnpj, c.motivo, 2024, 1, 1, 1); }).endsWith(c.erro));
    }
    EXPECT_TRUE(sefaz.requests().empty());
    responde(102);
    // Exactly 15 characters, the smallest length accepted. The double space inside counts as two:
    // 6 + 2 + 7 = 15, where a single one would give 14.
    EXPECT_TRUE(cte.Inutilizar(kCNPJ, QStringLiteral("quinze  letras!"), 2024, 1, 1, 1));
}

TEST_F(CTeInutilizacao, PedidoEscritoComAlertasELidoDeVolta)
{
    TinutCTe p;
    p.cUF = 35;
    p.ano = 2024;
    p.CNPJ = kCNPJ;
    p.modelo = 57;
    p.serie = 1;
    p.nCTIni = 20;
    // The final number is below the first, which raises the alert checked further down.
    p.nCTFin = 10;
    p.xJust = QStringLiteral("linha um\r\nlinha   dois <fim>");
    p.Versao = QStringLiteral("3.00");
    // False signals alerts, not missing output: the XML is still generated and is used below.
    // Generation also changes the object, cutting the year from 2024 to 24 and filling in the ID.
    EXPECT_FALSE(p.GerarXML());
    EXPECT_EQ(p.ano, 24);
    const QString xml = p.Gerador.ArquivoFormatoXML;
    // The line break becomes a semicolon, the run of three spaces becomes one and the angle
    // brackets are escaped.
    EXPECT_TRUE(xml.contains(QStringLiteral("<xJust>linha um;linha dois &lt;fim&gt;</xJust>")))
        << xml.toStdString();
    // The alerts are joined so that the expected one is found wherever it stands in the list.
    EXPECT_TRUE(p.Gerador.ListaDeAlertas.join(QLatin1Char('|'))
                    .contains(QStringLiteral("O numero final não pode ser menor que o inicial")));

    // A text with neither retInutCTe nor infInut: false; a bare request: its fields, true.
    TinutCTe semGrupo;
    EXPECT_FALSE(semGrupo.LerXMLFromString(
        QStringLiteral("<inutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"/>")));
    // Text that cannot be parsed gives false, not an exception.
    EXPECT_FALSE(semGrupo.LerXMLFromString(QStringLiteral("não é XML")));
    TinutCTe soPedido;
    // Reading does not repeat the range check, so the request with 20 to 10 loads normally.
    EXPECT_TRUE(soPedido.LerXMLFromString(xml));
    EXPECT_EQ(soPedido.ID, p.ID);
    EXPECT_EQ(soPedido.nCTIni, 20);
    EXPECT_EQ(soPedido.CNPJ, kCNPJ);
    // With no answer group in the text, the result keeps its initial 0, which tells a bare request
    // from an answered one.
    EXPECT_EQ(soPedido.RetInutCTe.cStat, 0);
}
