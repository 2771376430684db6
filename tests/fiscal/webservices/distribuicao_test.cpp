#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/webservices/nfe_distribuicao.h"
#include "fixture_webservices.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;

const QString kNS = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The key carries the year and month of the current clock, so its text changes from one month to
// the next and expected names are put together from the returned value instead of being written
// out. Here 35 is the state, 55 the model, then come series 1, number 321 and emission type 1.
QString chave()
{
    return fiscal::MontaChaveAcesso(35, platform::TDateTime::now(), QStringLiteral("60701190000104"), 55, 1,
                                    321, 1, 87654321);
}

// A summary has the key in its own chNFe element. Another test swaps the cSitNFe element by exact
// match, and QByteArray::replace does nothing when the text is not found, so that element must
// keep this spelling.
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

// The key appears only inside the Id attribute, after the letters NFe, and the protocol has no
// chNFe. A file named after the key can get it from nowhere else in this document.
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

// A summary of an event has no Id, so its file name has to be built from the type, the key and the
// sequence: 110111, the 44 digits and 01.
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

// The Id and the key are separate arguments, so a test can pair a malformed Id with a valid key. A
// well-formed Id is the letters ID, six digits of type, 44 of key and two of sequence; the type
// inside the body stays 110110 whatever the Id says.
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
        // The base set-up comes first so that the settings below are laid over whatever it
        // configures.
        WebServicesFixture::SetUp();
        usaTabela(*nfe, dir.path(),
                  QStringLiteral("[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=") +
                      sefaz.url(QStringLiteral("NFeDistribuicaoDFe")) + QLatin1Char('\n'));
        nfe->Config().Dados.Arquivos.Salvar = true;
        nfe->Config().Arquivos.DownloadDFe.PathDownload = dir.filePath(QStringLiteral("down"));
        nfe->Config().Arquivos.SalvarEvento = true;
    }

    // Gives bare file names without their folders, so a test says what was written but not where.
    // Files ending in .ini or .pfx, and those with a docs folder in their path, are left out.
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
        // QDirIterator promises no order, so the names are sorted and callers must sort what they
        // compare with.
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

    // 3000000000 is past the largest signed 32-bit integer, 2147483647, so an NSU squeezed through
    // an int would not come out as 000003000000000, which is the ten digits with five zeros in
    // front.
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
    // In the order of the documents, not sorted. The event summary's name is put together from
    // type, key and two-digit sequence, while the full event's is its Id without the first two
    // letters.
    const QStringList esperados = {ch + QStringLiteral("-resNFe.xml"), ch + QStringLiteral("-nfe.xml"),
                                   QStringLiteral("110111") + ch + QStringLiteral("01-resEventoNFe.xml"),
                                   idEvento.mid(2) + QStringLiteral("-procEventoNFe.xml")};
    EXPECT_EQ(nomes, esperados);
    // ListaArqs keeps the answer's order and escritos() sorts, so the same names are compared in
    // two orders.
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
    // Four again and not eight, because the entries of the first query are gone. The two events
    // still have theirs although no file is written for them.
    EXPECT_EQ(nfe->WebServices().DistribuicaoDFe.ListaArqs.size(), 4);
    // The literal is already in sorted order: after the same key and hyphen, n comes before r.
    EXPECT_EQ(escritos(), (QStringList{ch + QStringLiteral("-nfe.xml"), ch + QStringLiteral("-resNFe.xml")}));
}

// What each kind of document is summarised into: the situation, the total and an older layout's date
// of a full document, the summaries' own fields, and a full event's detail with its goods and result.
TEST_F(DistribuicaoFixture, EachDocumentIsSummarisedWithItsSituationTotalDetailAndResult)
{
    const QString ch = chave();
    const QString idEvento = QStringLiteral("ID790700") + ch + QStringLiteral("01");
    // This older layout has a plain dEmi without a time, and the issuer is a person with a CPF in
    // place of a CNPJ. Status 101 in the protocol is the one place where this text tells that the
    // invoice was cancelled.
    const QByteArray nfeProc200 =
        (QStringLiteral("<nfeProc xmlns=\"") + kNS +
         QStringLiteral("\" versao=\"2.00\"><NFe><infNFe Id=\"NFe") + ch +
         QStringLiteral(
             "\" versao=\"2.00\"><ide><dEmi>2011-03-04</dEmi><tpNF>0</tpNF></ide><emit>"
             "<CPF>12345678909</CPF><xNome>PRODUTOR</xNome></emit><total><ICMSTot><vNF>250.40</vNF>"
             "</ICMSTot></total></infNFe></NFe><protNFe versao=\"2.00\"><infProt><digVal>DV==</digVal>"
             "<dhRecbto>2011-03-04T11:00:00</dhRecbto><nProt>135110000000333</nProt>"
             "<cStat>101</cStat></infProt></protNFe></nfeProc>"))
            .toUtf8();
    // The same summary with situation 3 in place of 1, so here the cancelled state has to come
    // from the document's own field and not from a protocol.
    QByteArray cancelada = resNFe(ch);
    cancelada.replace("<cSitNFe>1</cSitNFe>", "<cSitNFe>3</cSitNFe>");
    // There are two infEvento elements, one in the event and one in its result, and tpEvento,
    // chNFe and cOrgao occur in both, so each must be read from its own parent. The second
    // itensAverbados has no dates, no nItemDue and no motAlteracao.
    const QByteArray averbacao =
        (QStringLiteral("<procEventoNFe xmlns=\"") + kNS +
         QStringLiteral("\" versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"") + idEvento +
         QStringLiteral("\"><cOrgao>91</cOrgao><tpAmb>2</tpAmb><CNPJ>60701190000104</CNPJ><chNFe>") + ch +
         QStringLiteral(
             "</chNFe><dhEvento>2024-06-02T09:00:00-03:00</dhEvento><tpEvento>790700</tpEvento>"
             "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
             "<descEvento>Averbação para Exportação</descEvento><tpAutor>5</tpAutor>"
             "<verAplic>AN-1</verAplic>"
             "<itensAverbados><dhEmbarque>2024-06-01T08:00:00-03:00</dhEmbarque>"
             "<dhAverbacao>2024-06-02T08:00:00-03:00</dhAverbacao><nDue>24BR0001</nDue>"
             "<nItem>1</nItem><nItemDue>3</nItemDue><qItem>10</qItem><motAlteracao>1</motAlteracao>"
             "</itensAverbados><itensAverbados><nDue>24BR0001</nDue><nItem>2</nItem>"
             "<qItem>4</qItem></itensAverbados></detEvento></infEvento></evento>"
             "<retEvento versao=\"1.00\"><infEvento Id=\"ID135240000000999\"><tpAmb>2</tpAmb>"
             "<verAplic>AN-1</verAplic><cOrgao>91</cOrgao><cStat>135</cStat>"
             "<xMotivo>Evento registrado</xMotivo><chNFe>") +
         ch +
         QStringLiteral("</chNFe><tpEvento>790700</tpEvento><xEvento>Averbação</xEvento>"
                        "<nSeqEvento>1</nSeqEvento><CPFDest>12345678909</CPFDest>"
                        "<dhRegEvento>2024-06-02T09:00:05-03:00</dhRegEvento><nProt>891240000000001</nProt>"
                        "</infEvento></retEvento></procEventoNFe>"))
            .toUtf8();
    test::SefazDistributionScript roteiro;
    roteiro.documents = {{QStringLiteral("procNFe_v2.00.xsd"), nfeProc200},
                         {QStringLiteral("resNFe_v1.01.xsd"), cancelada},
                         {QStringLiteral("resEvento_v1.01.xsd"), resEvento(ch)},
                         {QStringLiteral("procEventoNFe_v1.00.xsd"), averbacao}};
    sefaz.distribution(roteiro);

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("0")));
    const auto &docZip = nfe->WebServices().DistribuicaoDFe.retDistDFeInt().docZip;
    // The blocks below read the member that fits the document sent at that index: resDFe for the
    // two invoices, resEvento for the event summary and procEvento for the full event.
    ASSERT_EQ(docZip.size(), 4u);

    const auto &proc = docZip[0].resDFe;
    EXPECT_EQ(proc.chDFe, ch);
    EXPECT_EQ(proc.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(proc.dhEmi.toDateTime().date(), QDate(2011, 3, 4)) << "the older layout's dEmi";
    EXPECT_EQ(proc.tpNF, fiscal::TfscTipoNFe::tnEntrada);
    EXPECT_EQ(proc.vNF, platform::Currency::fromDouble(250.40));
    EXPECT_EQ(proc.digVal, QStringLiteral("DV=="));
    EXPECT_EQ(proc.nProt, QStringLiteral("135110000000333"));
    // cStat 101 of the protocol becomes the cancelled situation, the same value that cSitNFe 3
    // gives for the summary below.
    EXPECT_EQ(proc.cSitDFe, fiscal::TSituacaoDFe::snCancelado);

    const auto &res = docZip[1].resDFe;
    EXPECT_EQ(res.tpNF, fiscal::TfscTipoNFe::tnSaida);
    EXPECT_EQ(res.digVal, QStringLiteral("AAAA"));
    // The expected value is the clock time as written, 10:01, with the -03:00 not part of the
    // comparison.
    EXPECT_EQ(res.dhRecbto.toDateTime(), QDateTime(QDate(2024, 5, 31), QTime(10, 1)));
    EXPECT_EQ(res.cSitDFe, fiscal::TSituacaoDFe::snCancelado);

    const auto &ev = docZip[2].resEvento;
    EXPECT_EQ(ev.cOrgao, 35);
    EXPECT_EQ(ev.xEvento, QStringLiteral("Cancelamento"));
    EXPECT_EQ(ev.dhRecbto.toDateTime(), QDateTime(QDate(2024, 6, 1), QTime(9, 0, 1)));

    const auto &p = docZip[3].procEvento;
    EXPECT_EQ(p.Id, idEvento);
    EXPECT_EQ(p.cOrgao, 91);
    EXPECT_EQ(p.verEvento, QStringLiteral("1.00"));
    EXPECT_EQ(p.detEvento.versao, QStringLiteral("1.00"));
    EXPECT_EQ(p.detEvento.descEvento, QStringLiteral("Averbação para Exportação"));
    EXPECT_EQ(p.detEvento.tpAutor, 5);
    EXPECT_EQ(p.detEvento.verAplic, QStringLiteral("AN-1"));
    // Two elements of the same name must give two entries, not one overwritten; both are indexed
    // below, so the count is asserted first.
    ASSERT_EQ(p.detEvento.itensAverbados.size(), 2u);
    EXPECT_EQ(p.detEvento.itensAverbados[0].nDue, QStringLiteral("24BR0001"));
    EXPECT_EQ(p.detEvento.itensAverbados[0].nItemDue, 3);
    EXPECT_EQ(p.detEvento.itensAverbados[0].qItem, 10);
    EXPECT_EQ(p.detEvento.itensAverbados[0].motAlteracao, 1);
    EXPECT_EQ(p.detEvento.itensAverbados[0].dhAverbacao.toDateTime(),
              QDateTime(QDate(2024, 6, 2), QTime(8, 0)));
    EXPECT_EQ(p.detEvento.itensAverbados[1].nItem, 2);
    EXPECT_EQ(p.detEvento.itensAverbados[1].qItem, 4);
    EXPECT_EQ(p.RetinfEvento.Id, QStringLiteral("ID135240000000999"));
    EXPECT_EQ(p.RetinfEvento.cStat, 135);
    EXPECT_EQ(p.RetinfEvento.xMotivo, QStringLiteral("Evento registrado"));
    EXPECT_EQ(p.RetinfEvento.chNFe, ch);
    EXPECT_EQ(p.RetinfEvento.xEvento, QStringLiteral("Averbação"));
    // The result has CPFDest and no CNPJDest, and the one field takes either.
    EXPECT_EQ(p.RetinfEvento.CNPJDest, QStringLiteral("12345678909"));
    EXPECT_EQ(p.RetinfEvento.nProt, QStringLiteral("891240000000001"));
    EXPECT_EQ(p.RetinfEvento.dhRegEvento.toDateTime(), QDateTime(QDate(2024, 6, 2), QTime(9, 0, 5)));
}

TEST_F(DistribuicaoFixture, ExcessiveUseRaisesWithItsReason)
{
    test::SefazDistributionScript roteiro;
    // This status makes the query raise, and the text of the exception is exactly the server's
    // xMotivo with nothing added.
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
    // Two values that would lead out of the download folder if they became part of a file name,
    // one as the key and one as the Id of an event whose key is valid. The third is a good summary
    // with blanks added, which puts it over the size limit by its own length.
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
    // The state is copied into plain values before the query, because a QFileInfo caches what it
    // has read; for the same reason a new object is made afterwards.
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
    // Refused documents neither fail the query nor lose their entries, three for three, so
    // positions still match the answer. The oversized one is there without its text.
    ASSERT_EQ(docZip.size(), 3u);
    EXPECT_TRUE(docZip[2].XML.isEmpty());
}

QString chaveNumero(int numero)
{
    // Only the number differs between calls, and it is part of the key, so different numbers give
    // different file names.
    return fiscal::MontaChaveAcesso(35, platform::TDateTime::now(), QStringLiteral("60701190000104"), 55, 1,
                                    numero, 1, 87654321);
}

// A resNFe that inflates to exactly `tamanho` bytes (blanks after its root element).
QByteArray resNFeDe(const QString &ch, qsizetype tamanho)
{
    // tamanho must be at least the size of the document itself: the padding can lengthen it but
    // not cut it. Blanks after the root element keep the XML well-formed.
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
    // The script's last NSU belongs to the last document, so fifty documents ending at 1000 have
    // the numbers 951 to 1000, which follow the requested 950.
    roteiro.ultNSU = QStringLiteral("000000000001000");
    roteiro.maxNSU = QStringLiteral("000000000002000");
    const qsizetype tamanho = fiscal::kMaxDocumentoDistribuicao - 1;
    QByteArray repetido;
    for (int i = 0; i < fiscal::kMaxDocumentosDistribuicao; ++i) {
        // Eight different documents are more than the six that fit, so the kept ones have distinct
        // names. From the ninth on the eighth is repeated, and QByteArray shares its data between
        // copies, so the loop builds eight large buffers and not fifty.
        if (i < 8)
            repetido = resNFeDe(chaveNumero(100 + i), tamanho);
        roteiro.documents.push_back({QStringLiteral("resNFe_v1.01.xsd"), repetido});
    }
    sefaz.distribution(roteiro);

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("950")));

    // Documents are kept whole, so the division drops the remainder. The NSU texts below are
    // written for six, and the assertion stops the test if the limits change.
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
    // 950 plus six gives the 956 above, in place of the server's 1000. maxNSU stays as the server
    // sent it, so a caller comparing the two still sees that more is waiting.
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
    // Fifty-one documents ending at 100 are the NSUs 50 to 100; the fifty kept end at 99, and 100
    // is left for later.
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
    // These are the NSUs 28, 29 and 30: far below the limit, one byte over it and exactly at it.
    roteiro.documents = {
        {QStringLiteral("resNFe_v1.01.xsd"), resNFe(chaveNumero(301))},
        {QStringLiteral("resNFe_v1.01.xsd"),
         resNFeDe(chaveNumero(302), fiscal::kMaxDocumentoDistribuicao + 1)},
        {QStringLiteral("resNFe_v1.01.xsd"), resNFeDe(chaveNumero(303), fiscal::kMaxDocumentoDistribuicao)}};
    sefaz.distribution(roteiro);

    EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("27")));

    auto &ret = nfe->WebServices().DistribuicaoDFe.retDistDFeInt();
    // A skipped document keeps an empty entry and counts as handled, so ultNSU goes on to 30.
    // Documents left for a later query, as in the two tests above, have no entry.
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
    // Text that is not a number gives fifteen zeros and no error.
    EXPECT_EQ(fiscal::TDistDFeInt::FormataNSU(QStringLiteral("abc")), QStringLiteral("000000000000000"));
    QByteArray saida;
    EXPECT_FALSE(fiscal::DescompactaGZip(QByteArray("not gzip"), saida));
    EXPECT_TRUE(saida.isEmpty());
}

TEST_F(DistribuicaoFixture, TheRequestIsWrittenWithTheComponentsWriterOptions)
{
    sefaz.distribution({});
    for (const bool identar : {false, true}) {
        SCOPED_TRACE(identar ? "identado" : "numa linha");
        nfe->Config().Dados.Geral.IdentarXML = identar;
        // The log keeps growing over both rounds, so the new request is checked by count and taken
        // from the end.
        const size_t antes = sefaz.distributionLog().size();

        EXPECT_TRUE(nfe->DistribuicaoDFePorUltNSU(35, kCNPJ, QStringLiteral("7")));

        const auto pedidos = sefaz.distributionLog();
        ASSERT_EQ(pedidos.size(), antes + 1);
        const QString pedido = pedidos.back();
        // Only the request element is examined, because the envelope around it may have line
        // breaks of its own. The assertion on both positions keeps a missing tag, index -1, out of
        // the slice.
        const qsizetype ini = pedido.indexOf(QLatin1String("<distDFeInt"));
        const qsizetype fim = pedido.indexOf(QLatin1String("</distDFeInt>"));
        ASSERT_TRUE(ini >= 0 && fim > ini) << pedido.toStdString();
        EXPECT_EQ(pedido.mid(ini, fim - ini).contains(QLatin1Char('\n')), identar) << pedido.toStdString();
    }
}

TEST(DistDFeInt, AnAnswerSavedInAFileIsReadLikeOneReceived)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("20240305140509-dist-dfe.xml"));
    {
        // The inner block closes the file, and so flushes it, before it is read below.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                              "<tpAmb>2</tpAmb><verAplic>1.0</verAplic><cStat>137</cStat>"
                              "<xMotivo>Nenhum documento localizado</xMotivo>"
                              "<dhResp>2024-03-05T14:05:09-03:00</dhResp><ultNSU>000000000000042</ultNSU>"
                              "<maxNSU>000000000000042</maxNSU></retDistDFeInt>"));
    }
    fiscal::TRetDistDFeInt ret;
    EXPECT_TRUE(ret.LerXMLFromFile(arquivo));
    EXPECT_EQ(ret.cStat, 137);
    EXPECT_EQ(ret.xMotivo, QStringLiteral("Nenhum documento localizado"));
    EXPECT_EQ(ret.ultNSU, QStringLiteral("000000000000042"));
    EXPECT_TRUE(ret.docZip.empty());
    // A file that does not exist raises; it is not reported by returning false.
    EXPECT_THROW(ret.LerXMLFromFile(dir.filePath(QStringLiteral("nao-existe.xml"))), EFscException);
}

TEST(DistDFeInt, RequestTakesOneQueryGroupAndRecordsWhatBreaksTheLayout)
{
    const QString chave = fiscal::MontaChaveAcesso(35, platform::TDateTime::fromDate(QDate(2024, 3, 5)),
                                                   QStringLiteral("60701190000104"), 55, 1, 7, 1, 87654321);
    // Position 43 is the last of the 44 digits. A zero becomes one and anything else becomes zero,
    // so the digit always differs from the right one.
    QString errada = chave;
    errada[43] = errada[43] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0'); // check digit
    // The first three cases fix the precedence: an NSU wins over a key and a last NSU, a key wins
    // over a last NSU, and with nothing given the query starts from last NSU zero.
    const struct
    {
        const char *caso;
        QString cnpj, nsu, chave, ultNSU;
        QString grupo;  // the query group the request holds
        QString alerta; // empty: no alert
    } casos[] = {
        {"um NSU",
         QStringLiteral("11222333000181"),
         QStringLiteral("123"),
         chave,
         QStringLiteral("9"),
         QStringLiteral("<consNSU><NSU>000000000000123</NSU></consNSU>"),
         {}},
        {"por chave",
         QStringLiteral("11222333000181"),
         {},
         chave,
         QStringLiteral("9"),
         QStringLiteral("<consChNFe><chNFe>") + chave + QStringLiteral("</chNFe></consChNFe>"),
         {}},
        {"do ultimo NSU",
         QStringLiteral("11222333000181"),
         {},
         {},
         {},
         QStringLiteral("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"),
         {}},
        {"chave invalida",
         QStringLiteral("11222333000181"),
         {},
         errada,
         {},
         QStringLiteral("<consChNFe><chNFe>") + errada + QStringLiteral("</chNFe></consChNFe>"),
         QStringLiteral("Chave do DFe inválida")},
        {"CNPJ invalido",
         QStringLiteral("11222333000100"),
         {},
         {},
         {},
         QStringLiteral("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"),
         QStringLiteral("Conteúdo inválido")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        fiscal::TDistDFeInt pedido;
        pedido.Versao = QStringLiteral("1.01");
        pedido.cUFAutor = 35;
        pedido.CNPJCPF = c.cnpj;
        pedido.NSU = c.nsu;
        pedido.Chave = c.chave;
        pedido.ultNSU = c.ultNSU;

        // An alert makes the result false, but the XML compared below is still written in full,
        // with the bad key or CNPJ in it.
        EXPECT_EQ(pedido.GerarXML(), c.alerta.isEmpty());

        EXPECT_EQ(pedido.Gerador.ArquivoFormatoXML,
                  QStringLiteral("<distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                                 "<tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>") +
                      c.cnpj + QStringLiteral("</CNPJ>") + c.grupo + QStringLiteral("</distDFeInt>"));
        if (c.alerta.isEmpty()) {
            EXPECT_TRUE(pedido.Gerador.ListaDeAlertas.isEmpty())
                << pedido.Gerador.ListaDeAlertas.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(pedido.Gerador.ListaDeAlertas.size(), 1);
            EXPECT_TRUE(pedido.Gerador.ListaDeAlertas[0].contains(c.alerta))
                << pedido.Gerador.ListaDeAlertas[0].toStdString();
        }
    }
    EXPECT_EQ(fiscal::TDistDFeInt::ObterNomeArquivo(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9))),
              QStringLiteral("20240305140509-con-dist-dfe.xml"));
}

} // namespace
} // namespace tavil::testes
