// The product form's remaining fields driven offscreen: the fuel-data and reference-unit dialogs, the CST
// CF-e, CSOSN and CST IPI combos, "% MVA:", the chart-of-accounts search and the service fields; screenshots
// go to <build>/screenshots.
#include "product_form_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/ui/ncm_nao_encontrado_dialog.h"
#include "backoffice/registrations/products/ui/product_fiscal_fields.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_fuel_unit_dialogs.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "platform/core/program_folder.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/system/program_values.h"
#include "support/recording_desktop_launcher.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Base for tests that mostly set widgets and call the form's handlers directly instead of sending
// mouse and key events. It brings its own application object, logs an employee in and keeps one
// known account in the chart of accounts; two helpers save pictures and choose combo items by
// code.
class ProductFieldsFormTest : public ProductTest
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication, and there can be only one per process, so it is created by
        // the first test that finds none and reused afterwards. The arguments are static because
        // QApplication keeps referring to them for as long as it lives.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_products_fields";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        ProductTest::SetUp();
        LogaFuncionarioDaLoja();
        // Emptied so that the fuel rows counted after a save can only come from the running test.
        TestDatabase::instance().emptyTables({"TB_EST_PRODUTO_COMBUSTIVEL"});
        // Ids from 9000 up belong to these tests. They are deleted before the insert as well as in
        // TearDown, so an account left by an interrupted run cannot collide with 9001.
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA >= 9000"));
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values "
                            "(9001, '4.09.01', 'XPTO FRETES PAGOS', 'A')"));
    }
    void TearDown() override
    {
        // Cleanup runs in the reverse order of SetUp: the account and the login go first, while
        // the base fixture is still in place.
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA >= 9000"));
        DeslogaFuncionarioDaLoja();
        ProductTest::TearDown();
    }
    static void foto(QWidget *w, const QString &nome)
    {
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        // TAVIL_SCREENSHOT_DIR has to be a string literal, since the compiler joins it with the
        // file pattern; "%1" then takes the picture's name.
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }
    static void escolhe(QComboBox *c, const QString &codigo)
    {
        // Matches the code stored in the item, not the text shown, so the tests do not depend on
        // how the descriptions are worded.
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toString() == codigo) {
                // This sends currentIndexChanged but not activated, which Qt keeps for choices
                // made by the user. A test that needs the latter has to emit it itself.
                c->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << codigo.toStdString();
    }
};

// Each press of OK reports the first check that fails, so the test repairs one field at a time and
// expects the next message: description, taxable quantity, then the biodiesel percentage.
TEST_F(ProductFieldsFormTest, FuelDialogChecksInOrder)
{
    TDadosCombustivel d;
    TFCadEstoqueAdicionais dialogo(d, QStringLiteral("210203001"));
    dialogo.show();
    // isVisible() is true only once the parent window is shown, hence the show() before it.
    ASSERT_TRUE(dialogo.campos[TFCadEstoqueAdicionais::cQtdTributavel]->isVisible());
    dialogo.BitBtnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Descrição ANP deve ser preenchido."));
    // Zero is the result a dialog starts with, so the refused OK has not accepted it.
    EXPECT_EQ(dialogo.result(), 0);
    dialogo.edtDescricaoAnp->setText(QStringLiteral("GLP"));
    dialogo.BitBtnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O Campo Quantidade Tributável deve ser maior que 0."));
    dialogo.campos[TFCadEstoqueAdicionais::cQtdTributavel]->setText(QStringLiteral("13,0000"));
    // Just over the limit. The value of exactly 100 set afterwards is accepted, so the upper bound
    // is inclusive.
    dialogo.campos[TFCadEstoqueAdicionais::cPerBiodiesel]->setText(QStringLiteral("100,01"));
    dialogo.BitBtnOKClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("O campo % Biodiesel não pode ser negativo e nem maior que 100."));
    dialogo.campos[TFCadEstoqueAdicionais::cPerBiodiesel]->setText(QStringLiteral("100"));
    // The item at index 1 carries the code "9", which is what the data receives, not the index or
    // the text.
    dialogo.cbMotivoReducao->setCurrentIndex(1);
    foto(&dialogo, QStringLiteral("produto_dados_glp"));
    dialogo.BitBtnOKClick();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(dialogo.dados.qtdTributavel, Currency(13));
    EXPECT_EQ(dialogo.dados.perBiodiesel, Currency(100));
    EXPECT_EQ(dialogo.dados.motivoReducao, QStringLiteral("9"));

    // another fuel: the taxable quantity is not asked
    TFCadEstoqueAdicionais diesel(d, QStringLiteral("820101034"));
    diesel.show();
    // The same class hides the field for this ANP code, and the OK below passes with the quantity
    // never filled in.
    EXPECT_FALSE(diesel.campos[TFCadEstoqueAdicionais::cQtdTributavel]->isVisible());
    diesel.edtDescricaoAnp->setText(QStringLiteral("DIESEL"));
    diesel.BitBtnOKClick();
    EXPECT_EQ(diesel.result(), QDialog::Accepted);
    EXPECT_TRUE(diesel.dados.motivoReducao.isEmpty());
}

// The dialog works on the row itself: OK leaves the new values in `item` and marks it as changed.
// The test goes through a recalculated price, a refused zero, an accepted change and a cancelled
// one.
TEST_F(ProductFieldsFormTest, ReferenceUnitShowsThePricePerUnitAndCancelRestores)
{
    TItemProduto item;
    // The row starts as loaded and unmodified, so the later Alterada state can only come from the
    // dialog's OK.
    item.estado = EstadoLinha::Carregada;
    item.quantidadeRef = Currency(1);
    item.unidadeMedidaRef = QStringLiteral("KG");
    {
        // A price of 5 for a reference of 1 KG. The last two arguments are the quantity and unit
        // as loaded, apart from what `item` holds at the moment.
        TfmUnidadeMedidaReferencia dialogo(item, Currency(5), Currency(1), QStringLiteral("KG"));
        dialogo.show();
        EXPECT_EQ(dialogo.cbUnidade->currentIndex(), 2);
        EXPECT_EQ(dialogo.LabelReferencia->text(), QStringLiteral("Preço por Quilo: R$ 5,00"));
        dialogo.edtQuantidade->setText(QStringLiteral("500"));
        dialogo.cbUnidade->setCurrentIndex(4); // Mililitro
        // The price is shown per litre although the unit is the millilitre: 5,00 for 500 ml is 5 /
        // 500 * 1000 = 10,00.
        EXPECT_EQ(dialogo.LabelReferencia->text(), QStringLiteral("Preço por Litro: R$ 10,00"));
        foto(&dialogo, QStringLiteral("produto_unidade_referencia"));
        // No price per unit exists for a quantity of zero, so the label is emptied. With a unit
        // still chosen, OK is then refused and the dialog stays open.
        dialogo.edtQuantidade->setText(QStringLiteral("0"));
        EXPECT_TRUE(dialogo.LabelReferencia->text().isEmpty());
        dialogo.BitBtnOKClick();
        EXPECT_EQ(hook->texts().last(),
                  QStringLiteral("Se informar a unidade de medida é obrigatório informar a quantidade."));
        EXPECT_EQ(dialogo.result(), 0);
        dialogo.edtQuantidade->setText(QStringLiteral("500"));
        dialogo.BitBtnOKClick();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    EXPECT_EQ(item.quantidadeRef, Currency(500));
    EXPECT_EQ(item.unidadeMedidaRef, QStringLiteral("ML"));
    EXPECT_EQ(item.estado, EstadoLinha::Alterada);
    {
        // At this point `item` holds 500 ML from the accepted dialog, while the loaded values
        // passed in are still 1 and KG. Cancelling therefore undoes the earlier OK too, not just
        // the edits made here.
        TfmUnidadeMedidaReferencia dialogo(item, Currency(5), Currency(1), QStringLiteral("KG"));
        dialogo.edtQuantidade->setText(QStringLiteral("2"));
        dialogo.cbUnidade->setCurrentIndex(5);
        dialogo.BitBtnCancelarClick();
    }
    // Cancel gives back the values of the row as loaded
    EXPECT_EQ(item.quantidadeRef, Currency(1));
    EXPECT_EQ(item.unidadeMedidaRef, QStringLiteral("KG"));
}

// Two replacements are made for the length of the test, the desktop launcher and the program
// folder, and both are put back at the end because they are shared by the whole process.
TEST_F(ProductFieldsFormTest, ReferenceUnitSaibaMaisOpensTheSupportArticle)
{
    // Keeps the targets it is asked to open and answers true, so the dialog takes the opening as
    // successful while nothing is started on the machine.
    struct Gravador : shared::LancadorDesktop
    {
        QStringList abertos;
        bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return true; }
        bool abreComAplicativo(const QString &alvo) override
        {
            abertos << alvo;
            return true;
        }
    };
    auto gravador = std::make_shared<Gravador>();
    // Returns the launcher that was in place, which is needed to restore it at the end.
    auto anterior = shared::instalaLancadorDesktop(gravador);
    const QString pastaAnterior = platform::programFolder();
    QTemporaryDir programa;
    platform::setProgramFolder(programa.path());
    // Each call replaces the whole file, so the second text no longer has the manufacturer's site.
    // The QFile closes when the lambda returns, so the text is on disk before the link is
    // activated.
    auto ini = [&](const QByteArray &texto) {
        QFile f(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    };
    TItemProduto item;
    // Built before any tavil.ini exists, so the two different targets below show that the setting
    // is read at each activation and not kept from the constructor.
    TfmUnidadeMedidaReferencia dialogo(item, Currency(5), Currency(), QString());
    // without its own setting: article 1647 of the maker's site
    ini("[CONFIG]\nSITE_FABRICANTE=https://fabricante.example/\n");
    // The signal is emitted as the label does on a click. Its argument is not what gets opened;
    // the target comes from the settings.
    Q_EMIT dialogo.lblSaibaMais->linkActivated(QStringLiteral("artigo"));
    ini("[ESTOQUE]\nARTIGO_UNIDADE_REFERENCIA=https://suporte.example/unidade-referencia\n");
    Q_EMIT dialogo.lblSaibaMais->linkActivated(QStringLiteral("artigo"));
    // The site ends in a slash and the result has a single one before "artigos". The second target
    // is the setting's own value, used as it stands.
    EXPECT_EQ(gravador->abertos, (QStringList{QStringLiteral("https://fabricante.example/artigos/1647"),
                                              QStringLiteral("https://suporte.example/unidade-referencia")}));
    EXPECT_TRUE(hook->texts().isEmpty());
    platform::setProgramFolder(pastaAnterior);
    shared::instalaLancadorDesktop(anterior);
}

// An NCM missing from the IBPT table: the notice has "OK" and "Mais detalhes"; "Mais detalhes" opens the
// support article on the NCM and the NCM edit keeps the focus.
TEST_F(ProductFieldsFormTest, NcmNotFoundOffersTheSupportArticle)
{
    auto gravador = std::make_shared<RecordingDesktopLauncher>();
    auto anterior = shared::instalaLancadorDesktop(gravador);
    const QString pastaAnterior = platform::programFolder();
    QTemporaryDir programa;
    platform::setProgramFolder(programa.path());
    {
        QFile f(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[CONFIG]\nSITE_FABRICANTE=https://fabricante.example/\n");
    }
    auto c = produtoValido(QStringLiteral("ARROZ 5KG"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 700);
    form.show();
    // Guards the premise: if the IBPT table had this code, the notice would not be due and the
    // rest would prove nothing.
    ASSERT_FALSE(NcmNaTabelaIbpt(conexao(), QStringLiteral("99887766")));
    form.abaCadastro->KvDBEditNCM->setText(QStringLiteral("99887766"));
    // The first round closes the notice with OK and the second with "Mais detalhes", on the same
    // form and the same NCM.
    for (bool detalhes : {false, true}) {
        bool aberto = false;
        // Armed before the click, which does not return while the notice is open. Capturing by
        // reference is fine because a timer still pending would run in the processEvents() below,
        // within the same round.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFrmNcmNaoEncontrado *>(QApplication::activeModalWidget());
            if (!d) {
                // Any other dialog is closed so that the click can return; `aberto` stays false
                // and the check after the click fails.
                if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    w->reject();
                return;
            }
            aberto = true;
            EXPECT_EQ(d->lblMensagem->text(),
                      QStringLiteral("NCM não encontrado na tabela de tributos (IBPT)! Confirme com sua "
                                     "Contabilidade se o NCM está correto."));
            EXPECT_EQ(d->btnOk->text(), QStringLiteral("OK"));
            EXPECT_EQ(d->btnMaisDetalhes->text(), QStringLiteral("Mais detalhes"));
            if (detalhes)
                d->btnMaisDetalhes->click();
            else
                d->btnOk->click();
        });
        auto *botao = form.findChild<QPushButton *>(QStringLiteral("BitBtnValidaNCM"));
        ASSERT_TRUE(botao);
        botao->click();
        EXPECT_TRUE(aberto);
        QApplication::processEvents();
        // focusWidget() gives the form's own focus child even when the window is not active, so no
        // wait for activation is needed.
        EXPECT_EQ(form.focusWidget(), form.abaCadastro->KvDBEditNCM);
    }
    // A single entry for two rounds: OK opened nothing and "Mais detalhes" opened the article
    // once.
    EXPECT_EQ(gravador->abertos, QStringList{QStringLiteral("https://fabricante.example/artigos/1646")});
    platform::setProgramFolder(pastaAnterior);
    shared::instalaLancadorDesktop(anterior);
}

// Fills fields spread over two tabs, saves once and then reads the columns back from three tables,
// so that a field shown by the form but left out of the save is noticed.
TEST_F(ProductFieldsFormTest, FormStoresTheRemainingTaxFieldsAccountAndFuel)
{
    // "update or insert ... matching" leaves one row for the code whether or not it was there, so
    // the test can run repeatedly on the same database.
    exec(QStringLiteral("update or insert into TB_COD_PROD_ANP (CODIGO, PRODUTO) values ('210203001', "
                        "'GLP') matching (CODIGO)"));
    auto c = produtoValido(QStringLiteral("GÁS P13"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    escolhe(form.abaCadastro->fiscais->dblCSTCFe, QStringLiteral("060"));
    escolhe(form.abaCadastro->fiscais->DBComboBoxCST_IPI, QStringLiteral("00"));
    escolhe(form.abaCadastro->fiscais->dblCENQ, QStringLiteral("999")); // a CST IPI asks for its CENQ
    form.abaCadastro->fiscais->KvDBEditIPI->setText(QStringLiteral("5"));
    // the CF-e rate lists the same goods rates as the NF-e one
    exec(QStringLiteral(
        "update or insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ISS) "
        "values ('C17', 'ICMS 17%', 100, 100, 0) matching (ID_CTI)"));
    // The rate row above is written with the form already open, so the item type's exit handler
    // runs before C17 is looked for in the list.
    form.dblEST_TIPO_ITEM_SISExit();
    escolhe(form.abaTributos->dblTaxaCFe, QStringLiteral("C17"));
    EXPECT_FALSE(form.abaCadastro->fiscais->dblCSOSN->isEnabled()); // not a Simples Nacional issuer
    form.abaCadastro->fiscais->KvDBEditMVA->setText(QStringLiteral("35,5"));
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditANP"))->setText(QStringLiteral("210203001"));

    // The complete description of the account inserted in SetUp, so it resolves straight to id
    // 9001 without offering the list.
    form.abaTributos->EditPlanoConta->setText(QStringLiteral("XPTO FRETES PAGOS"));
    form.abaTributos->EditPlanoContaEnter();
    EXPECT_EQ(form.cadastro().estoque.idCtaPla, 9001);
    form.abaTributos->EditPlanoConta->setText(QStringLiteral("XPTO FRETES"));
    form.abaTributos->EditPlanoContaEnter(); // no exact match: the list is offered
    // isHidden() looks at the list's own state. isVisible() would be false anyway, as the tab
    // holding it has not been brought to the front yet.
    EXPECT_FALSE(form.abaTributos->DBGridPlanoContas->isHidden());
    ASSERT_EQ(form.abaTributos->DBGridPlanoContas->rowCount(), 1);
    // Picking the row completes the partial text with the full description of the account.
    form.abaTributos->escolheConta(0);
    EXPECT_EQ(form.abaTributos->EditPlanoConta->text(), QStringLiteral("XPTO FRETES PAGOS"));
    // The page is found by its title, so the picture does not depend on the position of the tab.
    for (int t = 0; t < form.paginas()->count(); ++t)
        if (form.paginas()->tabText(t) == QLatin1String("Tributos Adicionais"))
            form.paginas()->setCurrentIndex(t);
    foto(&form, QStringLiteral("produto_tributos_conta"));

    // fuel data only with an ANP code; the GLP description comes from the ANP list
    TDadosCombustivel glp;
    glp.descricaoAnp = QStringLiteral("GLP");
    glp.qtdTributavel = Currency(13);
    // This overload takes the fuel data as an argument, so no dialog has to be answered here.
    form.abaTributos->BitBtn1Click(glp);

    ASSERT_TRUE(form.BitBtnOKClick());
    const int id = c.atual().idIdentificador;
    EXPECT_EQ(le(QStringLiteral("select CST_CFE from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("060"));
    EXPECT_EQ(le(QStringLiteral("select CST_IPI from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("00"));
    // The three values are read as one string. In SQL, joining with a null makes the whole result
    // null, so coalesce turns the expected null of VLR_IPI into text. It must be null because 5
    // was entered as a percentage.
    EXPECT_EQ(le(QStringLiteral("select CENQ || '|' || IPI || '|' || coalesce(VLR_IPI, 'null') from "
                                "TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(id)),
              QStringLiteral("999|5.0000|null"));
    EXPECT_EQ(le(QStringLiteral("select ID_CTI_CFE from TB_ESTOQUE where ID_ESTOQUE = %1")
                     .arg(c.estoque.idEstoque)),
              QStringLiteral("C17"));
    // The comparison with 35.5 is made by the database, so the number of decimals in the column
    // does not matter.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1 and "
                                   "MVA = 35.5")
                        .arg(id)),
              1);
    // Here conta() reads the account id itself, not a count of rows.
    EXPECT_EQ(conta(QStringLiteral("select ID_CTAPLA from TB_ESTOQUE where ID_ESTOQUE = %1")
                        .arg(c.estoque.idEstoque)),
              9001);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = "
                                   "%1 and QTD_TRIBUTAVEL = 13")
                        .arg(id)),
              1);
}

// A product has its IPI either as a rate in IPI or as an amount in VLR_IPI, with the other column
// null. The test checks that an untouched save keeps the mode and that switching it moves the
// value to the other column.
TEST_F(ProductFieldsFormTest, IpiByValueOpensAsAnAmountAndKeepsItsMode)
{
    auto c = produtoValido(QStringLiteral("PARAFUSO IPI"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    // Written directly to the table so that the form meets a product already in amount mode. The
    // CENQ goes with the CST because the form asks for both.
    exec(QStringLiteral(
             "update TB_EST_PRODUTO set IPI = null, VLR_IPI = 1.5, CST_IPI = '50', CENQ = '999' where "
             "ID_IDENTIFICADOR = %1")
             .arg(id));
    const auto ipi = [&] {
        return le(QStringLiteral("select coalesce(IPI, 'null') || '|' || coalesce(VLR_IPI, 'null') from "
                                 "TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                      .arg(id));
    };
    {
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.show();
        // The mode is not stored on its own; the form has only the two columns to tell it by, here
        // a null IPI and a VLR_IPI of 1.5.
        EXPECT_EQ(form.abaCadastro->fiscais->cbIPI->currentText(), QStringLiteral("Valor (R$)"));
        EXPECT_EQ(form.abaCadastro->fiscais->lblIPI->text(), QStringLiteral("R$ IPI:"));
        EXPECT_EQ(form.abaCadastro->fiscais->KvDBEditIPI->text(), QStringLiteral("1,50"));
        // Nothing was edited, so whatever changes in the two columns would come from the save
        // itself. On failure the messages shown by the form are printed.
        ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(ipi(), QStringLiteral("null|1.5000"));
    // back to a percentage: the label follows and the rate is written in IPI
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.show();
    form.abaCadastro->fiscais->cbIPI->setCurrentIndex(0);
    // Called by hand, because setCurrentIndex() does not send the signal of a user's choice.
    form.abaCadastro->fiscais->cbIPIChange();
    EXPECT_EQ(form.abaCadastro->fiscais->lblIPI->text(), QStringLiteral("% IPI:"));
    form.abaCadastro->fiscais->KvDBEditIPI->setText(QStringLiteral("10"));
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(ipi(), QStringLiteral("10.0000|null"));
}

// Switches one unsaved form from item type 0 to the service type and checks that the two groups of
// fields trade places: the MVA fields show for the first, the service panel for the second.
TEST_F(ProductFieldsFormTest, ServiceFieldsFollowTheItemType)
{
    exec(QStringLiteral("update or insert into TB_EST_SERVICO_SIS (COD_LST, DESCRICAO) values ('01.07', "
                        "'Suporte técnico em informática') matching (COD_LST)"));
    TFormCadEstoque form(conexao(), 0);
    form.resize(900, 900);
    form.show();
    auto *servico = form.findChild<QWidget *>(QStringLiteral("pnlServico"));
    ASSERT_TRUE(servico);
    auto *tipo = form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    tipo->setCurrentIndex(tipo->findData(0));
    // Leaving the combo is what applies the type, and setting the index does not move the focus,
    // so the handler is called directly after each change.
    form.dblEST_TIPO_ITEM_SISExit();
    EXPECT_FALSE(servico->isVisible());
    EXPECT_TRUE(form.abaCadastro->fiscais->KvDBEditMVA->isVisible());
    auto *mvaPorEstado = form.findChild<QPushButton *>(QStringLiteral("spbMVA"));
    ASSERT_TRUE(mvaPorEstado);
    EXPECT_EQ(mvaPorEstado->toolTip(), QStringLiteral("Configurar o MVA por estado"));
    tipo->setCurrentIndex(tipo->findData(kTipoItemServico));
    form.dblEST_TIPO_ITEM_SISExit();
    EXPECT_TRUE(servico->isVisible());
    EXPECT_FALSE(form.abaCadastro->fiscais->KvDBEditMVA->isVisible());
    escolhe(form.abaCadastro->fiscais->dblCodLST, QStringLiteral("01.07"));
    form.abaCadastro->fiscais->KvDBEditCodNBS->setText(QStringLiteral("1150"));
    form.abaCadastro->fiscais->KvDBEditCNAE->setText(QStringLiteral("6209100"));
    foto(&form, QStringLiteral("produto_servico"));
    form.BitBtnOKClick(); // the checks run on what the form shows
    // The save's result is not looked at: the values are checked in the record the form holds,
    // which the OK fills from the widgets.
    EXPECT_EQ(form.cadastro().servico.codLst, QStringLiteral("01.07"));
    EXPECT_EQ(form.cadastro().servico.cnae, QStringLiteral("6209100"));
    // Compared only by its beginning, so characters the field adds after the digits typed do not
    // matter.
    EXPECT_TRUE(form.cadastro().servico.codNbs.startsWith(QStringLiteral("1150")));
}

// The goods' origin is asked in both regimes: a Simples store's product without a CST is refused without
// one, and saved with the origin chosen; in the normal regime the CST typed gives the origin its first digit,
// and an origin chosen becomes the CST's first digit.
TEST_F(ProductFieldsFormTest, OrigemDaMercadoriaPedidaNosDoisRegimes)
{
    // Kept so that the store's own regime can be written back at the end.
    const QString crt = shared::LeParametro(conexao(), QStringLiteral("EMITENTE_CRT"));
    // GravaParametro returns false when the value was written, hence ASSERT_FALSE. "1" is the
    // Simples Nacional regime and "3", set further down, the normal one.
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("EMITENTE_CRT"), QStringLiteral("1"), {}, 0, true));
    auto c = produtoValido(QStringLiteral("LATA SIMPLES"));
    c.atual().csosn = QStringLiteral("500");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    // Clears both columns behind the form's back, leaving a stored product with neither a CST nor
    // an origin to derive from it.
    exec(QStringLiteral("update TB_EST_PRODUTO set CST = null, ORIGEM = null where ID_IDENTIFICADOR = %1")
             .arg(id));
    {
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.resize(900, 900);
        form.show();
        EXPECT_TRUE(form.abaCadastro->fiscais->dblOrigem->isEnabled());
        // Index 0 is the state without a choice, as the refusal below confirms.
        EXPECT_EQ(form.abaCadastro->fiscais->dblOrigem->currentIndex(), 0);
        hook->clear();
        EXPECT_FALSE(form.BitBtnOKClick());
        // Looks for the message among everything shown, so other notices from the same OK do not
        // disturb the check.
        EXPECT_TRUE(hook->texts().join(u'|').contains(
            QStringLiteral("Campo Origem da mercadoria deve ser selecionado.")))
            << hook->texts().join(u'|').toStdString();
        escolhe(form.abaCadastro->fiscais->dblOrigem, QStringLiteral("2"));
        foto(&form, QStringLiteral("produto_origem_simples"));
        ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(u'|').toStdString();
    }
    // The origin is stored while the CST stays null, shown here as "-": under Simples the choice
    // must not create a CST.
    EXPECT_EQ(le(QStringLiteral("select ORIGEM || '|' || coalesce(CST, '-') from TB_EST_PRODUTO where "
                                "ID_IDENTIFICADOR = %1")
                     .arg(id)),
              QStringLiteral("2|-"));

    // Changed between the two blocks, when the first form is already gone, so the second one is
    // built under the normal regime.
    ASSERT_FALSE(
        shared::GravaParametro(conexao(), QStringLiteral("EMITENTE_CRT"), QStringLiteral("3"), {}, 0, true));
    {
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.resize(900, 900);
        form.show();
        EXPECT_EQ(form.abaCadastro->fiscais->dblOrigem->currentData().toString(), QStringLiteral("2"));
        auto *cst = form.findChild<QLineEdit *>(QStringLiteral("dblCST"));
        ASSERT_TRUE(cst);
        // The origin loaded is 2 and the CST typed starts with 1, so on leaving the field the
        // combo must move to 1.
        cst->setText(QStringLiteral("160"));
        form.abaCadastro->dblCSTExit();
        EXPECT_EQ(form.abaCadastro->fiscais->dblOrigem->currentData().toString(), QStringLiteral("1"));
        escolhe(form.abaCadastro->fiscais->dblOrigem, QStringLiteral("6"));
        // escolhe() changes only the index; the signal of a user's choice is emitted here so that
        // the origin passes to the CST. Only the first digit is replaced: 160 with origin 6
        // becomes 660.
        Q_EMIT form.abaCadastro->fiscais->dblOrigem->activated(
            form.abaCadastro->fiscais->dblOrigem->currentIndex());
        EXPECT_EQ(cst->text(), QStringLiteral("660"));
        ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(le(QStringLiteral("select ORIGEM || '|' || CST from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(id)),
              QStringLiteral("6|660"));
    // Puts back the regime read at the start, since the parameter lives in the database and
    // outlasts the form.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("EMITENTE_CRT"), crt, {}, 0, true));
}

} // namespace
} // namespace tavil::test
