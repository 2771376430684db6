// The return files read into titles without a screen or a database: the golden folders per layout and bank
// (the file, the boletos the look-up knows, the titles expected), the documents' normal forms as tables,
// and the files refused whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "linha_fixa.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "platform/core/format.h"

namespace tavil::test {

using namespace backoffice::retorno;

namespace {

const auto linha = LinhaFixa;

QString dinheiro(platform::Currency c)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), c);
}

QString leTexto(const QString &arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The boletos of a golden folder: stored nosso número -> document.
TBuscaBoleto buscaDaPasta(const QString &pasta, QStringList *buscas = nullptr)
{
    std::vector<std::pair<QString, QString>> boletos;
    for (const QString &l : leTexto(pasta + QStringLiteral("/boletos.txt")).split(QLatin1Char('\n'))) {
        const QStringList p = l.split(QLatin1Char('|'));
        if (p.size() == 2)
            boletos.emplace_back(p[0], p[1]);
    }
    return [boletos, buscas](const QString &n, bool prefixo) {
        if (buscas)
            *buscas << (prefixo ? QStringLiteral("^") : QStringLiteral("=")) + n;
        for (const auto &[numero, documento] : boletos)
            if (prefixo ? numero.startsWith(n) : numero == n)
                return documento;
        return QString();
    };
}

QStringList descreve(const TRetornoBanco &r)
{
    QStringList s{QStringLiteral("banco=") + r.banco};
    if (!r.formaPagamento.isEmpty())
        s << QStringLiteral("forma=") + r.formaPagamento;
    if (!r.historico.isEmpty())
        s << QStringLiteral("historico=") + r.historico;
    s << QStringLiteral("recusaEncerra=%1").arg(r.recusaEncerra ? 1 : 0);
    if (!r.agencia.isEmpty())
        s << QStringLiteral("agencia=") + r.agencia << QStringLiteral("conta=") + r.conta;
    if (!r.nomeBanco.isEmpty())
        s << QStringLiteral("nome=") + r.nomeBanco;
    if (r.perguntaData)
        s << QStringLiteral("perguntaData=1");
    for (const auto &t : r.titulos)
        s << QStringLiteral("linha %1|%2|%3|%4|%5|%6|%7")
                 .arg(t.linha)
                 .arg(t.documento, t.nossoNumero, dinheiro(t.valor), t.dataPagamento, t.dataArquivo)
                 .arg(t.bancoBrasil ? 1 : 0);
    for (const auto &j : r.rejeitados)
        s << QStringLiteral("rejeitado=") + j;
    return s;
}


TArquivoRetorno arquivo(const QStringList &linhas)
{
    return ArquivoDeBytes(linhas.join(QStringLiteral("\r\n")).toLatin1());
}

} // namespace

TEST(RetornoLeituraTest, GoldenFoldersGiveTheTitlesOfEveryLayoutAndBank)
{
    const QDir raiz(QStringLiteral(TAVIL_GOLDEN_RETORNO));
    const QStringList pastas = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(pastas.isEmpty());
    for (const QString &nome : pastas) {
        SCOPED_TRACE(nome.toStdString());
        const QString pasta = raiz.filePath(nome);
        const TArquivoRetorno a = LeArquivoRetorno(pasta + QStringLiteral("/retorno.ret"));
        const TBuscaBoleto busca = buscaDaPasta(pasta);
        TRetornoBanco r;
        if (nome.startsWith(QLatin1String("cnab400"))) {
            ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab400);
            r = LeCnab400(a, busca);
        } else {
            ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab240);
            r = LeCnab240(a, busca, false);
        }
        QStringList esperado = leTexto(pasta + QStringLiteral("/esperado.txt")).split(QLatin1Char('\n'));
        esperado.removeAll(QString());
        EXPECT_EQ(descreve(r), esperado);
    }
}

TEST(RetornoLeituraTest, ItauSearchesTheThreeFormsInOrderAndHandsOnTheValueThatFoundIt)
{
    const QString pasta = QStringLiteral(TAVIL_GOLDEN_RETORNO "/cnab400_341");
    QStringList buscas;
    const TRetornoBanco r =
        LeCnab400(LeArquivoRetorno(pasta + QStringLiteral("/retorno.ret")), buscaDaPasta(pasta, &buscas));
    EXPECT_EQ(buscas, (QStringList{"=000000000111", "=000000000000", "=222222222229", "=333333333339",
                                   "^33333333333", "=777777777777", "=888888888888", "^88888888888"}));
    ASSERT_EQ(r.titulos.size(), 4u);
    // the third search hands on what it searched, not the previous line's number
    EXPECT_EQ(r.titulos[2].nossoNumero, "33333333333");
    EXPECT_EQ(r.titulos[3].nossoNumero, "");
}

TEST(RetornoLeituraTest, PaidAmountOfCnab240FollowsTheSettingForTheAmountPaid)
{
    const QString pasta = QStringLiteral(TAVIL_GOLDEN_RETORNO "/cnab240_104");
    const TRetornoBanco r =
        LeCnab240(LeArquivoRetorno(pasta + QStringLiteral("/retorno.ret")), buscaDaPasta(pasta), true);
    ASSERT_EQ(r.titulos.size(), 2u);
    EXPECT_EQ(dinheiro(r.titulos[0].valor), "101,00");
    EXPECT_EQ(dinheiro(r.titulos[1].valor), "50,00");
}

TEST(RetornoLeituraTest, DocumentsTakeTheListsNormalForms)
{
    struct Caso
    {
        const char *documento, *banco, *fica;
    } casos240[] = {
        {"12345-01", "104", "000012345-01"},   {"1234567-01", "104", "1234567-01"},
        {"12345-01", "756", "12345-01"},       {"0000000000000001234567890", "033", "1234567890"},
        {"1234567890", "033", "1234567890"},   {"123456", "033", "123456"},
        {"9123-01", "104", "9123-01"},         {"ABC-1", "104", "ABC-1"},
        {"1,5-2", "104", "1,5-2"},             {"", "104", ""},
    };
    for (const auto &c : casos240) {
        SCOPED_TRACE(c.documento);
        EXPECT_EQ(NormalizaDocumento240(QString::fromUtf8(c.documento), QString::fromUtf8(c.banco)),
                  QString::fromUtf8(c.fica));
    }
    struct CasoCEF
    {
        const char *documento, *fica;
    } casosCEF[] = {{"0000123401", "1234-01"}, {"", "0-"}, {"AB12", "0-12"}, {"5", "0-5"}, {"000000100", "1-00"}};
    for (const auto &c : casosCEF) {
        SCOPED_TRACE(c.documento);
        EXPECT_EQ(NormalizaDocumentoCEF(QString::fromUtf8(c.documento)), QString::fromUtf8(c.fica));
    }
}

TEST(RetornoLeituraTest, LinesEndInCrLfOrLfAndReadPaddedPastTheirEnd)
{
    const TArquivoRetorno a = ArquivoDeBytes(QByteArray("ab\r\ncd\nef\r\n\r\n"));
    EXPECT_EQ(a.linhas, (QStringList{"ab", "cd", "ef"}));
    EXPECT_EQ(Campo(QStringLiteral("abc"), 2, 4), "bc  ");
    EXPECT_EQ(Campo(QStringLiteral("abc"), 9, 2), "  ");
    // Windows-1252
    EXPECT_EQ(ArquivoDeBytes(QByteArray("ITA\xc9")).linhas.first(), QStringLiteral("ITAÉ"));
}

TEST(RetornoLeituraTest, BadFilesAreRefusedWholeWithTheLineAndTheField)
{
    const QString h400 = linha(400, {{1, "02RETORNO01"}, {77, "033"}});
    const QString t400 = linha(400, {{1, "9"}});
    const QString h240 = linha(240, {{1, "104"}, {8, "0"}, {143, "2"}});
    const QString t240 = linha(240, {{1, "104"}, {8, "9"}});
    const auto t = [](const char *ocorrencia, const char *doc) {
        return linha(240, {{1, "104"}, {8, "3"}, {14, "T"}, {16, ocorrencia}, {106, doc}});
    };
    const auto u = [](const char *valor) {
        return linha(240, {{1, "104"}, {8, "3"}, {14, "U"}, {16, "06"}, {93, valor}});
    };
    struct Caso
    {
        const char *nome;
        QStringList linhas;
        TTipoRetorno tipo;
        const char *mensagem; // empty: not one of the bank files
    } casos[] = {
        {"outro banco 400", {linha(400, {{1, "02RETORNO01"}, {77, "999"}}), t400}, TTipoRetorno::Cnab400,
         "Linha 1: banco 999 não atendido."},
        {"outro banco 240", {linha(240, {{1, "399"}, {8, "0"}, {143, "2"}}), t240}, TTipoRetorno::Cnab240,
         "Linha 1: banco 399 não atendido."},
        {"remessa 400", {linha(400, {{1, "01REMESSA01"}, {77, "033"}}), t400}, TTipoRetorno::Outro, ""},
        {"remessa 240", {linha(240, {{1, "104"}, {8, "0"}, {143, "1"}}), t240}, TTipoRetorno::Outro, ""},
        {"linha de 241 colunas", {h240, t("06", "1-1"), u("000000000001000") + QLatin1Char(' '), t240},
         TTipoRetorno::Cnab240, "Linha 3: tamanho de linha inválido (241 colunas)."},
        {"letras no valor 240", {h240, t("06", "1-1"), u("0000000000010A0"), t240}, TTipoRetorno::Cnab240,
         "Linha 3: valor líquido inválido."},
        {"letras no valor 400",
         {h400, linha(400, {{1, "1"}, {109, "06"}, {38, "D1"}, {254, "00000001X0000"}}), t400},
         TTipoRetorno::Cnab400, "Linha 2: valor pago inválido."},
        {"última linha truncada 240", {h240, t("06", "1-1"), u("000000000001000"), QStringLiteral("10400")},
         TTipoRetorno::Cnab240, "Linha 4: arquivo incompleto, falta o registro final."},
        {"última linha truncada 400",
         {h400, linha(400, {{1, "1"}, {109, "06"}, {38, "D1"}, {254, "0000000001000"}}).left(120)},
         TTipoRetorno::Cnab400, "Linha 2: arquivo incompleto, falta o registro final."},
        {"data inválida BB",
         {linha(240, {{1, "001"}, {8, "0"}, {143, "2"}}), t("06", "1-1"),
          linha(240, {{1, "001"}, {8, "3"}, {14, "U"}, {16, "06"}, {93, "000000000001000"}, {138, "31022025"}}),
          linha(240, {{1, "001"}, {8, "9"}})},
         TTipoRetorno::Cnab240, "Linha 3: data de pagamento inválida."},
        {"cartório sem final", {linha(600, {{1, "0"}}), linha(600, {{1, "1"}, {261, "00000000001000"}})},
         TTipoRetorno::Cartorio, "Linha 2: arquivo incompleto, falta o registro final."},
        {"cartório valor", {linha(600, {{1, "0"}}), linha(600, {{1, "1"}, {261, "0000000000x000"}}),
                            linha(600, {{1, "9"}})},
         TTipoRetorno::Cartorio, "Linha 2: valor pago inválido."},
    };
    const TBuscaBoleto nada = [](const QString &, bool) { return QString(); };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TArquivoRetorno a = arquivo(c.linhas);
        EXPECT_EQ(ReconheceRetorno(a), c.tipo);
        if (c.tipo == TTipoRetorno::Outro)
            continue;
        try {
            if (c.tipo == TTipoRetorno::Cnab400)
                LeCnab400(a, nada);
            else if (c.tipo == TTipoRetorno::Cnab240)
                LeCnab240(a, nada, false);
            else
                LeRetornoCartorio(a);
            ADD_FAILURE() << "accepted";
        } catch (const ERetornoInvalido &e) {
            EXPECT_EQ(e.mensagem(), kRetornoInvalido + QStringLiteral("\r") + QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(RetornoLeituraTest, ProtestReturnReadsKindOneLinesWithTheirProtocol)
{
    const TArquivoRetorno a = arquivo({
        linha(600, {{1, "0"}, {2, "123"}}),
        linha(600, {{1, "1"}, {199, "  000000012345"}, {261, "00000000015050"}, {448, "0000004567"},
                    {458, "1"}, {478, "15032025"}, {486, "00"}}),
        linha(600, {{1, "1"}, {199, "67890"}, {458, "2"}, {478, "00000000"}, {486, "13"}}),
        linha(600, {{1, "5"}, {199, "IGNORADO"}}),
        linha(600, {{1, "9"}}),
    });
    const TRetornoCartorio r = LeRetornoCartorio(a);
    EXPECT_EQ(r.codigoApresentante, "123");
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(r.linhas[0].nossoNumero, "000000012345");
    EXPECT_EQ(dinheiro(r.linhas[0].valor), "150,50");
    EXPECT_EQ(r.linhas[0].protocolo, "0000004567");
    EXPECT_EQ(r.linhas[0].dataProtocolo, QDate(2025, 3, 15));
    EXPECT_EQ(r.linhas[0].codigoIrregularidade, "00");
    EXPECT_EQ(r.linhas[1].tipoOcorrencia, "2");
    EXPECT_FALSE(r.linhas[1].dataProtocolo.isValid());
    EXPECT_EQ(r.linhas[1].linha, 3);
}

} // namespace tavil::test
