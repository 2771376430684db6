/*
 * Drives the lookup windows as a user would, by filling their editors and calling the click
 * handlers directly, so no real mouse events are needed. Each form is shown and the event queue
 * drained before its state is checked, because Qt settles visibility and pending updates there.
 * Results are then read from three places: the form's cdsCadastro, the last text caught by the
 * message hook, and the database through le(). The printing test also swaps the shared desktop
 * launcher for a recorder.
 */
#include "lookups_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

#include "backoffice/registrations/lookups/ui/lookup_forms.h"
#include "forms_test_support.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/desktop/desktop_launcher.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// formsApp() comes before the base set-up because Qt allows no widget to be built before the
// application object exists.
class LookupFormsTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        formsApp();
        LookupsTest::SetUp();
    }
};

TEST_F(LookupFormsTest, CentroDeCustosPelaJanela)
{
    TFormCadCentroCusto f;
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.BitBtnExcluir->isVisible());
    f.BitBtnIncluirClick();
    f.edtCodigo->setText(QStringLiteral("ADM"));
    f.KvDBEditDescricao->setText(QStringLiteral("Administrativo"));
    saveScreenshot(&f, QStringLiteral("TFormCadCentroCusto_ficha"));
    f.BitBtnOKFichaClick();
    EXPECT_FALSE(f.Editando());
    EXPECT_EQ(f.cdsCadastro.recordCount(), 1);
    // The second record reuses the code ADM with another description, so only the code can cause
    // the refusal. The form must stay in editing mode, which lets the user correct the code
    // without typing the rest again.
    f.BitBtnIncluirClick();
    f.edtCodigo->setText(QStringLiteral("ADM"));
    f.KvDBEditDescricao->setText(QStringLiteral("Outro"));
    f.BitBtnOKFichaClick();
    EXPECT_TRUE(f.Editando());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O centro de custos \"ADM\" já está cadastrado."));
    saveScreenshot(&f, QStringLiteral("TFormCadCentroCusto"));
}

TEST_F(LookupFormsTest, SetorRenomeadoParaOutroEhRecusadoPelaJanela)
{
    exec("insert into TB_FUNC_SETOR (ID_SETOR, DESCRICAO) values (0, 'CAIXA')");
    exec("insert into TB_FUNC_SETOR (ID_SETOR, DESCRICAO) values (0, 'VENDAS')");
    TFormCadSetores f;
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.cdsCadastro.recordCount(), 2);
    f.cdsCadastro.setRecNo(1); // CAIXA
    f.BitBtnAlterarClick();
    f.KvDBEditDescricao->setText(QStringLiteral("VENDAS"));
    f.BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Setor já cadastrado"));
    // The message alone does not prove that nothing was written, so the table is read too: CAIXA
    // must still be there under its old name.
    EXPECT_EQ(le("select count(*) from TB_FUNC_SETOR where DESCRICAO = 'CAIXA'"), QStringLiteral("1"));
    saveScreenshot(&f, QStringLiteral("TFormCadSetores"));
}

TEST_F(LookupFormsTest, CategoriaDezRecebeTabelaPelaJanela)
{
    TFormCadCategoriaCliente f;
    f.show();
    QApplication::processEvents();
    // No category is inserted by this test, so it depends on rows that are already in place.
    // ASSERT stops here if they are missing, before record 1 is selected.
    ASSERT_GE(f.cdsCadastro.recordCount(), 2);
    f.cdsCadastro.setRecNo(1);
    f.BitBtnAlterarClick();
    // A system category keeps its description locked while its price table can still be changed.
    EXPECT_TRUE(f.KvDBEditDescricao->isReadOnly());
    // findData gives -1 when no item carries the value 1. The combo would then have no selection
    // and the text read back below could not be CLIENTE|1.
    f.dblTabelaPreco->setCurrentIndex(f.dblTabelaPreco->findData(1));
    saveScreenshot(&f, QStringLiteral("TFormCadCategoriaCliente_ficha"));
    f.BitBtnOKFichaClick();
    EXPECT_EQ(le("select DESCRICAO || '|' || ID_TAB_PRECO from TB_CLI_TIPO_SIS where ID_TIPO = 10"),
              QStringLiteral("CLIENTE|1"));
    // The record is selected again so that the delete does not depend on where the save left the
    // cursor.
    f.cdsCadastro.setRecNo(1);
    f.BitBtnExcluirClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esse é um cadastro do sistema e não pode ser excluído."));
    saveScreenshot(&f, QStringLiteral("TFormCadCategoriaCliente"));
}

TEST_F(LookupFormsTest, DemaisJanelas)
{
    TFormCadConvenios convenios;
    convenios.show();
    QApplication::processEvents();
    convenios.BitBtnIncluirClick();
    convenios.KvDBEditDescricao->setText(QStringLiteral("SINDICATO"));
    // The discount is typed with a decimal comma, as in the Brazilian number format.
    convenios.edtDesconto->setText(QStringLiteral("5,5"));
    convenios.BitBtnOKFichaClick();
    EXPECT_EQ(convenios.cdsCadastro.recordCount(), 1);
    saveScreenshot(&convenios, QStringLiteral("TFormCadConvenios"));
    TFormCadCargos cargos;
    cargos.show();
    QApplication::processEvents();
    saveScreenshot(&cargos, QStringLiteral("TFormCadCargos"));
    TFormCadDescrDescontos descontos;
    descontos.show();
    QApplication::processEvents();
    descontos.BitBtnIncluirClick();
    descontos.KvDBEditDescricao->setText(QStringLiteral("VALE TRANSPORTE"));
    descontos.BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    saveScreenshot(&descontos, QStringLiteral("TFormCadDescrDescontos"));
}

// Stands in for the desktop launcher so that no external program opens during the test. Both calls
// report success, but only the targets passed to abreComAplicativo are recorded in abertos.
class LancadorGravador : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return true; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

TEST_F(LookupFormsTest, ImprimirConveniosRecusaListaVaziaEExportaARelacao)
{
    auto lancador = std::make_shared<LancadorGravador>();
    // The launcher being replaced is kept because it is put back as the last step, so that later
    // tests do not go on using this recorder.
    auto anterior = shared::instalaLancadorDesktop(lancador);
    // Customers are detached first, so none is left pointing to an agreement that the next
    // statement deletes.
    exec("update TB_CLIENTE set ID_CONVENIO = null");
    exec("delete from TB_CLI_CONVENIO");
    TFormCadConvenios convenios;
    convenios.show();
    QApplication::processEvents();
    EXPECT_EQ(convenios.BitBtnImprimir->text(), QStringLiteral("Imprimir"));
    // The report of the reports subsystem is not installed here: its items stay disabled.
    EXPECT_FALSE(convenios.RelatorioConvenio->isEnabled());
    convenios.ImprimirRelacaoConveniosClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."));
    EXPECT_TRUE(lancador->abertos.isEmpty());
    convenios.BitBtnIncluirClick();
    convenios.KvDBEditDescricao->setText(QStringLiteral("ASSOCIACAO COMERCIAL"));
    convenios.BitBtnOKFichaClick();
    // The popup handler is called by hand because the menu is not really opened. It puts the name
    // of the current agreement into the item's caption.
    convenios.PMImprimirPopup();
    EXPECT_EQ(convenios.RelatorioConvenio->text(),
              QStringLiteral("Relatório do Convênio ASSOCIACAO COMERCIAL"));
    convenios.ImprimirRelacaoConveniosClick();
    // Exactly one entry also confirms that the earlier attempt on the empty list opened nothing.
    ASSERT_EQ(lancador->abertos.size(), 1);
    QFile pagina(QUrl(lancador->abertos.first()).isLocalFile() ? QUrl(lancador->abertos.first()).toLocalFile()
                                                               : lancador->abertos.first());
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly)) << lancador->abertos.first().toStdString();
    const QString html = QString::fromUtf8(pagina.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Listagem de Convênios")));
    EXPECT_TRUE(html.contains(QStringLiteral("ASSOCIACAO COMERCIAL")));
    pagina.close();
    // The export leaves a real file on disk, so the test removes it after reading it.
    pagina.remove();
    shared::instalaLancadorDesktop(anterior);
}

} // namespace
} // namespace tavil::test
