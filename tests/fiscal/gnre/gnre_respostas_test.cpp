// The portal's answers read through the parsed tree: the layout 1.00 result cut by position, the
// layout 2.00 guides, the returned guides for printing and the state configuration.
#include <gtest/gtest.h>

#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_config_uf.h"
#include "fiscal/gnre/gnre_guias_retorno.h"
#include "fiscal/gnre/gnre_retorno_lote.h"
#include "gnre_casos.h"

namespace tavil::testes::gnre {
namespace {

using namespace fiscal::gnre;

// A fixed-width line with the given fields placed at their positions (from 1).
QString linha(int tamanho, std::initializer_list<std::pair<int, QString>> campos)
{
    // Starts as blanks of the full width, and each value then overwrites as many characters as it
    // holds, so later fields stay where they belong. A value that runs past the end would lengthen
    // the line and break the width the reader depends on.
    QString l(tamanho, QLatin1Char(' '));
    for (const auto &[pos, valor] : campos)
        l.replace(pos - 1, valor.size(), valor);
    return l;
}

// Gives four lines told apart by their first character: one header (0), two guides (1) and one
// rejection (2). The layout 1.00 tests share it, so a changed value here must be changed in their
// expectations too.
QString resultadoV1()
{
    // The header is filled to its last column: the 14-digit document covers positions 3 to 16, the
    // 10-digit receipt 17 to 26, and a single character stands at 27.
    const QString cabecalho =
        linha(27, {{1, "0"}, {2, "2"}, {3, "11222333000181"}, {17, "2600012345"}, {27, "2"}});
    // Only the sequence, the principal amount and the digit line differ between the guides. The
    // amount has 15 digits from 919 to 933, so the next one starts at 934. It counts cents:
    // 000000000012345 is 123.45.
    const auto guia = [](const char *seq, const char *valor, const char *linhaDig) {
        return linha(1224, {{1, "1"},
                            {2, seq},
                            {6, "0"},
                            {7, "MG"},
                            {9, "100102"},
                            {15, "2"},
                            {18, "11222333000181"},
                            {32, "LOJA EXEMPLO LTDA"},
                            {223, "1"},
                            {229, "52998224725"},
                            {916, "001"},
                            {919, valor},
                            {934, "000000000000000"},
                            {949, "000000000000000"},
                            {964, "000000000000000"},
                            {979, linhaDig},
                            {1071, "1"},
                            {1072, "1234567890123456"},
                            {1098, "0"}});
    };
    // Carries the sequence 0002, the same as the second guide. The field name may run from 6 to
    // 35, since the code begins at 36 and the description at 39, right after its three digits.
    const QString rejeicao = linha(
        393,
        {{1, "2"}, {2, "0002"}, {6, "c02_receita"}, {36, "204"}, {39, "Receita nao permitida para a UF"}});
    return cabecalho + QLatin1Char('\n') +
           guia("0001", "000000000012345", "858200000011234500000000000000000000000000000001") +
           QLatin1Char('\n') +
           guia("0002", "000000000067890", "858200000016789000000000000000000000000000000002") +
           QLatin1Char('\n') + rejeicao + QLatin1Char('\n');
}

// The reception answer is read under the portal's prefix "ns1:" only: the same answer without it reads
// nothing.
TEST(GnreRespostas, ReceptionAnswerReadsOnlyUnderItsPrefix)
{
    const QString comPrefixo = QStringLiteral(
        "<ns1:TRetLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>1</ns1:ambiente>"
        "<ns1:situacaoRecepcao><ns1:codigo>100</ns1:codigo><ns1:descricao>Lote recebido com sucesso"
        "</ns1:descricao></ns1:situacaoRecepcao><ns1:recibo><ns1:numero>2600012345</ns1:numero>"
        "<ns1:dataHoraRecibo>2026-12-18 10:20:30</ns1:dataHoraRecibo>"
        "<ns1:tempoEstimadoProc>3000</ns1:tempoEstimadoProc></ns1:recibo></ns1:TRetLote_GNRE>");
    TTretLote_GNRE lido;
    lido.Leitor.setArquivo(comPrefixo);
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.Ambiente, fiscal::TfscTipoAmbiente::taProducao);
    EXPECT_EQ(lido.codigo, 100);
    EXPECT_EQ(lido.descricao, QStringLiteral("Lote recebido com sucesso"));
    EXPECT_EQ(lido.numero, QStringLiteral("2600012345"));
    EXPECT_EQ(lido.tempoEstimadoProc, 3000);

    // Two variants are tried. The first drops the prefix everywhere and turns its declaration into
    // a default namespace. The second puts it back on the root element alone, so the root is found
    // but none of the children are.
    for (const QString &semPrefixo :
         {QString(comPrefixo)
              .replace(QStringLiteral("ns1:"), QString())
              .replace(QStringLiteral("xmlns:ns1"), QStringLiteral("xmlns")),
          QString(comPrefixo)
              .replace(QStringLiteral("ns1:"), QString())
              .replace(QStringLiteral("<TRetLote_GNRE xmlns"), QStringLiteral("<ns1:TRetLote_GNRE xmlns"))
              .replace(QStringLiteral("</TRetLote_GNRE>"), QStringLiteral("</ns1:TRetLote_GNRE>"))}) {
        TTretLote_GNRE r;
        r.Leitor.setArquivo(semPrefixo);
        const bool leu = r.LerXml();
        // The fields must keep the zero or empty value of a new object, so a caller can't mistake
        // a misread answer for a received batch.
        EXPECT_EQ(r.codigo, 0) << semPrefixo.toStdString();
        EXPECT_TRUE(r.numero.isEmpty()) << semPrefixo.toStdString();
        EXPECT_EQ(r.tempoEstimadoProc, 0) << semPrefixo.toStdString();
        // A false result is demanded only when the root has no prefix. With a prefixed root the
        // return value is left open, and just the unread fields are checked.
        if (!semPrefixo.startsWith(QStringLiteral("<ns1:")))
            EXPECT_FALSE(leu) << semPrefixo.toStdString();
    }
}

TEST(GnreRespostas, Layout100ResultReadByPosition)
{
    TTResultLote_GNRE r;
    r.Leitor.setArquivo(
        QStringLiteral("<ns1:TResultLote_GNRE xmlns:ns1=\"http://www.gnre.pe.gov.br\"><ns1:ambiente>2"
                       "</ns1:ambiente><ns1:numeroRecibo>2600012345</ns1:numeroRecibo><ns1:situacaoProcess>"
                       "<ns1:codigo>403</ns1:codigo><ns1:descricao>Lote processado com pendências"
                       "</ns1:descricao></ns1:situacaoProcess><ns1:resultado>") +
        resultadoV1() + QStringLiteral("</ns1:resultado></ns1:TResultLote_GNRE>"));
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.codigo, 403);
    EXPECT_EQ(r.resInfoCabec.IdentificadorSolicitante, QStringLiteral("11222333000181"));
    EXPECT_EQ(r.resInfoCabec.NumeroProtocoloLote, QStringLiteral("2600012345"));
    ASSERT_EQ(r.resGuia.Count(), 2);
    // Raw currency units are ten-thousandths, so cents are multiplied by 100: 12345 cents become
    // 1234500 raw, which is 123.45.
    EXPECT_EQ(r.resGuia[0].ValorPrincipal, Currency::fromRaw(1234500));
    EXPECT_EQ(r.resGuia[1].ValorPrincipal, Currency::fromRaw(6789000));
    // The whole source line is kept with the guide, trailing blanks included, hence the full 1224
    // characters.
    EXPECT_EQ(r.resGuia[0].TXT.size(), 1224);
    EXPECT_EQ(r.resGuia[0].NumeroControle, QStringLiteral("1234567890123456"));
    EXPECT_EQ(r.resGuia[0].RazaoSocialEmitente, QStringLiteral("LOJA EXEMPLO LTDA"));
    ASSERT_EQ(r.resRejeicaoGuia.Count(), 1);
    EXPECT_EQ(r.resRejeicaoGuia[0].CodMotivoRejeicao, 204);
    // The description is followed by blanks up to the end of the 393-character line, so it is
    // trimmed before comparing. The company name above is compared as it stands and must come back
    // without its padding.
    EXPECT_EQ(r.resRejeicaoGuia[0].DescMotivoRejeicao.trimmed(),
              QStringLiteral("Receita nao permitida para a UF"));
    // Two guides take the indexes 0 and 1, so index 2 is the first one out of range and must throw
    // instead of reading beyond the list.
    EXPECT_THROW(r.resGuia[2], fiscal::EFscException);

    TTResultLote_GNRE grande;
    // The text is set directly and cut without any XML or header line. 9,999,999,999 cents are
    // 99,999,999.99, beyond the 2,147,483,647 that a signed 32-bit integer holds, so a 32-bit
    // conversion of the amount would fail here.
    grande.resultado = linha(1224, {{1, "1"}, {2, "0001"}, {919, "000009999999999"}});
    EXPECT_TRUE(grande.Ler_Versao_1()) << "amounts above 21,474,836.47 still read";
    EXPECT_EQ(grande.resGuia[0].ValorPrincipal, Currency::fromRaw(9999999999LL * 100));
    TTResultLote_GNRE ruim;
    ruim.resultado = linha(1224, {{1, "1"}, {2, "00X1"}});
    // A letter inside the sequence number must be reported by a false result, not by an exception.
    EXPECT_FALSE(ruim.Ler_Versao_1());
}

TEST(GnreRespostas, ReturnedGuidesOfLayout200ForPrinting)
{
    TFscGNRE gnre;
    // The list belongs to the component and is taken by reference, so the loading below fills the
    // component's own guides.
    TGuiasRetorno &lista = gnre.GuiasRetorno();
    ASSERT_TRUE(
        lista.LoadFromString(leGolden(QStringLiteral("portal_402_v200"), QStringLiteral("resultado.xml"))));
    ASSERT_EQ(lista.Count(), 1);
    const TGNRERetorno &g = lista[0].GNRE;
    EXPECT_EQ(g.RepresentacaoNumerica, QStringLiteral("85820000001020000000000000000000000000000000000001"));
    EXPECT_EQ(g.CodigoBarras, QStringLiteral("85820000001020000000000000000000000000000001"));
    EXPECT_EQ(g.NumeroControle, QStringLiteral("1234567890123456"));
    // The due date is kept as text in day/month/year order, ready to print, and not as a date
    // value.
    EXPECT_EQ(g.DataVencimento, QStringLiteral("28/12/2026"));
    EXPECT_EQ(g.qrcodePayload, QStringLiteral("00020101021226880014br.gov.bcb.pix"));
    EXPECT_EQ(g.ValorPrincipal, Currency(102));
    EXPECT_EQ(g.TipoDocEmitente, 2);
    EXPECT_EQ(g.MunicipioEmitenteNome, QStringLiteral("São Paulo"));
    EXPECT_EQ(g.Produto, QStringLiteral("Ferramentas"));
    EXPECT_EQ(g.NumDocOrigem, QStringLiteral("1234"));
}

TEST(GnreRespostas, ReturnedGuideOfLayout100KeepsTheLastLine)
{
    TFscGNRE gnre;
    TGuiasRetorno &lista = gnre.GuiasRetorno();
    EXPECT_TRUE(lista.LoadFromString(resultadoV1()));
    // The text holds guides of 123.45 and 678.90, but this list ends with one entry carrying the
    // second amount. Whoever needs both guides has to read them through TTResultLote_GNRE, which
    // keeps two.
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0].GNRE.ValorPrincipal, Currency::fromRaw(6789000));
    EXPECT_EQ(lista[0].GNRE.DocEmitente, QStringLiteral("11222333000181"));
    EXPECT_EQ(lista[0].GNRE.DocDestinatario, QStringLiteral("52998224725"));
    // Nothing but the loading has been set up on the component, and printing must then throw
    // instead of returning quietly.
    EXPECT_THROW(lista.Imprimir(), EFscGNREException);
}

TEST(GnreRespostas, StateConfigurationWithItsEdgeCases)
{
    TTConfigUf c;
    c.Leitor.setArquivo(leGolden(QStringLiteral("portal_450_config_uf"), QStringLiteral("resposta.xml")));
    ASSERT_TRUE(c.LerXml());
    EXPECT_EQ(c.codigo, 450);
    EXPECT_EQ(c.Uf, QStringLiteral("MG"));
    EXPECT_EQ(c.exigeReceita, QStringLiteral("S"));
    // Stops the test when the count is wrong, because the reference taken next needs the first
    // entry to exist.
    ASSERT_EQ(c.InfReceita.retReceita.Count(), 1);
    const auto &r = c.InfReceita.retReceita[0];
    EXPECT_EQ(r.RetInfReceita.codigo, 100056);
    EXPECT_EQ(r.RetInfReceita.courier, QStringLiteral("N"));
    EXPECT_EQ(c.exigeProduto, QStringLiteral("S")) << "state flags are the first revenue code's";
    EXPECT_EQ(r.retPeriodoApuracao.Count(), 0) << "reference period asked, assessment period not";
    ASSERT_EQ(r.retProduto.Count(), 1);
    EXPECT_EQ(r.retProduto[0].codigo, 0) << "one empty product";
    ASSERT_EQ(r.retDetalhamentoReceita.Count(), 2);
    EXPECT_EQ(r.retDetalhamentoReceita[1].descricao, QStringLiteral("Diferencial de alíquota"));
    ASSERT_EQ(r.retCampoAdicional.Count(), 1);
    EXPECT_EQ(r.retCampoAdicional[0].casasDecimais, 0);
    EXPECT_EQ(r.retCampoAdicional[0].titulo, QStringLiteral("Chave de acesso"));

    TTConfigUf semReceita;
    // The answer says that no revenue code is required yet still lists one. The reader must then
    // leave the list alone, and exigeProduto stays empty although the skipped entry says S, as
    // that flag is taken from the first code read. LerXml still succeeds.
    semReceita.Leitor.setArquivo(
        QStringLiteral("<TConfigUf xmlns=\"http://www.gnre.pe.gov.br\"><ambiente>2</ambiente>"
                       "<uf>SP</uf><exigeReceita>N</exigeReceita><receitas><receita codigo=\"1\">"
                       "<exigeProduto>S</exigeProduto></receita></receitas></TConfigUf>"));
    ASSERT_TRUE(semReceita.LerXml());
    EXPECT_EQ(semReceita.InfReceita.retReceita.Count(), 0);
    EXPECT_TRUE(semReceita.exigeProduto.isEmpty());
}

} // namespace
} // namespace tavil::testes::gnre
