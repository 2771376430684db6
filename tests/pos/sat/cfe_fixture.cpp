/*
 * Fills sale and cancellation documents with fixed values and checks the XML made from them,
 * either against stored golden files or by parsing it and looking for elements. A test fills a
 * document, may add the ISSQN amounts to the sale, generates the XML and hands the text to one of
 * the checks. The amounts and keys depend on each other and are repeated in test expectations, so
 * a value changed here has to be followed through its sums and those expectations. The XML helpers
 * parse the text anew on each call and share no state.
 */
#include "cfe_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "fiscal/dfe/xml_documento.h"

namespace tavil::pos::sat::testes {

using namespace fscCFe;
using platform::Currency;
using platform::TDateTime;

namespace {

// Reads an amount with a decimal point. Currency counts in ten-thousandths, so "0.0165" becomes
// raw 165 and uses all four decimals, the finest step it can hold.
Currency C(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

} // namespace

// Works in two stages: first what the application supplies, then, with completo, what comes back
// from the device. Starting with Clear lets a test refill an object without doubling its items and
// payments.
void PreencheVenda(TCFe &cfe, int centesimosVersao, bool completo)
{
    cfe.Clear();
    // Integer arithmetic keeps the layout exact: 8 * 100 gives raw 800, which is 0.0800.
    cfe.infCFe.versaoDadosEnt = Currency::fromRaw(centesimosVersao * 100);
    // Punctuated here and as bare digits in the emitter below, so both spellings of the same CNPJ
    // reach the writer.
    cfe.ide.CNPJ = QStringLiteral("11.222.333/0001-81");
    cfe.ide.signAC = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
    cfe.ide.numeroCaixa = 1;
    cfe.ide.modelo = 59;
    cfe.Emit.CNPJ = QStringLiteral("11222333000181");
    cfe.Emit.IE = QStringLiteral("111.111.111.111");
    cfe.Emit.cRegTrib = TfscRegTrib::RTRegimeNormal;
    cfe.Emit.indRatISSQN = TfscindRatISSQN::irNao;
    cfe.Dest.CNPJCPF = QStringLiteral("1234567890"); // ten digits: zero-filled to 11
    cfe.Dest.xNome = QStringLiteral("José da Silva");
    cfe.Entrega.xLgr = QStringLiteral("Rua das Flores");
    cfe.Entrega.nro = QStringLiteral("S/N");
    cfe.Entrega.xBairro = QStringLiteral("Centro");
    cfe.Entrega.xMun = QStringLiteral("São Paulo");
    cfe.Entrega.UF = QStringLiteral("SP");

    // This reference and the two for the other items are used again in the full part, after
    // further New() calls, so the collection must not move its items when it grows.
    TDetCollectionItem &cafe = cfe.Det.New();
    cafe.nItem = 1;
    cafe.Prod.cProd = QStringLiteral("001");
    cafe.Prod.cEAN = QStringLiteral("7891000315507");
    cafe.Prod.xProd = QStringLiteral("Café torrado 500g");
    cafe.Prod.NCM = QStringLiteral("09012100");
    cafe.Prod.CEST = QStringLiteral("1709600");
    cafe.Prod.CFOP = QStringLiteral("5.102");
    cafe.Prod.uCom = QStringLiteral("UN");
    cafe.Prod.qCom = Currency(2);
    // 2 x 4.599 is 9.198, rounded to the 9.20 set as vProd below. Less the discount of 0.20 it
    // leaves 9.00, the value of vItem and the base of the taxes.
    cafe.Prod.vUnCom = 4.599;
    cafe.Prod.vDesc = C("0.20");
    cafe.Imposto.vItem12741 = C("1.10");
    cafe.Imposto.ICMS.CST = fiscal::TfscCSTIcms::cst00;
    // ICMS takes its rate as a percentage: 18 on 9.00 gives 1.62.
    cafe.Imposto.ICMS.pICMS = Currency(18);
    cafe.Imposto.PIS.CST = fiscal::TfscCstPis::pis01;
    cafe.Imposto.PIS.vBC = C("9.00");
    // PIS and COFINS take theirs as fractions, unlike ICMS: 9.00 x 0.0165 is 0.1485, set as 0.15,
    // and 9.00 x 0.076 is 0.684, set as 0.68.
    cafe.Imposto.PIS.pPIS = C("0.0165");
    cafe.Imposto.COFINS.CST = fiscal::TfscCstCofins::cof01;
    cafe.Imposto.COFINS.vBC = C("9.00");
    cafe.Imposto.COFINS.pCOFINS = C("0.076");
    cafe.infAdProd = QStringLiteral("Lote 42");

    TDetCollectionItem &gasolina = cfe.Det.New();
    gasolina.nItem = 2;
    gasolina.Prod.cProd = QStringLiteral("GAS");
    gasolina.Prod.xProd = QStringLiteral("Gasolina comum");
    gasolina.Prod.NCM = QStringLiteral("27101259");
    gasolina.Prod.CFOP = QStringLiteral("5656");
    gasolina.Prod.uCom = QStringLiteral("L");
    // A fractional quantity: 10.5 x 4.599 is 48.2895, set as 48.29 in the full part.
    gasolina.Prod.qCom = C("10.5");
    gasolina.Prod.vUnCom = 4.599;
    gasolina.Prod.EhCombustivel = true;
    gasolina.Prod.cANP = 320102001;
    gasolina.Prod.obsFiscoDet.New() = {QStringLiteral("Cod.Produto ANP"), QStringLiteral("320102001")};
    gasolina.Imposto.ICMS.CST = fiscal::TfscCSTIcms::cst60;
    gasolina.Imposto.PIS.CST = fiscal::TfscCstPis::pis04;
    gasolina.Imposto.COFINS.CST = fiscal::TfscCstCofins::cof04;

    TDetCollectionItem &servico = cfe.Det.New();
    servico.nItem = 3;
    servico.Prod.cProd = QStringLiteral("SRV");
    servico.Prod.xProd = QStringLiteral("Lavagem");
    servico.Prod.NCM = QStringLiteral("99");
    servico.Prod.CFOP = QStringLiteral("5933");
    servico.Prod.uCom = QStringLiteral("SV");
    servico.Prod.qCom = Currency(1);
    servico.Prod.vUnCom = 20;
    servico.Imposto.ISSQN.cNatOp = 1; // an ISSQN item, but without amounts: neither ICMS nor ISSQN
    servico.Imposto.PIS.CST = fiscal::TfscCstPis::pis49;
    servico.Imposto.COFINS.CST = fiscal::TfscCstCofins::cof49;

    // The payments add up to 77.47 against a total of 76.79, which leaves the change of 0.68 set
    // as vTroco.
    TMPCollectionItem &dinheiro = cfe.Pagto.New();
    dinheiro.cMP = TfscCodigoMP::mpDinheiro;
    dinheiro.vMP = Currency(60);
    TMPCollectionItem &cartao = cfe.Pagto.New();
    cartao.cMP = TfscCodigoMP::mpCartaodeCredito;
    cartao.vMP = C("17.47");
    cartao.cAdmC = 999;
    cartao.cAut = QStringLiteral("A1B2C3");
    cfe.Total.DescAcrEntr.vDescSubtot = C("0.50");
    cfe.Total.vCFeLei12741 = C("3.45");
    // The two blanks in a row are part of the data; closing them up changes the text given to the
    // writer.
    cfe.InfAdic.infCpl = QStringLiteral("Volte  sempre");

    // Without completo the document has versaoDadosEnt but no versao, key, number or issue date.
    if (!completo)
        return;
    cfe.infCFe.versao = cfe.infCFe.versaoDadosEnt;
    cfe.infCFe.versaoSB = 10000;
    // Held without the CFe prefix, which the writer adds. The first 31 digits repeat other fields:
    // cUF 35, year and month 2601, the emitter's CNPJ, modelo 59 and nserieSAT 900012345. The
    // cancellation quotes this key as chCanc.
    cfe.infCFe.ID = QStringLiteral("35260111222333000181599000123450000123456789");
    cfe.ide.cUF = 35;
    cfe.ide.cNF = 456789;
    cfe.ide.nserieSAT = 900012345;
    cfe.ide.nCFe = 12345;
    // Date and time are set through separate calls; both are needed for a complete moment of
    // issue.
    cfe.ide.setdEmi(TDateTime::fromDate(QDate(2026, 1, 2)));
    cfe.ide.sethEmi(TDateTime::fromTime(QTime(14, 30, 5)));
    cfe.ide.cDV = 9;
    cfe.ide.tpAmb = fiscal::TfscTipoAmbiente::taProducao;
    cfe.ide.assinaturaQRCODE = QString(344, QLatin1Char('Q'));
    cfe.Emit.xNome = QStringLiteral("Posto e Mercado Tavil Ltda");
    cfe.Emit.xFant = QStringLiteral("Tavil");
    cfe.Emit.EnderEmit.xLgr = QStringLiteral("Avenida Paulista");
    cfe.Emit.EnderEmit.nro = QStringLiteral("7");
    cfe.Emit.EnderEmit.xBairro = QStringLiteral("Bela Vista");
    cfe.Emit.EnderEmit.xMun = QStringLiteral("São Paulo");
    // Held as a number, so the leading zero of the eight-digit postcode 01310100 is not there.
    cfe.Emit.EnderEmit.CEP = 1310100;
    cafe.Prod.vProd = C("9.20");
    cafe.Prod.vItem = C("9.00");
    cafe.Prod.vRatDesc = C("0.10");
    cafe.Imposto.ICMS.vICMS = C("1.62");
    cafe.Imposto.PIS.vPIS = C("0.15");
    cafe.Imposto.COFINS.vCOFINS = C("0.68");
    gasolina.Prod.vProd = C("48.29");
    gasolina.Prod.vItem = C("48.29");
    servico.Prod.vProd = Currency(20);
    servico.Prod.vItem = Currency(20);
    cfe.Total.ICMSTot.vICMS = C("1.62");
    // Sum of the three vProd values: 9.20 + 48.29 + 20.00.
    cfe.Total.ICMSTot.vProd = C("77.49");
    cfe.Total.ICMSTot.vDesc = C("0.20");
    cfe.Total.ICMSTot.vPIS = C("0.15");
    cfe.Total.ICMSTot.vCOFINS = C("0.68");
    // 77.49 less the item discount of 0.20 and the subtotal discount of 0.50.
    cfe.Total.vCFe = C("76.79");
    // Differs from the vPIS of ICMSTot, so a mix-up of the two totals becomes visible.
    cfe.Total.ISSQNtot.vPIS = C("1.00");
    cfe.Total.ISSQNtot.vPISST = C("0.50");
    cfe.Pagto.vTroco = C("0.68");
    TobsFiscoCollectionItem obs{QStringLiteral("xCampo1"), QStringLiteral("xTexto1")};
    // Up to 0.07 the remarks to the tax office belong to InfAdic, from 0.08 to the document
    // itself. Filling just one place keeps the sale in line with its layout.
    if (centesimosVersao < 8)
        cfe.InfAdic.obsFisco.New() = obs;
    else
        cfe.obsFisco.New() = obs;
}

// Must follow PreencheVenda, since it changes the third item in place. The amounts agree with that
// item: 5 percent of 20.00 is 1.00. cNatOp keeps the 1 it already has.
void DaISSQNAoServico(TCFe &cfe)
{
    TISSQN &iss = cfe.Det.Items(2).Imposto.ISSQN;
    iss.vBC = Currency(20);
    iss.vAliq = Currency(5);
    iss.vISSQN = Currency(1);
    iss.cMunFG = 3550308;
    iss.cListServ = QStringLiteral("14.01");
    iss.indIncFisc = fiscal::TfscindIncentivo::iiSim;
}

// There is no partial variant: the request and the full form start from the same data, and the
// flag given to GerarXML selects what is written.
void PreencheCancelamento(fscCFeCanc::TCFeCanc &canc, double versao)
{
    canc.Clear();
    canc.infCFe.versao = versao;
    canc.infCFe.ID = QStringLiteral("35260111222333000181599000123450000134567891");
    canc.infCFe.chCanc = QStringLiteral("CFe35260111222333000181599000123450000123456789");
    // The date and time are set here and again in ide, as infCFe and ide each hold their own.
    canc.infCFe.setdEmi(TDateTime::fromDate(QDate(2026, 1, 2)));
    canc.infCFe.sethEmi(TDateTime::fromTime(QTime(14, 40, 0)));
    canc.ide.cUF = 35;
    canc.ide.cNF = 1234;
    canc.ide.modelo = 59;
    canc.ide.nserieSAT = 900012345;
    canc.ide.nCFe = 13;
    canc.ide.setdEmi(TDateTime::fromDate(QDate(2026, 1, 2)));
    canc.ide.sethEmi(TDateTime::fromTime(QTime(14, 40, 0)));
    canc.ide.cDV = 1;
    canc.ide.CNPJ = QStringLiteral("11222333000181");
    // The expected request text in the tests repeats this length of 344, so the two have to change
    // together.
    canc.ide.signAC = QString(344, QLatin1Char('S'));
    canc.ide.assinaturaQRCODE = QString(441, QLatin1Char('Q'));
    canc.ide.numeroCaixa = 1;
    canc.Emit.CNPJ = QStringLiteral("11222333000181");
    canc.Emit.xNome = QStringLiteral("Posto e Mercado Tavil Ltda");
    canc.Emit.EnderEmit.xLgr = QStringLiteral("Avenida Paulista");
    canc.Emit.EnderEmit.nro = QStringLiteral("7");
    canc.Emit.EnderEmit.xBairro = QStringLiteral("Bela Vista");
    canc.Emit.EnderEmit.xMun = QStringLiteral("São Paulo");
    canc.Emit.EnderEmit.CEP = 1310100;
    canc.Emit.IE = QStringLiteral("111111111111");
    canc.Dest.CNPJCPF = QStringLiteral("01234567890");
    // Raw 767900 is 76.79, the total of the sale being cancelled.
    canc.Total.vCFe = Currency::fromRaw(767900);
}

// Compares byte for byte. The ASSERT lines leave only this function, so the calling test runs on
// after a failure here.
void ConfereGolden(const QString &caso, const QString &arquivo, const QByteArray &atual)
{
    const QString pasta =
        QFileInfo(QStringLiteral(TAVIL_SOURCE_DIR "/tests/pos/sat/golden/") + caso).absoluteFilePath();
    const QString caminho = pasta + QLatin1Char('/') + arquivo;
    QFile f(caminho);
    // Taken before the file is opened, because opening it for writing creates it and the check
    // after the write would then always pass.
    const bool existe = f.exists();
    // An unset or non-numeric variable counts as 0. Updating an existing file passes; creating one
    // fails that run, so a new golden file cannot go in unnoticed.
    if (!existe || qEnvironmentVariableIntValue("TAVIL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(pasta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
        f.write(atual);
        f.close();
        EXPECT_TRUE(existe) << "golden file written: " << caminho.toStdString();
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    EXPECT_EQ(f.readAll().toStdString(), atual.toStdString()) << caminho.toStdString();
}

// Text that does not parse gives an empty list, the same answer as an element that is absent.
QStringList Valores(const QString &xml, const char *elemento)
{
    QStringList r;
    fiscal::XmlDocPtr doc = fiscal::LeXmlSeguro(xml);
    if (!doc)
        return r;
    fiscal::primeiroElemento(xmlDocGetRootElement(doc.get()), [&](xmlNode *n) {
        if (fiscal::nomeLocal(n) == QLatin1String(elemento))
            r << fiscal::textoNo(n);
        // Answering false to every node keeps the search going to the end, so the callback
        // collects all matches instead of stopping at the first.
        return false;
    });
    return r;
}

// Here the search does stop at the first match. The result is compared with null while doc still
// owns the tree. Text that does not parse gives false.
bool TemElemento(const QString &xml, const char *elemento)
{
    fiscal::XmlDocPtr doc = fiscal::LeXmlSeguro(xml);
    return doc && fiscal::primeiroElemento(xmlDocGetRootElement(doc.get()), [&](xmlNode *n) {
                      return fiscal::nomeLocal(n) == QLatin1String(elemento);
                  }) != nullptr;
}

// Faults are named by place: "ide" for a missing group, "ide/cUF" for a missing child, "infCFe@Id"
// for an attribute. Malformed text, a wrong root or a missing infCFe ends the check with that
// single entry, as nothing below can be looked up. The order of the elements is not compared.
QStringList FaltasEstruturaCFe(const QString &xml)
{
    fiscal::XmlDocPtr doc = fiscal::LeXmlSeguro(xml);
    if (!doc)
        return {QStringLiteral("XML mal formado")};
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    QStringList faltas;
    if (fiscal::nomeLocal(raiz) != QLatin1String("CFe"))
        return {QStringLiteral("CFe")};
    xmlNode *inf = fiscal::filhoPorNome(raiz, "infCFe");
    if (!inf)
        return {QStringLiteral("infCFe")};
    // Required children of each group of the full document, in their places.
    const std::pair<const char *, std::vector<const char *>> grupos[] = {
        {"ide",
         {"cUF", "cNF", "mod", "nserieSAT", "nCFe", "dEmi", "hEmi", "cDV", "tpAmb", "CNPJ", "signAC",
          "assinaturaQRCODE", "numeroCaixa"}},
        {"emit", {"CNPJ", "xNome", "enderEmit", "IE", "cRegTrib", "indRatISSQN"}},
        {"dest", {}},
        {"det", {"prod", "imposto"}},
        {"total", {"vCFe", "vCFeLei12741"}},
        {"pgto", {"MP", "vTroco"}}};
    // A missing group is reported once, without its children. An empty list, as for dest, asks
    // only that the group be there.
    for (const auto &[grupo, filhos] : grupos) {
        xmlNode *g = fiscal::filhoPorNome(inf, grupo);
        if (!g) {
            faltas << QString::fromLatin1(grupo);
            continue;
        }
        for (const char *filho : filhos) {
            if (!fiscal::filhoPorNome(g, filho))
                faltas << QString::fromLatin1(grupo) + QLatin1Char('/') + QString::fromLatin1(filho);
        }
    }
    for (const char *atributo : {"versao", "versaoDadosEnt", "versaoSB", "Id"}) {
        // An attribute that is present but empty counts as missing.
        if (fiscal::atributo(inf, atributo).isEmpty())
            faltas << QStringLiteral("infCFe@") + QString::fromLatin1(atributo);
    }
    return faltas;
}

} // namespace tavil::pos::sat::testes
