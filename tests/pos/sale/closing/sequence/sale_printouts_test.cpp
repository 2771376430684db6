// The gift receipt and the promissory note of a recorded sale, read back from their PDF: the items' codes
// with six digits and no price; the instalments, the last due date in the promise and the document's total.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "../../../../fiscal/danfe/pdf_ferramentas.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "pos/shift/vouchers/sale_printouts.h"
#include "pos/station/emitente.h"
#include "sequencia_fechamento_fixture.h"

namespace {

// Each test starts from one freshly recorded sale. SetUp records it and keeps its id, estacao
// writes the station's settings file, and a Prepara function builds the report from the
// connection, the id and that file. The checks then run on the text that texto reads back from the
// exported PDF.
class ImpressosVendaTest : public SequenciaFechamentoTest
{
protected:
    void SetUp() override
    {
        testes::danfe::GaranteAplicacao();
        SequenciaFechamentoTest::SetUp();
        // These fields are static, so they outlive the test and are set again before each one.
        pos::TEmitente::NOME = QStringLiteral("LOJA TESTE LTDA");
        pos::TEmitente::CNPJ = QStringLiteral("11222333000181");
        pos::TEmitente::CIDADE = QStringLiteral("SAO PAULO");
        pos::TEmitente::UF = QStringLiteral("SP");
        // Each product gets an identifier equal to its stock id, so p = 2 writes (2, 2). The
        // matching clause makes a repeated SetUp update the row instead of failing on a duplicate.
        for (int p = 1; p <= 3; ++p)
            Executa(conexao(), QStringLiteral("update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) "
                                              "values (%1, %1) matching (ID_IDENTIFICADOR)")
                                   .arg(p));
        // Pays the three items of 10,00 exactly, so the sale has no change.
        Pagamento(*gr, 1, "30");
        TSequenciaFechamento s = sequencia();
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with venda
        // still 0.
        ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada);
        venda = s.Venda().id_NFVenda;
        // Supplies the name, address and phone that the promissory note test looks for. An
        // existing client 1 is overwritten.
        Executa(conexao(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, END_LOGRAD, END_BAIRRO, "
                                          "END_NUMERO, DDD_CELUL, FONE_CELUL) values (1, 'CLIENTE UM', 'RUA A', "
                                          "'CENTRO', '5', '11', '99999-0000') matching (ID_CLIENTE)"));
    }
    // The station's roll: 80 mm unless `estreito`.
    QString estacao(bool estreito)
    {
        // Both literals decay to const char *, so this calls the other overload and does not
        // recurse.
        return estacao(estreito ? "[NFCE]\nMINIIMPRESSORA=S\nMINIIMPRESSORA58MM=S\n"
                                : "[NFCE]\nMINIIMPRESSORA=S\nMINIIMPRESSORA58MM=N\n");
    }
    // The station's settings file as given.
    QString estacao(const char *conteudo)
    {
        // The name is fixed and WriteOnly truncates, so each call replaces the previous settings.
        // The QFile closes when it goes out of scope, which puts the content on disk before the
        // caller uses the path.
        const QString f = QDir(pasta.path()).filePath(QStringLiteral("tavilcfe.ini"));
        QFile a(f);
        a.open(QIODevice::WriteOnly);
        a.write(conteudo);
        return f;
    }
    QString texto(platform::report::Report &r)
    {
        // The same PDF is overwritten at each call, so the text has to be extracted before the
        // next report is exported.
        const QString pdf = QDir(pasta.path()).filePath(QStringLiteral("impresso.pdf"));
        EXPECT_TRUE(platform::report::exportPdf(r.prepared(), pdf));
        return testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    }
    // GoogleTest builds a new fixture object for each test, so the settings and the PDF never pass
    // from one test to another.
    QTemporaryDir pasta;
    int venda = 0;
};

} // namespace

TEST_F(ImpressosVendaTest, ComprovanteDePresenteSemPrecos)
{
    // The deadline is not an argument of the Prepara call, so it has to be stored before the
    // receipt is prepared.
    parametro(QStringLiteral("NFCE_PRAZO_PRESENTE"), QStringLiteral("Troca em até 30 dias"));
    const QString numero = valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(venda));
    for (const bool estreito : {false, true}) {
        auto r = pos::PreparaComprovantePresente(conexao(), venda, estacao(estreito));
        const QString t = texto(*r);
        EXPECT_TRUE(t.contains(QStringLiteral("COMPROVANTE DE PRESENTE"))) << t.toStdString();
        // The label of the number depends on the roll: the short one at 58 mm, the long one at 80
        // mm.
        EXPECT_TRUE(t.contains((estreito ? QStringLiteral("Nº: ") : QStringLiteral("Número documento: ")) + numero))
            << t.toStdString();
        for (const char *item : {"000001 PRODUTO 1", "000002 PRODUTO 2", "000003 PRODUTO 3"})
            EXPECT_TRUE(t.contains(QLatin1String(item))) << item << " in " << t.toStdString();
        // 10,00 is the unit price of all three items, so finding it would mean a price was
        // printed.
        EXPECT_FALSE(t.contains(QStringLiteral("10,00"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Troca em até 30 dias")));
        EXPECT_TRUE(t.contains(QStringLiteral("** NÃO É DOCUMENTO FISCAL **")));
    }
}

// The page follows the width of the station's roll alone: a station that names no width prints the 58 mm
// page, also when its printer is no roll printer.
TEST_F(ImpressosVendaTest, PaginaEstreitaPelaLarguraDoRolo)
{
    const QString numero =
        valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(venda));
    auto r = pos::PreparaComprovantePresente(conexao(), venda, estacao("[NFCE]\nMINIIMPRESSORA=N\n"));
    const QString t = texto(*r);
    // The short label present and the long one absent together identify the narrow page.
    EXPECT_TRUE(t.contains(QStringLiteral("Nº: ") + numero)) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Número documento:"))) << t.toStdString();
}

// The store's street on both printouts: its type before its name.
TEST_F(ImpressosVendaTest, EnderecoDaLojaComOTipoDoLogradouro)
{
    pos::TEmitente::END_TIPO = QStringLiteral("AV.");
    pos::TEmitente::END_LOGRAD = QStringLiteral("DAS PALMEIRAS");
    pos::TEmitente::END_NUMERO = QStringLiteral("120");
    pos::TEmitente::END_BAIRRO = QStringLiteral("JARDIM");
    auto presente = pos::PreparaComprovantePresente(conexao(), venda, estacao(false));
    const QString p = texto(*presente);
    EXPECT_TRUE(p.contains(QStringLiteral("AV. DAS PALMEIRAS, 120 - JARDIM - SAO PAULO - SP")))
        << p.toStdString();
    // The sale itself was paid in full with form 1. This instalment is added afterwards and
    // reaches the note only through the list passed to it.
    auto &parcelas = gr->Aberta.parcelas.prazo;
    TGravacaoVenda::Add_Parcela(parcelas, QStringLiteral("1"), QDate(2027, 1, 10), Currency(30), 0, 0, 0);
    // The receipt above used the 80 mm roll and this note uses the 58 mm one, so the address is
    // checked once on each width.
    auto promissoria = pos::PreparaNotaPromissoria(conexao(), venda, 1, parcelas, estacao(true));
    const QString n = texto(*promissoria);
    EXPECT_TRUE(n.contains(QStringLiteral("AV. DAS PALMEIRAS, 120 - JARDIM - SAO PAULO - SP")))
        << n.toStdString();
    // SetUp does not reset these static address fields, so they are cleared here to keep the
    // street out of later tests. The EXPECT checks above do not return on failure, so this loop
    // still runs after one fails.
    for (QString *campo : {&pos::TEmitente::END_TIPO, &pos::TEmitente::END_LOGRAD,
                           &pos::TEmitente::END_NUMERO, &pos::TEmitente::END_BAIRRO})
        campo->clear();
}

TEST_F(ImpressosVendaTest, NotaPromissoriaComUltimoVencimentoEOTotal)
{
    auto &parcelas = gr->Aberta.parcelas.prazo;
    const char *datas[] = {"2027-01-10", "2027-02-10", "2027-03-10"};
    // Three instalments of 10,00 make the 30,00 expected below. The last due date, 2027-03-10,
    // must appear in the promise as 10/03/2027.
    for (int i = 0; i < 3; ++i)
        TGravacaoVenda::Add_Parcela(parcelas, QString::number(i + 1),
                                    QDate::fromString(QLatin1String(datas[i]), Qt::ISODate), Currency(10), 0,
                                    0, 0);
    auto r = pos::PreparaNotaPromissoria(conexao(), venda, 1, parcelas, estacao(false));
    const QString t = texto(*r);
    EXPECT_TRUE(t.contains(QStringLiteral("***** Nota Promissória*****"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Em 10/03/2027 pagarei por esta Nota Promissória ao LOJA TESTE LTDA - CNPJ "
                                          "11222333000181")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("a quantia de R$ 30,00 em moeda corrente do país."))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Valor total: 30,00"))) << t.toStdString();
    // An instalment line reads due date, value, number: i = 1 gives 10/02/2027, 10,00 and 2.
    EXPECT_TRUE(t.contains(QStringLiteral("10/02/2027 10,00 2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Emitente: 1 - CLIENTE UM"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Endereço: RUA A, CENTRO, 5"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cel.: (11)99999-0000"))) << t.toStdString();
    // The narrow title has four asterisks before and six after, against five and five on the wide
    // page, so neither title can match the other page.
    auto estreita = pos::PreparaNotaPromissoria(conexao(), venda, 1, parcelas, estacao(true));
    EXPECT_TRUE(texto(*estreita).contains(QStringLiteral("**** Nota Promissória******")));
}
