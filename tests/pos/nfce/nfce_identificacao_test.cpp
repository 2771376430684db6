// The NFC-e's identification from a sale's header alone: number, series, model, nature, the emission
// instant, presence and intermediary indicators, the stored key's code and an open contingency.
#include "pos/nfce/nfce_identificacao.h"

#include <gtest/gtest.h>

using namespace tavil::fiscal;
using tavil::pos::PreencheIdentificacaoNFCe;
using tavil::pos::TCabecalhoVendaPdv;
using tavil::pos::TDadosIdentificacaoNFCe;

namespace {

// Checks how a sale's header and the emission data become the identification block of the NFC-e,
// with no database involved. Two helpers give a plain counter sale and its emission data, each
// test changes the few fields it is about, and a third helper fills an empty document from the
// pair. The expected values show the defaults for blank input, the code taken out of the access
// key and the fields added by a contingency.
TCabecalhoVendaPdv cabecalho()
{
    TCabecalhoVendaPdv c;
    c.numero = 1234;
    c.serie = QStringLiteral("99");
    c.modelo = QStringLiteral("65");
    c.indicadorPresenca = QStringLiteral("1");
    c.indicadorIntermediador = QStringLiteral("0");
    return c;
}

// Emission data with an access key whose parts can be told apart. In the 44 digits the numeric
// code is the eight before the final check digit, here 87654321.
TDadosIdentificacaoNFCe dados()
{
    TDadosIdentificacaoNFCe d;
    d.ambiente = TfscTipoAmbiente::taHomologacao;
    d.chave = QStringLiteral("35240612345678000195650990000012341876543210");
    // The 750 milliseconds are there to be dropped: the document must carry 14:30:15 exactly.
    d.emissao = QDateTime(QDate(2024, 6, 10), QTime(14, 30, 15, 750));
    d.versaoProcesso = QStringLiteral("f-1.00");
    d.cidadeEmitente = 3550308;
    return d;
}

// Starts from an empty document each time, so a field that is not filled shows its default value.
TNFe monta(const TCabecalhoVendaPdv &c, const TDadosIdentificacaoNFCe &d)
{
    TNFe doc;
    PreencheIdentificacaoNFCe(doc, c, d);
    return doc;
}

} // namespace

// The full set of fields for the plain case. Series and model arrive as text and must come out as
// numbers.
TEST(IdentificacaoNFCe, TheSaleAtTheCounter)
{
    const TNFe doc = monta(cabecalho(), dados());
    const TIde &ide = doc.Ide;
    EXPECT_EQ(ide.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(ide.tpEmis, TfscTipoEmissao::teNormal);
    EXPECT_EQ(ide.nNF, 1234);
    EXPECT_EQ(ide.serie, 99);
    EXPECT_EQ(ide.modelo, 65);
    // The header gives no nature, so the default text is used.
    EXPECT_EQ(ide.natOp, QStringLiteral("VENDA"));
    // Cut from the key, not taken from the sale's number 1234.
    EXPECT_EQ(ide.cNF, 87654321);
    EXPECT_EQ(ide.dEmi.toDateTime(), QDateTime(QDate(2024, 6, 10), QTime(14, 30, 15)));
    EXPECT_EQ(ide.indPres, TfscPresencaComprador::pcPresencial);
    EXPECT_EQ(ide.indIntermed, TindIntermed::iiSemOperacao);
    EXPECT_EQ(ide.indFinal, TfscConsumidorFinal::cfConsumidorFinal);
    EXPECT_EQ(ide.tpImp, TfscTipoImpressao::tiNFCe);
    EXPECT_EQ(ide.procEmi, TfscProcessoEmissao::peAplicativoContribuinte);
    EXPECT_EQ(ide.verProc, QStringLiteral("f-1.00"));
    EXPECT_EQ(ide.cMunFG, 3550308);
    // Both the key and the issuer's city code begin with 35.
    EXPECT_EQ(ide.cUF, 35);
    EXPECT_EQ(ide.idDest, TfscDestinoOperacao::doInterna);
    // Belongs to the recipient, outside the identification block, yet the same call fills it.
    EXPECT_EQ(doc.Dest.indIEDest, TfscindIEDest::inNaoContribuinte);
}

TEST(IdentificacaoNFCe, TheNatureTypedAndAKeyWithNoCode)
{
    TCabecalhoVendaPdv c = cabecalho();
    c.naturezaOperacao = QStringLiteral("VENDA DE MERCADORIA");
    TDadosIdentificacaoNFCe d = dados();
    // With no key there is nothing to cut the code from, and 0 is expected.
    d.chave.clear();
    const TIde ide = monta(c, d).Ide;
    EXPECT_EQ(ide.natOp, QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(ide.cNF, 0);
    // A nature made of blanks counts as missing.
    c.naturezaOperacao = QStringLiteral("   ");
    EXPECT_EQ(monta(c, d).Ide.natOp, QStringLiteral("VENDA"));
}

// The intermediary indicator is given on a delivery (presence 4) or when the store asks for it on every
// sale; with an intermediary only for indicator "1".
TEST(IdentificacaoNFCe, PresenceAndIntermediary)
{
    struct Caso
    {
        const char *presenca;
        const char *intermediador;
        // The store's setting that asks for the indicator on sales that are not deliveries too.
        bool sempre;
        TfscPresencaComprador indPres;
        TindIntermed indIntermed;
    };
    const TindIntermed com = TindIntermed::iiOperacaoComIntermediador;
    const TindIntermed sem = TindIntermed::iiOperacaoSemIntermediador;
    const TindIntermed nenhum = TindIntermed::iiSemOperacao;
    const auto balcao = TfscPresencaComprador::pcPresencial;
    const auto domicilio = TfscPresencaComprador::pcEntregaDomicilio;
    // The first two cases differ just in the setting: a counter sale with indicator "1" reports an
    // intermediary when the setting is on. An empty presence is taken as a counter sale, and a
    // delivery with an empty indicator as one without an intermediary.
    for (const Caso &caso : {Caso{"1", "1", false, balcao, nenhum}, Caso{"1", "1", true, balcao, com},
                             Caso{"1", "0", true, balcao, sem}, Caso{"4", "1", false, domicilio, com},
                             Caso{"4", "0", false, domicilio, sem}, Caso{"4", "", false, domicilio, sem},
                             Caso{"", "", false, balcao, nenhum}}) {
        // Names the failing combination, since the cases share the same two checks.
        SCOPED_TRACE(testing::Message() << caso.presenca << '/' << caso.intermediador << ' ' << caso.sempre);
        TCabecalhoVendaPdv c = cabecalho();
        c.indicadorPresenca = QString::fromLatin1(caso.presenca);
        c.indicadorIntermediador = QString::fromLatin1(caso.intermediador);
        TDadosIdentificacaoNFCe d = dados();
        d.dadosIntermediador = caso.sempre;
        const TIde ide = monta(c, d).Ide;
        EXPECT_EQ(ide.indPres, caso.indPres);
        EXPECT_EQ(ide.indIntermed, caso.indIntermed);
    }
}

// The open contingency changes the emission type to offline and brings its start and reason into
// the document.
TEST(IdentificacaoNFCe, AnOpenContingencyIsOffline)
{
    TDadosIdentificacaoNFCe d = dados();
    // Differs from the helper's homologation value, so the check shows that the environment is
    // passed through.
    d.ambiente = TfscTipoAmbiente::taProducao;
    d.contingencia = true;
    // Earlier than the emission at 14:30:15, so the two instants cannot be mixed up unnoticed.
    d.inicioContingencia = QDateTime(QDate(2024, 6, 10), QTime(13, 0));
    d.motivoContingencia = QStringLiteral("SEFAZ fora do ar no momento");
    const TIde ide = monta(cabecalho(), d).Ide;
    EXPECT_EQ(ide.tpAmb, TfscTipoAmbiente::taProducao);
    EXPECT_EQ(ide.tpEmis, TfscTipoEmissao::teOffLine);
    EXPECT_EQ(ide.dhCont.toDateTime(), QDateTime(QDate(2024, 6, 10), QTime(13, 0)));
    EXPECT_EQ(ide.xJust, QStringLiteral("SEFAZ fora do ar no momento"));
}
