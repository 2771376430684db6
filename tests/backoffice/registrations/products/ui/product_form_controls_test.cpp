// The product form's tax helpers and remaining controls driven offscreen through the form and its save:
// the tax indicator, the fiscal-printer notice, the manufacturer's CNPJ and the audit of the tax fields
// changed after a tax-rule query; screenshots go to <build>/screenshots.
#include "product_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

#include "backoffice/registrations/products/product_tax_helpers.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

class ProductFormControlsTest : public ProductTest
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_products_controls";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        ProductTest::SetUp();
        shared::CodigoFuncionarioLogado = 1;
        exec(QStringLiteral("update TB_ESTOQUE set ID_TRIBUTACAO = null"));
        exec(QStringLiteral("delete from TB_INDICADOR_TRIBUTACAO"));
        exec(QStringLiteral(
            "insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, ID_CTI_CONTRIB, ID_CTI_N_CONTRIB, "
            "CST_NFE, CST_CFE, CSOSN_NFE, CSOSN_CFE, IPI, CST_IPI, CENQ, EXT_IPI, COFINS, CST_COFINS, PIS, "
            "CST_PIS, MVA, CFOP_PDV, CFOP_NF, ALIQ_INTERNA, NAT_RECEITA, STATUS) values (7, 'REVENDA ST', "
            "'F01', 'F01', '060', '060', '500', '500', 0, null, '999', -1, 7.6, '01', 1.65, '01', 35, '5405', "
            "'5405', 18, null, 'A')"));
        for (const char *cti : {"F01", "T01", "C17"})
            exec(QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, "
                                "BASE_ISS) values ('%1', 'TAXA %1', 100, 100, 0) matching (ID_CTI)")
                     .arg(QLatin1String(cti)));
    }
    void TearDown() override
    {
        shared::CodigoFuncionarioLogado = 0;
        ProductTest::TearDown();
    }
    static void foto(QWidget *w, const QString &nome)
    {
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }
    static void escolhe(QComboBox *c, const QVariant &dado)
    {
        const int i = c->findData(dado);
        ASSERT_GE(i, 0) << dado.toString().toStdString();
        c->setCurrentIndex(i);
    }
    static void mostraPagina(TFormCadEstoque &form, const QString &pagina)
    {
        for (int t = 0; t < form.paginas()->count(); ++t)
            if (form.paginas()->tabText(t) == pagina)
                form.paginas()->setCurrentIndex(t);
    }
    QStringList perguntas() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            if (e.question)
                r << e.text;
        return r;
    }
    TCadastroProduto gravado(const QString &descricao, const QString &statusImendes = QString())
    {
        auto c = produtoValido(descricao);
        c.atual().statusImendes = statusImendes;
        EXPECT_TRUE(GravaProduto(c, contexto()).sucesso);
        return c;
    }
};

TEST_F(ProductFormControlsTest, IndicatorAskedOnceThenFillsTheTaxFieldsAndIsSaved)
{
    const auto c = gravado(QStringLiteral("REFRIGERANTE 2L"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Tributos Adicionais"));

    // No keeps the stored indicator (none) and every field.
    hook->answers = {platform::AnswerNo};
    escolhe(form.dblIndicadorTrib, 7);
    form.dblIndicadorTribCloseUp();
    ASSERT_EQ(perguntas().size(), 1);
    EXPECT_EQ(perguntas().last(), PerguntaIndicadorTributacao());
    EXPECT_EQ(form.dblIndicadorTrib->currentData().toInt(), 0);
    EXPECT_EQ(form.cadastro().atual().cst, QStringLiteral("000"));

    // Yes applies it; choosing the same indicator again asks nothing.
    escolhe(form.dblIndicadorTrib, 7);
    form.dblIndicadorTribCloseUp();
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->text(), QStringLiteral("060"));
    EXPECT_EQ(form.KvDBEditMVA->text(), QStringLiteral("35,00"));
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("dblTaxa"))->currentData().toString(), QStringLiteral("F01"));
    form.dblIndicadorTribCloseUp();
    EXPECT_EQ(perguntas().size(), 2);
    foto(&form, QStringLiteral("produto_indicador_tributacao"));

    ASSERT_TRUE(form.BitBtnOKClick());
    const int id = c.atual().idIdentificador;
    EXPECT_EQ(le(QStringLiteral("select ID_TRIBUTACAO || '|' || CST || '|' || MVA from TB_EST_PRODUTO where "
                                "ID_IDENTIFICADOR = %1")
                     .arg(id)),
              QStringLiteral("7|060|35.0000"));
    EXPECT_EQ(le(QStringLiteral("select ID_CTI || '|' || CST_PIS || '|' || CFOP from TB_ESTOQUE where "
                                "ID_ESTOQUE = %1")
                     .arg(c.estoque.idEstoque)),
              QStringLiteral("F01|01|5405"));
}

TEST_F(ProductFormControlsTest, FiscalPrinterRateWarnsOnLeavingEitherRate)
{
    const auto c = gravado(QStringLiteral("BISCOITO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    struct Caso
    {
        const char *cti;
        bool cfe, avisa;
    } casos[] = {{"T01", false, true}, {"T01", true, true}, {"C17", false, false}, {"C17", true, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.cti) + (caso.cfe ? " CF-e" : " NF-e"));
        hook->clear();
        escolhe(caso.cfe ? form.dblTaxaCFe : form.findChild<QComboBox *>(QStringLiteral("dblTaxa")), QString::fromLatin1(caso.cti));
        form.dblTaxa_UFExit(caso.cfe);
        const bool avisou = !hook->texts().isEmpty() &&
                            hook->texts().first().startsWith(QStringLiteral(
                                "Para que o sistema faça a tributação de acordo com a posição da alíquota "
                                "cadastrada na Impressora Fiscal"));
        EXPECT_EQ(avisou, caso.avisa);
    }
}

TEST_F(ProductFormControlsTest, ManufacturerCnpjIsCheckedAndFormattedOnLeaving)
{
    const auto c = gravado(QStringLiteral("PARAFUSO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    auto *cnpj = form.findChild<QLineEdit *>(QStringLiteral("EditCNPJFabricante"));
    ASSERT_TRUE(cnpj);
    struct Caso
    {
        const char *digitado, *mostrado, *mensagem;
    } casos[] = {{"11222333000181", "11.222.333/0001-81", ""},
                 {"11.222.333/0001-81", "11.222.333/0001-81", ""},
                 {"11222333000180", "11222333000180", "CNPJ inválido."},
                 {"", "", ""}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        hook->clear();
        cnpj->setText(QString::fromUtf8(caso.digitado));
        form.EditCNPJFabricanteExit();
        EXPECT_EQ(cnpj->text(), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')), QString::fromUtf8(caso.mensagem));
    }
    cnpj->setText(QStringLiteral("11222333000181"));
    form.EditCNPJFabricanteExit();
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(le(QStringLiteral("select CNPJ_FABRICANTE from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(c.atual().idIdentificador)),
              QStringLiteral("11.222.333/0001-81"));
}

TEST_F(ProductFormControlsTest, NcmChangedAfterATaxRuleQueryIsAuditedBySave)
{
    EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("IMENDES"), QStringLiteral("S"),
                                        QStringLiteral("IMENDES")));
    struct Caso
    {
        const char *nome, *status;
        bool audita;
    } casos[] = {{"consultado", "C", true}, {"alterado pelo usuario", "A", false}, {"sem consulta", "", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto c = gravado(QStringLiteral("FEIJAO %1").arg(QLatin1String(caso.nome)).toUpper(),
                               QString::fromLatin1(caso.status));
        exec(QStringLiteral("delete from TB_FUNC_AUDITORIA_SIS"));
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"))->setText(QStringLiteral("10063011"));
        ASSERT_TRUE(form.BitBtnOKClick());
        const int id = c.atual().idIdentificador;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")),
                  caso.audita ? 1 : 0);
        if (caso.audita) {
            EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")),
                      QStringLiteral("(CI) - %1 - COD_NCM 10063021 -> 10063011").arg(id));
            EXPECT_EQ(le(QStringLiteral("select STATUS_IMENDES || '|' || iif(DATA_IMENDES = current_date, 1, 0) from "
                                        "TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                             .arg(id)),
                      QStringLiteral("A|1"));
        }
        EXPECT_EQ(le(QStringLiteral("select COD_NCM from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
                  QStringLiteral("10063011"));
    }
}

} // namespace
} // namespace tavil::test
