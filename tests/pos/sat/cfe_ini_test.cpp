// The INI form of a CF-e, as one table of cases.
#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cfe_fixture.h"
#include "fiscal/dfe/fsc_exception.h"

namespace tavil::pos::sat::testes {
namespace {

using namespace fscCFe;
using platform::Currency;
using platform::TDateTime;

// Put in front of each case. A case may open [Identificacao] again, and its keys then add to the
// ones given here. The layout 0.08 decides how some cases turn out, and UF=SP is what cUF is
// derived from.
const char *const kBase = "[infCFe]\nversao=0.08\n[Identificacao]\nCNPJ=11222333000181\nnumeroCaixa=2\n"
                          "[Emitente]\nCNPJ=11222333000181\nIE=111111111111\nUF=SP\n";

// Each row prepares a document, loads kBase plus its own text over it and checks the result, so
// rows can show both what the INI sets and what it leaves alone.
TEST(CFeIni, Cases)
{
    struct Caso
    {
        const char *nome;
        const char *ini; // after kBase
        // Runs before the load, to put in values that the INI should replace or keep.
        std::function<void(TCFe &)> antes;
        std::function<void(const TCFe &)> confere;
    };
    const auto nada = [](TCFe &) {};
    // A date and time found in none of the INI texts, so that a value left alone can be told from
    // one that was read.
    const auto comData = [](TCFe &c) {
        c.ide.setdEmi(TDateTime::fromDate(QDate(2025, 5, 6)));
        c.ide.sethEmi(TDateTime::fromTime(QTime(9, 8, 7)));
    };
    const Caso casos[] = {
        {"nNF without nCFe", "[Identificacao]\nnNF=15\n", nada,
         [](const TCFe &c) { EXPECT_EQ(c.ide.nCFe, 15); }},
        {"nCFe wins over nNF", "[Identificacao]\nnNF=15\nnCFe=16\n", nada,
         [](const TCFe &c) { EXPECT_EQ(c.ide.nCFe, 16); }},
        {"dhEmi with a date alone: that date at midnight", "[Identificacao]\ndhEmi=03/02/2026\n", comData,
         [](const TCFe &c) {
             // The date is read day first, as 3 February. The earlier time 09:08:07 is gone too: a
             // date alone resets it to midnight.
             EXPECT_EQ(c.ide.dhEmi().toDateTime(), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
         }},
        {"dhEmi with date and time: neither read", "[Identificacao]\ndhEmi=03/02/2026 10:11:12\n", comData,
         [](const TCFe &c) {
             // With a time added, the key changes nothing and the prepared moment stays whole.
             EXPECT_EQ(c.ide.dhEmi().toDateTime(), QDateTime(QDate(2025, 5, 6), QTime(9, 8, 7)));
         }},
        {"dEmi and hEmi", "[Identificacao]\ndEmi=03/02/2026\nhEmi=10:11:12\n", comData,
         [](const TCFe &c) {
             EXPECT_EQ(c.ide.dhEmi().toDateTime(), QDateTime(QDate(2026, 2, 3), QTime(10, 11, 12)));
         }},
        {"cUF from the emitter's state", "", nada, [](const TCFe &c) { EXPECT_EQ(c.ide.cUF, 35); }},
        {"Produto001 and Produto003 without 002: one item",
         "[Produto001]\nCodigo=A1\nQuantidade=1,5\nValorUnitario=12,5\n[Produto003]\nCodigo=C3\n", nada,
         [](const TCFe &c) {
             // Items are read by counting up from 001 and end at the first gap, so Produto003 is
             // never reached.
             ASSERT_EQ(c.Det.Count(), 1);
             EXPECT_EQ(c.Det.Items(0).Prod.cProd, QStringLiteral("A1"));
             EXPECT_EQ(c.Det.Items(0).nItem, 1);
             // The comma is the decimal sign: 1,5 is raw 15000.
             EXPECT_EQ(c.Det.Items(0).Prod.qCom, Currency::fromRaw(15000));
             EXPECT_DOUBLE_EQ(c.Det.Items(0).Prod.vUnCom, 12.5);
         }},
        {"pag001 with an empty cMP and Pagto001 with 03",
         "[pag001]\ncMP=\nvMP=1\n[Pagto001]\ncMP=03\nvPag=9,90\n", nada,
         [](const TCFe &c) {
             // A section with an empty cMP makes no payment and does not keep the one under the
             // other section name from being read. vPag is accepted there in place of vMP.
             ASSERT_EQ(c.Pagto.Count(), 1);
             EXPECT_EQ(c.Pagto.Items(0).cMP, TfscCodigoMP::mpCartaodeCredito);
             EXPECT_EQ(c.Pagto.Items(0).vMP, Currency::fromRaw(99000));
         }},
        {"1.234,56 and 12,5", "[Total]\nvCFe=1.234,56\nvTroco=12,5\n", nada,
         [](const TCFe &c) {
             // The point groups thousands and the comma marks decimals, so 1.234,56 is 1234.56, or
             // raw 12345600.
             EXPECT_EQ(c.Total.vCFe, Currency::fromRaw(12345600));
             // The change is given under [Total] but is kept with the payments.
             EXPECT_EQ(c.Pagto.vTroco, Currency::fromRaw(125000));
         }},
        {"a PISST section with only vPIS is not read",
         "[Produto001]\ncProd=A\n[PISST001]\nvPIS=3\n[COFINSST001]\nValorBase=10\nvCOFINS=2\n", nada,
         [](const TCFe &c) {
             // vPIS alone does not make the section count, so the amount stays zero. The COFINSST
             // section next to it also has a base and is read in full.
             EXPECT_EQ(c.Det.Items(0).Imposto.PISST.vPIS, Currency());
             EXPECT_EQ(c.Det.Items(0).Imposto.COFINSST.vCOFINS, Currency(2));
             EXPECT_EQ(c.Det.Items(0).Imposto.COFINSST.vBC, Currency(10));
         }},
        {"ISSQN without indIncFisc gives iiSim", "[Produto001]\ncProd=S\n[ISSQN001]\ncNatOp=1\nAliquota=5\n",
         nada,
         [](const TCFe &c) {
             // The default applies although the section never names the key; the other two values
             // come from the text.
             EXPECT_EQ(c.Det.Items(0).Imposto.ISSQN.indIncFisc, fiscal::TfscindIncentivo::iiSim);
             EXPECT_EQ(c.Det.Items(0).Imposto.ISSQN.cNatOp, 1);
             EXPECT_EQ(c.Det.Items(0).Imposto.ISSQN.vAliq, Currency(5));
         }},
        {"Total and ISSQNtot keep their own vPIS",
         "[Total]\nvPIS=2,00\n[ISSQNtot]\nvPIS=1,00\nValorPISISSST=0,5\n", nada,
         [](const TCFe &c) {
             // The same key in two sections must reach two different fields, which the unequal
             // amounts 2 and 1 make visible.
             EXPECT_EQ(c.Total.ICMSTot.vPIS, Currency(2));
             EXPECT_EQ(c.Total.ISSQNtot.vPIS, Currency(1));
             EXPECT_EQ(c.Total.ISSQNtot.vPISST, Currency::fromRaw(5000));
         }},
        {"taxes, old key names, item observations and fuel",
         "[Produto001]\nCodigo=G\nDescricao=Gasolina\nCombustivel=1\nvTotTrib=1,1\n[OBSFISCODET001001]"
         "\nxCampoDet=ANP\n"
         "xTextoDet=320102001\n[ICMS001]\nOrigem=0\nCST=60\n[PIS001]\nCST=04\n[COFINS001]\nCST=99\nValorBase="
         "3\n"
         "Aliquota=0,076\n",
         nada,
         [](const TCFe &c) {
             // Codigo, Descricao and Combustivel stand in for the newer key names, and vTotTrib
             // fills vItem12741. The observation section carries two numbers, 001 for the item and
             // 001 for the observation within it.
             const TDetCollectionItem &d = c.Det.Items(0);
             EXPECT_TRUE(d.Prod.EhCombustivel);
             EXPECT_EQ(d.Prod.xProd, QStringLiteral("Gasolina"));
             EXPECT_EQ(d.Imposto.vItem12741, Currency::fromRaw(11000));
             ASSERT_EQ(d.Prod.obsFiscoDet.Count(), 1);
             EXPECT_EQ(d.Prod.obsFiscoDet.Items(0).xTextoDet, QStringLiteral("320102001"));
             EXPECT_EQ(d.Imposto.ICMS.CST, fiscal::TfscCSTIcms::cst60);
             EXPECT_EQ(d.Imposto.PIS.CST, fiscal::TfscCstPis::pis04);
             EXPECT_EQ(d.Imposto.COFINS.CST, fiscal::TfscCstCofins::cof99);
             // 0,076 stays a fraction and is not turned into a percentage: raw 760.
             EXPECT_EQ(d.Imposto.COFINS.pCOFINS, Currency::fromRaw(760));
         }},
        {"observations at document level from 0.08, and an escape",
         "[ObsFisco001]\nCampo=c1\nTexto=S\\xE3o\n", nada,
         [](const TCFe &c) {
             ASSERT_EQ(c.obsFisco.Count(), 1);
             // The doubled backslash in the C++ text leaves \xE3 in the INI, which the reader
             // turns into the character with that code.
             EXPECT_EQ(c.obsFisco.Items(0).xTexto, QStringLiteral("São"));
             EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
         }},
        {"cAut only from 0.09", "[pag001]\ncMP=03\ncAut=X1\n", nada,
         [](const TCFe &c) { EXPECT_TRUE(c.Pagto.Items(0).cAut.isEmpty()); }},
        {"absent keys keep the current values", "", [](TCFe &c) { c.Emit.xNome = QStringLiteral("Mercado"); },
         [](const TCFe &c) {
             // Set before the load and absent from the INI, so it stays, while the keys of kBase
             // are still applied.
             EXPECT_EQ(c.Emit.xNome, QStringLiteral("Mercado"));
             EXPECT_EQ(c.ide.numeroCaixa, 2);
             EXPECT_EQ(c.infCFe.versaoDadosEnt, Currency::fromRaw(800));
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new document for each row, because loading adds items and payments to those already
        // there.
        TCFe cfe;
        caso.antes(cfe);
        // A refused load ends the whole table, not just this row, and the trace above names the
        // row that failed.
        ASSERT_TRUE(cfe.LoadFromIni(QString::fromLatin1(kBase) + QString::fromLatin1(caso.ini)));
        caso.confere(cfe);
    }
}

// Single fields are overwritten by a second load, but sections that make list entries are
// appended: two items become four and one payment becomes two. To replace a document, clear it
// before loading.
TEST(CFeIni, LoadingTwiceDoublesItemsAndPayments)
{
    const QString ini =
        QString::fromLatin1(kBase) +
        QStringLiteral("[Produto001]\ncProd=A\n[Produto002]\ncProd=B\n[pag001]\ncMP=01\nvMP=5\n");
    TCFe cfe;
    ASSERT_TRUE(cfe.LoadFromIni(ini));
    ASSERT_TRUE(cfe.LoadFromIni(ini));
    EXPECT_EQ(cfe.Det.Count(), 4);
    EXPECT_EQ(cfe.Pagto.Count(), 2);
}

// There are two kinds of failure. An argument that is neither INI text nor an existing file throws
// and leaves the document as it was; a value that cannot be held returns false and costs the
// caller the earlier content as well.
TEST(CFeIni, RefusalsAndErrors)
{
    TCFe cfe;
    cfe.Emit.xNome = QStringLiteral("Mercado");
    struct
    {
        QString argumento;
        QString mensagem;
    } recusas[] = {
        {QString(), QStringLiteral("String INI informada não é válida.")},
        {QStringLiteral("<CFe></CFe>"), QStringLiteral("String INI informada não é válida.")},
        {QString(255, QLatin1Char('a')), QStringLiteral("String INI informada não é válida.")},
        {QStringLiteral("/nao/existe.ini"), QStringLiteral("Arquivo: /nao/existe.ini não encontrado.")},
    };
    for (const auto &r : recusas) {
        try {
            cfe.LoadFromIni(r.argumento);
            // Records the failure and goes on, so the remaining arguments are still tried.
            ADD_FAILURE() << "no exception for " << r.argumento.toStdString();
        } catch (const fiscal::EFscException &e) {
            EXPECT_EQ(e.mensagem(), r.mensagem);
        }
        EXPECT_EQ(cfe.Emit.xNome, QStringLiteral("Mercado")); // unchanged
    }
    // a number beyond the money range: the document is cleared and the answer is false
    EXPECT_FALSE(
        cfe.LoadFromIni(QString::fromLatin1(kBase) + QStringLiteral("[Total]\nvCFe=99999999999999999999\n")));
    EXPECT_TRUE(cfe.Emit.xNome.isEmpty());
    // The CNPJ was part of the INI text itself, so nothing from the failed load stays behind
    // either.
    EXPECT_TRUE(cfe.Emit.CNPJ.isEmpty());
    EXPECT_EQ(cfe.Det.Count(), 0);
}

// The same call takes a path in place of the text and reads the file's content.
TEST(CFeIni, ReadsALocalFile)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("venda.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The two escaped bytes are é in UTF-8, so the expected name holds only if the file is decoded
    // as UTF-8.
    f.write(QByteArray(kBase) + "[Produto001]\ncProd=A\nxProd=Caf\xc3\xa9\n");
    // Closing flushes the text to disk before LoadFromIni opens the file by its path.
    f.close();
    TCFe cfe;
    ASSERT_TRUE(cfe.LoadFromIni(arquivo));
    EXPECT_EQ(cfe.Det.Items(0).Prod.xProd, QStringLiteral("Café"));
}

} // namespace
} // namespace tavil::pos::sat::testes
