#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "fixture_webservices.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;

const QString kNS = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString chave()
{
    return fiscal::MontaChaveAcesso(35, platform::TDateTime::now(), QStringLiteral("60701190000104"), 55, 1,
                                    321, 1, 87654321);
}

QByteArray resNFe(const QString &ch)
{
    return (QStringLiteral("<resNFe xmlns=\"") + kNS + QStringLiteral("\" versao=\"1.01\"><chNFe>") + ch +
            QStringLiteral(
                "</chNFe><CNPJ>60701190000104</CNPJ><xNome>FORNECEDOR S/A</xNome><IE>111222333444</IE>"
                "<dhEmi>2024-05-31T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>100.00</vNF><digVal>AAAA</digVal>"
                "<dhRecbto>2024-05-31T10:01:00-03:00</dhRecbto><nProt>135240000000111</nProt>"
                "<cSitNFe>1</cSitNFe></resNFe>"))
        .toUtf8();
}

QByteArray procNFe(const QString &ch)
{
    return (QStringLiteral("<nfeProc xmlns=\"") + kNS +
            QStringLiteral("\" versao=\"4.00\"><NFe><infNFe Id=\"NFe") + ch +
            QStringLiteral(
                "\" versao=\"4.00\"><ide><dhEmi>2024-05-31T10:00:00-03:00</dhEmi></ide><emit>"
                "<CNPJ>60701190000104</CNPJ><xNome>FORNECEDOR S/A</xNome><IE>111222333444</IE></emit>"
                "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><nProt>135240000000111</nProt>"
                "<cStat>100</cStat></infProt></protNFe></nfeProc>"))
        .toUtf8();
}

QByteArray resEvento(const QString &ch)
{
    return (QStringLiteral("<resEvento xmlns=\"") + kNS +
            QStringLiteral("\" versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>60701190000104</CNPJ><chNFe>") + ch +
            QStringLiteral(
                "</chNFe><dhEvento>2024-06-01T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                "<nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
                "<dhRecbto>2024-06-01T09:00:01-03:00</dhRecbto><nProt>135240000000222</nProt></resEvento>"))
        .toUtf8();
}

QByteArray procEvento(const QString &id, const QString &ch)
{
    return (QStringLiteral("<procEventoNFe xmlns=\"") + kNS +
            QStringLiteral("\" versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"") + id +
            QStringLiteral("\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>60701190000104</CNPJ><chNFe>") + ch +
            QStringLiteral("</chNFe><dhEvento>2024-06-02T09:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
                           "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento></infEvento></evento>"
                           "</procEventoNFe>"))
        .toUtf8();
}

class DistribuicaoFixture : public WebServicesFixture
{
public:
    void SetUp() override
    {
        WebServicesFixture::SetUp();
        usaTabela(*nfe, dir.path(),
                  QStringLiteral("[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=") +
                      sefaz.url(QStringLiteral("NFeDistribuicaoDFe")) + QLatin1Char('\n'));
        nfe->Config().Dados.Arquivos.Salvar = true;
        nfe->Config().Arquivos.DownloadDFe.PathDownload = dir.filePath(QStringLiteral("down"));
        nfe->Config().Arquivos.SalvarEvento = true;
    }

    QStringList escritos() const
    {
        QStringList r;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.endsWith(QLatin1String(".ini")) && !f.endsWith(QLatin1String(".pfx")) &&
                !f.contains(QLatin1String("/docs/")))
                r << QFileInfo(f).fileName();
        }
        r.sort();
        return r;
    }
};

TEST_F(DistribuicaoFixture, TheFourKindsAreNamedListedAndSaved)
{
    const QString ch = chave();
    const QString idEvento = QStringLiteral("ID110110") + ch + QStringLiteral("01");
    test::SefazDistributionScript roteiro;
    roteiro.documents = {{QStringLiteral("resNFe_v1.01.xsd"), resNFe(ch)},
                         {QStringLiteral("procNFe_v4.00.xsd"), procNFe(ch)},
                         {QStringLiteral("resEvento_v1.01.xsd"), resEvento(ch)},
                         {QStringLiteral("procEventoNFe_v1.00.xsd"), procEvento(idEvento, ch)}};
    sefaz.distribution(roteiro);

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("3000000000")));

    const auto pedidos = sefaz.distributionLog();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].contains(QLatin1String("<distNSU><ultNSU>000003000000000</ultNSU></distNSU>")))
        << pedidos[0].toStdString();
    EXPECT_TRUE(pedidos[0].contains(QLatin1String("<cUFAutor>35</cUFAutor><CNPJ>") + kCNPJ));
    const auto &servico = nfe->WebServices().DistribuicaoDFe;
    QStringList nomes;
    for (const QString &a : servico.ListaArqs)
        nomes << QFileInfo(a).fileName();
    const QStringList esperados = {ch + QStringLiteral("-resNFe.xml"), ch + QStringLiteral("-nfe.xml"),
                                   QStringLiteral("110111") + ch + QStringLiteral("01-resEventoNFe.xml"),
                                   idEvento.mid(2) + QStringLiteral("-procEventoNFe.xml")};
    EXPECT_EQ(nomes, esperados);
    QStringList ordenados = esperados;
    ordenados.sort();
    EXPECT_EQ(escritos(), ordenados);
    for (const QString &a : servico.ListaArqs)
        EXPECT_TRUE(QFileInfo::exists(a)) << a.toStdString();

    // Without SalvarEvento the events are listed, not written; the list holds only this run.
    QDir(dir.filePath(QStringLiteral("down"))).removeRecursively();
    nfe->Config().Arquivos.SalvarEvento = false;
    EXPECT_TRUE(nfe->DistribuicaoDFePorNSU(35, kCNPJ, QStringLiteral("7")));
    EXPECT_TRUE(sefaz.distributionLog().back().contains(
        QLatin1String("<consNSU><NSU>000000000000007</NSU></consNSU>")));
    EXPECT_EQ(nfe->WebServices().DistribuicaoDFe.ListaArqs.size(), 4);
    EXPECT_EQ(escritos(), (QStringList{ch + QStringLiteral("-nfe.xml"), ch + QStringLiteral("-resNFe.xml")}));
}

TEST_F(DistribuicaoFixture, ExcessiveUseRaisesWithItsReason)
{
    test::SefazDistributionScript roteiro;
    roteiro.cStat = 656;
    roteiro.xMotivo = QStringLiteral("Rejeição: Consumo Indevido");
    sefaz.distribution(roteiro);
    EXPECT_EQ(erroDe([&] { nfe->DistribuicaoDFePorChaveNFe(35, kCNPJ, chave()); }),
              QStringLiteral("Rejeição: Consumo Indevido"));
    EXPECT_TRUE(sefaz.distributionLog().back().contains(QLatin1String("<consChNFe><chNFe>")));
}

TEST_F(DistribuicaoFixture, HostileNamesAndOversizedDocumentsWriteNothing)
{
    test::SefazDistributionScript roteiro;
    roteiro.documents = {
        {QStringLiteral("resNFe_v1.01.xsd"), resNFe(QStringLiteral("../x"))},
        {QStringLiteral("procEventoNFe_v1.00.xsd"), procEvento(QStringLiteral("../../x"), chave())},
        {QStringLiteral("resNFe_v1.01.xsd"),
         resNFe(chave()) + QByteArray(int(fiscal::kMaxDocumentoDistribuicao), ' ')}};
    sefaz.distribution(roteiro);
    // The folder above the test's own is shared with other programs: a file named "x" there may exist
    // already, and must be left as it was.
    const QString foraX = QFileInfo(dir.path()).dir().filePath(QStringLiteral("x"));
    const QFileInfo antes(foraX);
    const bool existia = antes.exists();
    const QDateTime alteradoAntes = existia ? antes.lastModified() : QDateTime();
    const qint64 tamanhoAntes = existia ? antes.size() : -1;

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("0")));

    const auto &servico = nfe->WebServices().DistribuicaoDFe;
    EXPECT_TRUE(servico.ListaArqs.isEmpty()) << servico.ListaArqs.join(' ').toStdString();
    EXPECT_TRUE(escritos().isEmpty()) << escritos().join(' ').toStdString();
    const QFileInfo depois(foraX);
    EXPECT_EQ(depois.exists(), existia);
    if (existia && depois.exists()) {
        EXPECT_EQ(depois.lastModified(), alteradoAntes);
        EXPECT_EQ(depois.size(), tamanhoAntes);
    }
    auto &docZip = nfe->WebServices().DistribuicaoDFe.retDistDFeInt().docZip;
    ASSERT_EQ(docZip.size(), 3u);
    EXPECT_TRUE(docZip[2].XML.isEmpty());
}

QString chaveNumero(int numero)
{
    return fiscal::MontaChaveAcesso(35, platform::TDateTime::now(), QStringLiteral("60701190000104"), 55, 1,
                                    numero, 1, 87654321);
}

// A resNFe that inflates to exactly `tamanho` bytes (blanks after its root element).
QByteArray resNFeDe(const QString &ch, qsizetype tamanho)
{
    QByteArray doc = resNFe(ch);
    return doc + QByteArray(tamanho - doc.size(), ' ');
}

TEST_F(DistribuicaoFixture, FiftyLargeDocumentsAreHeldOnlyUpToTheAnswersCapAndTheNsuStopsAtTheLastHandled)
{
    QStringList log;
    nfe->OnGerarLog = [&log](const QString &linha, bool &) { log << linha; };
    // The stand-in packs some hundred megabytes before it answers: on a loaded machine that takes longer than
    // the fixture's short wait.
    nfe->Config().WebServices.TimeOut = 120000;
    // Fifty documents each just under the cap of one document: together far over the answer's.
    test::SefazDistributionScript roteiro;
    roteiro.ultNSU = QStringLiteral("000000000001000");
    roteiro.maxNSU = QStringLiteral("000000000002000");
    const qsizetype tamanho = fiscal::kMaxDocumentoDistribuicao - 1;
    QByteArray repetido;
    for (int i = 0; i < fiscal::kMaxDocumentosDistribuicao; ++i) {
        if (i < 8)
            repetido = resNFeDe(chaveNumero(100 + i), tamanho);
        roteiro.documents.push_back({QStringLiteral("resNFe_v1.01.xsd"), repetido});
    }
    sefaz.distribution(roteiro);

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("950")));

    const int cabem = int(fiscal::kMaxRespostaDistribuicao / tamanho);
    ASSERT_EQ(cabem, 6);
    auto &ret = nfe->WebServices().DistribuicaoDFe.retDistDFeInt();
    ASSERT_EQ(int(ret.docZip.size()), cabem);
    qsizetype total = 0;
    for (const auto &item : ret.docZip) {
        EXPECT_EQ(item.Tamanho, tamanho);
        total += item.Tamanho;
    }
    EXPECT_LE(total, fiscal::kMaxRespostaDistribuicao);
    // The next request by last NSU starts at the first document left out (NSU 957).
    EXPECT_EQ(ret.ultNSU, QStringLiteral("000000000000956"));
    EXPECT_EQ(ret.maxNSU, QStringLiteral("000000000002000"));
    EXPECT_EQ(
        log.filter(QStringLiteral("a partir do NSU 000000000000957 ficam para a próxima consulta")).size(), 1)
        << log.join(u'\n').toStdString();
    QStringList esperados;
    for (int i = 0; i < cabem; ++i)
        esperados << chaveNumero(100 + i) + QStringLiteral("-resNFe.xml");
    esperados.sort();
    EXPECT_EQ(escritos(), esperados);
}

TEST_F(DistribuicaoFixture, PastFiftyDocumentsTheRestWaitsForTheNextRequest)
{
    QStringList log;
    nfe->OnGerarLog = [&log](const QString &linha, bool &) { log << linha; };
    test::SefazDistributionScript roteiro;
    roteiro.ultNSU = QStringLiteral("000000000000100");
    for (int i = 0; i < fiscal::kMaxDocumentosDistribuicao + 1; ++i)
        roteiro.documents.push_back({QStringLiteral("resNFe_v1.01.xsd"), resNFe(chaveNumero(200 + i))});
    sefaz.distribution(roteiro);

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("49")));

    auto &ret = nfe->WebServices().DistribuicaoDFe.retDistDFeInt();
    EXPECT_EQ(int(ret.docZip.size()), fiscal::kMaxDocumentosDistribuicao);
    EXPECT_EQ(ret.ultNSU, QStringLiteral("000000000000099"));
    EXPECT_EQ(log.filter(QStringLiteral("a partir do NSU 000000000000100")).size(), 1);
    EXPECT_EQ(escritos().size(), fiscal::kMaxDocumentosDistribuicao);
    EXPECT_FALSE(escritos().contains(chaveNumero(200 + fiscal::kMaxDocumentosDistribuicao) +
                                     QStringLiteral("-resNFe.xml")));
}

TEST_F(DistribuicaoFixture, ADocumentOverItsCapIsSkippedWithItsNsuLoggedAndTheOthersKept)
{
    QStringList log;
    nfe->OnGerarLog = [&log](const QString &linha, bool &) { log << linha; };
    test::SefazDistributionScript roteiro;
    roteiro.ultNSU = QStringLiteral("000000000000030");
    roteiro.documents = {
        {QStringLiteral("resNFe_v1.01.xsd"), resNFe(chaveNumero(301))},
        {QStringLiteral("resNFe_v1.01.xsd"),
         resNFeDe(chaveNumero(302), fiscal::kMaxDocumentoDistribuicao + 1)},
        {QStringLiteral("resNFe_v1.01.xsd"), resNFeDe(chaveNumero(303), fiscal::kMaxDocumentoDistribuicao)}};
    sefaz.distribution(roteiro);

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("27")));

    auto &ret = nfe->WebServices().DistribuicaoDFe.retDistDFeInt();
    ASSERT_EQ(ret.docZip.size(), 3u);
    EXPECT_TRUE(ret.docZip[1].XML.isEmpty());
    EXPECT_EQ(ret.docZip[1].Tamanho, 0);
    EXPECT_EQ(ret.docZip[2].Tamanho, fiscal::kMaxDocumentoDistribuicao); // at the cap is still taken
    EXPECT_EQ(ret.ultNSU, QStringLiteral("000000000000030"));            // every document handled
    EXPECT_EQ(log.filter(QStringLiteral("Documento do NSU 000000000000029 ignorado")).size(), 1)
        << log.join(u'\n').toStdString();
    QStringList esperados{chaveNumero(301) + QStringLiteral("-resNFe.xml"),
                          chaveNumero(303) + QStringLiteral("-resNFe.xml")};
    esperados.sort();
    EXPECT_EQ(escritos(), esperados);
}

TEST(DistDFeInt, EveryNsuIsWrittenAsItsOwnFifteenDigits)
{
    EXPECT_EQ(fiscal::TDistDFeInt::FormataNSU(QStringLiteral("3000000000")),
              QStringLiteral("000003000000000"));
    EXPECT_EQ(fiscal::TDistDFeInt::FormataNSU(QStringLiteral("2147483647")),
              QStringLiteral("000002147483647"));
    EXPECT_EQ(fiscal::TDistDFeInt::FormataNSU(QStringLiteral("abc")), QStringLiteral("000000000000000"));
    QByteArray saida;
    EXPECT_FALSE(fiscal::DescompactaGZip(QByteArray("not gzip"), saida));
    EXPECT_TRUE(saida.isEmpty());
}

} // namespace
} // namespace tavil::testes
