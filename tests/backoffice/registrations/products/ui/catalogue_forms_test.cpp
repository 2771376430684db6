// The windows of groups, subgroups, grid levels and units of measure, with the factor simulator.
#include "product_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/registrations/products/ui/catalogue_forms.h"

namespace tavil::test {
namespace {

using namespace backoffice;

class CatalogueFormsTest : public ProductTest
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_catalogue_forms";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        ProductTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_EST_SUBGRUPO", "TB_EST_GRUPO"});
    }
    static void foto(QWidget *w, const QString &nome)
    {
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }
};

TEST_F(CatalogueFormsTest, GroupsAndSubgroups)
{
    TFormCadGrupos grupos(conexao());
    grupos.show();
    grupos.BitBtnIncluirClick();
    EXPECT_FALSE(grupos.BitBtnOKFichaClick()); // blank description
    grupos.KvDBEditDescricao->setText(QStringLiteral("BEBIDAS"));
    ASSERT_TRUE(grupos.BitBtnOKFichaClick());
    EXPECT_GT(grupos.UltCod_Inserido, 0);
    EXPECT_EQ(grupos.grid->rowCount(), 1);
    grupos.BitBtnIncluirClick();
    grupos.KvDBEditDescricao->setText(QStringLiteral("BEBIDAS"));
    EXPECT_FALSE(grupos.BitBtnOKFichaClick());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Grupo já cadastrado"));
    foto(&grupos, QStringLiteral("cadastro_grupos"));

    TfrmCadSubGrupos sub(conexao());
    sub.show();
    sub.BitBtnIncluirClick();
    sub.KvDBEditDescricao->setText(QStringLiteral("REFRIGERANTES"));
    EXPECT_FALSE(sub.BitBtnOKFichaClick());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe um Grupo"));
    sub.dblbGrupo->setCurrentIndex(0);
    ASSERT_TRUE(sub.BitBtnOKFichaClick());
    EXPECT_EQ(le(QStringLiteral("select ID_GRUPO from TB_EST_SUBGRUPO")),
              QString::number(grupos.UltCod_Inserido));
    foto(&sub, QStringLiteral("cadastro_subgrupos"));

    // A group in use cannot go.
    exec(QStringLiteral(
             "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, ID_GRUPO) values (1, 'X', 'A', %1)")
             .arg(grupos.UltCod_Inserido));
    grupos.grid->selectRow(0);
    hook->answers = {platform::AnswerYes};
    grupos.BitBtnExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_GRUPO")), 1);
}

// The windows' captions, the questions before a row goes, and the group registration opened from the
// subgroups on a new group, whose list then offers it.
TEST_F(CatalogueFormsTest, CaptionsQuestionsAndTheGroupOpenedFromTheSubgroups)
{
    TFormCadGrupos grupos(conexao());
    EXPECT_EQ(grupos.windowTitle(), QStringLiteral("Cadastro de Grupos do Estoque"));
    grupos.show();
    grupos.BitBtnIncluirClick();
    grupos.KvDBEditDescricao->setText(QStringLiteral("LIMPEZA"));
    ASSERT_TRUE(grupos.BitBtnOKFichaClick());
    grupos.grid->selectRow(0);
    hook->clear();
    hook->answers = {platform::AnswerNo};
    grupos.BitBtnExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Excluir o cadastro: LIMPEZA? ")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_GRUPO")), 1);

    TFormCadGrade tamanhos(conexao(), 2);
    tamanhos.show();
    tamanhos.BitBtnIncluirClick();
    tamanhos.KvDBEditDescricao->setText(QStringLiteral("GG"));
    ASSERT_TRUE(tamanhos.BitBtnOKFichaClick());
    for (int r = 0; r < tamanhos.grid->rowCount(); ++r)
        if (tamanhos.grid->item(r, 1)->text() == QLatin1String("GG"))
            tamanhos.grid->selectRow(r);
    hook->clear();
    hook->answers = {platform::AnswerNo};
    tamanhos.BitBtnExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Excluir GG ? ")});

    TfrmCadSubGrupos sub(conexao());
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("Cadastro de SubGrupos do Estoque"));
    sub.show();
    sub.BitBtnIncluirClick();
    ASSERT_EQ(sub.dblbGrupo->count(), 1);
    bool abriuIncluindo = false;
    QTimer::singleShot(0, [&] {
        auto *aberto = qobject_cast<TFormCadGrupos *>(QApplication::activeModalWidget());
        ASSERT_NE(aberto, nullptr);
        abriuIncluindo = aberto->PanelFicha->isVisible();
        aberto->KvDBEditDescricao->setText(QStringLiteral("PERFUMARIA"));
        aberto->BitBtnOKFichaClick();
        aberto->reject();
    });
    QTest::mouseClick(sub.btnUni_medidaIncluir, Qt::LeftButton);
    EXPECT_TRUE(abriuIncluindo);
    EXPECT_EQ(sub.dblbGrupo->count(), 2);
    EXPECT_GE(sub.dblbGrupo->findText(QStringLiteral("PERFUMARIA")), 0);
}

TEST_F(CatalogueFormsTest, GridLevelsKeepTheirStatus)
{
    TFormCadGrade cores(conexao(), 1);
    cores.show();
    cores.BitBtnIncluirClick();
    EXPECT_TRUE(cores.DBCheckBoxStatus->isChecked());
    cores.KvDBEditDescricao->setText(QStringLiteral("VERDE"));
    cores.DBCheckBoxStatus->setChecked(false);
    ASSERT_TRUE(cores.BitBtnOKFichaClick());
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_EST_PROD_NIVEL1 where DESCRICAO = 'VERDE'")),
              QStringLiteral("I"));
    EXPECT_GE(cores.UltCod_Inserido, 100); // the generator's key
    foto(&cores, QStringLiteral("cadastro_grade"));
}

TEST_F(CatalogueFormsTest, UnitsAndTheFactorSimulator)
{
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'FD'"));
    TFormCadUni_Medidas unidades(conexao());
    unidades.show();
    unidades.edtUnidade->setText(QStringLiteral("fd"));
    unidades.edtDescricao->setText(QStringLiteral("FARDO"));
    unidades.edtConversor->setText(QStringLiteral("0"));
    EXPECT_FALSE(unidades.BitBtnOKFichaClick(true));
    EXPECT_TRUE(unidades.snovaunidade.isEmpty());
    unidades.edtConversor->setText(QStringLiteral("6,0000"));
    ASSERT_TRUE(unidades.BitBtnOKFichaClick(true));
    EXPECT_EQ(unidades.snovaunidade, QStringLiteral("FD"));
    EXPECT_EQ(le(QStringLiteral("select cast(CONVERSOR as integer) from TB_UNI_MEDIDA where UNIDADE = 'FD'")),
              QStringLiteral("6"));
    foto(&unidades, QStringLiteral("cadastro_unidades"));

    TFSimulaFatorConversao simulador(0, platform::Currency(6));
    simulador.edtQtdComprada->setText(QStringLiteral("2"));
    simulador.edtCustoCompra->setText(QStringLiteral("30"));
    EXPECT_EQ(simulador.edtQtdConvertida->text(), QStringLiteral("12,0000"));
    EXPECT_EQ(simulador.edtCustoFator->text(), QStringLiteral("5,0000"));
    simulador.show();
    foto(&simulador, QStringLiteral("simulador_fator"));
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'FD'"));
}

} // namespace
} // namespace tavil::test
