/*
 * Drives the single-notice window and the batch send list for WhatsApp messages with mouse clicks
 * against the test database. The fixture seeds one store, one bearer, an employee with a company
 * phone and a device row seen just now, then swaps in a launcher that records what it is told to
 * open. The notice ends in a link handed to that launcher; the list ends in rows of
 * TB_MENSAGENS_MESSENGER, which the tests read back as text. The launcher and the ini path are
 * process-wide, so setup replaces them and teardown must put them back.
 */
#include "backoffice/finance/receivables/ui/messenger_cobranca_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "contas_fixture.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messaging/message_templates.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;

namespace {

// Returns the process's one QApplication, reusing an existing instance because Qt allows only one
// at a time.
QApplication &app()
{
    // QApplication keeps referring to argc and argv for as long as it lives, so both must be
    // static; locals would dangle after the first call.
    static int argc = 1;
    static char nome[] = "test_backoffice_finance_receivables_messenger_forms";
    static char *argv[] = {nome, nullptr};
    // Allocated with new and not deleted, so the application is still there for widgets destroyed
    // late in the process.
    static QApplication *a = QApplication::instance() ? static_cast<QApplication *>(QApplication::instance())
                                                      : new QApplication(argc, argv);
    return *a;
}

// Opens nothing: it keeps the targets in the order asked and answers success, so that a window
// follows its normal path after handing a link over.
class Abridor : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    // Answers false to a program start, so only the opening of a target can succeed in these
    // tests.
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

class JanelasWhatsApp : public test::ContasTest
{
protected:
    QTemporaryDir pasta;
    // Copied while the fixture is being constructed, before SetUp changes the global; read any
    // later it would hold the temporary path.
    QString iniAnterior = shared::ArquivoIniLocal;
    std::shared_ptr<Abridor> abridor = std::make_shared<Abridor>();
    std::shared_ptr<shared::LancadorDesktop> anterior;

    void SetUp() override
    {
        // The application has to exist before the first widget is built.
        app();
        ContasTest::SetUp();
        // Emptied so that the fixed ids inserted below do not collide with an earlier test's rows
        // and the queue starts at zero.
        test::TestDatabase::instance().emptyTables({"TB_EMITENTE", "TB_CONTA_PORTADOR",
                                                    "TB_WHATSAPP_TEMPLATES", "TB_MENSAGENS_MESSENGER",
                                                    "TB_APARELHO_STATUS", "TB_FUNCIONARIO"});
        // Customer 123 must already exist, since this only updates it. The notice joins the parts
        // as 48999998888, while the queue writes (48) 9999-8888, without the leading 9.
        exec("update TB_CLIENTE set DDD_CELUL = '48', FONE_CELUL = '999998888' where ID_CLIENTE = 123");
        exec("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')");
        exec("insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA) values (1, 'LOJA LTDA', 'LOJA')");
        exec(
            "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, DDD_EMPRESARIAL, FONE_EMPRESARIAL) values (5, "
            "'ANA', '49', '3322-1100')");
        // Keyed by the number in its full form, country code included. The fresh timestamp keeps
        // the silent-device question away; one test ages it to bring the question up.
        exec("insert into TB_APARELHO_STATUS (NUMERO, DT_ULTIMO_ACESSO) values ('+55 (49) 3322-1100', "
             "current_timestamp)");
        // Old charges would change the updated value. Only a 2% fine and the interest type are
        // written back, so no interest percentage applies.
        exec("delete from TB_PARAMETRO where INFORMACAO in ('PERC_MULTA', 'PERC_JUROS', 'DIAS_CARENCIA', "
             "'TIPO_JUROS')");
        ASSERT_FALSE(shared::GravaParametro(conexao(), "PERC_MULTA", "2", "Multa"));
        ASSERT_FALSE(shared::GravaParametro(conexao(), "TIPO_JUROS", "S", "Juros simples"));
        shared::ArquivoIniLocal = pasta.filePath("tavil_local.ini");
        anterior = shared::instalaLancadorDesktop(abridor);
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        // Both globals are restored while the temporary folder still exists; it is removed only
        // when the fixture object is destroyed.
        shared::instalaLancadorDesktop(anterior);
        shared::ArquivoIniLocal = iniAnterior;
        ContasTest::TearDown();
    }
    // Inserts an open receivable issued 30 days before it is due. The order of the arg calls
    // matters, as each fills the lowest markers left: the id takes %1, the four strings %2 to %5,
    // the customer %6.
    void receber(int id, int cliente, const QString &documento, QDate vencimento, const char *valor)
    {
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, ID_CLIENTE, ID_PORTADOR) values (%1, '%2', 'Venda %2', '%3', '%4', %5, %6, 1)")
                 .arg(id)
                 .arg(documento, vencimento.addDays(-30).toString(Qt::ISODate),
                      vencimento.toString(Qt::ISODate), QString::fromLatin1(valor))
                 .arg(cliente));
    }
    // Returns the queued messages in insertion order, one string per row with its five columns
    // joined by a bar.
    QStringList fila()
    {
        QStringList s;
        platform::db::Query q(conexao(),
                              "select NUMERO_ORIGEM, NUMERO_DESTINO, MENSAGEM, ID_FUNCIONARIO, STATUS from "
                              "TB_MENSAGENS_MESSENGER order by ID_MENSAGEM");
        for (q.open(); !q.eof(); q.next())
            s << QStringList{q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                             q.field(3).asString(), q.field(4).asString()}
                     .join('|');
        return s;
    }
    // Builds and shows the send list for the given receivables. Employee 5 is the one seeded with
    // a phone, hence the origin number 49 3322-1100, and module 10 is the value the templates here
    // are saved with.
    std::unique_ptr<TFMessengerReceber> lista(const QList<int> &ids)
    {
        auto l = std::make_unique<TFMessengerReceber>(conexao());
        l->modulo(10);
        l->idFuncionario(5);
        l->cdsRegistros(contas::CarregaRegistrosMessenger(conexao(), ids));
        l->show();
        return l;
    }
};

TEST_F(JanelasWhatsApp, TheNoticeSumsTheCustomersOpenReceivablesAndHandsTheLinkOver)
{
    receber(1, 123, "A1", hoje.addDays(-10), "100");
    receber(2, 123, "A2", hoje.addDays(-5), "100");
    // A fixed time on the fixture's day keeps the updated value independent of when the test runs.
    const QDateTime agora(hoje, QTime(10, 0));
    // A customer with receivable 0 asks for the customer's open total; the next test passes 0 and
    // a receivable id to get the account mode.
    TfmCobrancaAvisoWhats aviso(nullptr, 123, 0, conexao(), agora);
    aviso.show();
    EXPECT_EQ(aviso.Label1->text(), "MARIA DA SILVA");
    EXPECT_EQ(aviso.edtFone->text(), "48999998888");
    const QString texto = aviso.memMsg->toPlainText();
    EXPECT_TRUE(texto.contains("Há 2 títulos em aberto que somam o valor de R$ 200,00."))
        << texto.toStdString();
    // 2% of 200,00 is 4,00, hence 204,00; the 10 and 5 days late add nothing without an interest
    // percentage.
    EXPECT_TRUE(
        texto.contains("Valor atualizado com juros/multa em " + hoje.toString("dd/MM/yyyy") + " R$ 204,00."));
    aviso.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmCobrancaAvisoWhats.png"));

    // A short accented text makes the encoding visible: "á" is the UTF-8 bytes C3 A1, so it
    // travels as %C3%A1. The country code 55 is put before the number.
    aviso.memMsg->setPlainText("Olá");
    QTest::mouseClick(aviso.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(abridor->abertos,
              QStringList{"https://web.whatsapp.com/send?phone=5548999998888&text=Ol%C3%A1&source&data"});
    EXPECT_FALSE(aviso.isVisible());
}

TEST_F(JanelasWhatsApp, AReceivedReceivableInAccountModeIsStillPreparedFromItsTemplate)
{
    receber(5, 123, "B5", hoje.addDays(-3), "100");
    // The settlement covers the full 100, so the receivable is no longer open when the notice is
    // prepared.
    exec("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (2, 5, current_date, "
         "100)");
    // Only the first two markers belong to a single receivable, so the other two must stay in the
    // text as written.
    shared::GravaModeloWhatsApp(
        conexao(), {0, "<NOME_CLIENTE>: <DOCUMENTO> <NOTA_FISCAL> <QTDE_TITULOS>", "10", "Um", 0, {}, {}});
    shared::GravaModeloWhatsApp(conexao(), {0, "várias", "10", "Várias", 1, {}, {}});
    TfmCobrancaAvisoWhats aviso(nullptr, 0, 5, conexao());
    EXPECT_EQ(aviso.memMsg->toPlainText(), "MARIA DA SILVA: B5 <NOTA_FISCAL> <QTDE_TITULOS>");
}

TEST_F(JanelasWhatsApp, TheSendListGroupsByCustomerAndQueuesOneBatch)
{
    exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE, DDD_CELUL, FONE_CELUL) values (125, 'ANA "
         "LIMA', "
         "'A', 0, '47', '988887777')");
    // Customer 123's rows are interleaved with customer 125's, so grouping has to gather rows that
    // are not adjacent.
    receber(11, 123, "M1", hoje.addDays(-3), "10");
    receber(12, 125, "N1", hoje.addDays(-3), "20");
    receber(13, 123, "M2", hoje.addDays(-2), "30");
    receber(14, 123, "M3", hoje.addDays(5), "40");
    receber(15, 124, "J1", hoje.addDays(5), "50"); // JOSÉ SOUZA has no mobile
    shared::GravaModeloWhatsApp(conexao(), {0, "Olá <NOME_CLIENTE>, <NOME_EMITENTE>", "10", "Cobrança", 0,
                                            "<DOCUMENTO> <VALOR>", "Obrigado"});
    shared::GravaModeloWhatsApp(conexao(), {0, "várias", "10", "Agrupada", 1, "x", "y"}); // never offered

    auto l = lista({11, 12, 13, 14, 15});
    EXPECT_EQ(l->dblModelos->count(), 1);
    EXPECT_EQ(l->memCorpo->toPlainText(), "<DOCUMENTO> <VALOR>");
    EXPECT_EQ(l->edtNumeroOrigem->text(), "49 3322-1100");
    EXPECT_EQ(l->lblQtdRegistros->text(), "Quantidade de registros: 5");
    EXPECT_TRUE(l->cbxAgrupaRegistros->isChecked());
    l->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFMessengerReceber.png"));

    // Only the missing-phone question takes an answer; the closing message is recorded as the
    // second entry.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(l->btnGerar, Qt::LeftButton);
    const auto entradas = hook->entries();
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_EQ(entradas[0].text,
              "Alguns clientes listados não possuem telefone celular cadastrado ou o telefone é "
              "inválido.\n\nClientes:\n124 - JOSÉ SOUZA\n\nA mensagem não será enviada para esses "
              "clientes!\nDeseja continuar mesmo assim?");
    EXPECT_EQ(entradas[1].text, "Mensagens inseridas na fila de envio!\n\nQuantidade: 2");
    // Customer 123 gets one message: the greeting, a carriage return, one line for each of M1, M2
    // and M3, then the closing text. With 125's message that makes the quantity 2.
    EXPECT_EQ(
        fila().join("#").toStdString(),
        (QStringList{"+55 (49) 3322-1100|(48) 9999-8888|Olá MARIA DA SILVA, LOJA LTDA\rM1 R$ 10,00\r\nM2 "
                     "R$ 30,00\r\nM3 R$ 40,00\r\n\rObrigado|5|PENDENTE",
                     "+55 (49) 3322-1100|(47) 8888-7777|Olá ANA LIMA, LOJA LTDA\rN1 R$ "
                     "20,00\r\n\rObrigado|5|PENDENTE"})
            .join("#")
            .toStdString());
    EXPECT_FALSE(l->isVisible());

    // Without grouping: one message per receivable.
    test::TestDatabase::instance().emptyTables({"TB_MENSAGENS_MESSENGER"});
    // J1, the receivable without a phone, is left out, so no question is asked and no answer has
    // to be loaded.
    auto s = lista({11, 12, 13, 14});
    s->cbxAgrupaRegistros->setChecked(false);
    hook->clear();
    QTest::mouseClick(s->btnGerar, Qt::LeftButton);
    // M1, M2 and M3 now count separately, which with N1 makes 4.
    EXPECT_EQ(hook->texts(), QStringList{"Mensagens inseridas na fila de envio!\n\nQuantidade: 4"});
    EXPECT_EQ(fila().size(), 4);
}

TEST_F(JanelasWhatsApp, TheSendListRefusesBadInputAndQueuesNoneOnAFailure)
{
    receber(21, 123, "P1", hoje, "10");
    receber(22, 123, "P2", hoje, "10");
    receber(23, 123, "P3", hoje, "10");
    auto l = lista({21, 22, 23});
    // The template table is still empty here, so the list refuses before looking at the number or
    // the queue.
    QTest::mouseClick(l->btnGerar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Nenhum modelo de mensagem selecionado!"});

    // "Editar Modelos" opens the list; the new template is offered after it.
    QTimer::singleShot(0, [this] {
        // The click below blocks inside the template window's event loop, so this queued call runs
        // while that window is open: it saves a template, then closes the window to let the click
        // return.
        shared::GravaModeloWhatsApp(conexao(), {0, "<DOCUMENTO>", "10", "Um", 0, "<DOCUMENTO>", {}});
        QApplication::activeModalWidget()->close();
    });
    QTest::mouseClick(l->btnAlterarModelo, Qt::LeftButton);
    ASSERT_EQ(l->dblModelos->count(), 1);

    struct Caso
    {
        const char *numero;
        const char *mensagem;
    } casos[] = {{"49 33221100", ""},
                 {"999998888",
                  "Número Origem informado não é válido.\n\nInforme o DDD + Número. Ex.: (99) 99999-9999"}};
    // Nine digits with no area code, which the list must refuse.
    l->edtNumeroOrigem->setText(QString::fromLatin1(casos[1].numero));
    hook->clear();
    QTest::mouseClick(l->btnGerar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(casos[1].mensagem)});
    EXPECT_TRUE(fila().isEmpty());

    // A device silent for 11 minutes asks first; "No" queues nothing.
    exec("update TB_APARELHO_STATUS set DT_ULTIMO_ACESSO = dateadd(-11 minute to current_timestamp)");
    l->edtNumeroOrigem->setText(QString::fromLatin1(casos[0].numero));
    hook->clear();
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(l->btnGerar, Qt::LeftButton);
    // After "No" the list stops, so the question is the only entry.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              "O número +55 (49) 3322-1100 está há mais de 10 minutos com seu serviço de "
              "envio de mensagens parado.\n\nDeseja prosseguir inserindo as mensagens na fila "
              "de envio?");
    EXPECT_TRUE(fila().isEmpty());

    // The third insert fails: none of the batch is queued and the window stays.
    exec("create or alter trigger TB_MENSAGENS_MESSENGER_FALHA for TB_MENSAGENS_MESSENGER before insert as "
         "begin if (new.MENSAGEM containing 'P3') then exception EX_RANGE_EXISTS; end");
    // Ungrouped, the batch takes three inserts and P1 and P2 go in before P3 is refused. Grouped,
    // a single insert would fail and show nothing about undoing the earlier ones.
    l->cbxAgrupaRegistros->setChecked(false);
    hook->clear();
    // The device is still silent from the previous step, so its question has to be answered before
    // the inserts start.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(l->btnGerar, Qt::LeftButton);
    exec("drop trigger TB_MENSAGENS_MESSENGER_FALHA");
    // The silent-device question is recorded first, so the failure is the last text.
    EXPECT_EQ(hook->texts().last(), "Não foi possível salvar as mensagens para envio no WhatsApp!");
    EXPECT_TRUE(fila().isEmpty());
    EXPECT_TRUE(l->isVisible());
}

} // namespace
