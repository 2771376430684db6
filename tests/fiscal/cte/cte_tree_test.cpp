// The document tree: the values of a new tree, money kept to four places, owned children and
// collections.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fiscal/cte/model/cte_tree.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using tavil::platform::Currency;

// Pins the defaults that reading and writing rely on: a field that a document leaves out keeps the
// value listed here, so changing a default changes what such a document means.
TEST(ArvoreCTe, UmaArvoreNovaTemOsValoresIniciais)
{
    TCTe cte;
    EXPECT_EQ(cte.ide.indGlobalizado, TIndicador::tiNao);
    EXPECT_EQ(cte.ide.tpAmb, TfscTipoAmbiente::taProducao);
    EXPECT_EQ(cte.ide.tpCTe, TpcteTipoCTe::tcNormal);
    EXPECT_EQ(cte.ide.modal, TpcteModal::mdRodoviario);
    EXPECT_EQ(cte.ide.retira, TpcteRetira::rtSim);
    EXPECT_EQ(cte.ide.toma03.Toma, TpcteTomador::tmRemetente);
    EXPECT_TRUE(cte.ide.toma4.xNome.isEmpty());
    EXPECT_EQ(cte.emit.CRT, TCRT::crtNenhum);
    EXPECT_EQ(cte.imp.ICMS.SituTrib, TfscCSTIcms::cst00);
    EXPECT_EQ(cte.infCTe.versao, 0);
    EXPECT_EQ(cte.ide.cCT, 0);
    // An unset date is the number 0, not a null, so code that tests for "no date" compares with
    // that value.
    EXPECT_EQ(cte.ide.dhEmi.value(), 0);
    EXPECT_EQ(cte.vPrest.vTPrest, Currency());
    // The normal-CT-e group and its modals.
    const TInfCTeNorm &n = cte.infCTeNorm;
    EXPECT_EQ(n.infCteSub.indAlteraToma, TIndicador::tiNao);
    // Reaches three levels down, to check that nested groups are initialised as well and not just
    // the outer one.
    EXPECT_EQ(n.infCteSub.tomaICMS.refNF.serie, 0);
    EXPECT_EQ(n.rodo.lota, TpcteLotacao::ltNao);
    EXPECT_EQ(n.aquav.direc, TpcteDirecao::drNorte);
    EXPECT_EQ(n.aquav.tpNav, TTipoNavegacao::tnInterior);
    EXPECT_EQ(n.ferrov.tpTraf, TpcteTipoTrafego::ttProprio);
    EXPECT_EQ(n.rodoOS.infFretamento.tpFretamento, TtpFretamento::tfNenhum);
    // Every collection empty.
    EXPECT_EQ(n.infDoc.infNF.Count() + n.infDoc.infNFe.Count() + n.infDoc.infOutros.Count(), 0);
    // The counts are summed, and since none can be negative a sum of 0 means that each is 0. A
    // failure does not tell which collection had items.
    EXPECT_EQ(cte.ide.infPercurso.Count() + cte.Compl.ObsCont.Count() + cte.Compl.ObsFisco.Count() +
                  cte.vPrest.Comp.Count() + cte.infCteComp10.Count() + cte.autXML.Count() +
                  cte.detGTV.infEspecie.Count() + cte.detGTV.infVeiculo.Count() + n.seg.Count() +
                  n.peri.Count() + n.rodo.veic.Count() + n.aquav.detCont.Count() + n.ferrov.ferroEnv.Count(),
              0);
    EXPECT_EQ(cte.procCTe.cStat, 0);
    EXPECT_TRUE(cte.signature.DigestValue.isEmpty());
}

TEST(ArvoreCTe, DinheiroComQuatroCasas)
{
    TCTe cte;
    cte.vPrest.vTPrest = Currency::fromDouble(1.23456);
    // The fifth place is rounded, not cut: 1.23456 becomes 12346 ten-thousandths, where cutting
    // would give 12345.
    EXPECT_EQ(cte.vPrest.vTPrest.raw(), 12346);
    cte.vPrest.vRec = Currency::fromDouble(0.125);
    EXPECT_EQ(cte.vPrest.vRec.raw(), 1250);
}

// An item made by New has its own empty child collections, at any depth used here.
TEST(ArvoreCTe, NewDasColecoesAninhadasDaFilhosProprios)
{
    TCTe cte;
    TInfNFCollectionItem &nf = cte.infCTeNorm.infDoc.infNF.New();
    EXPECT_EQ(nf.infUnidTransp.Count(), 0);
    EXPECT_EQ(nf.infUnidCarga.Count(), 0);
    TinfUnidTranspCollectionItem &u = nf.infUnidTransp.New();
    EXPECT_EQ(u.lacUnidTransp.Count(), 0);
    EXPECT_EQ(u.infUnidCarga.Count(), 0);
    // New returns a reference to the stored item, so calls can be chained. Reading the seal back
    // from the root proves that the chain changed the tree and not a copy.
    u.infUnidCarga.New().lacUnidCarga.New().nLacre = QStringLiteral("L1");
    EXPECT_EQ(cte.infCTeNorm.infDoc.infNF.Items(0)
                  .infUnidTransp.Items(0)
                  .infUnidCarga.Items(0)
                  .lacUnidCarga.Count(),
              1);

    TVeicCollectionItem &v = cte.infCTeNorm.rodo.veic.New();
    EXPECT_TRUE(v.Prop.CNPJCPF.isEmpty());
    EXPECT_EQ(v.Prop.tpProp, TpcteProp::tpTACAgregado);

    // Add gives back a new stored item just as New does.
    TdetContCollectionItem &c = cte.infCTeNorm.aquav.detCont.Add();
    EXPECT_EQ(c.Lacre.Count(), 0);
    EXPECT_EQ(c.infDoc.infNF.Count() + c.infDoc.infNFe.Count(), 0);

    // A peri quantity is text, held as written.
    TPeriCollectionItem &p = cte.infCTeNorm.peri.New();
    p.qTotProd = QStringLiteral("10,5 KG");
    EXPECT_EQ(cte.infCTeNorm.peri.Items(0).qTotProd, QStringLiteral("10,5 KG"));
}

// Removing items must take their whole subtree along, both for Clear and for a single Delete.
TEST(ArvoreCTe, LimparEApagarLevamOsFilhos)
{
    TCTe cte;
    TInfNFeCollection &notas = cte.infCTeNorm.infDoc.infNFe;
    for (int i = 0; i < 3; ++i) {
        TInfNFeCollectionItem &nfe = notas.New();
        TinfUnidTranspCollectionItem &u = nfe.infUnidTransp.New();
        u.lacUnidTransp.New().nLacre = QStringLiteral("L");
        u.infUnidCarga.New().lacUnidCarga.New();
        nfe.infUnidCarga.New();
    }
    notas.Clear();
    EXPECT_EQ(notas.Count(), 0);
    // A new item after clearing starts empty: nothing of the old units is left in it.
    TInfNFeCollectionItem &nova = notas.New();
    EXPECT_EQ(nova.infUnidTransp.Count(), 0);
    EXPECT_EQ(nova.infUnidCarga.Count(), 0);

    TVeicCollection &veiculos = cte.infCTeNorm.rodo.veic;
    veiculos.New().Prop.xNome = QStringLiteral("PRIMEIRO");
    veiculos.New().Prop.xNome = QStringLiteral("SEGUNDO");
    // The items after the deleted one move down: SEGUNDO goes from index 1 to index 0, and its
    // owned Prop goes with it.
    veiculos.Delete(0);
    ASSERT_EQ(veiculos.Count(), 1);
    EXPECT_EQ(veiculos.Items(0).Prop.xNome, QStringLiteral("SEGUNDO"));
}

// Access is checked at both ends. Index 0 throws while the collection is empty and is valid after
// the first New; a negative index throws even when there are items.
TEST(ArvoreCTe, IndiceForaDaColecaoLevantaErro)
{
    TCTe cte;
    EXPECT_THROW(cte.autXML.Items(0), std::out_of_range);
    cte.autXML.New();
    EXPECT_THROW(cte.autXML.Items(-1), std::out_of_range);
    EXPECT_NO_THROW(cte.autXML.Items(0));
}
