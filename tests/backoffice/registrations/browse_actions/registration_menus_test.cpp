// The registration modules' own menu entries through their browse windows: the status filter kept for the
// employee, the fixed filters, the send entries' captions and rights, the record sheet of "&Visualizar" and
// the stock menu's outside programs.
#include "registration_actions_fixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include "backoffice/browse/ui/grade_browse.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "modal_script.h"
#include "platform/core/program_folder.h"
#include "platform/ui/colors.h"
#include "shared/routines/ui/form_registry.h"
#include "support/ledger_fixture.h"

using namespace tavil;
using namespace tavil::test;
using platform::AnswerNo;

namespace {

// Loads one set of records for the whole suite, then checks the menus through the windows. The
// tests share these rows, so ids such as 8101 or 82021 used below refer to the inserts in the
// suite setup.
class MenusCadastrosTest : public AcoesCadastrosTest
{
protected:
    // Static because the posting assigns the number at run time during the suite setup and a later
    // test needs it as the key to look for.
    static inline int movimento = 0; // the sale's row in the daily movements
    static void SetUpTestSuite()
    {
        AcoesCadastrosTest::SetUpTestSuite();
        // The three customers differ in name, status and addresses. This one has an "&" in the
        // name and a usable contact address, and no mobile number is given.
        executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT, EMAIL_ADIC) values "
                                  "(8101, 'SILVA & FILHOS LTDA', 'A', 'compras@silva.com.br', null)"));
        // Inactive, with a contact address that lacks the "@" while the additional one is well
        // formed.
        executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT, EMAIL_ADIC) values "
                                  "(8102, 'ROSA MELO', 'I', 'rosa-sem-arroba', 'rosa@melo.com.br')"));
        // No contact address at all, so just the additional one can serve.
        executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT, EMAIL_ADIC) values "
                                  "(8103, 'TIAGO LEAL', 'A', null, 'tiago@leal.com.br')"));
        // one record of each module whose record sheet is checked
        executaSql(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (8201, 'ATACADO SUL', 'A')"));
        executaSql(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS) values (8202, 'CAFE TORRADO', 'A')"));
        executaSql(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (82021, 8202)"));
        executaSql(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (82021, 3)"));
        executaSql(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SALARIO) values "
                                  "(82, 'JOANA PRADO', 'A', 2000)"));
        // The discount belongs to employee 82. Both of its key columns get the same value, so the
        // sheet and the browse can be checked with one number.
        executaSql(QStringLiteral("insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNDESC, ID_FUNCIONARIO, DATA, "
                                  "DT_DESCONTO, VALOR, HISTORICO, TIPO_LACTO) values (8204, 8204, 82, current_date, "
                                  "current_date, 50, 'VALE', 'D')"));
        executaSql(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, STATUS) values (8205, 'BANCO CENTRO', 'A')"));
        // a sale of 10,00 and its counter-entry, posted together
        movimento =
            test::LancaNoLivro(
                *shared::ConexaoPrincipal,
                {{31, "C", platform::Currency(10), QStringLiteral("VENDA"), {}, QStringLiteral("10:00")},
                 {5, "D", platform::Currency(10), QStringLiteral("VENDA"), {}, QStringLiteral("10:00"), 0}})
                .front();
        // Belongs to customer 8103, who must exist already.
        executaSql(QStringLiteral("insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, "
                                  "BOM_PARA, VALOR, ID_STATUS) values (8207, 8103, '000123', current_date, "
                                  "current_date, 100, 1)"));
    }
    // Opens "Arquivo" (its captions and enabling follow the current row).
    static void abreArquivo(backoffice::TFormBrowse &janela)
    {
        // Sending the signal by hand runs what happens on opening the menu without showing a
        // popup, which would wait for the user.
        Q_EMIT janela.MenuArquivo->aboutToShow();
    }
    static bool listado(backoffice::TFormBrowse &janela, int id)
    {
        // Customers beyond the first packet would otherwise seem to be filtered out.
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
    // A single "&" in a menu text marks the shortcut letter and disappears from view, so the one
    // in the name has to be doubled.
    EXPECT_EQ(email->text(), QStringLiteral("Enviar e-mail para: SILVA && FILHOS LTDA"));
    EXPECT_EQ(sms->text(), QStringLiteral("Enviar SMS para: SILVA && FILHOS LTDA"));
    // "&&" shows as one "&"
    EXPECT_EQ(email->iconText(), QStringLiteral("Enviar e-mail para: SILVA & FILHOS LTDA"));
    EXPECT_TRUE(email->isEnabled());
    EXPECT_FALSE(sms->isEnabled()); // no mobile number
    // Customer 8102 can't be sent to although the additional address is valid: a malformed contact
    // address is not skipped in its favour. For 8103 the contact address is null and the
    // additional one is used.
    struct Caso
    {
        int cliente;
        bool envia;
    } casos[] = {{8102, false}, {8103, true}};
    for (const Caso &c : casos) {
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CLIENTE"), c.cliente));
        // The row changed while the menu was closed, so it has to be opened again before its state
        // is read.
        abreArquivo(*janela);
        EXPECT_EQ(email->isEnabled(), c.envia) << c.cliente;
    }
}

TEST_F(MenusCadastrosTest, PerfilSomenteRelatoriosDesligaOsEnvios)
{
    // The profile is stored before the window opens and replaced right after. The entries are
    // still off at the end, which shows that the window took its rights when it opened.
    DefinePerfil(QStringLiteral("00010000"));
    auto janela = abre(QStringLiteral("CLIENTES"));
    // Put back at once, because the profile is stored in the database and the following tests
    // expect the full one.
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
    // The choice is kept per module and employee, and is read back from the table rather than from
    // the window.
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
    // With both entries unticked the list has no status filter, so active and inactive customers
    // appear together.
    EXPECT_FALSE(ativos->isChecked());
    EXPECT_TRUE(listado(*janela, 8101));
    EXPECT_TRUE(listado(*janela, 8102));
    // textoSql gives an empty text for a null, a blank or a missing row alike, so this shows that
    // no status is in force, not how that is stored.
    EXPECT_EQ(textoSql(guardado), QString());
}

TEST_F(MenusCadastrosTest, VisualizarAbreAFichaComAChaveAtual)
{
    // One line per module: the form class to open, the property that receives the key, the browse
    // column the key is taken from and the record to stand on. The key is not the same kind of
    // number everywhere; the stock sheet takes the identifier 82021, not product 8202.
    struct Caso
    {
        const char *modulo, *classe, *propriedade, *campo;
        int id;
    } casos[] = {
        {"CLIENTES", "TformRelClienteFichaFast", "iIDCliente", "ID_CLIENTE", 8103},
        {"FORNECEDORES", "TformRelFornecedorFichaFast", "iIDFornecedor", "ID_FORNEC", 8201},
        {"ESTOQUE", "TformRelMovItemFast", "iIDIdentificador", "ID_IDENTIFICADOR", 82021},
        {"FUNCIONARIOS", "TformRelFuncionarioFichaFast", "iIDFuncionario", "ID_FUNCIONARIO", 82},
        {"DESCONTOS", "TformRelDescontoFuncFichaFast", "iIDFuncDesc", "ID_FUNDESC", 8204},
        {"BANCOS", "TformRelBancoContaFichaFast", "iIDConta", "ID_CONTA", 8205},
        {"MOVDIARIO", "TformRelMovDiarioFichaFast", "iIDMovDiario", "ID_MOVTO", movimento},
        {"CHEQUESPRE", "TformRelChequeFichaFast", "iIDCheque", "ID_CHEQUE", 8207},
    };
    for (const Caso &c : casos) {
        // No record has this key, so a sheet that did not open can't pass as a match.
        int chave = -1;
        // A plain dialog is enough here, because setting a property that the class does not
        // declare stores it as a dynamic one, which can be read back by name.
        shared::RegistraFormulario(QLatin1String(c.classe), [&chave, &c](QWidget *dono) -> QWidget * {
            auto *ficha = new QDialog(dono);
            QObject::connect(ficha, &QDialog::finished, ficha, [] {});
            // The key is set after the factory has returned the dialog, so it is read from a zero
            // timer once the dialog runs. Rejecting it then lets trigger() return.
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
        // Removing the form switches the entry off in the window that is already open, with the
        // hint that the text constant holds; the next two checks rely on this.
        shared::RegistraFormulario(QLatin1String(c.classe), {});
        EXPECT_FALSE(janela->MenuItemVisualizar->isEnabled());
        EXPECT_EQ(janela->MenuItemVisualizar->toolTip(), shared::kTextoNaoDisponivel);
    }
}

// The cash module has no record sheet: "&Visualizar" opens none of the sheets, however many are installed.
TEST_F(MenusCadastrosTest, VisualizarNoCaixaNaoAbreNada)
{
    const char *classes[] = {"TformRelClienteFichaFast", "TformRelFornecedorFichaFast", "TformRelMovItemFast",
                             "TformRelFuncionarioFichaFast", "TformRelDescontoFuncFichaFast",
                             "TformRelBancoContaFichaFast", "TformRelMovDiarioFichaFast", "TformRelChequeFichaFast"};
    // Any sheet that opened would raise this count. Returning null from the factories is enough,
    // since it is the call that matters.
    int aberturas = 0;
    for (const char *c : classes)
        shared::RegistraFormulario(QLatin1String(c), [&aberturas](QWidget *) -> QWidget * {
            ++aberturas;
            return nullptr;
        });
    auto janela = abre(QStringLiteral("CAIXA"));
    janela->MenuItemVisualizar->trigger();
    // The toolbar button is a second way to the same command and has to be as inert as the menu
    // entry.
    janela->ImageButtonVisualizar->Click();
    // Removed before the test ends, because the factories refer to the local counter.
    for (const char *c : classes)
        shared::RegistraFormulario(QLatin1String(c), {});
    EXPECT_EQ(aberturas, 0);
    EXPECT_FALSE(janela->MenuItemVisualizar->isEnabled());
    EXPECT_EQ(janela->MenuItemVisualizar->toolTip(), shared::kTextoNaoDisponivel);
}

// The products' sheet is the item movement without its history, offering the listed products; the report
// entry is the same form with the history.
TEST_F(MenusCadastrosTest, FichaDoEstoqueEMovimentacaoDoItemLevamOsProdutosListados)
{
    // The starting values are the opposite of what the sheet should deliver: no id, history on,
    // filters off. Values left unset therefore fail the first group of checks.
    struct Recebido
    {
        int id = -1;
        bool historico = true, filtros = false;
        QList<int> listados;
    } recebido;
    shared::RegistraFormulario(QStringLiteral("TformRelMovItemFast"), [&recebido](QWidget *dono) -> QWidget * {
        auto *form = new backoffice::TformRelMovItemFast(dono, shared::ConexaoPrincipal);
        // Reads the form once it runs, after the caller has set its fields, and closes it so that
        // the test can go on.
        QTimer::singleShot(0, form, [form, &recebido] {
            recebido = {form->iIDIdentificador, form->bHistorico, form->exibirOpcaoFiltrosAtivos(),
                        form->identificadoresFiltrados};
            form->reject();
        });
        return form;
    });
    auto janela = abre(QStringLiteral("ESTOQUE"), QStringLiteral("ID_IDENTIFICADOR"), 82021);
    janela->MenuItemVisualizar->trigger();
    EXPECT_EQ(recebido.id, 82021);
    EXPECT_FALSE(recebido.historico);
    EXPECT_TRUE(recebido.filtros);
    EXPECT_TRUE(recebido.listados.contains(82021));
    // Collecting the listed products means walking through the data, and the browse must still
    // stand on the same row afterwards.
    EXPECT_EQ(janela->cdsModulo.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 82021);
    // Back to the starting values, so that the second opening can't pass on what the first one
    // left; the id is -1 again.
    recebido = {};
    QAction *movimentacao = item(*janela, "mniRelMovItemFast");
    ASSERT_NE(movimentacao, nullptr);
    ASSERT_TRUE(movimentacao->isEnabled());
    movimentacao->trigger();
    EXPECT_EQ(recebido.id, 82021);
    EXPECT_TRUE(recebido.historico);
    // The report entry depends on the same form as the sheet, so removing the form disables it as
    // well.
    shared::RegistraFormulario(QStringLiteral("TformRelMovItemFast"), {});
    EXPECT_FALSE(movimentacao->isEnabled());
}

// The registration modules' reports open with the current record's values; over an empty list the reports
// of the current record say "Não há dados a exibir." and open nothing.
TEST_F(MenusCadastrosTest, RelatoriosDosCadastrosRecebemORegistroAtual)
{
    // Pairs a menu entry with the form it opens and the values that the form must receive, by
    // property name. An empty map checks just that the form opens.
    struct Caso
    {
        const char *modulo, *campo;
        int id;
        const char *item, *classe;
        QVariantMap esperado;
    };
    // The two totals of discounts expect the same employee from different rows: in the employees'
    // browse it is the row itself, in the discounts' browse it is employee 82 behind discount
    // 8204. The agreements report gets a condition as text, "> 0", and no number.
    const Caso casos[] = {
        {"CLIENTES", "ID_CLIENTE", 8103, "mniRelHistoricoClienteFast", "TformRelClienteFichaFast",
         {{"bHistorico", true}, {"iIDCliente", 8103}}},
        {"CLIENTES", "ID_CLIENTE", 8103, "RelConvenios", "TformRelConveniosFast", {{"sIDConvenio", "> 0"}}},
        {"CLIENTES", "ID_CLIENTE", 8103, "Renegociao1", "TformRelResumoRenegociacao", {{"Fidcliente", 8103}}},
        {"CLIENTES", "ID_CLIENTE", 8103, "Emailsenviados1", "TfmRelEmails", {}},
        {"ESTOQUE", "ID_IDENTIFICADOR", 82021, "Alteraodepreos1", "TformRelAlteracaoPrecos", {}},
        {"FUNCIONARIOS", "ID_FUNCIONARIO", 82, "otalizaodeDescontosFast1", "TformRelTotDescontoFuncFast",
         {{"iIDFunc", 82}, {"sNomeFunc", "JOANA PRADO"}}},
        {"DESCONTOS", "ID_FUNDESC", 8204, "mniRelTotDescontoFuncFastDescontos", "TformRelTotDescontoFuncFast",
         {{"iIDFunc", 82}, {"sNomeFunc", "JOANA PRADO"}}},
    };
    for (const Caso &c : casos) {
        QVariantMap recebido;
        bool aberto = false;
        shared::RegistraFormulario(QLatin1String(c.classe), [&](QWidget *dono) -> QWidget * {
            auto *form = new QDialog(dono);
            // The form pointer is copied because it is local to the factory, which has returned by
            // the time the timer fires. The variables taken by reference belong to the loop and
            // are still alive.
            QTimer::singleShot(0, form, [&, form] {
                aberto = true;
                // Asks the dialog just for the expected names; a property that was not set comes
                // back invalid and fails the comparison later.
                for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
                    recebido.insert(it.key(), form->property(it.key().toUtf8().constData()));
                form->reject();
            });
            return form;
        });
        auto janela = abre(QLatin1String(c.modulo), QLatin1String(c.campo), c.id);
        QAction *relatorio = item(*janela, c.item);
        ASSERT_NE(relatorio, nullptr) << c.item;
        ASSERT_TRUE(relatorio->isEnabled()) << c.item;
        relatorio->trigger();
        EXPECT_TRUE(aberto) << c.item;
        // Compared as text, so that a number or a flag matches whatever type the property was
        // stored with: 8103 becomes "8103" and true becomes "true".
        for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it)
            EXPECT_EQ(recebido.value(it.key()).toString(), it.value().toString()) << c.item << " " << it.key().toStdString();
        shared::RegistraFormulario(QLatin1String(c.classe), {});
        if (QLatin1String(c.classe) != QLatin1String("TfmRelEmails")) {
            EXPECT_FALSE(relatorio->isEnabled()) << c.item;
            EXPECT_EQ(relatorio->toolTip(), shared::kTextoNaoDisponivel);
        }
    }
    // the history of a customer needs a customer
    int aberturas = 0;
    // The same form is registered again, this time to count openings over an empty list.
    shared::RegistraFormulario(QStringLiteral("TformRelClienteFichaFast"), [&aberturas](QWidget *) -> QWidget * {
        ++aberturas;
        return nullptr;
    });
    auto janela = abre(QStringLiteral("CLIENTES"));
    // No customer of the suite has this name, so the search leaves the list empty.
    janela->FiltraPesquisa({QStringLiteral("NOME = :P_1"), {{QStringLiteral("P_1"), QStringLiteral("NINGUEM")}}},
                           QStringLiteral("PESQUISA"));
    ASSERT_TRUE(janela->cdsModulo.isEmpty());
    // Drops what the loop above recorded, so that the one message expected below is the one of
    // this entry.
    hook->clear();
    item(*janela, "mniRelHistoricoClienteFast")->trigger();
    shared::RegistraFormulario(QStringLiteral("TformRelClienteFichaFast"), {});
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(mensagens(), QStringList{"Não há dados a exibir."});
}

// The stock menu's outside programs are file names of the installation's settings inside the program folder:
// a missing one is reported by name, a name that leaves the folder is never run; the window closes after.
TEST_F(MenusCadastrosTest, ProgramasExternosDoEstoqueFicamNaPastaDoPrograma)
{
    // The folder is deleted when this object goes out of scope at the end of the test.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    {
        // The inner block closes the file, and so writes it out, before the program looks for its
        // settings.
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        // One name stays inside the folder but has no file; the other climbs out of it with "..".
        // Both have to fail, but in different ways.
        ini.write("[PROGRAMAS]\nCOMPOSICAO=composicao-ausente\nKIT=../../bin/sh\n");
    }
    platform::setProgramFolder(pasta.path());
    // The expected texts tell the two failures apart. The missing file is reported with its full
    // path in the program folder, while the name that leaves the folder is reported as it was
    // written, without being joined to it.
    struct Caso
    {
        const char *item;
        QString mensagem;
    } casos[] = {
        {"MenuItemComposicao",
         QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(QDir(pasta.path()).filePath("composicao-ausente"))},
        {"Kit1", QStringLiteral("O arquivo \"../../bin/sh\" não foi encontrado.")},
    };
    for (const Caso &c : casos) {
        hook->clear();
        auto janela = abre(QStringLiteral("ESTOQUE"));
        // The window has to be visible first, or the check that it closed would pass by itself.
        janela->show();
        QAction *programa = item(*janela, c.item);
        ASSERT_NE(programa, nullptr) << c.item;
        programa->trigger();
        EXPECT_EQ(mensagens(), QStringList{c.mensagem}) << c.item;
        EXPECT_FALSE(janela->isVisible()) << c.item;
    }
    // The folder is a global setting, so it is reset before the temporary one disappears.
    platform::setProgramFolder(QString());
}

// "Novo" of the suppliers reopens a fresh form after each confirmed one, until the form is cancelled.
TEST_F(MenusCadastrosTest, NovoFornecedorReabreUmFormularioAposCadaGravacao)
{
    auto janela = abre(QStringLiteral("FORNECEDORES"));
    RoteiroModal roteiro;
    // Makes a step that ends the dialog with the given result, as the user's confirm or cancel
    // would.
    const auto responde = [](QDialog::DialogCode codigo) {
        return [codigo](QWidget *w) { static_cast<QDialog *>(w)->done(codigo); };
    };
    // Two confirmed forms are followed by a cancelled one. Each confirmation must bring up another
    // form, and the cancel must end the chain, which makes three windows in all.
    roteiro.passo(QStringLiteral("FormCadFornecedores"), responde(QDialog::Accepted));
    roteiro.passo(QStringLiteral("FormCadFornecedores"), responde(QDialog::Accepted));
    roteiro.passo(QStringLiteral("FormCadFornecedores"), responde(QDialog::Rejected));
    clica(*janela, "ImageButtonNovo");
    // Fails if a planned form did not open; the count below also settles how many did.
    EXPECT_TRUE(roteiro.concluido());
    EXPECT_EQ(roteiro.janelas.size(), 3);
}

// "Alterar" of the suppliers hands the employee's search mode of the module to the form's products search.
TEST_F(MenusCadastrosTest, AlterarFornecedorLevaOModoDePesquisaDoFuncionario)
{
    const int modulo = backoffice::ModuloBrowsePorNome(QStringLiteral("FORNECEDORES"))->numero;
    // The search mode is a stored setting of the employee, so its present value is kept and put
    // back at the end.
    const QString guardado =
        textoSql(QStringLiteral("select TIPO_PESQUISA from TB_FUNC_MOD_PARAMETRO_SIS where "
                                "ID_MODULO = %1 and ID_FUNCIONARIO = %2")
                     .arg(modulo)
                     .arg(kFuncionarioAcoes));
    // The three modes match the three flags of the form one to one. With mode 1 the flags must
    // read false, true, false.
    for (int modo = 0; modo <= 2; ++modo) {
        ASSERT_TRUE(
            backoffice::GravaTipoPesquisa(*shared::ConexaoPrincipal, modulo, kFuncionarioAcoes, modo));
        // A new window is opened for each mode, after the mode has been written, so that no
        // earlier value is carried along.
        auto janela = abre(QStringLiteral("FORNECEDORES"), QStringLiteral("ID_FORNEC"), 8201);
        RoteiroModal roteiro;
        bool modos[3] = {};
        // The flags are copied while the form is open, because it may no longer exist once the
        // click returns.
        roteiro.passo(QStringLiteral("FormCadFornecedores"), [&modos](QWidget *w) {
            auto *f = static_cast<backoffice::TFormCadFornecedores *>(w);
            modos[0] = f->PesquisarCampoInteiroProduto;
            modos[1] = f->PesquisarComecandoComProduto;
            modos[2] = f->PesquisarContendoProduto;
            f->done(QDialog::Rejected);
        });
        clica(*janela, "ImageButtonAlterar");
        EXPECT_TRUE(roteiro.concluido()) << modo;
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(modos[i], i == modo) << modo << " " << i;
    }
    // An empty text means that no mode was stored. The save function takes a number, so null has
    // to be written back by SQL; otherwise the last mode of the loop would remain.
    if (guardado.isEmpty())
        executaSql(
            QStringLiteral("update TB_FUNC_MOD_PARAMETRO_SIS set TIPO_PESQUISA = null where ID_MODULO = %1 "
                           "and ID_FUNCIONARIO = %2")
                .arg(modulo)
                .arg(kFuncionarioAcoes));
    else
        backoffice::GravaTipoPesquisa(*shared::ConexaoPrincipal, modulo, kFuncionarioAcoes, guardado.toInt());
}

// "Ajuda" of every module opens the module's support article on the maker's site.
TEST(AjudaDosCadastros, ArtigoDoModuloNoSiteDoFabricante)
{
    // Besides the article numbers, the cases fix how the site is read: a slash at its end is not
    // doubled, and spaces around it are dropped. An unknown module or a blank site gives a blank
    // address. The discounts' path uses "artigo" where the others use "artigos".
    const struct
    {
        const char *modulo, *site, *endereco;
    } casos[] = {
        {"CLIENTES", "https://suporte.exemplo.com.br", "https://suporte.exemplo.com.br/artigos/740"},
        {"ESTOQUE", "https://suporte.exemplo.com.br/", "https://suporte.exemplo.com.br/artigos/739"},
        {"FORNECEDORES", " https://s.exemplo.com.br ", "https://s.exemplo.com.br/artigos/804"},
        {"FUNCIONARIOS", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/730"},
        {"DESCONTOS", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigo/1265"},
        {"NFVENDA", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/726"},
        {"NFCOMPRA", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/807"},
        {"CTASRECEBER", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/745"},
        {"CTASPAGAR", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/786"},
        {"BANCOS", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/788"},
        {"MOVBANCOS", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/788"},
        {"MOVDIARIO", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/711"},
        {"CAIXA", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/711"},
        {"CHEQUESPRE", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/716"},
        {"GERADORRELATORIOS", "https://s.exemplo.com.br", "https://s.exemplo.com.br/artigos/716"},
        {"OUTRO", "https://s.exemplo.com.br", ""},
        {"CLIENTES", "", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(backoffice::EnderecoAjudaModulo(QLatin1String(c.modulo), QLatin1String(c.site)),
                  QLatin1String(c.endereco))
            << c.modulo << " " << c.site;
}

TEST_F(MenusCadastrosTest, AjudaAbreOArtigoDoModulo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    {
        // Written and closed in its own block, so the setting is on disk before the first window
        // is opened.
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write("[CONFIG]\nSITE_FABRICANTE=https://suporte.exemplo.com.br/\n");
    }
    platform::setProgramFolder(pasta.path());
    const struct
    {
        const char *modulo, *endereco;
    } casos[] = {
        {"FORNECEDORES", "https://suporte.exemplo.com.br/artigos/804"},
        {"CTASRECEBER", "https://suporte.exemplo.com.br/artigos/745"},
        {"CHEQUESPRE", "https://suporte.exemplo.com.br/artigos/716"},
        {"CAIXA", "https://suporte.exemplo.com.br/artigos/711"},
    };
    for (const auto &c : casos) {
        // A new recorder for each module, so that the list holds just the address opened by this
        // one click. It stands before the click, since the address would otherwise go to the real
        // desktop.
        auto abertos = recordDesktopOpens();
        auto janela = abre(QLatin1String(c.modulo));
        auto *ajuda = janela->findChild<QAction *>(QStringLiteral("MenuItemAjuda"));
        ASSERT_NE(ajuda, nullptr) << c.modulo;
        ajuda->trigger();
        // Comparing the whole list also rejects a second opening. The slash at the end of the
        // configured site does not show up twice in the result.
        EXPECT_EQ(abertos->targets, QStringList{QLatin1String(c.endereco)}) << c.modulo;
    }
    platform::setProgramFolder(QString());
}

// The details entry of "Exibir" is "&Detalhes" in the registration and invoice modules and "Detalhes" in the
// receivables and payables; the other modules keep the details panel's own "Mostrar Detalhes".
TEST_F(MenusCadastrosTest, EntradaDeDetalhesComALegendaDoModulo)
{
    // The captions differ by the "&" of the shortcut letter, so they are compared as raw text and
    // not as displayed.
    const struct
    {
        const char *modulo, *legenda;
    } casos[] = {
        {"CLIENTES", "&Detalhes"},     {"ESTOQUE", "&Detalhes"},  {"FORNECEDORES", "&Detalhes"},
        {"FUNCIONARIOS", "&Detalhes"}, {"NFVENDA", "&Detalhes"},  {"NFCOMPRA", "&Detalhes"},
        {"CTASRECEBER", "Detalhes"},   {"CTASPAGAR", "Detalhes"}, {"BANCOS", "Mostrar Detalhes"},
    };
    for (const auto &c : casos) {
        auto janela = abre(QLatin1String(c.modulo));
        auto *detalhes = janela->findChild<QAction *>(QStringLiteral("MenuItemDetalhes"));
        ASSERT_NE(detalhes, nullptr) << c.modulo;
        EXPECT_EQ(detalhes->text(), QLatin1String(c.legenda)) << c.modulo;
        // Being a child of the window is not enough; the entry must also sit in this menu.
        EXPECT_TRUE(janela->MenuExibir->actions().contains(detalhes)) << c.modulo;
    }
}

// Opening "Exibir" ticks the details entry as the details panel shows and paints the stripe colour's
// swatch on "Cor da Listra".
TEST_F(MenusCadastrosTest, ExibirMarcaOsDetalhesEPintaACorDaListra)
{
    auto janela = abre(QStringLiteral("CLIENTES"), QStringLiteral("ID_CLIENTE"), 8101);
    auto *detalhes = janela->findChild<QAction *>(QStringLiteral("MenuItemDetalhes"));
    auto *listra = janela->findChild<QAction *>(QStringLiteral("MenuItemCordaListra"));
    ASSERT_NE(detalhes, nullptr);
    ASSERT_NE(listra, nullptr);
    // Tries both states, so that an entry fixed on or fixed off would fail in one of the two
    // rounds.
    for (const bool mostra : {true, false}) {
        janela->PanelGrids->setVisible(mostra);
        // Set to the wrong state on purpose: the check then passes only if opening the menu
        // corrects it.
        detalhes->setChecked(!mostra);
        Q_EMIT janela->MenuExibir->aboutToShow();
        EXPECT_EQ(detalhes->isChecked(), mostra);
    }
    // The icon is painted when the menu opens, so it is looked at after the signal.
    ASSERT_FALSE(listra->icon().isNull());
    // Samples the swatch at two points: the centre (8, 8) must have the stripe colour in force,
    // and the left edge (0, 8) the black of the frame.
    const QImage amostra = listra->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(amostra.pixelColor(8, 8), platform::ui::colorFromTColor(janela->grade->CorListraAtual()));
    EXPECT_EQ(amostra.pixelColor(0, 8), QColor(Qt::black));
}

// The status filters of the receivables and payables carry their hints.
TEST_F(MenusCadastrosTest, FiltrosDasContasComSuasDicas)
{
    const struct
    {
        const char *modulo, *item, *dica;
    } casos[] = {
        {"CTASRECEBER", "MenuItemCanceladasCtasReceber", "Contas Canceladas"},
        {"CTASPAGAR", "MenuItemVencendoHojeCtasPagar", "Contas vencendo hoje"},
        {"CTASPAGAR", "MenuItemTodasCtasPagar", "Todas as Contas"},
        {"CTASPAGAR", "MenuItemJaPagasCtasPagar", "Contas pagas"},
        {"CTASPAGAR", "MenuItemAtrasadasCtasPagar", "Contas atrasadas"},
        {"CTASPAGAR", "MenuItemAVencerCtasPagar", "Contas à vencer"},
        {"CTASPAGAR", "MenuItemCanceladasCtasPagar", "Contas Canceladas"},
        {"CTASPAGAR", "MenuItemAgendadasCtasPagar", "Contas Agendadas"},
    };
    for (const auto &c : casos) {
        auto janela = abre(QLatin1String(c.modulo));
        QAction *a = item(*janela, c.item);
        ASSERT_NE(a, nullptr) << c.item;
        // Read as UTF-8 because "à" takes two bytes in the source; as Latin-1 it would turn into
        // two characters and not match.
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.dica)) << c.item;
    }
}

// Each report of a module's "Relatórios" menu is there once.
TEST_F(MenusCadastrosTest, CadaRelatorioUmaVezNoMenu)
{
    for (const char *modulo :
         {"CLIENTES", "ESTOQUE", "FORNECEDORES", "FUNCIONARIOS", "DESCONTOS", "NFVENDA", "NFCOMPRA",
          "CTASRECEBER", "CTASPAGAR", "BANCOS", "MOVBANCOS", "MOVDIARIO", "CAIXA", "CHEQUESPRE"}) {
        auto janela = abre(QLatin1String(modulo));
        QStringList nomes, legendas;
        // Separators and entries without a name are left out, since several of them could share an
        // empty name and be taken for repeats.
        for (const QAction *a : janela->MenuRelatorios->actions())
            if (!a->isSeparator() && !a->objectName().isEmpty()) {
                nomes << a->objectName();
                legendas << a->text();
            }
        // After sorting, equal texts stand next to each other, so comparing neighbours finds
        // repeats. Names and captions are checked apart: a report added twice under different
        // names would still show by its caption.
        for (QStringList *l : {&nomes, &legendas}) {
            l->sort();
            for (int i = 1; i < l->size(); ++i)
                EXPECT_NE(l->at(i), l->at(i - 1)) << modulo;
        }
    }
}

// The e-mail to the listed customers reaches every customer of the list, beyond the packets read.
TEST_F(MenusCadastrosTest, EmailParaTodosAlcancaTodaALista)
{
    // Gives 60 customers, 8300 to 8359, named 'LISTA 00' to 'LISTA 59', each with an address of
    // its own. The addresses must differ because the question counts different ones.
    for (int i = 0; i < 60; ++i)
        executaSql(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT) values "
                                  "(%1, 'LISTA %2', 'A', 'lista%2@exemplo.com.br')")
                       .arg(8300 + i)
                       .arg(i, 2, 10, QLatin1Char('0')));
    auto janela = abre(QStringLiteral("CLIENTES"));
    janela->show();
    // The space after LISTA belongs to the search and keeps it to the rows inserted here.
    janela->FiltraPesquisa({QStringLiteral("NOME starting with :P_1"), {{QStringLiteral("P_1"), QStringLiteral("LISTA ")}}},
                           QStringLiteral("PESQUISA"));
    // If the whole list were already read, the test could not show that the entry goes beyond the
    // first packet.
    ASSERT_TRUE(janela->cdsModulo.canFetchMore());
    hook->clear();
    // Declines the question, so the test ends there; what matters is the number it names.
    hook->answers = {AnswerNo};
    QAction *todos = item(*janela, "MenuItemEmailParaTodosClientes");
    ASSERT_NE(todos, nullptr);
    todos->trigger();
    // An ASSERT, since taking the front of an empty list in the next check would be undefined.
    ASSERT_EQ(perguntas().size(), 1);
    // 60 is the full list; a smaller number would mean that just the packets already read were
    // counted.
    EXPECT_TRUE(perguntas().front().startsWith("Você poderá enviar este e-mail para 60 endereço(s) diferente(s)."))
        << perguntas().front().toStdString();
}
