#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QTimer>

#include "contas_fixture.h"
#include "platform/core/scramble.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/smtp_sink.h"

namespace tavil::test {

inline QApplication &aplicacaoCobranca()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_finance_receivables_cobranca";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = QApplication::instance() ? static_cast<QApplication *>(QApplication::instance())
                                                      : new QApplication(argc, argv);
    return *a;
}

// Runs `acao` on the first visible window named `nome` as soon as it shows (a modal dialog opened by the
// code under test); the dialog is then expected to close.
inline void AoAbrir(const QString &nome, std::function<void(QDialog &)> acao)
{
    auto *t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, nome, acao] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (d && d->objectName() == nome && d->isVisible()) {
                t->stop();
                t->deleteLater();
                acao(*d);
                return;
            }
        }
    });
    t->start();
}

// Exports the report preview's PDF as soon as it shows, then closes it.
inline void ExportaNaPrevisualizacao(const QString &pdf)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, pdf] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<platform::report::ReportPreview *>(w);
            if (p && p->isVisible()) {
                timer->stop();
                timer->deleteLater();
                EXPECT_TRUE(p->exportTo(platform::report::ExportPdf, pdf));
                p->reject();
                return;
            }
        }
    });
    timer->start(50);
}

// The text of a PDF as pdftotext lays it out (pages separated by form feeds).
inline QString TextoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The collection desk's data: the stages, the contacts and the receivables emptied; employee 5 "ANA
// CLARA COBRADORA" and the bearers 1 "CARTEIRA" and 2 "CARTÃO VISA".
class CobrancaTest : public ContasTest
{
protected:
    void SetUp() override
    {
        aplicacaoCobranca();
        TestDatabase::instance().emptyTables({"TB_CONTA_RECEBER_CONTATO"});
        ContasTest::SetUp();
        TestDatabase::instance().emptyTables(
            {"TB_TIPO_CONTATO", "TB_CONTA_PORTADOR", "TB_FUNCIONARIO", "TB_EMITENTE", "TB_OUTROS_CONTATOS"});
        exec("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')");
        exec(QStringLiteral(
            "insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (2, 'CARTÃO VISA')"));
        exec("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME) values (5, 'ANA CLARA COBRADORA')");
        exec("insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ) values (1, 'LOJA MODELO LTDA', "
             "'LOJA MODELO', '11222333000181')");
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    }

    // The program's SMTP sending pointed at the sink (its login "usuario" / "segredo").
    void servidorSMTP(const SmtpSink &sink)
    {
        exec("delete from TB_PARAMETRO where INFORMACAO starting with 'SMTP_'");
        for (const auto &[chave, valor] : std::initializer_list<std::pair<const char *, QString>>{
                 {"SMTP_ENVIO", QStringLiteral("S")},
                 {"SMTP_HOST", QStringLiteral("127.0.0.1")},
                 {"SMTP_PORT", QString::number(sink.port())},
                 {"SMTP_USER", QStringLiteral("usuario")},
                 {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
                 {"SMTP_SSL", QStringLiteral("N")},
                 {"SMTP_TLS", QStringLiteral("S")},
                 {"SMTP_FROM", QStringLiteral("loja@modelo.com.br")}})
            ASSERT_FALSE(
                shared::GravaParametro(conexao(), QString::fromLatin1(chave), valor, QString(), 0, true));
    }

    int tipo(const QString &descricao, const QString &forma, int de, int ate)
    {
        platform::db::Query q(conexao(),
                              QStringLiteral("insert into TB_TIPO_CONTATO (DESCRICAO, FORMA_CONTATO, "
                                             "DIAS_VENCIMENTO_DE, DIAS_VENCIMENTO_ATE) values (:D, :F, "
                                             ":DE, :ATE) returning ID_TIPO_CONTATO"));
        q.param(QStringLiteral("D")).setString(descricao);
        q.param(QStringLiteral("F")).setString(forma);
        q.param(QStringLiteral("DE")).setInteger(de);
        q.param(QStringLiteral("ATE")).setInteger(ate);
        q.execute();
        return q.field(0).asInteger();
    }

    void receber(int id, int cliente, const QString &documento, const QDate &vencimento, const char *valor,
                 int portador = 1)
    {
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, ID_CLIENTE, ID_PORTADOR, TIP_CTAREC) values (%1, '%2', 'Venda %2', '%3', "
                 "'%4', %5, %6, %7, 'N')")
                 .arg(id)
                 .arg(documento, vencimento.addDays(-30).toString(Qt::ISODate),
                      vencimento.toString(Qt::ISODate), QString::fromLatin1(valor))
                 .arg(cliente)
                 .arg(portador));
    }

    void recebimento(int idBaixa, int idCtarec, const char *valor, const QDate &data)
    {
        exec(QStringLiteral(
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (%1, %2, "
                 "'%3', %4)")
                 .arg(idBaixa)
                 .arg(idCtarec)
                 .arg(data.toString(Qt::ISODate), QString::fromLatin1(valor)));
    }
};

} // namespace tavil::test
