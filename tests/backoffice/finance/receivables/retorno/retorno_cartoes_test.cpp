// The card acquirers' files handed to the receiving list on the test database: Rede's financial file with
// its sales files (the golden report, the instalment share, the contested sale taken out of the list) and
// Cielo's statement matched by authorisation code or NSU.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "contas_fixture.h"
#include "linha_fixa.h"

#include "backoffice/finance/receivables/retorno/importacao_cartoes.h"
#include "platform/core/format.h"

namespace tavil::test {

using namespace backoffice::contas;
using namespace backoffice::retorno;
using platform::Currency;

namespace {

// The file is opened without text mode, so carriage returns survive and line ends can be compared
// exactly. A file that does not open is reported by the EXPECT, and the function still goes on to
// return.
QString leTexto(const QString &arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(RetornoCartoesLeituraTest, AnInstalmentReceivesItsNetAmountAndItsShareOfTheFeeInWholeCents)
{
    struct Caso
    {
        // The amount received is the net value plus the fee divided by the instalments: 32,33 + 3
        // / 3 = 33,33. Zero instalments count as one, giving 10 + 2 = 12,00. In the last case 0,05
        // / 2 is 0,025, and the half cent is not rounded up, giving 5,02.
        const char *liquido, *taxa;
        int parcelas;
        const char *recebe;
    } casos[] = {{"32,33", "3", 3, "33,33"}, {"0", "1", 3, "0,33"}, {"10", "1", 1, "11,00"}, {"10", "2", 0, "12,00"},
                 {"5", "0,05", 2, "5,02"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.recebe);
        EXPECT_EQ(FormataValorVirgula(ParcelaRecebidaRede(reais(c.liquido), reais(c.taxa), c.parcelas)),
                  QString::fromUtf8(c.recebe));
    }
    // Brand codes may be digits or letters. A code with no bearer assigned gives 0.
    EXPECT_EQ(PortadorBandeiraRede(QStringLiteral("3")), 2);
    EXPECT_EQ(PortadorBandeiraRede(QStringLiteral("X")), 10);
    EXPECT_EQ(PortadorBandeiraRede(QStringLiteral("9")), 0);
}

TEST(RetornoCartoesLeituraTest, SalesFilesAreTheFoldersCreFilesElseItsRetFiles)
{
    QTemporaryDir d;
    // The empty files cover the choices: the financial file itself, two sales files whose prefix
    // differs in case, a .ret file and an unrelated text file. CRE0102 is expected before cre0101
    // because the order is case-sensitive and capitals sort first.
    for (const char *f : {"EEFI.txt", "cre0101.txt", "CRE0102.TXT", "outro.ret", "vendas.txt"}) {
        QFile a(d.filePath(QLatin1String(f)));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ArquivosVendasRede(d.path(), d.filePath(QStringLiteral("EEFI.txt"))),
              (QStringList{d.filePath(QStringLiteral("CRE0102.TXT")), d.filePath(QStringLiteral("cre0101.txt"))}));
    // Only when the last CRE file is gone does the .ret file count. While both kinds were present,
    // it was left out of the result above.
    QFile::remove(d.filePath(QStringLiteral("cre0101.txt")));
    QFile::remove(d.filePath(QStringLiteral("CRE0102.TXT")));
    EXPECT_EQ(ArquivosVendasRede(d.path(), d.filePath(QStringLiteral("EEFI.txt"))),
              QStringList{d.filePath(QStringLiteral("outro.ret"))});
}

// Fixture for the card files. Receivables are inserted with their NSU, a file is imported into
// lista, and linhasLista() turns the outcome into text. Reports go to a temporary folder, and the
// paths passed to opcoes.abre are recorded instead of being opened.
class RetornoCartoesTest : public ContasTest
{
protected:
    void SetUp() override
    {
        ContasTest::SetUp();
        exec(QStringLiteral("delete from TB_BANCO_CTA"));
        lista.Limpa();
        contexto.conexao = &conexao();
        opcoes.pastaRelatorios = pasta.path();
        opcoes.abre = [this](const QString &a) { abertos << a; };
    }

    // Inserts a card receivable for customer 123. The NSU is what the files are matched by, and
    // the default bearer 2 is the one Rede's brand code "3" leads to. Another bearer makes a sale
    // that this brand must not find.
    void receber(const char *documento, const char *valor, const char *nsu, const char *vencimento, int portador = 2)
    {
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                            "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE, ID_PORTADOR, NSU_CARTAO) values (gen_id(GEN_TB_CTAREC_ID, "
                            "1), '%1', 'Venda cartão', '2025-03-01', '%2', %3, 'C', 123, %4, '%5')")
                 .arg(QString::fromUtf8(documento), QLatin1String(vencimento), reais(valor).toPlainString())
                 .arg(portador)
                 .arg(QLatin1String(nsu)));
    }

    // Gives each row as document, amount received, instalment and number of instalments. Empty
    // instalment fields leave two trailing spaces in the text. It walks the list's own dataset, so
    // the current row is left at the end and a caller that needs a row must position it again.
    QStringList linhasLista()
    {
        QStringList r;
        auto &d = lista.contas();
        d.checkBrowseMode();
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.fieldByName(QStringLiteral("DOCUMENTO")).asString(),
                          FormataValorVirgula(d.fieldByName(QStringLiteral("VLR_RECEB")).asCurrency()),
                          d.fieldByName(QStringLiteral("PARCELA")).asString(),
                          d.fieldByName(QStringLiteral("PARCELAS")).asString());
        return r;
    }

    TListaRecebimento lista;
    TContextoRecebimento contexto;
    TOpcoesCartoes opcoes;
    QTemporaryDir pasta;
    QStringList abertos;
};

TEST_F(RetornoCartoesTest, RedeCreditsMatchTheirSalesAndTheReportEqualsTheGoldenOne)
{
    receber("0000101-1", "33,33", "111111", "2025-03-12");
    receber("0000102-1", "51,50", "222222", "2025-03-12");
    receber("0000104-1", "11", "444444", "2025-04-15");
    receber("0000105-1", "5", "555555", "2025-03-12");
    // It shares NSU 555555 and the amount with the row before, so the sale has two candidates. The
    // import takes the first and reports both documents.
    receber("0000106-1", "5", "555555", "2025-03-12");
    receber("0000107-1", "7", "666666", "2025-03-12", 3); // another brand's sale
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, AGENCIA, CONTA) values "
                        "(8, 120, 'A', 'ITAU REDE', '123', '4567812')"));
    // The first answer, "7", is not one of the codes offered: it brings the message and a second
    // question, which "3" settles. When the answers run out, an empty string acts as a cancel, so
    // an unexpected third question cannot repeat forever.
    QStringList respostas{"7", "3"};
    opcoes.escolheBandeiraRede = [&] { return respostas.isEmpty() ? QString() : respostas.takeFirst(); };
    int passos = 0;
    // The total is passed unchanged at each step, while the steps counted are fewer than the
    // total.
    opcoes.progresso = [&](int, int total) {
        ++passos;
        EXPECT_EQ(total, 8);
    };
    const QString pastaRede = QStringLiteral(TAVIL_GOLDEN_CARTOES "/rede");
    const auto r =
        ImportaArquivoCartao(lista, contexto, LeArquivoRetorno(pastaRede + QStringLiteral("/EEFI0310.txt")), opcoes);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->lido);
    EXPECT_EQ(passos, 6); // the lines of the kinds read
    EXPECT_EQ(mensagens(), (QStringList{"Informe um dos códigos disponíveis!",
                                        "Foram encontrados mais de um documento para o mesmo comprovante de venda "
                                        "(CV): 555555.\rDocumentos: 0000105 0000106.\rValor: R$ 5,00"}));
    // the contested 0000102 left the list again; "00" instalments read as one
    EXPECT_EQ(linhasLista(), (QStringList{"0000101-1 33,33 01 01/03", "0000104-1 11,00 01 01/01", "0000105-1 5,00 01 01/01"}));
    // 33,33 + 11,00 + 5,00 = 49,33. The 51,50 of the contested sale must leave the total together
    // with its row.
    EXPECT_EQ(FormataValorVirgula(r->recebido), "49,33");
    EXPECT_TRUE(r->contaDuvidosa);
    EXPECT_EQ(r->historico, "Cred Cobrança REDE");
    EXPECT_EQ(lista.contas().indexFieldNames(), "PARCELA");
    EXPECT_EQ(r->descricaoConta, "ITAU REDE");
    EXPECT_EQ(r->relatorio, QDir(pasta.path()).filePath(kRelatorioRede));
    EXPECT_EQ(abertos, QStringList{r->relatorio});
    QString esperado = leTexto(pastaRede + QStringLiteral("/esperado_relatorio.txt"));
    // The expected report is kept with plain line feeds while the program writes carriage return
    // and line feed, so the expected text is converted before the exact comparison.
    esperado.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(leTexto(r->relatorio), esperado);
}

TEST_F(RetornoCartoesTest, RedeCancelledBrandOrOnlyAHeaderAddNothing)
{
    const QString pastaRede = QStringLiteral(TAVIL_GOLDEN_CARTOES "/rede");
    // An empty answer to the brand question cancels the import, which then counts as not read.
    opcoes.escolheBandeiraRede = [] { return QString(); };
    auto r = ImportaArquivoCartao(lista, contexto, LeArquivoRetorno(pastaRede + QStringLiteral("/EEFI0310.txt")), opcoes);
    EXPECT_FALSE(r->lido);
    int perguntas = 0;
    opcoes.escolheBandeiraRede = [&] {
        ++perguntas;
        return QStringLiteral("3");
    };
    TArquivoRetorno so = LeArquivoRetorno(pastaRede + QStringLiteral("/EEFI0310.txt"));
    // Keeps only the header of the real file. With no credits to match, the brand question must
    // not be asked, and the file still counts as read.
    so.linhas = QStringList{so.linhas.first()};
    r = ImportaArquivoCartao(lista, contexto, so, opcoes);
    EXPECT_TRUE(r->lido);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(lista.TotalItens(), 0);
}

TEST_F(RetornoCartoesTest, ABadSalesFileStopsTheImportBeforeAnyRowNamingTheFile)
{
    // This receivable matches a sale in the file, so a row would be added if the import did not
    // stop at the bad line.
    receber("0000101-1", "33,33", "111111", "2025-03-12");
    QTemporaryDir d;
    // The damage below is done to copies in a temporary folder, leaving the shared files intact
    // for the other tests. Keeping both in one folder is what lets the import find the sales file
    // beside the financial one.
    for (const char *f : {"EEFI0310.txt", "CRE0310.TXT"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIL_GOLDEN_CARTOES "/rede/") + QLatin1String(f),
                                d.filePath(QLatin1String(f))));
    QFile cre(d.filePath(QStringLiteral("CRE0310.TXT")));
    ASSERT_TRUE(cre.open(QIODevice::ReadWrite));
    QByteArray b = cre.readAll();
    // The index skips the first line and its two-byte line end, then goes 240 characters into the
    // second line, hence "Linha 2" in the message. Replacing one byte leaves the line length and
    // the other columns unchanged.
    b[b.indexOf("\r\n") + 2 + 240] = 'Z'; // the first sale's net amount
    // Reading left the position at the end of the file, where a write would append. Going back to
    // the start overwrites the same number of bytes, and closing flushes them before the import
    // reads the file.
    cre.seek(0);
    cre.write(b);
    cre.close();
    opcoes.escolheBandeiraRede = [] { return QStringLiteral("3"); };
    const auto r =
        ImportaArquivoCartao(lista, contexto, LeArquivoRetorno(d.filePath(QStringLiteral("EEFI0310.txt"))), opcoes);
    EXPECT_FALSE(r->lido);
    EXPECT_EQ(mensagens(), QStringList{kRetornoInvalido + QStringLiteral("\rLinha 2: CRE0310.TXT, valor líquido inválido.")});
    EXPECT_EQ(lista.TotalItens(), 0);
}

TEST_F(RetornoCartoesTest, CieloMatchesByAuthorisationInDatFilesElseByNsu)
{
    // Both codes come from the same statement line below, 123456 as its authorisation and 654321
    // as its NSU. Which of the two receivables is found therefore shows which column was used.
    receber("CIELO-1", "40", "123456", "2025-03-12");
    receber("CIELO-2", "25", "654321", "2025-03-12");
    // The account is stored with a check digit on the branch and with other leading zeros than in
    // the file. It must still be recognised from "04567" and "00000000012345".
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, AGENCIA, CONTA) values "
                        "(9, 120, 'A', 'BRADESCO CIELO', '4567-0', '00012345')"));
    // The amounts are in cents, so 0000000004000 is 40,00. The second sale has codes that no
    // receivable carries, which makes it the one left for the report.
    const QStringList linhas{
        LinhaFixa(250, {{1, "0"}, {43, "CIELO"}}),
        LinhaFixa(250, {{1, "1"}, {104, "04567"}, {109, "00000000012345"}, {185, "001"}}),
        LinhaFixa(250, {{1, "2"}, {47, "0000000004000"}, {67, "123456"}, {93, "654321"}}),
        LinhaFixa(250, {{1, "2"}, {47, "0000000001000"}, {67, "777777"}, {93, "888888"}}),
        LinhaFixa(250, {{1, "9"}}),
    };
    const QByteArray bytes = linhas.join(QStringLiteral("\r\n")).toLatin1();
    opcoes.escolheBandeiraCielo = [] { return QStringLiteral("001"); };
    // The content is passed as bytes and only the file name differs between the runs. The .dat
    // ending selects the match by authorisation code.
    auto r = ImportaArquivoCartao(lista, contexto, ArquivoDeBytes(bytes, QStringLiteral("/tmp/CIELO0310.dat")), opcoes);
    ASSERT_TRUE(r && r->lido);
    EXPECT_EQ(linhasLista(), QStringList{"CIELO-1 40,00  "});
    EXPECT_EQ(r->historico, "Cred Cobrança CIELO");
    EXPECT_EQ(r->descricaoConta, "BRADESCO CIELO");
    EXPECT_EQ(leTexto(QDir(pasta.path()).filePath(kRelatorioCielo)), "777777\r\n");

    lista.Limpa();
    r = ImportaArquivoCartao(lista, contexto, ArquivoDeBytes(bytes, QStringLiteral("/tmp/CIELO0310.txt")), opcoes);
    // With the .txt ending the NSU decides. The receivable is worth 25, yet the row shows 40,00:
    // the amount received comes from the statement.
    EXPECT_EQ(linhasLista(), QStringList{"CIELO-2 40,00  "});

    lista.Limpa();
    hook->clear();
    // Overwriting every code leaves no sale that can match, so the import ends with an empty list
    // and says so.
    exec(QStringLiteral("update TB_CONTA_RECEBER set NSU_CARTAO = 'X'"));
    r = ImportaArquivoCartao(lista, contexto, ArquivoDeBytes(bytes, QStringLiteral("/tmp/CIELO0310.txt")), opcoes);
    EXPECT_TRUE(r->listaVazia);
    EXPECT_EQ(mensagens(), QStringList{"Nenhuma conta importada."});
}

TEST_F(RetornoCartoesTest, TheInternalInstallationKeepsTheFeeSharesAndRefusesAFileImportedBefore)
{
    // No earlier import may be on record, or the first run below would be refused as well.
    exec(QStringLiteral("delete from TB_CTAREC_ARQUIVOS_IMPORTADOS"));
    receber("0000101-1", "33,33", "111111", "2025-03-12");
    receber("0000102-1", "51,50", "222222", "2025-03-12");
    receber("0000104-1", "11", "444444", "2025-04-15");
    opcoes.instalacaoInterna = true;
    opcoes.escolheBandeiraRede = [] { return QStringLiteral("3"); };
    const QString eefi = QStringLiteral(TAVIL_GOLDEN_CARTOES "/rede/EEFI0310.txt");
    const auto r = ImportaArquivoCartao(lista, contexto, LeArquivoRetorno(eefi), opcoes);
    ASSERT_TRUE(r && r->lido);
    // The code, date and bearer identify an import. The row inserted further down repeats these
    // three values, which is what makes the second run a duplicate.
    EXPECT_EQ(r->codigoImportacao, "REDE");
    EXPECT_EQ(r->dataImportacao, QDate(2025, 3, 10));
    EXPECT_EQ(r->idPortadorImportacao, 2);
    // 3,00 over 3 instalments; the contested 0000102-1 took its fee out with it; "00" instalments: the whole fee
    const auto taxa = [&](const char *documento) {
        // The fee is kept by receivable id, so the document is first looked up in the database. A
        // receivable with no fee in the list reads as 0,00.
        return FormataValorVirgula(lista.TaxaCartao(
            numero(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = '%1'").arg(QLatin1String(documento)))));
    };
    EXPECT_EQ(taxa("0000101-1"), "1,00");
    EXPECT_EQ(taxa("0000104-1"), "1,00");
    EXPECT_EQ(taxa("0000102-1"), "0,00");

    exec(QStringLiteral("insert into TB_CTAREC_ARQUIVOS_IMPORTADOS (DT_RECEBIMENTO, ID_PORTADOR, ID_FUNCIONARIO, "
                        "CODIGO_IMPORTACAO) values ('2025-03-10', 2, 1, 'REDE')"));
    // Emptied so that the final count shows the refused file added nothing, rather than the rows
    // of the first import.
    lista.Limpa();
    hook->clear();
    const auto de_novo = ImportaArquivoCartao(lista, contexto, LeArquivoRetorno(eefi), opcoes);
    EXPECT_FALSE(de_novo->lido);
    EXPECT_EQ(mensagens(), QStringList{kArquivoJaImportado});
    EXPECT_EQ(lista.TotalItens(), 0);
}

} // namespace tavil::test
