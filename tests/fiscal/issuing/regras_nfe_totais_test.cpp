// The item taxes beyond ICMS and the groups after the items, as tables of cases: the sharing with the
// destination state and the poverty-fund note, the returned IPI, the service tax and its list code, the
// service totals and withheld taxes, and the additional information text.
#include "fiscal/issuing/regras_nfe_totais.h"

#include <gtest/gtest.h>

#include "linhas_teste.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::testes::issuing::dec;
using tavil::testes::issuing::valores;

namespace {

// Feeds rows of named values to the functions that fill item taxes, totals and the additional
// information, and compares the resulting fields with amounts worked out by hand. The functions
// write into the item or note passed to them, and the item-sharing one also adds to totals owned
// by the caller. Most checks are tables of cases, where an empty value means that zero or no text
// is expected. This shared row gives a base of 100 at 20 less 12 percent, that is 8, all of it for
// the destination state.
const TLinhaDados kPartilha = valores({{"VLR_BC_ICMS_DEST", "100"},
                                       {"ALIQ_ICMS_DEST", "20"},
                                       {"ALIQ_INTEREST", "12"},
                                       {"POR_PARTILHA", "100"},
                                       {"VLR_ICMS_DEST", "8"},
                                       {"VLR_ICMS_REMET", "0"},
                                       {"POR_FCP", "2"},
                                       {"VLR_FCP", "2.5"},
                                       {"VLR_BC_FCP_UF_DEST", "100"}});

} // namespace

// The destino flag picks one of two outcomes for the same row: the amounts go to the destination
// group and its totals, or the poverty-fund amount goes to a separate sum and a note on the item.
TEST(RegrasNFeTotais, PartilhaComODestinoOuNotaDoFundoDePobreza)
{
    struct Caso
    {
        const char *nome;
        TLinhaDados partilha;
        bool destino;
        bool versao400;
        // The last one, fundo, is the expected increase of the fund, not its final value.
        Currency vICMSUFDest, vFCPUFDest, vBCFCPUFDest, fundo;
        QString infAdProd;
    };
    // The fund amount of 2.5 is not 2 percent of the base of 100, so it can only come from
    // VLR_FCP. The first two rows differ in versao400 alone, and only the fund base changes, from
    // 100 to zero. The note for a taxpayer writes the amount with a point and two decimals and
    // ends in the separator; with an amount of zero there is no note.
    const QList<Caso> casos = {
        {"interestadual_nao_contribuinte",
         kPartilha,
         true,
         true,
         Currency(8),
         dec("2.5"),
         Currency(100),
         {},
         {}},
        {"layout_antigo_sem_base_do_fcp", kPartilha, true, false, Currency(8), dec("2.5"), {}, {}, {}},
        {"contribuinte_nota_fecop",
         kPartilha,
         false,
         true,
         {},
         {},
         {},
         dec("2.5"),
         QStringLiteral("##FECOP<2.50>##|")},
        {"sem_linha_de_partilha", TLinhaDados(), true, true, {}, {}, {}, {}, {}},
        {"contribuinte_sem_fcp", valores({{"VLR_FCP", "0"}}), false, true, {}, {}, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDetCollectionItem det;
        TICMSTot total;
        // Starts at 1, not zero, to show that the amount is added to what is there: the taxpayer
        // row must end at 3.5, and the rows without a fund note must leave 1.
        Currency fundo = Currency(1);
        PreencheDIFALItem(det, c.partilha, c.destino, c.versao400, total, fundo);
        EXPECT_EQ(det.Imposto.ICMSUFDest.vICMSUFDest, c.vICMSUFDest);
        EXPECT_EQ(det.Imposto.ICMSUFDest.vBCFCPUFDest, c.vBCFCPUFDest);
        EXPECT_EQ(total.vICMSUFDest, c.vICMSUFDest);
        EXPECT_EQ(total.vFCPUFDest, c.vFCPUFDest);
        EXPECT_EQ(fundo, Currency(1) + c.fundo);
        EXPECT_EQ(det.infAdProd, c.infAdProd);
    }
    // Two lines add up in the totals.
    TDetCollectionItem a, b;
    // The same total goes through both calls below, giving 8 + 8 = 16 for the tax and 2.5 + 2.5 =
    // 5 for the fund.
    TICMSTot total;
    Currency fundo;
    PreencheDIFALItem(a, kPartilha, true, true, total, fundo);
    PreencheDIFALItem(b, kPartilha, true, true, total, fundo);
    EXPECT_EQ(total.vICMSUFDest, Currency(16));
    EXPECT_EQ(total.vFCPUFDest, Currency(5));
    EXPECT_EQ(a.Imposto.ICMSUFDest.pICMSInter, Currency(12));
}

// On a return, the IPI leaves the tax group and is reported as returned: 7 goes to vIPIDevol at
// 100 percent, and the group's value and base become zero.
TEST(RegrasNFeTotais, IPIDevolvido)
{
    TDetCollectionItem det;
    // Filled beforehand, 10 percent of 70 being 7, so that the clearing can be seen.
    det.Imposto.IPI.vBC = Currency(70);
    det.Imposto.IPI.pIPI = Currency(10);
    det.Imposto.IPI.vIPI = Currency(7);
    AplicaIPIDevolvido(det, valores({{"VLR_IPI", "7"}}));
    EXPECT_EQ(det.pDevol, Currency(100));
    EXPECT_EQ(det.vIPIDevol, Currency(7));
    EXPECT_EQ(det.Imposto.IPI.vIPI, Currency());
    EXPECT_EQ(det.Imposto.IPI.vBC, Currency());

    // With no IPI in the row, the returned percentage stays at zero and is not set to 100.
    TDetCollectionItem semIPI;
    AplicaIPIDevolvido(semIPI, valores({{"VLR_IPI", "0"}}));
    EXPECT_EQ(semIPI.pDevol, Currency());
}

// A service line replaces the goods data of the item and carries ISSQN in place of ICMS.
TEST(RegrasNFeTotais, ServicoComISSQN)
{
    // The part before the point is filled to two digits, so 1.01 becomes 01.01 and 14.01 stays as
    // it is. Outer spaces are dropped first, and an empty code stays empty instead of turning into
    // zeros.
    const QList<std::pair<QString, QString>> codigos = {{QStringLiteral("1.01"), QStringLiteral("01.01")},
                                                        {QStringLiteral("14.01"), QStringLiteral("14.01")},
                                                        {QStringLiteral(" 7.02 "), QStringLiteral("07.02")},
                                                        {QString(), QString()}};
    for (const auto &[codigo, esperado] : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        EXPECT_EQ(CodigoListaServico(codigo), esperado);
    }
    // Starts as a goods item with NCM, EXTIPI and an ICMS value, so the checks can tell fields
    // that were reset from fields that were never filled.
    TDetCollectionItem det;
    det.Prod.NCM = QStringLiteral("12345678");
    det.Prod.EXTIPI = QStringLiteral("001");
    det.Prod.uCom = QStringLiteral("HR");
    det.Prod.qCom = Currency(3);
    det.Imposto.ICMS.vICMS = Currency(9);
    PreencheISSQNItem(det, valores({{"VLR_BC_ISS", "300"}, {"ALIQ_ISS", "5"}, {"VLR_ISS", "15"}}), 3550308,
                      QStringLiteral("1.01"));
    EXPECT_EQ(det.Prod.NCM, QStringLiteral("00"));
    EXPECT_TRUE(det.Prod.EXTIPI.isEmpty());
    EXPECT_EQ(det.Prod.cEAN, QStringLiteral("SEM GTIN"));
    // The taxable unit and quantity are copied from the commercial ones, so uCom and qCom must be
    // filled before PreencheISSQNItem is called.
    EXPECT_EQ(det.Prod.uTrib, QStringLiteral("HR"));
    EXPECT_EQ(det.Prod.qTrib, Currency(3));
    EXPECT_EQ(det.Imposto.ISSQN.vBC, Currency(300));
    EXPECT_EQ(det.Imposto.ISSQN.vAliq, Currency(5));
    EXPECT_EQ(det.Imposto.ISSQN.vISSQN, Currency(15));
    EXPECT_EQ(det.Imposto.ISSQN.cMunFG, 3550308);
    EXPECT_EQ(det.Imposto.ISSQN.cListServ, QStringLiteral("01.01"));
    // Neither the row nor the arguments carry these two codes, so they do not depend on the data
    // of the sale.
    EXPECT_EQ(det.Imposto.ISSQN.indISS, TfscindISS::iiExigivel);
    EXPECT_EQ(det.Imposto.ISSQN.indIncentivo, TfscindIncentivo::iiNao);
    // The 9 set above must be gone, or the item would carry both taxes.
    EXPECT_EQ(det.Imposto.ICMS.vICMS, Currency());
}

TEST(RegrasNFeTotais, TotaisDeServicoERetencoes)
{
    struct Caso
    {
        const char *nome;
        TLinhaDados documento;
        bool venda;
        // Holds the CSLL withheld on services first and the IRRF second, as the rows below show.
        TRetencoesServico servicos;
        Currency vServ, vPIS, vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF;
    };
    // IRRF on services takes the service total, 300, as its base, while on products the discount
    // comes off: 1000 - 200 = 800. When TOT_RET_PIS_COF_CSLL is set, the amounts come from
    // services plus products, 300 + 700 = 1000, giving 6.5, 30 and 10; the CSLL of 3 from the
    // services does not come on top. The purchase row keeps its service total but drops the PIS
    // and the withholding.
    const QList<Caso> casos = {
        {"servicos_com_csll_retida",
         valores(
             {{"TOT_SERVICO", "300"}, {"TOT_BC_ISS", "300"}, {"TOT_ISS", "15"}, {"TOT_PIS_SERVICO", "4.95"}}),
         true,
         {Currency(3), Currency()},
         Currency(300),
         dec("4.95"),
         {},
         {},
         Currency(3),
         {},
         {}},
        {"irrf_de_servico_da_a_base",
         valores({{"TOT_SERVICO", "300"}}),
         true,
         {{}, dec("4.5")},
         Currency(300),
         {},
         {},
         {},
         {},
         Currency(300),
         dec("4.5")},
        {"retencao_pis_cofins_csll_sobre_produtos_e_servicos",
         valores({{"TOT_SERVICO", "300"}, {"TOT_PRODUTO", "700"}, {"TOT_RET_PIS_COF_CSLL", "1"}}),
         true,
         {Currency(3), {}},
         Currency(300),
         {},
         dec("6.5"),
         Currency(30),
         Currency(10),
         {},
         {}},
        {"irrf_de_produto_menos_desconto",
         valores(
             {{"TOT_RET_IRRF_PRODUTO", "12"}, {"TOT_BC_RET_IRRF_PRODUTO", "1000"}, {"TOT_DESCONTO", "200"}}),
         true,
         {},
         {},
         {},
         {},
         {},
         {},
         Currency(800),
         Currency(12)},
        {"compra_sem_pis_de_servico_nem_retencao_de_produto",
         valores({{"TOT_SERVICO", "50"}, {"TOT_PIS_SERVICO", "1"}, {"TOT_RET_PIS_COF_CSLL", "1"}}),
         false,
         {},
         Currency(50),
         {},
         {},
         {},
         {},
         {},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        PreencheTotaisServicoRetencoes(nfe, c.documento, c.venda, c.servicos);
        EXPECT_EQ(nfe.Total.ISSQNtot.vServ, c.vServ);
        EXPECT_EQ(nfe.Total.ISSQNtot.vPIS, c.vPIS);
        EXPECT_EQ(nfe.Total.retTrib.vRetPIS, c.vRetPIS);
        EXPECT_EQ(nfe.Total.retTrib.vRetCOFINS, c.vRetCOFINS);
        EXPECT_EQ(nfe.Total.retTrib.vRetCSLL, c.vRetCSLL);
        EXPECT_EQ(nfe.Total.retTrib.vBCIRRF, c.vBCIRRF);
        EXPECT_EQ(nfe.Total.retTrib.vIRRF, c.vIRRF);
    }
}

// The text is a chain of parts, each closed by a bar, and a part without content must leave no bar
// of its own.
TEST(RegrasNFeTotais, InformacoesComplementares)
{
    // The line expected when the rates are loaded but the amounts are zero; two blocks below
    // compare against it.
    const QString tributos =
        QStringLiteral("Trib Aprox. R$ 0,00 Fed - R$ 0,00 Est - R$ 0,00 Mun / Fonte:IBPT K1|");
    {
        SCOPED_TRACE("sem_aliquotas_nada");
        EXPECT_EQ(MontaInformacoesComplementares({}), QString());
    }
    {
        SCOPED_TRACE("aliquotas_carregadas_mesmo_com_zeros");
        // The source and key alone bring out the tax line, even with zero amounts; in the block
        // above, without them, nothing comes out.
        TDadosInformacoesComplementares d;
        d.fonteIBPT = QStringLiteral("IBPT");
        d.chaveIBPT = QStringLiteral("K1");
        EXPECT_EQ(MontaInformacoesComplementares(d), tributos);
    }
    {
        SCOPED_TRACE("todas_as_partes_em_ordem");
        // Fills the parts so that the single expected text fixes their order. The empty second
        // message leaves no gap between Msg 1 and Msg 3. Formats differ by part: the returned IPI
        // is 1234,50 without a thousands point, the taxes read 1.234,56, and the fund note uses a
        // decimal point. The sender's share is printed as 0,00 because the destination has one,
        // and the edited text keeps its outer spaces.
        TDadosInformacoesComplementares d;
        d.complementos = {QStringLiteral("Fixo 1|Fixo 2")};
        d.ipiDevolvido = dec("1234.5");
        d.fcpST = dec("3.2");
        d.mensagens = {QStringLiteral("Msg 1"), QString(), QStringLiteral("Msg 3")};
        d.identificacaoPrograma = QStringLiteral("MD5: ABC");
        d.tributosFederais = dec("1234.56");
        d.tributosEstaduais = dec("10");
        d.tributosMunicipais = dec("0.5");
        d.fonteIBPT = QStringLiteral("IBPT");
        d.chaveIBPT = QStringLiteral("K1");
        d.icmsUFDestino = Currency(8);
        d.fcpUFDestino = dec("2.5");
        d.fundoPobreza = dec("1.25");
        d.complementoEditado = QStringLiteral(" Editado ");
        EXPECT_EQ(
            MontaInformacoesComplementares(d),
            QStringLiteral("Fixo 1|Fixo 2|Valor total IPI devolvido: R$ 1234,50|Valor total FCPST: R$ "
                           "3,20|Msg 1|Msg 3|MD5: ABC|Trib Aprox. R$ 1.234,56 Fed - R$ 10,00 Est - R$ "
                           "0,50 Mun / Fonte:IBPT K1|Valor da partilha ICMS da UF Remetente: R$ "
                           "0,00|Valor da partilha ICMS da UF Destino: R$ 8,00|Valor do FCP UF Destino: "
                           "R$ 2,50|##FECOP<1.25>##| Editado |"));
    }
    {
        SCOPED_TRACE("nfce_sem_mensagens_tributos_partilha_nem_texto_editado");
        // Messages, destination share, fund note and edited text are filled, yet with nfce set
        // only the fixed line remains.
        TDadosInformacoesComplementares d;
        d.nfce = true;
        d.complementos = {QStringLiteral("Fixo")};
        d.mensagens = {QStringLiteral("Msg 1")};
        d.icmsUFDestino = Currency(8);
        d.fundoPobreza = Currency(1);
        d.complementoEditado = QStringLiteral("Editado");
        EXPECT_EQ(MontaInformacoesComplementares(d), QStringLiteral("Fixo|"));
    }
    {
        SCOPED_TRACE("separador_sozinho_e_retirado");
        // An empty fixed line would leave a lone bar at the front, and an edited text of spaces
        // counts as empty, so only the tax line is left.
        TDadosInformacoesComplementares d;
        d.complementos = {QString()};
        d.complementoEditado = QStringLiteral("   ");
        d.fonteIBPT = QStringLiteral("IBPT");
        d.chaveIBPT = QStringLiteral("K1");
        EXPECT_EQ(MontaInformacoesComplementares(d), tributos);
    }
    {
        SCOPED_TRACE("compra_sem_tributos");
        // A purchase still carries its fixed line, closed by the bar.
        TDadosInformacoesComplementares d;
        d.venda = false;
        d.complementos = {QStringLiteral("Linha")};
        EXPECT_EQ(MontaInformacoesComplementares(d), QStringLiteral("Linha|"));
    }
}
