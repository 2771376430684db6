#include <gtest/gtest.h>

#include <QBuffer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

#include "platform/db/query.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/entry/command_parser.h"
#include "pos/sale/entry/grid_model.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/entry/selling_dialogs.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "pos/sale/ui/entry/shortcut_list.h"
#include "pos/sale_data/itens_venda_aberta.h"
#include "pos/settings/item_types.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/station/station_files.h"
#include "registro_tela_fixture.h"
#include "support/widget_overlaps.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include <QComboBox>

using namespace tela_venda_teste;

namespace {

// The F8 window answered: a discount of 10 % on the next item.
int DescontoDeDezPorCento(QDialog &d)
{
    auto &janela = dynamic_cast<TFormDescontoAcrescimo &>(d);
    janela.show();
    janela.ComboBoxTipoOperacao->setCurrentText(QStringLiteral("Desconto"));
    janela.ComboBoxFormaAplicacao->setCurrentText(QStringLiteral("Porcentagem"));
    janela.KvDBValor->setNumericValue(10);
    QTest::keyClick(&janela, Qt::Key_F3);
    return janela.result();
}

TEST_F(RegistroNaTela, F2RefusesWithoutAnOpenRegister)
{
    abreCaixa = false;
    hook->defaultAnswer = platform::AnswerNo;
    ASSERT_TRUE(criaELiga());
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Caixa fechado. Abra o caixa para iniciar as vendas."));
    EXPECT_FALSE(tela->bCupomAberto);
    tela->FFecharCaixa = true;
    registro->AbreCupom();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral(
                  "Atenção, o caixa deve ser fechado e em seguida abrir novo caixa para efetuar vendas."));
    tela->FFecharCaixa = false;
    tela->iCaixa = 0;
    registro->AbreCupom();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Nenhum caixa ativo, entre nas configurações e ative os caixas necessários."));
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(registro->venda(), nullptr);
}

// In Santa Catarina the day's first F2 brings the stock registers up to date before the sale, with its
// warning and its notice; a later F2 of the day, and any F2 in another state, passes straight on.
TEST_F(RegistroNaTela, InSantaCatarinaTheDaysFirstF2UpdatesTheStockRegistersOnce)
{
    executa(QStringLiteral("delete from TB_E1_SIS"));
    executa(QStringLiteral("delete from TB_E2_SIS"));
    const auto conta = [](const char *sql) {
        platform::db::Query q(conexao(), QString::fromLatin1(sql));
        q.open();
        return int(q.field(0).asInteger());
    };
    const QString aviso = QStringLiteral(
        "Você está emitindo o primeiro documento fiscal do dia.\r\rÉ necessária a atualização de algumas "
        "tabelas do sistema para que seja possível atender a especificação de requisitos do PAF-NFCe. "
        "\r\rEsse "
        "processo pode levar alguns minutos.");
    const QString feito = QStringLiteral("Atualização das tabelas realizada com sucesso.");
    abreCaixa = false; // each F2 stops at the closed register and the sale stays shut
    hook->defaultAnswer = platform::AnswerNo;
    ASSERT_TRUE(criaELiga());

    TEmitente::UF = QStringLiteral("SP");
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    EXPECT_FALSE(hook->texts().contains(aviso));
    EXPECT_EQ(conta("select count(*) from TB_E1_SIS"), 0);

    TEmitente::UF = QStringLiteral("SC");
    hook->clear();
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_GE(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts()[0], aviso);
    EXPECT_EQ(hook->texts()[1], feito);
    EXPECT_EQ(conta("select count(*) from TB_E1_SIS where DT_ESTOQUE = current_date"), 1);
    EXPECT_EQ(conta("select count(*) from TB_E2_SIS"), conta("select count(*) from V_CUPOM_PAF_E2_P2"));
    EXPECT_GE(conta("select count(*) from TB_E2_SIS"), 3);
    EXPECT_FALSE(tela->bCupomAberto);

    // The day's second F2 opens the sale without a word about the registers.
    abreCaixa = true;
    hook->clear();
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    EXPECT_FALSE(hook->texts().contains(aviso));
    EXPECT_FALSE(hook->texts().contains(feito));
    EXPECT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(conta("select count(*) from TB_E1_SIS"), 1);

    executa(QStringLiteral("delete from TB_E1_SIS"));
    executa(QStringLiteral("delete from TB_E2_SIS"));
}

TEST_F(RegistroNaTela, ItemsOnTheGridAndTheTotal)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_FALSE(tela->GridCupom->isVisible());
    digita(QStringLiteral("78900000123"));
    EXPECT_TRUE(tela->GridCupom->isVisible());
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("4,00"));
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("PRODUTO 123"));
    EXPECT_TRUE(tela->EditComando->text().isEmpty());
    digita(QStringLiteral("3*124"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 2);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,00"));
    EXPECT_EQ(tela->LabelQtdValor->text(), QStringLiteral("3,00"));
    digita(QStringLiteral("-1"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 3);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("15,00"));
    EXPECT_EQ(LeLinhaCupom(tela->GridCupom->model()->index(2, 0).data().toString()).descricao,
              QStringLiteral("Cancelado o item \"001\""));
    // The grid grows down under its heading, a row per item: the three whole.
    EXPECT_EQ(tela->GridCupom->y(), tela->iInfLimiteCupom);
    EXPECT_EQ(tela->PanelCabecalho->geometry().bottom() + 1, tela->GridCupom->y());
    EXPECT_GE(tela->GridCupom->viewport()->height(), 3 * tela->GridCupom->rowHeight(0));
    salvaTela(tela.get(), QStringLiteral("pos_venda_tres_linhas"));
}

// Another station ending the contingency numbers the promotion applications from 0 again, as at start-up;
// its start leaves the count alone.
TEST_F(RegistroNaTela, AnEndedContingencyStartsThePromotionCountAgain)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    ASSERT_NE(registro->venda(), nullptr);
    registro->venda()->promocoes.IdPromoContoleInterno = 7;
    tela->FDEventAlerter1Alert(QStringLiteral("NFCE_CONTINGENCIA_START"));
    EXPECT_EQ(registro->venda()->promocoes.IdPromoContoleInterno, 7);
    tela->FDEventAlerter1Alert(QStringLiteral("NFCE_CONTINGENCIA_STOP"));
    EXPECT_EQ(registro->venda()->promocoes.IdPromoContoleInterno, 0);
    EXPECT_FALSE(tela->LabelPisca->isVisible());
}

// With product photos on, the product rung up shows its photo in the logo's place; the next entry gives the
// place back to the logo first.
TEST_F(RegistroNaTela, TheProductRungUpShowsItsPhotoInTheLogosPlace)
{
    ASSERT_TRUE(criaELiga());
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG");
    platform::db::Query q(conexao(),
                          QStringLiteral("update TB_EST_PRODUTO set FOTO = :F where ID_IDENTIFICADOR = 123"));
    q.param(QStringLiteral("F")).setBlob(jpeg);
    q.execute();
    tela->Configuracoes.bFotoProduto = true;
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_FALSE(tela->ImageProduto->isVisible());
    digita(QStringLiteral("78900000123"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_TRUE(tela->ImageProduto->isVisible());
    EXPECT_FALSE(tela->LabelLogo->isVisible());
    digita(QStringLiteral("-1"));
    EXPECT_FALSE(tela->ImageProduto->isVisible());
    executa(QStringLiteral("update TB_EST_PRODUTO set FOTO = null where ID_IDENTIFICADOR = 123"));
}

// An item type the settings hide ("Tipos de Item") is left out of what the cashier types or scans too: its
// products' bar code and code are not found in a sale opened after the marks were saved.
TEST_F(RegistroNaTela, AHiddenItemTypesProductIsNotFoundByBarCodeOrCode)
{
    const QList<TTipoItemExibido> antes = CarregaTiposItem(conexao());
    struct Restaura
    {
        QList<TTipoItemExibido> marcas;
        ~Restaura() { GravaTiposItem(conexao(), marcas); }
    } restaura{antes};
    QList<TTipoItemExibido> marcas = antes;
    for (TTipoItemExibido &t : marcas)
        t.marcado = t.idTipoItem != 0; // the products' type 0 hidden
    GravaTiposItem(conexao(), marcas);
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    hook->defaultAnswer = platform::AnswerYes; // "Deseja dar sequência à venda ignorando esse item ?"
    for (const char *texto : {"78900000123", "124"}) {
        const int avisos = hook->texts().size();
        digita(QString::fromLatin1(texto));
        EXPECT_EQ(tela->GridCupom->model()->rowCount(), 0) << texto;
        ASSERT_GT(hook->texts().size(), avisos) << texto;
        EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("O produto informado não foi encontrado")))
            << texto;
    }
}

// In restaurant mode (BRASK_NOVO "S") a pizza-category product is the restaurant screen's: what the cashier
// types does not find it, while the other products sell as always.
TEST_F(RegistroNaTela, InRestaurantModeAPizzaIsNotSoldHere)
{
    rotinas_teste::produto({126, QStringLiteral("PIZZA CALABRESA"), QStringLiteral("7890000000126"),
                            QString(), QStringLiteral("UN"), QStringLiteral("A"), 0, 7});
    executa(QStringLiteral("update or insert into TB_BRASK_CATEG_PIZZA (ID_CATEGORIA, TIPO) values (7, 1) "
                           "matching (ID_CATEGORIA)"));
    struct Limpa
    {
        ~Limpa() { executa(QStringLiteral("delete from TB_BRASK_CATEG_PIZZA where ID_CATEGORIA = 7")); }
    } limpa;
    estacao_teste::parametro(QStringLiteral("BRASK_NOVO"), QStringLiteral("S"));
    ASSERT_TRUE(criaELiga());
    ASSERT_TRUE(tela->Configuracoes.bBraskNovo);
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    hook->defaultAnswer = platform::AnswerYes; // "Deseja dar sequência à venda ignorando esse item ?"
    digita(QStringLiteral("7890000000126"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 0);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("O produto informado não foi encontrado")));
    digita(QStringLiteral("78900000123"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("PRODUTO 123"));
}

// F4 cancels the last item as "-n" typed would; with no item yet it does nothing.
TEST_F(RegistroNaTela, F4CancelsTheLastItem)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    const int mensagens = int(hook->texts().size());
    QTest::keyClick(tela->EditComando, Qt::Key_F4);
    EXPECT_EQ(int(hook->texts().size()), mensagens) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 0);
    digita(QStringLiteral("78900000123"));
    digita(QStringLiteral("3*124"));
    ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,00"));
    QTest::keyClick(tela->EditComando, Qt::Key_F4);
    ASSERT_EQ(tela->GridCupom->model()->rowCount(), 3);
    EXPECT_EQ(LeLinhaCupom(tela->GridCupom->model()->index(2, 0).data().toString()).descricao,
              QStringLiteral("Cancelado o item \"002\""));
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("4,00"));
    EXPECT_TRUE(tela->EditComando->text().isEmpty());
}

TEST_F(RegistroNaTela, TwentyFiveLinesScroll)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    for (int i = 0; i < 25; ++i)
        digita(QStringLiteral("%1").arg(123 + i % 3));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 25);
    // under its heading, down to the room laid out for it above the footer: several rows in view, the last
    // item among them
    EXPECT_EQ(tela->GridCupom->y(), tela->iInfLimiteCupom);
    EXPECT_LE(tela->GridCupom->geometry().bottom(), tela->PanelBotoes->y());
    EXPECT_GE(tela->GridCupom->viewport()->height(), 6 * tela->GridCupom->rowHeight(0));
    EXPECT_EQ(tela->GridCupom->currentIndex().row(), 24);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("124,00"));
    // the list grown to its top stays under "Quantidade", "Valor Unitário" and "Subtotal", at the store's
    // screen size
    EXPECT_EQ(tela->size(), QSize(1366, 768));
    const QStringList sobreposicoes = tavil::test::SobreposicoesJanela(tela.get());
    EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    salvaTela(tela.get(), QStringLiteral("pos_venda_25_linhas"));
}

// A click on a long sale's lines lets the arrows and the page keys bring the earlier lines back into view;
// Delete leaves them as they are, and any other key goes on in the command line (a keypad digit as the
// digit).
TEST_F(RegistroNaTela, TheLinesScrollBackFromTheKeysAndTypingGoesOnInTheCommandLine)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    for (int i = 0; i < 25; ++i)
        digita(QStringLiteral("%1").arg(123 + i % 3));
    QTableView *g = tela->GridCupom;
    ASSERT_EQ(g->model()->rowCount(), 25);
    ASSERT_EQ(g->currentIndex().row(), 24);
    hook->clear();
    QApplication::setActiveWindow(tela.get());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(10, g->viewport()->height() - 5));
    ASSERT_TRUE(g->hasFocus()) << (QApplication::focusWidget()
                                       ? QApplication::focusWidget()->objectName().toStdString()
                                       : std::string("none"));
    const int ultima = g->currentIndex().row();
    const int rolagem = g->verticalScrollBar()->value();
    QTest::keyClick(g, Qt::Key_PageUp);
    EXPECT_LT(g->currentIndex().row(), ultima);
    EXPECT_LT(g->verticalScrollBar()->value(), rolagem);
    QTest::keyClick(g, Qt::Key_Home); // not a key of the lines: back to the command line, nothing typed
    EXPECT_TRUE(tela->EditComando->hasFocus());
    EXPECT_TRUE(tela->EditComando->text().isEmpty());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_TRUE(g->hasFocus());
    const int antes = g->currentIndex().row();
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(g->currentIndex().row(), qMax(0, antes - 1));
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentIndex().row(), antes);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(g->model()->rowCount(), 25);
    QTest::keyClick(g, Qt::Key_2, Qt::KeypadModifier);
    EXPECT_TRUE(tela->EditComando->hasFocus());
    EXPECT_EQ(tela->EditComando->text(), QStringLiteral("2"));
    EXPECT_EQ(tela->EditComando->cursorPosition(), 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QTest::keyClick(g, Qt::Key_3);
    EXPECT_EQ(tela->EditComando->text(), QStringLiteral("23"));
    EXPECT_EQ(tela->EditComando->cursorPosition(), 2);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tela->bCupomAberto);
}

TEST_F(RegistroNaTela, F8DiscountGoesToTheNextItem)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    registro->executaModal = DescontoDeDezPorCento;
    QTest::keyClick(tela->EditComando, Qt::Key_F8);
    EXPECT_EQ(registro->venda()->iTipoDescAcre, 1);
    digita(QStringLiteral("2*123"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 2);
    EXPECT_EQ(LeLinhaCupom(tela->GridCupom->model()->index(1, 0).data().toString()).total,
              QStringLiteral("-0,80"));
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("7,20"));
    EXPECT_EQ(registro->venda()->iTipoDescAcre, 0);
    salvaTela(tela.get(), QStringLiteral("pos_venda_desconto_item"));
}

// The help line names the pending operation; a discount in percent is the supervisor's to allow when the
// station guards every discount: refused, nothing is pending and the item comes at its price.
TEST_F(RegistroNaTela, F8NamesTheOperationAndAPercentDiscountNeedsTheSupervisor)
{
    struct Supervisor : IPedidoSenhaSupervisor
    {
        int pedidos = 0;
        bool confirmaSenha() override { return ++pedidos, false; }
    };
    auto supervisor = std::make_shared<Supervisor>();
    DefinePedidoSenhaSupervisor(supervisor);
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    registro->executaModal = DescontoDeDezPorCento;
    QTest::keyClick(tela->EditComando, Qt::Key_F8);
    EXPECT_EQ(tela->LabelAjuda->text(),
              QStringLiteral("Informe agora o item que deve ser concedido o desconto de 10%."));
    EXPECT_EQ(supervisor->pedidos, 0); // no guard on this station
    registro->venda()->iTipoDescAcre = 0;

    QFile estacao(ArquivoIniEstacao());
    const QByteArray antes = estacao.open(QIODevice::ReadOnly) ? estacao.readAll() : QByteArray();
    estacao.close();
    estacao_teste::escreve(ArquivoIniEstacao(), antes + "\r\n[SUPERVISOR]\r\nID=4\r\n");
    QTest::keyClick(tela->EditComando, Qt::Key_F8);
    EXPECT_EQ(supervisor->pedidos, 1);
    EXPECT_EQ(registro->venda()->iTipoDescAcre, 0);
    EXPECT_EQ(tela->LabelAjuda->text(),
              QStringLiteral("Informe o código, descrição, código de barras ou referência do produto"));
    digita(QStringLiteral("2*123"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("8,00"));
    estacao_teste::escreve(ArquivoIniEstacao(), antes);
    DefinePedidoSenhaSupervisor(nullptr);
}

TEST_F(RegistroNaTela, CancellingAnItemWithAManualDiscountShowsItsReversalFirst)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    registro->executaModal = DescontoDeDezPorCento;
    QTest::keyClick(tela->EditComando, Qt::Key_F8);
    digita(QStringLiteral("2*123"));
    digita(QStringLiteral("124"));
    ASSERT_EQ(registro->venda()->promocoes.linhas().size(), 3u);
    digita(QStringLiteral("-1"));
    ASSERT_EQ(tela->GridCupom->model()->rowCount(), 5);
    const TLinhaCupom estorno = LeLinhaCupom(tela->GridCupom->model()->index(3, 0).data().toString());
    EXPECT_EQ(estorno.descricao.trimmed(), QStringLiteral("Estorno Desconto"));
    EXPECT_EQ(estorno.total, QStringLiteral("0,80"));
    EXPECT_EQ(LeLinhaCupom(tela->GridCupom->model()->index(4, 0).data().toString()).descricao,
              QStringLiteral("Cancelado o item \"001\""));
    EXPECT_EQ(registro->venda()->promocoes.linhas().size(), 1u) << "the item's check rows go with it";
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("5,00"));
}

// The grid is a view of the open sale's items: rung up by keys (one with an F8 discount), one cancelled,
// the screen's rows are the model's, and each row is made from an item of the value, the cancelled one
// where it was rung up and its cancellation after the item rung up last.
TEST_F(RegistroNaTela, TheGridsRowsAreTheOpenSalesItems)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    registro->executaModal = DescontoDeDezPorCento;
    digita(QStringLiteral("123"));
    QTest::keyClick(tela->EditComando, Qt::Key_F8);
    digita(QStringLiteral("3*124"));
    digita(QStringLiteral("125"));
    digita(QStringLiteral("-1"));

    const TItensVendaAberta &itens = registro->venda()->gravacao().Aberta.itens;
    ASSERT_EQ(itens.quantidade(), 2);
    ASSERT_EQ(itens.cancelados.size(), 1u);
    const TItemVendaPdv &cancelado = itens.cancelados.front().item;
    const TItemVendaPdv &comDesconto = itens.linhas[0];
    const TItemVendaPdv &terceiro = itens.linhas[1];
    EXPECT_EQ(cancelado.numero, 1);
    EXPECT_EQ(comDesconto.descontoItem, Currency::fromDouble(1.5));

    TModeloCupom &modelo = registro->venda()->cupom();
    EXPECT_EQ(tela->GridCupom->model(), &modelo); // the grid is a view of the sale's model
    ASSERT_EQ(tela->GridCupom->model()->rowCount(), modelo.rowCount());
    for (int r = 0; r < modelo.rowCount(); ++r)
        EXPECT_EQ(tela->GridCupom->model()->index(r, 0).data().toString(),
                  modelo.data(modelo.index(r)).toString())
            << r;
    const auto linhaDoItem = [](const TItemVendaPdv &i) {
        TLinhaCupom l;
        l.item = NumeroItemCupom(i.numero);
        l.codigo = i.aberto.codigoBarras;
        l.descricao = i.aberto.descricaoCupom;
        l.quantidade = FormataNumero(i.quantidade, 2);
        l.medida = i.aberto.medidaCupom;
        l.unitario = FormataNumero(i.unitario, 2);
        l.total = FormataNumero(i.TotalBruto());
        return l;
    };
    const auto linhaAvulsa = [](Currency total, const QString &descricao) {
        TLinhaCupom l;
        l.item = NumeroItemCupom(QString()); // "000": a line of no item
        l.total = FormataNumero(total);
        l.descricao = descricao;
        return l;
    };
    const std::vector<TLinhaCupom> esperadas = {
        linhaDoItem(cancelado),
        linhaDoItem(comDesconto),
        linhaAvulsa(-comDesconto.descontoItem, QString::fromUtf8(kDescricaoDescontoItem)),
        linhaDoItem(terceiro),
        linhaAvulsa(-cancelado.TotalBruto(), QStringLiteral("Cancelado o item \"001\"")),
    };
    const QStringList linhas = modelo.linhas();
    ASSERT_EQ(linhas.size(), qsizetype(esperadas.size()));
    for (std::size_t r = 0; r < esperadas.size(); ++r) {
        SCOPED_TRACE(r);
        const TLinhaCupom l = LeLinhaCupom(linhas[qsizetype(r)]);
        const TLinhaCupom &e = esperadas[r];
        EXPECT_EQ(l.item, e.item);
        EXPECT_EQ(l.codigo, e.codigo);
        EXPECT_EQ(l.descricao, e.descricao);
        EXPECT_EQ(l.quantidade, e.quantidade);
        EXPECT_EQ(l.medida, e.medida);
        EXPECT_EQ(l.unitario, e.unitario);
        EXPECT_EQ(l.total, e.total);
    }
    // As typed: 4,00; 3 × 5,00 less 10 %; 6,00; the first one cancelled.
    EXPECT_EQ(LeLinhaCupom(linhas[1]).quantidade, QStringLiteral("3,00"));
    EXPECT_EQ(LeLinhaCupom(linhas[2]).total, QStringLiteral("-1,50"));
    EXPECT_EQ(LeLinhaCupom(linhas[4]).total, QStringLiteral("-4,00"));
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,50"));
}

TEST_F(RegistroNaTela, TheSellerWindowAtTheOpening)
{
    ASSERT_TRUE(criaELiga());
    tela->Configuracoes.bSolicitaVendedor = true;
    int resposta = -1;
    registro->executaModal = [&](QDialog &d) {
        auto &janela = dynamic_cast<TFormSolicitaVendedor &>(d);
        janela.show();
        QTest::keyClick(&janela, resposta == -1 ? Qt::Key_Escape : Qt::Key_F3);
        return janela.result();
    };
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(tela->lblRodapeNomeRepresentante->text(), QStringLiteral("Nenhum"));
    executa(QStringLiteral(
        "update or insert into TB_FUNC_PAPEL_TIPO_SIS (ID_PAPEL) values (2) matching (ID_PAPEL)"));
    executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (30, 2)"));
    resposta = 30;
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(tela->lblRodapeNomeRepresentante->text(), QStringLiteral("OPERADORA"));
    EXPECT_EQ(tela->iIDUltimoVendedor, 30);
    EXPECT_EQ(registro->venda()->gravacao().Aberta.cabecalho.idVendedor, 30);
}

TEST_F(RegistroNaTela, SerialsChosenSetTheQuantityAndAreNotOfferedAgain)
{
    executa(QStringLiteral("delete from TB_EST_SERIAL"));
    executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 125"));
    for (int i = 1; i <= 3; ++i)
        executa(QStringLiteral(
                    "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values "
                    "(:I, 125, :N, 'A')"),
                {i, QStringLiteral("SN-%1").arg(i)});
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    int oferecidos = 0;
    registro->executaModal = [&](QDialog &d) {
        auto &janela = dynamic_cast<TFormSeriais &>(d);
        oferecidos = janela.CheckListBoxSeriais->count();
        janela.show();
        janela.CheckListBoxSeriais->item(0)->setCheckState(Qt::Checked);
        janela.CheckListBoxSeriais->item(1)->setCheckState(Qt::Checked);
        QTest::keyClick(&janela, Qt::Key_F3);
        return janela.result();
    };
    digita(QStringLiteral("125"));
    EXPECT_EQ(oferecidos, 3);
    EXPECT_EQ(tela->LabelQtdValor->text(), QStringLiteral("2,00"));
    EXPECT_EQ(registro->venda()->gravacao().Aberta.itens.Seriais().size(), 2);
    registro->executaModal = [&](QDialog &d) {
        auto &janela = dynamic_cast<TFormSeriais &>(d);
        oferecidos = janela.CheckListBoxSeriais->count();
        return int(QDialog::Rejected);
    };
    digita(QStringLiteral("125"));
    EXPECT_EQ(oferecidos, 1);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'N' where ID_ESTOQUE = 125"));
}

TEST_F(RegistroNaTela, ShortcutListF1TwiceAndKeysPassedOn)
{
    ASSERT_TRUE(criaELiga());
    for (const bool composicao : {false, true}) {
        tela->Configuracoes.bComposicao_Auto = composicao;
        QTest::keyClick(tela->EditComando, Qt::Key_F1);
        TfmAtalhos *lista = registro->atalhos();
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(lista->isVisible());
        const QStringList linhas = lista->linhas();
        EXPECT_EQ(linhas.first(), QStringLiteral("ESC - Fecha esta tela / Fecha o sistema"));
        EXPECT_EQ(linhas.contains(QString::fromUtf8(kAtalhoComposicao)), composicao);
        EXPECT_EQ(linhas.count(QString::fromUtf8(kAtalhoTabelaPreco)), 1);
        if (composicao)
            salvaTela(lista, QStringLiteral("pos_atalhos"));
        int ajudas = 0;
        lista->abreAjuda = [&] { ++ajudas; };
        QTest::keyClick(lista->Memo1, Qt::Key_F1);
        EXPECT_EQ(ajudas, 1);
        EXPECT_FALSE(lista->isVisible());
    }
    // Another key closes the list and acts on the sale screen: F2 opens a sale.
    QTest::keyClick(tela->EditComando, Qt::Key_F1);
    hook->answers = {platform::AnswerNo};
    QTest::keyClick(registro->atalhos()->Memo1, Qt::Key_F2);
    EXPECT_FALSE(registro->atalhos()->isVisible());
    EXPECT_TRUE(tela->bCupomAberto);
}

TEST_F(RegistroNaTela, AnItemWithNoSaleOpensOneOnlyWithIgnoraF2)
{
    ASSERT_TRUE(criaELiga());
    hook->answers = {platform::AnswerNo};
    digita(QStringLiteral("123"));
    EXPECT_FALSE(tela->bCupomAberto);
    tela->Configuracoes.bIgnoraF2 = true;
    digita(QStringLiteral("123"));
    ASSERT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("4,00"));
}

TEST_F(RegistroNaTela, ShiftCSwitchesTheCompositionChoiceOnlyWithAutomaticComposition)
{
    ASSERT_TRUE(criaELiga());
    tela->Configuracoes.bComposicao_Auto = true;
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    QTest::keyClick(tela->EditComando, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_TRUE(registro->venda()->bMontarComposicao);
    EXPECT_TRUE(tela->EditComando->text().isEmpty());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Seleção de itens da composição ativada.\r\nLance o item composto."));
}

} // namespace

namespace {

// The station asks the quantity of each item: the quantity edit over the quantity, minus swallowed,
// Enter builds the item with it; a code typed with "n*" needs no question.
TEST_F(RegistroNaTela, TheQuantityIsAskedWhenTheStationSaysSo)
{
    ASSERT_TRUE(criaELiga());
    tela->Configuracoes.bSolicitaQtd = true;
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("124"));
    auto *edit = tela->findChild<platform::ui::TKvNumEdit *>(QStringLiteral("KvDBQuantidade"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("PRODUTO 124"));
    EXPECT_EQ(tela->LabelUnitarioValor->text(), QStringLiteral("5,00"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 0);
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_FALSE(edit->text().contains(u'-'));
    edit->setText(QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(tela->EditComando->hasFocus());
    ASSERT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("15,00"));
    // Too many digits: the edit keeps the focus and nothing is built.
    digita(QStringLiteral("123"));
    ASSERT_TRUE(edit->isVisible());
    edit->setText(QStringLiteral("123456"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Quantidade lançada acima do permitido."));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    edit->setText(QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 2);
    // "2*125": no question.
    digita(QStringLiteral("2*125"));
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 3);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("31,00"));
}

// What the settings window changes after a sale holds from the next sale on: a station that starts asking
// the quantity asks it in the next sale, and one that stops asking builds the item at once again.
TEST_F(RegistroNaTela, TheNextSaleFollowsTheQuantitySettingChangedAfterASale)
{
    ASSERT_TRUE(criaELiga());
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    const auto edit = [this] {
        return tela->findChild<platform::ui::TKvNumEdit *>(QStringLiteral("KvDBQuantidade"));
    };
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("124"));
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    ASSERT_NE(edit(), nullptr);
    EXPECT_FALSE(edit()->isVisible());
    tela->CancelaVendaAtual(false);
    ASSERT_FALSE(tela->bCupomAberto);

    tela->Configuracoes.bSolicitaQtd = true; // as the settings window leaves it
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    digita(QStringLiteral("124"));
    EXPECT_TRUE(edit()->isVisible());
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 0);
    edit()->setText(QStringLiteral("2"));
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    EXPECT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("10,00"));
    tela->CancelaVendaAtual(false);

    tela->Configuracoes.bSolicitaQtd = false;
    registro->AbreCupom();
    digita(QStringLiteral("124"));
    EXPECT_FALSE(edit()->isVisible());
    EXPECT_EQ(tela->GridCupom->model()->rowCount(), 1);
    tela->CancelaVendaAtual(false);
}

// A wholesale customer is asked the quantity over the product's wholesale price and buys at it from the first
// unit; a product without one shows and sells at its list price.
TEST_F(RegistroNaTela, AWholesaleCustomerSeesAndBuysAtTheWholesalePrice)
{
    executa(QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = 3.5 where ID_ESTOQUE = 124"));
    ASSERT_TRUE(criaELiga());
    tela->Configuracoes.bSolicitaQtd = true;
    hook->answers = {platform::AnswerNo};
    registro->AbreCupom();
    ASSERT_TRUE(tela->bCupomAberto);
    registro->venda()->gravacao().Aberta.cliente.atacado = true;
    struct
    {
        const char *codigo, *unitario, *subtotal;
    } casos[] = {{"124", "3,50", "3,50"}, {"125", "6,00", "9,50"}};
    auto *edit = tela->findChild<platform::ui::TKvNumEdit *>(QStringLiteral("KvDBQuantidade"));
    ASSERT_NE(edit, nullptr);
    for (const auto &c : casos) {
        digita(QString::fromLatin1(c.codigo));
        ASSERT_TRUE(edit->isVisible()) << c.codigo;
        EXPECT_EQ(tela->LabelUnitarioValor->text(), QString::fromLatin1(c.unitario)) << c.codigo;
        edit->setText(QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(tela->LabelSubTotalValor->text(), QString::fromLatin1(c.subtotal)) << c.codigo;
    }
    tela->CancelaVendaAtual(false);
    executa(QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = null where ID_ESTOQUE = 124"));
}

} // namespace
