/*
 * Treats the NF-e document tree as a plain value and pins down what code that uses it may rely on.
 * One builder fills a document across its groups and nested lists; the copy test makes copies of
 * it in three ways, then edits copies and compares. The other tests start from empty objects and
 * cover defaults, list indexing and stable addresses, fuel texts and decimal precision. No state
 * is shared between the tests, so their order does not matter.
 */
#include "fiscal/nfe/model/nfe_document_tree.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tavil::fiscal {
namespace {

Currency c(double v)
{
    return Currency::fromDouble(v);
}

// A document with something in every kind of group and list.
std::unique_ptr<TNFe> documentoCompleto()
{
    // Held by pointer, so that the copy test can destroy the source with reset() while its copies
    // live on.
    auto nfe = std::make_unique<TNFe>();
    nfe->infNFe.ID = "NFe35240112345678000195550010000001231000001234";
    nfe->infNFe.Versao = 4.0;
    nfe->Ide.cUF = 35;
    nfe->Ide.nNF = 123;
    nfe->Ide.modelo = 55;
    nfe->Ide.dEmi = TDateTime(45300.5);
    nfe->Ide.finNFe = TfscFinalidadeNFe::fnDevolucao;
    auto &ref = nfe->Ide.NFref.New();
    ref.refNFe = "35240112345678000195550010000001001000001000";
    ref.RefNF.CNPJ = "12345678000195";
    ref.RefECF.modelo = TfscECFModRef::ECFModRef2D;
    nfe->Ide.NFref.New().RefNFP.IE = "123456";
    nfe->Emit.CNPJCPF = "12345678000195";
    nfe->Emit.EnderEmit.UF = "SP";
    nfe->Dest.xNome = "Cliente";
    nfe->Dest.indIEDest = TfscindIEDest::inNaoContribuinte;
    nfe->Avulsa.vDAR = c(10.5);
    nfe->Retirada.xLgr = "Rua A";
    nfe->Entrega.cMun = 3550308;
    nfe->autXML.New().CNPJCPF = "11122233344";

    auto &det = nfe->Det.New();
    det.Prod.nItem = 1;
    det.Prod.xProd = "Produto";
    det.Prod.qCom = c(2.5);
    // A double with ten decimals, which the four places of Currency could not hold; the copy test
    // reads it back exactly.
    det.Prod.vUnCom = 1.2345678901;
    det.Prod.vProd = c(3.09);
    auto &di = det.Prod.DI.New();
    di.nDi = "DI1";
    di.adi.New().nAdicao = 1;
    det.Prod.Rastro.New().nLote = "L1";
    det.Prod.med.New().cProdANVISA = "ISENTO";
    det.Prod.arma.New().tpArma = TfscTipoArma::taUsoRestrito;
    det.Prod.NVE.New().NVE = "AA0001";
    det.Prod.detExport.New().qExport = c(1);
    det.Prod.CredPresumido.New().pCredPresumido = c(1.5);
    det.Prod.comb.cProdANP = 210203001;
    det.Prod.comb.origComb.New().pOrig = c(100);
    det.Prod.comb.encerrante.vEncFin = c(1000.123);
    det.Prod.veicProd.chassi = "9BW";
    det.Imposto.ICMS.CST = TfscCSTIcms::cst10;
    det.Imposto.ICMS.vICMS = c(0.18);
    det.Imposto.PIS.CST = TfscCstPis::pis99;
    det.Imposto.COFINSST.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTCompoe;
    det.Imposto.ICMSUFDest.vICMSUFDest = c(2);
    // The second item has nothing but its number, so its nested lists are empty and a change can
    // add the first entry to one.
    nfe->Det.New().Prod.nItem = 2;

    nfe->Total.ICMSTot.vNF = c(3.09);
    nfe->Total.ISSQNtot.cRegTrib = TfscRegTribISSQN::RTISSMEI;
    nfe->Transp.modFrete = TfscModalidadeFrete::mfSemFrete;
    auto &vol = nfe->Transp.Vol.New();
    vol.qVol = 2;
    vol.Lacres.New().nLacre = "X1";
    vol.Lacres.New().nLacre = "X2";
    nfe->Transp.Reboque.New().placa = "ABC1D23";
    nfe->Cobr.Fat.nFat = "123";
    nfe->Cobr.Dup.New().vDup = c(3.09);
    nfe->pag.vTroco = c(5);
    // The payment group is itself the list: vTroco sits on the collection and New() adds entries
    // to the same object. Copying must carry both.
    auto &pag = nfe->pag.New();
    pag.tPag = TfscFormaPagamento::fpCartaoCredito;
    pag.tBand = TfscBandeiraCartao::bcElo;
    pag.vPag = c(3.09);
    nfe->pag.New().tPag = TfscFormaPagamento::fpDinheiro;
    nfe->infIntermed.CNPJ = "99999999000191";
    nfe->InfAdic.obsCont.New().xTexto = "obs";
    nfe->InfAdic.obsFisco.New().xCampo = "campo";
    nfe->InfAdic.procRef.New().tpAto = TtpAto::taConvenioICMS;
    nfe->exporta.UFSaidaPais = "SP";
    nfe->compra.xPed = "P1";
    nfe->cana.fordia.New().qtde = 1.0000000001;
    nfe->cana.deduc.New().vDed = c(1);
    nfe->Signature.DigestValue = "digest";
    nfe->Signature.X509Certificate = "cert";
    nfe->procNFe.nProt = "135240000000001";
    nfe->procNFe.cStat = 100;
    nfe->procNFe.dhRecbto = TDateTime(45300.75);
    nfe->infNFeSupl.qrCode = "qr";
    nfe->infRespTec.idCSRT = 1;
    return nfe;
}

TEST(NFeDocumentTree, NewTreeDefaults)
{
    const TNFe nfe;
    // The issuer and recipient addresses start in Brazil (1058), while the pickup place starts at
    // 0, so code that fills Retirada has to set the country itself.
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(nfe.Retirada.cPais, 0);
    EXPECT_EQ(nfe.Emit.CRT, TfscCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.infNFe.Versao, 0.0);
    EXPECT_TRUE(nfe.Ide.dEmi.isZero());
    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_TRUE(nfe.pag.vTroco.isZero());
    EXPECT_EQ(nfe.autXML.Count(), 0);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 0);

    TNFe outra;
    TDetCollectionItem &det = outra.Det.New();
    EXPECT_EQ(det.Prod.indEscala, TfscIndEscala::ieNenhum);
    EXPECT_EQ(det.Imposto.ICMS.indDeduzDeson, TIndicadorEx::tieNenhum);
    EXPECT_EQ(det.Imposto.ICMS.CSOSN, TfscCSOSNIcms::csosnVazio);
    // Counts cannot be negative, so a sum of 0 proves that all three lists are empty.
    EXPECT_EQ(det.Prod.DI.Count() + det.Prod.med.Count() + det.Prod.Rastro.Count(), 0);
    TpagCollectionItem &pag = outra.pag.New();
    EXPECT_EQ(pag.indPag, TfscIndicadorPagamento::ipNenhum);
    EXPECT_EQ(int(pag.tBand), 255);
    EXPECT_TRUE(pag.vPag.isZero());
}

TEST(NFeDocumentTree, CopyIsEqualAndIndependent)
{
    auto original = documentoCompleto();
    const TNFe referencia(*original); // untouched copy to compare the original against

    // Each way of copying gives an equal tree.
    TNFe porConstrutor(*original);
    // Declared first and assigned on the next line, because an initializer with = would call the
    // copy constructor again and leave operator= untested.
    TNFe porAtribuicao;
    porAtribuicao = *original;
    TNFe porAssign;
    porAssign.Det.New(); // replaced, not kept
    porAssign.Assign(*original);
    // The list holds pointers, since an initializer list of trees would copy them once more and
    // the checks would then look at those extra copies.
    for (const TNFe *copia : {&porConstrutor, &porAtribuicao, &porAssign}) {
        EXPECT_TRUE(*copia == *original);
        EXPECT_EQ(copia->Det.Count(), 2);
        EXPECT_EQ(copia->pag.Count(), 2);
        EXPECT_EQ(copia->pag.vTroco, c(5));
        EXPECT_EQ(copia->Ide.NFref.Count(), 2);
        EXPECT_EQ(copia->autXML.Count(), 1);
        EXPECT_EQ(copia->Transp.Vol.Items(0).Lacres.Count(), 2);
        EXPECT_EQ(copia->Signature.DigestValue, "digest");
        EXPECT_EQ(copia->procNFe.cStat, 100);
        EXPECT_EQ(copia->Det.Items(0).Prod.vUnCom, 1.2345678901);
    }

    // Changes to a copy, at every depth, leave the original untouched.
    const std::vector<std::function<void(TNFe &)>> mudancas = {
        [](TNFe &n) { n.Ide.NFref.Items(0).RefNF.CNPJ = "x"; },
        [](TNFe &n) { n.Ide.NFref.Clear(); },
        [](TNFe &n) { n.Det.Items(0).Prod.DI.Items(0).adi.Items(0).nAdicao = 9; },
        [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.vICMS = c(1); },
        [](TNFe &n) { n.Det.Items(0).Prod.comb.origComb.New(); },
        [](TNFe &n) { n.Det.Items(1).Prod.CredPresumido.New().vCredPresumido = c(1); },
        [](TNFe &n) { n.Transp.Vol.Items(0).Lacres.Items(1).nLacre = "Y"; },
        [](TNFe &n) { n.pag.Items(0).tBand = TfscBandeiraCartao::bcVisa; },
        [](TNFe &n) { n.pag.vTroco = c(0); },
        [](TNFe &n) { n.pag.SetItems(0, TpagCollectionItem()); },
        [](TNFe &n) { n.InfAdic.procRef.Items(0).tpAto = TtpAto::taNenhum; },
        [](TNFe &n) { n.cana.fordia.Items(0).qtde = 2; },
        [](TNFe &n) { n.Signature.DigestValue.clear(); },
        [](TNFe &n) { n.procNFe.nProt = "1"; },
        [](TNFe &n) { n.infNFeSupl.urlChave = "url"; },
        [](TNFe &n) { n.infRespTec.hashCSRT = "h"; },
        [](TNFe &n) { n.Ide.dEmi = TDateTime(1); },
        [](TNFe &n) { n.autXML.Items(0).CNPJCPF = "0"; },
        [](TNFe &n) { n.Det.Clear(); },
    };
    // A fresh copy per change keeps one change from hiding another. The index in the message is
    // the position in mudancas, counted from 0: 2 is the nAdicao change.
    for (std::size_t i = 0; i < mudancas.size(); ++i) {
        TNFe copia(*original);
        mudancas[i](copia);
        // Both checks are needed. If copies shared a list, a change would reach the original and
        // referencia alike and the second check would still pass, but copia would then equal the
        // original and the first would fail.
        EXPECT_FALSE(copia == *original) << "change " << i << " not seen by the comparison";
        EXPECT_TRUE(*original == referencia) << "change " << i << " reached the original";
    }

    // Freeing the source leaves the copy intact.
    TNFe sobrevivente(*original);
    // Destroys the source tree. A plain pointer from sobrevivente into it would now dangle, which
    // the comparison and the nested read below are there to bring out.
    original.reset();
    EXPECT_TRUE(sobrevivente == referencia);
    EXPECT_EQ(sobrevivente.Transp.Vol.Items(0).Lacres.Items(1).nLacre, "X2");
}

TEST(NFeDocumentTree, ListBehaviour)
{
    TNFe nfe;
    // This reference is kept across 49 more additions. Code may hold a reference from New() while
    // the list grows, and the address check below fails if growth moves the items.
    TDetCollectionItem &primeiro = nfe.Det.New();
    primeiro.Prod.nItem = 1;
    for (int i = 2; i <= 50; ++i)
        nfe.Det.Add().Prod.nItem = i; // growing keeps earlier items where they were
    EXPECT_EQ(&primeiro, &nfe.Det.Items(0));
    EXPECT_EQ(nfe.Det.Count(), 50);
    int soma = 0;
    for (const TDetCollectionItem &det : nfe.Det)
        soma += det.Prod.nItem;
    // 1 + 2 + ... + 50 is 1275, so an item skipped or visited twice by the iteration changes the
    // sum.
    EXPECT_EQ(soma, 50 * 51 / 2);

    // With 50 items the valid positions are 0 to 49. Both ends are tested, and SetItems follows
    // the same limit instead of growing the list.
    EXPECT_THROW(nfe.Det.Items(50), std::out_of_range);
    EXPECT_THROW(nfe.Det.Items(-1), std::out_of_range);
    EXPECT_THROW(nfe.Det.SetItems(50, TDetCollectionItem()), std::out_of_range);

    nfe.Det.Clear();
    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_THROW(nfe.Det.Items(0), std::out_of_range);

    // The payment list's Assign copies the change and then the items.
    TpagCollection origem;
    origem.vTroco = c(5);
    origem.New().vPag = c(10);
    origem.New().tPag = TfscFormaPagamento::fpOutro;
    TpagCollection destino;
    destino.Assign(origem);
    EXPECT_EQ(destino.vTroco, c(5));
    // ASSERT rather than EXPECT: with too few items the Items(0) calls below would throw and bury
    // the real failure.
    ASSERT_EQ(destino.Count(), 2);
    EXPECT_TRUE(destino.Items(0) == origem.Items(0));
    // Equal content at a different address shows that Assign made new items instead of sharing
    // them.
    EXPECT_NE(&destino.Items(0), &origem.Items(0));
}

TEST(NFeDocumentTree, FuelDescriptionAndPrecision)
{
    TveicProd veic;
    // A single digit finds the two-digit entry, so "2" and "02" give the same text. Codes without
    // a description come back as they were given: "0" stays "0" and is not padded.
    const std::pair<const char *, const char *> casos[] = {{"2", "02 - GASOLINA"},
                                                           {"02", "02 - GASOLINA"},
                                                           {"18", "18 - GASOLINA/ELETRICO"},
                                                           {"AB", "AB"},
                                                           {"0", "0"},
                                                           {"19", "19"}};
    for (const auto &[tpComb, descricao] : casos) {
        veic.tpComb = tpComb;
        EXPECT_EQ(veic.GetCombDescricao(), descricao) << tpComb;
    }

    // Decimal fields keep four places; the unit values keep the layout's ten.
    TProd prod;
    prod.qCom = Currency::fromDouble(1.23456);
    // 1.23456 times 10000 is 12345.6, which rounds to 12346; cutting off the extra digits would
    // give 12345.
    EXPECT_EQ(prod.qCom.raw(), 12346);
    prod.vUnCom = 0.1234567891;
    EXPECT_DOUBLE_EQ(prod.vUnCom, 0.1234567891);
}

} // namespace
} // namespace tavil::fiscal
