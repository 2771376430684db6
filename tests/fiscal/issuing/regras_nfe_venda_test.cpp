// The decisions of the NF-e built from a recorded sale, as tables of cases: idDest, the contributor
// indicator, ICMS groups, IPI/PIS/COFINS, payments and the billing group.
#include "fiscal/issuing/regras_nfe_venda.h"

#include <functional>

#include <gtest/gtest.h>

#include "linhas_teste.h"
#include "support/recording_message_hook.h"

using namespace tavil::fiscal;
using tavil::platform::Currency;
using tavil::testes::issuing::dec;
using tavil::testes::issuing::valores;

// Each row runs DestinoOperacao once and checks both its return value and the presencial flag it
// writes through the pointer. The issuer is in SP in all rows, so a buyer or delivery state counts
// as inside or outside by comparison with SP.
TEST(RegrasNFeVenda, DestinoDaOperacao)
{
    using D = TfscDestinoOperacao;
    // The rows are aggregate-initialised by position, so the member order here must match the
    // order of the values in casos.
    struct Caso
    {
        const char *nome;
        TEntradaDestino e;
        D esperado;
        bool presencial;
    };
    // The defaults describe a plain sale: no delivery, no delivery state, no contributor indicator
    // and no forced internal sale. A row spells out just the arguments that depart from that, and
    // a purchase passes false for venda.
    const auto entrada = [](const char *cfop, const char *ufDest, bool venda = true, bool entrega = false,
                            const char *ufEntrega = "", const char *indIE = "", int interna = 0) {
        TEntradaDestino e;
        e.cfop = QString::fromLatin1(cfop);
        e.ufDestinatario = QString::fromLatin1(ufDest);
        e.ufEmitente = QStringLiteral("SP");
        e.venda = venda;
        e.entrega = entrega;
        e.ufEntrega = QString::fromLatin1(ufEntrega);
        e.indIEDest = QString::fromLatin1(indIE);
        e.vendaInterna = interna;
        return e;
    };
    // The foreign state alone does not make an export: EX with CFOP 7101 gives doExterior, but EX
    // with 5102 gives doInterna, and the purchase 2913 gives doInterestadual. A delivery state
    // normally decides over the buyer's state, as RJ delivered in SP becomes internal. With
    // indIEDest "1" the buyer's state wins instead: SP delivered in RJ stays internal and MG
    // delivered in SP stays interstate. vendaInterna 1 overrides both and gives doInterna.
    const Caso casos[] = {
        {"mesmo_estado_5102", entrada("5102", "SP"), D::doInterna, false},
        {"exterior_7101", entrada("7101", "EX"), D::doExterior, false},
        {"exterior_5102", entrada("5102", "EX"), D::doInterna, false},
        {"compra_exterior_2913", entrada("2913", "EX", false), D::doInterestadual, false},
        {"outro_estado", entrada("6102", "RJ"), D::doInterestadual, false},
        {"outro_estado_entrega_no_estado", entrada("6102", "RJ", true, true, "SP"), D::doInterna, false},
        {"entrega_em_outro_estado", entrada("5102", "SP", true, true, "MG"), D::doInterestadual, false},
        {"venda_interna_forcada", entrada("6102", "RJ", true, false, "", "", 1), D::doInterna, false},
        {"compra_entrega_no_estado", entrada("1102", "RJ", false, true, "SP"), D::doInterna, true},
        {"contribuinte_mesmo_estado_entrega_fora", entrada("5102", "SP", true, true, "RJ", "1"), D::doInterna,
         false},
        {"contribuinte_de_fora_entrega_no_estado", entrada("6102", "MG", true, true, "SP", "1"),
         D::doInterestadual, false},
        {"contribuinte_de_fora_venda_interna_entrega_no_estado",
         entrada("5102", "MG", true, true, "SP", "1", 1), D::doInterna, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The flag is declared inside the loop, so a true left by one row cannot leak into the
        // next. The one row that expects true is the purchase delivered in the issuer's own state.
        bool presencial = false;
        EXPECT_EQ(DestinoOperacao(c.e, &presencial), c.esperado);
        EXPECT_EQ(presencial, c.presencial);
    }
}

// IndicadorIEDestinatario returns the indicator and writes the cleaned registration into its last
// argument. The two must agree: a non-contributor gets an empty registration, an exempt buyer the
// fixed word ISENTO, and a contributor the bare digits.
TEST(RegrasNFeVenda, IndicadorIEDestinatario)
{
    // esperado is the return value and ie the text expected in the output argument. ufEmit and
    // ufDest are both needed because the cleaning of the number depends on the pair, as the last
    // two rows show.
    struct Caso
    {
        const char *cpfCnpj, *rgIe, *ufEmit, *ufDest;
        TfscindIEDest esperado;
        const char *ie;
    };
    using I = TfscindIEDest;
    // With a CPF, a plain identity number such as 12.345.678-9 does not make a contributor, while
    // PR-123 does and is reduced to 123. With a CNPJ, isento and ISENTA in either case or ending
    // both become ISENTO, and an empty value means non-contributor. For a buyer in BA the leading
    // zero of 012345678 is dropped when the issuer is in PR but kept when the issuer is in SP.
    const Caso casos[] = {
        {"123.456.789-09", "12.345.678-9", "SP", "SP", I::inNaoContribuinte, ""},
        {"123.456.789-09", "PR-123", "SP", "SP", I::inContribuinte, "123"},
        {"11.222.333/0001-81", "isento", "SP", "SP", I::inIsento, "ISENTO"},
        {"11.222.333/0001-81", "ISENTA", "SP", "SP", I::inIsento, "ISENTO"},
        {"11.222.333/0001-81", "", "SP", "SP", I::inNaoContribuinte, ""},
        {"11.222.333/0001-81", "110.042.490.114", "SP", "SP", I::inContribuinte, "110042490114"},
        {"11.222.333/0001-81", "012345678", "PR", "BA", I::inContribuinte, "12345678"},
        {"11.222.333/0001-81", "012345678", "SP", "BA", I::inContribuinte, "012345678"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rgIe);
        QString ie;
        EXPECT_EQ(IndicadorIEDestinatario(QString::fromLatin1(c.cpfCnpj), QString::fromLatin1(c.rgIe),
                                          QString::fromLatin1(c.ufEmit), QString::fromLatin1(c.ufDest), ie),
                  c.esperado);
        EXPECT_EQ(ie, QString::fromLatin1(c.ie));
    }
}

// Each block fills one item through PreencheICMSItem and checks the group written to
// det.Imposto.ICMS. A fresh det and tot per block keep the amounts of one tax situation from
// showing up in another.
TEST(RegrasNFeVenda, ICMSPorCST)
{
    // This context is shared by all the blocks, so a block that needs a different setting changes
    // a copy. The 18 serves as the fallback ST rate and the 2.56 as the Simples credit percentage.
    TContextoICMS ctx;
    ctx.taxaSTEmitente = 18;
    ctx.aliquotaSimples = dec("2.56");
    {
        SCOPED_TRACE("020 pRedBC");
        TDetCollectionItem det;
        TICMSTot tot;
        // POR_BC_ICMS is the share of the base that remains taxed, while pRedBC is the share taken
        // off, so 60 must come out as 100 - 60 = 40. The tax is already worked out on the reduced
        // base: 60 at 18% is 10.8.
        TLinhaDados l = valores(
            {{"VLR_BC_ICMS", "60"}, {"ALIQ_ICMS", "18"}, {"VLR_ICMS", "10.8"}, {"POR_BC_ICMS", "60"}});
        // The code has three digits: the first is the origin of the goods and the last two select
        // the CST, so 020 gives cst20.
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("020"));
        ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
        EXPECT_EQ(det.Imposto.ICMS.CST, TfscCSTIcms::cst20);
        EXPECT_EQ(det.Imposto.ICMS.pRedBC, Currency(40));
        EXPECT_EQ(det.Imposto.ICMS.vICMS, dec("10.8"));
    }
    {
        SCOPED_TRACE("51 deferral");
        TDetCollectionItem det;
        TICMSTot tot;
        // The full tax of the operation is 100 at 18% = 18, but the line charges 12. The
        // difference, 6, is the deferred part, and with no percentage on the line pDif is derived
        // as 6 / 18 = 33.3333%, kept to four decimals.
        TLinhaDados l = valores({{"VLR_BC_ICMS", "100"}, {"ALIQ_ICMS", "18"}, {"VLR_ICMS", "12"}});
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("051"));
        ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
        const TICMS &i = det.Imposto.ICMS;
        EXPECT_EQ(i.CST, TfscCSTIcms::cst51);
        EXPECT_EQ(i.vICMSOp, Currency(18));
        EXPECT_EQ(i.vICMSDif, Currency(6));
        EXPECT_EQ(i.pDif, dec("33.3333"));
        EXPECT_EQ(i.vICMS, Currency(12));
    }
    {
        SCOPED_TRACE("51 deferral percentage of the sale");
        TDetCollectionItem det;
        TICMSTot tot;
        // The amounts are those of the previous block, which would derive 33.3333. A
        // PORC_DIFERIMENTO on the line takes precedence, so pDif must be exactly 33.5.
        TLinhaDados l = valores(
            {{"VLR_BC_ICMS", "100"}, {"ALIQ_ICMS", "18"}, {"VLR_ICMS", "12"}, {"PORC_DIFERIMENTO", "33.5"}});
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("051"));
        ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
        EXPECT_EQ(det.Imposto.ICMS.pDif, dec("33.5"));
    }
    {
        SCOPED_TRACE("60 retained, not a final consumer");
        TDetCollectionItem det;
        TICMSTot tot;
        // The line carries both the retained amounts and an effective rate. Since the buyer is not
        // a final consumer, the retained group is filled and vICMSEfet must stay zero although
        // ICMS_EFETIVO_EST is 12.
        TLinhaDados l = valores({{"VLR_BC_ICMS_ST", "40"},
                                 {"VLR_ST", "7.2"},
                                 {"VLR_ICMS_SUBSTITUTO", "3"},
                                 {"ICMS_EFETIVO_EST", "12"}});
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("060"));
        ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
        const TICMS &i = det.Imposto.ICMS;
        EXPECT_EQ(i.CST, TfscCSTIcms::cst60);
        EXPECT_EQ(i.vBCSTRet, Currency(40));
        EXPECT_EQ(i.vICMSSTRet, dec("7.2"));
        EXPECT_EQ(i.pST, Currency(18)); // the issuer's ST rate when the item has none
        EXPECT_EQ(i.vICMSEfet, Currency());
    }
    {
        SCOPED_TRACE("60 effective for a final consumer");
        // A copy, because ctx is used again by the later blocks, which must not see a final
        // consumer.
        TContextoICMS final = ctx;
        final.consumidorFinal = true;
        TDetCollectionItem det;
        TICMSTot tot;
        // For a final consumer the effective group replaces the retained one, so vBCSTRet stays
        // zero even with VLR_BC_ICMS_ST at 40. The effective base is the line total, 50, and 50 at
        // 12% gives 6. The expected reduction of 33.3333 equals (18 - 12) / 18, where 18 is the
        // issuer's rate in the context.
        TLinhaDados l = valores(
            {{"VLR_BC_ICMS_ST", "40"}, {"VLR_ST", "7.2"}, {"ICMS_EFETIVO_EST", "12"}, {"VLR_TOTAL", "50"}});
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("060"));
        ASSERT_TRUE(PreencheICMSItem(det, l, final, tot));
        const TICMS &i = det.Imposto.ICMS;
        EXPECT_EQ(i.vBCSTRet, Currency());
        EXPECT_EQ(i.pICMSEfet, Currency(12));
        EXPECT_EQ(i.vBCEfet, Currency(50));
        EXPECT_EQ(i.vICMSEfet, Currency(6));
        EXPECT_EQ(i.pRedBCEfet, dec("33.3333"));
    }
    {
        SCOPED_TRACE("Simples 102 and empty CSOSN");
        // Under Simples the CSOSN picks the group, and the CST on the line does not stand in for
        // it when it is missing.
        TContextoICMS simples = ctx;
        simples.simples = true;
        TDetCollectionItem det;
        TICMSTot tot;
        TLinhaDados l;
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("000"));
        l.define(QStringLiteral("CSOSN"), QStringLiteral("102"));
        ASSERT_TRUE(PreencheICMSItem(det, l, simples, tot));
        EXPECT_EQ(det.Imposto.ICMS.CSOSN, TfscCSOSNIcms::csosn102);
        // The line has a valid CST 000 but no CSOSN. PreencheICMSItem must refuse it by returning
        // false, which callers have to check before using the item.
        TLinhaDados vazio;
        vazio.define(QStringLiteral("CST_ICMS"), QStringLiteral("000"));
        TDetCollectionItem det2;
        EXPECT_FALSE(PreencheICMSItem(det2, vazio, simples, tot));
    }
    {
        SCOPED_TRACE("Simples 101 credit");
        TContextoICMS simples = ctx;
        simples.simples = true;
        TDetCollectionItem det;
        TICMSTot tot;
        // The credit is worked out on the total less the discount: 100 - 10 = 90, and 90 at 2.56%
        // is 2.304, rounded to 2.30. Taking it on the gross 100 would give 2.56.
        TLinhaDados l = valores({{"VLR_TOTAL", "100"}, {"VLR_DESC", "10"}});
        l.define(QStringLiteral("CSOSN"), QStringLiteral("101"));
        ASSERT_TRUE(PreencheICMSItem(det, l, simples, tot));
        EXPECT_EQ(det.Imposto.ICMS.pCredSN, dec("2.56"));
        EXPECT_EQ(det.Imposto.ICMS.vCredICMSSN, dec("2.30"));
        // The CST it keeps beside the CSOSN.
        for (const auto &[codigo, esperado] :
             {std::pair{"090", TfscCSTIcms::cst90}, std::pair{"010", TfscCSTIcms::cst10}}) {
            // Defining the same field again replaces its value, so the line keeps CSOSN 101 and
            // changes just its CST on each pass.
            l.define(QStringLiteral("CST_ICMS"), QString::fromLatin1(codigo));
            TDetCollectionItem outro;
            ASSERT_TRUE(PreencheICMSItem(outro, l, simples, tot));
            EXPECT_EQ(outro.Imposto.ICMS.CST, esperado) << codigo;
            EXPECT_EQ(outro.Imposto.ICMS.CSOSN, TfscCSOSNIcms::csosn101);
        }
    }
}

// The line's poverty-fund amounts go only to the groups that carry them, and from there to the totals.
TEST(RegrasNFeVenda, FundoDePobrezaPorSituacao)
{
    // The line holds the own, ST and retained fund amounts all at once. A zero expected in a case
    // therefore means that the group does not take the amount, not that the line lacked it.
    const TLinhaDados fundo = valores({{"VLR_BC_ICMS", "100"},
                                       {"ALIQ_ICMS", "18"},
                                       {"VLR_ICMS", "18"},
                                       {"VLR_BC_ICMS_ST", "120"},
                                       {"VLR_ST", "3.6"},
                                       {"POR_FCP", "2"},
                                       {"VLR_FCP", "2"},
                                       {"VLR_BC_FCP", "100"},
                                       {"VLR_BC_FCP_ST", "120"},
                                       {"POR_FCP_ST", "2"},
                                       {"VLR_FCP_ST", "2.4"},
                                       {"VLR_BC_FCP_ST_RET", "40"},
                                       {"POR_FCP_ST_RET", "2"},
                                       {"VLR_FCP_ST_RET", "0.8"}});
    // simples, venda and versao400 go into the context, while cst and csosn go onto the line.
    struct Caso
    {
        const char *nome;
        const char *cst, *csosn;
        bool simples, venda, versao400;
        const char *vBCFCP, *vFCP, *vFCPST, *vFCPSTRet; // the item's values (= its totals)
    };
    // The own fund goes with CST 00, 10, 20, 51, 70 and 90, though 00 leaves out its base.
    // Purchases keep the ST fund but lose the own and retained ones, and without versao400 nothing
    // is written. Under Simples the CSOSN decides: 201 with CST 000 yields the ST fund of 2.4 and
    // no own fund, where CST 000 outside Simples yields the reverse.
    const Caso casos[] = {
        {"00_sem_base_do_fundo", "000", "", false, true, true, "0", "2", "0", "0"},
        {"10_fundo_e_st", "010", "", false, true, true, "100", "2", "2.4", "0"},
        {"20_fundo", "020", "", false, true, true, "100", "2", "0", "0"},
        {"30_so_st", "030", "", false, true, true, "0", "0", "2.4", "0"},
        {"40_nenhum", "040", "", false, true, true, "0", "0", "0", "0"},
        {"51_fundo", "051", "", false, true, true, "100", "2", "0", "0"},
        {"60_retido", "060", "", false, true, true, "0", "0", "0", "0.8"},
        {"70_fundo_e_st", "070", "", false, true, true, "100", "2", "2.4", "0"},
        {"90_fundo_e_st", "090", "", false, true, true, "100", "2", "2.4", "0"},
        {"compra_10_so_st", "010", "", false, false, true, "0", "0", "2.4", "0"},
        {"compra_60_nenhum", "060", "", false, false, true, "0", "0", "0", "0"},
        {"layout_antigo_nenhum", "010", "", false, true, false, "0", "0", "0", "0"},
        {"simples_201_st", "000", "201", true, true, true, "0", "0", "2.4", "0"},
        {"simples_202_st", "000", "202", true, true, true, "0", "0", "2.4", "0"},
        {"simples_500_retido", "060", "500", true, true, true, "0", "0", "0", "0.8"},
        {"simples_900_st", "090", "900", true, true, true, "0", "0", "2.4", "0"},
        {"simples_102_nenhum", "000", "102", true, true, true, "0", "0", "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TContextoICMS ctx;
        ctx.simples = c.simples;
        ctx.venda = c.venda;
        ctx.versao400 = c.versao400;
        // The copy keeps fundo unchanged, so each case starts from the full set of amounts.
        TLinhaDados l = fundo;
        l.define(QStringLiteral("CST_ICMS"), QString::fromLatin1(c.cst));
        l.define(QStringLiteral("CSOSN"), QString::fromLatin1(c.csosn));
        TDetCollectionItem det;
        TICMSTot tot;
        // Starting from 1 shows that the total is added to and not overwritten: a case whose item
        // has a fund of 2 must end at 3, and one without the fund must stay at 1.
        tot.vFCP = 1; // an earlier item
        ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
        const TICMS &i = det.Imposto.ICMS;
        EXPECT_EQ(i.vBCFCP, dec(c.vBCFCP));
        EXPECT_EQ(i.vFCP, dec(c.vFCP));
        EXPECT_EQ(i.vFCPST, dec(c.vFCPST));
        EXPECT_EQ(i.vFCPSTRet, dec(c.vFCPSTRet));
        EXPECT_EQ(tot.vFCP, dec(c.vFCP) + Currency(1));
        EXPECT_EQ(tot.vFCPST, dec(c.vFCPST));
        EXPECT_EQ(tot.vFCPSTRet, dec(c.vFCPSTRet));
    }
    {
        SCOPED_TRACE("90 without an ST base, and a negative FCP-ST");
        TContextoICMS ctx;
        ctx.versao400 = true;
        TLinhaDados l = fundo;
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("090"));
        // With an ST base of zero, CST 90 has no ST part, so both the fund's ST amount and its ST
        // base are dropped although the line still carries 2.4 and 120.
        l.define(QStringLiteral("VLR_BC_ICMS_ST"), QVariant::fromValue(Currency()));
        TDetCollectionItem det;
        TICMSTot tot;
        ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
        EXPECT_EQ(det.Imposto.ICMS.vFCPST, Currency());
        EXPECT_EQ(det.Imposto.ICMS.vBCFCPST, Currency());
        // The line is reset to the full amounts first; otherwise the zero ST base above would
        // explain the result and the negative amount would go untested.
        l = fundo;
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("090"));
        // A negative ST fund is treated like none: vFCPST stays zero and the item is still
        // accepted.
        l.define(QStringLiteral("VLR_FCP_ST"), QVariant::fromValue(dec("-1")));
        TDetCollectionItem det2;
        ASSERT_TRUE(PreencheICMSItem(det2, l, ctx, tot));
        EXPECT_EQ(det2.Imposto.ICMS.vFCPST, Currency());
    }
}

// The indicator says whether the relieved tax is deducted: tieSim or tieNao follows
// subtraiDesoneracao, and tieNenhum means the field is not informed. In production it depends on
// the date; in the test environment it does not.
TEST(RegrasNFeVenda, IndicadorDaDesoneracao)
{
    using I = TIndicadorEx;
    // hoje is passed in through the context and not read from the clock, which keeps the dates on
    // each side of the limit repeatable.
    struct Caso
    {
        const char *nome;
        QDate hoje;
        bool producao, subtrai;
        I esperado;
    };
    // The limit in production is 1 July 2024, inclusive: 30 June gives tieNenhum and the next day
    // gives tieSim with the same settings. In homologation 30 June already gives tieSim.
    const Caso casos[] = {
        {"producao_antes_de_julho_2024", QDate(2024, 6, 30), true, true, I::tieNenhum},
        {"producao_em_julho_2024_abate", QDate(2024, 7, 1), true, true, I::tieSim},
        {"producao_depois_mantem", QDate(2025, 3, 5), true, false, I::tieNao},
        {"homologacao_antes_abate", QDate(2024, 6, 30), false, true, I::tieSim},
        {"homologacao_antes_mantem", QDate(2023, 1, 2), false, false, I::tieNao},
    };
    // The rule is the same for these five tax situations, so each one runs through all five rows,
    // 25 items in total.
    for (const char *cst : {"020", "030", "040", "070", "090"}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(cst) + " " + c.nome);
            TContextoICMS ctx;
            ctx.hoje = c.hoje;
            ctx.producao = c.producao;
            ctx.subtraiDesoneracao = c.subtrai;
            TLinhaDados l = valores({{"VLR_ICM_DESO", "5"}});
            l.define(QStringLiteral("ID_MOTIVO_DESO"), 9);
            l.define(QStringLiteral("CST_ICMS"), QString::fromLatin1(cst));
            TDetCollectionItem det;
            TICMSTot tot;
            ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
            EXPECT_EQ(det.Imposto.ICMS.indDeduzDeson, c.esperado);
            // The relieved amount is written to the item and the totals in all the cases,
            // including those where the indicator is tieNenhum; the date affects the indicator
            // alone.
            EXPECT_EQ(det.Imposto.ICMS.vICMSDeson, Currency(5));
            EXPECT_EQ(tot.vICMSDeson, Currency(5));
        }
    }
}

// Here the CSOSN field holds a marker, Par or ST, in place of a number. The item then leaves the
// Simples groups: its CSOSN stays empty and it is described by a CST, even though the context says
// Simples.
TEST(RegrasNFeVenda, SimplesPartilhaRepasseECombustivelRetido)
{
    // ufEmitente matters in this test because it is where the UFST of a partition item comes from.
    TContextoICMS simples;
    simples.simples = true;
    simples.ufEmitente = QStringLiteral("SP");
    const TLinhaDados base = valores({{"VLR_BC_ICMS", "100"},
                                      {"ALIQ_ICMS", "18"},
                                      {"VLR_ICMS", "18"},
                                      {"POR_BC_ICMS", "80"},
                                      {"MVA", "40"},
                                      {"VLR_BC_ICMS_ST", "140"},
                                      {"ALIQ_ST_DEST", "18"},
                                      {"VLR_ST", "7.2"}});
    // porBCST is an input placed on the line. The fields from esperado on are expected results,
    // held as text and turned into amounts by dec.
    struct Caso
    {
        const char *nome, *csosn, *cst;
        const char *porBCST;
        TfscCSTIcms esperado;
        const char *pRedBCST, *pBCOp, *vBCST;
        const char *ufst;
    };
    using C = TfscCSTIcms;
    // Par with CST 010 or 090 selects the partition codes; with 000 the code stays cst00, yet
    // pBCOp, vBCST and UFST are still filled. POR_BC_ICMS_ST is again a taxed share: 70 becomes a
    // reduction of 30, and 100 becomes 0. ST with 041 selects cstRep41, while 010 and 090 keep
    // their ordinary codes, and the partition fields stay empty although the line has an ST base
    // of 140.
    const Caso casos[] = {
        {"partilha_10", "Par", "010", "70", C::cstPart10, "30", "80", "140", "SP"},
        {"partilha_90_sem_reducao_st", "Par", "090", "100", C::cstPart90, "0", "80", "140", "SP"},
        {"partilha_outro_codigo", "Par", "000", "100", C::cst00, "0", "80", "140", "SP"},
        {"repasse_41", "ST", "041", "70", C::cstRep41, "0", "0", "0", ""},
        {"repasse_10", "ST", "010", "70", C::cst10, "0", "0", "0", ""},
        {"repasse_90", "ST", "090", "70", C::cst90, "0", "0", "0", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaDados l = base;
        l.define(QStringLiteral("CSOSN"), QString::fromLatin1(c.csosn));
        l.define(QStringLiteral("CST_ICMS"), QString::fromLatin1(c.cst));
        l.define(QStringLiteral("POR_BC_ICMS_ST"), QVariant::fromValue(dec(c.porBCST)));
        TDetCollectionItem det;
        TICMSTot tot;
        ASSERT_TRUE(PreencheICMSItem(det, l, simples, tot));
        const TICMS &i = det.Imposto.ICMS;
        EXPECT_EQ(i.CSOSN, TfscCSOSNIcms::csosnVazio);
        EXPECT_EQ(i.CST, c.esperado);
        EXPECT_EQ(i.pRedBCST, dec(c.pRedBCST));
        EXPECT_EQ(i.pBCOp, dec(c.pBCOp));
        EXPECT_EQ(i.vBCST, dec(c.vBCST));
        EXPECT_EQ(i.UFST, QString::fromLatin1(c.ufst));
        // The base line has an ST base of 140, so these zeros show that neither marker fills the
        // retained group or the destination group.
        EXPECT_EQ(i.vBCSTRet, Currency());
        EXPECT_EQ(i.vBCSTDest, Currency());
    }
    {
        SCOPED_TRACE("partition reduction of the own base");
        // Partition uses POR_BC_ICMS twice: as it stands, 80, for pBCOp in the table above, and as
        // its complement, 100 - 80 = 20, for pRedBC here. The tax of 18 is taken from the line and
        // not reduced again.
        TLinhaDados l = base;
        l.define(QStringLiteral("CSOSN"), QStringLiteral("Par"));
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("010"));
        TDetCollectionItem det;
        TICMSTot tot;
        ASSERT_TRUE(PreencheICMSItem(det, l, simples, tot));
        EXPECT_EQ(det.Imposto.ICMS.pRedBC, Currency(20));
        EXPECT_EQ(det.Imposto.ICMS.vICMS, Currency(18));
    }
    {
        SCOPED_TRACE("an unknown marker still stops");
        TLinhaDados l = base;
        // The marker is matched with its exact letter case. PAR is neither a known marker nor a
        // CSOSN, so the item is refused instead of falling back to CST processing.
        l.define(QStringLiteral("CSOSN"), QStringLiteral("PAR"));
        TDetCollectionItem det;
        TICMSTot tot;
        EXPECT_FALSE(PreencheICMSItem(det, l, simples, tot));
    }
    {
        SCOPED_TRACE("60 of a fuel: the group of the tax passed on");
        TContextoICMS ctx;
        ctx.taxaSTEmitente = 18;
        // The tax for the destination is worked out with ALIQ_ST_DEST: 40 at 17% = 6.8. The
        // issuer's rate of 18 is the fallback and would give 7.2, so the two rates are
        // deliberately different.
        TLinhaDados l = valores({{"VLR_BC_ICMS_ST", "40"}, {"VLR_ST", "7.2"}, {"ALIQ_ST_DEST", "17"}});
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("060"));
        TDetCollectionItem det;
        // The fuel description is what turns CST 60 into cstRep60. It must be on the item before
        // the call, because PreencheICMSItem reads it from det and not from the line.
        det.Prod.comb.descANP = QStringLiteral("GASOLINA C COMUM");
        TICMSTot tot;
        ASSERT_TRUE(PreencheICMSItem(det, l, ctx, tot));
        const TICMS &i = det.Imposto.ICMS;
        EXPECT_EQ(i.CST, TfscCSTIcms::cstRep60);
        EXPECT_EQ(i.vBCSTRet, Currency(40));
        EXPECT_EQ(i.vBCSTDest, Currency(40));
        EXPECT_EQ(i.vICMSSTDest, dec("6.8"));
        // The same line and context without a fuel description must give the ordinary cst60 with
        // no destination base, which ties the difference to descANP alone.
        TDetCollectionItem semCombustivel;
        ASSERT_TRUE(PreencheICMSItem(semCombustivel, l, ctx, tot));
        EXPECT_EQ(semCombustivel.Imposto.ICMS.CST, TfscCSTIcms::cst60);
        EXPECT_EQ(semCombustivel.Imposto.ICMS.vBCSTDest, Currency());
    }
}

// For single-phase fuels the tax is a quantity times an amount per unit, not a percentage of a
// value. Quantities and rates come from a separate fuel row reached through ctx.combustivel, and
// the result goes to the item, to the totals and, for some codes, to the item's additional text.
TEST(RegrasNFeVenda, ICMSMonofasicoDosCombustiveis)
{
    TContextoICMS ctx;
    // combustivel is held by value so that it lives as long as the row does; the context just
    // points to it.
    struct Caso
    {
        const char *nome;
        const char *cst;
        TLinhaDados combustivel;
        TLinhaDados item;
        bool simples;
        // Each code fills different fields, so a row brings its own checks, which receive the
        // item's ICMS group, the totals and the additional text.
        std::function<void(const TICMS &, const TICMSTot &, const QString &)> confere;
    };
    // The figures tell the two rates apart: own tax is 100 x 1.0635 = 106.35, and withheld tax is
    // 1 x 1.4567 = 1.4567. PDIF is the deferred share used by CST 53.
    const TLinhaDados diesel = valores({{"QTD_TRIBUTADA_BC_ICMS", "100"},
                                        {"ADREM", "1.0635"},
                                        {"QTD_TRIB_RET", "1"},
                                        {"ADREMRET", "1.4567"},
                                        {"PDIF", "25"},
                                        {"PER_RED_ADREM", "10"}});
    // Same fuel with a fixed rate, which decides whether a retained item under Simples reaches the
    // totals.
    TLinhaDados fixa = diesel;
    fixa.define(QStringLiteral("ALIQUOTA_FIXA"), 1);
    const TLinhaDados cem = valores({{"QTD_ITEM", "100"}});
    const QList<Caso> casos = {
        {"61 retained", "561", diesel, cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &texto) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst61);
             // The leading 5 of 561 becomes the origin, while the last two digits choose CST 61.
             EXPECT_EQ(i.orig, TfscOrigemMercadoria::oeNacionalConteudoImportacaoInferiorIgual40);
             // The retained quantity is 100, not the QTD_TRIB_RET of 1 in the fuel row, so the
             // amount is 100 x 1.4567 = 145.67.
             EXPECT_EQ(i.qBCMonoRet, Currency(100));
             EXPECT_EQ(i.adRemICMSRet, dec("1.4567"));
             EXPECT_EQ(i.vICMSMonoRet, dec("145.67"));
             EXPECT_EQ(t.vICMSMonoRet, dec("145.67"));
             EXPECT_EQ(t.qBCMonoRet, Currency(100));
             EXPECT_EQ(texto,
                       QStringLiteral("\rINFORMAÇÕES COMPLEMENTARES: ICMS monofásico sobre combustíveis "
                                      "cobrado anteriormente conforme Convênio ICMS 199/2022"));
         }},
        {"61 Simples without a fixed rate: no totals", "061", diesel, cem, true,
         [](const TICMS &i, const TICMSTot &t, const QString &) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst61);
             // The item still shows the retained amount; what Simples without ALIQUOTA_FIXA leaves
             // out is the addition to the note's totals.
             EXPECT_EQ(i.vICMSMonoRet, dec("145.67"));
             EXPECT_EQ(t.vICMSMonoRet, Currency());
         }},
        {"61 Simples with a fixed rate", "061", fixa, cem, true,
         [](const TICMS &, const TICMSTot &t, const QString &) { EXPECT_EQ(t.vICMSMonoRet, dec("145.67")); }},
        {"02 own", "002", diesel, cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &texto) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst02);
             EXPECT_EQ(i.vICMSMono, dec("106.35"));
             EXPECT_EQ(t.qBCMono, Currency(100));
             // The text rounds for display only: the rate reads 1,06 but the amount is 100 x
             // 1.0635 = 106,35, not 106,00. The leading carriage return separates it from whatever
             // text the item already has.
             EXPECT_EQ(texto,
                       QStringLiteral("\rINFORMAÇÕES COMPLEMENTARES: ICMS monofásico próprio: BC 100,00 "
                                      "(em litros), Alíquota: R$ 1,06, ICMS mono: R$ 106,35"));
         }},
        {"15 own and withheld", "015", diesel, cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &texto) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst15);
             // The withheld part uses QTD_TRIB_RET, 1, and keeps four decimals in the item and the
             // totals, while the text below shows 1,46.
             EXPECT_EQ(i.vICMSMonoReten, dec("1.4567"));
             EXPECT_EQ(i.pRedAdRem, Currency(10));
             EXPECT_EQ(t.vICMSMonoReten, dec("1.4567"));
             // The sentence about the own tax comes first in the same text, so just the ending,
             // the part added for the withheld tax, is compared.
             EXPECT_TRUE(
                 texto.endsWith(QStringLiteral(", ICMS monofásico sujeito a retenção: BC 1,00 (em litros), "
                                               "Alíquota: R$ 1,46, ICMS mono: R$ 1,46")))
                 << qPrintable(texto);
         }},
        {"53 deferral", "053", diesel, cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst53);
             // The operation's tax is 100 x 1.0635 = 106.35. A quarter of it, 26.5875, is deferred
             // and the remaining 79.7625 is due, and it is this remainder that goes to the totals.
             EXPECT_EQ(i.vICMSMonoOp, dec("106.35"));
             EXPECT_EQ(i.vICMSMonoDif, dec("26.5875"));
             EXPECT_EQ(i.vICMSMono, dec("79.7625"));
             EXPECT_EQ(t.vICMSMono, dec("79.7625"));
         }},
        {"61 without a fuel row: zeros", "061", TLinhaDados(), cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &) {
             // An empty fuel row is not an error: the item is accepted as CST 61 with zero
             // amounts.
             EXPECT_EQ(i.CST, TfscCSTIcms::cst61);
             EXPECT_EQ(i.vICMSMonoRet, Currency());
             EXPECT_EQ(t.qBCMonoRet, Currency());
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TContextoICMS c = ctx;
        c.simples = caso.simples;
        // The context keeps a pointer, not a copy. caso is a reference into casos, so the fuel row
        // is still alive during the call.
        c.combustivel = &caso.combustivel;
        TDetCollectionItem det;
        TICMSTot tot;
        TLinhaDados l = caso.item;
        l.define(QStringLiteral("CST_ICMS"), QString::fromLatin1(caso.cst));
        // The Simples rows need a CSOSN or the call would return false. The other rows carry it
        // too, and their CST still decides.
        l.define(QStringLiteral("CSOSN"), QStringLiteral("102"));
        ASSERT_TRUE(PreencheICMSItem(det, l, c, tot));
        caso.confere(det.Imposto.ICMS, tot, det.infAdProd);
    }
    {
        SCOPED_TRACE("two Simples 02 items add up");
        TContextoICMS c = ctx;
        c.simples = true;
        // The totals live outside the loop because the sum is what is tested: 100 x 0.1 plus 100 x
        // 0.2 gives 10 + 20 = 30. Own tax under CST 02 is totalled for Simples even without a
        // fixed rate, unlike the retained tax of CST 61.
        TICMSTot tot;
        for (const char *adrem : {"0.1", "0.2"}) {
            const TLinhaDados comb = valores({{"QTD_TRIBUTADA_BC_ICMS", "100"}, {"ADREM", adrem}});
            // The pointer has to be set again on each pass, since comb is destroyed at the end of
            // the pass.
            c.combustivel = &comb;
            TDetCollectionItem det;
            TLinhaDados l;
            l.define(QStringLiteral("CST_ICMS"), QStringLiteral("002"));
            l.define(QStringLiteral("CSOSN"), QStringLiteral("102"));
            ASSERT_TRUE(PreencheICMSItem(det, l, c, tot));
            EXPECT_EQ(det.Imposto.ICMS.CSOSN, TfscCSOSNIcms::csosn102);
        }
        EXPECT_EQ(tot.vICMSMono, Currency(30));
    }
    {
        SCOPED_TRACE("a Simples monophase item without CSOSN stops");
        TContextoICMS c = ctx;
        c.simples = true;
        TDetCollectionItem det;
        TICMSTot tot;
        // CST 061 passed under Simples in the table above because the line had CSOSN 102; here
        // that field is missing, so the call must fail.
        TLinhaDados l;
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("061"));
        EXPECT_FALSE(PreencheICMSItem(det, l, c, tot));
    }
}

// PreencheIPIPISCOFINSItem fills three tax groups from one line. For IPI the line decides between
// a percentage on a base, an amount per unit, or no group at all.
TEST(RegrasNFeVenda, IPIPISCOFINS)
{
    {
        SCOPED_TRACE("IPI by rate, PIS/COFINS 01");
        TDetCollectionItem det;
        TLinhaDados l = valores({{"VLR_BC_IPI", "100"},
                                 {"ALIQ_IPI", "5"},
                                 {"VLR_IPI", "5"},
                                 {"VLR_BC_PIS", "100"},
                                 {"ALIQ_PIS", "1.65"},
                                 {"VLR_PIS", "1.65"}});
        l.define(QStringLiteral("CST_IPI"), QStringLiteral("50"));
        l.define(QStringLiteral("CST_PIS"), QStringLiteral("01"));
        l.define(QStringLiteral("CST_COFINS"), QStringLiteral("01"));
        QString erro;
        ASSERT_TRUE(PreencheIPIPISCOFINSItem(det, l, erro));
        EXPECT_EQ(det.Imposto.IPI.CST, TfscCstIpi::ipi50);
        EXPECT_EQ(det.Imposto.IPI.vBC, Currency(100));
        EXPECT_EQ(det.Imposto.IPI.pIPI, Currency(5));
        EXPECT_EQ(det.Imposto.PIS.CST, TfscCstPis::pis01);
        EXPECT_EQ(det.Imposto.PIS.vPIS, dec("1.65"));
        EXPECT_EQ(det.Imposto.COFINS.CST, TfscCstCofins::cof01);
    }
    {
        SCOPED_TRACE("IPI by unit");
        TDetCollectionItem det;
        // A unit amount on the line switches IPI to quantity times value, 2 x 0.35 = 0.70, and the
        // base must then stay zero so that the two forms are not mixed.
        TLinhaDados l = valores({{"VLR_UNID_IPI", "0.35"}, {"VLR_IPI", "0.70"}, {"QTD_ITEM", "2"}});
        l.define(QStringLiteral("CST_IPI"), QStringLiteral("99"));
        QString erro;
        ASSERT_TRUE(PreencheIPIPISCOFINSItem(det, l, erro));
        EXPECT_EQ(det.Imposto.IPI.qUnid, Currency(2));
        EXPECT_EQ(det.Imposto.IPI.vUnid, dec("0.35"));
        EXPECT_EQ(det.Imposto.IPI.vBC, Currency());
    }
    {
        SCOPED_TRACE("IPI amount without a CST: CST 00; neither: no group");
        TDetCollectionItem det;
        // The amount is 16 at 5% = 0.80. Having an IPI amount is enough to fill the group, with
        // its framing code, base and rate, even when the line has no CST_IPI.
        TLinhaDados l = valores({{"VLR_BC_IPI", "16"}, {"ALIQ_IPI", "5"}, {"VLR_IPI", "0.80"}});
        l.define(QStringLiteral("CENQ"), QStringLiteral("999"));
        QString erro;
        det.Imposto.IPI.CST = TfscCstIpi::ipi00;
        ASSERT_TRUE(PreencheIPIPISCOFINSItem(det, l, erro));
        EXPECT_EQ(det.Imposto.IPI.CST, TfscCstIpi::ipi00);
        EXPECT_EQ(det.Imposto.IPI.cEnq, QStringLiteral("999"));
        EXPECT_EQ(det.Imposto.IPI.vBC, Currency(16));
        EXPECT_EQ(det.Imposto.IPI.pIPI, Currency(5));
        EXPECT_EQ(det.Imposto.IPI.vIPI, dec("0.80"));
        TDetCollectionItem semIPI;
        // A rate alone, without an amount or a CST, does not create the group: neither the rate of
        // 5 nor the CENQ of 999 may reach the item.
        TLinhaDados s = valores({{"ALIQ_IPI", "5"}});
        s.define(QStringLiteral("CENQ"), QStringLiteral("999"));
        ASSERT_TRUE(PreencheIPIPISCOFINSItem(semIPI, s, erro));
        EXPECT_TRUE(semIPI.Imposto.IPI.cEnq.isEmpty());
        EXPECT_EQ(semIPI.Imposto.IPI.pIPI, Currency());
    }
}

// PreenchePagamentos turns the payment rows of the sale into the note's payment group. The numbers
// in brackets in the traces are the payment codes written to tPag.
TEST(RegrasNFeVenda, Pagamentos)
{
    // Installed before the first block, the hook records the messages of the whole test, so the
    // count checked in the PIX block also covers the blocks before it.
    auto hook = tavil::test::RecordingMessageHook::install();
    // Common data for all the blocks: a note of 100 in production. Blocks that need other settings
    // change a copy.
    TDadosPagamento base;
    base.totalNF = 100;
    base.hoje = QDate(2025, 3, 5);
    base.homologacao = false;
    base.cnpjEmitente = QStringLiteral("11.222.333/0001-81");
    // forma is the numeric form of payment, stored as text, and meio is the payment means code.
    // The PIX row leaves forma at 0 and is recognised by its means, 17.
    auto pag = [](int forma, const char *valor, const char *descricao = "", const char *meio = "") {
        TLinhaDados l = valores({{"VLR_PAGTO", valor}});
        l.define(QStringLiteral("ID_FMANFCE"), QString::number(forma));
        l.define(QStringLiteral("DESC_FORMAPAGAMENTO"), QString::fromUtf8(descricao));
        l.define(QStringLiteral("MEIO_PAGTO"), QString::fromLatin1(meio));
        return l;
    };
    {
        SCOPED_TRACE("[01] with change");
        TNFe nfe;
        TDadosPagamento d = base;
        d.troco = 20;
        PreenchePagamentos(nfe, {pag(1, "100", "Dinheiro")}, d);
        ASSERT_EQ(nfe.pag.Count(), 1);
        EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpDinheiro);
        // The row holds the net 100, but the note must state what was handed over, so the change
        // is added: 100 + 20 = 120. Less vTroco, that again equals the total of the note.
        EXPECT_EQ(nfe.pag.Items(0).vPag, Currency(120));
        EXPECT_EQ(nfe.pag.vTroco, Currency(20));
        EXPECT_EQ(nfe.pag.Items(0).indPag, TfscIndicadorPagamento::ipVista);
    }
    {
        SCOPED_TRACE("each line's indicator by its form: cash and cheque in cash, the others by instalments");
        TNFe nfe;
        // The rows add up to 100, the note's total, so no remainder line is added and the count
        // stays at three.
        PreenchePagamentos(
            nfe, {pag(2, "20", "Cheque"), pag(3, "30", "Cartao de Credito"), pag(5, "50", "Prazo")}, base);
        ASSERT_EQ(nfe.pag.Count(), 3);
        EXPECT_EQ(nfe.pag.Items(0).indPag, TfscIndicadorPagamento::ipVista);
        EXPECT_EQ(nfe.pag.Items(1).indPag, TfscIndicadorPagamento::ipPrazo);
        EXPECT_EQ(nfe.pag.Items(2).indPag, TfscIndicadorPagamento::ipPrazo);
        EXPECT_EQ(nfe.pag.Items(2).tPag, TfscFormaPagamento::fpCreditoLoja);
    }
    {
        SCOPED_TRACE("the store's credit paid by a boleto [15]");
        TNFe nfe;
        TDadosPagamento d = base;
        // The flag affects just the store credit row, form 5: it becomes a boleto, still by
        // instalments and with no description, while the cash row is untouched.
        d.boletoCrediario = true;
        PreenchePagamentos(nfe, {pag(1, "40", "Dinheiro"), pag(5, "60", "Prazo")}, d);
        ASSERT_EQ(nfe.pag.Count(), 2);
        EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpDinheiro);
        EXPECT_EQ(nfe.pag.Items(1).tPag, TfscFormaPagamento::fpBoletoBancario);
        EXPECT_TRUE(nfe.pag.Items(1).xPag.isEmpty());
        EXPECT_EQ(nfe.pag.Items(1).indPag, TfscIndicadorPagamento::ipPrazo);
    }
    {
        SCOPED_TRACE("no payment rows, form 5: [05], or [15] when its first instalment has a boleto");
        // Without rows the payment is built from idFmaPgto alone and takes the full total of the
        // note, 100, by instalments. The flag for the first instalment changes the code but not
        // the amount.
        for (const bool boleto : {false, true}) {
            TNFe nfe;
            TDadosPagamento d = base;
            d.idFmaPgto = 5;
            d.boletoPrimeiraParcela = boleto;
            PreenchePagamentos(nfe, {}, d);
            ASSERT_EQ(nfe.pag.Count(), 1);
            EXPECT_EQ(nfe.pag.Items(0).tPag,
                      boleto ? TfscFormaPagamento::fpBoletoBancario : TfscFormaPagamento::fpCreditoLoja);
            EXPECT_EQ(nfe.pag.Items(0).indPag, TfscIndicadorPagamento::ipPrazo);
            EXPECT_EQ(nfe.pag.Items(0).vPag, Currency(100));
        }
    }
    {
        SCOPED_TRACE("[90] remainder");
        TNFe nfe;
        // The rows cover 60 of 100. The gap is marked by a second line with code 90 and a value of
        // zero; the missing 40 is not written as its amount.
        PreenchePagamentos(nfe, {pag(1, "60")}, base);
        ASSERT_EQ(nfe.pag.Count(), 2);
        EXPECT_EQ(nfe.pag.Items(1).tPag, TfscFormaPagamento::fpSemPagamento);
        EXPECT_EQ(nfe.pag.Items(1).vPag, Currency());
    }
    {
        SCOPED_TRACE("PIX integrated [17] and static [20]");
        TNFe nfe;
        TLinhaDados pix = pag(0, "100", "", "17");
        pix.define(QStringLiteral("PIX_COD_AUTORIZACAO"), QStringLiteral("E123"));
        pix.define(QStringLiteral("ADMINISTRADORA"), QStringLiteral("BANCO PIX"));
        PreenchePagamentos(nfe, {pix}, base);
        EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpPagamentoInstantaneo);
        EXPECT_EQ(nfe.pag.Items(0).cAut, QStringLiteral("E123"));
        // The CNPJ written here is the issuer's, stripped of its punctuation.
        EXPECT_EQ(nfe.pag.Items(0).CNPJ, QStringLiteral("11222333000181"));
        // Exactly one message is expected since the start of the test, so a message newly emitted
        // by an earlier block would break this check. Its text must end with the name of the
        // administrator.
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_TRUE(hook->texts().front().endsWith(QStringLiteral("Cartão \"BANCO PIX\".")));
        TNFe estatico;
        TDadosPagamento antes = base;
        // The row is the same and only the date changes: on 31 March 2024 PIX is written as
        // static, on 5 March 2025 as integrated.
        antes.hoje = QDate(2024, 3, 31);
        PreenchePagamentos(estatico, {pix}, antes);
        EXPECT_EQ(estatico.pag.Items(0).tPag, TfscFormaPagamento::fpPagamentoInstantaneoEstatico);
    }
    {
        SCOPED_TRACE("pre-invoice [99]");
        TNFe nfe;
        TDadosPagamento d = base;
        d.preFatura = true;
        // A pre-invoice ignores the row's amount of 40 and states the full total of 100 in one
        // line, so there is no remainder line. The row's description is kept in xPag.
        PreenchePagamentos(nfe, {pag(5, "40", "Prazo")}, d);
        ASSERT_EQ(nfe.pag.Count(), 1);
        EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpOutro);
        EXPECT_EQ(nfe.pag.Items(0).xPag, QStringLiteral("Prazo"));
        EXPECT_EQ(nfe.pag.Items(0).vPag, Currency(100));
        EXPECT_EQ(nfe.pag.Items(0).indPag, TfscIndicadorPagamento::ipPrazo);
    }
    {
        SCOPED_TRACE("no payment rows, form 1");
        TNFe nfe;
        TDadosPagamento d = base;
        // Unlike form 5 above, form 1 without rows is not turned into a payment of the total; the
        // note is marked as having no payment.
        d.idFmaPgto = 1;
        PreenchePagamentos(nfe, {}, d);
        EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpSemPagamento);
    }
    {
        SCOPED_TRACE("adjustment or return: one [90] whatever the rows");
        TNFe nfe;
        TDadosPagamento d = base;
        d.semPagamento = true;
        d.troco = 20;
        d.preFatura = true;
        // semPagamento takes precedence over the rows, the change and the pre-invoice, all set
        // here at once. The return value and the change are zero too.
        EXPECT_EQ(PreenchePagamentos(nfe, {pag(1, "100", "Dinheiro"), pag(0, "30", "Cashback")}, d),
                  Currency());
        ASSERT_EQ(nfe.pag.Count(), 1);
        EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpSemPagamento);
        EXPECT_EQ(nfe.pag.Items(0).vPag, Currency());
        EXPECT_EQ(nfe.pag.vTroco, Currency());
    }
}

// The billing group is all or nothing: one instalment due before the issue date removes all the
// duplicates, not just the overdue one.
TEST(RegrasNFeVenda, CobrancaRetiradaPorParcelaVencida)
{
    // DT_VENCTO is stored as a date, which PreencheCobranca compares with the issue date.
    auto parcela = [](const char *doc, QDate venc, const char *valor) {
        TLinhaDados l = valores({{"VLR_CTAREC", valor}});
        l.define(QStringLiteral("DOCUMENTO"), QString::fromLatin1(doc));
        l.define(QStringLiteral("DT_VENCTO"), venc);
        return l;
    };
    const QDate emissao(2025, 3, 5);
    TNFe nfe;
    PreencheCobranca(nfe, {parcela("1/1", QDate(2025, 4, 5), "50"), parcela("1/2", QDate(2025, 5, 5), "50")},
                     emissao, true, {});
    ASSERT_EQ(nfe.Cobr.Dup.Count(), 2);
    // The duplicate gets a three-digit number, 002, and not the sale's own document text, 1/2.
    EXPECT_EQ(nfe.Cobr.Dup.Items(1).nDup, QStringLiteral("002"));
    // The net amount of the invoice is the sum of the instalments, 50 + 50 = 100.
    EXPECT_EQ(nfe.Cobr.Fat.vLiq, Currency(100));

    // A new note, so that the duplicates of the first call cannot be mistaken for a result of this
    // one. The first instalment fell due on 4 March, one day before the issue; the second, due in
    // May, is dropped with it.
    TNFe vencida;
    PreencheCobranca(vencida,
                     {parcela("1/1", QDate(2025, 3, 4), "50"), parcela("1/2", QDate(2025, 5, 5), "50")},
                     emissao, true, {});
    EXPECT_EQ(vencida.Cobr.Dup.Count(), 0);
}
