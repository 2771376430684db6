/*
 * Fills the DANFE's datasets from variants of one fixture document and compares their text dump
 * with a stored file per variant. Each case starts from a new report component and a new
 * authorised NF-e, lets its own function change either of them, and then loads the datasets, so
 * the changes have to be made before loading. With TAVIL_UPDATE_GOLDEN=1 the dump is written to
 * the case's file and nothing is compared. The case's name is also its file's name, so renaming a
 * case means renaming its dump.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDate>
#include <QDir>
#include <QFile>

#include "../nfe/nfe_writer_docs.h"
#include "documentos_danfe.h"
#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/nfe_danfe_fr.h"

// The eighteen datasets of fixture documents compared with their golden dumps
// (tests/fiscal/danfe/golden/<case>.txt; TAVIL_UPDATE_GOLDEN=1 writes them anew).
using namespace tavil::fiscal;
using namespace tavil::testes::danfe;
using tavil::platform::Currency;
using tavil::platform::TDateTime;

namespace {

// Without a time the moment is midnight, which suits the fields that hold a plain date.
TDateTime data(int a, int m, int d, int h = 0, int min = 0)
{
    return TDateTime::fromDateTime(QDate(a, m, d), QTime(h, min));
}

// One variant: prepara gets both the document and the report component, as some variants depend on
// a print option and not on the document.
struct Caso
{
    const char *nome;
    std::function<void(TNFe &, TFscNFeDANFEFR &)> prepara;
};

// Each entry touches the fields its subject needs and leaves the rest of the base document alone,
// so a difference in a dump points to that subject.
const Caso kCasos[] = {
    {"veiculo",
     [](TNFe &n, TFscNFeDANFEFR &) {
         tavil::testes::nfe::PreencheVeiculo(n.Det.Items(0).Prod.veicProd);
         n.Det.Items(0).infAdProd = QStringLiteral("Garantia de fábrica;3 anos");
     }},
    {"medicamento",
     [](TNFe &n, TFscNFeDANFEFR &d) {
         TmedCollectionItem &m = n.Det.Items(0).Prod.med.New();
         m.cProdANVISA = QStringLiteral("1234567890123");
         m.vPMC = Currency::fromDouble(49.9);
         // An option of the report, not a value of the document.
         d.ExibeTotalTributosItem = true;
     }},
    {"combustivel_bico",
     [](TNFe &n, TFscNFeDANFEFR &) {
         TComb &c = n.Det.Items(0).Prod.comb;
         c.cProdANP = 320102001;
         c.CODIF = QStringLiteral("998877");
         c.qTemp = Currency::fromDouble(40.1234);
         c.UFcons = QStringLiteral("SP");
         // The three amounts agree with each other: 40 units at 0.1 each make the 4 of vCIDE.
         c.CIDE.qBCProd = 40;
         c.CIDE.vAliqProd = Currency::fromDouble(0.1);
         c.CIDE.vCIDE = 4;
         c.encerrante.nBico = 2;
         c.encerrante.nBomba = 1;
         c.encerrante.nTanque = 3;
         // The two readings of the pump are 40.125 apart.
         c.encerrante.vEncIni = Currency::fromDouble(15000.125);
         c.encerrante.vEncFin = Currency::fromDouble(15040.25);
     }},
    {"lotes",
     [](TNFe &n, TFscNFeDANFEFR &) {
         // The first lot is LT1, quantity 1, made on 10/01/2024 and carrying an aggregation code;
         // the second is LT2, quantity 2, made on 11/01/2024 without one, so both forms of the row
         // are dumped.
         for (int i = 0; i < 2; ++i) {
             TRastroCollectionItem &l = n.Det.Items(0).Prod.Rastro.New();
             l.nLote = QStringLiteral("LT%1").arg(i + 1);
             l.qLote = 1 + i;
             l.dFab = data(2024, 1, 10 + i);
             l.dVal = data(2025, 1, 10 + i);
             l.cAgreg = i == 0 ? QStringLiteral("AG1") : QString();
         }
     }},
    {"referencias",
     [](TNFe &n, TFscNFeDANFEFR &) {
         // Two references are made by access key, one to an NF-e and one to an NFC-e; the third
         // has no key and is described by its fields.
         n.Ide.NFref.New().refNFe = NFeAutorizada().procNFe.chNFe;
         n.Ide.NFref.New().refNFe = NFCeAutorizada().procNFe.chNFe;
         TNFrefCollectionItem &p = n.Ide.NFref.New();
         p.RefNFP.cUF = 35;
         p.RefNFP.AAMM = QStringLiteral("2403");
         p.RefNFP.CNPJCPF = QStringLiteral("12345678909");
         p.RefNFP.IE = QStringLiteral("ISENTO");
         p.RefNFP.modelo = QStringLiteral("04");
         p.RefNFP.serie = 2;
         p.RefNFP.nNF = 55;
         n.Dest.ISUF = QStringLiteral("123456789");
     }},
    {"pagamentos_troco",
     [](TNFe &n, TFscNFeDANFEFR &d) {
         // Leaves the two payments added below as the only ones. They add up to 1500 + 234.5 =
         // 1734.5, of which 500 goes back as change.
         n.pag.Clear();
         TpagCollectionItem &a = n.pag.New();
         a.tPag = TfscFormaPagamento::fpDinheiro;
         a.vPag = 1500;
         TpagCollectionItem &b = n.pag.New();
         b.tPag = TfscFormaPagamento::fpCartaoCredito;
         b.vPag = Currency::fromDouble(234.5);
         b.CNPJ = QStringLiteral("1027058000191");
         b.tBand = TfscBandeiraCartao::bcVisa;
         b.cAut = QStringLiteral("A1B2C3");
         n.pag.vTroco = 500;
         d.ExibeCampoDePagamento = TfscInformacoesDePagamento::eipQuadro;
     }},
    {"venda_vista_310",
     [](TNFe &n, TFscNFeDANFEFR &) {
         // In layout 3.10 the payment terms stand in the identification group, so the version and
         // indPag are set together.
         n.infNFe.Versao = 3.10;
         n.Ide.indPag = TfscIndicadorPagamento::ipVista;
         TDupCollectionItem &d = n.Cobr.Dup.New();
         d.nDup = QStringLiteral("001");
         d.dVenc = data(2024, 6, 10);
         d.vDup = 100;
     }},
    {"destinatario_estrangeiro",
     [](TNFe &n, TFscNFeDANFEFR &) {
         // The tax number is emptied so that the foreign identification is the recipient's only
         // one.
         n.Dest.CNPJCPF.clear();
         n.Dest.idEstrangeiro = QStringLiteral("AR-20123456789");
         n.Dest.xNome = QStringLiteral("IMPORTADORA DEL PLATA S.A.");
         n.Dest.EnderDest.xMun = QStringLiteral("EXTERIOR");
         n.Dest.EnderDest.UF = QStringLiteral("EX");
         n.Dest.EnderDest.CEP = 0;
         n.Dest.EnderDest.cPais = 639;
         n.Dest.EnderDest.xPais = QStringLiteral("ARGENTINA");
         n.Ide.idDest = TfscDestinoOperacao::doExterior;
         n.exporta.UFSaidaPais = QStringLiteral("SP");
         n.exporta.xLocExporta = QStringLiteral("Porto de Santos");
         n.Cobr.Fat.nFat = QStringLiteral("FAT-1");
         n.Cobr.Fat.vOrig = Currency::fromDouble(3703.5);
         n.Cobr.Fat.vLiq = Currency::fromDouble(3703.5);
         n.Entrega.xLgr = QStringLiteral("CALLE FLORIDA");
         n.Entrega.nro = QStringLiteral("100");
         n.Entrega.xMun = QStringLiteral("Buenos Aires");
     }},
};

// Built from the source folder fixed at compile time, so the test can be run from any working
// directory.
QString golden(const QString &caso)
{
    return QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/danfe/golden/") + caso + QStringLiteral(".txt");
}

} // namespace

TEST(DanfeGolden, DatasetsOfTheFixtureDocuments)
{
    // An unset variable reads as 0, so comparing is the default.
    const bool atualiza = qEnvironmentVariableIntValue("TAVIL_UPDATE_GOLDEN") == 1;
    for (const Caso &c : kCasos) {
        TFscNFeDANFEFR danfe;
        TNFe n = NFeAutorizada(2);
        c.prepara(n, danfe);
        // The datasets are given the document's address, so n has to live until the dump has been
        // taken.
        danfe.Dados().FNFe = &n;
        danfe.Dados().CarregaDadosNFe();
        const QString dump = danfe.Dados().Dump();
        const QString arquivo = golden(QString::fromLatin1(c.nome));
        if (atualiza) {
            QDir().mkpath(QFileInfo(arquivo).absolutePath());
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(dump.toUtf8());
            // Nothing is compared in this mode, so such a run passes whatever the dump holds.
            continue;
        }
        QFile f(arquivo);
        // A case without its stored file ends the whole test here, and the cases after it are not
        // run.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.nome;
        EXPECT_EQ(dump, QString::fromUtf8(f.readAll())) << c.nome;
    }
}
