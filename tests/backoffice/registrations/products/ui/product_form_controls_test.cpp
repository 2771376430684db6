// The product form's tax helpers and remaining controls driven offscreen through the form and its save:
// the tax indicator, the fiscal-printer notice, the manufacturer's CNPJ and the audit of the tax fields
// changed after a tax-rule query; screenshots go to <build>/screenshots.
#include "product_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>

#include "backoffice/registrations/products/location_operations.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_lists.h"
#include "backoffice/registrations/products/product_tax_helpers.h"
#include "backoffice/registrations/products/ui/product_batches_tab.h"
#include "backoffice/registrations/products/ui/product_fiscal_fields.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_grid_tab.h"
#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_serials_tab.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/system/program_values.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

class ProductFormControlsTest : public ProductFormFixture
{
protected:
    // A stored product controlled by serial.
    TCadastroProduto produtoComSerial(const QString &descricao)
    {
        auto c = produtoValido(descricao);
        c.estoque.gradeSerie = QStringLiteral("S");
        EXPECT_TRUE(GravaProduto(c, contexto()).sucesso);
        return c;
    }

    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_products_controls";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        TestDatabase::instance().emptyTables({"TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO"});
        ProductTest::SetUp();
        shared::CodigoFuncionarioLogado = 1;
        exec(QStringLiteral("delete from TB_EST_SUBGRUPO where ID_SUBGRUPO >= 900"));
        exec(QStringLiteral("delete from TB_EST_GRUPO where ID_GRUPO >= 900"));
        exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (901, 'BEBIDAS')"));
        exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (902, 'MERCEARIA')"));
        exec(QStringLiteral("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (911, 901, "
                            "'REFRIGERANTES')"));
        exec(QStringLiteral("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (921, 902, "
                            "'GRAOS')"));
        exec(QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME) values (951, 'A', "
                            "'DISTRIBUIDORA XPTO') matching (ID_FORNEC)"));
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
        TestDatabase::instance().emptyTables({"TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO"});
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
    // Runs `f` on the dialog of type T the next modal show opens, then closes it if still open.
    template <typename T, typename F> static void aoAbrir(F f)
    {
        QTimer::singleShot(0, [f] {
            auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "the dialog did not open";
                if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    w->reject();
                return;
            }
            f(*d);
            if (d->isVisible())
                d->reject();
        });
    }
    static QString celula(QTableWidget *g, int r, int c)
    {
        return g->item(r, c) ? g->item(r, c)->text() : QString();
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
    escolhe(form.abaTributos->dblIndicadorTrib, 7);
    form.abaTributos->dblIndicadorTribCloseUp();
    ASSERT_EQ(perguntas().size(), 1);
    EXPECT_EQ(perguntas().last(), PerguntaIndicadorTributacao());
    EXPECT_EQ(form.abaTributos->dblIndicadorTrib->currentData().toInt(), 0);
    EXPECT_EQ(form.cadastro().atual().cst, QStringLiteral("000"));

    // Yes applies it; choosing the same indicator again asks nothing.
    escolhe(form.abaTributos->dblIndicadorTrib, 7);
    form.abaTributos->dblIndicadorTribCloseUp();
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->text(), QStringLiteral("060"));
    EXPECT_EQ(form.abaCadastro->fiscais->KvDBEditMVA->text(), QStringLiteral("35,00"));
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("dblTaxa"))->currentData().toString(), QStringLiteral("F01"));
    form.abaTributos->dblIndicadorTribCloseUp();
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
        escolhe(caso.cfe ? form.abaTributos->dblTaxaCFe
                         : form.findChild<QComboBox *>(QStringLiteral("dblTaxa")),
                QString::fromLatin1(caso.cti));
        form.abaTributos->dblTaxa_UFExit(caso.cfe);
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
        form.abaTributos->EditCNPJFabricanteExit();
        EXPECT_EQ(cnpj->text(), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')), QString::fromUtf8(caso.mensagem));
    }
    cnpj->setText(QStringLiteral("11222333000181"));
    form.abaTributos->EditCNPJFabricanteExit();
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


TEST_F(ProductFormControlsTest, RegistrationFieldsAreSavedAndShownAgain)
{
    const auto c = gravado(QStringLiteral("GUARANA 2L"));
    {
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.resize(900, 1100);
        form.show();
        escolhe(form.abaCadastro->registro->dblGrupo, 901);
        form.abaCadastro->registro->DSEST_GRUPODataChange();
        ASSERT_EQ(form.abaCadastro->registro->dblSubGrupo->count(),
                  2); // the empty choice and the group's subgroup
        escolhe(form.abaCadastro->registro->dblSubGrupo, 911);
        form.abaCadastro->registro->KvDBEditReferencia->setText(QStringLiteral("GUA-2L"));
        escolhe(form.abaCadastro->registro->dblFornec_preferencial, 951);
        form.abaCadastro->registro->rgControleEsp->setCurrentIndex(3);
        form.abaCadastro->registro->rgControleEspClick();
        EXPECT_TRUE(form.abaCadastro->registro->KvDBEditCodAnvisa->isVisible());
        form.abaCadastro->registro->KvDBEditCodAnvisa->setText(QStringLiteral("1234567890123"));
        form.abaCadastro->registro->KvDBEditPMC->setText(QStringLiteral("9,90"));
        form.abaCadastro->registro->DBRichEditObservacao->setPlainText(QStringLiteral("Manter refrigerado"));
        form.abaCadastro->registro->DBRichEditInfComplementar->setPlainText(
            QStringLiteral("Lote de fabrica 77"));
        escolhe(form.abaCadastro->registro->dblCFOP, QStringLiteral("5405"));
        form.abaCadastro->registro->KvDBEditPRC_ATACADO->setText(QStringLiteral("6,50"));
        form.abaCadastro->registro->KvDBEditQTD_ATACADO->setText(QStringLiteral("12"));
        form.abaCadastro->registro->rgTP_PRC_ATACADO->setCurrentIndex(2);
        escolhe(form.abaTributos->dblTaxaPartilha, QStringLiteral("C17"));
        escolhe(form.abaTributos->dblTaxaFCP, QStringLiteral("F01"));
        form.abaTributos->KvDBEditAliqInterna->setText(QStringLiteral("18,00"));
        escolhe(form.abaTributos->dblMotivoDeso, 1);
        form.findChild<QLineEdit *>(QStringLiteral("dbedtPRC_PROMOCIONAL"))->setText(QStringLiteral("5"));
        form.findChild<QCheckBox *>(QStringLiteral("chbxDiasSemana"))->setChecked(true);
        form.abaCadastro->registro->chbxDiasSemanaClick();
        form.findChild<QCheckBox *>(QStringLiteral("chbxSegunda"))->setChecked(true);
        form.abaCadastro->registro->meHoraInicio[1]->setText(QStringLiteral("08:00"));
        form.abaCadastro->registro->meHoraFim[1]->setText(QStringLiteral("12:30"));
        foto(&form, QStringLiteral("produto_cadastro_campos"));
        ASSERT_TRUE(form.BitBtnOKClick());
    }
    const int id = c.atual().idIdentificador;
    struct Coluna
    {
        const char *sql, *valor;
    } colunas[] = {
        {"select ID_GRUPO || '|' || ID_SUBGRUPO from TB_ESTOQUE where ID_ESTOQUE = %1", "901|911"},
        {"select CONTROLEESP || '|' || COD_ANVISA || '|' || PMC from TB_ESTOQUE where ID_ESTOQUE = %1",
         "3|1234567890123|9.9000"},
        {"select cast(OBSERVACAO as varchar(100)) from TB_ESTOQUE where ID_ESTOQUE = %1", "Manter refrigerado"},
        {"select INFCOMPLEMENTAR from TB_ESTOQUE where ID_ESTOQUE = %1", "Lote de fabrica 77"},
        {"select CFOP from TB_ESTOQUE where ID_ESTOQUE = %1", "5405"},
        {"select PRC_ATACADO || '|' || QTD_ATACADO || '|' || TP_PRC_ATACADO from TB_ESTOQUE where ID_ESTOQUE "
         "= %1",
         "6.5000|12.0000|2"},
        {"select ID_CTI_PART || '|' || ID_CTI_FCP || '|' || ALIQINTERNA || '|' || ID_MOTIVO_DESO from "
         "TB_ESTOQUE where ID_ESTOQUE = %1",
         "C17|F01|18.0000|1"},
        {"select ID_FORNEC from TB_EST_FORNECEDOR where ID_ESTOQUE = %1", "951"},
        {"select REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %2", "GUA-2L"},
        {"select DIA || '|' || HR_INICIO || '|' || HR_FIM from TB_ESTOQUE_PRECOS_DIAS where ID_IDENTIFICADOR "
         "= %2",
         "SEG|08:00|12:30"},
    };
    for (const auto &col : colunas) {
        SCOPED_TRACE(col.sql);
        const QString sql = QString::fromUtf8(col.sql)
                                .replace(QLatin1String("%1"), QString::number(c.estoque.idEstoque))
                                .replace(QLatin1String("%2"), QString::number(id));
        EXPECT_EQ(le(sql), QString::fromUtf8(col.valor));
    }
    // Opened again the controls show what was stored.
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    EXPECT_EQ(form.abaCadastro->registro->dblGrupo->currentData().toInt(), 901);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->currentData().toInt(), 911);
    EXPECT_EQ(form.abaCadastro->registro->dblFornec_preferencial->currentData().toInt(), 951);
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(), QStringLiteral("GUA-2L"));
    EXPECT_EQ(form.abaCadastro->registro->rgControleEsp->currentIndex(), 3);
    EXPECT_EQ(form.abaCadastro->registro->DBRichEditObservacao->toPlainText(),
              QStringLiteral("Manter refrigerado"));
    EXPECT_EQ(form.abaCadastro->registro->DBRichEditInfComplementar->toPlainText(),
              QStringLiteral("Lote de fabrica 77"));
    EXPECT_EQ(form.abaCadastro->registro->dblCFOP->currentData().toString(), QStringLiteral("5405"));
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditPRC_ATACADO->text(), QStringLiteral("6,50"));
    EXPECT_EQ(form.abaCadastro->registro->rgTP_PRC_ATACADO->currentIndex(), 2);
    EXPECT_EQ(form.abaTributos->dblTaxaPartilha->currentData().toString(), QStringLiteral("C17"));
    EXPECT_EQ(form.abaTributos->dblMotivoDeso->currentData().toInt(), 1);
    EXPECT_EQ(form.abaCadastro->registro->meHoraInicio[1]->text(), QStringLiteral("08:00"));
    EXPECT_EQ(form.abaCadastro->registro->meHoraFim[1]->text(), QStringLiteral("12:30"));
    EXPECT_TRUE(form.abaCadastro->registro->meHoraInicio[1]->isEnabled());
    EXPECT_TRUE(form.abaCadastro->registro->DBCheckBoxStatus->isChecked());

    // Delete in the preferred-supplier look-up leaves the product without one; unticking "Ativo" stores "I".
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(form.abaCadastro->registro->dblFornec_preferencial, &del);
    form.abaCadastro->registro->DBCheckBoxStatus->setChecked(false);
    form.abaCadastro->registro->DBCheckBoxStatusClick();
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FORNECEDOR where ID_ESTOQUE = %1")
                        .arg(c.estoque.idEstoque)),
              0);
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_ESTOQUE where ID_ESTOQUE = %1").arg(c.estoque.idEstoque)),
              QStringLiteral("I"));
}

TEST_F(ProductFormControlsTest, WholesaleMarginGivesTheWholesalePrice)
{
    const auto c = gravado(QStringLiteral("CERVEJA LATA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    struct Caso
    {
        const char *custo, *margem, *precoAntes, *precoDepois, *mensagem;
    } casos[] = {
        {"10,00", "25", "", "12,50", "O preço de atacado será alterado automaticamente para R$ 12,50"},
        {"10,00", "0", "7,00", "7,00", ""},
        {"0", "25", "7,00", "7,00", ""},
        {"1000000000,00", "25", "7,00", "7,00", "Campo Custo de Compra inválido."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.custo) + " / " + caso.margem);
        hook->clear();
        form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCustoCompra"))->setText(QString::fromUtf8(caso.custo));
        form.abaCadastro->registro->KvDBEditMARGEM_LB_ATAC->setText(QString::fromUtf8(caso.margem));
        form.abaCadastro->registro->KvDBEditPRC_ATACADO->setText(QString::fromUtf8(caso.precoAntes));
        form.abaCadastro->registro->KvDBEditMARGEM_LB_ATACExit();
        EXPECT_EQ(form.abaCadastro->registro->KvDBEditPRC_ATACADO->text(),
                  QString::fromUtf8(caso.precoDepois));
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')), QString::fromUtf8(caso.mensagem));
    }
}

TEST_F(ProductFormControlsTest, WeekdayTimesAreCheckedOnLeavingAndFollowTheDaysBox)
{
    const auto c = gravado(QStringLiteral("PAO FRANCES"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    struct Caso
    {
        const char *digitado, *mostrado;
        bool aceito;
    } casos[] = {{"08:30", "08:30", true}, {"8 :3 ", "80:30", false}, {"23:59", "23:59", true},
                 {"24:00", "24:00", false}, {"  :  ", "00:00", true}};
    auto *edit = form.abaCadastro->registro->meHoraInicio[3];
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        hook->clear();
        edit->setText(QString::fromUtf8(caso.digitado));
        EXPECT_EQ(form.abaCadastro->registro->ValidaHorario(edit), caso.aceito);
        EXPECT_EQ(edit->text(), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')),
                  caso.aceito ? QString() : QStringLiteral("Horário inválido!"));
    }
    // Unticking "Dias da Semana" unticks the days and keeps their times; ticking it again shows them.
    auto *dias = form.findChild<QCheckBox *>(QStringLiteral("chbxDiasSemana"));
    auto *quarta = form.findChild<QCheckBox *>(QStringLiteral("chbxQuarta"));
    dias->setChecked(true);
    form.abaCadastro->registro->chbxDiasSemanaClick();
    quarta->setChecked(true);
    edit->setText(QStringLiteral("08:00"));
    dias->setChecked(false);
    form.abaCadastro->registro->chbxDiasSemanaClick();
    EXPECT_FALSE(quarta->isChecked());
    EXPECT_FALSE(edit->isEnabled());
    dias->setChecked(true);
    form.abaCadastro->registro->chbxDiasSemanaClick();
    EXPECT_FALSE(quarta->isChecked());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("08:00"));
}

TEST_F(ProductFormControlsTest, GroupSubgroupAndUnitShortcutsChooseWhatWasCreated)
{
    const auto c = gravado(QStringLiteral("LENTILHA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    EXPECT_FALSE(form.abaCadastro->registro->btnsubgrupo->isEnabled()); // no group yet
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->count(), 1);
    escolhe(form.abaCadastro->registro->dblGrupo, 902);
    form.abaCadastro->registro->DSEST_GRUPODataChange();
    EXPECT_TRUE(form.abaCadastro->registro->btnsubgrupo->isEnabled());

    // A subgroup created in the registration is chosen at once.
    int antes = form.abaCadastro->registro->dblSubGrupo->count() - 1;
    exec(QStringLiteral("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (922, 902, "
                        "'ALGUMAS LEGUMINOSAS')"));
    form.abaCadastro->registro->recarregaSubGrupos(antes);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->currentData().toInt(), 922);
    // Deleted there, it leaves the product without subgroup.
    antes = form.abaCadastro->registro->dblSubGrupo->count() - 1;
    exec(QStringLiteral("delete from TB_EST_SUBGRUPO where ID_SUBGRUPO = 922"));
    form.abaCadastro->registro->recarregaSubGrupos(antes);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->currentData().toInt(), 0);

    // A new group becomes the product's and its (empty) subgroup list follows.
    antes = form.abaCadastro->registro->dblGrupo->count() - 1;
    exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (903, 'A GRANEL')"));
    form.abaCadastro->registro->recarregaGrupos(antes);
    EXPECT_EQ(form.abaCadastro->registro->dblGrupo->currentData().toInt(), 903);
    EXPECT_EQ(form.abaCadastro->registro->dblSubGrupo->count(), 1);

    // A unit created in the unit registration is chosen.
    exec(QStringLiteral("update or insert into TB_UNI_MEDIDA (UNIDADE, DESCRICAO, CONVERSOR, STATUS) values "
                        "('SC', 'SACO', 1, 'A') matching (UNIDADE)"));
    form.abaCadastro->escolheUnidadeNova(QStringLiteral("SC"));
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("dblUni_Medida"))->currentText(), QStringLiteral("SC"));
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(le(QStringLiteral("select ID_GRUPO || '|' || coalesce(ID_SUBGRUPO, 0) || '|' || UNI_MEDIDA from "
                                "TB_ESTOQUE where ID_ESTOQUE = %1")
                     .arg(c.estoque.idEstoque)),
              QStringLiteral("903|0|SC"));
}

TEST_F(ProductFormControlsTest, InactivatingAGridProductAsksFirst)
{
    const auto c = gradeGravada(QStringLiteral("CAMISETA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    for (int resposta : {platform::AnswerNo, platform::AnswerYes}) {
        SCOPED_TRACE(resposta == platform::AnswerYes ? "Yes" : "No");
        hook->clear();
        hook->answers = {resposta};
        form.abaCadastro->registro->DBCheckBoxStatus->setChecked(false);
        form.abaCadastro->registro->DBCheckBoxStatusClick();
        EXPECT_EQ(perguntas(), QStringList{QStringLiteral("Deseja inativar todos os itens da grade deste produto?")});
        EXPECT_EQ(form.abaCadastro->registro->DBCheckBoxStatus->isChecked(), resposta == platform::AnswerNo);
    }
}

TEST_F(ProductFormControlsTest, DismantlingQuantityShowsForAProductThatCompositionsGive)
{
    auto boi = produtoValido(QStringLiteral("BOI"));
    boi.atual().qtdAtual = Currency(100);
    ASSERT_TRUE(GravaProduto(boi, contexto()).sucesso);
    const auto carne = gravado(QStringLiteral("CARNE MOIDA"));
    {
        TFormCadEstoque form(conexao(), carne.estoque.idEstoque);
        form.show();
        EXPECT_FALSE(form.abaCadastro->registro->edtQtdDesmontar->isVisible());
    }
    exec(QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, "
                        "CTRL_PERCENTUAL) values (1, %1, 'DESOSSA', 'A', 'S')")
             .arg(boi.atual().idIdentificador));
    exec(QStringLiteral("insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, PERC_ITEM) values (1, %1, "
                        "30)")
             .arg(carne.atual().idIdentificador));
    TFormCadEstoque form(conexao(), carne.estoque.idEstoque);
    form.show();
    EXPECT_TRUE(form.abaCadastro->registro->edtQtdDesmontar->isVisible());
    EXPECT_EQ(form.abaCadastro->registro->edtQtdDesmontar->text(), QStringLiteral("30,0000"));
    hook->clear();
    form.findChild<QPushButton *>(QStringLiteral("btnInfoQtdDesmontar"))->click();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("BOI")));
}

// A tab holding rows that a close without saving would lose.
class AbaComLinhasPendentes : public TExtensaoFormProduto
{
public:
    void mostra(const TCadastroProduto &) override {}
    bool valida(TCadastroProduto &) override { return true; }
    void etapas(TContextoGravacaoProduto &) override {}
    QString perguntaAoFechar() const override { return QStringLiteral("Linhas não salvas. Deseja continuar?"); }
};

TEST_F(ProductFormControlsTest, ClosingWithoutSavingAsksTheTabsWithPendingRows)
{
    RegistraExtensaoFormProduto(QStringLiteral("zz_pendentes"), [](TFormCadEstoque &) {
        return std::unique_ptr<TExtensaoFormProduto>(new AbaComLinhasPendentes);
    });
    const auto c = gravado(QStringLiteral("PIZZA"));
    {
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.show();
        hook->answers = {platform::AnswerNo};
        form.reject();
        EXPECT_TRUE(form.isVisible()); // No keeps the form open with its data
        EXPECT_EQ(perguntas(), QStringList{QStringLiteral("Linhas não salvas. Deseja continuar?")});
        hook->answers = {platform::AnswerYes};
        form.reject();
        EXPECT_FALSE(form.isVisible());
    }
    {
        // A save by OK closes without the question.
        hook->clear();
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        form.show();
        ASSERT_TRUE(form.BitBtnOKClick());
        EXPECT_TRUE(perguntas().isEmpty());
        EXPECT_FALSE(form.isVisible());
    }
    RegistraExtensaoFormProduto(QStringLiteral("zz_pendentes"), {});
}

TEST_F(ProductFormControlsTest, HistoryOpensTheMovementReportOfTheIdentifier)
{
    const auto c = gravado(QStringLiteral("SABAO EM PO"));
    {
        TFormCadEstoque novo(conexao(), 0);
        EXPECT_FALSE(novo.BitBtnHistorico->isEnabled());
        EXPECT_FALSE(novo.btnFuncoesIMendes->isVisibleTo(&novo)); // the service is not in use
    }
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.identificadoresDaLista = [] { return QList<int>{7, 8}; };
    EXPECT_TRUE(form.BitBtnHistorico->isEnabled());
    int identificador = -1;
    QList<int> lista;
    bool historico = false;
    QTimer::singleShot(0, [&] {
        auto *rel = qobject_cast<TformRelMovItemFast *>(QApplication::activeModalWidget());
        if (!rel)
            return;
        identificador = rel->iIDIdentificador;
        lista = rel->identificadoresFiltrados;
        historico = rel->bHistorico;
        foto(rel, QStringLiteral("produto_historico"));
        rel->reject();
    });
    form.BitBtnHistoricoClick();
    EXPECT_EQ(identificador, c.atual().idIdentificador);
    EXPECT_EQ(lista, (QList<int>{7, 8}));
    EXPECT_TRUE(historico);
}

TEST_F(ProductFormControlsTest, LocationsTabDrivesTheLocationDialogsAndTheDefault)
{
    std::vector<int> ids;
    for (const char *nome : {"PRATELEIRA A", "DEPOSITO B"}) {
        shared::TLocaisEstoque locais(&conexao());
        locais.local = {0, QLatin1String(nome), QStringLiteral("A")};
        ASSERT_TRUE(locais.incluirLocal());
        ids.push_back(locais.local.idLocal);
    }
    auto c = produtoValido(QStringLiteral("PARAFUSO 6MM"));
    c.atual().qtdAtual = Currency(10);
    c.atual().controlaLocais = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int id = c.atual().idIdentificador;
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Locais"));
    ASSERT_TRUE(form.abaLocais->dbcbUtilizaPorLocais->isChecked());
    EXPECT_TRUE(form.abaLocais->btnLocalIncluir->isEnabled());

    // The first location is offered as the default, the second is not.
    struct Inclusao
    {
        int local;
        const char *qtd;
        bool padraoOferecido;
    } inclusoes[] = {{ids[0], "10", true}, {ids[1], "0", false}};
    for (const auto &inc : inclusoes) {
        bool oferecido = false, habilitado = false;
        aoAbrir<TformCadEstLocais>([&](TformCadEstLocais &d) {
            oferecido = d.cbLocalPadrao->isChecked();
            habilitado = d.cbLocalPadrao->isEnabled();
            d.dbcbLocal->setCurrentIndex(d.dbcbLocal->findData(inc.local));
            d.edtQtdLocal->setText(QString::fromLatin1(inc.qtd));
            foto(&d, QStringLiteral("produto_locais_incluir"));
            d.btnOKClick();
        });
        form.abaLocais->btnLocalIncluirClick();
        EXPECT_EQ(oferecido, inc.padraoOferecido);
        EXPECT_EQ(habilitado, inc.padraoOferecido);
    }
    ASSERT_EQ(form.abaLocais->gridLocais->rowCount(), 2);
    EXPECT_EQ(form.abaLocais->lblQtdLocais->text(), QStringLiteral("10,0000"));
    foto(&form, QStringLiteral("produto_aba_locais"));

    auto linha = [&](const QString &local) {
        for (int r = 0; r < form.abaLocais->gridLocais->rowCount(); ++r)
            if (celula(form.abaLocais->gridLocais, r, 0) == local)
                return r;
        return -1;
    };
    // The default row says it already is; the other becomes the default after the question.
    hook->clear();
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("PRATELEIRA A")), 0);
    form.abaLocais->btnLocalPadraoClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O registro selecionado já é o Local Padrão!")});
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("DEPOSITO B")), 0);
    form.abaLocais->btnLocalPadraoClick();
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("DEPOSITO B")), 3),
              QStringLiteral("S"));
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("PRATELEIRA A")), 3),
              QStringLiteral("N"));

    // Transfer of 4 from A to B through the dialog.
    QString origem;
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("PRATELEIRA A")), 0);
    aoAbrir<TformCadEstLocais>([&](TformCadEstLocais &d) {
        origem = d.lblLocalAtual->text() + QLatin1Char('|') + d.lblQtdAtual->text();
        d.dbcbLocalDestino->setCurrentIndex(d.dbcbLocalDestino->findData(ids[1]));
        d.edtQtdDestino->setText(QStringLiteral("4"));
        d.btnOKClick();
    });
    form.abaLocais->btnLocalTransferirClick();
    EXPECT_TRUE(origem.startsWith(QStringLiteral("PRATELEIRA A|10")));
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("PRATELEIRA A")), 1),
              QStringLiteral("6,0000"));
    EXPECT_EQ(celula(form.abaLocais->gridLocais, linha(QStringLiteral("DEPOSITO B")), 1),
              QStringLiteral("4,0000"));

    // Removing: without a row, with No, with Yes.
    hook->clear();
    form.abaLocais->gridLocais->setCurrentCell(-1, -1);
    form.abaLocais->btnLocalExcluirClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhum registro selecionado!")});
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("DEPOSITO B")), 0);
    hook->answers = {platform::AnswerNo};
    form.abaLocais->btnLocalExcluirClick();
    EXPECT_EQ(form.abaLocais->gridLocais->rowCount(), 2);
    form.abaLocais->gridLocais->setCurrentCell(linha(QStringLiteral("DEPOSITO B")), 0);
    form.abaLocais->btnLocalExcluirClick();
    EXPECT_EQ(form.abaLocais->gridLocais->rowCount(), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO_LOCAIS where ID_IDENTIFICADOR = %1").arg(id)),
              1);

    // "Qtd. Reserva:" opens the reserved quantities of the identifier.
    QString atual;
    aoAbrir<TformQtdReservada>([&](TformQtdReservada &d) { atual = d.lblQtdAtual->text(); });
    form.abaCadastro->btnDetalhesReservaClick();
    EXPECT_TRUE(atual.startsWith(QStringLiteral("10")));

    // Unticking the box disables the list and its buttons.
    form.abaLocais->dbcbUtilizaPorLocais->setChecked(false);
    form.abaLocais->dbcbUtilizaPorLocaisClick();
    EXPECT_FALSE(form.abaLocais->btnLocalIncluir->isEnabled());
    EXPECT_FALSE(form.abaLocais->gridLocais->isEnabled());
    EXPECT_EQ(form.cadastro().atual().controlaLocais, QStringLiteral("N"));
}

TEST_F(ProductFormControlsTest, LocationsOnANewProductSaveItFirst)
{
    TFormCadEstoque form(conexao(), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->setText(QStringLiteral("ARRUELA"));
    escolhe(form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS")), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"))->setText(QStringLiteral("2"));
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"))->setText(QStringLiteral("10063021"));
    form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->setText(QStringLiteral("000"));
    const QString pergunta = QStringLiteral("Para utilizar os Locais é necessário primeiro salvar os dados do novo "
                                            "produto. Deseja efetuar o cadastro destas informações?");
    hook->answers = {platform::AnswerNo};
    form.abaLocais->dbcbUtilizaPorLocais->setChecked(true);
    form.abaLocais->dbcbUtilizaPorLocaisClick();
    EXPECT_EQ(perguntas(), QStringList{pergunta});
    EXPECT_FALSE(form.abaLocais->dbcbUtilizaPorLocais->isChecked());
    EXPECT_TRUE(form.cadastro().novo());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ARRUELA'")), 0);

    form.abaLocais->dbcbUtilizaPorLocais->setChecked(true);
    form.abaLocais->dbcbUtilizaPorLocaisClick();
    EXPECT_FALSE(form.cadastro().novo());
    EXPECT_TRUE(form.abaLocais->dbcbUtilizaPorLocais->isChecked());
    EXPECT_TRUE(form.abaLocais->btnLocalIncluir->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ARRUELA'")), 1);
    // With its default location the product is saved controlled by locations.
    shared::TLocaisEstoque locais(&conexao());
    locais.local = {0, QStringLiteral("BALCAO"), QStringLiteral("A")};
    ASSERT_TRUE(locais.incluirLocal());
    ASSERT_FALSE(IncluiLocalProduto(conexao(), form.cadastro().atual().idIdentificador, locais.local.idLocal,
                                    Currency(0), true, 1));
    form.CarregaLocais();
    hook->clear();
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(le(QStringLiteral("select p.CONTROLA_LOCAIS from TB_EST_PRODUTO p join TB_EST_IDENTIFICADOR i on "
                                "i.ID_IDENTIFICADOR = p.ID_IDENTIFICADOR join TB_ESTOQUE e on e.ID_ESTOQUE = "
                                "i.ID_ESTOQUE where e.DESCRICAO = 'ARRUELA'")),
              QStringLiteral("S"));
}

TEST_F(ProductFormControlsTest, CodesPageReferenceAndWeighedCodeButtons)
{
    exec(QStringLiteral("update or insert into TB_UNI_MEDIDA (UNIDADE, DESCRICAO, CONVERSOR, STATUS) values ('KG', "
                        "'QUILO', 1, 'A') matching (UNIDADE)"));
    exec(QStringLiteral("update or insert into TB_UNI_MEDIDA (UNIDADE, DESCRICAO, CONVERSOR, STATUS) values ('UN', "
                        "'UNIDADE', 1, 'A') matching (UNIDADE)"));
    auto outro = produtoValido(QStringLiteral("OUTRO"));
    outro.atual().referencia = QStringLiteral("REF-1");
    ASSERT_TRUE(GravaProduto(outro, contexto()).sucesso);
    const auto c = gravado(QStringLiteral("QUEIJO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    auto *unidade = form.findChild<QComboBox *>(QStringLiteral("dblUni_Medida"));
    auto *codBarras = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"));
    struct Caso
    {
        const char *unidade, *codBarras;
        bool referencia, pesado;
    } casos[] = {{"UN", "", true, false}, {"KG", "", false, true}, {"KG", "789", false, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.unidade) + " " + caso.codBarras);
        unidade->setCurrentIndex(unidade->findText(QLatin1String(caso.unidade)));
        codBarras->setText(QLatin1String(caso.codBarras));
        EXPECT_EQ(form.abaCadastro->registro->btnGerarCodReferencia->isEnabled(), caso.referencia);
        EXPECT_EQ(form.abaCadastro->btnCodigoBarrasProdutoPesado->isEnabled(), caso.pesado);
    }
    const int id = c.atual().idIdentificador;
    codBarras->clear();
    form.abaCadastro->btnCodigoBarrasProdutoPesadoClick();
    EXPECT_EQ(codBarras->text(), QStringLiteral("2") + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')) + QStringLiteral("0"));

    // "RF" gives the identifier's reference; an existing one is overwritten only after Yes.
    unidade->setCurrentIndex(unidade->findText(QStringLiteral("UN")));
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(),
              QStringLiteral("RF%1").arg(id, 8, 10, QLatin1Char('0')));
    form.abaCadastro->registro->KvDBEditReferencia->setText(QStringLiteral("MINHA"));
    hook->answers = {platform::AnswerNo};
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(), QStringLiteral("MINHA"));

    // Another product's reference is told, and kept.
    hook->clear();
    form.abaCadastro->registro->KvDBEditReferencia->setText(QStringLiteral("REF-1"));
    form.abaCadastro->registro->DBEditReferenciaExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta referência já está sendo utilizada em outro produto.")});
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(), QStringLiteral("REF-1"));
}

TEST_F(ProductFormControlsTest, ReferenceOfANewProductSavesItFirst)
{
    TFormCadEstoque form(conexao(), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->setText(QStringLiteral("ALICATE"));
    escolhe(form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS")), 0);
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"))->setText(QStringLiteral("30"));
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"))->setText(QStringLiteral("10063021"));
    form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->setText(QStringLiteral("000"));
    hook->answers = {platform::AnswerNo};
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    EXPECT_TRUE(form.cadastro().novo());
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "A referência é gerada com base no Identificador, e o Identificador só é gerado após finalizar o cadastro.")));
    EXPECT_TRUE(form.abaCadastro->registro->KvDBEditReferencia->text().isEmpty());
    form.abaCadastro->registro->btnGerarCodReferenciaClick();
    ASSERT_FALSE(form.cadastro().novo());
    const int id = form.cadastro().atual().idIdentificador;
    EXPECT_EQ(form.abaCadastro->registro->KvDBEditReferencia->text(),
              QStringLiteral("RF%1").arg(id, 8, 10, QLatin1Char('0')));
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(le(QStringLiteral("select REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("RF%1").arg(id, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ALICATE'")), 1);
}

TEST_F(ProductFormControlsTest, BatchesAreAddedAndChangedThroughTheirChecks)
{
    auto c = produtoValido(QStringLiteral("IOGURTE"));
    c.atual().controlaLoteVenda = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    auto lote = [](const char *numero, QDate fabricacao, QDate validade) {
        TLoteProduto l;
        l.numLote = QString::fromLatin1(numero);
        l.dtFabricacao = fabricacao;
        l.dtValidade = validade;
        l.qtdAtual = Currency(5);
        return l;
    };
    const QDate fab(2026, 1, 10), val(2026, 12, 31);
    struct Caso
    {
        TLoteProduto lote;
        const char *mensagem;
        int linhas;
    } casos[] = {
        {lote("L001", fab, val), "", 1},
        {lote("L001", fab, val), "Este lote já foi informado para este produto.", 1},
        {lote("L002", fab, QDate()), "A data de fabricação não pode ser maior que a data de validade.", 1},
        {lote("L003", QDate(), QDate(1999, 1, 1)), "Informe o ano entre 2000 e 2100.", 1},
        {lote("  ", QDate(), QDate()), "", 1},
        {lote("L004", QDate(), QDate()), "", 2},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.lote.numLote.toStdString() + " " + caso.mensagem);
        hook->clear();
        form.abaLotes->btnIncluiLoteClick(caso.lote);
        EXPECT_EQ(hook->texts().join(QLatin1Char('|')), QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(form.abaLotes->gridLotes->rowCount(), caso.linhas);
    }
    // Changing a batch keeps its own number free and refuses another batch's.
    form.abaLotes->gridLotes->setCurrentCell(0, 0);
    auto alterado = lote("L001", fab, QDate(2027, 6, 30));
    form.abaLotes->btnAlterarLoteClick(alterado);
    EXPECT_EQ(form.abaLotes->gridLotes->item(0, 2)->text(), QStringLiteral("30/06/2027"));
    hook->clear();
    form.abaLotes->btnAlterarLoteClick(lote("L004", fab, val));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Este lote já foi informado para este produto.")});
    mostraPagina(form, QStringLiteral("Lotes"));
    form.show();
    foto(&form, QStringLiteral("produto_aba_lotes"));
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("10"));
    hook->clear();
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(le(QStringLiteral("select list(NUM_LOTE || coalesce(' ' || DT_VALIDAD, ''), ',') from (select NUM_LOTE, DT_VALIDAD "
                                "from TB_LOTE where ID_IDENTIFICADOR = %1 order by NUM_LOTE)")
                     .arg(c.atual().idIdentificador)),
              QStringLiteral("L001 2027-06-30,L004"));
}

TEST_F(ProductFormControlsTest, SerialsAreAddedCountedAndChanged)
{
    const auto c = produtoComSerial(QStringLiteral("CELULAR"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    for (const char *numero : {"SN-001", "  ", "SN-002", "SN-003"})
        form.abaSeriais->btnIncluirSerialClick(QString::fromLatin1(numero));
    EXPECT_EQ(form.abaSeriais->gridSeriais->rowCount(), 3);
    EXPECT_EQ(form.cadastro().atual().qtdAtual, Currency(3));
    form.abaSeriais->gridSeriais->setCurrentCell(1, 0);
    form.abaSeriais->btnAlterarSerialClick(QStringLiteral("SN-002B"));
    EXPECT_EQ(form.abaSeriais->gridSeriais->item(1, 0)->text(), QStringLiteral("SN-002B"));
    mostraPagina(form, QStringLiteral("Seriais"));
    form.resize(900, 900);
    form.show();
    foto(&form, QStringLiteral("produto_aba_seriais"));
    ASSERT_TRUE(form.BitBtnOKClick());
    const int id = c.atual().idIdentificador;
    EXPECT_EQ(le(QStringLiteral("select list(NUM_SERIAL, ',') from (select NUM_SERIAL from TB_EST_SERIAL where "
                                "ID_IDENTIFICADOR = %1 order by NUM_SERIAL)")
                     .arg(id)),
              QStringLiteral("SN-001,SN-002B,SN-003"));
    EXPECT_EQ(le(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("3"));
    // An inactive serial cannot be changed.
    exec(QStringLiteral("update TB_EST_SERIAL set STATUS = 'I' where NUM_SERIAL = 'SN-001'"));
    TFormCadEstoque outra(conexao(), c.estoque.idEstoque);
    outra.abaSeriais->gridSeriais->setCurrentCell(0, 0);
    outra.abaSeriais->btnAlterarSerialClick(QStringLiteral("SN-999"));
    EXPECT_EQ(outra.abaSeriais->gridSeriais->item(0, 0)->text(), QStringLiteral("SN-001"));
}

// Records the keys that reach a widget after the form has filtered them.
class TeclasRecebidas : public QObject
{
public:
    QStringList textos;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            textos << (k->key() == Qt::Key_Backspace ? QStringLiteral("<bs>") : k->text());
        }
        return false;
    }
};

TEST_F(ProductFormControlsTest, SerialGridShowsItsDocumentsAndTheCompositionColumnTakesStatusLetters)
{
    const auto c = produtoComSerial(QStringLiteral("NOTEBOOK"));
    {
        TFormCadEstoque form(conexao(), c.estoque.idEstoque);
        for (const char *numero : {"NB-1", "NB-2", "NB-3", "NB-4"})
            form.abaSeriais->btnIncluirSerialClick(QString::fromLatin1(numero));
        ASSERT_TRUE(form.BitBtnOKClick());
    }
    const int id = c.atual().idIdentificador;
    const auto serial = [&](const char *numero) {
        return le(QStringLiteral("select ID_SERIAL from TB_EST_SERIAL where ID_IDENTIFICADOR = %1 and "
                                 "NUM_SERIAL = '%2'")
                      .arg(id)
                      .arg(QLatin1String(numero)));
    };
    // NB-1 sold by an invoice without number (its key shows), NB-2 by invoice 345, NB-3 by a coupon,
    // NB-4 used by a composition production.
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO) values (99001, 0)"));
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO) values (99002, 345)"));
    exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA) values (99001, 99001)"));
    exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA) values (99002, 99002)"));
    exec(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (%1, 99001)").arg(serial("NB-1")));
    exec(QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (%1, 99002)").arg(serial("NB-2")));
    exec(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, COO) values (99003, 4321)"));
    exec(QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM) values (99003, 99003)"));
    exec(QStringLiteral("insert into TB_CUPOM_SERIAL (ID_ITEMCUP, ID_SERIAL) values (99003, %1)").arg(serial("NB-3")));
    exec(QStringLiteral("insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR) values "
                        "(99004, 77, %1)")
             .arg(id));
    exec(QStringLiteral("insert into TB_EST_SERIAL_BX (ID_ITEMCOMP, ID_SERIAL) values (99004, %1)").arg(serial("NB-4")));

    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    QStringList titulos;
    for (int col = 0; col < form.abaSeriais->gridSeriais->columnCount(); ++col)
        titulos << form.abaSeriais->gridSeriais->horizontalHeaderItem(col)->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Serial"), QStringLiteral("Venda"), QStringLiteral("Compra"),
                                    QStringLiteral("Cupom"), QStringLiteral("Composição"), QStringLiteral("Status")}));
    const QStringList linhas[] = {
        {"NB-1", "99001", "", "", "", "ATIVO"},
        {"NB-2", "345", "", "", "", "ATIVO"},
        {"NB-3", "", "", "4321", "", "ATIVO"},
        {"NB-4", "", "", "", "77", "ATIVO"},
    };
    ASSERT_EQ(form.abaSeriais->gridSeriais->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(form.abaSeriais->gridSeriais->item(r, col)->text(), linhas[r][col]) << r << "," << col;

    // Typed in the "Composição" column only A and I (upper-cased), Backspace and Enter get through.
    mostraPagina(form, QStringLiteral("Seriais"));
    form.resize(900, 900);
    form.show();
    QApplication::setActiveWindow(&form);
    TeclasRecebidas recebidas;
    form.abaSeriais->gridSeriais->installEventFilter(&recebidas);
    form.abaSeriais->gridSeriais->setFocus();
    form.abaSeriais->gridSeriais->setCurrentCell(0, 4);
    QTest::keyClicks(form.abaSeriais->gridSeriais, QStringLiteral("axI1i-"));
    QTest::keyClick(form.abaSeriais->gridSeriais, Qt::Key_Backspace);
    EXPECT_EQ(recebidas.textos, (QStringList{QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("I"),
                                              QStringLiteral("<bs>")}));
    // The other columns are left alone.
    recebidas.textos.clear();
    form.abaSeriais->gridSeriais->setCurrentCell(0, 0);
    QTest::keyClicks(form.abaSeriais->gridSeriais, QStringLiteral("x"));
    EXPECT_EQ(recebidas.textos, QStringList{QStringLiteral("x")});
    foto(&form, QStringLiteral("produto_aba_seriais_documentos"));
}

TEST_F(ProductFormControlsTest, GridItemButtonsAddConfirmCancelAndRemove)
{
    const auto c = gradeGravada(QStringLiteral("BERMUDA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Grade"));
    auto *grade = form.abaGrade->DBGridEst_produto;
    ASSERT_EQ(grade->rowCount(), 2);
    auto *codBarras = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"));

    // Choosing a row makes its item current.
    grade->setCurrentCell(1, 0);
    EXPECT_EQ(codBarras->text(), QStringLiteral("7890000000002"));
    grade->setCurrentCell(0, 0);
    EXPECT_EQ(codBarras->text(), QStringLiteral("7890000000001"));

    // "Incluir" then "Cancelar" leaves nothing.
    form.abaGrade->BitBtnEst_ProdutoIncluirClick();
    EXPECT_EQ(grade->rowCount(), 3);
    EXPECT_TRUE(form.abaGrade->PanelGrade->isVisible());
    EXPECT_TRUE(codBarras->text().isEmpty());
    form.abaGrade->BitBtnProdutoCancelarClick();
    EXPECT_EQ(grade->rowCount(), 2);

    // "Incluir", "Confirma" without levels is refused, with a colour and a size it is kept.
    form.abaGrade->BitBtnEst_ProdutoIncluirClick();
    hook->clear();
    form.abaGrade->BitBtnProdutoOkClick();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("É necessário preencher pelo menos um dos campos (cor ou tamanho)")});
    escolhe(form.abaGrade->DBLookupComboBoxCor, 2);
    escolhe(form.abaGrade->DBLookupComboBoxTamanho, 2);
    foto(&form, QStringLiteral("produto_aba_grade_item"));
    form.abaGrade->BitBtnProdutoOkClick();
    EXPECT_FALSE(form.abaGrade->PanelGrade->isVisible());
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->item(2, 0)->text() + QLatin1Char('|') + grade->item(2, 1)->text(), QStringLiteral("COR 2|TAM 2"));

    // "Excluir" of a stored item after Yes; the save removes it and stores the new one.
    grade->setCurrentCell(0, 0);
    form.abaGrade->BitBtnEst_ProdutoExcluirClick();
    EXPECT_EQ(grade->rowCount(), 2);
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(le(QStringLiteral("select list(ID_NIVEL1 || '/' || ID_NIVEL2, ',') from (select p.ID_NIVEL1, "
                                "p.ID_NIVEL2 from TB_EST_PRODUTO p join TB_EST_IDENTIFICADOR i on i.ID_IDENTIFICADOR = "
                                "p.ID_IDENTIFICADOR where i.ID_ESTOQUE = %1 order by 1, 2)")
                     .arg(c.estoque.idEstoque)),
              QStringLiteral("2/1,2/2"));
}

TEST_F(ProductFormControlsTest, TaxRuleServiceFunctionsOpenAndCloseTheForm)
{
    EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("IMENDES"), QStringLiteral("S"),
                                        QStringLiteral("IMENDES")));
    const auto c = gravado(QStringLiteral("ACUCAR"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.show();
    ASSERT_TRUE(form.btnFuncoesIMendes->isVisible());
    bool abriu = false;
    aoAbrir<TFormFuncoesIMendes>([&](TFormFuncoesIMendes &) { abriu = true; });
    form.btnFuncoesIMendesClick();
    EXPECT_TRUE(abriu);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ProductFormControlsTest, ServiceCostShowsWithTheRentalParameterAndIsSaved)
{
    for (const bool exibe : {false, true}) {
        SCOPED_TRACE(exibe);
        EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("LOCACAO_EXIBIR_CUSTO_DO_SERV"),
                                            exibe ? QStringLiteral("S") : QStringLiteral("N"),
                                            QStringLiteral("LOCACAO")));
        TFormCadEstoque form(conexao(), 0);
        form.resize(900, 900);
        form.show();
        auto *tipo = form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
        tipo->setCurrentIndex(tipo->findData(kTipoItemServico));
        form.dblEST_TIPO_ITEM_SISExit();
        auto *compra = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCustoCompra"));
        EXPECT_FALSE(compra->isVisible());
        EXPECT_EQ(form.abaCadastro->fiscais->KvDBEditCustoServico->isVisible(), exibe);
        EXPECT_EQ(form.abaCadastro->fiscais->lblCustoServico->isVisible(), exibe);
        if (!exibe)
            continue;
        EXPECT_EQ(form.abaCadastro->fiscais->lblCustoServico->text(),
                  QStringLiteral("*Utilizado no módulo Locação"));
        foto(&form, QStringLiteral("produto_servico_custo"));
        form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->setText(QStringLiteral("LOCACAO BETONEIRA"));
        form.abaCadastro->fiscais->KvDBEditCustoServico->setText(QStringLiteral("35,5"));
        form.BitBtnOKClick();
        EXPECT_EQ(form.cadastro().estoque.prcCusto, Currency::fromDouble(35.5));
        // Back to goods on a new product: the purchase cost edit shows again.
        tipo->setCurrentIndex(tipo->findData(0));
        form.dblEST_TIPO_ITEM_SISExit();
        EXPECT_TRUE(compra->isVisible());
        EXPECT_FALSE(form.abaCadastro->fiscais->KvDBEditCustoServico->isVisible());
    }
}

// The item type a new product starts with stays until one is chosen: a stray key typed on it does not move it
// on to the next type with that letter ("00 - ..." to "01 - MATÉRIA-PRIMA").
TEST_F(ProductFormControlsTest, AStrayKeyOnTheItemTypeKeepsIt)
{
    TFormCadEstoque form(conexao(), 0);
    form.resize(900, 900);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *tipo = form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    ASSERT_NE(tipo, nullptr);
    const int mercadoria = tipo->findData(0);
    ASSERT_GE(mercadoria, 0);
    ASSERT_TRUE(tipo->itemText(mercadoria).startsWith(QStringLiteral("0")))
        << tipo->itemText(mercadoria).toStdString();
    tipo->setCurrentIndex(mercadoria);
    form.dblEST_TIPO_ITEM_SISExit();
    tipo->setFocus();
    for (const Qt::Key tecla : {Qt::Key_0, Qt::Key_Q}) {
        QTest::keyClick(tipo, tecla);
        EXPECT_EQ(tipo->currentData().toInt(), 0) << tipo->currentText().toStdString();
    }
    EXPECT_EQ(form.cadastro().estoque.idTipoItem, 0);
}

TEST_F(ProductFormControlsTest, QuantityTypedIsCheckedOnLeaving)
{
    struct Caso
    {
        const char *texto;
        bool aceito;
        const char *quantidade;
    } casos[] = {{"", true, "0"},          {"-50", true, "-50"},           {"12,5", true, "12.5"},
                 {"999999999", true, "999999999"}, {"1000000000", false, "0"}, {"-100000000", false, "0"},
                 {"abc", false, "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto r = ConfereQuantidadeDigitada(QString::fromLatin1(c.texto));
        EXPECT_EQ(!r.erro, c.aceito);
        if (r.erro)
            EXPECT_EQ(*r.erro, QStringLiteral("Campo Quantidade inválido."));
        else
            EXPECT_EQ(r.quantidade, Currency::fromDouble(QString::fromLatin1(c.quantidade).toDouble()));
    }
    // On the form: the grid panel's refused quantity is cleared and the first tab's quantity takes the focus.
    const auto c = gradeGravada(QStringLiteral("CAMISETA"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Grade"));
    form.abaGrade->BitBtnEst_ProdutoAlterarClick();
    form.abaGrade->KvDBEditQuantidadeGrade->setText(QStringLiteral("1000000000"));
    hook->clear();
    EXPECT_FALSE(form.abaCadastro->KvDBEditQuantidadeExit(form.abaGrade->KvDBEditQuantidadeGrade));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Quantidade inválido.")});
    EXPECT_TRUE(form.abaGrade->KvDBEditQuantidadeGrade->text().isEmpty());
    form.abaGrade->KvDBEditQuantidadeGrade->setText(QString());
    EXPECT_TRUE(form.abaCadastro->KvDBEditQuantidadeExit(form.abaGrade->KvDBEditQuantidadeGrade));
    EXPECT_EQ(form.abaGrade->KvDBEditQuantidadeGrade->text(), QStringLiteral("0"));
}

TEST_F(ProductFormControlsTest, GridPanelEditsQuantityBarCodeAndReferenceOfTheItem)
{
    const auto c = gradeGravada(QStringLiteral("VESTIDO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Grade"));
    auto *grade = form.abaGrade->DBGridEst_produto;
    grade->setCurrentCell(1, 0);
    form.abaGrade->BitBtnEst_ProdutoAlterarClick();
    EXPECT_EQ(form.abaGrade->KvDBEditCodBarrasGrade->text(), QStringLiteral("7890000000002"));
    form.abaGrade->KvDBEditQuantidadeGrade->setText(QStringLiteral("7"));
    form.abaGrade->KvDBEditCodBarrasGrade->setText(QStringLiteral("7890000000099"));
    form.abaGrade->KvDBEditReferenciaGrade->setText(QStringLiteral("VEST-02"));
    foto(&form, QStringLiteral("produto_aba_grade_painel"));
    form.abaGrade->BitBtnProdutoOkClick();
    EXPECT_EQ(celula(grade, 1, 2), QStringLiteral("7"));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"))->text(),
              QStringLiteral("7890000000099"));
    // A new item starts with an empty panel.
    form.abaGrade->BitBtnEst_ProdutoIncluirClick();
    EXPECT_TRUE(form.abaGrade->KvDBEditCodBarrasGrade->text().isEmpty());
    EXPECT_TRUE(form.abaGrade->KvDBEditReferenciaGrade->text().isEmpty());
    EXPECT_EQ(form.abaGrade->KvDBEditQuantidadeGrade->text(), QStringLiteral("0"));
    form.abaGrade->BitBtnProdutoCancelarClick();
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    const int id = form.cadastro().itens[1].idIdentificador;
    EXPECT_EQ(le(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(id)),
              QStringLiteral("7"));
    EXPECT_EQ(le(QStringLiteral("select COD_BARRA || '|' || REFERENCIA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(id)),
              QStringLiteral("7890000000099|VEST-02"));
}

TEST_F(ProductFormControlsTest, BatchAndSerialSearchRules)
{
    EXPECT_EQ(BuscaLote({QStringLiteral("A9"), QStringLiteral("L001")}, QStringLiteral("l001")), 1);
    EXPECT_EQ(BuscaLote({QStringLiteral("L001")}, QStringLiteral("L00")), -1);
    EXPECT_EQ(MensagemLoteNaoEncontrado(QStringLiteral("X1")), QStringLiteral("O lote \"X1\" não foi encontrado."));

    const QStringList seriais{QStringLiteral("AB1"), QStringLiteral("C3"), QStringLiteral("XAB2")};
    struct Caso
    {
        const char *nome;
        int atual;
        const char *texto;
        bool campoInteiro, emConsulta;
        std::deque<bool> respostas;
        int linha;
        int perguntas;
        const char *aviso;
    } casos[] = {
        {"inteiro, caso conta", 0, "C3", true, false, {}, 1, 0, ""},
        {"inteiro, outro caso", 0, "c3", true, false, {}, -1, 0, "Serial não encontrado."},
        {"parte, o atual fica", 0, "ab", false, false, {}, 0, 0, ""},
        {"parte, o próximo", 0, "ab", false, true, {}, 2, 0, ""},
        {"parte, fim e Sim", 2, "ab", false, true, {true}, 0, 1, ""},
        {"parte, fim e Não", 2, "ab", false, true, {false}, -1, 1, ""},
        {"parte, nenhum", 0, "zz", false, false, {true}, -1, 1, "Serial não encontrado."},
    };
    for (auto &c : casos) {
        SCOPED_TRACE(c.nome);
        InteracaoRoteirizada interacao;
        interacao.respostas = c.respostas;
        bool emConsulta = c.emConsulta;
        EXPECT_EQ(ProcuraSerial(seriais, c.atual, QString::fromUtf8(c.texto), c.campoInteiro, emConsulta, interacao),
                  c.linha);
        EXPECT_EQ(int(interacao.perguntas.size()), c.perguntas);
        if (c.perguntas) {
            EXPECT_EQ(interacao.perguntas.front(), QStringLiteral("Não encontrado. Procurar a partir do início?"));
        }
        EXPECT_EQ(interacao.avisos.join(QLatin1Char('|')), QString::fromUtf8(c.aviso));
        EXPECT_EQ(emConsulta, !c.campoInteiro);
    }
    EXPECT_EQ(ModoBaixaLote(QStringLiteral("Manual")), QStringLiteral("M"));
    EXPECT_EQ(ModoBaixaLote(QStringLiteral("Automática")), QStringLiteral("A"));
}

TEST_F(ProductFormControlsTest, SerialTabSearchesAndPrintsTheSerialHistory)
{
    auto c = produtoValido(QStringLiteral("NOTEBOOK"));
    c.estoque.gradeSerie = QStringLiteral("S");
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Seriais"));
    hook->clear();
    form.abaSeriais->BitBtnimprimeSeriaisClick();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente.")});
    for (const char *numero : {"AB1", "C3", "XAB2"})
        form.abaSeriais->btnIncluirSerialClick(QString::fromLatin1(numero));
    form.abaSeriais->gridSeriais->setCurrentCell(0, 0);
    form.abaSeriais->edtBuscaSerial->setText(QStringLiteral("ab"));
    form.abaSeriais->SpeedButtonProcuraSerialClick();
    EXPECT_EQ(form.abaSeriais->gridSeriais->currentRow(), 0);
    form.abaSeriais->SpeedButtonProcuraSerialClick();
    EXPECT_EQ(form.abaSeriais->gridSeriais->currentRow(), 2);
    form.abaSeriais->chbxCampoInteiro->setChecked(true);
    form.abaSeriais->edtBuscaSerial->setText(QStringLiteral("C3"));
    form.abaSeriais->SpeedButtonProcuraSerialClick();
    EXPECT_EQ(form.abaSeriais->gridSeriais->currentRow(), 1);
    foto(&form, QStringLiteral("produto_aba_seriais_pesquisa"));
    ASSERT_TRUE(form.BitBtnOKClick());

    TFormCadEstoque outra(conexao(), c.estoque.idEstoque);
    int identificador = -1;
    QString descricao;
    QTimer::singleShot(0, [&] {
        auto *rel = qobject_cast<TformRelEstoqueHistoricoSeriaisFast *>(QApplication::activeModalWidget());
        if (!rel)
            return;
        identificador = rel->iIDIdentificador;
        descricao = rel->sDescricaoItem;
        rel->reject();
    });
    outra.abaSeriais->BitBtnimprimeSeriaisClick();
    EXPECT_EQ(identificador, c.atual().idIdentificador);
    EXPECT_EQ(descricao, QStringLiteral("NOTEBOOK"));
}

TEST_F(ProductFormControlsTest, BatchTabSearchAndWriteOffModesAreSaved)
{
    const auto c = gravado(QStringLiteral("IOGURTE"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    mostraPagina(form, QStringLiteral("Lotes"));
    EXPECT_FALSE(form.abaLotes->ComboBoxBaixaLotePDV->isEnabled());
    form.abaLotes->DBCheckBox1->setChecked(true);
    form.abaLotes->DBCheckBox1Click();
    EXPECT_TRUE(form.abaLotes->ComboBoxBaixaLotePDV->isEnabled());
    EXPECT_TRUE(form.abaLotes->ComboBoxBaixaLoteNFE->isEnabled());
    EXPECT_FALSE(form.findChild<QComboBox *>(QStringLiteral("rgGradeSerie"))->isEnabled());
    form.abaLotes->ComboBoxBaixaLotePDV->setCurrentIndex(1);
    form.abaLotes->ComboBoxBaixaLoteChange(true);
    TLoteProduto lote;
    lote.numLote = QStringLiteral("L001");
    form.abaLotes->btnIncluiLoteClick(lote);
    lote.numLote = QStringLiteral("L002");
    form.abaLotes->btnIncluiLoteClick(lote);
    form.abaLotes->EditBuscaLote->setText(QStringLiteral("l002"));
    form.abaLotes->SpeedButtonBuscaLoteClick();
    EXPECT_EQ(form.abaLotes->gridLotes->currentRow(), 1);
    hook->clear();
    form.abaLotes->EditBuscaLote->setText(QStringLiteral("L9"));
    form.abaLotes->SpeedButtonBuscaLoteClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O lote \"L9\" não foi encontrado.")});
    foto(&form, QStringLiteral("produto_aba_lotes_baixa"));
    ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(le(QStringLiteral("select CONTROLA_LOTE_VENDA || BAIXA_LOTE_PDV || BAIXA_LOTE_NFV from TB_EST_PRODUTO "
                                "where ID_IDENTIFICADOR = %1")
                     .arg(c.atual().idIdentificador)),
              QStringLiteral("SMA"));
    // Unticking disables the combos and keeps the stored modes.
    TFormCadEstoque outra(conexao(), c.estoque.idEstoque);
    EXPECT_EQ(outra.abaLotes->ComboBoxBaixaLotePDV->currentIndex(), 1);
    outra.abaLotes->DBCheckBox1->setChecked(false);
    outra.abaLotes->DBCheckBox1Click();
    EXPECT_FALSE(outra.abaLotes->ComboBoxBaixaLotePDV->isEnabled());
    EXPECT_EQ(outra.cadastro().atual().baixaLotePdv, QStringLiteral("M"));
}

TEST_F(ProductFormControlsTest, FormKeysRules)
{
    struct Caso
    {
        int tecla;
        ControleTecla controle;
        AcaoTecla acao;
    } casos[] = {
        {Qt::Key_Return, ControleTecla::Edit, AcaoTecla::ProximoControle},
        {Qt::Key_Enter, ControleTecla::Combo, AcaoTecla::ProximoControle},
        {Qt::Key_Return, ControleTecla::CaixaAtivo, AcaoTecla::ProximoControle},
        {Qt::Key_Return, ControleTecla::Outro, AcaoTecla::ProximoControle},
        {Qt::Key_Return, ControleTecla::EditSimples, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::Botao, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::Texto, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::Grade, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::CaixaMarcacao, AcaoTecla::Nenhuma},
        {Qt::Key_Return, ControleTecla::ComboAberto, AcaoTecla::Nenhuma},
        {Qt::Key_Down, ControleTecla::Edit, AcaoTecla::ProximoControle},
        {Qt::Key_Up, ControleTecla::EditSimples, AcaoTecla::ControleAnterior},
        {Qt::Key_Down, ControleTecla::Combo, AcaoTecla::Nenhuma},
        {Qt::Key_Up, ControleTecla::Grade, AcaoTecla::Nenhuma},
        {Qt::Key_A, ControleTecla::Edit, AcaoTecla::Nenhuma},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tecla << '/' << int(c.controle));
        EXPECT_EQ(AcaoTeclaFormularioProduto(c.tecla, c.controle), c.acao);
    }
    // The notes: Enter, Enter moves; Enter, a letter, Enter does not.
    bool primeiro = false;
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    EXPECT_TRUE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_A, primeiro));
    EXPECT_FALSE(EnterMudaDeControleNoTexto(Qt::Key_Return, primeiro));
    for (const char *recusado : {"\"", "&", "<", ">", "|"})
        EXPECT_TRUE(CaractereRecusadoDigitado(QString::fromLatin1(recusado))) << recusado;
    for (const char16_t sinal : {u'\u00a2', u'\u00a7', u'\u00b0', u'\u00ba', u'\u00d7'})
        EXPECT_TRUE(CaractereRecusadoDigitado(QString(QChar(sinal))));
    for (const char *aceito : {"a", "7", "-", "", "\xc3\xa7"})
        EXPECT_FALSE(CaractereRecusadoDigitado(QString::fromUtf8(aceito))) << aceito;
    EXPECT_FALSE(CaractereRecusadoDigitado(QString(QChar(0x20ac)))); // above Latin-1
    EXPECT_FALSE(DicaCaracteresDescricao(QStringLiteral("ARROZ 5KG")));
    const auto dica = DicaCaracteresDescricao(QStringLiteral("ARROZ & FEIJAO"));
    ASSERT_TRUE(dica);
    EXPECT_EQ(dica->first, QStringLiteral("Verifique"));
    EXPECT_EQ(dica->second, QStringLiteral("Caracteres inválidos encontrados"));
}

TEST_F(ProductFormControlsTest, SerialCompositionColumnKeyRules)
{
    struct Caso
    {
        int tecla;
        const char *texto;
        std::optional<QString> passa;
    } casos[] = {
        {Qt::Key_A, "a", QStringLiteral("A")},     {Qt::Key_A, "A", QStringLiteral("A")},
        {Qt::Key_I, "i", QStringLiteral("I")},     {Qt::Key_I, "I", QStringLiteral("I")},
        {Qt::Key_Backspace, "\b", QStringLiteral("\b")}, {Qt::Key_Return, "\r", QStringLiteral("\r")},
        {Qt::Key_Enter, "\r", QStringLiteral("\r")}, {Qt::Key_V, "v", std::nullopt},
        {Qt::Key_N, "N", std::nullopt},            {Qt::Key_1, "1", std::nullopt},
        {Qt::Key_Space, " ", std::nullopt},        {Qt::Key_Tab, "\t", std::nullopt},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(TeclaColunaComposicaoSerial(caso.tecla, QString::fromLatin1(caso.texto)), caso.passa);
    }
}

TEST_F(ProductFormControlsTest, FormKeysOnTheControls)
{
    const auto c = gravado(QStringLiteral("FEIJAO"));
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 900);
    form.show();
    QApplication::setActiveWindow(&form);
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"));
    auto *obs = form.findChild<QPlainTextEdit *>(QStringLiteral("DBRichEditObservacao"));
    auto *infNfe = form.findChild<QPlainTextEdit *>(QStringLiteral("DBRichEditInfComplementar"));
    ASSERT_TRUE(descricao && obs && infNfe);

    // Typed refused characters are dropped from the description and the notes.
    descricao->setFocus();
    descricao->setText(QStringLiteral("FEIJAO"));
    descricao->end(false);
    QTest::keyClicks(descricao, QStringLiteral(" &<1"));
    EXPECT_EQ(descricao->text(), QStringLiteral("FEIJAO 1"));
    for (auto *texto : {obs, infNfe}) {
        SCOPED_TRACE(texto->objectName().toStdString());
        texto->setFocus();
        texto->setPlainText(QString());
        // Typed one by one as the keyboard sends them (the Latin-1 signs too).
        for (const QChar ch : QString::fromUtf8("a<b|c\"d&e>f\xc2\xb0g\xc3\x97h\xc2\xa7\xc3\xa7")) {
            QTest::sendKeyEvent(QTest::Press, texto, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, texto, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(texto->toPlainText(), QString::fromUtf8("abcdefgh\xc3\xa7"));
    }

    // Enter in the description moves to the next control; Down and Up too.
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), descricao);
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Down);
    EXPECT_NE(QApplication::focusWidget(), descricao);
    auto *preco = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditPreco"));
    preco->setFocus();
    QTest::keyClick(preco, Qt::Key_Up);
    EXPECT_NE(QApplication::focusWidget(), preco);

    // Enter in a search edit runs its search and stays.
    mostraPagina(form, QStringLiteral("Lotes"));
    form.abaLotes->EditBuscaLote->setFocus();
    form.abaLotes->EditBuscaLote->setText(QStringLiteral("L1"));
    hook->clear();
    QTest::keyClick(form.abaLotes->EditBuscaLote, Qt::Key_Return);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O lote \"L1\" não foi encontrado.")});
    EXPECT_EQ(QApplication::focusWidget(), form.abaLotes->EditBuscaLote)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");

    // The notes and the NF-e item text: one Enter inserts a line, a second one right after it moves on;
    // another key between the two keeps the second Enter in the text.
    mostraPagina(form, QStringLiteral("Cadastro"));
    for (auto *texto : {obs, infNfe}) {
        SCOPED_TRACE(texto->objectName().toStdString());
        texto->setPlainText(QStringLiteral("abc"));
        texto->setFocus();
        texto->moveCursor(QTextCursor::End);
        shared::PrimeiroEnterEmTexto = false;
        QTest::keyClick(texto, Qt::Key_Return);
        QTest::keyClick(texto, Qt::Key_X);
        QTest::keyClick(texto, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), texto);
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("abc\nx\n"));
        QTest::keyClick(texto, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), texto);
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("abc\nx\n"));
    }

    // Ctrl+Left with "Anterior" disabled does nothing; F1 is taken by the form.
    form.findChild<QPushButton *>(QStringLiteral("BitBtnAnterior"))->setEnabled(false);
    descricao->setFocus();
    QTest::keyClick(descricao, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ProductFormControlsTest, PastedDescriptionWithRefusedCharactersShowsTheTip)
{
    TFormCadEstoque form(conexao(), 0);
    form.resize(900, 900);
    form.show();
    QApplication::setActiveWindow(&form);
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"));
    descricao->setFocus();
    descricao->setText(QStringLiteral("ARROZ & FEIJAO")); // as pasted
    QTest::keyRelease(descricao, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Caracteres inválidos encontrados")))
        << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Verifique")));
    descricao->setText(QStringLiteral("ARROZ E FEIJAO"));
    QTest::keyRelease(descricao, Qt::Key_E);
    // The tip fades out.
    for (int i = 0; i < 50 && QToolTip::isVisible(); ++i)
        QTest::qWait(50);
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace
} // namespace tavil::test
