// The import window offscreen over a supplier's document read by the import model: colours, buttons, the
// grid's keys, the saved choices and layout, and the item actions through the window and its dialogs.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "acoes_xml_fixture.h"
#include "backoffice/documents/purchase/imports/ui/form_mde_nfe_disponiveis.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml.h"
#include "backoffice/documents/purchase/imports/ui/form_visualiza_xml_item.h"
#include "backoffice/documents/purchase/imports/ui/tabela_itens_xml.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "platform/core/program_folder.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::testes::importacao;

namespace {

// Each test gets a fresh temporary folder holding the supplier's document, and opens its own
// windows through `Abre`. Dialogs and messages are answered by callbacks and the recording hook,
// so nothing waits for a user.
class FormVisualizaXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Created once and never deleted; the static argc and argv must live as long as the
        // application, which keeps using them.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_purchase_imports_ui";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaCadastros();
        ASSERT_TRUE(pasta.isValid());
        iniAnterior = shared::ArquivoIniLocal;
        shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
        // The saved column layout is filed under the logged employee, and the layout test looks
        // its rows up by this 7.
        shared::CodigoFuncionarioLogado = 7;
        shared::ConexaoPrincipal = &conexao();
        hook = test::RecordingMessageHook::install();
        // Tests may overwrite the file at this path before calling `Abre`, which is how the header
        // and services tests supply their own documents.
        caminho = GravaDocumentoAcoes(pasta);
    }
    void TearDown() override
    {
        // These are process-wide globals; leaving them set would hand the next test a path in a
        // deleted folder and a stale employee.
        shared::ArquivoIniLocal = iniAnterior;
        shared::CodigoFuncionarioLogado = 0;
        shared::ConexaoPrincipal = nullptr;
    }

    // A window showing the document.
    std::unique_ptr<TFNFCompraVisualizaXML> Abre(bool carrega = true)
    {
        // The document is loaded directly into the window's model, bypassing the import buttons.
        // With `carrega` false the window stays as it first opens, for tests that drive those
        // buttons themselves.
        auto j = std::make_unique<TFNFCompraVisualizaXML>(conexao());
        j->show();
        QApplication::processEvents();
        if (carrega) {
            EXPECT_EQ(CarregaDocumentoAcoes(caminho, j->modelo()), TResultadoCargaXml::Carregado);
            // The loader is given only the model, so the window has to be told to show what it now
            // holds.
            j->MostraDocumento();
        }
        // Cleared last, so a test sees only the messages its own actions cause.
        hook->clear();
        return j;
    }
    static void Foto(QWidget &w, const QString &nome)
    {
        // Pending layout and paint events are handled before the grab. The picture is not compared
        // with anything; the only check is that it could be saved.
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome)));
    }
    static QModelIndex Celula(TFNFCompraVisualizaXML &j, int linha, const char *campo)
    {
        // Columns are found by field name, so the tests keep working when columns are added or
        // reordered. The result is a model index and ignores how the header has been dragged.
        return j.dbGridProdutos->model()->index(linha,
                                                TTabelaItensXml::ColunaDoCampo(QString::fromLatin1(campo)));
    }
    QString Textos() const
    {
        QStringList l;
        for (const auto &e : hook->entries())
            l << e.text;
        return l.join(u'\n');
    }

    QTemporaryDir pasta;
    QString caminho, iniAnterior;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(FormVisualizaXml, BeforeALoadEveryItemButtonIsOff)
{
    auto j = Abre(false);
    EXPECT_EQ(j->windowTitle(), u"Visualização da NF-e a ser importada");
    // The window has to fit a 1366 by 768 screen even with no data to show.
    EXPECT_LE(j->width(), 1366);
    EXPECT_LE(j->height(), 768);
    for (auto *b : {j->BitBtnProdutoLocalizar, j->BitBtnDesvincular, j->btnCadastrar, j->btnEditar,
                    j->btnParametrizar, j->btnGrade, j->btnCadUnMedida, j->btnEditarForn, j->btnImportar})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    // The four ways in are open; "Importar" waits for a document.
    for (auto *b : {j->btnImportarXML, j->btnImportarSite, j->btnImportarMDe, j->btnImportacaoRapida})
        EXPECT_TRUE(b->isEnabled()) << qPrintable(b->objectName());
    EXPECT_TRUE(j->chkControlarLoteVenda->isChecked()); // XML_LOTE_CONTROLA_VENDA empty
    Foto(*j, QStringLiteral("TFNFCompraVisualizaXML_vazia"));
}

TEST_F(FormVisualizaXml, RowsColouredBySituationAndButtonsByRow)
{
    auto j = Abre();
    auto *m = j->dbGridProdutos->model();
    // Fatal, because the cells of rows 0 to 2 are addressed directly below.
    ASSERT_EQ(m->rowCount(), 3);
    // The three rows cover the three situations: row 0 is a suggestion still to be checked (2,
    // orange), row 1 was not located (1, red) and row 2 is confirmed (3, dark green).
    EXPECT_EQ(m->data(Celula(*j, 0, "DESCRICAO_FORNECEDOR"), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 128, 0));
    EXPECT_EQ(m->data(Celula(*j, 1, "DESCRICAO_FORNECEDOR"), Qt::ForegroundRole).value<QColor>(),
              QColor(238, 17, 72));
    EXPECT_EQ(m->data(Celula(*j, 2, "DESCRICAO_FORNECEDOR"), Qt::ForegroundRole).value<QColor>(),
              QColor(0, 64, 0));
    EXPECT_TRUE(m->data(Celula(*j, 0, "QTD_ITEM"), Qt::FontRole).value<QFont>().bold());
    // The displayed unit is composed text: the unit's description, its code and its number.
    EXPECT_EQ(m->data(Celula(*j, 1, "UN_CONV")).toString(), u"CAIXA CX 12");
    EXPECT_EQ(j->EditNumero->text(), u"123");
    EXPECT_EQ(j->EditCnpj->text(), u"11.222.333/0001-81");
    EXPECT_EQ(j->PanelLocalizar->text(), u"Localizar: 1");
    EXPECT_EQ(j->PanelConferido->text(), u"Conferido: 1");

    EXPECT_EQ(j->linhaAtual(), 0);
    EXPECT_TRUE(j->btnGrade->isEnabled());
    EXPECT_TRUE(j->btnParametrizar->isEnabled());
    // Each counter panel doubles as a jump to a row in its situation, and the buttons follow the
    // new row. Localizar goes to row 1, where there is no link to undo but a product can be
    // registered; Conferido goes to row 2, where the reverse holds.
    j->PanelLocalizar->click();
    EXPECT_EQ(j->linhaAtual(), 1);
    EXPECT_FALSE(j->BitBtnDesvincular->isEnabled());
    EXPECT_TRUE(j->btnCadastrar->isEnabled());
    j->PanelConferido->click();
    EXPECT_EQ(j->linhaAtual(), 2);
    EXPECT_FALSE(j->btnParametrizar->isEnabled());
    EXPECT_FALSE(j->btnCadastrar->isEnabled());
    EXPECT_TRUE(j->BitBtnDesvincular->isEnabled());
    j->PanelConferir->click();
    EXPECT_EQ(j->linhaAtual(), 0);
    Foto(*j, QStringLiteral("TFNFCompraVisualizaXML"));
}

TEST_F(FormVisualizaXml, TheHeaderShowsEveryFigureTheDocumentHolds)
{
    // The actions' document with the header figures a supplier's invoice carries besides its items.
    auto nfe = DocumentoAcoes();
    // A reference, so the figures land in the document itself and not in a copy.
    auto &tot = nfe->Total.ICMSTot;
    tot.vFrete = 3;
    tot.vSeg = 2;
    tot.vOutro = platform::Currency::fromDouble(1.5);
    tot.vDesc = 4;
    tot.vFCPST = platform::Currency::fromDouble(0.28);
    nfe->Total.ISSQNtot.vServ = 10;
    nfe->Total.ISSQNtot.vBC = 10;
    // The NF-e layout requires this date in the services totals group, so it is filled along with
    // the values.
    nfe->Total.ISSQNtot.dCompet = platform::TDateTime::fromDate(QDate(2024, 5, 10));
    nfe->Transp.modFrete = fiscal::TfscModalidadeFrete::mfContaDestinatario;
    nfe->Transp.Transporta.CNPJCPF = QStringLiteral("44555666000181");
    nfe->Transp.Transporta.xNome = QStringLiteral("TRANSPORTES RAPIDOS");
    nfe->Transp.Transporta.xEnder = QStringLiteral("RUA DAS CARGAS 10");
    nfe->Transp.Transporta.xMun = QStringLiteral("CAMPINAS");
    nfe->Transp.Transporta.UF = QStringLiteral("SP");
    fiscal::TNFeW w(*nfe);
    ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
    // Replaces the file written by SetUp, so `Abre` loads this richer document by the usual path.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(w.Gerador.ArquivoFormatoXML.toUtf8());
    // The file object lives on to the end of the test, so it is closed by hand; otherwise buffered
    // text might not be on disk when the loader reads it.
    f.close();

    auto j = Abre();
    // The total stays 235.00 although freight, insurance, other costs and discount were added,
    // because the window shows the document's own vNF and does not recalculate it. The carrier's
    // CNPJ gets its punctuation, while the postal code is shown as bare digits.
    const std::pair<const char *, const char *> esperados[] = {
        {"EditEndereco", "AVENIDA PAULISTA"},
        {"EditNumeroEnd", "1000"},
        {"EditBairroEnd", "BELA VISTA"},
        {"EditCepEnd", "01310100"},
        {"EditTransportadora", "TRANSPORTES RAPIDOS"},
        {"EditCNPJTransp", "44.555.666/0001-81"},
        {"EditTranspEndereco", "RUA DAS CARGAS 10"},
        {"MaskEditTotalNF", "235.00"},
        {"maskEditTotalProd", "230.00"},
        {"MaskEditTotalServ", "10.00"},
        {"EditFrete", "3.00"},
        {"EditSeguro", "2.00"},
        {"EditOutras", "1.50"},
        {"EditDesconto", "4.00"},
        {"Editcpst", "0.28"},
    };
    for (const auto &[nome, texto] : esperados) {
        auto *e = j->findChild<QLineEdit *>(QString::fromLatin1(nome));
        // Widgets are looked up by object name, so a renamed one stops the test here with its name
        // instead of crashing on a null pointer.
        ASSERT_NE(e, nullptr) << nome;
        // Asks whether the field would show once its window is shown, which also catches a field
        // hidden through one of its containers.
        EXPECT_TRUE(e->isVisibleTo(j.get())) << nome;
        EXPECT_TRUE(e->isReadOnly()) << nome;
        EXPECT_EQ(e->text(), QString::fromUtf8(texto)) << nome;
    }
    EXPECT_LE(j->width(), 1366);
    EXPECT_LE(j->height(), 768);
    Foto(*j, QStringLiteral("TFNFCompraVisualizaXML_cabecalho"));
}

TEST_F(FormVisualizaXml, TheServicesTotalFollowsTheServicesGroupEvenWhenItIsZero)
{
    // A first document with services, then one whose services group holds a zero services value: the
    // window shows that zero, not the first document's figure.
    auto grava = [this](const platform::Currency &vServ, const platform::Currency &vBC) {
        auto nfe = DocumentoAcoes();
        nfe->Total.ISSQNtot.vServ = vServ;
        nfe->Total.ISSQNtot.vBC = vBC;
        nfe->Total.ISSQNtot.dCompet = platform::TDateTime::fromDate(QDate(2024, 5, 10));
        fiscal::TNFeW w(*nfe);
        // Inside this lambda a fatal assertion leaves only the lambda, not the test around it.
        ASSERT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
        // The point of the test is a group that is present with a zero in it. Were the writer to
        // drop the group, the second document would prove something else.
        ASSERT_EQ(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<ISSQNtot>")), true);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(w.Gerador.ArquivoFormatoXML.toUtf8());
    };
    grava(10, 10);
    auto j = Abre();
    auto *servicos = j->findChild<QLineEdit *>(QStringLiteral("MaskEditTotalServ"));
    ASSERT_NE(servicos, nullptr);
    EXPECT_EQ(servicos->text(), QStringLiteral("10.00"));

    // vServ is zero while vBC is 5, so the group still has a figure in it.
    grava(platform::Currency(), 5);
    // The same window and model are used again on purpose: only then could the first document's
    // 10.00 be left behind in the field.
    ASSERT_EQ(CarregaDocumentoAcoes(caminho, j->modelo()), TResultadoCargaXml::Carregado);
    j->MostraDocumento();
    EXPECT_EQ(servicos->text(), QStringLiteral("0.00"));
}

TEST_F(FormVisualizaXml, GridKeysF2OnlyOnANotLocatedRowAndNoRowAdded)
{
    auto j = Abre();
    auto *grade = j->dbGridProdutos;
    grade->setFocus();
    j->setLinhaAtual(0);
    // Row 0 already has a suggested product, so its description is not open to editing and F2 must
    // create no editor.
    QTest::keyClick(grade, Qt::Key_F2);
    EXPECT_EQ(grade->findChild<QLineEdit *>(QStringLiteral("EditorDescricao")), nullptr);

    j->setLinhaAtual(1);
    QTest::keyClick(grade, Qt::Key_F2);
    auto *editor = grade->findChild<QLineEdit *>(QStringLiteral("EditorDescricao"));
    ASSERT_NE(editor, nullptr);
    // Puts the cursor at the end without selecting, so the typed text is appended instead of
    // replacing the description.
    editor->end(false);
    // Of the five characters typed, & and < are dropped as they arrive, leaving a space, A and B
    // after the existing text.
    QTest::keyClicks(editor, QStringLiteral(" A&<B"));
    EXPECT_EQ(editor->text(), u"CERVEJA LATA CAIXA AB");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // An editor closed by the view is destroyed through a deferred delete, which processEvents()
    // does not reliably run here. Sending it explicitly keeps the later search for EditorDescricao
    // from finding the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(j->modelo().CDSITEM[1].DESCRICAO_FORNECEDOR, u"CERVEJA LATA CAIXA AB");

    // Typing in a column that is not editable does nothing; Insert and moving past the last add nothing.
    grade->setCurrentIndex(Celula(*j, 2, "QTD_ITEM"));
    QTest::keyClicks(grade, QStringLiteral("9"));
    EXPECT_EQ(grade->findChild<QLineEdit *>(QStringLiteral("EditorDescricao")), nullptr);
    // The cursor is already on the last row, so Insert and two steps down would each be a chance
    // for the grid to append an empty row.
    QTest::keyClick(grade, Qt::Key_Insert);
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(j->modelo().CDSITEM.size(), 3);
    EXPECT_EQ(grade->model()->rowCount(), 3);
    EXPECT_FALSE(grade->model()->insertRows(3, 1, {}));

    // The look-up columns edit in place.
    EXPECT_TRUE(grade->model()->flags(Celula(*j, 0, "CST_PARAM_LOOKUP")) & Qt::ItemIsEditable);
    EXPECT_FALSE(grade->model()->flags(Celula(*j, 0, "DESCRICAO_ESTOQUE")) & Qt::ItemIsEditable);
    // The edit goes in through the look-up column but is stored in CST_PARAM_VALOR, the field
    // behind it.
    EXPECT_TRUE(grade->model()->setData(Celula(*j, 0, "CST_PARAM_LOOKUP"), QStringLiteral("060")));
    EXPECT_EQ(j->modelo().CDSITEM[0].CST_PARAM_VALOR, u"060");
}

TEST_F(FormVisualizaXml, TheDescriptionChoiceAndTheColumnLayoutSurviveClosing)
{
    {
        // The inner scope closes and destroys the first window, so the second can know the choices
        // only from what was saved.
        auto j = Abre();
        EXPECT_FALSE(j->chkDesconsiderarDescricao->isChecked());
        j->chkDesconsiderarDescricao->setChecked(true);
        auto *cabecalho = j->dbGridProdutos->horizontalHeader();
        const int coluna = TTabelaItensXml::ColunaDoCampo(QStringLiteral("CEAN"));
        // moveSection() takes visual positions, whereas resizeSection() and setSectionHidden()
        // take the logical column, hence the conversion in this call alone.
        cabecalho->moveSection(cabecalho->visualIndex(coluna), 0);
        cabecalho->resizeSection(coluna, 150);
        cabecalho->setSectionHidden(TTabelaItensXml::ColunaDoCampo(QStringLiteral("EDITADO")), true);
        j->close();
    }
    // VALOR holds the column's position: CEAN, dragged to the front, is stored as 0, and the
    // hidden EDITADO as -1.
    EXPECT_EQ(conta(QStringLiteral("select VALOR from TB_FUNC_MOD_COLUNA_SIS where ID_FUNCIONARIO = 7 and "
                                   "ID_MODULO = 53 and CAMPO = 'CEAN'")),
              0);
    EXPECT_EQ(le(QStringLiteral("select VALOR from TB_FUNC_MOD_COLUNA_SIS where ID_FUNCIONARIO = 7 and "
                                "ID_MODULO = 53 and CAMPO = 'EDITADO'")),
              u"-1");
    // A new window has to restore all four choices by itself: the tick, the position, the width of
    // 150 and the hidden column.
    auto j = Abre();
    EXPECT_TRUE(j->chkDesconsiderarDescricao->isChecked());
    auto *cabecalho = j->dbGridProdutos->horizontalHeader();
    const int coluna = TTabelaItensXml::ColunaDoCampo(QStringLiteral("CEAN"));
    EXPECT_EQ(cabecalho->visualIndex(coluna), 0);
    EXPECT_EQ(cabecalho->sectionSize(coluna), 150);
    EXPECT_TRUE(cabecalho->isSectionHidden(TTabelaItensXml::ColunaDoCampo(QStringLiteral("EDITADO"))));
}

TEST_F(FormVisualizaXml, LocatingThroughTheProductSearch)
{
    auto j = Abre();
    j->setLinhaAtual(1);
    // `executaDialogo` takes the place of running a dialog modally. The test works the dialog
    // inside the callback and returns the result the window would have received.
    j->executaDialogo = [](QDialog &d) {
        auto *pesquisa = qobject_cast<TFormPesquisa *>(&d);
        EXPECT_NE(pesquisa, nullptr);
        // The lambda returns int, where a fatal assertion cannot be used, so a wrong dialog type
        // is reported by EXPECT and left with a return.
        if (!pesquisa)
            return int(QDialog::Rejected);
        // The search opens already filled with the supplier's description of the row.
        EXPECT_EQ(pesquisa->frame()->EditProduto->text(), u"CERVEJA LATA CAIXA");
        pesquisa->frame()->EditProduto->setText(QStringLiteral("ARROZ AGULHINHA"));
        pesquisa->show();
        pesquisa->frame()->EditProdutoKeyPress(Qt::Key_Return);
        Foto(*pesquisa, QStringLiteral("TFNFCompraVisualizaXML_pesquisa_produto"));
        return int(QDialog::Accepted);
    };
    // Emptied so that the single entry counted below can only come from this link, whose product
    // has an NCM different from the document's.
    j->modelo().cdsNCMAtualiza.clear();
    j->BitBtnProdutoLocalizarClick();
    const auto &b = j->modelo().CDSITEM[1];
    EXPECT_EQ(b.SITUACAO, 3);
    EXPECT_EQ(b.ID_IDENTIFICADOR, 40);
    EXPECT_EQ(b.UNI_MEDIDA, u"CX");
    EXPECT_EQ(j->modelo().cdsNCMAtualiza.size(), 1);
    EXPECT_EQ(j->dbGridProdutos->model()->data(Celula(*j, 1, "DESCRICAO_ESTOQUE")).toString(),
              u"ARROZ AGULHINHA 5KG");
    EXPECT_EQ(j->dbGridProdutos->model()->data(Celula(*j, 1, "QTD_ITEM"), Qt::ForegroundRole).value<QColor>(),
              QColor(0, 64, 0));

    // A cancelled search leaves the row; Enter on the grid runs "Localizar" and moves on.
    j->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    j->setLinhaAtual(0);
    j->dbGridProdutos->setFocus();
    // The search is cancelled, so row 0 keeps situation 2, yet the cursor still advances to row 1.
    QTest::keyClick(j->dbGridProdutos, Qt::Key_Return);
    EXPECT_EQ(j->modelo().CDSITEM[0].SITUACAO, 2);
    EXPECT_EQ(j->linhaAtual(), 1);

    // "Desvincular" gives back the load's unit and NCM; Yes removes the supplier's link.
    hook->answers = {platform::AnswerYes};
    j->setLinhaAtual(2);
    j->BitBtnDesvincular->click();
    EXPECT_EQ(j->modelo().CDSITEM[2].SITUACAO, 1);
    // Product 10 was linked to row 2; answering Yes deletes the stored link too, so the count
    // falls to zero.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_FORNECEDOR where ID_IDENTIFICADOR = 10")),
              0);
    EXPECT_FALSE(j->BitBtnDesvincular->isEnabled());
}

TEST_F(FormVisualizaXml, AProductOfOneGridLevelIsLinkedUnderTheDescriptionItIsSearchedBy)
{
    // A colour without a size, and a size without a colour.
    produto(50, 50, QStringLiteral("MEIA ESPORTIVA"), Ean13(QStringLiteral("789500000050")),
            QStringLiteral("61159900"), QStringLiteral("G"), 1, 0);
    // The last two arguments are the colour and the size, with 0 for none. Here only the size is
    // given; the product above has only the colour.
    produto(60, 60, QStringLiteral("LUVA TERMICA"), Ean13(QStringLiteral("789600000060")),
            QStringLiteral("61169900"), QStringLiteral("G"), 0, 2);
    // A colour is appended after " - " and a size after " / ", so a product with just one of them
    // shows only that part and no stray separator.
    const std::pair<const char *, const char *> casos[] = {
        {"MEIA ESPORTIVA", "MEIA ESPORTIVA - AZUL"},
        {"LUVA TERMICA", "LUVA TERMICA / M"},
    };
    for (const auto &[busca, esperado] : casos) {
        // A new window for each case, so row 1 starts unlocated again.
        auto j = Abre();
        j->setLinhaAtual(1);
        // The copy under the same name is needed because structured bindings cannot be captured
        // directly before C++20.
        j->executaDialogo = [busca = busca](QDialog &d) {
            auto *pesquisa = qobject_cast<TFormPesquisa *>(&d);
            EXPECT_NE(pesquisa, nullptr);
            if (!pesquisa)
                return int(QDialog::Rejected);
            pesquisa->frame()->EditProduto->setText(QString::fromLatin1(busca));
            pesquisa->show();
            pesquisa->frame()->EditProdutoKeyPress(Qt::Key_Return);
            return int(QDialog::Accepted);
        };
        j->BitBtnProdutoLocalizarClick();
        EXPECT_EQ(j->modelo().CDSITEM[1].SITUACAO, 3) << busca;
        EXPECT_EQ(j->modelo().CDSITEM[1].DESCRICAO_ESTOQUE, QString::fromLatin1(esperado)) << busca;
        EXPECT_EQ(j->dbGridProdutos->model()->data(Celula(*j, 1, "DESCRICAO_ESTOQUE")).toString(),
                  QString::fromLatin1(esperado))
            << busca;
    }
}

TEST_F(FormVisualizaXml, SplittingThroughTheDialog)
{
    auto j = Abre();
    j->setLinhaAtual(0);
    ASSERT_TRUE(j->btnGrade->isEnabled());
    // The dialog is opened twice through one callback: the first time it is cancelled, the second
    // time it is filled in.
    int aberturas = 0;
    j->executaDialogo = [&](QDialog &d) {
        auto *g = qobject_cast<TFNFCompraVisualizaXML_Item *>(&d);
        EXPECT_NE(g, nullptr);
        if (!g)
            return int(QDialog::Rejected);
        ++aberturas;
        EXPECT_EQ(g->windowTitle(), u"Importação de item - XML de Nota fiscal");
        EXPECT_EQ(g->cqtd_item(), platform::Currency(10));
        EXPECT_EQ(g->DBGridItens->rowCount(), 0); // every split starts empty
        if (aberturas == 1)
            return int(QDialog::Rejected);
        g->show();
        // Adds one line the way a user would: open the edit panel, choose colour and size by their
        // text, type the quantity and confirm.
        const auto entra = [&](const QString &cor, const QString &tamanho, const QString &qtd) {
            g->btnIncluir->click();
            EXPECT_TRUE(g->PanelEdicao->isVisible());
            g->DBLookupComboBoxCor->setCurrentIndex(g->DBLookupComboBoxCor->findText(cor));
            g->DBLookupComboBoxTamanho->setCurrentIndex(g->DBLookupComboBoxTamanho->findText(tamanho));
            g->EditQuantidade->setText(qtd);
            g->btnConfirma->click();
        };
        entra(QStringLiteral("AZUL"), QStringLiteral("P"), QStringLiteral("4"));
        entra(QStringLiteral("VERDE"), QStringLiteral("M"), QStringLiteral("5"));
        EXPECT_EQ(g->DBGridItens->rowCount(), 2);
        // 4 and 5 make 9 against the item's 10, so OK refuses and the dialog's result remains
        // Rejected.
        g->BitBtnOK->click();
        EXPECT_EQ(g->result(), int(QDialog::Rejected)); // 9 of 10
        // The second line, VERDE / M, is raised from 5 to 6, which brings the sum to 10 and lets
        // OK through.
        g->DBGridItens->setCurrentCell(1, 0);
        g->btnAlterar->click();
        g->EditQuantidade->setText(QStringLiteral("6"));
        Foto(*g, QStringLiteral("TFNFCompraVisualizaXML_Item"));
        g->BitBtnOK->click();
        return g->result();
    };
    j->btnGradeClick(); // cancelled: the item stays
    EXPECT_EQ(j->modelo().CDSITEM.size(), 3);
    EXPECT_EQ(j->modelo().CDSITEM[0].GRADE_SERIE, u"G");

    j->btnGradeClick();
    // Only the refused OK left a message; the cancelled opening and the accepted split were
    // silent.
    EXPECT_EQ(Textos(), u"Quantidade difere do total de itens de grade informado para o item. ");
    const auto &itens = j->modelo().CDSITEM;
    // The split item gives way to its two parts: 3 - 1 + 2 = 4. Fatal because the parts are
    // indexed below.
    ASSERT_EQ(itens.size(), 4);
    EXPECT_EQ(itens[0].DESCRICAO_ESTOQUE, u"CAMISETA POLO - AZUL / P");
    EXPECT_EQ(itens[1].DESCRICAO_ESTOQUE, u"CAMISETA POLO - VERDE / M");
    EXPECT_GE(itens[1].ID_IDENTIFICADOR, 1000); // created
    // The item's value is shared by quantity: of 100 for 10 units, 4 units take 40 and 6 take 60.
    EXPECT_EQ(itens[0].VLR_TOTAL, platform::Currency(40));
    EXPECT_EQ(itens[1].VLR_TOTAL, platform::Currency(60));
    // Each part also remembers the quantity of the whole item, 10, beside its own 6.
    EXPECT_EQ(itens[1].QTD_TOTAL_GRADE, platform::Currency(10));
    EXPECT_EQ(j->dbGridProdutos->model()->rowCount(), 4);
    EXPECT_FALSE(j->btnGrade->isEnabled()); // "X" after the split
}

TEST_F(FormVisualizaXml, ParametrisingRegisteringAndEditing)
{
    auto j = Abre();
    bool cadastrou = false;
    // The window is given a pointer to this flag and sets it once a product has been registered
    // from the document.
    j->FCadProdImpXML = &cadastrou;
    j->setLinhaAtual(0);
    hook->answers = {platform::AnswerYes};
    j->btnParametrizar->click();
    // Exactly one question is expected, and its Yes stores the supplier's code C-01 on the item.
    // With the code in place there is nothing left to parametrise, so the button goes off.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].caption, u"Cadastro do código do fornecedor no produto");
    EXPECT_EQ(j->modelo().CDSITEM[0].COD_NO_FORNECEDOR, u"C-01");
    EXPECT_FALSE(j->btnParametrizar->isEnabled());

    j->setLinhaAtual(1);
    hook->clear();
    // Registering creates the product and links the row at once, which is why the situation goes
    // straight to 3 and the button turns off.
    j->btnCadastrar->click();
    EXPECT_EQ(j->modelo().CDSITEM[1].SITUACAO, 3) << qPrintable(Textos());
    EXPECT_TRUE(cadastrou);
    EXPECT_FALSE(j->btnCadastrar->isEnabled());

    // "Editar Prod" opens the product with its description locked and no walking.
    j->executaDialogo = [](QDialog &d) {
        auto *f = qobject_cast<TFormCadEstoque *>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return int(QDialog::Rejected);
        // Identifies the product opened as the one linked to row 2.
        EXPECT_EQ(f->cadastro().estoque.idEstoque, 10);
        EXPECT_FALSE(f->findChild<QLineEdit *>(QStringLiteral("KvDBEditDescricao"))->isEnabled());
        EXPECT_FALSE(f->findChild<QPushButton *>(QStringLiteral("BitBtnAnterior"))->isVisibleTo(f));
        EXPECT_TRUE(f->findChild<QLineEdit *>(QStringLiteral("KvDBEditCodBarras"))->isEnabled()); // SEM GTIN
        return int(QDialog::Rejected);
    };
    j->setLinhaAtual(2);
    j->btnEditar->click();
    // The form was left without accepting, so the row must not be marked as edited.
    EXPECT_TRUE(j->modelo().CDSITEM[2].EDITADO.isEmpty());
}

TEST_F(FormVisualizaXml, EditingTheSupplierOpensItsFormWithTheCnpjLocked)
{
    // A plain dialog with one field takes the place of the supplier form. The window finds the
    // form by its registered name and the field by its object name, so both have to match these
    // strings.
    shared::RegistraFormulario(QStringLiteral("TFormCadFornecedores"), [](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        (new QLineEdit(d))->setObjectName(QStringLiteral("KvDBEditCNPJ"));
        return d;
    });
    auto j = Abre();
    EXPECT_EQ(j->modelo().IdFornecedorXML, u"1");
    j->setLinhaAtual(0);
    ASSERT_TRUE(j->btnEditarForn->isEnabled());
    // Both start at the opposite of what is expected, so the test also fails if the dialog never
    // opens.
    int tag = 0;
    bool cnpjLivre = true;
    j->executaDialogo = [&](QDialog &d) {
        // The supplier's identifier travels to the form in the Tag property; it is the same 1 the
        // model found for the document's supplier.
        tag = d.property("Tag").toInt();
        cnpjLivre = d.findChild<QLineEdit *>(QStringLiteral("KvDBEditCNPJ"))->isEnabled();
        return int(QDialog::Accepted);
    };
    j->btnEditarForn->click();
    // The registry is shared by the whole process, so the entry is overwritten with an empty
    // factory before the checks.
    shared::RegistraFormulario(QStringLiteral("TFormCadFornecedores"), {});
    EXPECT_EQ(tag, 1);
    EXPECT_FALSE(cnpjLivre);
}

TEST_F(FormVisualizaXml, AUnitTheUnitFormReportsBecomesTheRowsUnit)
{
    auto j = Abre();
    j->setLinhaAtual(2);
    ASSERT_TRUE(j->btnCadUnMedida->isEnabled());
    j->executaDialogo = [](QDialog &d) {
        auto *f = qobject_cast<TFormCadUni_Medidas *>(&d);
        EXPECT_NE(f, nullptr);
        // The form reports the new unit through this member, and the window reads it after the
        // dialog returns.
        if (f)
            f->snovaunidade = QStringLiteral("PC");
        return int(QDialog::Accepted);
    };
    j->btnCadUnMedida->click();
    EXPECT_EQ(j->modelo().CDSITEM[2].UNI_MEDIDA, u"PC");
    // The displayed text is rebuilt from the new unit: description, code and a number of 1.
    EXPECT_EQ(j->dbGridProdutos->model()->data(Celula(*j, 2, "UN_CONV")).toString(), u"PECA PC 1");
    // A unit that is not registered changes nothing.
    j->executaDialogo = [](QDialog &d) {
        if (auto *f = qobject_cast<TFormCadUni_Medidas *>(&d))
            f->snovaunidade = QStringLiteral("ZZ");
        // The dialog is accepted, so only the failed look-up of ZZ can be what keeps PC on the
        // row.
        return int(QDialog::Accepted);
    };
    j->btnCadUnMedida->click();
    EXPECT_EQ(j->modelo().CDSITEM[2].UNI_MEDIDA, u"PC");
}

// The four ways in: a chosen file, the portal, the manifest store's list and the key whose file is kept.
TEST_F(FormVisualizaXml, WaysInLoadTheDocument)
{
    // The document's key, read once by the loader.
    TModeloXmlCompra lido;
    ASSERT_EQ(CarregaDocumentoAcoes(caminho, lido), TResultadoCargaXml::Carregado);
    // The field holds the key in spaced groups; files and tables use the bare 44 digits.
    const QString chave = QString(lido.Tela.EditChave).remove(QLatin1Char(' '));
    ASSERT_EQ(chave.size(), 44);
    // The kept documents are looked for below the program folder, so that folder is moved into the
    // temporary one for this test.
    platform::setProgramFolder(pasta.path());
    const QString distribuicao = pasta.filePath(QStringLiteral("XML/Distribuicao"));
    QDir().mkpath(distribuicao);
    // The file is named after the key, which is all that the manifest list and the quick import
    // have to find it by.
    ASSERT_TRUE(QFile::copy(caminho, distribuicao + QLatin1Char('/') + chave + QStringLiteral(".xml")));
    // The table is emptied so that the list offers exactly one note, as the callback below checks
    // before importing.
    executa(QStringLiteral("delete from TB_NFE_MDE"));
    executa(QStringLiteral("insert into TB_NFE_MDE (ID_MDE, ID_NFE, NOME) values (0, '") + chave +
            QStringLiteral("', 'Fornecedor')"));

    const auto opcoes = [](TFNFCompraVisualizaXML &j) {
        j.opcoesCarga.pastaSchemas =
            QDir(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absolutePath();
        j.opcoesCarga.verificaFornecedor = [](TModeloXmlCompra &m) { VerificaFornecedor(conexao(), m); };
    };
    // Each entry sets only the callback its own button needs. Capturing by reference is fine here
    // since the closures run within this test.
    const std::vector<std::pair<const char *, std::function<void(TFNFCompraVisualizaXML &)>>> caminhos = {
        {"Importar via XML",
         [&](TFNFCompraVisualizaXML &j) {
             j.escolheArquivoXml = [&] { return caminho; };
             j.btnImportarXML->click();
         }},
        {"Importar via MDe",
         [&](TFNFCompraVisualizaXML &j) {
             j.executaDialogo = [&](QDialog &d) {
                 auto *lista = qobject_cast<TfmMDeNFeDisponiveis *>(&d);
                 EXPECT_NE(lista, nullptr);
                 if (!lista || lista->notas().size() != 1)
                     return int(QDialog::Rejected);
                 lista->btnImportar->click();
                 return lista->result();
             };
             j.btnImportarMDe->click();
         }},
        {"Importação rápida",
         [&](TFNFCompraVisualizaXML &j) {
             j.perguntaChave = [&](QString &k) {
                 k = chave;
                 return true;
             };
             j.btnImportacaoRapida->click();
         }},
    };
    // Every way starts from an empty window, because a loaded one has its ways in switched off.
    for (const auto &[nome, entra] : caminhos) {
        SCOPED_TRACE(nome);
        auto j = Abre(false);
        opcoes(*j);
        entra(*j);
        EXPECT_EQ(j->EditChave->text().remove(QLatin1Char(' ')), chave) << qPrintable(Textos());
        EXPECT_GT(j->dbGridProdutos->model()->rowCount(), 0);
        // Once a document is in, none of the ways in may load another over it.
        for (auto *b : {j->btnImportarXML, j->btnImportarSite, j->btnImportarMDe, j->btnImportacaoRapida})
            EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
        EXPECT_TRUE(j->btnImportar->isEnabled());
    }

    // The portal: the explanation, then the browser on the national consultation.
    auto j = Abre(false);
    QString endereco;
    // The address is caught here instead of starting a browser.
    j->abreNavegador = [&](const QString &e) { endereco = e; };
    j->btnImportarSite->click();
    // value(0) gives an empty string when no message was recorded, so the check fails cleanly
    // instead of reading past the list.
    EXPECT_TRUE(hook->texts().value(0).startsWith(
        QStringLiteral("Será aberto o site da Receita Federal para efetuar a consulta da NFe.")));
    EXPECT_TRUE(endereco.startsWith(QLatin1String("https://www.nfe.fazenda.gov.br/portal/")));

    // A key not given loads nothing.
    hook->clear();
    // Returns true with an empty key, as if the user confirmed without typing; this differs from
    // cancelling and must produce the message.
    j->perguntaChave = [](QString &k) {
        k.clear();
        return true;
    };
    j->btnImportacaoRapida->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Chave não informada!")});
    EXPECT_TRUE(j->EditChave->text().isEmpty());
    // The program folder is global and TearDown does not restore it, so the test does.
    platform::setProgramFolder(QString());
}

// An import purchase: the broker's file only, recognised by its document element.
TEST_F(FormVisualizaXml, ImportPurchaseTakesTheDeclaration)
{
    auto j = std::make_unique<TFNFCompraVisualizaXML>(conexao());
    // Set before the window is shown, which is why `Abre` is not used: the code decides which ways
    // in are open from the start.
    j->aCFOPCompra = QStringLiteral("3102");
    j->show();
    QApplication::processEvents();
    EXPECT_FALSE(j->btnImportarSite->isEnabled());
    EXPECT_FALSE(j->btnImportarMDe->isEnabled());
    EXPECT_TRUE(j->btnImportarXML->isEnabled());
    const QString di = pasta.filePath(QStringLiteral("di.xml"));
    QFile f(di);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The document element is ListaDeclaracoes instead of an NF-e one, and that is how the window
    // knows it has a declaration.
    f.write("<?xml version=\"1.0\"?><ListaDeclaracoes><declaracaoImportacao><numeroDI>2412345678</numeroDI>"
            "<dataRegistro>20240315</dataRegistro><adicao><numeroAdicao>001</numeroAdicao>"
            "<dadosMercadoriaCodigoNcm>84713019</dadosMercadoriaCodigoNcm><mercadoria>"
            "<descricaoMercadoria>PECA IMPORTADA</descricaoMercadoria><quantidade>150000</quantidade>"
            "<unidadeMedida>UN</unidadeMedida></mercadoria></adicao></declaracaoImportacao>"
            "</ListaDeclaracoes>");
    // Closed before the click, since the loader opens the same file by its path.
    f.close();
    hook->clear();
    j->escolheArquivoXml = [&] { return di; };
    j->btnImportarXML->click();
    EXPECT_TRUE(j->modelo().aDI);
    EXPECT_TRUE(hook->texts().value(0).startsWith(
        QStringLiteral("Solicite para o seu despachante aduaneiro o XML da DI no formato de DANFE")));
    // Goods of a declaration are never compared by bar code, and "Importar" is next.
    EXPECT_TRUE(j->chkDesconsiderarEAN->isChecked());
    EXPECT_FALSE(j->chkDesconsiderarEAN->isEnabled());
    EXPECT_TRUE(j->btnImportar->isEnabled());
    EXPECT_EQ(j->focusWidget(), j->btnImportar);
}

// "Importar": the not-located question, the item the user declines to register, the NCM corrections
// accepted and the lot choice stored, then OK.
TEST_F(FormVisualizaXml, ImportarChecksLinksAndCloses)
{
    // The first pass answers No and must stop at the first question; the second answers Yes and
    // runs through to the end.
    for (const bool continua : {false, true}) {
        SCOPED_TRACE(continua ? "continua" : "para");
        auto j = Abre();
        // Situations are noted before the import, so the rows the user declines can be compared
        // with how they started.
        QList<int> antes;
        for (const auto &item : j->modelo().CDSITEM)
            antes << item.SITUACAO;
        ASSERT_TRUE(antes.contains(1));
        // Exactly one NCM difference is planted, for product 40, so the correction dialog has a
        // known content.
        j->modelo().cdsNCMAtualiza.clear();
        j->modelo().RegistraNCMDiferente(40, QStringLiteral("10063021"),
                                         QStringLiteral("ARROZ AGULHINHA 5KG"));
        j->chkControlarLoteVenda->setChecked(false);
        j->chkCodFornecedorReferencia->setChecked(true);
        hook->answers = {continua ? platform::AnswerYes : platform::AnswerNo};
        QStringList perguntas;
        // Each offer to register a product is noted and declined.
        j->perguntaIncluirProduto = [&](const QString &p) {
            perguntas << p;
            return int(platform::AnswerNo);
        };
        bool ncmPerguntado = false;
        j->executaDialogo = [&](QDialog &d) {
            // Records that the dialog shown was the NCM one, recognised by its object name, and
            // then accepts it by its own button.
            ncmPerguntado = d.objectName() == u"frmMensagemNCM";
            EXPECT_EQ(d.windowTitle(), u"Atenção");
            d.findChild<QPushButton *>(QStringLiteral("btnSim"))->click();
            return d.result();
        };
        j->BitBtnImportarClick();
        ASSERT_FALSE(hook->entries().empty());
        EXPECT_EQ(
            hook->entries()[0].text,
            QStringLiteral("Pelo menos um item não foi localizado no cadastro de estoque (automaticamente ou "
                           "manualmente).\rDeseja continuar a importação?"));
        EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Importação de NFe"));
        // The window closes with OK only when the user chose to go on.
        EXPECT_EQ(j->result() == QDialog::Accepted, continua);
        if (!continua) {
            // No at the first question means that neither the registration offers nor the NCM
            // dialog may have appeared.
            EXPECT_TRUE(perguntas.isEmpty());
            EXPECT_FALSE(ncmPerguntado);
            continue;
        }
        ASSERT_FALSE(perguntas.isEmpty());
        EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("O Produto ")));
        EXPECT_TRUE(perguntas[0].endsWith(
            QStringLiteral("\rnão foi encontrado no cadastro de estoque.\rDeseja incluí-lo?")));
        // Declined: the rows not located are left as they were.
        for (int i = 0; i < antes.size(); ++i) {
            if (antes[i] == 1) {
                EXPECT_EQ(j->modelo().CDSITEM[i].SITUACAO, 1) << i;
            }
        }
        // Every row not located was asked about (a suggested one only when nothing similar was found).
        EXPECT_GE(perguntas.size(), antes.count(1)) << qPrintable(perguntas.join(u'|'));
        EXPECT_TRUE(ncmPerguntado);
        // Accepting the dialog writes the document's NCM to the product record itself.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 40 and "
                                       "COD_NCM = '10063021'")),
                  1);
        // The box unticked above is stored as N, and the next window reads that parameter for its
        // initial state.
        EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("XML_LOTE_CONTROLA_VENDA")).trimmed(),
                  QStringLiteral("N"));
        EXPECT_TRUE(j->codigoFornecedorNaReferencia);
    }
}

// With the tax-rule service in use, the products registered from the document go to its sanitation by
// identifier (the store's own 7-digit codes and "SEM GTIN") or by bar code.
TEST_F(FormVisualizaXml, ImportarSendsRegisteredProductsToTheSanitation)
{
    auto j = Abre();
    j->sUsuario_IMendes = QStringLiteral("S");
    // The four codes cover both routes. 2000417 and SEM GTIN go by identifier, while 3000444 goes
    // by its code although it also has seven digits, so length alone does not decide.
    j->modelo().cdsProdutosSanear = {{41, QStringLiteral("A"), QStringLiteral("2000417")},
                                     {42, QStringLiteral("B"), QStringLiteral("SEM GTIN")},
                                     {43, QStringLiteral("C"), QStringLiteral("7891000100103")},
                                     {44, QStringLiteral("D"), QStringLiteral("3000444")}};
    // Every message is answered Yes, so the import gets past its questions without listing them.
    hook->defaultAnswer = platform::AnswerYes;
    j->perguntaIncluirProduto = [](const QString &) { return int(platform::AnswerNo); };
    j->executaDialogo = [](QDialog &d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    // Optional, so that a callback never reached can be told from one reached with empty lists.
    std::optional<TItensIMendes> enviados;
    // Takes the place of the service call and copies the items while the form that holds them
    // still exists.
    j->saneiaProdutos = [&](TFormFuncoesIMendes &f) { enviados = f.sItens; };
    j->BitBtnImportarClick();
    ASSERT_TRUE(enviados.has_value());
    EXPECT_EQ(enviados->identificadores, (QList<int>{41, 42}));
    EXPECT_EQ(enviados->codBarras, (QStringList{QStringLiteral("7891000100103"), QStringLiteral("3000444")}));
    // The import still ends in OK although each dialog offered on the way was rejected.
    EXPECT_EQ(j->result(), QDialog::Accepted);
}

// A description with characters refused in XML texts: the loader removes them and the window lists them.
TEST_F(FormVisualizaXml, RemovedCharactersAreListed)
{
    auto nfe = DocumentoAcoes();
    // The & is in the description itself; the writer escapes it in the XML, so the file stays well
    // formed and the loader meets the character only after parsing.
    nfe->Det.Items(0).Prod.xProd = QStringLiteral("CAMISETA & POLO");
    fiscal::TNFeW w(*nfe);
    ASSERT_TRUE(w.GerarXml());
    const QString arquivo = pasta.filePath(QStringLiteral("invalidos.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.Gerador.ArquivoFormatoXML.toUtf8());
    f.close();
    // Opened empty, because the list of removed characters is expected from the import button's
    // path and not from the direct load in `Abre`.
    auto j = Abre(false);
    j->opcoesCarga.pastaSchemas =
        QDir(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absolutePath();
    j->opcoesCarga.verificaFornecedor = [](TModeloXmlCompra &m) { VerificaFornecedor(conexao(), m); };
    QStringList titulos, linhas;
    j->executaDialogo = [&](QDialog &d) {
        titulos << d.windowTitle();
        // Only a dialog that has this grid contributes lines, while the titles of all dialogs are
        // collected.
        if (auto *g = d.findChild<QTableWidget *>(QStringLiteral("DBGrid1")))
            for (int i = 0; i < g->rowCount(); ++i)
                linhas << g->item(i, 0)->text();
        // Escape must be enough to close the list, and the import then carries on.
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    };
    j->escolheArquivoXml = [&] { return arquivo; };
    j->btnImportarXML->click();
    // Comparing whole lists also shows that one dialog appeared and no other.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Caractere inválido no XML removido")});
    // The line names the removed character and then the description as the supplier wrote it, with
    // the & still in place.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("& no produto CAMISETA & POLO")});
}
