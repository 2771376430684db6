/*
 * Checks the small decisions and texts used while a document is imported into a sale: instalment
 * numbers, joined observations, padded bar codes, the price table notice and the choice of seller.
 * The functions get everything they need as arguments and return a value, so no database or open
 * sale is set up. The seller tests cover two halves of one step, first whether to keep, take or
 * ask, then the wording of the question.
 */
#include <gtest/gtest.h>

#include "pos/sale/imports/import_steps.h"

namespace {

using namespace tavil::pos;

// The document number is padded with zeros to seven digits and the instalment to two, so 123 and 1
// give 0000123-01. A number that already has seven digits goes in unchanged.
TEST(PassosImportacao, InstalmentsNumberedAfterTheDocument)
{
    EXPECT_EQ(NumeroParcelaDocumento(123, 1), QStringLiteral("0000123-01"));
    EXPECT_EQ(NumeroParcelaDocumento(123, 2), QStringLiteral("0000123-02"));
    EXPECT_EQ(NumeroParcelaDocumento(9876543, 12), QStringLiteral("9876543-12"));
}

// The separator appears between two texts and not before the first one. An observation made of
// spaces counts as empty and leaves the earlier text without a trailing semicolon.
TEST(PassosImportacao, ObservationsAppendedWithSemicolon)
{
    struct Caso
    {
        // Plain UTF-8 literals keep the table short; they must go through fromUtf8 below or the
        // accented letters could be misread.
        const char *infCpl, *obs, *resultado;
    } casos[] = {
        {"", "Entregar pela manhã", "Entregar pela manhã"},
        {"Primeiro", "Segundo", "Primeiro; Segundo"},
        {"Primeiro; Segundo", "Terceiro", "Primeiro; Segundo; Terceiro"},
        {"Primeiro", "   ", "Primeiro"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AnexaObservacao(QString::fromUtf8(c.infCpl), QString::fromUtf8(c.obs)), QString::fromUtf8(c.resultado))
            << c.obs;
}

// An empty bar code falls back to the product id. The result has fourteen characters in all three
// cases: 42 gains twelve zeros, thirteen digits gain one, and sixteen digits lose the first two
// because the right-hand end is kept.
TEST(PassosImportacao, BarCodeOrIdPaddedToFourteen)
{
    EXPECT_EQ(CodigoBarraImportado(QString(), 42), QStringLiteral("00000000000042"));
    EXPECT_EQ(CodigoBarraImportado(QStringLiteral("7891234567895"), 42), QStringLiteral("07891234567895"));
    EXPECT_EQ(CodigoBarraImportado(QStringLiteral("1234567890123456"), 42), QStringLiteral("34567890123456"));
}

// A nonzero first argument names the document whatever the flag says. With zero, the flag decides
// between naming the document's items and returning an empty text, which means there is nothing to
// announce.
TEST(PassosImportacao, PriceTableNoticeNamesTheDocumentOrItsItems)
{
    EXPECT_EQ(DocumentoAvisoTabelaPreco(3, false, QStringLiteral("DAV")), QStringLiteral("DAV"));
    EXPECT_EQ(DocumentoAvisoTabelaPreco(3, true, QStringLiteral("DAV-OS")), QStringLiteral("DAV-OS"));
    EXPECT_EQ(DocumentoAvisoTabelaPreco(0, true, QStringLiteral("DAV")), QStringLiteral("Itens do DAV"));
    EXPECT_TRUE(DocumentoAvisoTabelaPreco(0, false, QStringLiteral("DAV")).isEmpty());
}

TEST(PassosImportacao, SellerDecision)
{
    using D = DecisaoVendedor;
    // The order of the rules shows in the rows: an equal seller is kept first, and the switches
    // matter just for a different one. The lock needs an earlier imported document to take effect,
    // and the keep switch needs an import in progress.
    struct Caso
    {
        int documento;
        bool bloquear, temImportado, importando, manter;
        D decisao;
    } casos[] = {
        {1, false, false, true, false, D::Mantem},   // the sale's own seller
        {2, false, false, true, false, D::Pergunta}, // mixed sellers: asked
        {2, true, true, true, false, D::Assume},     // locked and an order already in: taken silently
        {2, true, false, true, false, D::Pergunta},  // locked, first document: asked
        {2, false, false, true, true, D::Assume},    // keep the document's seller
        {2, false, false, false, true, D::Pergunta}, // not importing: the keep switch does not apply
    };
    for (const Caso &c : casos) {
        TEstadoVendedorImportacao e;
        // The sale's seller is 1 in all the cases, so document 1 means the same seller and
        // document 2 a different one.
        e.vendedorVenda = 1;
        e.bloquearAlteracao = c.bloquear;
        e.temDocumentoImportado = c.temImportado;
        e.importando = c.importando;
        e.manterVendedor = c.manter;
        // The inputs are streamed into the failure text because the loop shares one expectation,
        // and the decision alone would not tell which row failed.
        EXPECT_EQ(DecideVendedorImportacao(c.documento, e), c.decisao)
            << c.documento << c.bloquear << c.temImportado << c.importando << c.manter;
    }
}

// The first id and name are the ones from the opening of the system and the second pair belongs to
// the document; swapping them would still compile. Lines are broken with a bare carriage return,
// so the comparison depends on that exact character.
TEST(PassosImportacao, SellerQuestionNamesTheLoggedInUser)
{
    EXPECT_EQ(PerguntaVendedorImportacao(1, QStringLiteral("CAIXA ANA"), 7, QStringLiteral("JOÃO VENDAS")),
              QStringLiteral("O documento que você está importando possui um vendedor\rdiferente do informado na "
                             "abertura do sistema/cupom.\r\rAbertura do sistema/cupom: 1 - CAIXA ANA\r"
                             "Vendedor do documento: 7 - JOÃO VENDAS\r\r"
                             "Deseja vincular essa venda ao vendedor do documento?"));
}

} // namespace
