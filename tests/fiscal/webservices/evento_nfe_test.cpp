/*
 * Builds batches of invoice events, writes them as XML and reads back answers, stored events and
 * INI imports, all in memory with no server. chave() and novo() make a valid key and a filled-in
 * event; a test changes what it is about and then calls GerarXml(), which has to run before id,
 * XmlEnvio or ListaDeAlertas are looked at. Broken rules are expected as alerts beside XML that is
 * still written. TRetEventoNFe takes the other direction: XmlRetorno is set first, then LerXml()
 * splits the batch answer into entries.
 */
#include <gtest/gtest.h>

#include "fiscal/dfe/access_key.h"
#include "fiscal/webservices/evento_nfe.h"
#include "fiscal/webservices/retornos_nfe.h"

namespace tavil::testes {
namespace {

using fiscal::TEventoNFe;
using fiscal::TfscTpEvento;
using fiscal::TInfEvento;
using fiscal::TRetEventoNFe;

// The date is fixed, so the key is too: with the defaults it is 35, 2405, the CNPJ, 55, 001,
// 000000123, 1, 12345678 and a check digit. An issuer with a CPF is passed as 14 digits, with
// three zeros in front.
QString chave(int serie = 1, const QString &cnpj = QStringLiteral("11222333000181"))
{
    return fiscal::MontaChaveAcesso(
        35, platform::TDateTime::fromDateTime(QDateTime(QDate(2024, 5, 31), QTime(14, 5, 9))), cnpj, 55,
        serie, 123, 1, 12345678);
}

// Appends an event with the common fields filled in and returns it for changes. Callers keep using
// earlier references after adding further events, so the batch must not move its entries when it
// grows.
TInfEvento &novo(TEventoNFe &lote, TfscTpEvento tipo, int seq = 1)
{
    TInfEvento &ev = lote.New().InfEvento;
    ev.chNFe = chave();
    ev.CNPJ = QStringLiteral("11222333000181");
    ev.dhEvento = platform::TDateTime::fromDateTime(QDateTime(QDate(2024, 5, 31), QTime(14, 5, 9)));
    ev.tpEvento = tipo;
    ev.nSeqEvento = seq;
    return ev;
}

TEST(EventoNFe, IdIsTypeKeyAndTwoDigitSequenceAndCOrgaoComesFromTheKey)
{
    TEventoNFe lote;
    lote.idLote = 15;
    novo(lote, TfscTpEvento::teCancelamento, 1);
    novo(lote, TfscTpEvento::teCancelamento, 12);
    lote.GerarXml();
    // GerarXml() has filled this in. The 54 characters are 2 letters, 6 digits of type, 44 of key
    // and 2 of sequence, so sequence 1 is padded to 01 and 12 stays as it is.
    const QString &id1 = lote.Evento[0].InfEvento.id;
    EXPECT_EQ(id1.size(), 54);
    EXPECT_TRUE(id1.startsWith(QLatin1String("ID110111") + chave()));
    EXPECT_TRUE(id1.endsWith(QLatin1String("01")));
    EXPECT_TRUE(lote.Evento[1].InfEvento.id.endsWith(QLatin1String("12")));
    // novo() does not set this: 35 is the first two digits of the key.
    EXPECT_EQ(lote.Evento[0].InfEvento.cOrgao(), 35);
    EXPECT_TRUE(lote.XmlEnvio.startsWith(QLatin1String(
        "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>15</idLote>"
        "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"")))
        << lote.XmlEnvio.toStdString();
    EXPECT_TRUE(lote.XmlEnvio.contains(
        QLatin1String("<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>")));
    EXPECT_TRUE(lote.XmlEnvio.contains(QLatin1String("<dhEvento>2024-05-31T14:05:09-03:00</dhEvento>")));
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1Char('\n')));
    // The name is the batch number plus a suffix for the type; a type without a suffix raises
    // instead of giving a made-up name.
    EXPECT_EQ(lote.ObterNomeArquivo(TfscTpEvento::teCCe), QStringLiteral("15-cce.xml"));
    EXPECT_EQ(lote.ObterNomeArquivo(TfscTpEvento::teCancelamento), QStringLiteral("15-can-eve.xml"));
    EXPECT_THROW(lote.ObterNomeArquivo(TfscTpEvento::teConcFinanceira), fiscal::EventoException);
}

TEST(EventoNFe, CorrectionLetterConditionsOfUseAndAuthorDocumentRules)
{
    TEventoNFe lote;
    TInfEvento &assinalado = novo(lote, TfscTpEvento::teCCe);
    assinalado.detEvento.xCorrecao = QStringLiteral("Corrigir o endereço");
    // An empty argument puts in the standard conditions text. The second letter does not make this
    // call, and its element is then written empty with an alert, so writing does not supply the
    // text by itself.
    assinalado.detEvento.setxCondUso({});
    TInfEvento &esquecido = novo(lote, TfscTpEvento::teCCe, 2);
    esquecido.detEvento.xCorrecao = QStringLiteral("Corrigir o endereço");
    lote.GerarXml();
    EXPECT_TRUE(lote.XmlEnvio.contains(QLatin1String("<xCondUso>") + fiscal::kCondicaoUsoCCe +
                                       QLatin1String("</xCondUso>")));
    EXPECT_TRUE(lote.XmlEnvio.contains(QLatin1String("<xCondUso></xCondUso>")));
    EXPECT_TRUE(
        lote.ListaDeAlertas.join(QLatin1Char('\n')).contains(QStringLiteral("Nenhum valor informado")));

    // Series 910 to 969 is an issuer person: the CPF is the last 11 digits, except for manifestations.
    TEventoNFe pf;
    // Series 920 lies in the range, so the 14 digits 00012345678909 lose their three leading zeros
    // and are written as CPF 12345678909.
    TInfEvento &cce = novo(pf, TfscTpEvento::teCCe);
    cce.chNFe = chave(920, QStringLiteral("00012345678909"));
    cce.CNPJ = QStringLiteral("00012345678909");
    // The key is the same, but a manifestation comes from the recipient, so its CNPJ is written
    // although the series is in the person range.
    TInfEvento &ciencia = novo(pf, TfscTpEvento::teManifDestCiencia);
    ciencia.chNFe = cce.chNFe;
    ciencia.CNPJ = QStringLiteral("11222333000181");
    TInfEvento &semDocumento = novo(pf, TfscTpEvento::teManifDestCiencia);
    // With no author this event falls back on the issuer in its key, 11222333000181, which
    // together with the manifestation before it makes the two occurrences counted at the end.
    semDocumento.CNPJ.clear();
    pf.GerarXml();
    EXPECT_TRUE(pf.XmlEnvio.contains(QLatin1String("<CPF>12345678909</CPF>")));
    EXPECT_TRUE(pf.XmlEnvio.contains(QLatin1String("<CNPJ>11222333000181</CNPJ><chNFe>") + cce.chNFe));
    // An empty author takes the issuer of the key.
    EXPECT_EQ(pf.XmlEnvio.count(QLatin1String("<CNPJ>11222333000181</CNPJ>")), 2);
}

TEST(EventoNFe, TwentyOneEventsAreWrittenWithTheOccurrenceAlert)
{
    TEventoNFe lote;
    for (int i = 1; i <= 21; ++i)
        novo(lote, TfscTpEvento::teManifDestCiencia, i);
    lote.GerarXml();
    // None is dropped: the limit of 20 shows just as an alert.
    EXPECT_EQ(lote.XmlEnvio.count(QLatin1String("<evento ")), 21);
    EXPECT_TRUE(
        lote.ListaDeAlertas.join(QLatin1Char('\n'))
            .contains(QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 20")));
}

TEST(EventoNFe, FailedDeliveryWritesThreeDigitAttemptAndNoReasonTextUnlessOther)
{
    TEventoNFe lote;
    TInfEvento &ev = novo(lote, TfscTpEvento::teInsucessoEntregaNFe);
    ev.detEvento.nTentativa = 1;
    ev.detEvento.tpMotivo = fiscal::TtpMotivo::tmRecusa;
    ev.detEvento.xJustMotivo = QStringLiteral("Texto que não deve ir para o evento");
    lote.GerarXml();
    // Attempt 1 is padded to three digits. The reason text was given but is left out, because the
    // reason is tmRecusa and not tmOutro.
    EXPECT_TRUE(lote.XmlEnvio.contains(QLatin1String("<nTentativa>001</nTentativa><tpMotivo>2</tpMotivo>")));
    EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1String("xJustMotivo")));
}

TEST(RetEventoNFe, BatchAnswerGivesOneEntryPerResultWithPendingKeysAndPersonRecipient)
{
    TRetEventoNFe ret;
    // Status and reason exist at two levels: 128 for the batch, 135 and 573 for the single events.
    // A processed batch can therefore hold a rejected event, and a caller has to look at the
    // entries too.
    ret.XmlRetorno = QStringLiteral(
        "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
        "versao=\"1.00\"><idLote>7</idLote><tpAmb>2</tpAmb>"
        "<verAplic>X</verAplic><cOrgao>91</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento "
        "Processado</xMotivo>"
        "<retEvento versao=\"1.00\"><infEvento "
        "Id=\"ID135240000000001\"><tpAmb>2</tpAmb><verAplic>X</verAplic>"
        "<cOrgao>91</cOrgao><cStat>135</cStat><xMotivo>ok</xMotivo><chNFe>1</chNFe><tpEvento>110140</"
        "tpEvento>"
        "<nSeqEvento>1</nSeqEvento><CPFDest>12345678909</CPFDest><dhRegEvento>2024-05-31T14:05:09-03:00</"
        "dhRegEvento>"
        "<nProt>135240000000001</nProt><chNFePend>A</chNFePend><chNFePend>B</chNFePend><chNFePend>C</"
        "chNFePend>"
        "</infEvento></retEvento><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>X</verAplic>"
        "<cOrgao>91</cOrgao><cStat>573</cStat><xMotivo>Rejeição: Duplicidade de Evento</xMotivo></infEvento>"
        "</retEvento></retEnvEvento>");
    ASSERT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.idLote, 7);
    EXPECT_EQ(ret.cStat, 128);
    ASSERT_EQ(ret.retEvento.size(), 2u);
    EXPECT_EQ(ret.retEvento[0].CNPJDest, QStringLiteral("12345678909"));
    // chNFePend may repeat, and its values are gathered in order instead of the last one
    // overwriting the others.
    EXPECT_EQ(ret.retEvento[0].chNFePend, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(ret.retEvento[0].tpEvento, TfscTpEvento::teEPECNFe);
    EXPECT_EQ(ret.retEvento[1].cStat, 573);
    // An entry keeps its own piece of the answer, with nothing of its neighbour in it.
    EXPECT_TRUE(ret.retEvento[1].XML.contains(QLatin1String("<cStat>573</cStat>")));
    EXPECT_FALSE(ret.retEvento[0].XML.contains(QLatin1String("573")));
}

TEST(RetEventoNFe, StoredEventIsReadBackIntoTheBatch)
{
    const QString proc = QStringLiteral(
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID1101103524051122233300018155001000000123112345678901\"><cOrgao>35</cOrgao>"
        "<tpAmb>2</tpAmb><CPF>12345678909</CPF><chNFe>35240511222333000181550010000001231123456789</chNFe>"
        "<dhEvento>2024-05-31T14:05:09-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
        "<xCorrecao>Corrigir o endereço</xCorrecao></detEvento></infEvento></evento><retEvento "
        "versao=\"1.00\">"
        "<infEvento><tpAmb>2</tpAmb><verAplic>X</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
        "<xMotivo>ok</xMotivo><nProt>135240000000009</nProt></infEvento></retEvento></procEventoNFe>");
    TEventoNFe lote;
    EXPECT_TRUE(lote.LerXMLFromString(proc));
    EXPECT_FALSE(lote.LerXMLFromString(QStringLiteral("<nada")));
    // Both calls add an entry, also the one that returned false, so the batch holds two and the
    // stored event is the first.
    ASSERT_EQ(lote.Evento.size(), 2u);
    const auto &item = lote.Evento[0];
    EXPECT_EQ(item.InfEvento.tpEvento, TfscTpEvento::teCCe);
    // The author's CPF is read into the same field as a CNPJ.
    EXPECT_EQ(item.InfEvento.CNPJ, QStringLiteral("12345678909"));
    EXPECT_EQ(item.InfEvento.detEvento.xCorrecao, QStringLiteral("Corrigir o endereço"));
    // Absent conditions of use read as the standard text.
    EXPECT_EQ(item.InfEvento.detEvento.xCondUso(), fiscal::kCondicaoUsoCCe);
    EXPECT_EQ(item.RetInfEvento.nProt, QStringLiteral("135240000000009"));
    EXPECT_TRUE(item.signature.URI.isEmpty());
    EXPECT_EQ(item.XML, proc);
}

// An event batch imported from an INI text: one section per event, each type with its own keys and
// defaults, and the batch then written as any other.
TEST(EventoNFe, EventsAreImportedFromAnIniText)
{
    const QString k = chave();
    // The item and autXML sections carry no event number and stand after the event they belong to.
    // arg() puts the key in place of every %1. The quantity 2,50 has a decimal comma and the
    // autXML number has punctuation, and reading must normalise both.
    const QString ini =
        QStringLiteral("[EVENTO]\r\nidLote=15\r\n"
                       "[EVENTO001]\r\nchNFe=%1\r\nCNPJ=11222333000181\r\n"
                       "dhEvento=31/05/2024 14:05:09\r\ntpEvento=110110\r\n"
                       "xCorrecao=Corrige o endereço do destinatário\r\n"
                       "[EVENTO002]\r\nchNFe=%1\r\ndhEvento=31/05/2024 15:00:00\r\n"
                       "tpEvento=110192\r\ntpMotivo=4\r\nxJustMotivo=Ninguém no local para receber\r\n"
                       "dhTentativaEntrega=31/05/2024 10:00:00\r\nUF=SP\r\n"
                       "[EVENTO003]\r\nchNFe=%1\r\ndhEvento=31/05/2024 16:00:00\r\n"
                       "tpEvento=111500\r\nnSeqEvento=2\r\nnProt=135240000012345\r\n"
                       "[itemPedido001]\r\nnumItem=1\r\nqtdeItem=2,50\r\n"
                       "[itemPedido002]\r\nnumItem=2\r\nqtdeItem=10\r\n"
                       "[EVENTO004]\r\nchNFe=%1\r\ndhEvento=31/05/2024 17:00:00\r\n"
                       "tpEvento=110150\r\ntpAutorizacao=1\r\n"
                       "[autXML01]\r\nCNPJCPF=44.555.666/0001-72\r\n"
                       "[EVENTO005]\r\nchNFe=FIM\r\n")
            .arg(k);
    TEventoNFe lote;
    // An event from before the import, which the import has to discard.
    lote.New();
    ASSERT_TRUE(lote.LerFromIni(ini));
    EXPECT_EQ(lote.idLote, 15);
    ASSERT_EQ(lote.Evento.size(), 4u) << "the earlier event is gone and EVENTO005 ends the import";

    const TInfEvento &cce = lote.Evento[0].InfEvento;
    EXPECT_EQ(cce.tpEvento, TfscTpEvento::teCCe);
    EXPECT_EQ(cce.chNFe, k);
    EXPECT_EQ(cce.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(cce.dhEvento.toDateTime(), QDateTime(QDate(2024, 5, 31), QTime(14, 5, 9)));
    // EVENTO001 gives no sequence and neither of the two versions below, so these are the import's
    // defaults.
    EXPECT_EQ(cce.nSeqEvento, 1);
    EXPECT_EQ(cce.versaoEvento, QStringLiteral("1.00"));
    EXPECT_EQ(cce.detEvento.verAplic, QStringLiteral("1.0"));
    EXPECT_EQ(cce.detEvento.xCorrecao, QStringLiteral("Corrige o endereço do destinatário"));
    EXPECT_EQ(cce.detEvento.xCondUso(), fiscal::kCondicaoUsoCCe);

    const TInfEvento &insucesso = lote.Evento[1].InfEvento;
    EXPECT_EQ(insucesso.tpEvento, TfscTpEvento::teInsucessoEntregaNFe);
    // Also a default, as is attempt 1 on the next line: EVENTO002 names neither cOrgaoAutor nor
    // nTentativa.
    EXPECT_EQ(insucesso.detEvento.cOrgaoAutor, 92);
    EXPECT_EQ(insucesso.detEvento.nTentativa, 1);
    EXPECT_EQ(insucesso.detEvento.tpMotivo, fiscal::TtpMotivo::tmOutro);
    EXPECT_EQ(insucesso.detEvento.xJustMotivo, QStringLiteral("Ninguém no local para receber"));
    EXPECT_EQ(insucesso.detEvento.dhTentativaEntrega.toDateTime(),
              QDateTime(QDate(2024, 5, 31), QTime(10, 0)));
    EXPECT_EQ(insucesso.detEvento.UF, QStringLiteral("SP"));

    const TInfEvento &prorrogacao = lote.Evento[2].InfEvento;
    EXPECT_EQ(prorrogacao.tpEvento, TfscTpEvento::tePedProrrog1);
    EXPECT_EQ(prorrogacao.nSeqEvento, 2);
    EXPECT_EQ(prorrogacao.detEvento.nProt, QStringLiteral("135240000012345"));
    ASSERT_EQ(prorrogacao.detEvento.itemPedido.size(), 2u);
    EXPECT_EQ(prorrogacao.detEvento.itemPedido[0].numItem, 1);
    EXPECT_EQ(prorrogacao.detEvento.itemPedido[0].qtdeItem, platform::Currency::fromDouble(2.5));
    EXPECT_EQ(prorrogacao.detEvento.itemPedido[1].qtdeItem, platform::Currency::fromDouble(10));

    const TInfEvento &ator = lote.Evento[3].InfEvento;
    EXPECT_EQ(ator.tpEvento, TfscTpEvento::teAtorInteressadoNFe);
    EXPECT_EQ(ator.detEvento.tpAutorizacao, fiscal::TAutorizacao::taPermite);
    ASSERT_EQ(ator.detEvento.autXML.size(), 1u);
    EXPECT_EQ(ator.detEvento.autXML[0].CNPJCPF, QStringLiteral("44555666000172"));

    lote.GerarXml();
    EXPECT_EQ(lote.XmlEnvio.count(QStringLiteral("<evento ")), 4);
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<qtdeItem>2.50</qtdeItem>")))
        << lote.XmlEnvio.toStdString();

    // With the correction-letter switch every event is one; without EVENTO001 the batch is empty and the
    // batch number may come from [CCE].
    ASSERT_TRUE(lote.LerFromIni(ini, true));
    // The types written in the sections, such as 110192 and 111500, are overridden by the switch.
    for (const auto &item : lote.Evento)
        EXPECT_EQ(item.InfEvento.tpEvento, TfscTpEvento::teCCe);
    // Events are looked up from 001 on: with that section absent EVENTO002 is not taken, yet the
    // import still returns true.
    ASSERT_TRUE(lote.LerFromIni(QStringLiteral("[CCE]\r\nidLote=7\r\n[EVENTO002]\r\nchNFe=%1\r\n").arg(k)));
    EXPECT_TRUE(lote.Evento.empty());
    EXPECT_EQ(lote.idLote, 7);
}

} // namespace
} // namespace tavil::testes
