#include "backoffice/reports/registrations/ui/registration_report_forms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

void Exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

class FormsRelatorios : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables({"TB_PARAMS_REL", "TB_CLI_PF", "TB_CLIENTE"});
        Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (8, 'CARLOS PEREIRA', 0)");
        shared::CodigoFuncionarioLogado = 1;
    }
};

TEST_F(FormsRelatorios, FichaDoClienteOfereceQuatroItensEGuardaAsMarcas)
{
    {
        TformRelClienteFichaFast f;
        f.bHistorico = false;
        f.iIDCliente = 8;
        test::showActive(&f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ficha do Cliente"));
        EXPECT_EQ(f.lista.chklbInformacoes->count(), 4);
        EXPECT_FALSE(f.dtpInicial->isEnabled());
        f.lista.chklbInformacoes->item(1)->setCheckState(Qt::Unchecked);
        test::saveScreenshot(&f, QStringLiteral("regreports_ficha_cliente"));
        f.CarregaConsultas();
        f.ConfiguraRelatorio();
        EXPECT_EQ(f.frxReportPrincipal->findText("MMTituloRel")->text, QStringLiteral("Ficha do Cliente"));
        EXPECT_FALSE(f.frxReportPrincipal->findBand("BLAdicionais")->visible);
        f.close();
    }
    TformRelClienteFichaFast g;
    g.bHistorico = true;
    g.iIDCliente = 8;
    test::showActive(&g);
    EXPECT_EQ(g.lista.chklbInformacoes->count(), 20);
    EXPECT_EQ(g.lista.chklbInformacoes->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(g.lista.chklbInformacoes->item(5)->checkState(), Qt::Checked);
    g.lista.chbxMarcarDesmarcar->click();
    EXPECT_EQ(g.lista.chklbInformacoes->item(5)->checkState(), Qt::Unchecked);
    test::saveScreenshot(&g, QStringLiteral("regreports_historico_cliente"));
}

TEST_F(FormsRelatorios, OutrasJanelas)
{
    TformRelFornecedorFichaFast f;
    f.bHistorico = true;
    test::showActive(&f);
    EXPECT_EQ(f.lista.chklbInformacoes->count(), 5);
    test::saveScreenshot(&f, QStringLiteral("regreports_historico_fornecedor"));
    f.close();
    TformRelMovItemFast m;
    m.bHistorico = false;
    test::showActive(&m);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Ficha do Estoque"));
    EXPECT_EQ(m.lista.chklbInformacoes->count(), 2);
    EXPECT_FALSE(m.dtpFinal->isEnabled());
    test::saveScreenshot(&m, QStringLiteral("regreports_ficha_estoque"));
    m.close();
    TformRelEstoqueHistoricoSeriaisFast s;
    test::showActive(&s);
    EXPECT_FALSE(s.dtpInicial->isVisible());
    s.chbxDataVenda->click();
    EXPECT_TRUE(s.dtpInicial->isVisible());
    s.chbxAtivos->click();
    EXPECT_FALSE(s.chbxDataVenda->isChecked());
    EXPECT_FALSE(s.dtpInicial->isVisible());
    test::saveScreenshot(&s, QStringLiteral("regreports_historico_seriais"));
    s.close();
    TformRelMovContingencia c;
    test::showActive(&c);
    test::saveScreenshot(&c, QStringLiteral("regreports_mov_contingencia"));
}

} // namespace
