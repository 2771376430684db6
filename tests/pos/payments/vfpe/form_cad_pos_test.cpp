/*
 * Tests the window that registers POS terminals by clicking and typing in it, then comparing the
 * rows of TB_CADASTRO_POS and the recorded messages. The fixture empties the table before each
 * test, so a test sees only the terminals it adds. The window has two states: the list, and a
 * taller one with the entry panel open and the list locked. The last test checks instead that the
 * form registry creates the right windows by name.
 */
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "fiscal/webservices/vfpe.h"
#include "forms_test_support.h"
#include "pos/payments/vfpe/ui/form_cad_pos.h"
#include "pos/payments/vfpe/ui/form_pagamentos_vfpe.h"
#include "pos/payments/vfpe/ui/install_vfpe.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "tsat_fixture.h"

using namespace tavil;
using tavil::pos::payments::TformCadPOS;

namespace {

class FormCadPOS : public pos::sat::testes::TSatFixture
{
protected:
    void SetUp() override
    {
        test::formsApp();
        TSatFixture::SetUp();
        // Leftover terminals would change both the row comparisons and which buttons start
        // enabled.
        executa(QStringLiteral("delete from TB_CADASTRO_POS"));
    }
    // Turns each terminal into one string, such as POS-9|STONE|K-1|A, in the order of the ids. In
    // SQL a null column would make the whole string null, so the rows compared here need all four
    // values.
    QStringList linhasTabela()
    {
        return linhas(QStringLiteral("select NUMERO_SERIE || '|' || NOME_ADQUIRENTE || '|' || "
                                     "CHAVE_REQUISICAO || '|' || STATUS from TB_CADASTRO_POS order by ID"));
    }
};

TEST_F(FormCadPOS, ANewTerminalGetsTheFixedRequestKeyWhichMayBeReplaced)
{
    TformCadPOS f(conexao());
    ASSERT_TRUE(test::showActive(&f));
    // With no terminal in the list there is nothing to change or delete.
    EXPECT_FALSE(f.btnAlterar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_EQ(f.height(), 318);
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    // The window grows from 318 to 457, by 139 pixels, to make room for the entry panel, and
    // shrinks back when the panel closes.
    EXPECT_EQ(f.height(), 457);
    EXPECT_FALSE(f.pnlLista->isEnabled());
    EXPECT_TRUE(f.edtNumeroSerie->hasFocus());
    // A new terminal starts with the default key already filled in, so the user may leave that
    // field alone.
    EXPECT_EQ(f.edtChaveRequisicao->text(), fiscal::kChaveAcessoValidadorPadrao);
    QTest::keyClicks(f.edtNumeroSerie, QStringLiteral("POS-001"));
    // Return moves on to the next field here and must not save a half-filled entry.
    QTest::keyClick(f.edtNumeroSerie, Qt::Key_Return);
    EXPECT_TRUE(f.edtNomeAdquirente->hasFocus());
    QTest::keyClicks(f.edtNomeAdquirente, QStringLiteral("CIELO"));
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_FALSE(test::saveScreenshot(&f, QStringLiteral("form_cad_pos")).isEmpty());
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    // The status was never typed: a new terminal is stored as active, with A.
    EXPECT_EQ(linhasTabela(), QStringList{QStringLiteral("POS-001|CIELO|") +
                                          fiscal::kChaveAcessoValidadorPadrao + QStringLiteral("|A")});
    EXPECT_FALSE(f.pnlRegistro->isVisible());
    EXPECT_TRUE(f.btnIncluir->hasFocus());
    EXPECT_TRUE(f.btnAlterar->isEnabled());

    // Another terminal with its own key; then the first one's key replaced.
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    f.edtNumeroSerie->setText(QStringLiteral("POS-002"));
    f.edtNomeAdquirente->setText(QStringLiteral("REDE"));
    f.edtChaveRequisicao->setText(QStringLiteral("11111111-2222-3333-4444-555555555555"));
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    // Row 0 is the terminal added first, which the serial number check after the click confirms.
    f.grdPOS->selectRow(0);
    QTest::mouseClick(f.btnAlterar, Qt::LeftButton);
    EXPECT_EQ(f.edtNumeroSerie->text(), QStringLiteral("POS-001"));
    f.edtChaveRequisicao->setText(QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"));
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    // Changing the key updates the first row in place: there are still two rows, in the same
    // order, and the other terminal keeps its own key.
    EXPECT_EQ(linhasTabela(),
              (QStringList{QStringLiteral("POS-001|CIELO|AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE|A"),
                           QStringLiteral("POS-002|REDE|11111111-2222-3333-4444-555555555555|A")}));
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(FormCadPOS, RefusalsComeOneAtATimeAndCancelShowsTheStoredValues)
{
    executa(QStringLiteral(
        "insert into TB_CADASTRO_POS (NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, CHAVE_REQUISICAO) "
        "values ('POS-9', 'STONE', 'A', 'K-1')"));
    TformCadPOS f(conexao());
    ASSERT_TRUE(test::showActive(&f));
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    struct C
    {
        QString serie, adquirente, chave, mensagem;
        QLineEdit *foco;
    };
    // Blanks alone count as empty. The first case lacks both serial number and acquirer yet
    // expects one message, so the checks run in field order and stop at the first failure.
    const C casos[] = {
        {QStringLiteral(" "), QString(), QStringLiteral("K"),
         QStringLiteral("Informe o número de série do POS."), f.edtNumeroSerie},
        {QStringLiteral("P"), QStringLiteral("  "), QStringLiteral("K"),
         QStringLiteral("Informe o adquirente."), f.edtNomeAdquirente},
        {QStringLiteral("P"), QStringLiteral("A"), QStringLiteral(" "),
         QStringLiteral("Informe a \"Chave Requisição\". Caso houver alguma dúvida sobre esta chave entre em "
                        "contato com a SEFAZ."),
         f.edtChaveRequisicao},
    };
    for (const C &c : casos) {
        // Drops the previous case's message, so that the comparison sees only the one this click
        // produces.
        hook->clear();
        f.edtNumeroSerie->setText(c.serie);
        f.edtNomeAdquirente->setText(c.adquirente);
        f.edtChaveRequisicao->setText(c.chave);
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_TRUE(c.foco->hasFocus());
        // A refusal leaves the panel open with the focus on the field at fault, ready for
        // correction.
        EXPECT_TRUE(f.pnlRegistro->isVisible());
    }
    QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    // Neither the refused attempts nor the cancelled entry may have left a row behind.
    EXPECT_EQ(linhasTabela(), QStringList{QStringLiteral("POS-9|STONE|K-1|A")});

    // An edit cancelled: the list shows the stored values again.
    QTest::mouseClick(f.btnAlterar, Qt::LeftButton);
    f.edtNomeAdquirente->setText(QStringLiteral("OUTRA"));
    QTest::mouseClick(f.btnCancelar, Qt::LeftButton);
    // Column 1 holds the acquirer; the typed OUTRA must be gone from the list.
    EXPECT_EQ(f.grdPOS->item(0, 1)->text(), QStringLiteral("STONE"));
    EXPECT_TRUE(f.grdPOS->hasFocus());
    EXPECT_EQ(f.height(), 318);
}

TEST_F(FormCadPOS, DeleteAsksFirst)
{
    executa(QStringLiteral(
        "insert into TB_CADASTRO_POS (NUMERO_SERIE, NOME_ADQUIRENTE, STATUS, CHAVE_REQUISICAO) "
        "values ('POS-9', 'STONE', 'A', 'K-1')"));
    TformCadPOS f(conexao());
    ASSERT_TRUE(test::showActive(&f));
    // The answers are used in order: the first click is refused and keeps the row, the second is
    // accepted and deletes it.
    hook->answers = {platform::AnswerNo, platform::AnswerYes};
    QTest::mouseClick(f.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(linhasTabela().size(), 1);
    QTest::mouseClick(f.btnExcluir, Qt::LeftButton);
    EXPECT_TRUE(linhasTabela().isEmpty());
    const auto e = hook->entries();
    // One question for each click. This stops the test if there are fewer, as the next line reads
    // the first entry.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].text, QStringLiteral("Excluir o Número de Série: \"POS-9\" ? "));
    // The deleted terminal was the last one, so the button must be disabled again.
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

} // namespace

namespace {

// The SAT settings page's "Cadastro de POS" and "Pagamentos VFP-e" open these registry entries.
TEST_F(FormCadPOS, TheValidatorWindowsAreInstalledUnderTheirClassNames)
{
    // The registry creates windows by name alone and takes no connection, so the global one is set
    // before any is created.
    shared::ConexaoPrincipal = &conexao();
    pos::payments::InstalaFormulariosVFPe();
    // Created without a parent, so the test owns the window and the pointer deletes it.
    std::unique_ptr<QWidget> cadastro(shared::CriaFormulario(QStringLiteral("TformCadPOS"), nullptr));
    // The cast proves that the name leads to this very class and not just to some widget.
    EXPECT_NE(dynamic_cast<TformCadPOS *>(cadastro.get()), nullptr);
    std::unique_ptr<QWidget> pagamentos(
        shared::CriaFormulario(QStringLiteral("TfrmPagamentosVFPe"), nullptr));
    EXPECT_NE(dynamic_cast<pos::payments::TfrmPagamentosVFPe *>(pagamentos.get()), nullptr);
    // The registry outlives the test, so both entries are overwritten with empty ones.
    shared::RegistraFormulario(QStringLiteral("TformCadPOS"), {});
    shared::RegistraFormulario(QStringLiteral("TfrmPagamentosVFPe"), {});
}

} // namespace
