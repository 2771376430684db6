// The issued-sales window offscreen on the fixture of every status group: the list per state, the sort by
// title, the colours, the detail tabs, the guard of copies never processed, the popup, the HTML export (F7),
// the filter button through the filter dialog, a failing list, and the screenshots.
#include "pos/documents/ui/form_vendas_emitidas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "../vendas_fixture.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "pos/documents/ui/form_filtro.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"
#include "shared/xml_copy/ui/form_copia_xml.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

// Exercises the window against one test database whose sales are built once for the suite, while
// parameters and the message hook are set again before each test. A test builds
// TFormVendasEmitidas from opcoes(), acts through menu actions, buttons, keys or the handlers
// themselves, and reads the list back with vendas(). Many checks need a current record, so
// vaiPara() comes before them. Dialogs that the window opens are handed to executaModal, where a
// lambda plays the user and returns the dialog result.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavil;
using namespace tavil::pos;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_documents_ui";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Records what the window asks the desktop to open instead of opening it. Returning true makes the
// export believe that a viewer started; starting a program is refused.
class Abridor : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

// executaModal stays unset here, so a test that opens a dialog assigns its own before it builds
// the window.
TOpcoesVendasEmitidas opcoes(const char *uf, const char *tipo = "NFCE")
{
    TOpcoesVendasEmitidas o;
    o.uf = QString::fromLatin1(uf);
    o.tipoCFe = QString::fromLatin1(tipo);
    return o;
}

// The keys of the listed sales, in list order.
QList<int> vendas(TFormVendasEmitidas &j)
{
    auto &ds = j.Lista();
    // The remaining rows are fetched first so that recordCount() covers the whole list. Values are
    // then read by row and column index, without stepping the current record through the list.
    ds.fetchAll();
    QList<int> r;
    const int campo = ds.fieldByName(QStringLiteral("ID_NFVENDA")).index();
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.valueAt(i, campo).toInt();
    return r;
}

// Makes the sale the current record, on which the guard, the popup and the detail tabs work. It
// returns false when the present filter does not list the sale, which is why several tests widen
// the filter first.
bool vaiPara(TFormVendasEmitidas &j, int venda)
{
    return j.Lista().locate(QStringLiteral("ID_NFVENDA"), venda);
}

int colunaDe(platform::ui::DBGrid *g, const QString &campo)
{
    // A shown column may have no field, hence the null check. The result -1 means that the field
    // is not among the shown columns, and one test relies on it to prove a column's absence.
    for (int i = 0; i < g->columnCountShown(); ++i)
        if (g->columnField(i) && g->columnField(i)->fieldName() == campo)
            return i;
    return -1;
}

QString textos(const std::shared_ptr<test::RecordingMessageHook> &h)
{
    return h->texts().join(QStringLiteral(" | "));
}

class VendasEmitidasJanela : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        app();
        // Built once for the whole suite, so a test may change filters and parameters but must
        // leave the sales as they are: the expected keys and counts are shared.
        test::CriaVendasEmitidas(conexao());
    }
    void SetUp() override
    {
        // Written before every test because the detail test switches NFCE-EXIBIR_DETALHES to "S",
        // and a test that stops early could leave it so for the next one.
        shared::GravaParametro(conexao(), QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"), {}, 0, true);
        shared::GravaParametro(conexao(), QStringLiteral("NFCE-EXIBIR_DETALHES"), QStringLiteral("N"), {}, 0,
                               true);
        test::DefineRegistroInicial(conexao(), QString());
        // With a fresh hook, message counts start from zero in each test.
        hook = test::RecordingMessageHook::install();
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// Types a text character by character (accented letters too) as key presses with their texts.
void digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, Qt::NoModifier,
                        QString(c));
        // sendEvent() delivers the event before it returns, so the text is complete when digita()
        // ends and the events may live on the stack.
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, Qt::NoModifier,
                          QString(c));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace

TEST_F(VendasEmitidasJanela, EmitenteEmMGListaSoNFCeEmSPAmbos)
{
    {
        TFormVendasEmitidas j(conexao(), opcoes("MG"));
        j.show();
        EXPECT_EQ(j.Filtro.sFiltroTipo, filtro::TipoNFCe);
        // QAction::isVisible() is the action's own flag, so it can be asked while the menu is
        // closed and even before the window is shown.
        EXPECT_FALSE(j.mnuFiltroTipo->isVisible());
        EXPECT_TRUE(j.mnuFiltroContingencia->isVisible());
        // In the fixture the NFC-e have keys below 20 and the CF-e keys above it, so this bound
        // proves that no CF-e is listed. For SP the same opening filter gives 11 sales instead of
        // 6.
        for (int v : vendas(j))
            EXPECT_LT(v, 20) << v;
        EXPECT_EQ(vendas(j).size(), 6);
    }
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    j.show();
    EXPECT_EQ(j.Filtro.sFiltroTipo, filtro::TipoTodos);
    EXPECT_TRUE(j.mnuFiltroTipo->isVisible());
    EXPECT_FALSE(j.mnuFiltroContingencia->isVisible());
    EXPECT_EQ(vendas(j).size(), 11);
    EXPECT_TRUE(j.mnuFiltroTipoTodos->isChecked());
    // the newest first, within a day the highest number
    EXPECT_EQ(vendas(j).mid(0, 4), (QList<int>{21, 12, 9, 1}));
    EXPECT_TRUE(hook->texts().isEmpty()) << textos(hook).toStdString();
}

TEST_F(VendasEmitidasJanela, TituloClicadoDuasVezesOrdenaDecrescente)
{
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    j.show();
    const int numero = colunaDe(j.dbgNFCe, QStringLiteral("NF_NUMERO"));
    const int cliente = colunaDe(j.dbgNFCe, QStringLiteral("CLIENTE"));
    // The first click sorts ascending and marks the title with "»". The second goes through the
    // grid's signal, not the handler, so it also proves that the two are connected. first() is the
    // sale's key, not its number.
    j.dbgNFCeTitleClick(numero);
    EXPECT_EQ(j.dbgNFCe->columnTitle(numero), QStringLiteral("» Número"));
    EXPECT_EQ(vendas(j).first(), 1);
    Q_EMIT j.dbgNFCe->titleClick(numero);
    EXPECT_EQ(j.dbgNFCe->columnTitle(numero), QStringLiteral("« Número"));
    EXPECT_EQ(vendas(j).first(), 29);
    EXPECT_EQ(vendas(j).last(), 1);
    // Sorting by another column takes the mark off the old title and starts ascending again, even
    // though the last order was descending.
    j.dbgNFCeTitleClick(cliente);
    EXPECT_EQ(j.dbgNFCe->columnTitle(numero), QStringLiteral("Número"));
    EXPECT_EQ(j.dbgNFCe->columnTitle(cliente), QStringLiteral("» Cliente"));
    // the sort stays on a refresh
    QTest::keyClick(&j, Qt::Key_F5);
    EXPECT_EQ(j.dbgNFCe->columnTitle(cliente), QStringLiteral("» Cliente"));
    QList<int> porCliente = vendas(j);
    ASSERT_GE(porCliente.size(), 3);
    // Of the 11 listed sales this is index 8, just before the two that sort last.
    EXPECT_EQ(porCliente.at(porCliente.size() - 3), 25) << "100% Natural before D'Ávila";
    QList<int> ultimos = porCliente.mid(porCliente.size() - 2);
    // Sales 1 and 21 tie on the customer's name, so their order is not fixed by the sort; the pair
    // is sorted here before it is compared.
    std::sort(ultimos.begin(), ultimos.end());
    EXPECT_EQ(ultimos, (QList<int>{1, 21}));
}

TEST_F(VendasEmitidasJanela, CoresPorGrupoDeStatus)
{
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    // The opening filter leaves out part of the fixture, and vaiPara() would not find those sales.
    j.mnuFiltroTipoTodosClick(j.mnuFiltroTipoTodos); // every date
    const auto cor = [&](int venda) {
        // EXPECT is used because ASSERT returns without a value, which a lambda that returns a
        // colour does not allow.
        EXPECT_TRUE(vaiPara(j, venda));
        platform::ui::GridCell c;
        c.recNo = j.Lista().recNo();
        // The drawing handler is called directly with a cell that carries just the record number.
        // It answers by setting fontColor, so the colour can be read without painting the grid or
        // showing the window.
        j.dbgNFCe->onDrawColumnCell(c);
        return c.fontColor;
    };
    EXPECT_EQ(cor(10), QColor(0, 128, 0)) << "authorised in contingency";
    EXPECT_EQ(cor(27), QColor(0, 128, 0));
    EXPECT_EQ(cor(3), QColor(255, 0, 0));
    EXPECT_EQ(cor(23), QColor(255, 0, 0));
    EXPECT_EQ(cor(6), QColor(128, 128, 128));
    EXPECT_EQ(cor(9), QColor(145, 134, 0)) << "pending in contingency";
    EXPECT_EQ(cor(28), QColor(145, 134, 0));
    // An ordinary sale keeps the text colour of the window's palette, which depends on the style,
    // so it is compared with the palette and not with a fixed colour.
    EXPECT_EQ(cor(8), j.palette().color(QPalette::WindowText));
}

TEST_F(VendasEmitidasJanela, DetalhesDesligadosNaoConsultamAoRolar)
{
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    j.show();
    EXPECT_FALSE(j.pcDetalhes->isVisible());
    // ConsultasDetalhe() counts the detail queries run so far. Scrolling by the dataset and by the
    // Down key must both leave it unchanged while the tabs are hidden, so that moving through a
    // long list costs no queries.
    const int antes = j.ConsultasDetalhe();
    j.Lista().next();
    j.Lista().next();
    QTest::keyClick(j.dbgNFCe, Qt::Key_Down);
    EXPECT_EQ(j.ConsultasDetalhe(), antes);

    // The toggle takes effect at once and is stored in the parameter, with no need to close the
    // window first.
    j.Detalhes1->trigger();
    EXPECT_TRUE(j.pcDetalhes->isVisible());
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("NFCE-EXIBIR_DETALHES")), QStringLiteral("S"));
    // With the tabs shown, moving to a record loads its payments and items, so the detail datasets
    // are read after this move.
    ASSERT_TRUE(vaiPara(j, 1));
    EXPECT_GT(j.ConsultasDetalhe(), antes);
    auto *pagamentos = j.dbgDetalhes->dataSet();
    ASSERT_EQ(pagamentos->recordCount(), 1);
    EXPECT_EQ(pagamentos->fieldByName(QStringLiteral("FORMA_PAGTO")).asString(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(pagamentos->fieldByName(QStringLiteral("PARCELAMENTO")).asString(), QStringLiteral("À vista"));
    auto *itens = j.dbgItens->dataSet();
    ASSERT_EQ(itens->recordCount(), 1);
    EXPECT_EQ(itens->fieldByName(QStringLiteral("VLR_TOTAL")).displayText(), QStringLiteral("12,50"));
    EXPECT_EQ(colunaDe(j.dbgItens, QStringLiteral("DESCR_TAB_PRECO")), -1) << "no price tables in use";

    QDir().mkpath(QStringLiteral("screenshots"));
    // grab() paints the tab page in front, so each page is selected before its own screenshot.
    j.pcDetalhes->setCurrentIndex(0);
    j.grab().save(QStringLiteral("screenshots/pos_vendas_emitidas.png"));
    j.pcDetalhes->setCurrentIndex(1);
    j.grab().save(QStringLiteral("screenshots/pos_vendas_emitidas_itens.png"));

    // the choice is shared: a new window opens with the tabs
    TFormVendasEmitidas outra(conexao(), opcoes("SP"));
    outra.show();
    EXPECT_TRUE(outra.Detalhes1->isChecked());
    EXPECT_TRUE(outra.pcDetalhes->isVisible());
    // The second window writes the same parameter back to "N", although the first is still open
    // with its tabs shown.
    outra.Detalhes1->trigger();
    EXPECT_EQ(shared::LeParametro(conexao(), QStringLiteral("NFCE-EXIBIR_DETALHES")), QStringLiteral("N"));
}

TEST_F(VendasEmitidasJanela, CopiaNuncaProcessadaRecusadaPeloGuarda)
{
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    j.mnuFiltroTipoTodosClick(j.mnuFiltroTipoTodos);
    ASSERT_TRUE(vaiPara(j, 1));
    // The guard returns true when it refuses, and shows the message itself. For an ordinary sale
    // it returns false and stays silent.
    EXPECT_FALSE(j.VerificaClonadaNaoProcessada());
    EXPECT_TRUE(hook->texts().isEmpty());
    ASSERT_TRUE(vaiPara(j, 11));
    EXPECT_EQ(j.CampoAtual(QStringLiteral("STATUS_DES")), QStringLiteral("Não Processada"));
    EXPECT_TRUE(j.VerificaClonadaNaoProcessada());
    // Comparing the whole list proves that there was one message and that sale 1 added none. The
    // later check reads last(), because the hook keeps the earlier text.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Opção não disponível para NFCe clonada e não processada.\n"
                                         "Use a opção \"Alterar NFCe não transmitida\".")});
    ASSERT_TRUE(vaiPara(j, 29));
    EXPECT_TRUE(j.VerificaClonadaNaoProcessada());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Opção não disponível para CFe SAT clonado e não processado.\n"
                             "Use a opção \"Alterar CFe SAT não transmitido\"."));
    ASSERT_TRUE(vaiPara(j, 12));
    EXPECT_EQ(j.CampoAtual(QStringLiteral("FMA_PGTO")), QStringLiteral("Nenhuma"));
}

TEST_F(VendasEmitidasJanela, MenuDaListaPorModeloEAceiteDoNotelio)
{
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    j.mnuFiltroTipoTodosClick(j.mnuFiltroTipoTodos);
    executa(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'N'"));
    ASSERT_TRUE(vaiPara(j, 21));
    // Called directly, in place of opening the menu. It fits the items to the current record, so
    // vaiPara() has to come first: sale 21 gives "Enviar CFe SAT", sale 1 "Cancelar NFCe".
    j.popOpcoesPopup();
    EXPECT_FALSE(j.ReenviarparaoNotelio1->isVisible());
    EXPECT_EQ(j.mnuEnviar->text(), QStringLiteral("Enviar CFe SAT"));
    EXPECT_EQ(j.mnuClonar->text(), QStringLiteral("Clonar SAT"));
    EXPECT_FALSE(j.mnuConsultar->isVisible());
    executa(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'S'"));
    ASSERT_TRUE(vaiPara(j, 1));
    j.popOpcoesPopup();
    EXPECT_TRUE(j.ReenviarparaoNotelio1->isVisible());
    EXPECT_EQ(j.mnuCancelar->text(), QStringLiteral("Cancelar NFCe"));
    EXPECT_EQ(j.mnuInutilizar->text(), QStringLiteral("Inutilizar NFCe"));
    EXPECT_TRUE(j.mnuConsultar->isVisible());
    // the actions of other versions stay disabled with the hint
    for (QAction *a : {j.mnuImprimirComprovanteTroca1, j.mnuAlterar}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_EQ(a->toolTip(), shared::kTextoNaoDisponivel);
    }
    // sending one document, the two status queries, cloning, cancelling and the XML copy work
    for (QAction *a : {j.mnuEnviar, j.mnuConsultar, j.mnuClonar, j.mnuClonarTodosPendentes, j.mnuCancelar})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    for (const char *b :
         {"ImageButtonEnviar", "ImageButtonStatusNfe", "ImageButtonStatus", "ImageButtonCancela", "ImageButtonCopiar"})
        EXPECT_TRUE(j.Botao(QString::fromLatin1(b))->isEnabled()) << b;
    EXPECT_TRUE(j.Botao(QStringLiteral("ImageButtonFiltrar"))->isEnabled());
    EXPECT_TRUE(j.Botao(QStringLiteral("ImageButtonAtualiza"))->isEnabled());
    // the ten buttons side by side
    int direita = -1;
    for (platform::ui::TImageButton *b : j.Botoes) {
        j.show();
        // A button may not start before the right edge of the previous one: after a button at x 0
        // with width 40, the next needs x of 40 or more. Starting from -1 lets the first one stand
        // at 0.
        EXPECT_GE(b->x(), direita) << b->objectName().toStdString();
        direita = b->x() + b->width();
    }
    // SetUp does not touch this column, so the test puts it back itself for those that follow.
    executa(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = null"));
}

TEST_F(VendasEmitidasJanela, FiltrosDoMenuMostramOItemDeEnvio)
{
    TFormVendasEmitidas j(conexao(), opcoes("MG"));
    // A menu filter reloads the list, moves the check mark and decides which bulk sending item is
    // offered: the contingency item here, the pending item for the day's filter, and no pending
    // item for authorised sales.
    j.mnuFiltroContingencia->trigger();
    EXPECT_EQ(vendas(j), QList<int>{9});
    EXPECT_TRUE(j.mnuFiltroContingencia->isChecked());
    EXPECT_FALSE(j.mnuFiltroDiaePendentes->isChecked());
    EXPECT_TRUE(j.mnuEnviarContingencia->isVisible());
    EXPECT_FALSE(j.mnuEnviarPendentes->isVisible());
    j.mnuFiltroDiaePendentes->trigger();
    EXPECT_EQ(j.mnuEnviarPendentes->text(), QStringLiteral("Enviar todas pendentes do dia"));
    EXPECT_TRUE(j.mnuEnviarPendentes->isVisible());
    j.mnuFiltroAutorizados->trigger();
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    EXPECT_EQ(vendas(j), (QList<int>{1, 10, 2}));
    EXPECT_FALSE(j.mnuEnviarPendentes->isVisible());
}

TEST_F(VendasEmitidasJanela, BotaoFiltrarPeloDialogo)
{
    TOpcoesVendasEmitidas o = opcoes("SP");
    QString coluna;
    // Takes the place of the modal loop: the window passes the dialog it has filled in, and the
    // returned value is treated as the dialog's result. The lambda writes to coluna by reference,
    // so coluna is declared before the window and outlives it.
    o.executaModal = [&](QDialog &d) {
        auto &f = static_cast<TfrmFiltro &>(d);
        coluna = f.ColunaSelecionada;
        f.show();
        auto *edt = f.findChild<QLineEdit *>(QStringLiteral("edtTexto"));
        edt->clear();
        digita(edt, QStringLiteral("d'ávila"));
        QTest::keyClick(edt, Qt::Key_F3);
        return f.result();
    };
    TFormVendasEmitidas j(conexao(), o);
    j.show();
    j.mnuFiltroAutorizados->trigger();
    // The column of the current cell decides what the dialog filters by, so the cell is chosen
    // before the button is clicked.
    j.dbgNFCe->setCurrentIndex(j.dbgNFCe->model()->index(0, colunaDe(j.dbgNFCe, QStringLiteral("CLIENTE"))));
    j.Botao(QStringLiteral("ImageButtonFiltrar"))->Click();
    EXPECT_EQ(coluna, QStringLiteral("CLIENTE"));
    EXPECT_EQ(j.Filtro.sFiltro, filtro::Cliente);
    // The typed name holds an apostrophe and an accented letter, and both must pass from the key
    // events into the query unchanged for these sales to be found.
    EXPECT_EQ(vendas(j), (QList<int>{21, 1, 2}));
    EXPECT_FALSE(j.mnuFiltroAutorizados->isChecked()) << "no menu item stays checked";
    EXPECT_FALSE(j.mnuEnviarPendentes->isVisible());
    EXPECT_FALSE(j.mnuEnviarContingencia->isVisible());

    // a dialog closed without OK changes nothing
    TOpcoesVendasEmitidas cancela = opcoes("SP");
    cancela.executaModal = [](QDialog &) { return int(QDialog::Rejected); };
    TFormVendasEmitidas k(conexao(), cancela);
    // Taken before the click, so the comparison shows that a rejected dialog leaves the rows
    // alone, and the next line that the opening filter is kept too.
    const QList<int> antes = vendas(k);
    k.Botao(QStringLiteral("ImageButtonFiltrar"))->Click();
    EXPECT_EQ(vendas(k), antes);
    EXPECT_EQ(k.Filtro.sFiltro, filtro::DiaEPendente);
}

TEST_F(VendasEmitidasJanela, CopiarXMLsAbreODialogoNoModeloDaEstacao)
{
    for (const auto &[tipo, marcada] : {std::pair{"NFCE", "chkNFCe"}, std::pair{"SAT", "chkSat"}}) {
        TOpcoesVendasEmitidas o = opcoes("SP", tipo);
        QStringList vistos;
        o.executaModal = [&](QDialog &d) {
            // A cast to a reference throws std::bad_cast when another kind of dialog arrives, so
            // the test fails instead of reading the wrong object.
            auto &f = dynamic_cast<shared::TfrmCopiaXml &>(d);
            f.show();
            // The first entry joins title and model, and the names of ticked boxes follow.
            // Comparing the full list therefore also proves that no second box is ticked.
            vistos << f.windowTitle() + QLatin1Char('|') + f.sModelo;
            for (QCheckBox *c : {f.chkNFe, f.chkNFCe, f.chkSat, f.chkCTe})
                if (c->isChecked())
                    vistos << c->objectName();
            return int(QDialog::Rejected);
        };
        TFormVendasEmitidas j(conexao(), o);
        platform::ui::TImageButton *copiar = j.Botao(QStringLiteral("ImageButtonCopiar"));
        ASSERT_TRUE(copiar->isEnabled());
        EXPECT_EQ(copiar->toolTip(), QStringLiteral("Backup ou cópia de arquivos XML"));
        copiar->Click();
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("Copiar XMLs|") +
                                           (QLatin1String(tipo) == QLatin1String("SAT") ? QStringLiteral("Sat")
                                                                                         : QStringLiteral("NFCe")),
                                       QString::fromLatin1(marcada)}))
            << tipo;
    }
}

TEST_F(VendasEmitidasJanela, LimparFiltroDoDialogoListaTudo)
{
    TOpcoesVendasEmitidas o = opcoes("SP");
    o.executaModal = [](QDialog &d) {
        d.show();
        d.findChild<QPushButton *>(QStringLiteral("btnLimparFiltro"))->click();
        return d.result();
    };
    TFormVendasEmitidas j(conexao(), o);
    // The filter is set in the fields and takes effect with the refresh below. It narrows the list
    // to two sales, so the 21 listed after clearing cannot be left over from an earlier load.
    j.Filtro.sFiltro = filtro::Cliente;
    j.Filtro.sValorFiltro = QStringLiteral("natural");
    j.ImageButtonAtualizaClick();
    EXPECT_EQ(vendas(j).size(), 2);
    j.Botao(QStringLiteral("ImageButtonFiltrar"))->Click();
    EXPECT_EQ(j.Filtro.sFiltroComposto, QStringLiteral("limpar"));
    EXPECT_EQ(j.Filtro.sFiltro, filtro::DataPeriodo);
    EXPECT_EQ(vendas(j).size(), 21) << "every document of both types and every date";
}

TEST_F(VendasEmitidasJanela, F7GravaEAbreAExportacaoHTML)
{
    QTemporaryDir pasta;
    const QString anterior = shared::PastaLocal;
    // The export folder is a global, so it points to a temporary folder for this test and is put
    // back at the end, as is the launcher.
    shared::PastaLocal = pasta.path() + QLatin1Char('/');
    auto abridor = std::make_shared<Abridor>();
    auto lancador = shared::instalaLancadorDesktop(abridor);
    {
        // The inner block destroys the window before the launcher and the folder are restored.
        TFormVendasEmitidas j(conexao(), opcoes("SP"));
        j.show();
        QTest::keyClick(&j, Qt::Key_F7);
        ASSERT_EQ(abridor->abertos.size(), 1) << textos(hook).toStdString();
        const QString arquivo = abridor->abertos.first();
        EXPECT_TRUE(arquivo.startsWith(pasta.path())) << arquivo.toStdString();
        EXPECT_TRUE(arquivo.endsWith(QStringLiteral("tavil_exportado.htm")));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString pagina = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(pagina.contains(QStringLiteral("Relatório CFe")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Ávila Souza")));
    }
    shared::instalaLancadorDesktop(lancador);
    shared::PastaLocal = anterior;
}

TEST_F(VendasEmitidasJanela, AguardeDuranteACargaEFalhaMostrada)
{
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    bool aguardeVisivel = false;
    // afterOpen runs in the middle of the load, the one moment when the wait popup can be
    // observed: once the click handler returns, FormAguarde is null again.
    j.Lista().afterOpen = [&](platform::dataset::ClientDataSet &) {
        aguardeVisivel = shared::uFuncoesKv::FormAguarde && shared::uFuncoesKv::FormAguarde->isVisible();
        EXPECT_EQ(shared::uFuncoesKv::FormAguarde->lblProgresso->text(),
                  QStringLiteral("Carregando vendas emitidas. Por favor, aguarde..."));
    };
    j.ImageButtonAtualizaClick();
    EXPECT_TRUE(aguardeVisivel);
    EXPECT_FALSE(shared::uFuncoesKv::FormAguarde);
    EXPECT_TRUE(j.Lista().active());

    // a value that does not fit its column: the popup closes, the error shows, the old rows are gone
    j.Filtro.sFiltro = filtro::Valor;
    // "doze" cannot be turned into a number. The failed load must leave the list closed, so that
    // rows of the previous filter are not taken for the answer to this one.
    j.Filtro.sValorFiltro = QStringLiteral("doze");
    j.ImageButtonAtualizaClick();
    EXPECT_FALSE(shared::uFuncoesKv::FormAguarde);
    EXPECT_FALSE(j.Lista().active());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().first().startsWith(QStringLiteral("Não foi possível carregar as vendas emitidas.")))
        << textos(hook).toStdString();
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("doze")));

    // an error of the database itself (a value longer than its column): the same
    j.Filtro.AplicaFiltroMenu(filtro::DiaEPendente);
    j.ImageButtonAtualizaClick();
    ASSERT_TRUE(j.Lista().active());
    j.sAmbiente = QStringLiteral("12");
    j.ImageButtonAtualizaClick();
    EXPECT_FALSE(shared::uFuncoesKv::FormAguarde);
    EXPECT_FALSE(j.Lista().active());
    // The hook still holds the first failure, so two texts mean exactly one new message.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Não foi possível carregar as vendas emitidas.")));
}

TEST_F(VendasEmitidasJanela, EscFechaAJanela)
{
    TFormVendasEmitidas j(conexao(), opcoes("SP"));
    j.show();
    // The global pointer refers to the open window, which lives on the stack here; Escape
    // therefore hides it and sets the result, and the object can still be asked afterwards.
    EXPECT_EQ(FormVendasEmitidas, &j);
    QTest::keyClick(&j, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.result(), QDialog::Rejected);
}
