// The reader against each hand-written document of layout 4.00: the key fields of every model and
// modal, read as the document gives them.
#include <gtest/gtest.h>

#include <memory>

#include <QDate>
#include <QTime>

#include "cte_documentos.h"
#include "fiscal/cte/xml/cte_reader.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_docs;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// Reads one document into a new tree and hands the tree over to the caller. A failed read is
// reported with EXPECT, so the tree still comes back and the caller's own comparisons run on
// whatever was filled. Pass versao to get the layout the reader recognised as well; a null pointer
// means it is not wanted.
std::unique_ptr<TCTe> lido(const QString &xml, TVersaoCTe *versao = nullptr)
{
    // The reader is built on the tree it fills, so the tree has to exist first. It lives on the
    // heap because it outlasts the reader, which ends with this function.
    auto cte = std::make_unique<TCTe>();
    TCTeR leitor(*cte);
    leitor.Leitor().setArquivo(xml);
    EXPECT_TRUE(leitor.LerXml());
    // The recognised layout is asked for after LerXml, once the text has been read.
    if (versao)
        *versao = leitor.VersaoDF();
    return cte;
}

// Expected amounts go through the same rounding to four places as the tree's money, so the
// comparison is exact on the scaled integer: 1234.56 becomes 12345600 on both sides, with no
// tolerance for binary fractions.
Currency dinheiro(double valor)
{
    return Currency::fromDouble(valor);
}

} // namespace

// One table row per document, all checked by the same loop. A new sample needs a row here, and a
// column is worth adding only for a field whose value differs between samples.
TEST(LeitorCTe, CamposChaveDeCadaDocumento)
{
    const struct
    {
        const char *nome;
        // A pointer to the function that gives the text, so each document is made when its row
        // runs.
        QString (*documento)();
        // The bare key. The checks put "CTe" before it for the Id and "#CTe" for the signature's
        // reference.
        QString chave;
        int modelo;
        TpcteModal modal;
        TpcteTipoCTe tpCTe;
        double vTPrest;
        int cStat; // 0: bare document
    } casos[] = {
        {"rodoviario", RodoviarioEmCteProc, kChaveRodo, 57, TpcteModal::mdRodoviario, TpcteTipoCTe::tcNormal,
         1234.56, 100},
        {"CT-e OS", CTeOSPassageiros, kChaveOS, 67, TpcteModal::mdRodoviario, TpcteTipoCTe::tcNormal, 3500.00,
         0},
        {"GTV-e", GTVe, kChaveGTVe, 64, TpcteModal::mdRodoviario, TpcteTipoCTe::tcGTVe, 0, 0},
        {"aereo", AereoPerigoso, kChaveRodo, 57, TpcteModal::mdAereo, TpcteTipoCTe::tcNormal, 1234.56, 0},
        {"aquaviario", AquaviarioConteineres, kChaveRodo, 57, TpcteModal::mdAquaviario,
         TpcteTipoCTe::tcNormal, 1234.56, 0},
        {"ferroviario", FerroviarioTrafegoMutuo, kChaveRodo, 57, TpcteModal::mdFerroviario,
         TpcteTipoCTe::tcNormal, 1234.56, 0},
        {"dutoviario", Dutoviario, kChaveRodo, 57, TpcteModal::mdDutoviario, TpcteTipoCTe::tcNormal, 1234.56,
         0},
        {"multimodal", Multimodal, kChaveRodo, 57, TpcteModal::mdMultimodal, TpcteTipoCTe::tcNormal, 1234.56,
         0},
        {"complemento", Complemento, kChaveRodo, 57, TpcteModal::mdRodoviario, TpcteTipoCTe::tcComplemento,
         1234.56, 0},
        {"substituto", Substituto, kChaveRodo, 57, TpcteModal::mdRodoviario, TpcteTipoCTe::tcSubstituto,
         1234.56, 0},
    };
    for (const auto &c : casos) {
        // The expectations below are shared by the rows, so this trace is what tells which
        // document failed.
        SCOPED_TRACE(c.nome);
        // Starts at a layout that is not the expected one; ve400 further down can then come only
        // from the reader.
        TVersaoCTe versao = TVersaoCTe::ve200;
        const auto cte = lido(c.documento(), &versao);
        EXPECT_EQ(cte->infCTe.Id, QStringLiteral("CTe") + c.chave);
        // The same layout is held twice: as a number in the tree and as an enum value in the
        // reader.
        EXPECT_EQ(cte->infCTe.versao, 4);
        EXPECT_EQ(versao, TVersaoCTe::ve400);
        EXPECT_EQ(cte->ide.modelo, c.modelo);
        EXPECT_EQ(cte->ide.modal, c.modal);
        EXPECT_EQ(cte->ide.tpCTe, c.tpCTe);
        // A new tree starts with taProducao, so this value must have come from the document. The
        // environment, the issuer and the digest are the same in each sample and therefore are not
        // columns of the table.
        EXPECT_EQ(cte->ide.tpAmb, TfscTipoAmbiente::taHomologacao);
        EXPECT_EQ(cte->emit.CNPJ, QStringLiteral("11222333000181"));
        EXPECT_EQ(cte->emit.xNome, QStringLiteral("TRANSPORTADORA RAPIDA LTDA"));
        EXPECT_EQ(cte->vPrest.vTPrest, dinheiro(c.vTPrest));
        // The row with 100 is the document wrapped together with its protocol. The others have no
        // protocol, and the field keeps the 0 of a new tree.
        EXPECT_EQ(cte->procCTe.cStat, c.cStat);
        EXPECT_EQ(cte->signature.URI, QStringLiteral("#CTe") + c.chave);
        EXPECT_EQ(cte->signature.DigestValue, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    }
}

// Walks the fullest sample group by group, nested collections included, and ends with the protocol
// that surrounds the document.
TEST(LeitorCTe, RodoviarioEmCteProcInteiro)
{
    const auto cte = lido(RodoviarioEmCteProc());
    const TIde &ide = cte->ide;
    EXPECT_EQ(ide.cCT, 1234);
    EXPECT_EQ(ide.nCT, 123);
    EXPECT_EQ(ide.CFOP, 6353);
    // Holds the clock time without an offset. The writer tests turn this same 10:20:30 into -03:00
    // or -04:00, depending on the state.
    EXPECT_EQ(ide.dhEmi, TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    // A new tree has rtSim here and tmRemetente as the taker, so rtNao and tmDestinatario show
    // that both fields were really read.
    EXPECT_EQ(ide.retira, TpcteRetira::rtNao);
    EXPECT_EQ(ide.indIEToma, TfscindIEDest::inContribuinte);
    EXPECT_EQ(ide.toma03.Toma, TpcteTomador::tmDestinatario);
    EXPECT_EQ(ide.cMunFim, 3304557);

    // The trailing underscore is needed: compl is a reserved word in C++, the alternative spelling
    // of the ~ operator.
    const TCompl &compl_ = cte->Compl;
    // The ampersand must arrive as the plain character and the accented letter must survive the
    // decoding.
    EXPECT_EQ(compl_.xObs, QStringLiteral("Carga frágil & seca"));
    // Counts are checked with ASSERT before an item is taken, because Items throws on an index
    // outside the collection. A wrong count then ends the test with a clear message in place of an
    // exception.
    ASSERT_EQ(compl_.fluxo.pass.Count(), 2);
    EXPECT_EQ(compl_.fluxo.pass.Items(1).xPass, QStringLiteral("RES"));
    // TipoData tells which delivery group the document had, while tpPer inside the group keeps the
    // kind written there. The two can differ, as here: the group is that of tdNaData and the kind
    // is tdAteData.
    EXPECT_EQ(compl_.Entrega.TipoData, TpcteTipoDataPeriodo::tdNaData);
    EXPECT_EQ(compl_.Entrega.comData.tpPer, TpcteTipoDataPeriodo::tdAteData);
    EXPECT_EQ(compl_.Entrega.comData.dProg, TDateTime::fromDate(QDate(2024, 3, 8)));
    // The time of day works the same way, on its own: TipoHora picks the group and noInter holds
    // the interval.
    EXPECT_EQ(compl_.Entrega.TipoHora, TpcteTipoHorarioIntervalo::thNoIntervalo);
    EXPECT_EQ(compl_.Entrega.noInter.hFim, TDateTime::fromTime(QTime(12, 30, 0)));
    ASSERT_EQ(compl_.ObsCont.Count(), 2);
    EXPECT_EQ(compl_.ObsCont.Items(0).xCampo, QStringLiteral("Pedido"));
    EXPECT_EQ(compl_.ObsCont.Items(1).xCampo, QStringLiteral("Rota")); // single quotes
    EXPECT_EQ(compl_.ObsCont.Items(1).xTexto, QStringLiteral("Dutra"));

    EXPECT_EQ(cte->emit.CRT, TCRT::crtRegimeNormal);
    // A CEP has eight digits and is kept as a number, so a leading zero is lost: 03001000 is held
    // as 3001000. The writer pads it back.
    EXPECT_EQ(cte->emit.enderEmit.CEP, 3001000);
    EXPECT_EQ(cte->rem.CNPJCPF, QStringLiteral("44555666000181"));
    EXPECT_EQ(cte->rem.enderReme.cPais, 1058);
    EXPECT_EQ(cte->rem.email, QStringLiteral("fiscal@pecas.com.br"));
    EXPECT_EQ(cte->dest.xNome, QStringLiteral("LOJA TAVIL COMERCIO LTDA"));
    EXPECT_EQ(cte->dest.enderDest.xCpl, QStringLiteral("LOJA 2"));
    ASSERT_EQ(cte->vPrest.Comp.Count(), 2);
    EXPECT_EQ(cte->vPrest.Comp.Items(1).vComp, dinheiro(234.56));
    EXPECT_EQ(cte->imp.ICMS.SituTrib, TfscCSTIcms::cst00);
    EXPECT_EQ(cte->imp.ICMS.ICMS00.vICMS, dinheiro(148.15));
    EXPECT_EQ(cte->imp.vTotTrib, dinheiro(200.00));

    const TInfCTeNorm &n = cte->infCTeNorm;
    EXPECT_EQ(n.infCarga.vCarga, dinheiro(25000));
    ASSERT_EQ(n.infCarga.infQ.Count(), 2);
    EXPECT_EQ(n.infCarga.infQ.Items(0).cUnid, TUnidMed::uKG);
    EXPECT_EQ(n.infCarga.infQ.Items(1).cUnid, TUnidMed::uUNIDADE);
    ASSERT_EQ(n.infDoc.infNFe.Count(), 2);
    const TInfNFeCollectionItem &nfe = n.infDoc.infNFe.Items(0);
    EXPECT_EQ(nfe.chave, kChaveNFe1);
    ASSERT_EQ(nfe.infUnidTransp.Count(), 1);
    const TinfUnidTranspCollectionItem &u = nfe.infUnidTransp.Items(0);
    EXPECT_EQ(u.tpUnidTransp, TfscUnidTransp::utRodoTracao);
    EXPECT_EQ(u.idUnidTransp, QStringLiteral("ABC1D23"));
    // Prorated quantities are doubles, unlike the money fields, so they are compared with the few
    // units of rounding that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(u.qtdRat, 10.12);
    ASSERT_EQ(u.lacUnidTransp.Count(), 1);
    ASSERT_EQ(u.infUnidCarga.Count(), 2);
    EXPECT_EQ(u.infUnidCarga.Items(1).tpUnidCarga, TfscUnidCarga::ucPallet);
    // The transport unit and the cargo units nested in it use the same field name. Three different
    // numbers, 10.12 outside and 1.5 and 2.5 inside, show that no level took the value of another.
    EXPECT_DOUBLE_EQ(u.infUnidCarga.Items(0).qtdRat, 1.5);
    EXPECT_DOUBLE_EQ(u.infUnidCarga.Items(1).qtdRat, 2.5);
    // Cargo units found inside a transport unit belong to that unit and must not turn up again in
    // the document's own list.
    EXPECT_EQ(nfe.infUnidCarga.Count(), 0);
    EXPECT_EQ(n.infDoc.infNFe.Items(1).PIN, QStringLiteral("123456"));
    EXPECT_EQ(n.rodo.RNTRC, QStringLiteral("12345678"));
    ASSERT_EQ(n.rodo.occ.Count(), 1);
    EXPECT_EQ(n.rodo.occ.Items(0).nOcc, 55);
    EXPECT_EQ(n.rodo.occ.Items(0).emiOcc.UF, QStringLiteral("SP"));
    EXPECT_EQ(n.cobr.fat.nFat, QStringLiteral("F-123"));
    ASSERT_EQ(n.cobr.dup.Count(), 1);
    EXPECT_EQ(n.cobr.dup.Items(0).dVenc, TDateTime::fromDate(QDate(2024, 4, 5)));

    ASSERT_EQ(cte->autXML.Count(), 2);
    // Eleven digits, a CPF: the one field takes either kind of document number.
    EXPECT_EQ(cte->autXML.Items(1).CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(cte->infRespTec.xContato, QStringLiteral("SUPORTE"));
    // The QR code written as a CDATA section keeps its "&".
    EXPECT_EQ(cte->infCTeSupl.qrCodCTe,
              QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=") + kChaveRodo +
                  QStringLiteral("&tpAmb=2"));
    // The protocol stands beside the document in the wrapper, yet it is read into the same tree.
    // Its key has to match that of the document.
    const TProcCTe &p = cte->procCTe;
    EXPECT_EQ(p.cStat, 100);
    EXPECT_EQ(p.nProt, QStringLiteral("135240000012345"));
    EXPECT_EQ(p.chCTe, kChaveRodo);
    EXPECT_EQ(p.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(p.xMotivo, QStringLiteral("Autorizado o uso do CT-e"));
    EXPECT_EQ(p.dhRecbto, TDateTime::fromDateTime(QDate(2024, 3, 5), QTime(10, 21, 0)));
}

// The passenger service document fills groups of its own, such as toma, infServico and rodoOS,
// where the road CT-e uses others.
TEST(LeitorCTe, CTeOSDePassageiros)
{
    const auto cte = lido(CTeOSPassageiros());
    EXPECT_EQ(cte->ide.tpServ, TpcteTipoServico::tsTranspPessoas);
    EXPECT_EQ(cte->ide.indIEToma, TfscindIEDest::inNaoContribuinte);
    ASSERT_EQ(cte->ide.infPercurso.Count(), 1);
    EXPECT_EQ(cte->toma.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(cte->toma.enderToma.xMun, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(cte->emit.CRT, TCRT::crtSimplesNacional);
    // ICMSSN written with CST 90.
    EXPECT_EQ(cte->imp.ICMS.SituTrib, TfscCSTIcms::cstICMSSN);
    // SituTrib names the group that was read and CST keeps the code inside it. Both are needed,
    // since the ICMS90 and ICMSOutraUF groups can carry CST 90 too.
    EXPECT_EQ(cte->imp.ICMS.ICMSSN.CST, TfscCSTIcms::cst90);
    EXPECT_EQ(cte->imp.ICMS.ICMSSN.indSN, 1);
    EXPECT_EQ(cte->imp.infTribFed.vCOFINS, dinheiro(105.00));
    const TInfCTeNorm &n = cte->infCTeNorm;
    EXPECT_EQ(n.infServico.xDescServ, QStringLiteral("FRETAMENTO EVENTUAL"));
    // A count of passengers or goods is held in the money type here, hence the helper for a plain
    // 42.
    EXPECT_EQ(n.infServico.qCarga, dinheiro(42));
    ASSERT_EQ(n.seg.Count(), 1);
    EXPECT_EQ(n.seg.Items(0).respSeg, TpcteRspSeg::rsEmitenteCTe);
    // Kept as text; twelve digits would not fit in a 32-bit integer.
    EXPECT_EQ(n.rodoOS.TAF, QStringLiteral("123456789012"));
    EXPECT_EQ(n.rodoOS.veic.placa, QStringLiteral("ABC1D23"));
    EXPECT_EQ(n.rodoOS.veic.prop.CNPJCPF, QStringLiteral("99888777000166"));
    EXPECT_EQ(n.rodoOS.veic.prop.tpProp, TpcteProp::tpOutros);
    EXPECT_EQ(n.rodoOS.infFretamento.tpFretamento, TtpFretamento::tfEventual);
    EXPECT_EQ(n.rodoOS.infFretamento.dhViagem, TDateTime::fromDateTime(QDate(2024, 3, 10), QTime(6, 0)));
    EXPECT_EQ(n.rodo.RNTRC, QString()); // the CT-e's road group stays empty
}

// The valuables transport guide has its own origin, destination and detGTV, and no normal-content
// group is looked at here.
TEST(LeitorCTe, GTVe)
{
    const auto cte = lido(GTVe());
    EXPECT_EQ(cte->ide.tpServ, TpcteTipoServico::tsGTV);
    EXPECT_EQ(cte->ide.toma03.Toma, TpcteTomador::tmExpedidor);
    EXPECT_EQ(cte->ide.dhChegadaDest, TDateTime::fromDateTime(QDate(2024, 3, 7), QTime(16, 30)));
    EXPECT_EQ(cte->origem.CEP, 1001000);
    EXPECT_EQ(cte->destino.xLgr, QStringLiteral("AV PAULISTA"));
    EXPECT_TRUE(cte->origem.fone.isEmpty()); // not read
    const TdetGTV &d = cte->detGTV;
    EXPECT_DOUBLE_EQ(d.qCarga, 3);
    // The three items differ in kind, currency and value, so their order and their separation are
    // both checked.
    ASSERT_EQ(d.infEspecie.Count(), 3);
    EXPECT_EQ(d.infEspecie.Items(0).tpEspecie, TEspecie::teNumerario);
    EXPECT_EQ(d.infEspecie.Items(1).tpEspecie, TEspecie::teMoeda);
    EXPECT_EQ(d.infEspecie.Items(1).tpNumerario, TtpNumerario::tnEstrangeiro);
    EXPECT_EQ(d.infEspecie.Items(1).xMoedaEstr, QStringLiteral("DOLAR"));
    EXPECT_DOUBLE_EQ(d.infEspecie.Items(2).vEspecie, 800);
    ASSERT_EQ(d.infVeiculo.Count(), 1);
    EXPECT_EQ(d.infVeiculo.Items(0).RNTRC, QStringLiteral("87654321"));
}

// Each modal has its own block, so its tree and its trace end before the next begins. An ASSERT
// that fails leaves the whole test, and the modals after it are then not checked.
TEST(LeitorCTe, Modais)
{
    {
        SCOPED_TRACE("aereo");
        const auto cte = lido(AereoPerigoso());
        // toma4 sets both takers.
        EXPECT_EQ(cte->ide.toma4.toma, TpcteTomador::tmOutros);
        EXPECT_EQ(cte->ide.toma03.Toma, TpcteTomador::tmOutros);
        EXPECT_EQ(cte->ide.toma4.CNPJCPF, QStringLiteral("55666777000199"));
        EXPECT_EQ(cte->ide.toma4.enderToma.CEP, 7190100);
        EXPECT_EQ(cte->ide.toma4.email, QStringLiteral("cargas@agencia.com.br"));
        const TAereo &a = cte->infCTeNorm.aereo;
        EXPECT_EQ(a.nMinu, 123456789);
        EXPECT_EQ(a.dPrevAereo, TDateTime::fromDate(QDate(2024, 3, 6)));
        EXPECT_EQ(a.tarifa.CL, QStringLiteral("G"));
        EXPECT_EQ(a.tarifa.vTar, dinheiro(850));
        EXPECT_EQ(a.natCarga.xDime, QStringLiteral("0100X0200X0300"));
        ASSERT_EQ(a.natCarga.cinfManu.Count(), 2);
        EXPECT_EQ(a.natCarga.cinfManu.Items(0).nInfManu, TpInfManu::imCEEAV);
        EXPECT_EQ(a.natCarga.cinfManu.Items(1).nInfManu, TpInfManu::imOUTRO);
        ASSERT_EQ(cte->infCTeNorm.peri.Count(), 1);
        const TPeriCollectionItem &p = cte->infCTeNorm.peri.Items(0);
        EXPECT_EQ(p.nONU, QStringLiteral("1203"));
        // Quantities of dangerous goods are text: the unit in "2 CAIXAS" and the trailing zeros in
        // "10.5000" have to be kept as written.
        EXPECT_EQ(p.qTotEmb, QStringLiteral("2 CAIXAS"));
        EXPECT_EQ(p.qTotProd, QStringLiteral("10.5000"));
        EXPECT_EQ(p.uniAP, TpUniMed::umLitros);
    }
    {
        SCOPED_TRACE("aquaviario");
        const auto cte = lido(AquaviarioConteineres());
        const TAquav &a = cte->infCTeNorm.aquav;
        EXPECT_EQ(a.vAFRMM, dinheiro(1250));
        EXPECT_EQ(a.direc, TpcteDirecao::drSul);
        EXPECT_EQ(a.tpNav, TTipoNavegacao::tnCabotagem);
        EXPECT_EQ(a.irin, QStringLiteral("PP1234"));
        ASSERT_EQ(a.balsa.Count(), 1);
        ASSERT_EQ(a.detCont.Count(), 2);
        // The first container has two seals and a paper invoice, the second no seal and an
        // electronic one. The zero counts below show that nothing leaks from one container to the
        // next.
        const TdetContCollectionItem &c1 = a.detCont.Items(0);
        EXPECT_EQ(c1.nCont, QStringLiteral("ABCD1234567"));
        ASSERT_EQ(c1.Lacre.Count(), 2);
        EXPECT_EQ(c1.Lacre.Items(1).nLacre, QStringLiteral("LA2"));
        ASSERT_EQ(c1.infDoc.infNF.Count(), 1);
        EXPECT_EQ(c1.infDoc.infNF.Items(0).nDoc, QStringLiteral("1001"));
        EXPECT_DOUBLE_EQ(c1.infDoc.infNF.Items(0).unidRat, 1.5);
        EXPECT_EQ(c1.infDoc.infNFe.Count(), 0);
        const TdetContCollectionItem &c2 = a.detCont.Items(1);
        EXPECT_EQ(c2.Lacre.Count(), 0);
        ASSERT_EQ(c2.infDoc.infNFe.Count(), 1);
        EXPECT_EQ(c2.infDoc.infNFe.Items(0).chave, kChaveNFe1);
        EXPECT_DOUBLE_EQ(c2.infDoc.infNFe.Items(0).unidRat, 2.25);
    }
    {
        SCOPED_TRACE("ferroviario");
        const auto cte = lido(FerroviarioTrafegoMutuo());
        const TFerrov &f = cte->infCTeNorm.ferrov;
        EXPECT_EQ(f.tpTraf, TpcteTipoTrafego::ttMutuo);
        // The two roles hold different values on purpose of the check: reading one field into the
        // other would fail here.
        EXPECT_EQ(f.trafMut.respFat, TpcteTrafegoMutuo::tmOrigem);
        EXPECT_EQ(f.trafMut.ferrEmi, TpcteTrafegoMutuo::tmDestino);
        EXPECT_EQ(f.trafMut.chCTeFerroOrigem, kChaveComplementada1);
        EXPECT_EQ(f.vFrete, dinheiro(150));
        EXPECT_EQ(f.fluxo, QStringLiteral("FLX-9"));
        ASSERT_EQ(f.ferroEnv.Count(), 2);
        EXPECT_EQ(f.ferroEnv.Items(0).cInt, QStringLiteral("F1"));
        EXPECT_EQ(f.ferroEnv.Items(1).enderFerro.UF, QStringLiteral("RJ"));
        EXPECT_EQ(f.ferroEnv.Items(1).enderFerro.CEP, 20010000);
        EXPECT_EQ(f.detVag.Count(), 0);
    }
    {
        SCOPED_TRACE("dutoviario");
        const auto cte = lido(Dutoviario());
        const TDuto &d = cte->infCTeNorm.duto;
        // raw counts ten-thousandths, so 123457 stands for 12.3457.
        EXPECT_EQ(d.vTar.raw(), 123457); // four places
        EXPECT_EQ(d.dIni, TDateTime::fromDate(QDate(2024, 3, 1)));
        EXPECT_EQ(d.dFim, TDateTime::fromDate(QDate(2024, 3, 31)));
    }
    {
        SCOPED_TRACE("multimodal");
        const auto cte = lido(Multimodal());
        const TMultimodal &m = cte->infCTeNorm.multimodal;
        EXPECT_EQ(cte->ide.tpServ, TpcteTipoServico::tsMultimodal);
        EXPECT_EQ(m.COTM, QStringLiteral("COTM-001"));
        EXPECT_EQ(m.indNegociavel, TfscindNegociavel::inNegociavel);
        EXPECT_EQ(m.xSeg, QStringLiteral("SEGUROS MAR"));
        EXPECT_EQ(m.CNPJ, QStringLiteral("22333444000155"));
        EXPECT_EQ(m.nAver, QStringLiteral("AV-1"));
    }
}

// Two documents that refer to earlier ones: the complement lists its keys in a collection, the
// substitute holds one key inside the normal content.
TEST(LeitorCTe, ComplementoESubstituto)
{
    const auto comp = lido(Complemento());
    ASSERT_EQ(comp->infCteComp10.Count(), 2);
    EXPECT_EQ(comp->infCteComp10.Items(0).chCTe, kChaveComplementada1);
    EXPECT_EQ(comp->infCteComp10.Items(1).chCTe, kChaveComplementada2);
    EXPECT_TRUE(comp->infCteComp.chave.isEmpty()); // the older layouts' group stays as it was
    // A complement has no normal content, so that part of the tree stays empty.
    EXPECT_EQ(comp->infCTeNorm.infDoc.infNFe.Count(), 0);

    const auto sub = lido(Substituto());
    EXPECT_EQ(sub->infCTeNorm.infCteSub.chCte, kChaveComplementada1);
    // A new tree starts with tiNao, so tiSim has to come from the document.
    EXPECT_EQ(sub->infCTeNorm.infCteSub.indAlteraToma, TIndicador::tiSim);
}
