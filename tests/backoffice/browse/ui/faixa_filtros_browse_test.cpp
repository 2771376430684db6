// The filter strip on its own, over a filter state with no list behind it: the chips it lays, what its boxes,
// menu, labels and search box ask of the window, and what it does to the kept filters.
#include "backoffice/browse/ui/faixa_filtros_browse.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "forms_test_support.h"
#include "platform/dataset/client_dataset.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// A kept condition told apart by its text (the strip never reads it, only keeps it beside its description).
CondicaoFiltro contendo(const char *texto)
{
    CondicaoFiltro c;
    c.texto = QString::fromUtf8(texto);
    return c;
}

void clica(QWidget *w, QEvent::Type tipo)
{
    QMouseEvent e(tipo, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class FaixaFiltrosBrowseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::formsApp(); }

    void SetUp() override
    {
        janela.resize(1200, 200);
        auto *coluna = new QVBoxLayout(&janela);
        faixa = std::make_unique<TFaixaFiltrosBrowse>(janela, &janela, filtro, dados);
        coluna->addWidget(faixa->PanelProcura);
        coluna->addStretch(1);
        faixa->filtra = [this](const QString &nome) {
            recargas << nome;
            alterandoNaRecarga << faixa->bAlterandoStatusFiltro;
            return true;
        };
        faixa->limpaFiltros = [this] {
            ++limpezas;
            return true;
        };
        faixa->chamaTela = [this](bool excluir, int indice) { telas.emplace_back(excluir, indice); };
        faixa->clicaFiltrar = [this] { ++filtrar; };
        faixa->clicaProcurar = [this] { ++procurar; };
        filtro.bNovasOpcoesFiltro = true;
        filtro.ListFiltros = {QStringLiteral("Nome contendo A"), QStringLiteral("(I)Nome contendo B"),
                              QStringLiteral("exceto Nome contendo C")};
        filtro.ListWhereBrowse = {contendo("A"), contendo("B"), contendo("C")};
        faixa->PanelFiltros->show();
        faixa->AjustarLabelFiltro(filtro.LabelFiltros, false);
    }

    template <typename T> T *peca(const char *nome) { return faixa->PanelFiltros->findChild<T *>(nome); }

    QWidget janela;
    TFiltroBrowse filtro{ContextoBrowse{}};
    platform::dataset::ClientDataSet dados;
    std::unique_ptr<TFaixaFiltrosBrowse> faixa;
    QStringList recargas;
    QList<bool> alterandoNaRecarga;
    int limpezas = 0, filtrar = 0, procurar = 0;
    std::vector<std::pair<bool, int>> telas;
};

TEST_F(FaixaFiltrosBrowseTest, EachKeptFilterIsAChipWhoseBoxSwitchesItAndReloads)
{
    for (const char *nome : {"pnl_Filtro_0", "pnl_Filtro_1", "pnl_Filtro_2"})
        EXPECT_TRUE(peca<QWidget>(nome)) << nome;
    EXPECT_TRUE(peca<QCheckBox>("chk_Filtro_0")->isChecked());
    EXPECT_FALSE(peca<QCheckBox>("chk_Filtro_1")->isChecked());
    EXPECT_EQ(peca<QLabel>("label_Filtro_1")->text(), " Nome contendo B");
    // the exclusion's chip cannot be altered by a double click, so it offers no hint
    EXPECT_EQ(peca<QLabel>("label_Filtro_0")->toolTip(), "Duplo clique para alterar o filtro");
    EXPECT_TRUE(peca<QLabel>("label_Filtro_2")->toolTip().isEmpty());

    peca<QCheckBox>("chk_Filtro_1")->click();
    EXPECT_EQ(filtro.ListFiltros[1], "Nome contendo B");
    ASSERT_EQ(recargas, QStringList{"Nome contendo A\nNome contendo B\nexceto Nome contendo C"});
    EXPECT_EQ(alterandoNaRecarga, QList<bool>{true}); // the chips keep their places while it reloads
    EXPECT_FALSE(faixa->bAlterandoStatusFiltro);
    EXPECT_TRUE(peca<QCheckBox>("chk_Filtro_1")->isChecked());

    peca<QCheckBox>("chk_Filtro_0")->click();
    EXPECT_EQ(filtro.ListFiltros[0], "(I)Nome contendo A");
    EXPECT_EQ(recargas.last(), "Nome contendo B\nexceto Nome contendo C");
    // asking for the state a filter already has reloads nothing; no such filter: false
    EXPECT_TRUE(faixa->Filtro_AlterarStatus(0, false));
    EXPECT_FALSE(faixa->Filtro_AlterarStatus(3, true));
    EXPECT_FALSE(faixa->Filtro_AlterarStatus(-1, true));
    EXPECT_EQ(recargas.size(), 2);
}

TEST_F(FaixaFiltrosBrowseTest, TheChipsMenuAndDoubleClickReachTheDialogAndDelete)
{
    clica(peca<QLabel>("label_Filtro_2"), QEvent::MouseButtonDblClick);
    EXPECT_TRUE(telas.empty());
    clica(peca<QLabel>("label_Filtro_1"), QEvent::MouseButtonDblClick);
    ASSERT_EQ(telas.size(), 1u);
    EXPECT_EQ(telas[0], std::make_pair(false, 1));

    faixa->PopupOpcoesFiltroPopup(1);
    EXPECT_EQ(faixa->mniStatusFiltro->text(), "Ativar Filtro");
    EXPECT_TRUE(faixa->mniAlterarFiltro->isEnabled());
    faixa->mniAlterarFiltro->trigger();
    ASSERT_EQ(telas.size(), 2u);
    EXPECT_EQ(telas[1], std::make_pair(true, 1)); // from the menu the dialog may delete
    faixa->PopupOpcoesFiltroPopup(2);
    EXPECT_EQ(faixa->mniStatusFiltro->text(), "Inativar Filtro");
    EXPECT_FALSE(faixa->mniAlterarFiltro->isEnabled());
    faixa->PopupOpcoesFiltroPopup(-1);
    EXPECT_EQ(faixa->mniStatusFiltro->text(), "Alterar Status Filtro");
    EXPECT_FALSE(faixa->mniStatusFiltro->isEnabled());
    EXPECT_FALSE(faixa->mniExcluirFiltro->isEnabled());

    faixa->PopupOpcoesFiltroPopup(0);
    faixa->mniExcluirFiltro->trigger();
    EXPECT_EQ(filtro.ListFiltros, (QStringList{"(I)Nome contendo B", "exceto Nome contendo C"}));
    EXPECT_EQ(filtro.ListWhereBrowse, (QList<CondicaoFiltro>{contendo("B"), contendo("C")}));
    EXPECT_EQ(recargas, QStringList{"exceto Nome contendo C"});
    EXPECT_TRUE(faixa->Filtro_Excluir(0, false));
    EXPECT_EQ(recargas.size(), 1);
    EXPECT_EQ(limpezas, 0);
    // the last filter, with no quick filter in force, clears every filter the window keeps
    EXPECT_TRUE(faixa->Filtro_Excluir(0, true));
    EXPECT_EQ(limpezas, 1);
    EXPECT_EQ(filtro.ListFiltros.size(), 1);
    filtro.sBrowseTempDescricao = QStringLiteral("TEMPORÁRIO-Vencendo Hoje");
    EXPECT_TRUE(faixa->Filtro_Excluir(0, true));
    EXPECT_EQ(limpezas, 1);
    EXPECT_TRUE(filtro.ListFiltros.isEmpty());
    EXPECT_FALSE(faixa->Filtro_Excluir(0, true));
}

TEST_F(FaixaFiltrosBrowseTest, TheLabelsOpenTheDialogsAndTheSearchBoxClearsWithCtrlF)
{
    clica(faixa->LabelFiltros, QEvent::MouseButtonRelease);
    clica(faixa->LabelPesquisas, QEvent::MouseButtonRelease);
    EXPECT_EQ(filtrar, 1);
    EXPECT_EQ(procurar, 1);

    faixa->ButtonedEditPesquisa->setText(QStringLiteral("parafuso"));
    QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    QApplication::sendEvent(faixa->ButtonedEditPesquisa, &ctrlF);
    EXPECT_TRUE(faixa->ButtonedEditPesquisa->text().isEmpty());
    // nothing to search in: no grid, no list
    faixa->ButtonedEditPesquisa->setText(QStringLiteral("parafuso"));
    EXPECT_FALSE(faixa->ButtonedEditPesquisaRightButtonClick());
}

TEST_F(FaixaFiltrosBrowseTest, WithoutChipsTheFiltersShowAsTheirText)
{
    filtro.bNovasOpcoesFiltro = false;
    faixa->PanelFiltros->hide();
    faixa->AjustarLabelFiltro(QStringLiteral("Filtros: Nome contendo A"), false);
    EXPECT_EQ(faixa->LabelFiltros->text(), "Filtros: Nome contendo A");
    EXPECT_TRUE(faixa->LabelFiltros->wordWrap());
    faixa->AjustarLabelPesquisas(QStringLiteral("Pesquisa: NOME contendo 'X'"), false);
    EXPECT_EQ(faixa->LabelPesquisas->text(), "Pesquisa: NOME contendo 'X'");
    EXPECT_GE(faixa->PanelProcura->height(), 28);
}

} // namespace
