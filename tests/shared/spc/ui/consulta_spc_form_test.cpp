#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "forms_test_support.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/spc/ui/consulta_spc_form.h"
#include "spc_respostas.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared::spc;
namespace r = tavil::test::spc;

namespace {

const QString kSenha = QStringLiteral("s3nh@-Secreta");

class FormConsultaSPC : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_SPC_CONSUMIDOR"), QStringLiteral("TB_SPC_PROTESTOS"),
                         QStringLiteral("TB_SPC_REGISTROS_CHEQUE"), QStringLiteral("TB_SPC_REGISTROS_SPC"),
                         QStringLiteral("TB_SPC_CCFS"), QStringLiteral("TB_SPC_ACOES"),
                         QStringLiteral("TB_SPC_PARTICIPACOES"), QStringLiteral("TB_SPC_SCORE"),
                         QStringLiteral("TB_SPC"), QStringLiteral("TB_SPC_CAD_INSUMOS_SIS"),
                         QStringLiteral("TB_FUNC_CONSULTA_SPC"), QStringLiteral("TB_SPC_CAD_CONSULTAS_SIS"),
                         QStringLiteral("TB_PARAMETRO")});
        conn->executeImmediate(QStringLiteral("update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, "
                                              "SPC_USUARIO, SPC_SENHA) values (5, 'A', 'operador5', '") +
                               platform::EmbaralhaTexto(kSenha) + QStringLiteral("')"));
        for (
            const char *sql :
            {"insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
             "(7, "
             "'SPC Mix Mais', 'A', 2)",
             "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
             "(9, "
             "'SPC Top', 'A', 2)",
             "insert into TB_SPC_CAD_CONSULTAS_SIS (ID_CAD_CONSULTA, DESCRICAO, STATUS, ID_ORIGEM) values "
             "(11, "
             "'Inativa', 'I', 2)",
             "insert into TB_FUNC_CONSULTA_SPC (ID_FUNCIONARIO, ID_CAD_CONSULTA) values (5, 7)",
             "insert into TB_SPC_CAD_INSUMOS_SIS (ID_INSUMO, ID_CAD_CONSULTA, DESCRICAO, DESC_REFERENCIA_WS, "
             "CODIGO_INSUMO_WS) values (1, 7, 'Renda presumida', 'RENDA', '101')",
             "insert into TB_SPC_CAD_INSUMOS_SIS (ID_INSUMO, ID_CAD_CONSULTA, DESCRICAO, DESC_REFERENCIA_WS, "
             "CODIGO_INSUMO_WS) values (2, 7, 'Limite sugerido', 'LIMITE', '')",
             "insert into TB_SPC_CAD_INSUMOS_SIS (ID_INSUMO, ID_CAD_CONSULTA, DESCRICAO, DESC_REFERENCIA_WS, "
             "CODIGO_INSUMO_WS) values (3, 7, 'Renda (outra)', 'RENDA2', '101')"})
            conn->executeImmediate(QString::fromUtf8(sql));
        standin.setHandler([](const test::ReceivedRequest &) {
            return test::HttpsStandIn::Answer{200, r::RespostaCompleta(), "text/xml; charset=utf-8"};
        });
        configuracao.hostHomologacao = standin.baseUrl();
        configuracao.hostProducao = standin.baseUrl();
        configuracao.namespaceServico = QStringLiteral("http://webservice.consulta.spcjava.spcbrasil.org/");
        configuracao.caBundle = QFileInfo(standin.caBundle()).absoluteFilePath();
    }
    void parametro(const char *chave, const char *valor, int funcionario)
    {
        ASSERT_FALSE(
            shared::GravaParametro(*conn, QLatin1String(chave), QString::fromUtf8(valor), {}, funcionario));
    }
    std::unique_ptr<TformConsultaSPC> abre(const QString &cpf, int funcionario = 5, int codigoConsulta = 0)
    {
        auto f = std::make_unique<TformConsultaSPC>(nullptr, codigoConsulta, funcionario, cpf, *conn,
                                                    configuracao);
        f->show();
        return f;
    }
    int linhas(const QString &tabela)
    {
        platform::db::Query q(*conn, QStringLiteral("select count(*) from ") + tabela);
        q.open();
        return q.field(0).asInteger();
    }
    QString aba(TformConsultaSPC &f, QWidget *w)
    {
        return f.pcRetornosSPC->tabText(f.pcRetornosSPC->indexOf(w));
    }

    platform::db::Connection *conn = nullptr;
    test::HttpsStandIn standin;
    ConfiguracaoSPC configuracao;
};

TEST_F(FormConsultaSPC, AQueryFillsTheTabsStoresTheAnswerAndMarksTraining)
{
    auto hook = test::RecordingMessageHook::install();
    auto f = abre(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Consulta SPC/CDL"));
    ASSERT_EQ(f->lookUpCadConsultas->count(), 1); // only the employee's product
    EXPECT_EQ(f->lookUpCadConsultas->currentText(), QStringLiteral("SPC Mix Mais"));
    EXPECT_TRUE(f->panelHomolog->isVisible());
    EXPECT_FALSE(f->cbReconsulta->isVisible());
    ASSERT_TRUE(f->buttonAdicionais->isVisible());
    QTest::mouseClick(f->buttonAdicionais, Qt::LeftButton);
    EXPECT_TRUE(f->panelAdicionais->isVisible());
    EXPECT_EQ(f->buttonAdicionais->text(), QStringLiteral("-"));
    for (const char *nome : {"cbAdicional1", "cbAdicional2", "cbAdicional3"})
        f->findChild<QCheckBox *>(QLatin1String(nome))->setChecked(true);
    QTest::mouseClick(f->btnConsultar, Qt::LeftButton);

    ASSERT_EQ(standin.requests().size(), 1u);
    const QByteArray corpo = standin.requests()[0].body;
    EXPECT_TRUE(corpo.contains("<documento-consumidor>11144477735</documento-consumidor>"));
    EXPECT_EQ(corpo.count("<codigo-insumo-opcional>101</codigo-insumo-opcional>"), 1); // one code sent once
    EXPECT_TRUE(corpo.contains("<codigo-insumo-opcional>LIMITE</codigo-insumo-opcional>"));
    EXPECT_EQ(standin.requests()[0].header("Authorization"),
              "Basic " + ("operador5:" + kSenha).toUtf8().toBase64());

    EXPECT_TRUE(hook->entries().empty()) << hook->entries()[0].text.toStdString();
    EXPECT_EQ(f->edtNome->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(f->edtDtNascimento->text(), QStringLiteral("15/03/1980"));
    EXPECT_EQ(f->edtFoneFixo->text(), QStringLiteral("11 33334444"));
    EXPECT_EQ(f->edtFoneCelular->text(), QStringLiteral(" "));
    EXPECT_EQ(f->edtEndereco->text(), QStringLiteral("RUA DAS FLORES CENTRO 12 "));
    EXPECT_EQ(aba(*f, f->tsProtestos), QStringLiteral("Protestos (3)"));
    EXPECT_EQ(aba(*f, f->tsRegistrosCheque), QStringLiteral("Registros Cheque (1)"));
    EXPECT_EQ(aba(*f, f->tsRegistrosSPC), QStringLiteral("Registros SPC (1)"));
    EXPECT_EQ(aba(*f, f->tsCCFs), QStringLiteral("CCFs (1)"));
    EXPECT_EQ(aba(*f, f->tsAcoes), QStringLiteral("Ações (1)"));
    EXPECT_EQ(aba(*f, f->tsParticipacao), QStringLiteral("Participações (2)"));
    EXPECT_EQ(aba(*f, f->tsScore), QStringLiteral("Score (2)"));
    EXPECT_EQ(f->DBGridProtestos->rowCount(), 3);
    EXPECT_EQ(f->DBGridProtestos->horizontalHeaderItem(2)->text(), QStringLiteral("Valor"));
    EXPECT_EQ(f->DBGridProtestos->item(0, 2)->text(), QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(f->DBGridCCFs->item(0, 6)->text(), QStringLiteral("SEM FUNDOS COD:12"));
    EXPECT_EQ(f->DBGridScore->item(0, 1)->text(), QStringLiteral("12.34%"));
    EXPECT_EQ(f->LabelMsgScore->text(), QStringLiteral("Risco medio"));
    EXPECT_TRUE(f->panelIcons->isVisible());
    EXPECT_TRUE(f->ImageProtestos->property("negativo").toBool());
    EXPECT_TRUE(f->labelAmbienteConsulta->isVisible());
    EXPECT_EQ(f->labelAmbienteConsulta->text(), QStringLiteral("HOMOLOGACAO"));
    EXPECT_TRUE(f->labelAmbienteConsulta->property("treinamento").toBool());
    test::saveScreenshot(f.get(), QStringLiteral("consulta_spc"));

    EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 1);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC_CONSUMIDOR")), 1);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC_PROTESTOS")), 3);
    platform::db::Query q(*conn,
                          QStringLiteral("select AMBIENTE, ID_FUNCIONARIO, ID_CAD_CONSULTA from TB_SPC"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("HOMOLOGACAO"));
    EXPECT_EQ(q.field(1).asInteger(), 5);
    EXPECT_EQ(q.field(2).asInteger(), 7);
}

TEST_F(FormConsultaSPC, WithinTheGraceDaysTheStoredAnswerIsShownUnlessTheTickAsksAgain)
{
    auto hook = test::RecordingMessageHook::install();
    parametro("SPC_DIAS_CARENCIA_CONSULTA", "3", 0);
    parametro("SPC_PERMITE_RECONSULTA_SPC", "S", 5);
    {
        auto f = abre(QStringLiteral("11144477735"));
        QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
    }
    ASSERT_EQ(standin.requests().size(), 1u);
    {
        auto f = abre(QStringLiteral("11144477735"));
        ASSERT_TRUE(f->cbReconsulta->isVisible());
        QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
        EXPECT_EQ(standin.requests().size(), 1u); // the stored answer
        EXPECT_EQ(f->edtNome->text(), QStringLiteral("MARIA DA SILVA"));
        EXPECT_EQ(aba(*f, f->tsProtestos), QStringLiteral("Protestos (3)"));
        EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 1); // not stored again
        f->cbReconsulta->setChecked(true);
        QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
        EXPECT_EQ(standin.requests().size(), 2u);
        EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 2);
    }
    // Production does not reuse a training answer.
    parametro("SPC_AMBIENTE", "1", 0);
    {
        auto f = abre(QStringLiteral("11144477735"));
        EXPECT_FALSE(f->panelHomolog->isVisible());
        QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
        EXPECT_EQ(standin.requests().size(), 3u);
        EXPECT_EQ(f->labelAmbienteConsulta->text(), QStringLiteral("PRODUCAO"));
        EXPECT_FALSE(f->labelAmbienteConsulta->property("treinamento").toBool());
    }
    // A grace-days text that is no whole number counts as 0.
    parametro("SPC_DIAS_CARENCIA_CONSULTA", "três", 0);
    {
        auto f = abre(QStringLiteral("11144477735"));
        QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
        EXPECT_EQ(standin.requests().size(), 4u);
    }
    EXPECT_TRUE(hook->entries().empty());
}

TEST_F(FormConsultaSPC, AFailingChildInsertShowsTheStoringMessageAndKeepsNoRow)
{
    conn->executeImmediate(QStringLiteral("create or alter exception ERRO_TESTE_SPC 'falha de teste'"));
    conn->executeImmediate(QStringLiteral("create or alter trigger TG_TESTE_SPC_FORM for TB_SPC_ACOES active "
                                          "before insert position 0 as begin exception ERRO_TESTE_SPC; end"));
    auto hook = test::RecordingMessageHook::install();
    auto f = abre(QStringLiteral("11144477735"));
    QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
    conn->executeImmediate(QStringLiteral("drop trigger TG_TESTE_SPC_FORM"));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              QStringLiteral("Não foi possível realizar a gravação da consulta. Entre em "
                             "contato com suporte técnico!"));
    EXPECT_EQ(f->edtNome->text(), QStringLiteral("MARIA DA SILVA")); // the answer stays on screen
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 0);
}

TEST_F(FormConsultaSPC, InputsAreCheckedBeforeTheBureauIsAsked)
{
    struct Caso
    {
        const char *nome;
        int funcionario;
        QString cpf;
        QString mensagem;
    };
    conn->executeImmediate(
        QStringLiteral("update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values "
                       "(6, 'A')"));
    conn->executeImmediate(
        QStringLiteral("insert into TB_FUNC_CONSULTA_SPC (ID_FUNCIONARIO, ID_CAD_CONSULTA) "
                       "values (6, 9)"));
    conn->executeImmediate(QStringLiteral("update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, "
                                          "SPC_USUARIO, SPC_SENHA) values (8, 'A', 'x', 'y')"));
    const Caso casos[] = {
        {"no product", 8, QStringLiteral("11144477735"),
         QStringLiteral("Nenhuma opção de consulta selecionada!")},
        {"no login", 6, QStringLiteral("11144477735"),
         QStringLiteral(
             "Usuário e/ou senha não configurados. Efetue a configuração para realizar a consulta!")},
        {"no document", 5, QString(), QStringLiteral("CNPJ/CPF não informado!")},
        {"bad document", 5, QStringLiteral("111.444.777-36"), QStringLiteral("CNPJ/CPF Inválido!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto hook = test::RecordingMessageHook::install();
        auto f = abre(c.cpf, c.funcionario);
        QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
        ASSERT_EQ(hook->entries().size(), 1u);
        EXPECT_EQ(hook->entries()[0].text, c.mensagem);
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(FormConsultaSPC, EmployeeZeroSeesEveryActiveProductAndTheDocumentIsFormatted)
{
    auto f = abre(QString(), 0);
    ASSERT_EQ(f->lookUpCadConsultas->count(), 2);
    EXPECT_EQ(f->lookUpCadConsultas->itemText(0), QStringLiteral("SPC Top")); // highest code first
    EXPECT_FALSE(f->buttonAdicionais->isVisible());                           // product 9 has no extra input
    f->lookUpCadConsultas->setCurrentIndex(1);
    EXPECT_TRUE(f->buttonAdicionais->isVisible());
    ASSERT_TRUE(test::showActive(f.get()));
    f->edtCPF_CNPJ->setFocus();
    QTest::keyClicks(f->edtCPF_CNPJ, QStringLiteral("11144477735"));
    QTest::keyClick(f->edtCPF_CNPJ, Qt::Key_Return);
    EXPECT_EQ(f->edtCPF_CNPJ->text(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(QApplication::focusWidget(), f->btnConsultar);
}

TEST_F(FormConsultaSPC, AnHttpErrorShowsTheBureausMessageAndStoresNothing)
{
    standin.setHandler([](const test::ReceivedRequest &) {
        return test::HttpsStandIn::Answer{500, r::kFaultSenha, "text/xml"};
    });
    auto hook = test::RecordingMessageHook::install();
    auto f = abre(QStringLiteral("11144477735"));
    QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].text.contains(QStringLiteral("- Usuário e senha incorretos;")));
    EXPECT_TRUE(f->edtNome->text().isEmpty());
    EXPECT_FALSE(f->panelIcons->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 0);
}

TEST_F(FormConsultaSPC, AStoredQuerysCodeIsShownAsSoonAsTheFormShows)
{
    auto hook = test::RecordingMessageHook::install();
    {
        auto f = abre(QStringLiteral("11144477735"));
        QTest::mouseClick(f->btnConsultar, Qt::LeftButton);
    }
    platform::db::Query q(*conn, QStringLiteral("select ID_CONSULTA from TB_SPC"));
    q.open();
    const int id = q.field(0).asInteger();
    auto f = abre(QStringLiteral("11144477735"), 5, id);
    for (int i = 0; i < 50 && f->edtNome->text().isEmpty(); ++i)
        QApplication::processEvents(); // the query runs once the form shows, from the event loop
    EXPECT_EQ(f->edtNome->text(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(aba(*f, f->tsParticipacao), QStringLiteral("Participações (2)"));
    EXPECT_EQ(standin.requests().size(), 1u);
    EXPECT_EQ(linhas(QStringLiteral("TB_SPC")), 1); // shown, not stored again
    EXPECT_TRUE(hook->entries().empty());
}

} // namespace
