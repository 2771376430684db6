#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "backoffice/registrations/promotions/ui/promotions_forms.h"
#include "platform/dataset/dataset_error.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "promotions_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

class PromotionsFormsTest : public test::PromotionsTest
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication, and a process may have only one, so the first test creates
        // it and later ones reuse it. It is never deleted. Its arguments are static because
        // QApplication keeps referring to them for as long as it lives.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_promotions_forms";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PromotionsTest::SetUp();
    }

    // Saves a picture of the window, named after the form. Pending events are processed first so
    // that layout and painting are up to date when the window is grabbed.
    static void foto(QWidget *w, const QString &nome)
    {
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }

    // Inserts a promotion and one article whose name and barcode carry the promotion's number:
    // promotion 3 gets "Artigo 3" and 7893. A test can thus tell from the article grid which
    // promotion is selected.
    void promocao(int id, const QString &inicio, const QString &fim, int rejeitada)
    {
        exec(QStringLiteral(
                 "insert into TB_PROMOCOES (ID, QTD, TIPO, DET, LIMITE, INICIO, FIM, REJEITADA) values "
                 "(%1, 2, 'PRECIO_FIJO', 9.99, 0, '%2', '%3', %4)")
                 .arg(id)
                 .arg(inicio, fim)
                 .arg(rejeitada));
        exec(QStringLiteral(
                 "insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, PRODUTONOME, CODIGOBARRAS) values "
                 "(gen_id(GEN_TB_ITEM_PROMOCAO, 1), %1, 'Artigo %1', '789%1')")
                 .arg(id));
    }
};

TEST_F(PromotionsFormsTest, BrowseShowsTheStatesAndActsOnTheSelectedPromotion)
{
    // The periods are chosen around 10 June 2024: promotion 1 includes that day, 2 ended the day
    // before and 3 starts the day after.
    promocao(1, QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), 0);
    promocao(2, QStringLiteral("2024-05-01"), QStringLiteral("2024-06-09"), 0);
    promocao(3, QStringLiteral("2024-06-11"), QStringLiteral("2024-06-30"), 0);
    TFrmBrowsePromocoes f(conexao());
    f.show();
    // The reference day is passed in, so the states shown don't depend on the day the test runs.
    f.Carrega(QDate(2024, 6, 10));
    const QAbstractItemModel *m = f.DBGridPrincipal->model();
    // Reads the model at the moment of the call, so the same helper shows the new state after each
    // action.
    auto celula = [m](int r, int c) { return m->index(r, c).data().toString(); };
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(celula(0, 0), QStringLiteral("3")); // newest first
    EXPECT_EQ(celula(0, 8), QStringLiteral("AGUARDANDO"));
    EXPECT_EQ(celula(1, 8), QStringLiteral("VENCIDA"));
    EXPECT_EQ(celula(2, 8), QStringLiteral("ATIVA"));
    EXPECT_EQ(celula(2, 1), QStringLiteral("Preço fixo"));
    EXPECT_EQ(celula(2, 2),
              QStringLiteral("Levando 2 unidades de qualquer um dos itens PAGA um total de R$ 9,99"));
    // The state and description columns are worked out for display; filling them must not leave
    // pending changes in the dataset.
    EXPECT_EQ(f.CDSCADASTRO.changeCount(), 0);
    EXPECT_FALSE(f.ImageButtonAlterar->isVisible());
    // The article grid follows the selected row, which after loading is the first one, promotion
    // 3.
    ASSERT_EQ(f.DBGridItens->rowCount(), 1);
    EXPECT_EQ(f.DBGridItens->item(0, 1)->text(), QStringLiteral("Artigo 3"));
    foto(&f, QStringLiteral("TFrmBrowsePromocoes"));

    // Not deleted, rejected: the selected promotion (3) and no other.
    hook->answers = {platform::AnswerNo, platform::AnswerYes};
    f.ImageButtonExcluirClick();
    EXPECT_EQ(valor(QStringLiteral("select list(ID) from TB_PROMOCOES where REJEITADA = 1")),
              QStringLiteral("3"));
    EXPECT_EQ(celula(0, 8), QStringLiteral("REJEITADA"));
    // Rejected rows struck out in black, active ones in black, expired ones as the base draws them.
    auto desenho = [&f](int recNo) {
        platform::ui::GridCell c;
        c.recNo = recNo;
        f.DBGridPrincipalDrawColumnCell(c);
        return c;
    };
    // Record numbers start at 1 and follow the grid: 1 is promotion 3 (rejected), 2 is promotion 2
    // (expired), 3 is promotion 1 (active). An invalid colour means the handler chose none.
    EXPECT_TRUE(desenho(1).strikeOut);
    EXPECT_EQ(desenho(1).fontColor, QColor(Qt::black));
    EXPECT_FALSE(desenho(2).strikeOut);
    EXPECT_FALSE(desenho(2).fontColor.isValid());
    EXPECT_FALSE(desenho(3).strikeOut);
    EXPECT_EQ(desenho(3).fontColor, QColor(Qt::black));
    // Deleted with its articles; the next row is left alone.
    f.DBGridPrincipal->setCurrentIndex(m->index(2, 0));
    // An assertion that stops the test, because the next click deletes whatever is selected.
    ASSERT_EQ(f.PromocaoAtual(), 1);
    EXPECT_EQ(f.DBGridItens->item(0, 1)->text(), QStringLiteral("Artigo 1"));
    // Yes to the first question deletes at once, and the second question is not asked.
    hook->answers = {platform::AnswerYes};
    f.ImageButtonExcluirClick();
    EXPECT_EQ(valor(QStringLiteral("select list(ID) from (select ID from TB_PROMOCOES order by ID)")),
              QStringLiteral("2,3"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PROMOCOES_ITENS where IDPROMOCAO = 1")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select REJEITADA from TB_PROMOCOES where ID = 2")), QStringLiteral("0"));
    // Two questions for the rejection and one for the deletion make 3; neither action showed a
    // further message.
    EXPECT_EQ(hook->entries().size(), 3u);
}

TEST_F(PromotionsFormsTest, ImportFormFetchesAndStores)
{
    servico.setPromocoes(
        R"({"total": 1, "results": [{"id": 55, "tipo": "PRECIO_FIJO", "limitePromocionesPorTicket": 1,
        "vigenciaDesde": "2024-03-01", "vigenciaHasta": "2024-03-31",
        "detalles": {"precio": 9.99, "condiciones": {"items": [{"cantidad": 2, "articulos": [
            {"nombre": "Refrigerante 2L", "codigoBarras": "7891000100103"}]}]}, "beneficios": null}}]})");
    TfrmCadastroPromocoes f(conexao());
    f.opcoesHttp.caBundle = servico.caBundle();
    f.show();
    QApplication::processEvents();
    f.btngravarClick(); // before a fetch: nothing to store
    EXPECT_EQ(hook->texts().value(0), QStringLiteral("Busque as promoções no ScannTech antes de gravar."));
    f.edtURL->setText(servico.baseUrl());
    f.edtUsuario->setText(QStringLiteral("loja"));
    f.edtSenha->setText(QStringLiteral("s3nh@"));
    f.edtEmpresa->setText(QStringLiteral("77"));
    f.edtLoja->setText(QStringLiteral("5"));
    f.edtCaixa->setText(QStringLiteral("2"));
    // Fetches with the values typed above and fills the two grids; nothing is needed from the
    // database for this step.
    f.Button1Click();
    ASSERT_EQ(f.gridCabecalho->rowCount(), 1);
    EXPECT_EQ(f.gridCabecalho->item(0, 1)->text(), QStringLiteral("PREÇO FIXO"));
    EXPECT_EQ(f.gridCabecalho->item(0, 2)->text(),
              QStringLiteral(" Levando 2 unidades de qualquer um dos itens PAGA um total de R$ 9,99"));
    EXPECT_EQ(f.gridItens->rowCount(), 1);
    foto(&f, QStringLiteral("TfrmCadastroPromocoes"));
    f.btngravarClick();
    // Read directly as a field, the amount comes without trailing zeros. The fetch tests see
    // 9.9900 because there the database itself turns it into text.
    EXPECT_EQ(valor(QStringLiteral("select DET from TB_PROMOCOES where ID = 55")), QStringLiteral("9.99"));
    // The company number typed into the form is kept as a parameter as well, in addition to the
    // promotions.
    EXPECT_EQ(
        valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'SCANNTECH_EMPRESA'")),
        QStringLiteral("77"));
}

TEST_F(PromotionsFormsTest, ImportFormShowsTheAuthenticationError)
{
    TfrmCadastroPromocoes f(conexao());
    f.opcoesHttp.caBundle = servico.caBundle();
    f.show();
    f.edtURL->setText(servico.baseUrl());
    f.edtUsuario->setText(QStringLiteral("loja"));
    f.edtSenha->setText(QStringLiteral("errada"));
    f.edtEmpresa->setText(QStringLiteral("77"));
    f.edtLoja->setText(QStringLiteral("5"));
    f.Button1Click();
    // The form catches the client's exception and shows its text as a message, so the click
    // returns normally and the grid stays empty.
    EXPECT_TRUE(hook->texts().value(0).startsWith(QStringLiteral("Erro de autenticação.")));
    EXPECT_EQ(f.gridCabecalho->rowCount(), 0);
}

TEST_F(PromotionsFormsTest, Reports)
{
    // Both report forms run through the same steps. They are held by a pointer to the sales form,
    // which the barcode form extends, and differ here in whether the barcode field is visible.
    for (bool barras : {false, true}) {
        std::unique_ptr<TfrmRelPromoScanntechVendas> f =
            barras ? std::make_unique<TfrmRelPromoScanntechBarras>(nullptr, &conexao())
                   : std::make_unique<TfrmRelPromoScanntechVendas>(nullptr, &conexao());
        f->show();
        EXPECT_EQ(f->dtpInicial->date(), QDate::currentDate());
        EXPECT_EQ(f->edtCodigoBarras->isVisible(), barras);
        foto(f.get(), barras ? QStringLiteral("TfrmRelPromoScanntechBarras")
                             : QStringLiteral("TfrmRelPromoScanntechVendas"));
        // Cleared so that the comparison below sees this form's message and nothing earlier.
        hook->clear();
        // An empty period shows the message first and then raises Abort, which keeps a caller from
        // going on to print an empty report.
        EXPECT_THROW(f->CarregaConsultas(), platform::dataset::Abort);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Sem informações para o período selecionado!")});
    }
}

// Three items sold under a promotion: the report's rows alternate white and light grey.
TEST_F(PromotionsFormsTest, ReportRowsAlternateWhiteAndGrey)
{
    // The sold items refer to this promotion by its number, 7, in CODPROMOSCANNTECH. The other
    // inserts supply the product with its barcode and the invoiced sale, each row before those
    // that refer to it.
    promocao(7, QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), 0);
    exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'REFRIGERANTE')"));
    exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (1, 1)"));
    exec(QStringLiteral(
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA) values (1, '7891000100103')"));
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, STATUS, DT_EMISSAO) values (1, 501, "
                        "'F', '2024-06-05')"));
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (1, 1, '100')"));
    // Three rows are the fewest that show an alternation: the second must differ from the first
    // and the third must match it again.
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral(
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
                 "VLR_DESC, VLR_TOTAL, CODPROMOSCANNTECH) values (%1, 1, 1, 2, 5.5, 1.01, 11, 7)")
                 .arg(i));
    TfrmRelPromoScanntechVendas f(nullptr, &conexao());
    f.show();
    // The period has to include the sale's date, 5 June, or loading would end in the message about
    // missing data.
    f.dtpInicial->setDate(QDate(2024, 6, 1));
    f.dtpFinal->setDate(QDate(2024, 6, 30));
    f.CarregaConsultas();
    ASSERT_EQ(f.Linhas().size(), 3u);
    // Bands exist only after the report is prepared, so this must succeed before the pages are
    // read.
    ASSERT_TRUE(f.frxReportPrincipal->prepare());
    std::vector<QColor> cores;
    // Collects the fill colour of each printed sales row across the pages and skips bands with
    // other names, such as any headings.
    for (const auto &pagina : f.frxReportPrincipal->prepared().pages)
        for (const auto &banda : pagina.bands)
            if (banda.name == QLatin1String("MDVendas"))
                cores.push_back(banda.fill);
    ASSERT_EQ(cores.size(), 3u);
    // Together with the check on the two permitted colours, this requires one white and one grey
    // in turn, without fixing which comes first.
    EXPECT_NE(cores[0], cores[1]);
    EXPECT_EQ(cores[0], cores[2]);
    for (const QColor &c : cores)
        EXPECT_TRUE(c == QColor(Qt::white) || c == QColor(0xF2, 0xF2, 0xF2)) << c.name().toStdString();
}

} // namespace
