// Reading CT-e events from an event XML and from INI text.

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "componente/cte_componente_apoio.h"
#include "cte_evento_apoio.h"
#include "fiscal/cte/eventos/evento_cte.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_evento;
using E = TfscTpEvento;

namespace {

// Feeds TEventoCTe with XML and INI text and checks the events it builds. The helpers produce the
// input: one turns line ends into CRLF, the other generates an event with the component itself and
// wraps it with a hand-written answer. The tests then read it through LerXMLFromString, LerXML or
// LerFromIni and look at the Evento list. The two families treat that list differently: XML
// reading adds to it, while INI reading replaces it.
QString crlf(QString texto)
{
    // Expects bare line feeds. Text that already had CRLF would come out with a doubled carriage
    // return.
    return texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// A stored procEventoCTe of an accepted service disagreement, with its signature values.
QString procDesacordoAceito(const QString &chave, const QString &protocolo)
{
    // Generated by the component instead of written out by hand, so the event part follows its own
    // writer. The signature values merely have the right shape, which is enough for reading.
    TEventoCTe doc;
    doc.Versao = QStringLiteral("4.00");
    TInfEventoCollectionItem &item = doc.New();
    preencheDesacordo(item.InfEvento, chave);
    assinaturaDeForma(item);
    doc.GerarXml();
    // The outer procEventoCTe declares the CT-e namespace for everything inside it, so the same
    // declaration is removed from the generated event. The signature's namespace is a different
    // string and stays.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoCTe versao=\"4.00\" "
                          "xmlns=\"http://www.portalfiscal.inf.br/cte\">") +
           QString(doc.XmlGerado())
               .replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/cte\""), QString()) +
           QStringLiteral("<retEventoCTe versao=\"4.00\"><infEvento Id=\"ID") + protocolo +
           QStringLiteral(
               "\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
               "<xMotivo>Evento registrado e vinculado a CT-e</xMotivo><chCTe>") +
           chave +
           QStringLiteral("</chCTe><tpEvento>610110</tpEvento><xEvento>Prestacao do Servico em Desacordo"
                          "</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-19T14:31:00-03:00"
                          "</dhRegEvento><nProt>") +
           protocolo + QStringLiteral("</nProt></infEvento></retEventoCTe></procEventoCTe>");
}

} // namespace

// Checks that one stored file yields both halves: the event as it was sent and the authority's
// answer, with its protocol number, on the same item.
TEST(EventoCTeLeitura, ProcEventoAceitoDaRetornoComProtocolo)
{
    const QString chave = chaveCTe(35);
    TEventoCTe doc;
    ASSERT_TRUE(doc.LerXMLFromString(procDesacordoAceito(chave, QStringLiteral("135260000000777"))));
    ASSERT_EQ(doc.Evento.size(), 1u);
    const TInfEventoCollectionItem &item = doc.Evento.front();
    EXPECT_EQ(item.InfEvento.tpEvento, E::tePrestDesacordo);
    EXPECT_EQ(item.InfEvento.chCTe, chave);
    EXPECT_EQ(item.InfEvento.CNPJ, kCNPJTomador);
    EXPECT_EQ(item.InfEvento.nSeqEvento, 1);
    EXPECT_EQ(item.InfEvento.Id, QStringLiteral("ID610110") + chave + QStringLiteral("001"));
    // xCondUso() gives this text for a disagreement event too, although no test input sets it.
    EXPECT_EQ(item.InfEvento.detEvento.xCondUso(), kCondicaoUsoCCeCTe);
    EXPECT_EQ(item.signature.DigestValue, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, QStringLiteral("135260000000777"));
    // The expected value is built in local time from the same clock digits, with no offset given.
    EXPECT_EQ(item.RetInfEvento.dhRegEvento.toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(14, 31)));
    // The text came from a string, so there is no file name to record.
    EXPECT_TRUE(item.RetInfEvento.NomeArquivo.isEmpty());

    // From a file, appended after the first.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("evento.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(procDesacordoAceito(chave, QStringLiteral("135260000000778")).toUtf8());
    // Closed before reading, so that the buffered bytes are on disk when LerXML opens the file.
    f.close();
    ASSERT_TRUE(doc.LerXML(arquivo));
    // The same document is read into again, and the first event is still there. A caller that
    // wants just the new one has to start from an empty list.
    ASSERT_EQ(doc.Evento.size(), 2u);
    EXPECT_EQ(doc.Evento.back().RetInfEvento.nProt, QStringLiteral("135260000000778"));
    EXPECT_THROW(doc.LerXML(dir.filePath(QStringLiteral("nao-existe.xml"))), EventoCTeException);
}

// The result and the list have to be read together: reading returns false, yet one blank event is
// added. A caller that looked at the list size alone would take it for a successful read.
TEST(EventoCTeLeitura, TextoInutilizavelAcrescentaEventoVazio)
{
    // Three kinds of bad input: no text at all, text that is not XML, and well-formed XML with a
    // foreign root.
    for (const char *texto : {"", "isto não é XML", "<outro><coisa/></outro>"}) {
        SCOPED_TRACE(texto);
        TEventoCTe doc;
        EXPECT_FALSE(doc.LerXMLFromString(QString::fromUtf8(texto)));
        ASSERT_EQ(doc.Evento.size(), 1u);
        EXPECT_TRUE(doc.Evento.front().InfEvento.chCTe.isEmpty());
        EXPECT_EQ(doc.Evento.front().RetInfEvento.cStat, 0);
    }
}

TEST(EventoCTeLeitura, IniComDesacordoEFim)
{
    const QString chave = chaveCTe(35);
    TEventoCTe doc;
    // Put there to be discarded. The size of 1 after reading shows that LerFromIni drops earlier
    // events.
    doc.New();
    // The run of numbered sections ends at the second one, whose key is FIM, so the third is not
    // read even though it holds a valid key.
    ASSERT_TRUE(doc.LerFromIni(crlf(QStringLiteral("[EVENTO]\nidLote=12\n[EVENTO001]\nchCTe=%1\nCNPJ=%2\n"
                                                   "dhEvento=19/12/2026 14:30:15\ntpEvento=610110\n"
                                                   "xObs=Prestação do Serviço em Desacordo\n"
                                                   "[evento002]\nchCTe=FIM\n[EVENTO003]\nchCTe=%1\n")
                                        .arg(chave, kCNPJTomador))));
    EXPECT_EQ(doc.idLote, 12);
    ASSERT_EQ(doc.Evento.size(), 1u);
    const TInfEvento &ev = doc.Evento.front().InfEvento;
    EXPECT_EQ(ev.tpEvento, E::tePrestDesacordo);
    // The INI gives no sequence, issuing body or environment. The sequence falls back to 1, the
    // body is 35 like the first two digits of the key, and the environment is production, which a
    // caller must override for test events.
    EXPECT_EQ(ev.nSeqEvento, 1);
    EXPECT_EQ(ev.chCTe, chave);
    EXPECT_EQ(ev.cOrgao(), 35);
    EXPECT_EQ(ev.tpAmb, TfscTipoAmbiente::taProducao);
    EXPECT_EQ(ev.detEvento.xOBS, QStringLiteral("Prestação do Serviço em Desacordo"));
    EXPECT_EQ(ev.dhEvento.toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(14, 30, 15)));
    EXPECT_EQ(ev.detEvento.xCondUso(), kCondicaoUsoCCeCTe);
}

// Covers nested numbering: infEspecie001002 is the second species of the first GTV item. It also
// covers the rule that the run of items goes on only past an item that has a sender.
TEST(EventoCTeLeitura, IniGTVComDuasEspecies)
{
    // The numbers mix two notations on purpose. In 1.234,5 the comma marks the decimals and in
    // 1,234.56 the point does, so the last separator decides and the other one groups thousands.
    // The 20-digit nDoc is too long for a 64-bit integer and has to stay text.
    const QString base = QStringLiteral(
        "[EVENTO001]\nchCTe=%1\ntpEvento=110170\nnSeqEvento=2\n"
        "[infGTV001]\nnDoc=12345678901234567890\nid=A1\nserie=1\ndEmi=2026-12-19\nnDV=3\nqCarga=1.234,5\n"
        "placa=ABC1D23\nUF=SP\n"
        "[infEspecie001001]\ntpEspecie=1\nvEspecie=10,50\n[infEspecie001002]\ntpEspecie=2\nvEspecie=1,234."
        "56\n"
        "[infEspecie001003]\ntpEspecie=FIM\n"
        "%2[infGTV002]\nnDoc=999\n");
    const QString remDest = QStringLiteral(
        "[rem001]\nCNPJCPF=04252011000110\nxNome=Banco\nUF=SP\n[dest001]\nCNPJCPF=12345678909\n"
        "xNome=Loja\nUF=RJ\n");
    TEventoCTe doc;
    ASSERT_TRUE(doc.LerFromIni(base.arg(chaveCTe(35), remDest)));
    ASSERT_EQ(doc.Evento.size(), 1u);
    const TInfEvento &ev = doc.Evento.front().InfEvento;
    EXPECT_EQ(ev.tpEvento, E::teGTV);
    EXPECT_EQ(ev.nSeqEvento, 2);
    // The first item has a sender, so reading moves on to the second. That one has none, so it is
    // kept and the run stops after it.
    ASSERT_EQ(ev.detEvento.infGTV.size(), 2u);
    const TInfGTVCollectionItem &g = ev.detEvento.infGTV.front();
    EXPECT_EQ(g.nDoc, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(g.dEmi.toDateTime().date(), QDate(2026, 12, 19));
    EXPECT_EQ(g.nDV, 3);
    EXPECT_EQ(g.qCarga, platform::Currency::fromDouble(1234.5));
    ASSERT_EQ(g.infEspecie.size(), 2u);
    EXPECT_EQ(g.infEspecie[1].vEspecie, platform::Currency::fromDouble(1234.56));
    EXPECT_EQ(g.rem.xNome, QStringLiteral("Banco"));
    EXPECT_EQ(g.dest.UF, QStringLiteral("RJ"));

    // Without a sender the item stays without sender and recipient and the run of items ends.
    TEventoCTe sem;
    // The empty second argument removes the sender and recipient sections and leaves the rest as
    // it was. The first item is now the one that ends the run, so infGTV002 is not reached.
    ASSERT_TRUE(sem.LerFromIni(base.arg(chaveCTe(35), QString())));
    const auto &itens = sem.Evento.front().InfEvento.detEvento.infGTV;
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_TRUE(itens.front().rem.CNPJCPF.isEmpty());
    EXPECT_TRUE(itens.front().dest.CNPJCPF.isEmpty());
}

// Delivery sections are numbered with four digits, unlike the three of the event sections. The
// three-digit form raises no error: its key is simply left out, while the fields of the event
// section are still read.
TEST(EventoCTeLeitura, IniEntregaComQuatroDigitos)
{
    struct Caso
    {
        const char *secao;
        size_t chaves;
    };
    const Caso casos[] = {{"infEntrega0001", 1}, {"infEntrega001", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.secao);
        TEventoCTe doc;
        ASSERT_TRUE(
            doc.LerFromIni(QStringLiteral("[EVENTO001]\nchCTe=%1\ntpEvento=110180\nnProt=135\n"
                                          "dhEntrega=19/12/2026 10:00\nlatitude=-23,5\n[%2]\nchNFe=%3\n")
                               .arg(chaveCTe(35), QString::fromLatin1(c.secao), chaveCTe(35))));
        const TDetEvento &d = doc.Evento.front().InfEvento.detEvento;
        EXPECT_EQ(d.infEntrega.size(), c.chaves);
        EXPECT_DOUBLE_EQ(d.latitude, -23.5);
        EXPECT_EQ(d.dhEntrega.toDateTime(), QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    }
}

TEST(EventoCTeLeitura, IniDatasEMensagens)
{
    struct Caso
    {
        const char *valor;
        QDateTime esperado;
    };
    // Day-first dates may use slashes or hyphens, and ISO dates may have a T or a space before the
    // time. A missing time means midnight and missing seconds mean zero, so 08:05 becomes
    // 08:05:00.
    const Caso casos[] = {
        {"19/12/2026 14:30:15", QDateTime(QDate(2026, 12, 19), QTime(14, 30, 15))},
        {"19-12-2026", QDateTime(QDate(2026, 12, 19), QTime(0, 0))},
        {"2026-12-19T14:30:15-03:00", QDateTime(QDate(2026, 12, 19), QTime(14, 30, 15))},
        {"2026-12-19 08:05", QDateTime(QDate(2026, 12, 19), QTime(8, 5))},
        {"2026-12-19", QDateTime(QDate(2026, 12, 19), QTime(0, 0))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        TEventoCTe doc;
        ASSERT_TRUE(doc.LerFromIni(QStringLiteral("[EVENTO001]\nchCTe=%1\ndhEvento=%2\n")
                                       .arg(chaveCTe(35), QString::fromLatin1(c.valor))));
        EXPECT_EQ(doc.Evento.front().InfEvento.dhEvento.toDateTime(), c.esperado);
    }
    // One document serves all the calls below, including the ones that fail, so the last read also
    // shows that a failed one does not spoil the next.
    TEventoCTe doc;
    // February has no 31st day. The date is refused instead of being rolled over into March, and
    // the message names the section, the key and the value so that the user can find it.
    EXPECT_EQ(cte_componente::erroDe(
                  [&] { doc.LerFromIni(QStringLiteral("[EVENTO001]\nchCTe=1\ndhEvento=31/02/2026\n")); }),
              QStringLiteral("Data inválida na seção [EVENTO001], chave dhEvento: \"31/02/2026\""));
    EXPECT_EQ(cte_componente::erroDe([&] { doc.LerFromIni(QStringLiteral("<eventoCTe/>")); }),
              QStringLiteral("String INI informada não é válida."));
    QTemporaryDir dir;
    const QString faltando = dir.filePath(QStringLiteral("eventos.ini"));
    // LerFromIni takes either INI text or a path. A path with no file behind it gets its own
    // message, different from the one for text that is not INI.
    EXPECT_EQ(cte_componente::erroDe([&] { doc.LerFromIni(faltando); }),
              QStringLiteral("Arquivo: %1 não encontrado.").arg(faltando));
    // Creates the file at the path that was just refused, so the same argument now succeeds.
    QFile f(faltando);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as UTF-8 with CRLF line ends, so the accents in xJust show that the file is decoded
    // correctly.
    f.write(crlf(QStringLiteral("[EVENTO001]\nchCTe=%1\ntpEvento=110111\nnProt=135260000000001\n"
                                "xJust=Erro na emissão do documento\n"))
                .arg(chaveCTe(35))
                .toUtf8());
    f.close();
    ASSERT_TRUE(doc.LerFromIni(faltando));
    ASSERT_EQ(doc.Evento.size(), 1u);
    EXPECT_EQ(doc.Evento.front().InfEvento.tpEvento, E::teCancelamento);
    EXPECT_EQ(doc.Evento.front().InfEvento.detEvento.xJust, QStringLiteral("Erro na emissão do documento"));
}
