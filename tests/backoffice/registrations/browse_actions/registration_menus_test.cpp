// The registration modules' own menu entries through their browse windows: the status filter kept for the
// employee, the fixed filters, the send entries' captions and rights, the record sheet of "&Visualizar" and
// the stock menu's outside programs.
#include "registration_actions_fixture.h"

#include <QDialog>
#include <QMenu>
#include <QTimer>

#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::test;

namespace {

class MenusCadastrosTest : public AcoesCadastrosTest
{
protected:
    static void SetUpTestSuite()
    {
        AcoesCadastrosTest::SetUpTestSuite();
        executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT, EMAIL_ADIC) values "
                                  "(8101, 'SILVA & FILHOS LTDA', 'A', 'compras@silva.com.br', null)"));
        executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT, EMAIL_ADIC) values "
                                  "(8102, 'ROSA MELO', 'I', 'rosa-sem-arroba', 'rosa@melo.com.br')"));
        executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT, EMAIL_ADIC) values "
                                  "(8103, 'TIAGO LEAL', 'A', null, 'tiago@leal.com.br')"));
    }
    // Opens "Arquivo" (its captions and enabling follow the current row).
    static void abreArquivo(backoffice::TFormBrowse &janela)
    {
        Q_EMIT janela.MenuArquivo->aboutToShow();
    }
    static bool listado(backoffice::TFormBrowse &janela, int id)
    {
        janela.LeTodosRegistros();
        return janela.cdsModulo.locate(QStringLiteral("ID_CLIENTE"), id);
    }
};

} // namespace

TEST_F(MenusCadastrosTest, EnviarEmailMostraONomeComEComercialEUmEnderecoValido)
{
    auto janela = abre(QStringLiteral("CLIENTES"), QStringLiteral("ID_CLIENTE"), 8101);
    abreArquivo(*janela);
    QAction *email = item(*janela, "MenuItemEmailparaClientes");
    QAction *sms = item(*janela, "MenuItemSMSparaUmCliente");
    ASSERT_NE(email, nullptr);
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(email->text(), QStringLiteral("Enviar e-mail para: SILVA && FILHOS LTDA"));
    EXPECT_EQ(sms->text(), QStringLiteral("Enviar SMS para: SILVA && FILHOS LTDA"));
    // "&&" shows as one "&"
    EXPECT_EQ(email->iconText(), QStringLiteral("Enviar e-mail para: SILVA & FILHOS LTDA"));
    EXPECT_TRUE(email->isEnabled());
    EXPECT_FALSE(sms->isEnabled()); // no mobile number
    struct Caso
    {
        int cliente;
        bool envia;
    } casos[] = {{8102, false}, {8103, true}};
    for (const Caso &c : casos) {
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CLIENTE"), c.cliente));
        abreArquivo(*janela);
        EXPECT_EQ(email->isEnabled(), c.envia) << c.cliente;
    }
}

TEST_F(MenusCadastrosTest, PerfilSomenteRelatoriosDesligaOsEnvios)
{
    DefinePerfil(QStringLiteral("00010000"));
    auto janela = abre(QStringLiteral("CLIENTES"));
    DefinePerfil(QStringLiteral("11110000"));
    abreArquivo(*janela);
    EXPECT_FALSE(item(*janela, "MenuItemEmailparaClientes")->isEnabled());
    EXPECT_FALSE(item(*janela, "MenuItemSMSparaUmCliente")->isEnabled());
    EXPECT_FALSE(item(*janela, "MenuItemEmailParaTodosClientes")->isEnabled());
}

TEST_F(MenusCadastrosTest, FiltroDeStatusAlternaEFicaGuardado)
{
    auto janela = abre(QStringLiteral("CLIENTES"));
    QAction *inativos = item(*janela, "ClientesInativo");
    QAction *ativos = item(*janela, "ClientesAtivos");
    ASSERT_NE(inativos, nullptr);
    inativos->trigger();
    EXPECT_TRUE(inativos->isChecked());
    EXPECT_FALSE(ativos->isChecked());
    EXPECT_TRUE(listado(*janela, 8102));
    EXPECT_FALSE(listado(*janela, 8101));
    const QString guardado = QStringLiteral("select STATUS_PESQUISA from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = 1 "
                                            "and ID_FUNCIONARIO = %1")
                                 .arg(kFuncionarioAcoes);
    EXPECT_EQ(textoSql(guardado), QStringLiteral("I"));
    ativos->trigger();
    EXPECT_TRUE(ativos->isChecked());
    EXPECT_FALSE(inativos->isChecked());
    EXPECT_TRUE(listado(*janela, 8101));
    EXPECT_FALSE(listado(*janela, 8102));
    // the same entry twice: no status filter, an empty value kept
    ativos->trigger();
    EXPECT_FALSE(ativos->isChecked());
    EXPECT_TRUE(listado(*janela, 8101));
    EXPECT_TRUE(listado(*janela, 8102));
    EXPECT_EQ(textoSql(guardado), QString());
}

TEST_F(MenusCadastrosTest, VisualizarAbreAFichaComAChaveAtual)
{
    struct Caso
    {
        const char *modulo, *classe, *propriedade, *campo;
        int id;
    } casos[] = {
        {"CLIENTES", "TformRelClienteFichaFast", "iIDCliente", "ID_CLIENTE", 8103},
    };
    for (const Caso &c : casos) {
        int chave = -1;
        shared::RegistraFormulario(QLatin1String(c.classe), [&chave, &c](QWidget *dono) -> QWidget * {
            auto *ficha = new QDialog(dono);
            QObject::connect(ficha, &QDialog::finished, ficha, [] {});
            QTimer::singleShot(0, ficha, [ficha, &chave, &c] {
                chave = ficha->property(c.propriedade).toInt();
                ficha->reject();
            });
            return ficha;
        });
        auto janela = abre(QLatin1String(c.modulo), QLatin1String(c.campo), c.id);
        ASSERT_TRUE(janela->MenuItemVisualizar->isEnabled());
        janela->MenuItemVisualizar->trigger();
        EXPECT_EQ(chave, c.id) << c.modulo;
        shared::RegistraFormulario(QLatin1String(c.classe), {});
        EXPECT_FALSE(janela->MenuItemVisualizar->isEnabled());
        EXPECT_EQ(janela->MenuItemVisualizar->toolTip(), shared::kTextoNaoDisponivel);
    }
}
