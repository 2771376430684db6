// The national CT-e feed against the tax-authority stand-in: the request (no schema in the layout package:
// compared with its golden file), the authorised CT-e, GTV-e and events saved by kind and listed, summaries
// neither listed nor saved, 137, the documents past the size cap or with a name that would leave the
// folder, and the component's forms.

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cte_componente_apoio.h"
#include "cte_documentos.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_distribuicao.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;

namespace {

// SetUp seals the PFX file with this password and hands the same value to the component, so both
// uses must stay equal or the certificate cannot be opened.
const QString kSenha = QStringLiteral("senha-de-teste");
const QString kCNPJ = QStringLiteral("11222333000181");
const QString kNS = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// Builds an event without a result group, so a test that needs a retEventoCTe has to splice it in.
// The id goes into the attribute unescaped and unchecked, which lets a test pass a malformed one.
// The type 610110 and sequence 1 are fixed here, so a well-formed id must be "ID" + 610110 + the
// key + 001 to agree with them.
QByteArray eventoCTe(const QString &id, const QString &chave)
{
    return (QStringLiteral("<procEventoCTe xmlns=\"") + kNS +
            QStringLiteral("\" versao=\"4.00\"><eventoCTe versao=\"4.00\">"
                           "<infEvento Id=\"") +
            id + QStringLiteral("\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>44555666000181</CNPJ><chCTe>") +
            chave +
            QStringLiteral("</chCTe><dhEvento>2024-03-08T10:00:00-03:00</dhEvento><tpEvento>610110</tpEvento>"
                           "<nSeqEvento>1</nSeqEvento></infEvento></eventoCTe></procEventoCTe>"))
        .toUtf8();
}

// A resCTe carries only identifying fields and no CT-e body, which is why the tests expect no file
// from it.
QByteArray resumo(const QString &chave)
{
    return (QStringLiteral("<resCTe xmlns=\"") + kNS + QStringLiteral("\" versao=\"1.00\"><chCTe>") + chave +
            QStringLiteral(
                "</chCTe><CNPJ>11222333000181</CNPJ><xNome>TRANSPORTADORA</xNome><IE>111222333444</IE>"
                "<dhEmi>2024-03-05T10:00:00-03:00</dhEmi></resCTe>"))
        .toUtf8();
}

// Joins the GTV-e and its protocol under one GTVeProc root. section with index -1 keeps the text
// after the last "?>", dropping the XML declaration, since a declaration is legal only at the very
// start of a document. Without a declaration it returns the whole text.
QByteArray gtveAutorizado()
{
    return (QStringLiteral("<GTVeProc xmlns=\"") + kNS + QStringLiteral("\" versao=\"4.00\">") +
            cte_docs::GTVe().section(QStringLiteral("?>"), -1) + cte_docs::Protocolo(cte_docs::kChaveGTVe) +
            QStringLiteral("</GTVeProc>"))
        .toUtf8();
}

class CTeDistribuicao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp and GoogleTest then skips the test body, so no test runs
        // against a missing folder or a stopped server.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
        ASSERT_TRUE(tavil::test::TestPki::writePfx(certificado, kSenha, pfx));
        configuraParaStandIn(cte, TVersaoCTe::ve400, dir.filePath(QStringLiteral("LogCTe")), pfx, kSenha,
                             sefaz.caFile());
        TConfiguracoesCTe &c = cte.Configuracoes();
        // Downloads and events get separate folders, both below the temporary one, so
        // documentosGravados finds either kind and nothing is left behind after the test.
        c.Arquivos.DownloadDFe.PathDownload = dir.filePath(QStringLiteral("Down"));
        c.Arquivos.PathEvento = dir.filePath(QStringLiteral("Evento"));
        usaTabela(cte, dir.path(),
                  QStringLiteral("[CTe_AN_H]\nCTeDistribuicaoDFe_1.00=%1\n")
                      .arg(sefaz.url(QStringLiteral("CTeDistribuicaoDFe"))));
    }

    // Returns a reference to the component's own object, so fields a test sets here take effect on
    // the next Executar and results can be read after a call.
    cte::TDistribuicaoDFe &dist() { return cte.WebServices().DistribuicaoDFe; }

    // Every file written under the temporary folder but the exchange logs and the certificate.
    QStringList documentosGravados() const
    {
        QStringList r;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // Configuration files are left out too, because setup may place them in the same
            // folder and they are not downloaded documents.
            if (!f.contains(QStringLiteral("/LogCTe/")) && !f.endsWith(QStringLiteral(".pfx")) &&
                !f.endsWith(QStringLiteral(".ini")))
                r << QFileInfo(f).fileName();
        }
        // QDirIterator promises no order, so the names are sorted to make comparisons with a fixed
        // list repeatable.
        r.sort();
        return r;
    }

    QTemporaryDir dir;
    tavil::test::TestPki pki;
    tavil::test::TestCertificate certificado = pki.client(kCNPJ);
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    TFscCTe cte;
};

} // namespace

// Four documents arrive in one answer, with the summary placed second so that the test also shows
// that skipping it does not disturb the ones after it.
TEST_F(CTeDistribuicao, DocumentosGravadosPorTipoEListadosResumoNao)
{
    const QString idEvento = QStringLiteral("ID610110") + cte_docs::kChaveRodo + QStringLiteral("001");
    tavil::test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("procCTe_v4.00.xsd"), cte_docs::RodoviarioEmCteProc().toUtf8()},
                   {QStringLiteral("resCTe_v1.00.xsd"), resumo(cte_docs::kChaveOS)},
                   {QStringLiteral("procEventoCTe_v4.00.xsd"), eventoCTe(idEvento, cte_docs::kChaveRodo)},
                   {QStringLiteral("procGTVe_v4.00.xsd"), gtveAutorizado()}};
    sefaz.cteDistribution(s);
    ASSERT_TRUE(cte.DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("6")));

    const auto pedidos = sefaz.cteDistributionLog();
    ASSERT_EQ(pedidos.size(), 1u);
    // The comparison is exact, so a change in element order, padding or namespace fails it. Only
    // the golden file is trimmed, to ignore a final line break.
    EXPECT_EQ(pedidos[0],
              leArquivo(QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/cte/golden/cte_dist_dfe_ultnsu.xml"))
                  .trimmed());
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].bodyElement, QStringLiteral("cteDistDFeInteresse"));
    EXPECT_FALSE(reqs[0].hasHeader);
    EXPECT_EQ(
        reqs[0].soapAction,
        QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CTeDistribuicaoDFe/cteDistDFeInteresse\""));

    // File names use the event Id without its leading "ID", leaving 610110, the key and 001.
    const QString digitosEvento = idEvento.mid(2);
    // ListaArqs follows the order of arrival, while the disk listing further down is sorted, hence
    // the different positions of the GTV-e and the event.
    EXPECT_EQ(dist().ListaArqs, (QStringList{cte_docs::kChaveRodo + QStringLiteral("-cte.xml"),
                                             digitosEvento + QStringLiteral("-procEventoCTe.xml"),
                                             cte_docs::kChaveGTVe + QStringLiteral("-cte.xml")}));
    const auto &docs = dist().retDistDFeInt().docZip;
    ASSERT_EQ(docs.size(), 4u);
    // The summary keeps its place in docZip and is recognised by its empty file name, so the
    // indexes still match the script and the loop below passes over 1.
    EXPECT_TRUE(docs[1].NomeArq.isEmpty());
    for (size_t i : {size_t(0), size_t(2), size_t(3)}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(QFile::exists(docs[i].NomeArq)) << docs[i].NomeArq.toStdString();
        EXPECT_TRUE(docs[i].NomeArq.startsWith(dir.path()));
    }
    EXPECT_TRUE(leArquivo(docs[0].NomeArq).contains(QStringLiteral("<cteProc")));
    // Compares the whole listing, so an extra file, such as a saved summary, would fail it. The
    // expected order relies on the first key sorting before the GTV-e key, and both before 610110.
    EXPECT_EQ(documentosGravados(), (QStringList{cte_docs::kChaveRodo + QStringLiteral("-cte.xml"),
                                                 cte_docs::kChaveGTVe + QStringLiteral("-cte.xml"),
                                                 digitosEvento + QStringLiteral("-procEventoCTe.xml")}));
    // The field still holds the number the caller asked from after the call.
    EXPECT_EQ(dist().ultNSU, QStringLiteral("6"));
}

// A 137 answer counts as success with an empty list, not as an error. The single script set here
// also answers the two later direct runs.
TEST_F(CTeDistribuicao, NenhumDocumento137ENSUPedidoPorNumero)
{
    tavil::test::SefazDistributionScript s;
    s.cStat = 137;
    s.xMotivo = QStringLiteral("Nenhum documento localizado");
    sefaz.cteDistribution(s);
    ASSERT_TRUE(cte.DistribuicaoDFePorNSU(35, kCNPJ, QStringLiteral("42")));
    EXPECT_TRUE(dist().ListaArqs.isEmpty());
    EXPECT_EQ(dist().Msg, QStringLiteral("Nenhum documento localizado"));
    const auto pedidos = sefaz.cteDistributionLog();
    ASSERT_EQ(pedidos.size(), 1u);
    // The NSU is padded with zeros to 15 digits: "42" becomes 000000000000042.
    EXPECT_TRUE(pedidos[0].contains(QStringLiteral("<consNSU><NSU>000000000000042</NSU></consNSU>")))
        << pedidos[0].toStdString();
    EXPECT_TRUE(pedidos[0].contains(QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/cte\"")));

    // The NSU wins over a key; the key alone asks for the document.
    dist().NSU = QStringLiteral("7");
    dist().chCTe = cte_docs::kChaveRodo;
    // Executar works from the fields as they stand, so the state and CNPJ given to the earlier
    // call are still in use.
    ASSERT_TRUE(dist().Executar());
    EXPECT_TRUE(sefaz.cteDistributionLog().back().contains(QStringLiteral("<consNSU>")));
    dist().NSU.clear();
    ASSERT_TRUE(dist().Executar());
    EXPECT_TRUE(sefaz.cteDistributionLog().back().contains(QStringLiteral("<consChCTe><chCTe>") +
                                                           cte_docs::kChaveRodo +
                                                           QStringLiteral("</chCTe></consChCTe>")));

    // A refusal raises with the reason; the key forms wait for the authority.
    s.cStat = 656;
    s.xMotivo = QStringLiteral("Rejeição: Consumo Indevido");
    sefaz.cteDistribution(s);
    EXPECT_EQ(erroDe([&] { cte.DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("0")); }),
              QStringLiteral("Rejeição: Consumo Indevido"));
    // This refusal belongs to the component's method: the same key set directly on the service
    // object was sent without complaint above.
    EXPECT_EQ(
        erroDe([&] { cte.DistribuicaoDFe(35, kCNPJ, {}, {}, cte_docs::kChaveRodo); }),
        QStringLiteral("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e."));
    EXPECT_EQ(erroDe([&] { cte.DistribuicaoDFePorChaveCTe(35, kCNPJ, cte_docs::kChaveRodo); }),
              QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
}

// Every document here is refused for its own reason, yet the call still returns true: one bad
// document is dropped without failing the batch.
TEST_F(CTeDistribuicao, AcimaDoLimiteOuNomeForaDaPastaNadaGrava)
{
    // A document inflating past the cap, an authorised file whose key would climb out of the folder and an
    // event whose Id holds no digits.
    QByteArray grande = cte_docs::RodoviarioEmCteProc().toUtf8();
    // The padding is an XML comment before the root, so the document stays well formed and its
    // size is the only thing wrong with it. The run of equal bytes compresses very well, so the
    // excess appears only on inflation.
    grande.insert(grande.indexOf("<cteProc"),
                  "<!--" + QByteArray(fiscal::kMaxDocumentoDistribuicao + 10, 'x') + "-->");
    QByteArray fora = cte_docs::RodoviarioEmCteProc().toUtf8();
    // Only the Id attribute is changed. If the sample ever wrote it in another form, replace would
    // silently do nothing and the document would be saved like an ordinary one.
    fora.replace(QByteArray("Id=\"CTe") + cte_docs::kChaveRodo.toLatin1(),
                 "Id=\"CTe../../../../x/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    tavil::test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("procCTe_v4.00.xsd"), grande},
                   {QStringLiteral("procCTe_v4.00.xsd"), fora},
                   {QStringLiteral("procEventoCTe_v4.00.xsd"),
                    eventoCTe(QStringLiteral("ID../../x"), cte_docs::kChaveRodo)}};
    sefaz.cteDistribution(s);
    ASSERT_TRUE(cte.DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("0")));
    EXPECT_TRUE(dist().ListaArqs.isEmpty());
    EXPECT_TRUE(documentosGravados().isEmpty()) << documentosGravados().join(QLatin1Char(' ')).toStdString();
    const auto &docs = dist().retDistDFeInt().docZip;
    ASSERT_EQ(docs.size(), 3u);
    // The oversized text is not kept in memory either, though its entry remains, so the three
    // entries still match the script.
    EXPECT_TRUE(docs[0].XML.isEmpty());
    for (const auto &d : docs)
        EXPECT_TRUE(d.NomeArq.isEmpty());
}

// The document holds two infEvento groups, one in the request and one in the answer. The result
// must be read from the second, the only one with a cStat and an nProt.
TEST_F(CTeDistribuicao, EventoCompletoTrazOResultadoDoSeuRetEventoCTe)
{
    const QString idEvento = QStringLiteral("ID610110") + cte_docs::kChaveRodo + QStringLiteral("001");
    QString evento = QString::fromUtf8(eventoCTe(idEvento, cte_docs::kChaveRodo));
    // The closing tag matches once, because the outer </procEventoCTe> does not contain it, so the
    // answer lands right after the request as its sibling.
    evento.replace(
        QStringLiteral("</eventoCTe>"),
        QStringLiteral("</eventoCTe><retEventoCTe versao=\"4.00\"><infEvento Id=\"ID135240000012345\">"
                       "<tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cOrgao>35</cOrgao><cStat>135"
                       "</cStat><xMotivo>Evento registrado e vinculado ao CT-e</xMotivo><chCTe>") +
            cte_docs::kChaveRodo +
            QStringLiteral("</chCTe><tpEvento>610110</tpEvento><nSeqEvento>1</nSeqEvento>"
                           "<dhRegEvento>2024-03-08T10:00:05-03:00</dhRegEvento>"
                           "<nProt>135240000012345</nProt></infEvento></retEventoCTe>"));
    tavil::test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("procEventoCTe_v4.00.xsd"), evento.toUtf8()}};
    sefaz.cteDistribution(s);
    ASSERT_TRUE(cte.DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("6")));

    const auto &docs = dist().retDistDFeInt().docZip;
    ASSERT_EQ(docs.size(), 1u);
    const auto &resultado = docs[0].procEvento.RetinfEvento;
    EXPECT_EQ(resultado.cStat, 135);
    EXPECT_EQ(resultado.nProt, QStringLiteral("135240000012345"));
    // The field is named chNFe but is filled here from the answer's chCTe.
    EXPECT_EQ(resultado.chNFe, cte_docs::kChaveRodo);
    EXPECT_EQ(resultado.xMotivo, QStringLiteral("Evento registrado e vinculado ao CT-e"));
}
