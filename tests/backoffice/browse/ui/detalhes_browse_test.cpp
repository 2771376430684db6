// The detail pages on their own, over a list built in memory: each module's pages and titles, and the
// notes that follow the current row only while the panel shows.
#include "backoffice/browse/ui/detalhes_browse.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTextEdit>

#include "forms_test_support.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

class DetalhesBrowseTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
    }

    ContextoBrowse contexto() const
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.hoje = [] { return QDate(2026, 3, 10); };
        return c;
    }
};

struct Pagina
{
    const char *titulo;
    bool visivel;
};

TEST_F(DetalhesBrowseTest, EachModuleNamesAndShowsItsPages)
{
    struct Caso
    {
        const char *modulo;
        QList<Pagina> paginas; // the first three pages
        bool notas;            // the notes beside the first page's grid, in its place
    };
    const QList<Caso> casos{
        {"CLIENTES", {{"Observações", true}, {"Contatos Agendados", true}, {"Grid3", false}}, true},
        {"FORNECEDORES", {{"Observações", true}, {"Grid2", false}, {"Grid3", false}}, true},
        {"CTASRECEBER", {{"Observação", true}, {"Grid2", false}, {"Grid3", false}}, true},
        {"ESTOQUE", {{"Seriais", false}, {"Grade", false}, {"Grid3", false}}, false},
        {"NFVENDA", {{"Itens", true}, {"Seriais", false}, {"NFe", true}}, false},
        {"NFCOMPRA", {{"Itens", true}, {"Seriais", false}, {"Grid3", false}}, false},
        {"FUNCIONARIOS", {{"Observações", true}, {"Descontos 03/2026", true}, {"Grid3", false}}, true},
        {"BANCOS", {{"Grid1", true}, {"Grid2", true}, {"Grid3", false}}, false},
    };
    const ContextoBrowse ctx = contexto();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modulo);
        QWidget painel;
        platform::dataset::ClientDataSet dados;
        TCamposModuloBrowse campos(QString::fromLatin1(c.modulo));
        TDetalhesBrowse detalhes(&painel, QString::fromLatin1(c.modulo), ctx, dados, campos);
        detalhes.MontaDetalhesModulo();
        QTabWidget *abas = detalhes.PageControlBrowseSecundario;
        ASSERT_EQ(abas->count(), 5);
        for (int i = 0; i < c.paginas.size(); ++i) {
            EXPECT_EQ(abas->tabText(i), QString::fromUtf8(c.paginas[i].titulo)) << i;
            EXPECT_EQ(abas->isTabVisible(i), c.paginas[i].visivel) << i;
        }
        EXPECT_FALSE(abas->isTabVisible(abas->indexOf(detalhes.TabSheetTotalizaValores)));
        EXPECT_EQ(detalhes.DBRichEditOBSERVACAO->isHidden(), !c.notas);
        EXPECT_EQ(detalhes.DBGrid1->isHidden(), c.notas);
    }
}

TEST_F(DetalhesBrowseTest, TheNotesFollowTheRowWhileThePanelShows)
{
    QWidget painel;
    platform::dataset::ClientDataSet dados;
    dados.addField(QStringLiteral("ID_FORNEC"), platform::ftInteger);
    dados.addField(QStringLiteral("OBSERVACAO"), platform::ftString, 100);
    dados.createDataSet();
    for (const auto &[id, obs] : {std::pair{1, "ENTREGA ÀS TERÇAS"}, std::pair{2, ""}}) {
        dados.append();
        dados.fieldByName("ID_FORNEC").setValue(id);
        dados.fieldByName("OBSERVACAO").setValue(QString::fromUtf8(obs));
        dados.post();
    }
    const ContextoBrowse ctx = contexto();
    TCamposModuloBrowse campos(QStringLiteral("FORNECEDORES"));
    TDetalhesBrowse detalhes(&painel, QStringLiteral("FORNECEDORES"), ctx, dados, campos);
    int redesenhos = 0;
    detalhes.redesenhaGrade = [&] { ++redesenhos; };
    detalhes.MontaDetalhesModulo();

    painel.hide();
    dados.first();
    detalhes.AtualizaDetalhes();
    EXPECT_TRUE(detalhes.DBRichEditOBSERVACAO->toPlainText().isEmpty());
    EXPECT_EQ(redesenhos, 1); // the grid is repainted whether the panel shows or not

    painel.setVisible(true);
    detalhes.AtualizaDetalhes();
    EXPECT_EQ(detalhes.DBRichEditOBSERVACAO->toPlainText(), "ENTREGA ÀS TERÇAS");
    dados.next();
    detalhes.AtualizaDetalhes();
    EXPECT_TRUE(detalhes.DBRichEditOBSERVACAO->toPlainText().isEmpty());
    EXPECT_EQ(redesenhos, 3);

    // a list not open leaves the pages as they are
    dados.close();
    detalhes.DBRichEditOBSERVACAO->setPlainText(QStringLiteral("X"));
    detalhes.AtualizaDetalhes();
    EXPECT_EQ(detalhes.DBRichEditOBSERVACAO->toPlainText(), "X");
    EXPECT_EQ(redesenhos, 3);
}

} // namespace
