// The product form's first tab ("Cadastro") and "Tributos Adicionais" driven offscreen through their own
// widgets: text typed, Tab to leave, boxes clicked, by objectName.
#include "product_form_fixture.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "backoffice/registrations/products/ui/product_data_fields.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_packages_tab.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_similar_tab.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "shared/persistence/sharing/multi_config.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

class ProductFirstTabsTest : public ProductFormFixture
{
protected:
    // Types `texto` into a cleared edit that has the focus, then leaves it by Tab.
    static void digitaESai(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void abre(TFormCadEstoque &form, QWidget *aba)
    {
        form.resize(1000, 720);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.paginas()->setCurrentWidget(aba);
    }
};

TEST_F(ProductFirstTabsTest, FirstTabTypedValuesAreCheckedOnLeaving)
{
    TFormCadEstoque form(conexao(), 0);
    QWidget *aba = form.abaCadastro;
    abre(form, aba);

    // A CST typed gives the goods' origin its first digit; a CST outside the table is refused.
    auto *cst = filho<QLineEdit>(aba, "dblCST");
    digitaESai(cst, QStringLiteral("200"));
    EXPECT_EQ(filho<QComboBox>(aba, "dblOrigem")->currentData().toString(), QStringLiteral("2"));
    hook->clear();
    digitaESai(cst, QStringLiteral("099"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CST inválido.")});
    EXPECT_TRUE(cst->hasFocus());

    // Cost and gross margin typed give the price in the price's display format.
    digitaESai(filho<QLineEdit>(aba, "KvDBEditCustoCompra"), QStringLiteral("10"));
    digitaESai(filho<QLineEdit>(aba, "KvDBEditLucroBruto"), QStringLiteral("30"));
    EXPECT_EQ(filho<QLineEdit>(aba, "KvDBEditPreco")->text(), QStringLiteral("13,00"));

    // A quantity out of range is refused and cleared; an NCM that is not a number is told.
    hook->clear();
    auto *quantidade = filho<QLineEdit>(aba, "KvDBEditQuantidade");
    digitaESai(quantidade, QStringLiteral("1000000000"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Quantidade inválido.")});
    EXPECT_TRUE(quantidade->text().isEmpty());
    hook->clear();
    digitaESai(filho<QLineEdit>(aba, "KvDBEditNCM"), QStringLiteral("12AB"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Número inválido.")});

    // Leaving the commission goes on to the bar code.
    digitaESai(filho<QLineEdit>(aba, "KvDBEditComissao"), QStringLiteral("5"));
    EXPECT_TRUE(filho<QLineEdit>(aba, "KvDBEditCodBarras")->hasFocus());

    // "Dias da Semana" clicked opens the weekday boxes and times.
    auto *dias = filho<QCheckBox>(aba, "chbxDiasSemana");
    EXPECT_FALSE(filho<QCheckBox>(aba, "chbxSegunda")->isEnabled());
    QTest::mouseClick(dias, Qt::LeftButton, {}, QPoint(4, dias->height() / 2));
    EXPECT_TRUE(dias->isChecked());
    EXPECT_TRUE(filho<QCheckBox>(aba, "chbxSegunda")->isEnabled());
    EXPECT_TRUE(filho<QLineEdit>(aba, "meSegI")->isEnabled());
}

TEST_F(ProductFirstTabsTest, TaxTabChecksTheManufacturerAndTheBenefitCodesAsTyped)
{
    TFormCadEstoque form(conexao(), 0);
    QWidget *aba = form.abaTributos;
    abre(form, aba);

    // The manufacturer's CNPJ: refused when invalid (the edit keeps the focus), shown formatted otherwise.
    auto *cnpj = filho<QLineEdit>(aba, "EditCNPJFabricante");
    hook->clear();
    digitaESai(cnpj, QStringLiteral("11222333000180"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CNPJ inválido.")});
    EXPECT_TRUE(cnpj->hasFocus());
    digitaESai(cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(cnpj->text(), QStringLiteral("11.222.333/0001-81"));

    // The benefit code drops the characters it refuses as they are typed.
    auto *beneficio = filho<QLineEdit>(aba, "KvDBEditCBenefNFe");
    beneficio->setFocus();
    QTest::keyClicks(beneficio, QStringLiteral("SP\"80&01"));
    EXPECT_EQ(beneficio->text(), QStringLiteral("SP8001"));

    // By the CFOP table: the codes are cleared and closed with their pickers.
    auto *porCfop = filho<QCheckBox>(aba, "dbCodBeneficCFOP");
    QTest::mouseClick(porCfop, Qt::LeftButton, {}, QPoint(4, porCfop->height() / 2));
    EXPECT_TRUE(porCfop->isChecked());
    EXPECT_TRUE(beneficio->text().isEmpty());
    for (const char *nome : {"KvDBEditCBenefNFe", "KvDBEditCBenefCFe"})
        EXPECT_FALSE(filho<QLineEdit>(aba, nome)->isEnabled()) << nome;
    for (const char *nome : {"sbAddCodBeneficio", "sbAddCodBeneficioNFCe"})
        EXPECT_FALSE(filho<QPushButton>(aba, nome)->isEnabled()) << nome;

    // The nature of revenue opens for the CSTs that ask for it.
    auto *natureza = filho<QLineEdit>(aba, "KvDBEditNatReceita");
    filho<QLineEdit>(aba, "KvDBEditCSTPIS")->setFocus();
    QTest::keyClicks(filho<QLineEdit>(aba, "KvDBEditCSTPIS"), QStringLiteral("06"));
    EXPECT_TRUE(natureza->isEnabled());
    // What the tab shows goes into the record.
    form.abaTributos->le();
    EXPECT_EQ(form.cadastro().atual().cnpjFabricante, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(form.cadastro().estoque.codBenefCfop, 1);
}

// The goods data of the first tab are typed there and stored by the save: the complementary description,
// minimum quantity and weights, the IPI exception, the import content sheet, the effective ICMS, IAT and
// IPPT (a period typed clears the choice), the invoice CFOP, the income-tax withholding and the US$ price.
TEST_F(ProductFirstTabsTest, GoodsDataTypedOnTheFirstTabAreStored)
{
    EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("AD_ESTOQUE1"),
                                        QStringLiteral(" Cor da caixa "), QStringLiteral("AD_ESTOQUE1")));
    auto c = produtoValido(QStringLiteral("LAPIS DE COR"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    QWidget *aba = form.abaCadastro;
    abre(form, aba);
    // the first additional field carries the company's caption, the second (no caption) is hidden
    auto *adicional1 = filho<QLineEdit>(aba, "KvDBEditAdicional1");
    ASSERT_TRUE(adicional1->isVisible());
    auto *rotulo =
        qobject_cast<QLabel *>(form.abaCadastro->findChild<QFormLayout *>()->labelForField(adicional1));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Cor da caixa: "));
    EXPECT_FALSE(filho<QLineEdit>(aba, "KvDBEditAdicional2")->isVisible());
    digitaESai(adicional1, QStringLiteral("VERMELHA"));
    // a stored product keeps its registration date; the registering company shows only with sharing on
    EXPECT_TRUE(filho<QLineEdit>(aba, "KvDBEditDtCadastro")->isReadOnly());
    EXPECT_EQ(filho<QLineEdit>(aba, "KvDBEditDtCadastro")->text(),
              c.estoque.dtCadastro.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_FALSE(filho<QLineEdit>(aba, "KvDBEditEmpCadastro")->isVisible());
    struct Campo
    {
        const char *nome, *texto;
    } campos[] = {{"KvDBEditDescCmpl", "CAIXA COM 12"},
                  {"KvDBEditQtdMinima", "2,5"},
                  {"KvDBEditPeso", "1,2"},
                  {"KvDBEditPesoLiquido", "1"},
                  {"KvDBEditEXTIPI", "01"},
                  {"KvDBEditFCI", "B01F70AF-10BF-4B1F-848C-65FF57F616FE"},
                  {"KvDBEditICMSEfetivo", "12"},
                  {"KvDBEditIRRF", "1,5"},
                  {"KvDBEditPrcDolar", "3,1"}};
    for (const auto &campo : campos) {
        SCOPED_TRACE(campo.nome);
        auto *e = filho<QLineEdit>(aba, campo.nome);
        ASSERT_TRUE(e && e->isVisible() && !e->isReadOnly());
        digitaESai(e, QString::fromUtf8(campo.texto));
    }
    auto *iat = filho<QComboBox>(aba, "ComboBoxIAT");
    auto *ippt = filho<QComboBox>(aba, "ComboBoxIPPT");
    ASSERT_EQ(iat->currentData().toString(), QStringLiteral("A"));
    iat->setFocus();
    QTest::keyClick(iat, Qt::Key_Period);
    EXPECT_TRUE(iat->currentData().toString().isEmpty());
    iat->setCurrentIndex(iat->findData(QStringLiteral("T")));
    auto *escala = filho<QComboBox>(form.abaTributos, "ComboBoxEscala");
    escala->setCurrentIndex(1);
    QTest::keyClick(escala, Qt::Key_Period);
    EXPECT_EQ(escala->currentIndex(), 0);
    ippt->setCurrentIndex(ippt->findData(QStringLiteral("P")));
    auto *cfopNf = filho<QComboBox>(aba, "dblCFOP_NF");
    ASSERT_GT(cfopNf->count(), 1);
    cfopNf->setCurrentIndex(1);
    const QString cfop = cfopNf->currentData().toString();
    EXPECT_TRUE(filho<QLineEdit>(aba, "KvDBEditUltFornec")->isReadOnly());
    EXPECT_TRUE(filho<QLineEdit>(aba, "KvDBEditUltCompra")->isReadOnly());
    EXPECT_TRUE(filho<QLineEdit>(aba, "KvDBEditUltVenda")->isReadOnly());

    hook->clear();
    ASSERT_TRUE(form.BitBtnOKClick(OrigemGravacao::SemSair)) << hook->texts().join(u'|').toStdString();
    const QString onde = QStringLiteral(" from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id);
    EXPECT_EQ(le(QStringLiteral("select DESC_CMPL") + onde), QStringLiteral("CAIXA COM 12"));
    EXPECT_EQ(le(QStringLiteral("select QTD_MINIM") + onde).toDouble(), 2.5);
    EXPECT_EQ(le(QStringLiteral("select PESO") + onde).toDouble(), 1.2);
    EXPECT_EQ(le(QStringLiteral("select PESO_LIQ") + onde).toDouble(), 1.0);
    EXPECT_EQ(le(QStringLiteral("select EXTIPI") + onde), QStringLiteral("01"));
    EXPECT_EQ(le(QStringLiteral("select FCI") + onde),
              QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE"));
    EXPECT_EQ(le(QStringLiteral("select ICMS_EFETIVO_EST") + onde).toDouble(), 12.0);
    EXPECT_EQ(le(QStringLiteral("select IAT") + onde), QStringLiteral("T"));
    EXPECT_EQ(le(QStringLiteral("select IPPT") + onde), QStringLiteral("P"));
    const QString produto = QStringLiteral(" from TB_ESTOQUE where ID_ESTOQUE = %1").arg(c.estoque.idEstoque);
    EXPECT_EQ(le(QStringLiteral("select CFOP_NF") + produto), cfop);
    EXPECT_EQ(le(QStringLiteral("select IRRF") + produto).toDouble(), 1.5);
    EXPECT_EQ(
        le(QStringLiteral("select VALOR from TB_EST_INDEXADOR where ID_INDEXADOR = 1 and ID_ESTOQUE = %1")
               .arg(c.estoque.idEstoque))
            .toDouble(),
        3.1);

    // A service has none of the goods rows.
    TFormCadEstoque novo(conexao(), 0);
    abre(novo, novo.abaCadastro);
    auto *tipo = filho<QComboBox>(novo.abaCadastro, "dblEST_TIPO_ITEM_SIS");
    tipo->setCurrentIndex(tipo->findData(9));
    novo.dblEST_TIPO_ITEM_SISExit();
    for (const char *nome : {"KvDBEditDescCmpl", "KvDBEditQtdMinima", "KvDBEditFCI", "KvDBEditUltFornec"})
        EXPECT_FALSE(filho<QLineEdit>(novo.abaCadastro, nome)->isVisible()) << nome;
    EXPECT_FALSE(filho<QComboBox>(novo.abaCadastro, "ComboBoxIAT")->isVisible());
    EXPECT_FALSE(filho<QLineEdit>(novo.abaCadastro, "KvDBEditDtCadastro")->isReadOnly());
}

// The quantity is typed for a new product and for a stored one while no fiscal printer is registered, never
// for a serial product (its quantity is the number of its serials).
TEST_F(ProductFirstTabsTest, QuantityIsTypedOnlyWhereItMayChange)
{
    auto simples = produtoValido(QStringLiteral("CADERNO"));
    ASSERT_TRUE(GravaProduto(simples, contexto()).sucesso);
    auto serial = produtoValido(QStringLiteral("CELULAR"));
    serial.estoque.gradeSerie = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(serial, contexto()).sucesso);
    struct Caso
    {
        const char *nome;
        int idEstoque;
        bool digitavel;
    } casos[] = {{"novo", 0, true},
                 {"guardado", simples.estoque.idEstoque, true},
                 {"serial", serial.estoque.idEstoque, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFormCadEstoque form(conexao(), caso.idEstoque);
        abre(form, form.abaCadastro);
        EXPECT_EQ(!filho<QLineEdit>(form.abaCadastro, "KvDBEditQuantidade")->isReadOnly(), caso.digitavel);
    }
}

// Leaving the bar code checks it at once: a text that is not a number, the code of another product, and a
// code that fails the GTIN check digit, which may move to "Referência"; leaving the complementary description
// repeats the checks.
TEST_F(ProductFirstTabsTest, BarCodeIsCheckedOnLeavingIt)
{
    auto outro = produtoValido(QStringLiteral("BORRACHA"));
    outro.atual().codBarra = QStringLiteral("7890000000000");
    ASSERT_TRUE(GravaProduto(outro, contexto()).sucesso);
    TFormCadEstoque form(conexao(), 0);
    QWidget *aba = form.abaCadastro;
    abre(form, aba);
    auto *codBarras = filho<QLineEdit>(aba, "KvDBEditCodBarras");
    auto *referencia = filho<QLineEdit>(aba, "KvDBEditReferencia");
    struct Caso
    {
        const char *codigo, *mensagem;
    } casos[] = {{"12AB", "Número inválido."},
                 {"7890000000000", "Código de barras já cadastrado para outro produto"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        hook->clear();
        digitaESai(codBarras, QLatin1String(caso.codigo));
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_TRUE(codBarras->hasFocus());
    }
    // leaving the complementary description looks at the bar code again
    hook->clear();
    digitaESai(filho<QLineEdit>(aba, "KvDBEditDescCmpl"), QStringLiteral("AZUL"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Código de barras já cadastrado para outro produto")});

    // A wrong check digit with no reference: the question, and Yes moves the code to the reference.
    hook->clear();
    hook->answers = {platform::AnswerYes};
    digitaESai(codBarras, QStringLiteral("7890000000001"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Código de barras padrão GTIN inválido.\rDeseja mover o código de "
                                         "barras para o campo \"Referência\"?")});
    EXPECT_EQ(referencia->text(), QStringLiteral("7890000000001"));
    EXPECT_TRUE(codBarras->text().isEmpty());
    EXPECT_TRUE(referencia->hasFocus());
    // with a reference, the wrong code is cleared
    hook->clear();
    digitaESai(codBarras, QStringLiteral("7890000000002"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Código de barras padrão GTIN inválido.")});
    EXPECT_TRUE(codBarras->text().isEmpty());
}

// A refused save brings forward the field it names, on its own page: the CEST, the import content sheet,
// the CSTs of the COFINS and PIS percentages typed on "Tributos Adicionais"; the percentages are then stored.
TEST_F(ProductFirstTabsTest, RefusedSaveFocusesTheFieldItNames)
{
    auto c = produtoValido(QStringLiteral("GIZ DE CERA"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    abre(form, form.abaCadastro);
    auto *cest = filho<QLineEdit>(form.abaCadastro, "KvDBEditCEST");
    auto *fci = filho<QLineEdit>(form.abaCadastro, "KvDBEditFCI");
    auto *cstPis = filho<QLineEdit>(form.abaTributos, "KvDBEditCSTPIS");
    auto *cstCofins = filho<QLineEdit>(form.abaTributos, "KvDBEditCSTCOFINS");
    digitaESai(cest, QStringLiteral("123"));
    digitaESai(fci, QStringLiteral("NAO-E-FCI"));
    form.paginas()->setCurrentWidget(form.abaTributos);
    digitaESai(filho<QLineEdit>(form.abaTributos, "KvDBEditPIS"), QStringLiteral("1,65"));
    digitaESai(filho<QLineEdit>(form.abaTributos, "KvDBEditCOFINS"), QStringLiteral("7,6"));
    digitaESai(cstPis, QString());
    struct Passo
    {
        const char *mensagem;
        QLineEdit *campo;
        QWidget *pagina;
        std::function<void()> corrige;
    } passos[] = {
        {"O campo CEST deve conter 7 dígitos.", cest, form.abaCadastro,
         [&] { cest->setText(QStringLiteral("1234567")); }},
        {nullptr, fci, form.abaCadastro, [&] { fci->clear(); }},
        {"O Campo COFINS foi informado.\rInforme também o CST COFINS.", cstCofins, form.abaTributos,
         [&] { cstCofins->setText(QStringLiteral("01")); }},
        {"O Campo PIS foi informado.\rInforme também o CST PIS.", cstPis, form.abaTributos,
         [&] { cstPis->setText(QStringLiteral("01")); }},
    };
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.campo->objectName().toStdString());
        form.paginas()->setCurrentIndex(form.paginas()->count() - 1);
        hook->clear();
        EXPECT_FALSE(form.BitBtnOKClick(OrigemGravacao::SemSair));
        ASSERT_FALSE(hook->texts().isEmpty());
        if (passo.mensagem)
            EXPECT_EQ(hook->texts().last(), QString::fromUtf8(passo.mensagem));
        EXPECT_EQ(form.paginas()->currentWidget(), passo.pagina);
        EXPECT_TRUE(passo.campo->hasFocus());
        passo.corrige();
    }
    hook->clear();
    ASSERT_TRUE(form.BitBtnOKClick(OrigemGravacao::SemSair)) << hook->texts().join(u'|').toStdString();
    const QString produto = QStringLiteral(" from TB_ESTOQUE where ID_ESTOQUE = %1").arg(c.estoque.idEstoque);
    EXPECT_EQ(le(QStringLiteral("select PIS") + produto).toDouble(), 1.65);
    EXPECT_EQ(le(QStringLiteral("select COFINS") + produto).toDouble(), 7.6);
}

// The tax-rule service's panel shows only for a company that uses the service.
TEST_F(ProductFirstTabsTest, TaxRuleServicePanelShowsOnlyWithTheService)
{
    for (const bool usa : {false, true}) {
        SCOPED_TRACE(usa);
        EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("IMENDES"),
                                            usa ? QStringLiteral("S") : QStringLiteral("N"),
                                            QStringLiteral("IMENDES")));
        TFormCadEstoque form(conexao(), 0);
        abre(form, form.abaCadastro);
        EXPECT_EQ(filho<QLabel>(form.abaCadastro, "lbStatusIMendes")->isVisible(), usa);
    }
}

// With the group's sharing on, the first tab shows the registering company and the quantity per company.
TEST_F(ProductFirstTabsTest, SharingShowsTheRegisteringCompanyAndTheQuantityPerCompany)
{
    for (const int compartilha : {0, 1}) {
        SCOPED_TRACE(compartilha);
        {
            // as the sharing settings write it
            shared::Ttb_multi_config config(nullptr, &conexao());
            config.setCNPJ(shared::Ttb_multi_config::kChaveConfiguracao);
            config.abrir();
            config.setCNPJ(shared::Ttb_multi_config::kChaveConfiguracao);
            config.setUTILIZA_MULTI_EMPRESA(compartilha);
            config.gravar();
        }
        TFormCadEstoque form(conexao(), 0);
        abre(form, form.abaCadastro);
        auto *empresa = filho<QLineEdit>(form.abaCadastro, "KvDBEditEmpCadastro");
        EXPECT_EQ(empresa->isVisible(), compartilha == 1);
        EXPECT_EQ(empresa->text(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(filho<QPushButton>(form.abaCadastro, "SpeedButtonQuantidade")->isVisible(),
                  compartilha == 1);
    }
    exec(QStringLiteral("delete from TB_MULTI_CONFIG where CNPJ = 1"));
}

// The costs are typed and recalculated only by an employee with some right in the costs module: a clerk
// without a row there, or with "Não liberado", sees them disabled; restricted rights keep them (the save
// asks the supervisor); the supervisor (employee 0) keeps them without any row.
TEST_F(ProductFirstTabsTest, CostsAreLockedWithoutAnyRightInTheCostsModule)
{
    auto c = produtoValido(QStringLiteral("LAPIS"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    struct Caso
    {
        const char *nome;
        int funcionario;
        const char *nivel; // null: no row for the employee in the costs module
        bool habilitados;
    } casos[] = {{"acesso completo", 1, "11100000", true},
                 {"sem linha", 1, nullptr, false},
                 {"nao liberado", 1, "00000000", false},
                 {"com restricoes", 1, "01000000", true},
                 {"supervisor sem linha", 0, nullptr, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        DefinePermissao(1, ModuloDireitos::Custos, caso.nivel ? QLatin1String(caso.nivel) : QString());
        shared::CodigoFuncionarioLogado = caso.funcionario;
        for (const int idEstoque : {0, c.estoque.idEstoque}) {
            TFormCadEstoque form(conexao(), idEstoque);
            abre(form, form.abaCadastro);
            EXPECT_EQ(filho<QLineEdit>(form.abaCadastro, "KvDBEditCustoCompra")->isEnabled(),
                      caso.habilitados);
            EXPECT_EQ(filho<QLineEdit>(form.abaCadastro, "KvDBEditCustoMedio")->isEnabled(),
                      caso.habilitados);
            EXPECT_EQ(filho<QPushButton>(form.abaCadastro, "btnCustoMedio")->isEnabled(), caso.habilitados);
            EXPECT_FALSE(filho<QLineEdit>(form.abaCadastro, "KvDBEditQuantidade")->isReadOnly());
        }
    }
    LogaFuncionarioDaLoja();
}

// Only restricted rights ("Acesso com restrições", stored "01000000") make the save ask the supervisor for a
// changed quantity or cost; other stored values, "01010000" among them, save without asking.
TEST_F(ProductFirstTabsTest, OnlyRestrictedRightsAskTheSupervisorForQuantityAndCost)
{
    auto c = produtoValido(QStringLiteral("APONTADOR"));
    c.atual().qtdAtual = Currency(10);
    c.estoque.prcCusto = Currency(4);
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const QString quantidade =
        QStringLiteral("Usuário sem permissão para alterar quantidade, favor informe a "
                       "senha do seu supervisor! Deseja continuar?");
    const QString custo =
        QStringLiteral("Usuário sem permissão para alterar Custo de Compra, favor informe a "
                       "senha do seu supervisor! Deseja continuar?");
    struct Caso
    {
        const char *nivel;
        bool perguntado;
    } casos[] = {{"01000000", true}, {"01010000", false}, {"11100000", false}};
    int qtd = 10, prc = 4;
    for (const auto &caso : casos) {
        for (const bool doCusto : {false, true}) {
            SCOPED_TRACE(std::string(caso.nivel) + (doCusto ? " custo" : " quantidade"));
            DefinePermissao(1, doCusto ? ModuloDireitos::Custos : ModuloDireitos::Quantidade,
                            QLatin1String(caso.nivel));
            TFormCadEstoque form(conexao(), c.estoque.idEstoque);
            abre(form, form.abaCadastro);
            auto *edit =
                filho<QLineEdit>(form.abaCadastro, doCusto ? "KvDBEditCustoCompra" : "KvDBEditQuantidade");
            int &valor = doCusto ? prc : qtd;
            digitaESai(edit, QString::number(valor + 1));
            hook->clear();
            hook->answers = {platform::AnswerNo};
            EXPECT_EQ(form.BitBtnOKClick(), !caso.perguntado);
            EXPECT_EQ(hook->texts().contains(doCusto ? custo : quantidade), caso.perguntado);
            if (!caso.perguntado)
                ++valor;
            const QString gravado =
                doCusto ? QStringLiteral("select PRC_CUSTO from TB_ESTOQUE where ID_ESTOQUE = %1")
                              .arg(c.estoque.idEstoque)
                        : QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                              .arg(c.atual().idIdentificador);
            EXPECT_EQ(le(gravado).toDouble(), valor);
            DefinePermissao(1, doCusto ? ModuloDireitos::Custos : ModuloDireitos::Quantidade,
                            doCusto ? QStringLiteral("11100000") : QString());
        }
    }
}

// A new product shows "Produtos Similares" and "Embalagens" only once goods are chosen as its item type; a
// stored product shows them at once.
TEST_F(ProductFirstTabsTest, NewProductShowsSimilarsAndPackagesOnceItsItemTypeIsChosen)
{
    auto visiveis = [](TFormCadEstoque &form) {
        return QList<bool>{form.paginas()->isTabVisible(form.paginas()->indexOf(form.abaSimilares)),
                           form.paginas()->isTabVisible(form.paginas()->indexOf(form.abaEmbalagens))};
    };
    const QList<bool> ocultas{false, false}, mostradas{true, true};
    auto escolheTipo = [this](TFormCadEstoque &form, int tipoItem) {
        auto *tipo = filho<QComboBox>(form.abaCadastro, "dblEST_TIPO_ITEM_SIS");
        tipo->setFocus();
        tipo->setCurrentIndex(tipo->findData(tipoItem));
        Q_EMIT tipo->activated(tipo->currentIndex());
    };
    {
        TFormCadEstoque form(conexao(), 0);
        abre(form, form.abaCadastro);
        EXPECT_EQ(visiveis(form), ocultas);
        // typing on the first tab keeps them hidden
        digitaESai(filho<QLineEdit>(form.abaCadastro, "KvDBEditDescricao"), QStringLiteral("CANETA"));
        EXPECT_EQ(visiveis(form), ocultas);
        escolheTipo(form, 0);
        EXPECT_EQ(visiveis(form), mostradas);
        escolheTipo(form, kTipoItemServico);
        EXPECT_EQ(visiveis(form), ocultas);
    }
    auto c = produtoValido(QStringLiteral("BORRACHA"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque guardado(conexao(), c.estoque.idEstoque);
    abre(guardado, guardado.abaCadastro);
    EXPECT_EQ(visiveis(guardado), mostradas);
}

} // namespace
} // namespace tavil::test
