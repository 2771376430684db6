/*
 * Checks the text and dataset side of DANFE printing without rendering a page: number formats, PDF
 * path and name, item and contingency texts, and the rows that the report reads. The first groups
 * call the print component's methods directly on a sample document changed field by field. The
 * dataset groups go through Modulo, which hands a document, an event list or a voiding result to
 * the component's data module, runs the matching load and reads cells back as variants. Expected
 * texts are compared character by character, so separators, trailing spaces and line endings are
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QDate>

#include "../nfe/nfe_writer_docs.h"
#include "documentos_danfe.h"
#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/webservices/evento_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "pdf_ferramentas.h"

using namespace tavil::fiscal;
using namespace tavil::testes::danfe;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// The time parts default to midnight, so lots and due dates can be given as plain dates.
TDateTime data(int a, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return TDateTime::fromDateTime(QDate(a, m, d), QTime(h, min, s));
}

// The component with its module: its datasets filled from one document.
struct Modulo
{
    TFscNFeDANFEFR danfe;
    // A reference into danfe, so danfe must stay declared above it: members are initialised in
    // declaration order, and the other order would call Dados() on an object not yet built.
    TFscNFeFRClass &dados = danfe.Dados();

    // Stores the document's address, not a copy, and then fills the datasets. Options set on danfe
    // and changes made to the document show in the cells only after another Carrega, which is why
    // the tests load again after each change.
    TDanfeDataSet &Carrega(const TNFe &nfe)
    {
        dados.FNFe = &nfe;
        dados.CarregaDadosNFe();
        return dados.DataSet(QStringLiteral("Parametros"));
    }
    // The row defaults to the first, which suits the datasets with one row per document. Tests on
    // payments pass the index.
    QVariant Campo(const char *dataset, const char *campo, int linha = 0)
    {
        return dados.DataSet(QString::fromLatin1(dataset)).Get(linha, QString::fromLatin1(campo));
    }
};

} // namespace

// --- the print base ---------------------------------------------------------------------------------------

TEST(DanfeBase, DecimalPlacesAreClampedAndNumbersUseTheBrazilianForm)
{
    TFscNFeDANFEFR r;
    // Out-of-range places are pulled to the nearest limit instead of being refused: quantities
    // take 0 to 4, unit values up to 10. So 7 becomes 4, 12 becomes 10 and -1 becomes 0.
    r.CasasDecimais.setqCom(7);
    EXPECT_EQ(r.CasasDecimais.qCom(), 4);
    r.CasasDecimais.setvUnCom(12);
    EXPECT_EQ(r.CasasDecimais.vUnCom(), 10);
    r.CasasDecimais.setqCom(-1);
    EXPECT_EQ(r.CasasDecimais.qCom(), 0);
    r.CasasDecimais.setqCom(2);
    // The flag matters just for whole quantities: 3 drops its decimals with false and keeps them
    // with true, while 1234.5 keeps both places even with false.
    EXPECT_EQ(r.FormatarQuantidade(3, false), QStringLiteral("3"));
    EXPECT_EQ(r.FormatarQuantidade(3, true), QStringLiteral("3,00"));
    EXPECT_EQ(r.FormatarQuantidade(1234.5, false), QStringLiteral("1.234,50"));
    // With the mask format the mask decides the places, not the 10 left in vUnCom above. The mask
    // is written with a comma for thousands and a point for decimals, yet the result comes out in
    // the Brazilian form, 1.234,500.
    r.CasasDecimais.Formato = TDetFormato::tdetMascara;
    r.CasasDecimais.MaskvUnCom = QStringLiteral(",0.000");
    EXPECT_EQ(r.FormatarValorUnitario(1234.5), QStringLiteral("1.234,500"));
}

TEST(DanfeBase, PdfFolderAndDocumentName)
{
    // The default folder is derived from the application's directory, which Qt can give only once
    // an application object exists.
    GaranteAplicacao();
    TFscNFeDANFEFR r;
    EXPECT_EQ(r.PathPDF(), QCoreApplication::applicationDirPath() + QStringLiteral("/pdf/"));
    // A path that ends in a PDF file name is split: the folder goes to PathPDF, with its closing
    // slash, and the last part becomes the document name.
    r.setPathPDF(QStringLiteral("/srv/xml/LOG/PDF/nota.pdf"));
    EXPECT_EQ(r.PathPDF(), QStringLiteral("/srv/xml/LOG/PDF/"));
    EXPECT_EQ(r.NomeDocumento(), QStringLiteral("nota.pdf"));
    r.setNomeDocumento(QStringLiteral("carta"));
    EXPECT_EQ(r.NomeDocumento(), QStringLiteral("carta.pdf"));
    // The split works from the name's side too: a name that carries a folder replaces PathPDF. A
    // bare name such as "carta" just gains the extension.
    r.setNomeDocumento(QStringLiteral("/tmp/outra/danfe.pdf"));
    EXPECT_EQ(r.PathPDF(), QStringLiteral("/tmp/outra/"));
    EXPECT_EQ(r.NomeDocumento(), QStringLiteral("danfe.pdf"));
    // An empty name is ignored and the previous one stays.
    r.setNomeDocumento(QString());
    EXPECT_EQ(r.NomeDocumento(), QStringLiteral("danfe.pdf"));
}

TEST(DanfeBase, LinkFollowsTheComponentAndIsClearedWhenItGoesAway)
{
    TFscNFeDANFEFR r;
    // Held by pointer so that it can be destroyed while r is still alive, which is the case
    // checked at the end.
    auto primeiro = std::make_unique<TFscNFe>();
    TFscNFe segundo;
    r.setFscNFe(primeiro.get());
    EXPECT_EQ(primeiro->DANFE, &r);
    // The link has two sides. Moving r to another component must also clear the old component's
    // DANFE, or that one would keep pointing at a DANFE it no longer owns a link with.
    r.setFscNFe(&segundo);
    EXPECT_EQ(primeiro->DANFE, nullptr);
    EXPECT_EQ(segundo.DANFE, &r);
    r.setFscNFe(primeiro.get());
    EXPECT_EQ(segundo.DANFE, nullptr);
    // The component freed before its DANFE: the DANFE holds no link to it (and frees without touching it).
    primeiro.reset();
    EXPECT_EQ(r.FscNFe(), nullptr);
    // Path handling still works with no component linked, whereas printing needs one and throws.
    EXPECT_EQ(r.AplicarSeparadorPathPDF(QStringLiteral("/tmp/pdf/")), QStringLiteral("/tmp/pdf/"));
    EXPECT_THROW(r.ImprimirDANFEPDF(nullptr), EFscNFeException);
}

TEST(DanfeBase, ItemTextsAndCalculations)
{
    TFscNFeDANFEFR r;
    // Without the EAN option the item shows its own code, trimmed. With the option on, the text
    // "SEM GTIN" still falls back to that code, and a real GTIN takes its place.
    EXPECT_EQ(r.ManterCodigo(QStringLiteral("SEM GTIN"), QStringLiteral(" 77 ")), QStringLiteral("77"));
    r.ImprimeCodigoEan = true;
    EXPECT_EQ(r.ManterCodigo(QStringLiteral("SEM GTIN"), QStringLiteral("77")), QStringLiteral("77"));
    EXPECT_EQ(r.ManterCodigo(QStringLiteral("7891234567895"), QStringLiteral("77")),
              QStringLiteral("7891234567895"));

    TNFe n = NFeAutorizada();
    // indProc is left at its default here and prints as SEFAZ. Entries are parted by a semicolon,
    // and the last one closes with a semicolon and a space.
    n.InfAdic.procRef.New().nProc = QStringLiteral("111");
    TprocRefCollectionItem &p2 = n.InfAdic.procRef.New();
    p2.nProc = QStringLiteral("222");
    p2.indProc = TfscIndicadorProcesso::ipJusticaFederal;
    EXPECT_EQ(r.ManterProcreferenciado(n),
              QStringLiteral(
                  "PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: SEFAZ;PROCESSO OU ATO CONCESSÓRIO Nº: 222 - "
                  "ORIGEM: JUSTIÇA FEDERAL; "));

    TDetCollectionItem &d = n.Det.Items(0);
    d.Prod.vProd = 100;
    d.Prod.vDesc = 10;
    d.Prod.vOutro = 3;
    d.Prod.vFrete = 5;
    d.Prod.vSeg = 2;
    EXPECT_DOUBLE_EQ(r.CalcularValorLiquidoItem(n, 0, TVLFrete), 107);
    EXPECT_DOUBLE_EQ(r.CalcularValorLiquidoItem(n, 0), 100);
    // An item index beyond the document's items gives zero instead of an error.
    EXPECT_DOUBLE_EQ(r.CalcularValorLiquidoItem(n, 5), 0);
}

// --- text rules
// ---------------------------------------------------------------------------------------------

TEST(DanfeTextos, VehicleDetails)
{
    TFscNFeDANFEFR r;
    TNFe n = NFeAutorizada();
    tavil::testes::nfe::PreencheVeiculo(n.Det.Items(0).Prod.veicProd);
    const QString s = QStringLiteral("\r\n");
    // Every detail starts on a new line and the block closes with one more line break. The fuel is
    // stored as a code and printed through its description.
    EXPECT_EQ(r.ManterVeiculos(n, 0),
              s + QStringLiteral("CHASSI: 9BWZZZ377VT004251") + s + QStringLiteral("NOME DA COR: PRATA") + s +
                  QStringLiteral("NÚMERO DE SÉRIE: 123456789") + s + QStringLiteral("COMBUSTÍVEL: ") +
                  CombustivelToDescricao(QStringLiteral("16")) + s +
                  QStringLiteral("NÚMERO DO MOTOR: MOTOR123") + s + QStringLiteral("ANO DO MODELO: 2024") +
                  s + QStringLiteral("ANO DE FABRICAÇÃO: 2024") + s);
    // The chassis decides whether the block exists: without it the text is empty, even with all 24
    // details switched on.
    n.Det.Items(0).Prod.veicProd.chassi.clear();
    r.DetVeiculos = TConjuntoDetalhes::Todos(24);
    EXPECT_EQ(r.ManterVeiculos(n, 0), QString());
}

TEST(DanfeTextos, MedicinesLotsAndFuel)
{
    TFscNFeDANFEFR r;
    // Puts the details on one line, parted by " - " instead of line breaks.
    r.QuebraLinhaEmDetalhamentos = false;
    TNFe n = NFeAutorizada();
    TProd &p = n.Det.Items(0).Prod;
    TmedCollectionItem &m = p.med.New();
    m.cProdANVISA = QStringLiteral("1234567890123");
    m.nLote = QStringLiteral("L1");
    m.qLote = Currency::fromDouble(1.5);
    m.dFab = data(2024, 1, 2);
    m.dVal = data(2026, 1, 2);
    m.vPMC = Currency::fromDouble(25.9);
    // An empty set turns off the optional details, but the ANVISA code is still printed for this
    // layout version.
    r.DetMedicamentos = TConjuntoDetalhes();
    EXPECT_EQ(r.ManterMedicamentos(n, 0), QStringLiteral(" - C.P. ANVISA 1234567890123 - "));
    r.DetMedicamentos = TConjuntoDetalhes::Todos(5);
    // Under layout 3.10 the same medicine prints lot, quantity, dates and maximum price, and no
    // ANVISA code. The version goes back to 4.0 afterwards so that the checks below run on the
    // current layout.
    n.infNFe.Versao = 3.10;
    EXPECT_EQ(
        r.ManterMedicamentos(n, 0),
        QStringLiteral(" - LOTE: L1 - QTD: 1,500 - FAB: 02/01/2024 - VAL: 02/01/2026 - PMC: R$25,90 - "));
    n.infNFe.Versao = 4.0;

    // Traceability lots are a separate list from the medicine's own lot and use two decimals: the
    // same 1.5 reads 1,50 here and 1,500 above.
    TRastroCollectionItem &l = p.Rastro.New();
    l.nLote = QStringLiteral("A7");
    l.qLote = Currency::fromDouble(1.5);
    l.dFab = data(2024, 3, 4);
    l.dVal = data(2025, 3, 4);
    EXPECT_EQ(r.ManterRastro(n, 0),
              QStringLiteral(" - LOTE: A7 - QTD: 1,50 - FAB: 04/03/2024 - VAL: 04/03/2025 - "));

    TComb &c = p.comb;
    c.cProdANP = 210203001;
    c.UFcons = QStringLiteral("SP");
    c.encerrante.nBico = 3;
    c.encerrante.nTanque = 1;
    c.encerrante.vEncIni = Currency::fromDouble(1000.5);
    c.encerrante.vEncFin = Currency::fromDouble(1040.25);
    // With no fuel detail selected the ANP code and the state are left out, while the pump
    // readings are printed all the same.
    r.DetCombustiveis = TConjuntoDetalhes();
    EXPECT_EQ(r.ManterCombustivel(n, 0),
              QStringLiteral(" - ENCERRANTE - BICO: 3 - TANQUE: 1 - NO INÍCIO: 1.000,500 - "
                             "NO FINAL: 1.040,250 - "));
    EXPECT_EQ(r.ManterinfAdProd(n, 7), QString());
}

TEST(DanfeTextos, ReferencesContingencyProtocolAndDiscount)
{
    TFscNFeDANFEFR r;
    TNFe n = NFeAutorizada();
    const QString chaveNFe = n.procNFe.chNFe;
    TNFe nfce = NFCeAutorizada();
    // Both references are given as access keys in the same field, so the NFe or NFCe label has to
    // come from the model inside each key.
    n.Ide.NFref.New().refNFe = chaveNFe;
    n.Ide.NFref.New().refNFe = nfce.procNFe.chNFe;
    EXPECT_EQ(r.ManterDocreferenciados(n),
              QStringLiteral("NFe Ref.:(") + FormataChaveAcesso(chaveNFe) + QStringLiteral("), NFCe Ref.:(") +
                  FormataChaveAcesso(nfce.procNFe.chNFe) + QStringLiteral(")\r\n"));
    // A label is printed when its model first appears. This third reference, an NF-e again, is
    // appended after the NFC-e with no label of its own.
    n.Ide.NFref.New().refNFe = chaveNFe;
    EXPECT_TRUE(r.ManterDocreferenciados(n).contains(QStringLiteral("), NFCe Ref.:(") +
                                                     FormataChaveAcesso(nfce.procNFe.chNFe) +
                                                     QStringLiteral("), (") + FormataChaveAcesso(chaveNFe)));

    // The contingency text depends on the emission type. Start time and reason have nothing to
    // show here, and their captions are printed with a blank.
    n.Ide.tpEmis = TfscTipoEmissao::teDPEC;
    EXPECT_EQ(
        r.ManterContingencia(n),
        QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
                       "BRASIL;DATA/HORA INÍCIO:  ;MOTIVO CONTINGÊNCIA:  ;"));
    // The protocol line belongs to this contingency type; with normal emission, checked next, it
    // is empty.
    n.Ide.tpEmis = TfscTipoEmissao::teFSDA;
    EXPECT_EQ(r.ManterProtocolo(n),
              QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135240000012345 15/03/2024 10:21:05;"));
    n.Ide.tpEmis = TfscTipoEmissao::teNormal;
    EXPECT_EQ(r.ManterProtocolo(n), QString());

    // With the percentage option off the discount comes back as the amount given.
    EXPECT_DOUBLE_EQ(r.ManterVDesc(10, 50, 2), 10);
    r.ImprimeDescPorPercentual = true;
    // Now it is a percentage of unit value times quantity: 10 / (50 × 2) is 10 %, the same figure
    // as the amount, and 10 / (25 × 2) is 20 %. A unit value of zero gives 0, not a division by
    // zero.
    EXPECT_DOUBLE_EQ(r.ManterVDesc(10, 50, 2), 10);
    EXPECT_DOUBLE_EQ(r.ManterVDesc(10, 0, 2), 0);
    EXPECT_DOUBLE_EQ(r.ManterVDesc(10, 25, 2), 20);

    // The custom percentage is accepted only while the mode is ptPersonalizado, so the mode must
    // be set first. In that mode it is returned whatever the amounts are.
    r.setTributosPercentualPersonalizado(7);
    EXPECT_DOUBLE_EQ(r.TributosPercentualPersonalizado(), 0);
    r.setTributosPercentual(TfscPercentualTributos::ptPersonalizado);
    r.setTributosPercentualPersonalizado(7);
    EXPECT_DOUBLE_EQ(r.ManterVTribPerc(1, 2, 3), 7);
    // Leaving the custom mode resets its percentage to 0. The rate is then the tax over the
    // invoice total: 30 / 200 is 15 %.
    r.setTributosPercentual(TfscPercentualTributos::ptValorNF);
    EXPECT_DOUBLE_EQ(r.TributosPercentualPersonalizado(), 0);
    EXPECT_DOUBLE_EQ(r.ManterVTribPerc(30, 0, 200), 15);

    r.ImprimeDescAcrescItem = TfscImprimeDescAcrescItem::idaiComValor;
    EXPECT_FALSE(r.ManterColunaDesconto(0));
    EXPECT_TRUE(r.ManterColunaDesconto(0.01));
}

// --- datasets: header
// ---------------------------------------------------------------------------------------

TEST(DanfeDatasets, HomologationCancellationEventKeepsTheAuthorisationCaption)
{
    Modulo m;
    TNFe n = NFeAutorizada();
    n.Ide.tpAmb = TfscTipoAmbiente::taHomologacao;
    // This status makes Mensagem0 announce the cancellation, after the line that the test
    // environment adds. The caption must not change with it. The expected message ends in LF CR,
    // not CR LF.
    n.procNFe.cStat = 135;
    m.Carrega(n);
    EXPECT_EQ(m.Campo("Parametros", "Mensagem0").toString(),
              QStringLiteral("SEM VALOR FISCAL\r\nNFE CANCELADA\n\r"));
    EXPECT_EQ(m.Campo("Parametros", "Contingencia_Descricao").toString(),
              QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
}

TEST(DanfeDatasets, ProtocolTextOfTheComponentGivesNumberAndTime)
{
    Modulo m;
    // A protocol text set on the component takes precedence over the document's own. It is split
    // at " - ": the left part fills nProt and the right part dhRecbto, while Contingencia_Valor
    // keeps the whole text.
    m.danfe.Protocolo = QStringLiteral("135999 - 01/02/2024 03:04:05");
    m.Carrega(NFeAutorizada());
    EXPECT_EQ(m.Campo("Parametros", "nProt").toString(), QStringLiteral("135999"));
    EXPECT_EQ(m.Campo("Parametros", "dhRecbto").toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(3, 4, 5)));
    EXPECT_EQ(m.Campo("Parametros", "Contingencia_Valor").toString(),
              QStringLiteral("135999 - 01/02/2024 03:04:05"));
}

TEST(DanfeDatasets, FsdaContingencyKey)
{
    Modulo m;
    TNFe n = NFeAutorizada();
    n.Ide.tpEmis = TfscTipoEmissao::teFSDA;
    // The access key carries the emission type, so it has to be rebuilt after tpEmis changes or
    // the two would disagree.
    RefazChave(n);
    m.Carrega(n);
    // In this mode a second key is printed: Contingencia_ID holds its bare digits and
    // Contingencia_Valor the same digits in groups. The text for checking authenticity is left
    // empty.
    const QString chave = TFscNFe::GerarChaveContingencia(n);
    EXPECT_EQ(m.Campo("Parametros", "Contingencia_ID").toString(), chave);
    EXPECT_EQ(m.Campo("Parametros", "Contingencia_Valor").toString(), FormataChaveAcesso(chave));
    EXPECT_EQ(m.Campo("Parametros", "ConsultaAutenticidade").toString(), QString());
}

TEST(DanfeDatasets, MunicipalityNamesPostalCodesAndPhones)
{
    // Names lose their accents and go to upper case. The apostrophe and the hyphen stay, the full
    // stop is dropped.
    EXPECT_EQ(TFscNFeFRClass::NormalizaNomeMunicipio(QStringLiteral("São João d'Aliança-Ç")),
              QStringLiteral("SAO JOAO D'ALIANCA-C"));
    EXPECT_EQ(TFscNFeFRClass::NormalizaNomeMunicipio(QStringLiteral("Sta. Bárbara")),
              QStringLiteral("STA BARBARA"));
    EXPECT_EQ(TFscNFeFRClass::FormataCEP(0), QStringLiteral("00000-000"));
    // Seven digits have lost their leading zero and get it back, while five digits are taken as
    // the start of a code and completed with 000.
    EXPECT_EQ(TFscNFeFRClass::FormataCEP(1310100), QStringLiteral("01310-100"));
    EXPECT_EQ(TFscNFeFRClass::FormataCEP(13101), QStringLiteral("13101-000"));
    // The zero in front of the area code is dropped. The last four digits always follow the
    // hyphen, so a number of seven digits with no area code reads 333-3444.
    EXPECT_EQ(TFscNFeFRClass::FormataFone(QStringLiteral("(011) 3333-4444")),
              QStringLiteral("(11)3333-4444"));
    EXPECT_EQ(TFscNFeFRClass::FormataFone(QStringLiteral("11988887777")), QStringLiteral("(11)98888-7777"));
    EXPECT_EQ(TFscNFeFRClass::FormataFone(QStringLiteral("3333444")), QStringLiteral("333-3444"));
    EXPECT_EQ(TFscNFeFRClass::FormataFone(QString()), QString());
}

TEST(DanfeDatasets, NumberFormatOrderAndNfceFields)
{
    Modulo m;
    TNFe n = NFeAutorizada();
    n.compra.xPed = QStringLiteral("PED-9");
    m.Carrega(n);
    // The number is padded to nine digits and grouped by threes; with the option off, further
    // down, it is printed as it is.
    EXPECT_EQ(m.Campo("Identificacao", "NNF").toString(), QStringLiteral("000.000.123"));
    EXPECT_EQ(m.Campo("Identificacao", "xPed").toString(), QStringLiteral("PED-9"));
    EXPECT_EQ(m.Campo("Identificacao", "URL").toString(), QString());
    m.danfe.FormatarNumeroDocumento = false;
    m.Carrega(n);
    EXPECT_EQ(m.Campo("Identificacao", "NNF").toString(), QStringLiteral("123"));

    TNFe c = NFCeAutorizada();
    // Without an address the consumer's line ends at the name, which keeps the expected text
    // short.
    c.Dest.EnderDest = TEndereco();
    m.Carrega(c);
    EXPECT_EQ(m.Campo("Destinatario", "Consumidor").toString(),
              QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 CONSUMIDOR DE TESTE"));
    EXPECT_EQ(m.Campo("Identificacao", "DEmi").toString(), QStringLiteral("10/05/2024 10:30:00"));
    // The foreign identification is tried with the CNPJ/CPF empty, so that the line has to use it.
    c.Dest.CNPJCPF.clear();
    c.Dest.idEstrangeiro = QStringLiteral("P123");
    m.Carrega(c);
    EXPECT_EQ(m.Campo("Destinatario", "Consumidor").toString(),
              QStringLiteral("ESTRANGEIRO: P123 CONSUMIDOR DE TESTE"));
}

// --- datasets: items, totals and payments
// -------------------------------------------------------------------

TEST(DanfeDatasets, DiscountAsPercentageAndUnitsOfBothKinds)
{
    Modulo m;
    TNFe n = NFeAutorizada();
    TProd &p = n.Det.Items(0).Prod;
    // Commercial and taxable values are made equal first: although both kinds are requested, equal
    // pairs are printed once. When unit and quantity differ below, each cell holds both values,
    // the commercial one on the first line.
    p.qCom = p.qTrib = 2;
    p.vUnCom = p.vUnTrib = 50;
    p.vProd = 100;
    // A discount of 10 on 2 × 50 is 10 %, and both discount fields show the percentage.
    p.vDesc = 10;
    m.danfe.ImprimeDescPorPercentual = true;
    m.danfe.ImprimeValor = TImprimirUnidQtdeValor::iuComercialETributavel;
    m.Carrega(n);
    EXPECT_EQ(m.Campo("DadosProdutos", "vDesc").toString(), QStringLiteral("10,00"));
    EXPECT_EQ(m.Campo("DadosProdutos", "ValorDescontos").toString(), QStringLiteral("10,00"));
    EXPECT_EQ(m.Campo("DadosProdutos", "Unidade").toString(), QStringLiteral("UN"));
    EXPECT_EQ(m.Campo("DadosProdutos", "Quantidade").toString(), QStringLiteral("2,00"));
    p.uTrib = QStringLiteral("KG");
    p.qTrib = 3;
    m.Carrega(n);
    EXPECT_EQ(m.Campo("DadosProdutos", "Unidade").toString(), QStringLiteral("UN\r\nKG"));
    EXPECT_EQ(m.Campo("DadosProdutos", "Quantidade").toString(), QStringLiteral("2,00\r\n3,00"));
}

TEST(DanfeDatasets, InvoiceInstalmentsPaymentsAndAdditionalText)
{
    Modulo m;
    TNFe n = NFeAutorizada();
    // Instalments do not depend on an invoice: the Fatura dataset stays empty while Duplicatas
    // gets its row.
    n.Cobr.Dup.New().nDup = QStringLiteral("001");
    n.Cobr.Dup.Items(0).dVenc = data(2024, 6, 10);
    n.Cobr.Dup.Items(0).vDup = 50;
    m.Carrega(n);
    EXPECT_TRUE(m.dados.DataSet(QStringLiteral("Fatura")).Vazio());
    EXPECT_EQ(m.dados.DataSet(QStringLiteral("Duplicatas")).rowCount(), 1);
    EXPECT_EQ(m.Campo("Duplicatas", "DVenc").toString(), QStringLiteral("10/06/2024"));

    n.pag.Clear();
    TpagCollectionItem &a = n.pag.New();
    a.tPag = TfscFormaPagamento::fpDinheiro;
    a.vPag = 10;
    TpagCollectionItem &b = n.pag.New();
    b.tPag = TfscFormaPagamento::fpCartaoCredito;
    b.vPag = 5;
    // Payments go to one place at a time. Here they open the additional text and the Pagamento
    // dataset stays empty; with eipQuadro below it is the reverse.
    m.danfe.ExibeCampoDePagamento = TfscInformacoesDePagamento::eipAdicionais;
    m.Carrega(n);
    EXPECT_TRUE(m.dados.DataSet(QStringLiteral("Pagamento")).Vazio());
    EXPECT_TRUE(
        m.Campo("InformacoesAdicionais", "OBS").toString().startsWith(QStringLiteral("Pagamento(s): (")));
    m.danfe.ExibeCampoDePagamento = TfscInformacoesDePagamento::eipQuadro;
    // Change adds a row of its own after the payments: two payments and the change make three
    // rows, with the change at index 2.
    n.pag.vTroco = 10;
    m.Carrega(n);
    EXPECT_FALSE(m.Campo("InformacoesAdicionais", "OBS").toString().contains(QStringLiteral("Pagamento(s)")));
    ASSERT_EQ(m.dados.DataSet(QStringLiteral("Pagamento")).rowCount(), 3);
    EXPECT_EQ(m.Campo("Pagamento", "tPag", 2).toString(), QStringLiteral("Troco R$"));
    EXPECT_DOUBLE_EQ(m.Campo("Pagamento", "vPag", 2).toDouble(), 10);
    EXPECT_EQ(m.Campo("Pagamento", "CNPJ", 0).toString(), QStringLiteral("00.000.000/0000-00"));

    // The paid total is the invoice total plus the change, 90 + 10 = 100. The payments themselves
    // add up to 15, so the field is not their sum.
    n.Total.ICMSTot.vNF = 90;
    m.Carrega(n);
    EXPECT_DOUBLE_EQ(m.Campo("CalculoImposto", "vTotPago").toDouble(), 100);
    // A semicolon in the free text becomes a line break, and the last line gets one too.
    n.InfAdic.infCpl = QStringLiteral("primeira;segunda");
    m.Carrega(n);
    EXPECT_EQ(m.Campo("InformacoesAdicionais", "OBS").toString(), QStringLiteral("primeira\r\nsegunda\r\n"));
    EXPECT_EQ(m.Campo("InformacoesAdicionais", "LinhasOBS").toInt(), 1);
}

// --- datasets: events and voiding
// ---------------------------------------------------------------------------

TEST(DanfeDatasets, EventRows)
{
    Modulo m;
    TEventoNFe eventos;
    // No document is loaded in this test, so model, number and month of the rows have to come from
    // the digits of this key.
    const QString chaveNFCe = NFCeAutorizada().procNFe.chNFe;
    TInfEventoCollectionItem &cce = eventos.New();
    cce.InfEvento.chNFe = chaveNFCe;
    cce.InfEvento.tpEvento = TfscTpEvento::teCCe;
    // The bar is the line mark in a correction text and becomes a single CR. In the conditions of
    // use the CR goes in before each numbered clause, whose leading space stays.
    cce.InfEvento.detEvento.xCorrecao = QStringLiteral("um|dois");
    cce.InfEvento.detEvento.setxCondUso(
        QStringLiteral("desde que o erro não esteja relacionado com: I - a; II - b"));
    TInfEventoCollectionItem &falha = eventos.New();
    falha.InfEvento.chNFe = chaveNFCe;
    falha.InfEvento.tpEvento = TfscTpEvento::teInsucessoEntregaNFe;
    falha.InfEvento.detEvento.xJust = QStringLiteral("geral");
    // For a failed delivery the specific reason is shown instead of xJust, which is filled with
    // another text to tell the two apart. A cancellation shows xJust.
    falha.InfEvento.detEvento.xJustMotivo = QStringLiteral("destinatário ausente");
    TInfEventoCollectionItem &can = eventos.New();
    can.InfEvento.chNFe = chaveNFCe;
    can.InfEvento.tpEvento = TfscTpEvento::teCancelamento;
    can.InfEvento.detEvento.xJust = QStringLiteral("desistência");
    m.dados.FEvento = &eventos;
    m.dados.CarregaDadosEventos();
    TDanfeDataSet &e = m.dados.DataSet(QStringLiteral("Eventos"));
    ASSERT_EQ(e.rowCount(), 3);
    EXPECT_EQ(e.Get(0, QStringLiteral("Modelo")).toString(), QStringLiteral("65"));
    EXPECT_EQ(e.Get(0, QStringLiteral("Numero")).toString(), QStringLiteral("000000123"));
    EXPECT_EQ(e.Get(0, QStringLiteral("MesAno")).toString(), QStringLiteral("05/24"));
    EXPECT_EQ(e.Get(0, QStringLiteral("xCorrecao")).toString(), QStringLiteral("um\rdois"));
    EXPECT_EQ(e.Get(0, QStringLiteral("xCondUso")).toString(),
              QStringLiteral("desde que o erro não esteja relacionado com:\r I - a;\r II - b"));
    EXPECT_EQ(e.Get(1, QStringLiteral("xJust")).toString(), QStringLiteral("destinatário ausente"));
    EXPECT_EQ(e.Get(2, QStringLiteral("xJust")).toString(), QStringLiteral("desistência"));
    EXPECT_EQ(e.Get(2, QStringLiteral("TipoEvento")).toString(), QStringLiteral("110111"));
}

TEST(DanfeDatasets, VoidingRowNamesTheState)
{
    Modulo m;
    m.Carrega(NFeAutorizada()); // a document left from an earlier preparation
    TRetInutNFe r;
    // The row drops the "ID" prefix and keeps the digits.
    r.Id = QStringLiteral("ID35241122233300018155001000000010000000015");
    r.cUF = 35;
    // Thirteen digits: the missing leading zero is restored before the mask is applied, giving
    // 01.222.333/0001-81.
    r.CNPJ = QStringLiteral("1222333000181");
    r.tpAmb = TfscTipoAmbiente::taProducao;
    m.dados.FInutilizacao = &r;
    m.dados.CarregaDadosInutilizacao();
    EXPECT_EQ(m.Campo("Inutilizacao", "cUF").toString(), QStringLiteral("SP"));
    EXPECT_EQ(m.Campo("Inutilizacao", "CNPJ").toString(), QStringLiteral("01.222.333/0001-81"));
    EXPECT_EQ(m.Campo("Inutilizacao", "TpAmb").toString(), QStringLiteral("PRODUÇÃO"));
    EXPECT_EQ(m.Campo("Inutilizacao", "ID").toString(),
              QStringLiteral("35241122233300018155001000000010000000015"));
    // The document part of the parameters is not filled again.
    EXPECT_EQ(m.Campo("Parametros", "ResumoCanhoto").toString(), QString());
}

TEST(DanfeDatasets, FieldNamesMatchRegardlessOfCaseAndTextsAreCutToTheirSize)
{
    TDanfeDataSet d(QStringLiteral("Teste"));
    // The field is defined as "Xlgr", written as "XLGR" and read as "xlgr", and all three must
    // reach the same cell. The size of 5 cuts "Avenida" to "Aveni" without an error.
    d.DefineCampos({{QStringLiteral("Xlgr"), TTipoCampoDanfe::Texto, 5}});
    d.Append();
    d.Set(QStringLiteral("XLGR"), QStringLiteral("Avenida"));
    EXPECT_EQ(d.Get(QStringLiteral("xlgr")).toString(), QStringLiteral("Aveni"));
    // A dataset added to or removed from the module's list has to be reflected in this count.
    EXPECT_EQ(TFscNFeFRClass::NomesDataSets().size(), 18);
    // The data module cannot exist without its owner: a null one is refused in the constructor.
    EXPECT_THROW(TFscNFeFRClass(nullptr), EFscNFeException);
}
