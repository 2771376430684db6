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

TEST(RegrasNFeVenda, DestinoDaOperacao)
{
    using D = TfscDestinoOperacao;
    struct Caso
    {
        const char *nome;
        TEntradaDestino e;
        D esperado;
        bool presencial;
    };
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
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool presencial = false;
        EXPECT_EQ(DestinoOperacao(c.e, &presencial), c.esperado);
        EXPECT_EQ(presencial, c.presencial);
    }
}

TEST(RegrasNFeVenda, IndicadorIEDestinatario)
{
    struct Caso
    {
        const char *cpfCnpj, *rgIe, *ufEmit, *ufDest;
        TfscindIEDest esperado;
        const char *ie;
    };
    using I = TfscindIEDest;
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

TEST(RegrasNFeVenda, ICMSPorCST)
{
    TContextoICMS ctx;
    ctx.taxaSTEmitente = 18;
    ctx.aliquotaSimples = dec("2.56");
    {
        SCOPED_TRACE("020 pRedBC");
        TDetCollectionItem det;
        TICMSTot tot;
        TLinhaDados l = valores(
            {{"VLR_BC_ICMS", "60"}, {"ALIQ_ICMS", "18"}, {"VLR_ICMS", "10.8"}, {"POR_BC_ICMS", "60"}});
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
        TContextoICMS final = ctx;
        final.consumidorFinal = true;
        TDetCollectionItem det;
        TICMSTot tot;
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
        TContextoICMS simples = ctx;
        simples.simples = true;
        TDetCollectionItem det;
        TICMSTot tot;
        TLinhaDados l;
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("000"));
        l.define(QStringLiteral("CSOSN"), QStringLiteral("102"));
        ASSERT_TRUE(PreencheICMSItem(det, l, simples, tot));
        EXPECT_EQ(det.Imposto.ICMS.CSOSN, TfscCSOSNIcms::csosn102);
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
        TLinhaDados l = valores({{"VLR_TOTAL", "100"}, {"VLR_DESC", "10"}});
        l.define(QStringLiteral("CSOSN"), QStringLiteral("101"));
        ASSERT_TRUE(PreencheICMSItem(det, l, simples, tot));
        EXPECT_EQ(det.Imposto.ICMS.pCredSN, dec("2.56"));
        EXPECT_EQ(det.Imposto.ICMS.vCredICMSSN, dec("2.30"));
    }
}

TEST(RegrasNFeVenda, ICMSMonofasicoDosCombustiveis)
{
    TContextoICMS ctx;
    struct Caso
    {
        const char *nome;
        const char *cst;
        TLinhaDados combustivel;
        TLinhaDados item;
        bool simples;
        std::function<void(const TICMS &, const TICMSTot &, const QString &)> confere;
    };
    const TLinhaDados diesel = valores({{"QTD_TRIBUTADA_BC_ICMS", "100"},
                                        {"ADREM", "1.0635"},
                                        {"QTD_TRIB_RET", "1"},
                                        {"ADREMRET", "1.4567"},
                                        {"PDIF", "25"},
                                        {"PER_RED_ADREM", "10"}});
    TLinhaDados fixa = diesel;
    fixa.define(QStringLiteral("ALIQUOTA_FIXA"), 1);
    const TLinhaDados cem = valores({{"QTD_ITEM", "100"}});
    const QList<Caso> casos = {
        {"61 retained", "561", diesel, cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &texto) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst61);
             EXPECT_EQ(i.orig, TfscOrigemMercadoria::oeNacionalConteudoImportacaoInferiorIgual40);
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
             EXPECT_EQ(texto,
                       QStringLiteral("\rINFORMAÇÕES COMPLEMENTARES: ICMS monofásico próprio: BC 100,00 "
                                      "(em litros), Alíquota: R$ 1,06, ICMS mono: R$ 106,35"));
         }},
        {"15 own and withheld", "015", diesel, cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &texto) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst15);
             EXPECT_EQ(i.vICMSMonoReten, dec("1.4567"));
             EXPECT_EQ(i.pRedAdRem, Currency(10));
             EXPECT_EQ(t.vICMSMonoReten, dec("1.4567"));
             EXPECT_TRUE(
                 texto.endsWith(QStringLiteral(", ICMS monofásico sujeito a retenção: BC 1,00 (em litros), "
                                               "Alíquota: R$ 1,46, ICMS mono: R$ 1,46")))
                 << qPrintable(texto);
         }},
        {"53 deferral", "053", diesel, cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst53);
             EXPECT_EQ(i.vICMSMonoOp, dec("106.35"));
             EXPECT_EQ(i.vICMSMonoDif, dec("26.5875"));
             EXPECT_EQ(i.vICMSMono, dec("79.7625"));
             EXPECT_EQ(t.vICMSMono, dec("79.7625"));
         }},
        {"61 without a fuel row: zeros", "061", TLinhaDados(), cem, false,
         [](const TICMS &i, const TICMSTot &t, const QString &) {
             EXPECT_EQ(i.CST, TfscCSTIcms::cst61);
             EXPECT_EQ(i.vICMSMonoRet, Currency());
             EXPECT_EQ(t.qBCMonoRet, Currency());
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TContextoICMS c = ctx;
        c.simples = caso.simples;
        c.combustivel = &caso.combustivel;
        TDetCollectionItem det;
        TICMSTot tot;
        TLinhaDados l = caso.item;
        l.define(QStringLiteral("CST_ICMS"), QString::fromLatin1(caso.cst));
        l.define(QStringLiteral("CSOSN"), QStringLiteral("102"));
        ASSERT_TRUE(PreencheICMSItem(det, l, c, tot));
        caso.confere(det.Imposto.ICMS, tot, det.infAdProd);
    }
    {
        SCOPED_TRACE("two Simples 02 items add up");
        TContextoICMS c = ctx;
        c.simples = true;
        TICMSTot tot;
        for (const char *adrem : {"0.1", "0.2"}) {
            const TLinhaDados comb = valores({{"QTD_TRIBUTADA_BC_ICMS", "100"}, {"ADREM", adrem}});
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
        TLinhaDados l;
        l.define(QStringLiteral("CST_ICMS"), QStringLiteral("061"));
        EXPECT_FALSE(PreencheICMSItem(det, l, c, tot));
    }
}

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
        TLinhaDados l = valores({{"VLR_UNID_IPI", "0.35"}, {"VLR_IPI", "0.70"}, {"QTD_ITEM", "2"}});
        l.define(QStringLiteral("CST_IPI"), QStringLiteral("99"));
        QString erro;
        ASSERT_TRUE(PreencheIPIPISCOFINSItem(det, l, erro));
        EXPECT_EQ(det.Imposto.IPI.qUnid, Currency(2));
        EXPECT_EQ(det.Imposto.IPI.vUnid, dec("0.35"));
        EXPECT_EQ(det.Imposto.IPI.vBC, Currency());
    }
}

TEST(RegrasNFeVenda, Pagamentos)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TDadosPagamento base;
    base.totalNF = 100;
    base.hoje = QDate(2025, 3, 5);
    base.homologacao = false;
    base.cnpjEmitente = QStringLiteral("11.222.333/0001-81");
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
        EXPECT_EQ(nfe.pag.Items(0).vPag, Currency(120));
        EXPECT_EQ(nfe.pag.vTroco, Currency(20));
    }
    {
        SCOPED_TRACE("[90] remainder");
        TNFe nfe;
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
        EXPECT_EQ(nfe.pag.Items(0).CNPJ, QStringLiteral("11222333000181"));
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_TRUE(hook->texts().front().endsWith(QStringLiteral("Cartão \"BANCO PIX\".")));
        TNFe estatico;
        TDadosPagamento antes = base;
        antes.hoje = QDate(2024, 3, 31);
        PreenchePagamentos(estatico, {pix}, antes);
        EXPECT_EQ(estatico.pag.Items(0).tPag, TfscFormaPagamento::fpPagamentoInstantaneoEstatico);
    }
    {
        SCOPED_TRACE("pre-invoice [99]");
        TNFe nfe;
        TDadosPagamento d = base;
        d.preFatura = true;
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
        d.idFmaPgto = 1;
        PreenchePagamentos(nfe, {}, d);
        EXPECT_EQ(nfe.pag.Items(0).tPag, TfscFormaPagamento::fpSemPagamento);
    }
}

TEST(RegrasNFeVenda, CobrancaRetiradaPorParcelaVencida)
{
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
    EXPECT_EQ(nfe.Cobr.Dup.Items(1).nDup, QStringLiteral("002"));
    EXPECT_EQ(nfe.Cobr.Fat.vLiq, Currency(100));

    TNFe vencida;
    PreencheCobranca(vencida,
                     {parcela("1/1", QDate(2025, 3, 4), "50"), parcela("1/2", QDate(2025, 5, 5), "50")},
                     emissao, true, {});
    EXPECT_EQ(vencida.Cobr.Dup.Count(), 0);
}
