// The register form offscreen: a new register's number (1 on an empty table), the status fixed for
// register 1 and for a new register, the save, and the number taken by another station meanwhile.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "closing_forms_fixture.h"
#include "pos/shift/ui/register_form.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace formas_caixa;
using pos::TFormCadCaixa;

namespace {

// The employees are entered with the lower id on the later name, so an order by name and an order
// by id give different results.
class CadastroCaixa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_FUNC_PAPEL"), QStringLiteral("TB_FUNCIONARIO")});
        executa(QStringLiteral("delete from TB_PDV where ID_PDV <> 1"));
        // Undoes what an earlier test saved on register 1, such as the employee 21 left by
        // TabelaVaziaPropoeUm. It only updates, so it counts on the row being there.
        executa(QStringLiteral("update TB_PDV set ID_FUNCIONARIO = 0, STATUS = 'A', REGIME = 'F'"));
        // MARIA has id 20 and JOAO 21, but by name JOAO comes first: index 0 of the list is 21 and
        // index 1 is 20.
        funcionario(20, QStringLiteral("MARIA"), QStringLiteral("A"), QString(), {4});
        funcionario(21, QStringLiteral("JOAO"), QStringLiteral("A"), QString(), {4});
        hook = test::RecordingMessageHook::install();
    }
    template <class T> static T *filho(QWidget &w, const char *nome)
    {
        return w.findChild<T *>(QString::fromLatin1(nome));
    }
    // Joins the three saved columns into one text, such as "21|A|F", so that one comparison covers
    // the row. Empty when the register does not exist.
    static QString linha(int id)
    {
        return coluna(
            QStringLiteral("select ID_FUNCIONARIO || '|' || STATUS || '|' || REGIME from TB_PDV where "
                           "ID_PDV = %1")
                .arg(id));
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(CadastroCaixa, NovoCaixaPropoeEGravaOProximoNumero)
{
    // Id 0 asks for a new register; other ids open that register for a change.
    TFormCadCaixa form(conexao(), 0);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Novo Caixa"));
    EXPECT_EQ(form.size(), QSize(462, 259));
    // Register 1 is the only one left by SetUp, so the next number is 2.
    EXPECT_EQ(filho<QLabel>(form, "lbNumCaixa")->text(), QStringLiteral("002"));
    EXPECT_FALSE(filho<QComboBox>(form, "cbxStatus")->isEnabled());
    // Nobody is preselected, which is what makes the save without a choice below a case of its
    // own.
    EXPECT_EQ(filho<QComboBox>(form, "dblFuncionario")->currentIndex(), -1);
    EXPECT_EQ(filho<QPushButton>(form, "btnOk")->text(), QStringLiteral("F3 - Gravar"));
    EXPECT_EQ(filho<QPushButton>(form, "btnSair")->text(), QStringLiteral("ESC - Cancelar"));
    salvaTela(&form, QStringLiteral("pos_cadastro_caixa"));
    // Without a choice the list's first employee (by name: JOAO) is responsible.
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_EQ(linha(2), QStringLiteral("21|A|F"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_FALSE(form.isVisible());

    // Another station adds register 3 while this form shows 3: this one gets 4 and is told so.
    hook->clear();
    // Registers 1 and 2 exist by now, so this form proposes 3.
    TFormCadCaixa segundo(conexao(), 0);
    segundo.show();
    EXPECT_EQ(filho<QLabel>(segundo, "lbNumCaixa")->text(), QStringLiteral("003"));
    // Written straight to the table while the form is open, in the place of the other station.
    executa(QStringLiteral(
        "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (3, 0, 'A', 'F')"));
    filho<QComboBox>(segundo, "dblFuncionario")->setCurrentIndex(1);
    QTest::mouseClick(filho<QPushButton>(segundo, "btnOk"), Qt::LeftButton);
    // The number is settled when saving: 3 is taken by then, so the row goes in as 4 with MARIA,
    // index 1 of the list.
    EXPECT_EQ(linha(4), QStringLiteral("20|A|F"));
    // The notice about the new number comes before the confirmation of the save.
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral(
                               "Outro terminal incluiu um caixa antes deste cadastro ser concluído. O caixa "
                               "cadastrado com este terminal ficará com o número: 004."),
                           QStringLiteral("Dados gravados com sucesso.")}));
}

TEST_F(CadastroCaixa, TabelaVaziaPropoeUm)
{
    // Removes register 1 as well, so there is no highest number to count from.
    executa(QStringLiteral("delete from TB_PDV"));
    TFormCadCaixa form(conexao(), 0);
    // Read before any show(), so the number is ready once the form is constructed.
    EXPECT_EQ(filho<QLabel>(form, "lbNumCaixa")->text(), QStringLiteral("001"));
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_EQ(linha(1), QStringLiteral("21|A|F"));
}

TEST_F(CadastroCaixa, AlterarCaixa)
{
    executa(QStringLiteral(
        "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (5, 20, 'A', 'F')"));
    {
        TFormCadCaixa form(conexao(), 5);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Alterar Caixa"));
        EXPECT_EQ(filho<QLabel>(form, "lbNumCaixa")->text(), QStringLiteral("005"));
        EXPECT_TRUE(filho<QComboBox>(form, "cbxStatus")->isEnabled());
        EXPECT_EQ(filho<QComboBox>(form, "dblFuncionario")->currentText(), QStringLiteral("MARIA"));
        // Index 1 is the inactive status, stored as 'I'; index 0 of the employees is JOAO, id 21.
        // Both changes are saved by the same F3.
        filho<QComboBox>(form, "cbxStatus")->setCurrentIndex(1);
        filho<QComboBox>(form, "dblFuncionario")->setCurrentIndex(0);
        QTest::keyClick(&form, Qt::Key_F3);
        EXPECT_EQ(linha(5), QStringLiteral("21|I|F"));
    }
    // Register 1: the status cannot change.
    TFormCadCaixa um(conexao(), 1);
    EXPECT_FALSE(filho<QComboBox>(um, "cbxStatus")->isEnabled());
    EXPECT_EQ(filho<QComboBox>(um, "cbxStatus")->currentText(), QStringLiteral("Ativo"));
    // Esc closes without saving.
    um.show();
    // A real change is made first, so that Esc has something to discard; the row keeps employee 0
    // from SetUp.
    filho<QComboBox>(um, "dblFuncionario")->setCurrentIndex(1);
    QTest::keyClick(&um, Qt::Key_Escape);
    EXPECT_FALSE(um.isVisible());
    EXPECT_EQ(linha(1), QStringLiteral("0|A|F"));
}

TEST_F(CadastroCaixa, ErroAoGravarAvisaEFecha)
{
    // A trigger refuses the insert, as the key taken by another station at the same instant would.
    executa(QStringLiteral("create or alter exception E_TESTE_CAIXA 'recusado'"));
    // Created after the exception it raises, because the trigger's body names it.
    conexao().executeImmediate(QStringLiteral("create or alter trigger TB_PDV_TESTE_RECUSA for TB_PDV before "
                                              "insert as begin exception E_TESTE_CAIXA; end"));
    TFormCadCaixa form(conexao(), 0);
    form.show();
    QTest::keyClick(&form, Qt::Key_F3);
    // Dropped before the checks and before the form goes away. Left in place it would refuse each
    // later insert into TB_PDV, including those other tests make to prepare their data.
    conexao().executeImmediate(QStringLiteral("drop trigger TB_PDV_TESTE_RECUSA"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível gravar os dados.")});
    // Unlike a refused input, a failed save closes the form.
    EXPECT_FALSE(form.isVisible());
    // Only register 1 is there, so nothing of the refused insert was kept.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_PDV")), QStringLiteral("1"));
}

} // namespace
