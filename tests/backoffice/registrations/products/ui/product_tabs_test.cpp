// The search frame and dialog, the photo frame, the location, reserved-quantity, package and photo dialogs
// and the product form's batch, serial, photo and similar-product tabs, driven offscreen; screenshots go to
// <build>/screenshots.
#include "product_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/registrations/products/location_operations.h"
#include "backoffice/registrations/products/product_photos.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/install_product_form.h"
#include "backoffice/registrations/products/ui/product_batches_tab.h"
#include "backoffice/registrations/products/ui/product_code_dialogs.h"
#include "backoffice/registrations/products/ui/product_fiscal_fields.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_packages_tab.h"
#include "backoffice/registrations/products/ui/product_photos_tab.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "backoffice/registrations/products/ui/product_serials_tab.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "backoffice/registrations/products/ui/product_similar_tab.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/photo_frame.h"
#include "support/recording_desktop_launcher.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;
using shared::TFrFoto;

// Fixture for the form and dialog tests: a store employee is logged in, the location and sale-item
// tables start empty, and there is a scratch folder for generated files. Handlers are mostly
// called directly, so a test decides when a click or a field exit takes place.
class ProductTabsTest : public ProductTest
{
protected:
    // The application object must exist before any QWidget is built, so it comes first. The base
    // set-up runs before the employee's login, and TearDown undoes the two in the opposite order.
    void SetUp() override
    {
        // qApp is null until an application has been created. The first test to get here creates
        // it and later ones reuse it, because Qt allows a single instance per process; it is
        // therefore not deleted in TearDown.
        if (!qApp) {
            // QApplication keeps a reference to argc and the argv pointer for its whole life, so
            // these are static; plain locals would dangle as soon as SetUp returned.
            static int argc = 1;
            static char nome[] = "test_products_tabs";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        ProductTest::SetUp();
        LogaFuncionarioDaLoja();
        // Tests below count rows in these tables, such as two locations in a combo or one
        // reservation in a grid, so rows left by another test would change their results.
        TestDatabase::instance().emptyTables({"TB_EST_PRODUTO_LOCAIS_HIST", "TB_EST_PRODUTO_LOCAIS",
                                              "TB_ESTOQUE_LOCAIS", "TB_PED_VENDA_ITEM"});
    }
    // The employee is logged out before the base class tears down what it set up, the reverse of
    // SetUp.
    void TearDown() override
    {
        DeslogaFuncionarioDaLoja();
        ProductTest::TearDown();
    }

    // Saves a picture of a widget under the screenshot folder. The name goes into the file name as
    // given, so a caller has to replace characters that do not suit one, as the tab loop further
    // down does with blanks.
    static void foto(QWidget *w, const QString &nome)
    {
        // mkpath creates missing parent folders and also succeeds when the folder is already
        // there, so every call can make it. The macro must be a string literal, since the next
        // line joins it to the file pattern at compile time.
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        // grab() renders the widget into a pixmap by itself, which is why this works offscreen.
        // The result of save is not checked: a picture that cannot be written does not fail the
        // test.
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }

    // Stores a valid product with the given description and bar code, which may be empty, and
    // returns the identifier found in the product after saving. That is ID_IDENTIFICADOR, not the
    // ID_ESTOQUE which the product form is opened with.
    int grava(const QString &descricao, const QString &barra)
    {
        auto c = produtoValido(descricao);
        c.atual().codBarra = barra;
        // Tests count on this stock of 10: the similar-products picker shows it as "10,000", and
        // the location test includes and then transfers the same amount.
        c.atual().qtdAtual = Currency(10);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns int.
        EXPECT_TRUE(GravaProduto(c, contexto()).sucesso);
        return c.atual().idIdentificador;
    }

    // GoogleTest builds a new fixture object for each test, so each one gets its own folder, which
    // is removed with its contents when the object is destroyed.
    QTemporaryDir pasta;
};

// Takes one frame through three outcomes: a bar code that matches one product, a text that matches
// two, and a text that matches none when the panel is left.
TEST_F(ProductTabsTest, SearchFrameChoosesByBarCodeAndRefusesAnUnknownTextOnLeaving)
{
    // Both descriptions begin with CAFÉ but only this product has a bar code, so the code gives
    // one match and the word gives two.
    grava(QStringLiteral("CAFÉ TORRADO 500G"), QStringLiteral("7891000300307"));
    grava(QStringLiteral("CAFÉ SOLÚVEL 200G"), QString());
    QWidget janela;
    auto *frame = new TFrPadrao_pesquisa(conexao(), &janela);
    auto *proximo = new QLineEdit(&janela);
    proximo->move(0, 200);
    janela.resize(520, 240);
    janela.show();
    frame->EditProduto->setFocus();
    frame->EditProduto->setText(QStringLiteral("7891000300307"));
    // An exact bar code chooses the product without showing a list: the selected flag is set and
    // the typed code is replaced by the description.
    frame->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_TRUE(frame->pesquisa().bselecionado);
    EXPECT_EQ(frame->tag, 7);
    EXPECT_EQ(frame->EditProduto->text(), QStringLiteral("CAFÉ TORRADO 500G"));

    // Reset by hand, so that the check after the next search speaks of that search and not of the
    // bar code chosen before.
    frame->pesquisa().bselecionado = false;
    // Typed without the accent, yet it finds both CAFÉ products, so the search has to ignore
    // accents. With two matches nothing is chosen and the result list opens instead.
    frame->EditProduto->setText(QStringLiteral("CAFE"));
    frame->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_FALSE(frame->pesquisa().bselecionado);
    EXPECT_TRUE(frame->resultadosVisiveis());
    EXPECT_EQ(frame->cdsEstoque().recordCount(), 2);
    foto(&janela, QStringLiteral("pesquisa_frame_resultados"));

    hook->clear();
    frame->EditProduto->setText(QStringLiteral("NADA DISSO"));
    // The exit handler is called directly, so no focus change is needed. A text without a match
    // brings the message and is cleared, so it cannot stay in the field looking like a chosen
    // product.
    frame->PanelProdutoExit();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Produto não encontrado no cadastro de estoque.")});
    EXPECT_TRUE(frame->EditProduto->text().isEmpty());
}

// "TIPO" stands in the middle of "ARROZ TIPO 1": the starting mode finds 0 rows and the containing
// mode finds 1, so the count alone tells which mode ran.
TEST_F(ProductTabsTest, ChoosingAModeRepeatsTheSearch)
{
    grava(QStringLiteral("ARROZ TIPO 1"), QString());
    TFrPadrao_pesquisa frame(conexao());
    frame.show();
    frame.EditProduto->setText(QStringLiteral("TIPO"));
    frame.EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_EQ(frame.cdsEstoque().recordCount(), 0);
    // No key is pressed after this, so the new count can only come from the action running the
    // search again. The two modes exclude each other: ticking one unticks the other.
    frame.Contendo->trigger();
    EXPECT_TRUE(frame.Contendo->isChecked());
    EXPECT_FALSE(frame.ComecandoCom->isChecked());
    EXPECT_EQ(frame.cdsEstoque().recordCount(), 1);
}

// Opens the dialog with an initial text, under an employee's stored search mode, and confirms the
// current row from the keyboard. The text sits inside the descriptions, so the 12 rows appear only
// if the mode was applied.
TEST_F(ProductTabsTest, SearchDialogListsAndConfirms)
{
    // The number is padded to two digits, 01 to 12, so that alphabetical and numerical order agree
    // and "CAFÉ ESPECIAL 01" is the expected first row.
    for (int i = 1; i <= 12; ++i)
        grava(QStringLiteral("CAFÉ ESPECIAL %1").arg(i, 2, 10, QLatin1Char('0')), QString());
    // Any stored modes are removed first, so the row inserted next is the only one that can decide
    // the mode. Value 2 is the one that ticks "Contendo".
    exec(QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS"));
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, TIPO_PESQUISA) "
                        "values (1, 50, 2)"));
    TFormPesquisa dialogo(conexao(), QStringLiteral("especial"));
    // The module comes first and the employee second, the other way round from the columns of the
    // insert above. The mode is applied before show(), so that the list checked below already
    // follows it.
    dialogo.aplicaModoFuncionario(50, 1);
    EXPECT_TRUE(dialogo.frame()->Contendo->isChecked());
    dialogo.show();
    // Lets the events queued by show() run before the rows are counted. The lower-case text has to
    // match the upper-case descriptions.
    QApplication::processEvents();
    EXPECT_EQ(dialogo.frame()->cdsEstoque().recordCount(), 12);
    // Twelve rows are listed but none counts as chosen yet; listing and choosing are separate
    // steps.
    EXPECT_FALSE(dialogo.frame()->pesquisa().bselecionado);
    foto(&dialogo, QStringLiteral("pesquisa_dialogo"));
    {
        // F1 opens the help topic.
        auto gravador = std::make_shared<RecordingDesktopLauncher>();
        // Installing a launcher returns the one in place, which is put back right after the key
        // press. The recorder keeps the help address instead of opening it on the desktop.
        auto anterior = shared::instalaLancadorDesktop(gravador);
        QTest::keyClick(&dialogo, Qt::Key_F1);
        shared::instalaLancadorDesktop(anterior);
        // Checked after the old launcher is back, so leaving the test here cannot keep the
        // recorder installed. The size is asserted because the next line reads element 0.
        ASSERT_EQ(gravador->abertos.size(), 1);
        EXPECT_TRUE(gravador->abertos[0].endsWith(QStringLiteral("/inicial.htm")))
            << gravador->abertos[0].toStdString();
    }
    dialogo.frame()->EditProdutoKeyPress(0); // Enter on the grid's current row
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(dialogo.frame()->cdsEstoque().fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString(),
              QStringLiteral("CAFÉ ESPECIAL 01"));
    // The mode belongs to an employee and a module, so a row left here could change the starting
    // search mode in other tests.
    exec(QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS"));
}

// Covers the frame's whole cycle: a PNG is refused, a JPEG is taken in and reduced, bytes that are
// no picture throw, and clearing asks first.
TEST_F(ProductTabsTest, PhotoFrameTakesInJpegsOnly)
{
    TFrFoto frame;
    frame.resize(340, 260);
    frame.show();
    EXPECT_FALSE(frame.Capturarfoto->isVisible());
    // The source is 4:3 and larger than the stored size, so the reduction shows: 1024 and 768 both
    // divided by 3.2 give the 320 x 240 expected below.
    QImage img(1024, 768, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString png = pasta.filePath(QStringLiteral("foto.png"));
    const QString jpg = pasta.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(img.save(png, "PNG"));
    ASSERT_TRUE(img.save(jpg, "JPEG"));
    // The same image is offered in both formats, so the refusal depends on the format and not on
    // the picture. After it the frame must still be empty.
    frame.ProcurarFotoClick(png);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Somente imagens com formato .JPG e .JPEG são permitidas!")});
    EXPECT_FALSE(frame.temFoto());
    frame.ProcurarFotoClick(jpg);
    ASSERT_TRUE(frame.temFoto());
    // The stored bytes are decoded as JPEG again, which checks their format and their reduced size
    // together.
    EXPECT_EQ(QImage::fromData(frame.foto(), "JPEG").size(), QSize(320, 240));
    EXPECT_FALSE(frame.LabelFoto->isVisible());
    foto(&frame, QStringLiteral("foto_frame"));
    // Bytes that cannot be decoded are reported by an exception and not by a message, so a caller
    // loading stored photos must be ready to catch it.
    EXPECT_THROW(frame.Carregafoto(QByteArray("not a picture")), std::runtime_error);
    // The answer has to be set before the call, because the question is asked inside
    // LimparfotoClick; the photo goes after Yes.
    hook->answers = {platform::AnswerYes};
    frame.LimparfotoClick();
    EXPECT_FALSE(frame.temFoto());
}

// Drives the capture button against a small shell script instead of a camera, so it needs a system
// with /bin/sh. It covers a missing program, a capture answered with No and one answered with Yes.
TEST_F(ProductTabsTest, WebcamCaptureRunsTheConfiguredProgram)
{
    // The capture program: a script that leaves its bitmap in the per-user folder.
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    const QString origem = pasta.filePath(QStringLiteral("origem.bmp"));
    ASSERT_TRUE(img.save(origem, "BMP"));
    // A folder of its own stands for the per-user folder, so the capture leaves nothing in the
    // real one.
    const QString usuario = pasta.filePath(QStringLiteral("usuario"));
    QDir().mkpath(usuario);
    const QString programa = pasta.filePath(QStringLiteral("captura.sh"));
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // %1 is the prepared bitmap and %2 the user folder; the frame looks there for
    // temp_captura.bmp. The single quotes keep a path with blanks in one piece.
    f.write(QStringLiteral("#!/bin/sh\ncp '%1' '%2/temp_captura.bmp'\n").arg(origem, usuario).toUtf8());
    // Closing flushes the script to disk and must come before it is run: Linux refuses to execute
    // a file that is still open for writing.
    f.close();
    // A newly written file is not executable. Read permission is needed as well, since the shell
    // has to open the script to interpret it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TFrFoto frame;
    frame.pastaUsuario = usuario;
    // First a path that does not exist: the message must name exactly the configured program.
    frame.programaCaptura = pasta.filePath(QStringLiteral("ausente.sh"));
    frame.CapturarfotoClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(frame.programaCaptura));
    frame.programaCaptura = programa;
    // No leaves bGravar false, yet the captured photo stays in the frame and the temporary bitmap
    // stays on disk.
    hook->answers = {platform::AnswerNo};
    frame.CapturarfotoClick();
    EXPECT_FALSE(frame.bGravar);
    EXPECT_TRUE(frame.temFoto());
    EXPECT_TRUE(QFile::exists(usuario + QStringLiteral("/temp_captura.bmp")));
    // Yes sets bGravar and removes the bitmap. The 640 x 480 capture is halved to 320 wide and
    // kept as JPEG.
    hook->answers = {platform::AnswerYes};
    frame.CapturarfotoClick();
    EXPECT_TRUE(frame.bGravar);
    EXPECT_EQ(QImage::fromData(frame.foto(), "JPEG").width(), 320);
    EXPECT_FALSE(QFile::exists(usuario + QStringLiteral("/temp_captura.bmp")));
}

// The inclusion dialog's "..." opens the location registry on a new location, which is then chosen.
TEST_F(ProductTabsTest, LocationInclusionOpensTheRegistryAndChoosesTheNewLocation)
{
    const int id = grava(QStringLiteral("PREGO"), QString());
    shared::TLocaisEstoque locais(&conexao());
    // The leading 0 is the id of a location not stored yet; incluirLocal stores the record and
    // puts the new id in its place.
    locais.local = {0, QStringLiteral("PRATELEIRA A"), QStringLiteral("A")};
    locais.incluirLocal();
    TformCadEstLocais incluir(conexao(), TformCadEstLocais::tcIncluir);
    incluir.idIdentificador = id;
    incluir.carregaLocais();
    incluir.show();
    auto *botao = incluir.findChild<QPushButton *>(QStringLiteral("btnCadastroLocais"));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Abrir o cadastro de Locais"));
    // Set inside the timer callback. Without this flag the test could pass although the checks in
    // the callback had never run.
    bool visto = false;
    // The timer is set before the click because the click does not return while the modal registry
    // is open; the callback runs inside the registry's own event loop. The 100 ms give the window
    // time to appear.
    QTimer::singleShot(100, [&visto] {
        auto *registro = qobject_cast<TformCadastroLocaisEstoque *>(QApplication::activeModalWidget());
        if (!registro) {
            // Reports the failure and returns, so that the null pointer is not used below.
            ADD_FAILURE() << "the registry did not open";
            return;
        }
        visto = true;
        EXPECT_TRUE(registro->PanelFicha->isVisible()); // straight into a new location
        registro->KvDBEditDescricao->setText(QStringLiteral("GALPAO C"));
        EXPECT_TRUE(registro->BitBtnOKFichaClick());
        // Closes the registry so that the click can return. The location was already stored by the
        // OK of its form, so rejecting the window does not lose it.
        registro->reject();
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_TRUE(visto);
    // One location stored by the test plus the one typed in the registry make 2. The combo must
    // have been loaded again, since it was filled before the second existed.
    EXPECT_EQ(incluir.dbcbLocal->count(), 2);
    EXPECT_EQ(incluir.dbcbLocal->currentText(), QStringLiteral("GALPAO C"));
}

// Follows one quantity through the dialogs: 10 units are put in location A, all of them are moved
// to B, and the reservations are then set against a stock of 10.
TEST_F(ProductTabsTest, LocationDialogsIncludeAndTransfer)
{
    const int id = grava(QStringLiteral("PARAFUSO"), QString());
    shared::TLocaisEstoque locais(&conexao());
    locais.local = {0, QStringLiteral("PRATELEIRA A"), QStringLiteral("A")};
    locais.incluirLocal();
    // The id is copied now because the next assignment overwrites the whole record that holds it.
    const int a = locais.local.idLocal;
    locais.local = {0, QStringLiteral("DEPOSITO B"), QStringLiteral("A")};
    locais.incluirLocal();

    TformCadEstLocais incluir(conexao(), TformCadEstLocais::tcIncluir);
    incluir.idIdentificador = id;
    incluir.edtProduto->setText(QStringLiteral("PARAFUSO"));
    incluir.carregaLocais();
    incluir.show();
    // With no location chosen, OK shows the message and the dialog stays usable; the same dialog
    // is then filled in and accepted.
    incluir.btnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe um Local!"));
    incluir.dbcbLocal->setCurrentIndex(incluir.dbcbLocal->findData(a));
    incluir.edtQtdLocal->setText(QStringLiteral("10"));
    incluir.cbLocalPadrao->setChecked(true);
    foto(&incluir, QStringLiteral("locais_incluir"));
    incluir.btnOKClick();
    EXPECT_EQ(incluir.result(), QDialog::Accepted);

    TformCadEstLocais transferir(conexao(), TformCadEstLocais::tcAlterar);
    // The current location has to be set before carregaLocais, which leaves it out of the
    // destinations: of the two stored locations, only B remains.
    transferir.idIdentificador = id;
    transferir.idLocalAtual = a;
    transferir.qtdAtual = Currency(10);
    transferir.lblLocalAtual->setText(QStringLiteral("PRATELEIRA A"));
    transferir.carregaLocais();
    EXPECT_EQ(transferir.dbcbLocalDestino->count(), 1); // never the current location
    transferir.show();
    transferir.dbcbLocalDestino->setCurrentIndex(0);
    // The quantity is typed with a decimal comma. Moving all 10 units leaves location A's row in
    // the table with a quantity of 0, as the query below shows.
    transferir.edtQtdDestino->setText(QStringLiteral("10,00"));
    foto(&transferir, QStringLiteral("locais_transferir"));
    transferir.btnOKClick();
    EXPECT_EQ(transferir.result(), QDialog::Accepted);
    EXPECT_EQ(
        le(QStringLiteral("select cast(QTD_LOCAL as integer) from TB_EST_PRODUTO_LOCAIS where ID_LOCAL = %1")
               .arg(a)),
        QStringLiteral("0"));

    exec(QStringLiteral("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM) "
                        "values (1, 12, %1, 3)")
             .arg(id));
    // One order item reserves 3 of the 10 units, so the difference is 10 - 3 = 7. The reserved
    // quantity is shown with four decimals and the difference with two.
    TformQtdReservada reservas(conexao(), id, Currency(10));
    reservas.show();
    EXPECT_EQ(reservas.grid->rowCount(), 1);
    EXPECT_EQ(reservas.lblQtdReservada->text(), QStringLiteral("3,0000"));
    EXPECT_EQ(reservas.lblDiferenca->text(), QStringLiteral("7,00"));
    foto(&reservas, QStringLiteral("locais_reservas"));
}

// Two independent halves: the package dialog with its required fields and total, then the photo
// dialog working on a product that is never saved.
TEST_F(ProductTabsTest, PackageAndPhotoDialogs)
{
    // "update or insert ... matching" overwrites a CX unit that already exists, so the factor is
    // 12 whatever was stored before.
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CX', 0, 12, 'CAIXA', 'A') matching (UNIDADE)"));
    TfrmCadEmbalagens embalagem(conexao());
    embalagem.iID = 7;
    embalagem.show();
    // A package needs a bar code or a reference. Below, the reference alone is enough for OK to
    // accept it.
    embalagem.btnOKClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Favor informe um código de barras ou uma referência."));
    embalagem.edtReferencia->setText(QStringLiteral("CX-ARROZ"));
    embalagem.cbUnidade->setCurrentIndex(embalagem.cbUnidade->findData(QStringLiteral("CX")));
    embalagem.edtValorUnitario->setText(QStringLiteral("2,50"));
    // The total is the unit price times the unit's factor: 2,50 x 12 = 30,00. It is refreshed here
    // by a direct call, after both inputs are in place.
    embalagem.mostraTotal();
    EXPECT_EQ(embalagem.edTotal->text(), QStringLiteral("30,00"));
    foto(&embalagem, QStringLiteral("embalagem"));
    embalagem.btnOKClick();
    EXPECT_EQ(embalagem.result(), QDialog::Accepted);
    // The unit table is not among those emptied in SetUp, so the row is taken out here.
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'CX'"));

    auto c = produtoValido();
    // The photo list works on the product's own current item and not on a copy: the photo
    // confirmed in the dialog is read from c afterwards. So c must outlive the list and the
    // dialog.
    TFotosProduto fotos(conexao(), c.atual());
    // -1 stands for a new photo rather than one already in the list. As it is the product's first,
    // "Principal" is ticked and cannot be unticked.
    TfrmCadFotoEstoque dialogo(fotos, -1);
    EXPECT_TRUE(dialogo.chkPrincipal->isChecked());
    EXPECT_FALSE(dialogo.chkPrincipal->isEnabled());
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    const QString jpg = pasta.filePath(QStringLiteral("p.jpg"));
    img.save(jpg, "JPEG");
    dialogo.frame->ProcurarFotoClick(jpg);
    dialogo.show();
    foto(&dialogo, QStringLiteral("foto_dialogo"));
    dialogo.btnConfirmaClick();
    // OK does not write the photo to the database: it waits among the item's pending photos. The
    // size is asserted because the next line reads element 0.
    ASSERT_EQ(c.atual().fotosPendentes.size(), 1u);
    EXPECT_TRUE(c.atual().fotosPendentes[0].principal);
}

// Fills the batch, photo and similar tabs of one product, takes a picture of each visible tab,
// tries to remove a sold batch and finally saves through the form.
TEST_F(ProductTabsTest, FormTabsShowBatchesSerialsPhotosAndSimilars)
{
    auto c = produtoValido(QStringLiteral("FURADEIRA"));
    // The id 0 and the state Incluida mark the batch as a new row, so saving the product inserts
    // it.
    c.atual().lotes.push_back({0, QStringLiteral("L-01"), QDate(2025, 1, 10), QDate(2026, 1, 10), Currency(4),
                               EstadoLinha::Incluida});
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int similar = grava(QStringLiteral("FURADEIRA DE IMPACTO"), QString());
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 600);
    form.show();
    QImage img(200, 150, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    // The handler is given the JPEG bytes directly, so no photo dialog has to be driven.
    form.abaFotos->btnIncluirFotoClick(ImagemJpegReduzida(img));
    form.abaSimilares->adicionaSimilar(similar, QStringLiteral("FURADEIRA DE IMPACTO"));
    form.abaSimilares->adicionaSimilar(
        similar, QStringLiteral("FURADEIRA DE IMPACTO")); // already listed: nothing added
    EXPECT_EQ(form.abaLotes->gridLotes->rowCount(), 1);
    EXPECT_EQ(form.abaFotos->listaFotos->count(), 1);
    EXPECT_EQ(form.abaSimilares->gridSimilares->rowCount(), 1);
    // Which tabs are visible depends on the product, so hidden ones are skipped. Blanks in a title
    // become underscores in the file name, as in "Tributos_Adicionais".
    for (int t = 0; t < form.paginas()->count(); ++t) {
        if (!form.paginas()->isTabVisible(t))
            continue;
        form.paginas()->setCurrentIndex(t);
        foto(&form, QStringLiteral("produto_aba_%1")
                        .arg(form.paginas()->tabText(t).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
    // The batch tab removes through the rules: a batch sold cannot go.
    const int idLote = conta(QStringLiteral("select ID_LOTE from TB_LOTE"));
    // One invoice item pointing to the batch is enough to count as a sale. Older rows are deleted
    // first, so the refusal comes from this one.
    exec(QStringLiteral("delete from TB_NFV_LOTE"));
    exec(QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE) values (1, %1)").arg(idLote));
    // The handler removes the grid's current row, so one has to be chosen first. The question is
    // answered Yes, which shows that the refusal comes from the sale and not from the user.
    form.abaLotes->gridLotes->setCurrentCell(0, 0);
    hook->answers = {platform::AnswerYes};
    form.abaLotes->btnExcluirLoteClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é possivel excluir o lote, pois já foi efetuada venda."));
    EXPECT_EQ(form.abaLotes->gridLotes->rowCount(), 1);
    exec(QStringLiteral("delete from TB_NFV_LOTE"));
    ASSERT_TRUE(form.BitBtnOKClick());
    // The similar product was added twice but stored once, so the duplicate was dropped before
    // saving.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_SIMILAR")), 1);
}

// The product picker of the similar-products tab starts in the search mode the logged-in employee keeps
// for the module in use (here "Contendo" for the stock).
TEST_F(ProductTabsTest, SimilarTabPickerTakesTheEmployeesSearchMode)
{
    auto c = produtoValido(QStringLiteral("FURADEIRA"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    const int modulo = shared::NumeroModulo(QStringLiteral("ESTOQUE"));
    // Here true means written, the opposite of GravaParametro in the next test.
    ASSERT_TRUE(shared::GravaParametroModuloFuncionario(conexao(), 1, modulo, QStringLiteral("TIPO_PESQUISA"),
                                                        QStringLiteral("2")));
    // These two globals belong to the whole program, so their values are kept and put back after
    // the click; other forms read the same module and employee.
    const QString moduloAnterior = shared::ModuloAtual;
    const auto funcionarioAnterior = shared::CodigoFuncionarioLogado;
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    shared::CodigoFuncionarioLogado = 1;
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 600);
    form.show();
    // The starting values are the wrong ones on purpose: if the picker never opens, all three
    // checks at the end fail.
    bool aberto = false, contendo = false, comecando = true;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TFormPesquisa *>(QApplication::activeModalWidget());
        // Any modal dialog is closed here, not only the expected one; otherwise the click would
        // wait for ever behind an unexpected window.
        if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            if (d) {
                aberto = true;
                contendo = d->frame()->Contendo->isChecked();
                comecando = d->frame()->ComecandoCom->isChecked();
            }
            w->reject();
        }
    });
    auto *incluir = form.findChild<QPushButton *>(QStringLiteral("btnIncluirSimilar"));
    ASSERT_TRUE(incluir);
    incluir->click();
    // Globals and the stored mode are restored before the results are checked, so a failed check
    // does not carry them into another test.
    shared::ModuloAtual = moduloAnterior;
    shared::CodigoFuncionarioLogado = funcionarioAnterior;
    exec(QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 1 and ID_MODULO = %1")
             .arg(modulo));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(contendo);
    EXPECT_FALSE(comecando);
}

// "Produtos Similares" of the line-item editor: the similar rows with the additional column named by
// AD_ESTOQUE1; an empty list cannot be confirmed.
TEST_F(ProductTabsTest, SimilarProductsPickerConfirmsOnlyARow)
{
    const int produto = grava(QStringLiteral("FURADEIRA"), QString());
    const int similar = grava(QStringLiteral("FURADEIRA DE IMPACTO"), QString());
    exec(QStringLiteral("update TB_EST_PRODUTO set REFERENCIA = 'FI-20' where ID_IDENTIFICADOR = %1")
             .arg(similar));
    // The row runs in one direction, from the product to its similar. That is why the picker
    // opened for the similar product further down is empty.
    exec(QStringLiteral("insert into TB_EST_SIMILAR (ID_SIMILAR, ID_IDENTIFICADOR, ID_IDENTIFICADOR_SIMILAR) "
                        "values (gen_id(GEN_TB_EST_SIMILAR_ID, 1), %1, %2)")
             .arg(produto)
             .arg(similar));
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("AD_ESTOQUE1"), QStringLiteral("Voltagem"),
                                        QString())); // false: written
    // Three decimals for quantities turn the stock of 10 into "10,000" in column 3.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CASAS_DEC_QTDE"), QStringLiteral("3"),
                                        QString())); // false: written
    TFBuscaSimilares busca(conexao(), produto);
    busca.show();
    ASSERT_EQ(busca.dbgSimilares->rowCount(), 1);
    // The code is padded with zeros to six digits, so an identifier of 42 would read 000042.
    EXPECT_EQ(busca.dbgSimilares->item(0, 0)->text(),
              QStringLiteral("%1").arg(similar, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(busca.dbgSimilares->item(0, 1)->text(), QStringLiteral("FI-20"));
    EXPECT_EQ(busca.dbgSimilares->item(0, 3)->text(), QStringLiteral("10,000"));
    EXPECT_FALSE(busca.dbgSimilares->isColumnHidden(6));
    EXPECT_EQ(busca.dbgSimilares->horizontalHeaderItem(6)->text(), QStringLiteral("Voltagem"));
    foto(&busca, QStringLiteral("produtos_similares"));
    // Return confirms the current row although the test chose none, so the picker must place
    // itself on the first row when it opens.
    QTest::keyClick(&busca, Qt::Key_Return);
    EXPECT_EQ(busca.result(), QDialog::Accepted);
    ASSERT_TRUE(busca.escolhido());
    EXPECT_EQ(busca.escolhido()->descricao, QStringLiteral("FURADEIRA DE IMPACTO"));

    // With no name for the additional column, the next picker has to hide column 6, which the
    // first one showed as "Voltagem".
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("AD_ESTOQUE1"), QString(),
                                        QString())); // false: written
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CASAS_DEC_QTDE"), QStringLiteral("2"),
                                        QString())); // false: written
    TFBuscaSimilares vazia(conexao(), similar);
    vazia.show();
    EXPECT_EQ(vazia.dbgSimilares->rowCount(), 0);
    EXPECT_TRUE(vazia.dbgSimilares->isColumnHidden(6));
    EXPECT_FALSE(vazia.btnConfirmar->isEnabled());
    // The handler is called past the disabled button, to show that it checks for a row itself: the
    // window stays open and nothing is chosen.
    vazia.btnConfirmarClick();
    EXPECT_TRUE(vazia.isVisible());
    EXPECT_FALSE(vazia.escolhido());
}

// "Gerar Referência" over the browse's products: KG/KU units, services and inactive products are left out;
// only the selected rows get a code and only those are written.
TEST_F(ProductTabsTest, ReferenceGeneratorListsGeneratesAndSaves)
{
    // All six start alike, with a blank reference; the updates below then give four of them one
    // trait each that matters to the list.
    const int semRef = grava(QStringLiteral("ARROZ"), QString());
    const int comRef = grava(QStringLiteral("FEIJAO"), QString());
    const int quilo = grava(QStringLiteral("QUEIJO"), QString());
    const int inativo = grava(QStringLiteral("SAL"), QString());
    const int outro = grava(QStringLiteral("OLEO"), QString());
    const int servico = grava(QStringLiteral("CONSERTO"), QString());
    // The helper returns ID_IDENTIFICADOR while TB_ESTOQUE is keyed by ID_ESTOQUE, hence the
    // subselect in this update and the similar ones below.
    exec(QStringLiteral("update TB_ESTOQUE set ID_TIPOITEM = 9 where ID_ESTOQUE = (select ID_ESTOQUE from "
                        "TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = %1)")
             .arg(servico));
    exec(QStringLiteral("update TB_EST_PRODUTO set REFERENCIA = 'FJ-1' where ID_IDENTIFICADOR = %1")
             .arg(comRef));
    // Written in lower case, so the rule that leaves out KG units must not depend on case.
    exec(QStringLiteral("update TB_ESTOQUE set UNI_MEDIDA = 'kg' where ID_ESTOQUE = (select ID_ESTOQUE from "
                        "TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = %1)")
             .arg(quilo));
    exec(QStringLiteral("update TB_ESTOQUE set STATUS = 'I' where ID_ESTOQUE = (select ID_ESTOQUE from "
                        "TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = %1)")
             .arg(inativo));
    auto ids = [](const std::vector<TLinhaReferencia> &l) {
        QList<int> r;
        for (const auto &x : l)
            r << x.idIdentificador;
        return r;
    };

    TFormEstoque_Codigo_Referencia form(conexao());
    // The browse hands its products over through this dynamic property, set before the form is
    // shown. OLEO was stored after ARROZ but is listed first, so sorting by identifier would be
    // noticed.
    form.setProperty("identificadores", QVariantList{outro, semRef, comRef, quilo, inativo, servico});
    form.show();
    EXPECT_EQ(ids(form.linhas()), (QList<int>{outro, semRef})); // without a reference, in the browse's order
    // The rows start selected, so "Gerar" without further clicks would cover the whole list.
    EXPECT_EQ(form.grid->selectionModel()->selectedRows().size(), 2);
    form.rbTodos->setChecked(true);
    ASSERT_EQ(ids(form.linhas()), (QList<int>{outro, semRef, comRef}));
    // FEIJAO already has FJ-1 stored, but its line starts empty: the column holds the code to be
    // written, not the stored one.
    EXPECT_TRUE(form.linhas()[2].referencia.isEmpty());
    // "Gravar" before generating has nothing to write
    hook->clear();
    form.btnGravarClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não há dados para gravar.")});
    // the first row left unselected keeps its stored reference
    form.grid->selectionModel()->select(form.grid->model()->index(0, 0),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    // Row 0 is no longer selected and gets no code, while FEIJAO in row 2 gets one although it
    // already had a reference.
    form.btnGerarClick();
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Referência aplicada aos itens selecionados"));
    EXPECT_TRUE(form.grid->item(0, 3)->text().isEmpty());
    EXPECT_EQ(form.grid->item(2, 3)->text(), ReferenciaGerada(comRef));
    foto(&form, QStringLiteral("gerar_referencia"));
    hook->clear();
    form.btnGravarClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    auto referencia = [this](int id) {
        return le(
            QStringLiteral("select coalesce(REFERENCIA, '') from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                .arg(id));
    };
    // ReferenciaGerada gives the expected code from the identifier alone. FEIJAO's FJ-1 has been
    // replaced, while OLEO, left unselected, and QUEIJO, never listed, still have none.
    EXPECT_EQ(referencia(semRef), ReferenciaGerada(semRef));
    EXPECT_EQ(referencia(comRef), ReferenciaGerada(comRef));
    EXPECT_TRUE(referencia(outro).isEmpty());
    EXPECT_TRUE(referencia(quilo).isEmpty());
    // a long browse list is read in packets
    QList<int> muitos;
    // 250 identifiers that are not expected to exist come before the real one, so ARROZ is found
    // only if reading goes on past the first packet. It has a reference by now, so the final false
    // must let such products through.
    for (int i = 0; i < 250; ++i)
        muitos << 900000 + i;
    muitos << semRef;
    EXPECT_EQ(ids(ListaGeracaoReferencia(conexao(), muitos, false)), QList<int>{semRef});
}

// "Novo" of the stock browse opens a blank product form after each one saved with OK, until one is
// cancelled.
TEST_F(ProductTabsTest, TheStockBrowsesNewOpensTheNextBlankFormUntilOneIsCancelled)
{
    InstalaCadastroEstoque();
    shared::ModuloAtual = QStringLiteral("ESTOQUE");
    ContextoBrowse contexto;
    contexto.conexao = &conexao();
    TFormBrowse janela(QStringLiteral("ESTOQUE"), contexto);
    janela.FormShow();
    QList<int> produtos; // the product each opened form shows (0: a blank one)
    int esperas = 0;     // a form that never comes stops the waiting
    // A std::function, because the lambda names itself to be queued again. It is captured by
    // reference and must live until CriaFormulario returns.
    std::function<void()> responde = [&] {
        auto *f = qobject_cast<TFormCadEstoque *>(QApplication::activeModalWidget());
        if (!f) {
            // With no form open yet it looks again on the next pass of the event loop, at most 200
            // times, so a missing form ends in a failed comparison and not in an endless loop.
            if (++esperas < 200)
                QTimer::singleShot(0, responde);
            return;
        }
        produtos << f->cadastro().estoque.idEstoque;
        if (produtos.size() < 3) {
            // The next look is queued before this form closes, so that it can run inside the modal
            // loop of the form that opens next.
            QTimer::singleShot(0, responde);
            f->done(1); // as a product saved with OK closes
        } else {
            f->reject();
        }
    };
    QTimer::singleShot(0, responde);
    // Returns only after the third form is cancelled. The expected list is three zeros: two forms
    // closed as saved, one cancelled, all of them blank.
    shared::CriaFormulario(QStringLiteral("MenuItemNovoEstoqueClick"), &janela);
    EXPECT_EQ(produtos, (QList<int>{0, 0, 0}));
}

// "Anterior"/"Próximo" of a form opened from the product browse walk the browse's list; the rows of a grid
// product count as one.
TEST(ProductBrowseWalk, NeighbourProductsOfTheBrowseList)
{
    // An in-memory list is enough for this rule, so the test uses neither the fixture nor the
    // database.
    platform::dataset::ClientDataSet lista;
    lista.addField(QStringLiteral("ID_ESTOQUE"), platform::ftInteger);
    lista.createDataSet();
    // 7 appears twice, as a grid product with two rows. Going forward from 7 must skip its second
    // row and give 9; going back must give 5.
    for (int id : {5, 7, 7, 9}) {
        lista.append();
        lista.fieldByName(QStringLiteral("ID_ESTOQUE")).setValue(id);
        lista.post();
    }
    EXPECT_EQ(ProdutoVizinhoNaLista(lista, 7, true), 9);
    EXPECT_EQ(ProdutoVizinhoNaLista(lista, 7, false), 5);
    // 0 means that there is no neighbour. An absent product has none either: 8 does not lead on to
    // 9, because neighbours go by place in the list and not by value.
    EXPECT_EQ(ProdutoVizinhoNaLista(lista, 9, true), 0);
    EXPECT_EQ(ProdutoVizinhoNaLista(lista, 5, false), 0);
    EXPECT_EQ(ProdutoVizinhoNaLista(lista, 8, true), 0); // not in the list
}

// Packages entered on the "Embalagens" tab are stored by OK; the NCM and CEST tools of the codes.
TEST_F(ProductTabsTest, FormStoresPackagesAndChoosesTheCest)
{
    // The counts at the end run over whole tables, so package and kit rows from other tests have
    // to go first.
    TestDatabase::instance().emptyTables(
        {"TB_EST_FATOR_KIT", "TB_EST_KIT_ITEM", "TB_EST_KIT", "TB_CEST_NCM", "TB_ALIQUOTAS_IBPT"});
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CX', 0, 12, 'CAIXA', 'A') matching (UNIDADE)"));
    // The CEST row holds just the first four digits of the NCM, 1006, and the picker opened with
    // 10063021 must still find it.
    exec(
        QStringLiteral("insert into TB_CEST_NCM (CEST, NCM, DESCRICAO) values ('1700100', '1006', 'ARROZ')"));
    exec(QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO) values ('10063021')"));
    auto c = produtoValido(QStringLiteral("ARROZ 5KG"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.resize(900, 600);
    form.show();

    TDadosEmbalagem cx;
    cx.referencia = QStringLiteral("CX-ARROZ");
    cx.valorUnitario = Currency(20);
    // The unit is taken from the conversion list so that it brings its factor of 12, shown in
    // column 3 and stored as the kit's quantity.
    for (const auto &u : UnidadesConversao(conexao()))
        if (u.unidade == QLatin1String("CX"))
            cx.unidade = u;
    // The package is passed in ready-made, so its dialog does not open.
    form.abaEmbalagens->btnIncluirEmbalagemClick(cx);
    form.abaEmbalagens->btnIncluirEmbalagemClick(
        cx); // the same reference again: refused by the package checks
    ASSERT_EQ(form.abaEmbalagens->gridEmbalagens->rowCount(), 1);
    EXPECT_EQ(form.abaEmbalagens->gridEmbalagens->item(0, 3)->text(), QStringLiteral("12"));
    // setCurrentWidget needs the page itself, which is the widget that holds the grid.
    form.paginas()->setCurrentWidget(form.abaEmbalagens->gridEmbalagens->parentWidget());
    foto(&form, QStringLiteral("produto_aba_Embalagens"));

    form.abaCadastro->BitBtnValidaNCMClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("NCM está correto!"));
    auto *cest = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCEST"));
    ASSERT_TRUE(cest);
    TFormSelecionaCEST escolha(conexao(), QStringLiteral("10063021"), QString());
    ASSERT_EQ(escolha.dbgSeleciona->rowCount(), 1);
    EXPECT_EQ(escolha.cestEscolhido(), QStringLiteral("1700100"));
    escolha.show();
    foto(&escolha, QStringLiteral("selecione_cest"));
    // The picker is not confirmed here: its choice is copied into the field by hand, and the
    // form's OK then stores it with the package.
    cest->setText(escolha.cestEscolhido());

    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FATOR_KIT where REFERENCIA = 'CX-ARROZ'")),
              1);
    // Only the first two characters are compared, so decimals after the 12 do not matter.
    EXPECT_EQ(le(QStringLiteral("select QTD_ITEM from TB_EST_KIT_ITEM")).left(2), QStringLiteral("12"));
    EXPECT_EQ(le(QStringLiteral("select COD_CEST from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(c.atual().idIdentificador)),
              QStringLiteral("1700100"));

    // "Excluir" of a stored package, after its question, deletes it with its kit at once and tells so;
    // cancelling the product afterwards does not bring it back.
    TFormCadEstoque outro(conexao(), c.estoque.idEstoque);
    outro.resize(900, 600);
    outro.show();
    auto *embalagens = outro.abaEmbalagens->gridEmbalagens;
    ASSERT_EQ(embalagens->rowCount(), 1);
    embalagens->setCurrentCell(0, 0);
    // Cleared so that the two messages can be compared as a complete list, in order: the question
    // and then the confirmation.
    hook->clear();
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(outro.abaEmbalagens->findChild<QPushButton *>(QStringLiteral("btnexcluirEmbalagens")),
                      Qt::LeftButton);
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Deseja deletar esse registro?"),
                                          QStringLiteral("Registro deletado com sucesso.")}));
    EXPECT_EQ(embalagens->rowCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FATOR_KIT")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_KIT")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_KIT_ITEM")), 0);
    // The form is cancelled after the deletion; the last count shows that the removal did not wait
    // for OK.
    outro.reject();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_FATOR_KIT")), 0);
    exec(QStringLiteral("delete from TB_UNI_MEDIDA where UNIDADE = 'CX'"));
}

// A stored goods product cannot become a service: the type is put back; the layout follows the type.
TEST_F(ProductTabsTest, ItemTypeDecidesTheLayoutAndStaysGoodsOrService)
{
    auto c = produtoValido(QStringLiteral("PARAFUSO"));
    ASSERT_TRUE(GravaProduto(c, contexto()).sucesso);
    TFormCadEstoque form(conexao(), c.estoque.idEstoque);
    form.show();
    auto *tipo = form.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    ASSERT_TRUE(tipo);
    // findData gives -1 when the type is not in the list; choosing that index would just clear the
    // combo, so it is ruled out first.
    const int servico = tipo->findData(kTipoItemServico);
    ASSERT_GE(servico, 0);
    // Tabs are found by title because their positions can change. A title that is not there counts
    // as not visible.
    auto abaVisivel = [&](const QString &nome) {
        for (int t = 0; t < form.paginas()->count(); ++t)
            if (form.paginas()->tabText(t) == nome)
                return form.paginas()->isTabVisible(t);
        return false;
    };
    EXPECT_TRUE(abaVisivel(QStringLiteral("Embalagens")));
    tipo->setCurrentIndex(servico);
    // Changing the combo in code does not leave the field, and the rule is applied on leaving it,
    // so the exit handler is called directly.
    form.dblEST_TIPO_ITEM_SISExit();
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral("Não é possível alterar o tipo de item\rde Produto para Serviço (e vice-versa)"));
    // The type is back at 0, the one the product was stored with, and the goods tabs are still
    // shown.
    EXPECT_EQ(tipo->currentData().toInt(), 0);
    EXPECT_TRUE(abaVisivel(QStringLiteral("Locais")));

    // A new product may become a service: the goods' tabs and codes leave.
    TFormCadEstoque novo(conexao(), 0);
    novo.show();
    auto *tipoNovo = novo.findChild<QComboBox *>(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    tipoNovo->setCurrentIndex(tipoNovo->findData(kTipoItemServico));
    novo.dblEST_TIPO_ITEM_SISExit();
    for (int t = 0; t < novo.paginas()->count(); ++t) {
        if (novo.paginas()->tabText(t) == QLatin1String("Embalagens") ||
            novo.paginas()->tabText(t) == QLatin1String("Lotes")) {
            EXPECT_FALSE(novo.paginas()->isTabVisible(t));
        }
    }
    // isVisibleTo looks for hidden widgets between the field and the form, so the answer does not
    // depend on the form itself being on screen.
    EXPECT_FALSE(novo.findChild<QLineEdit *>(QStringLiteral("KvDBEditNCM"))->isVisibleTo(&novo));
    // A service has neither grid nor serial numbers, so that choice is switched off.
    EXPECT_FALSE(novo.findChild<QComboBox *>(QStringLiteral("rgGradeSerie"))->isEnabled());
    foto(&novo, QStringLiteral("produto_servico"));
}

TEST_F(ProductTabsTest, LocationRegistryAddsAndLists)
{
    TformCadastroLocaisEstoque registro(conexao());
    registro.show();
    registro.BitBtnIncluirClick();
    registro.KvDBEditDescricao->setText(QStringLiteral("PRATELEIRA A"));
    ASSERT_TRUE(registro.BitBtnOKFichaClick());
    // Keeps the id of the location just stored, so that a caller can pick it; the inclusion
    // dialog's combo ends up on such a new location.
    EXPECT_GT(registro.UltCod_Inserido, 0);
    ASSERT_EQ(registro.grid->rowCount(), 1);
    // The test sets no status, so a new location starts as active.
    EXPECT_EQ(registro.grid->item(0, 2)->text(), QStringLiteral("Ativo"));
    foto(&registro, QStringLiteral("cadastro_locais"));
}

TEST_F(ProductTabsTest, AnpPickerSearchesCodeAndDescription)
{
    // Matching on CODIGO lets the test run again over rows that are already there: they are
    // updated, not duplicated.
    for (const char *linha : {"('210203001', 'GLP')", "('820101034', 'ÓLEO DIESEL B S10 - COMUM')",
                              "('320102001', 'GASOLINA C COMUM')"})
        exec(QStringLiteral(
                 "update or insert into TB_COD_PROD_ANP (CODIGO, PRODUTO) values %1 matching (CODIGO)")
                 .arg(QLatin1String(linha)));
    TFormCadEstoque form(conexao(), 0);
    form.show();
    auto *anp = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditANP"));
    // The code already typed becomes the picker's first filter: 8201 leaves 820101034 as the one
    // visible entry.
    anp->setText(QStringLiteral("8201"));
    QStringList visiveisCodigo, visiveisTexto;
    // Queued before the picker opens, since sbAddCodANPClick further down waits until it closes.
    // The form is given as context, so the callback is dropped if the form goes first.
    QTimer::singleShot(0, &form, [&] {
        QDialog *d = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ListaCodigos") && w->isVisible())
                d = qobject_cast<QDialog *>(w);
        ASSERT_TRUE(d);
        auto *busca = d->findChild<QLineEdit *>(QStringLiteral("edtPesquisa"));
        auto *lista = d->findChild<QListWidget *>(QStringLiteral("lstCodigos"));
        // Filtering hides entries and does not remove them, so the visible ones are gathered. The
        // first nine characters of an entry are its ANP code.
        const auto visiveis = [lista] {
            QStringList v;
            for (int r = 0; r < lista->count(); ++r)
                if (!lista->item(r)->isHidden())
                    v << lista->item(r)->text().left(9);
            return v;
        };
        visiveisCodigo = visiveis(); // starts with the code typed
        // The description is searched without regard to case, and this text replaces the filter by
        // code, so the entry found before disappears.
        busca->setText(QStringLiteral("gasolina"));
        visiveisTexto = visiveis();
        QTest::keyClick(busca, Qt::Key_Return); // into the list, not a choice yet
        EXPECT_TRUE(d->isVisible());
        // The second Return, now in the list, chooses the entry and closes the picker, which lets
        // the waiting call return and fill the field.
        QTest::keyClick(lista, Qt::Key_Return);
    });
    form.abaTributos->sbAddCodANPClick();
    EXPECT_EQ(visiveisCodigo, QStringList{QStringLiteral("820101034")});
    EXPECT_EQ(visiveisTexto, QStringList{QStringLiteral("320102001")});
    EXPECT_EQ(anp->text(), QStringLiteral("320102001"));
}

// The checks share one blank product form. The CST and ANP rules run when a field is left, so
// their exit handlers are called directly after the text is set.
TEST_F(ProductTabsTest, TaxFieldsCheckTheCstAnpAndBenefitCodes)
{
    TFormCadEstoque form(conexao(), 0);
    form.resize(900, 700);
    form.show();
    auto *cst = form.findChild<QLineEdit *>(QStringLiteral("dblCST"));
    cst->setText(QStringLiteral("099"));
    form.abaCadastro->dblCSTExit();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("CST inválido."));
    auto *anp = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditANP"));
    // Only the first four digits of a valid nine-digit code, so a partial code is refused on
    // leaving the field.
    anp->setText(QStringLiteral("2102"));
    form.abaTributos->KvDBEditANPExit();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Código ANP inválido."));
    // Given a code, the handler takes it without opening the picker and replaces the refused text.
    form.abaTributos->sbAddCodANPClick(QStringLiteral("210203001"));
    EXPECT_EQ(anp->text(), QStringLiteral("210203001"));
    form.abaTributos->sbAddCodBeneficioClick(false, QStringLiteral("SP800001"));
    auto *benef = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCBenefNFe"));
    EXPECT_EQ(benef->text(), QStringLiteral("SP800001"));
    auto *porCfop = form.findChild<QCheckBox *>(QStringLiteral("dbCodBeneficCFOP"));
    // setChecked does not emit clicked(), so the click handler is called by hand. With the benefit
    // taken by CFOP, the product's own code is emptied and locked.
    porCfop->setChecked(true);
    form.abaTributos->dbCodBeneficCFOPClick();
    EXPECT_TRUE(benef->text().isEmpty());
    EXPECT_FALSE(benef->isEnabled());
    auto *natureza = form.findChild<QLineEdit *>(QStringLiteral("KvDBEditNatReceita"));
    // No exit handler is called here: the field follows the CST text as it changes. 06 in PIS
    // enables it, while 01 in PIS with 99 in COFINS disables it.
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCSTPIS"))->setText(QStringLiteral("06"));
    EXPECT_TRUE(natureza->isEnabled());
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCSTPIS"))->setText(QStringLiteral("01"));
    form.findChild<QLineEdit *>(QStringLiteral("KvDBEditCSTCOFINS"))->setText(QStringLiteral("99"));
    EXPECT_FALSE(natureza->isEnabled());
    // The tab is looked up by title, and its page is brought to the front so that the picture
    // shows it.
    for (int t = 0; t < form.paginas()->count(); ++t)
        if (form.paginas()->tabText(t) == QLatin1String("Tributos Adicionais"))
            form.paginas()->setCurrentIndex(t);
    foto(&form, QStringLiteral("produto_tributos"));
}

} // namespace
} // namespace tavil::test
