/*
 * Shared steps for testing reports: reading a column of the loaded rows, giving a report a fixed
 * company, masks and clock, and turning it into PDF text or a stored layout to compare with. A
 * test calls PreparaBase before adding its own layout and data, then GeraPdf, which prepares the
 * pages, and then ComparaGolden, which only reads them.
 */
#include "report_test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "pdf_ferramentas.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_output.h"
#include "shared/routines/reports/report_base.h"
#include "support/test_database.h"

namespace tavil::testes::relatorios {

void Exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

double SomaCampo(const platform::report::TableReportData &d, const char *campo)
{
    // The name must match a field exactly, including case; indexOf gives -1 for any other.
    const int c = int(d.fieldNames().indexOf(QLatin1String(campo)));
    double s = 0;
    for (int i = 0; i < d.rowCount(); ++i)
        s += d.value(i, c).toDouble();
    return s;
}

// Gives one text per row in the order of the rows. A null becomes an empty string and keeps its
// place, so the list is as long as the data.
QStringList ValoresCampo(const platform::report::TableReportData &d, const char *campo)
{
    const int c = int(d.fieldNames().indexOf(QLatin1String(campo)));
    QStringList v;
    for (int i = 0; i < d.rowCount(); ++i)
        v << d.value(i, c).toString();
    return v;
}

void PreparaBase(platform::report::Report &r, const QDate &inicial, const QDate &final,
                 const QString &mascaraPreco, const QString &mascaraQuant)
{
    // Comes first, because laying out and drawing text needs a running Qt application.
    danfe::GaranteAplicacao();
    shared::CriaRelatorioPadrao(r);
    // An invalid initial date means a report without a period. The same test is repeated below,
    // because the period is added to the layout here and receives its dates only after the
    // standard configuration.
    if (inicial.isValid())
        shared::AdicionaPeriodoRelatorio(r);
    auto emitente = std::make_shared<platform::report::TableReportData>(
        QStringList{QStringLiteral("NOME"), QStringLiteral("NOME_FANTA"), QStringLiteral("CNPJ"),
                    QStringLiteral("INSC_ESTAD"), QStringLiteral("END_TIPO"), QStringLiteral("END_LOGRAD"),
                    QStringLiteral("END_NUMERO"), QStringLiteral("END_COMPLE"), QStringLiteral("END_BAIRRO"),
                    QStringLiteral("END_CEP"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
                    QStringLiteral("DDD_COMER"), QStringLiteral("FONE_COMER"), QStringLiteral("LOGO"),
                    QStringLiteral("SITE"), QStringLiteral("SIMPLES")});
    // Values pair with the 17 names above by position, so a field added there needs its value at
    // the same place here. The logo is null and the page prints without one.
    emitente->addRow({QStringLiteral("LOJA TESTE LTDA"), QStringLiteral("LOJA TESTE"),
                      QStringLiteral("12.345.678/0001-95"), QStringLiteral("123"), QStringLiteral("RUA"),
                      QStringLiteral("DAS FLORES"), QStringLiteral("10"), QString(), QStringLiteral("CENTRO"),
                      QStringLiteral("89000-000"), QStringLiteral("BLUMENAU"), QStringLiteral("SC"),
                      QStringLiteral("47"), QStringLiteral("33330000"), QVariant(), QString(), QString()});
    r.setDataSet(QString::fromLatin1(shared::NomeDataSetEmitente), emitente);
    shared::TOpcoesRelatorio opcoes;
    opcoes.mascaraPreco = mascaraPreco;
    opcoes.mascaraQuant = mascaraQuant;
    shared::ConfiguraRelatorioPadrao(r, opcoes);
    if (inicial.isValid())
        shared::ConfiguraPeriodoRelatorio(r, inicial, final);
    // A fixed moment keeps the printed date and time equal from run to run; with the real clock a
    // stored layout that shows them would never match again.
    r.setClock([] { return platform::TDateTime::fromDateTime(QDate(2024, 3, 10), QTime(14, 5, 30)); });
}

QString GeraPdf(platform::report::Report &r, const QString &nome)
{
    // Both the export below and a later ComparaGolden read the pages made here.
    r.prepare();
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    const QString pdf = QStringLiteral(TAVIL_SCREENSHOT_DIR "/") + nome + QStringLiteral(".pdf");
    platform::report::exportPdf(r.prepared(), pdf);
    // The picture of page 1 is only for people to look at; the returned text comes from the PDF
    // itself.
    danfe::PaginaPng(pdf, 1, QStringLiteral(TAVIL_SCREENSHOT_DIR "/") + nome + QStringLiteral(".png"), 80);
    return danfe::Compacta(danfe::TextoPdf(pdf));
}

} // namespace tavil::testes::relatorios

namespace tavil::testes::relatorios {

// Returns void because the ASSERT macros leave the function with a plain return. They end only
// this function, and the calling test goes on.
void ComparaGolden(const QString &pasta, const QString &caso, const platform::report::Report &r)
{
    const QString texto = r.prepared().dump();
    const QString arquivo = pasta + QLatin1Char('/') + caso + QStringLiteral("/layout.txt");
    // With the variable set to 1 the current layout is written as the new reference and nothing is
    // compared; any other value, or none, compares.
    if (qEnvironmentVariableIntValue("TAVIL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(pasta + QLatin1Char('/') + caso);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return;
    }
    QFile f(arquivo);
    // A missing reference is a failure that names the path, not a reason to create the file.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    // Both sides become UTF-8 strings so that a failure prints readable text with the differing
    // lines.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), texto.toStdString()) << caso.toStdString();
}

} // namespace tavil::testes::relatorios
