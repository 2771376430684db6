/*
 * Feeds hand-written answers to the classes that read the authority's returns and checks which
 * fields, protocols and events they keep. It also covers the log text built from a receipt answer,
 * the receipt query generated as XML, and the TXT layout listings. No network is used: a test
 * assigns the XML text, calls the reading method and inspects the object. Several tests reuse one
 * object for a second answer, which shows what a new reading clears and what a failed one leaves
 * alone.
 */
#include <gtest/gtest.h>

#include "fiscal/nfe/xml/nfe_layout_txt.h"
#include "fiscal/webservices/nfe_autorizacao.h"
#include "fiscal/webservices/retornos_nfe.h"

namespace tavil::testes {
namespace {

using namespace tavil::fiscal;

const QString kNs = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// Builds one protNFe whose protocol number ends in the last two digits of the key, so each
// document's protocol can be told apart: a key ending in 11 gives 135240000000011. The extra text
// lands inside infProt, after xMotivo. All four values go into a single arg call, so a percent
// sign within one of them is not expanded again.
QString protocolo(const QString &chave, int cStat, const QString &extra = {})
{
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt Id=\"ID1352400000000%1\"><tpAmb>2</tpAmb>"
               "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%2</chNFe>"
               "<dhRecbto>2024-05-10T10:31:02-03:00</dhRecbto><nProt>1352400000000%1</nProt>"
               "<digVal>abc=</digVal><cStat>%3</cStat><xMotivo>Motivo %3</xMotivo>%4</infProt></protNFe>")
        .arg(chave.right(2), chave, QString::number(cStat), extra);
}

TEST(RetornosNFe, ReceiptAnswerGivesOneProtocolPerDocumentOnlyWhenProcessed)
{
    const QString chaves[] = {QStringLiteral("35240511222333000181550010000000011102030411"),
                              QStringLiteral("35240511222333000181550010000000021102030422"),
                              QStringLiteral("35240511222333000181550010000000031102030433")};
    // Leaves the root element open and the status as %1, so the same heading serves both the 104
    // and the 105 answers; whoever uses it appends the closing tag.
    const QString cabeca =
        QStringLiteral("<retConsReciNFe ") + kNs +
        QStringLiteral(" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                       "<nRec>351000000000001</nRec><cStat>%1</cStat><xMotivo>Lote</xMotivo>"
                       "<cUF>35</cUF><dhRecbto>2024-05-10T10:31:02-03:00</dhRecbto>");
    TRetConsReciDFe ret(QStringLiteral("NFe"));
    // The middle document was rejected with 204, yet it must get an entry like the others: the
    // batch status decides whether protocols are read, not each document's own.
    ret.Arquivo = cabeca.arg(104) + protocolo(chaves[0], 100) + protocolo(chaves[1], 204) +
                  protocolo(chaves[2], 110, QStringLiteral("<cMsg>12</cMsg><xMsg>Aviso</xMsg>")) +
                  QStringLiteral("</retConsReciNFe>");
    ASSERT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.nRec, QStringLiteral("351000000000001"));
    ASSERT_EQ(ret.ProtDFe.size(), 3u);
    const int status[] = {100, 204, 110};
    for (int i = 0; i < 3; ++i) {
        const auto &p = ret.ProtDFe[size_t(i)];
        EXPECT_EQ(p.chDFe, chaves[i]);
        EXPECT_EQ(p.cStat, status[i]);
        EXPECT_TRUE(p.XMLprotDFe.startsWith(QStringLiteral("<protNFe ")));
        EXPECT_TRUE(p.XMLprotDFe.contains(chaves[i]));
        // (i + 1) % 3 picks the following key, wrapping from 2 to 0, and shows that each stored
        // fragment stops at its own protocol.
        EXPECT_FALSE(p.XMLprotDFe.contains(chaves[(i + 1) % 3]));
        EXPECT_EQ(p.dhRecbtoFuso, QStringLiteral("-03:00"));
    }
    // The first protocol carries no cMsg or xMsg, so they stay at zero and empty instead of taking
    // the third one's values.
    EXPECT_EQ(ret.ProtDFe[0].xMsg, QString());
    EXPECT_EQ(ret.ProtDFe[0].cMSg, 0);
    EXPECT_EQ(ret.ProtDFe[2].cMSg, 12);

    // The protocol is present in this text too, but 105 means the batch is still being processed.
    // The list must end up empty, which also proves that the three earlier entries were dropped.
    ret.Arquivo = cabeca.arg(105) + protocolo(chaves[0], 100) + QStringLiteral("</retConsReciNFe>");
    ASSERT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.cStat, 105);
    EXPECT_TRUE(ret.ProtDFe.empty());

    // A foreign root is refused before any field is touched, so the status from the previous
    // reading remains.
    ret.Arquivo = QStringLiteral("<outra/>");
    EXPECT_FALSE(ret.LerXML());
    EXPECT_EQ(ret.cStat, 105);
}

// The log line of a receipt answer, NF-e or CT-e alike: the answer's heading, then (for the batch's own
// return) the authority's message.
TEST(RetornosNFe, ReceiptAnswerLogText)
{
    // %1 stands for the receipt number; the state appears as SP although the answer carries the
    // code 35.
    const QString cabeca = QStringLiteral("Versão Layout: 4.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: SP \r\n"
                                          "Recibo: %1 \r\nStatus Código: 104 \r\nStatus Descrição: Lote "
                                          "processado \r\nUF: SP \r\n");
    for (const char *grupo : {"NFe", "CTe"}) {
        SCOPED_TRACE(grupo);
        const QString g = QString::fromLatin1(grupo);
        // The group name completes the root element, so the same class reads retConsReciNFe and
        // retConsReciCTe.
        TRetConsReciDFe ret(g);
        ret.Arquivo =
            QStringLiteral("<retConsReci%1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                           "<nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>Lote processado"
                           "</xMotivo><cUF>35</cUF><cMsg>7</cMsg><xMsg>Aviso</xMsg></retConsReci%1>")
                .arg(g);
        ASSERT_TRUE(ret.LerXML());
        EXPECT_EQ(MontarMsgLogRecibo(ret, ret.nRec, true),
                  cabeca.arg(QStringLiteral("351000000000001")) +
                      QStringLiteral("cMsg: 7 \r\nxMsg: Aviso \r\n"));
        // The number printed is the argument, ending in 2, not the one read into ret, which ends
        // in 1. With false the two message lines are left out even though the answer has them.
        EXPECT_EQ(MontarMsgLogRecibo(ret, QStringLiteral("351000000000002"), false),
                  cabeca.arg(QStringLiteral("351000000000002")));
    }
}

TEST(RetornosNFe, BatchAnswerGivesTheReceiptWhateverItsStatus)
{
    TretEnvNFe ret;
    // Status 225 is a rejection, but infRec is present and must be read all the same.
    ret.Arquivo =
        QStringLiteral("<retEnviNFe ") + kNs +
        QStringLiteral(" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>225</cStat>"
                       "<xMotivo>Rejeição</xMotivo><cUF>35</cUF><dhRecbto>2024-05-10T10:31:02-03:00"
                       "</dhRecbto><infRec><nRec>351000000000009</nRec><tMed>3</tMed></infRec></retEnviNFe>");
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.cStat, 225);
    EXPECT_EQ(ret.infRec.nRec, QStringLiteral("351000000000009"));
    EXPECT_EQ(ret.infRec.tMed, 3);
    // The time is kept as written, 10:31:02, without being shifted by the -03:00 offset.
    EXPECT_EQ(ret.infRec.dhRecbto.toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(10, 31, 2)));

    // The root of a different answer makes the reading fail and leaves 225 in place.
    ret.Arquivo = QStringLiteral("<retConsReciNFe/>");
    EXPECT_FALSE(ret.LerXml());
    EXPECT_EQ(ret.cStat, 225);
}

TEST(RetornosNFe, SituationAnswerReadsTheProtocolOnlyForTheStatusesThatCarryIt)
{
    const QString chave = QStringLiteral("35240511222333000181550010000000011102030411");
    // The protocol is in every answer built here, so when it is missing from the object the cause
    // is the status, not the text.
    const auto resposta = [&](int cStat, const QString &resto) {
        return QStringLiteral("<retConsSitNFe ") + kNs +
               QStringLiteral(" versao=\"4.00\"><tpAmb>2</tpAmb>"
                              "<verAplic>SP</verAplic><cStat>") +
               QString::number(cStat) + QStringLiteral("</cStat><xMotivo>x</xMotivo><cUF>35</cUF><chNFe>") +
               chave + QStringLiteral("</chNFe>") + protocolo(chave, 100) + resto +
               QStringLiteral("</retConsSitNFe>");
    };
    TRetConsSitNFe ret(QStringLiteral("4.00"));
    // 217 is not a status that carries a protocol, so the one in the text must be ignored.
    ret.XmlRetorno = resposta(217, {});
    ASSERT_TRUE(ret.LerXml());
    EXPECT_TRUE(ret.XMLprotNFe.isEmpty());
    EXPECT_TRUE(ret.protNFe.nProt.isEmpty());

    ret.XmlRetorno =
        resposta(101, QStringLiteral("<infCanc><tpAmb>2</tpAmb><cStat>101</cStat><nProt>135000000000777"
                                     "</nProt></infCanc><procEventoNFe versao=\"1.00\"><evento/>"
                                     "</procEventoNFe><procEventoNFe versao=\"1.00\"/>"));
    ASSERT_TRUE(ret.LerXml());
    // Comes from protocolo: its fixed digits followed by 11, the end of the key. The cancellation
    // keeps its own number, ending in 777.
    EXPECT_EQ(ret.protNFe.nProt, QStringLiteral("135240000000011"));
    EXPECT_EQ(ret.retCancNFe.cStat, 101);
    EXPECT_EQ(ret.retCancNFe.nProt, QStringLiteral("135000000000777"));
    // An entry whose own reading fails stays in the list.
    EXPECT_EQ(ret.procEventoNFe.size(), 2u);

    // Text that cannot be parsed and no text at all both come back as false, without an exception.
    ret.XmlRetorno = QStringLiteral("não é XML");
    EXPECT_FALSE(ret.LerXml());
    ret.XmlRetorno.clear();
    EXPECT_FALSE(ret.LerXml());
}

TEST(RetornosNFe, ReceiptRequestIsOneLineInTheNfeNamespace)
{
    // The namespace is handed over as a whole attribute and copied as it stands into the root
    // element.
    TConsReciDFe cons(QStringLiteral("4.00"), kNs, QStringLiteral("NFe"));
    cons.nRec = QStringLiteral("12345");
    // A receipt that is not 15 digits is still written, with an alert.
    EXPECT_FALSE(cons.GerarXML());
    // The false result only reports the alert; the XML is complete and holds the short receipt
    // number.
    EXPECT_EQ(cons.Gerador.ArquivoFormatoXML,
              QStringLiteral("<consReciNFe ") + kNs +
                  QStringLiteral(" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>12345</nRec></consReciNFe>"));
    ASSERT_EQ(cons.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(cons.Gerador.ListaDeAlertas[0].contains(QStringLiteral("Numero do recibo")))
        << cons.Gerador.ListaDeAlertas[0].toStdString();
    // The file name takes the number as given, without padding it to 15 digits.
    EXPECT_EQ(cons.ObterNomeArquivo(), QStringLiteral("12345-ped-rec.xml"));

    cons.nRec = QStringLiteral("351000012345678");
    // Generating again starts from a clean state: neither the alert nor the first number may
    // survive from the previous call.
    EXPECT_TRUE(cons.GerarXML());
    EXPECT_TRUE(cons.Gerador.ListaDeAlertas.isEmpty());
    EXPECT_TRUE(cons.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<nRec>351000012345678</nRec>")));
}

TEST(LayoutTXT, FourVersionsOfUpperCaseLinesEndingInLfCr)
{
    const struct
    {
        const char *versao;
        int linhas;
        const char *cabecalho;
    } casos[] = {{"1.10", 87, "<B01>       NOTA FISCAL|1"},
                 {"2.00", 105, "<B01>       NOTA FISCAL|1"},
                 {"3.10", 118, "<B>       NOTA FISCAL|1"},
                 {"4.00", 130, "<B>       NOTA FISCAL|1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.versao);
        const QString texto = LayoutTXTNFe(QString::fromLatin1(c.versao));
        // Asserted because the split below relies on it: a text ending in the separator yields one
        // empty last element, which removeLast then discards.
        ASSERT_TRUE(texto.endsWith(QStringLiteral("\n\r")));
        QStringList linhas = texto.split(QStringLiteral("\n\r"));
        linhas.removeLast();
        EXPECT_EQ(linhas.size(), c.linhas);
        // The separator puts LF before CR. Counting single LFs and reaching the same total shows
        // that no line ends in any other way.
        EXPECT_EQ(texto.count(QLatin1Char('\n')), c.linhas);
        // Converting to upper case must change nothing, so a single lower-case letter would fail
        // here.
        EXPECT_EQ(texto, texto.toUpper());
        EXPECT_EQ(linhas.value(0), QString::fromLatin1(c.cabecalho));
        // The second line repeats the version asked for, which ties each listing to its own
        // version: for 4.00 it reads A|4.00|^ID^.
        EXPECT_EQ(linhas.value(1), QStringLiteral("<B01>     A|%1|^ID^").arg(QString::fromLatin1(c.versao)));
    }
    const QString v4 = LayoutTXTNFe(QStringLiteral("4.00"));
    // Whole lines are compared with their LF CR ending, so an added or missing field shows up. The
    // literals go through fromUtf8 because the mark after each field is not ASCII.
    for (const char *linha :
         {"<B01>     "
          "B|CUF¨|CNF¨|NATOP¨|MOD¨|SERIE¨|NNF¨|DHEMI¨|DHSAIENT¨|TPNF¨|IDDEST¨|CMUNFG¨|TPIMP¨|TPEMIS¨|CDV¨|"
          "TPAMB¨|FINNFE¨|INDFINAL¨|INDPRES¨|PROCEMI¨|VERPROC¨|DHCONT¨|XJUST¨\n\r",
          "<C01>   C02|CNPJ¨\n\r", "<N01>     N|\n\r", "<YA01A>YA01|INDPAG¨|TPAG¨|VPAG¨\n\r",
          "<YA09> YA09|VTROCO¨\n\r", "<ZD07> ZD07|IDCSRT¨|HASHCSRT¨\n\r"})
        EXPECT_TRUE(v4.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_TRUE(v4.contains(QStringLiteral("|VUNCOM¨")));
    // The version must match exactly: "4.0" is not taken as "4.00", and the result is empty.
    EXPECT_TRUE(LayoutTXTNFe(QStringLiteral("4.0")).isEmpty());
    EXPECT_TRUE(LayoutTXTNFe({}).isEmpty());
}

} // namespace
} // namespace tavil::testes
