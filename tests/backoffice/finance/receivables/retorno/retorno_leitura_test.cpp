// The return files read into titles without a screen or a database: the golden folders per layout and bank
// (the file, the boletos the look-up knows, the titles expected), the documents' normal forms as tables,
// and the files refused whole.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "linha_fixa.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "platform/core/format.h"

namespace tavil::test {

using namespace backoffice::retorno;

namespace {

// A call gives the line's width and then pairs of column and text, with columns counted from 1 as
// in the layouts: {77, "033"} puts the bank code at columns 77 to 79.
const auto linha = LinhaFixa;

// Amounts are compared as text with a decimal comma, so an expectation reads like the golden
// folders: "101,00".
QString dinheiro(platform::Currency c)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), c);
}

QString leTexto(const QString &arquivo)
{
    QFile f(arquivo);
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. A file that can't be
    // opened records a failure and then reads as an empty text.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The boletos of a golden folder: stored nosso número -> document.
TBuscaBoleto buscaDaPasta(const QString &pasta, QStringList *buscas = nullptr)
{
    // A vector keeps the order of boletos.txt, so when several numbers share a searched prefix the
    // one written first wins.
    std::vector<std::pair<QString, QString>> boletos;
    for (const QString &l : leTexto(pasta + QStringLiteral("/boletos.txt")).split(QLatin1Char('\n'))) {
        const QStringList p = l.split(QLatin1Char('|'));
        // Lines without exactly one '|' are left out, among them the empty piece after the last
        // line end.
        if (p.size() == 2)
            boletos.emplace_back(p[0], p[1]);
    }
    // The pairs are captured by value, so the look-up can outlive this function. The log is
    // captured as a pointer: the caller's list has to live as long as the look-up is used.
    return [boletos, buscas](const QString &n, bool prefixo) {
        // Logged before searching, so searches that find nothing are in the list too: "=" marks a
        // whole-number search and "^" a prefix search.
        if (buscas)
            *buscas << (prefixo ? QStringLiteral("^") : QStringLiteral("=")) + n;
        for (const auto &[numero, documento] : boletos)
            if (prefixo ? numero.startsWith(n) : numero == n)
                return documento;
        // A null text means not found. An entry with an empty document would look the same to the
        // reader.
        return QString();
    };
}

// Writes a return in the form of esperado.txt. The order of these lines is part of the comparison,
// and optional fields are written only when filled, so adding a line here means updating the
// golden folders it touches. Occurrences and the file's date are left out; the tests below check
// them through classes() and dataArquivo.
QStringList descreve(const TRetornoBanco &r)
{
    QStringList s{QStringLiteral("banco=") + r.banco};
    if (!r.formaPagamento.isEmpty())
        s << QStringLiteral("forma=") + r.formaPagamento;
    if (!r.historico.isEmpty())
        s << QStringLiteral("historico=") + r.historico;
    // Written even when 0, unlike the optional fields around it, so each esperado.txt must have
    // it.
    s << QStringLiteral("recusaEncerra=%1").arg(r.recusaEncerra ? 1 : 0);
    // The account is written only together with the branch; with an empty agencia the conta
    // doesn't appear at all.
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
    // Goes through bytes so that the test lines take the same decoding and line splitting as a
    // file from disk. Characters outside Latin-1 would be lost here.
    return ArquivoDeBytes(linhas.join(QStringLiteral("\r\n")).toLatin1());
}

const QByteArray kBom("\xEF\xBB\xBF");

// The first title found in a file as one line per title: "linha|documento|valor".
QStringList titulos(const TRetornoBanco &r)
{
    QStringList s;
    for (const auto &t : r.titulos)
        s << QStringLiteral("%1|%2|%3").arg(t.linha).arg(t.documento, dinheiro(t.valor));
    return s;
}

// One text per occurrence, "line:code:class", as in "3:06:L". Anything that is neither settlement
// nor confirmation comes out as I, so a new class in the enumeration would show as ignored until
// it gets its letter here.
QStringList classes(const TRetornoBanco &r)
{
    QStringList s;
    for (const auto &o : r.ocorrencias)
        s << QStringLiteral("%1:%2:%3")
                 .arg(o.linha)
                 .arg(o.codigo)
                 .arg(o.classe == TClasseOcorrencia::Liquidacao    ? "L"
                      : o.classe == TClasseOcorrencia::Confirmacao ? "C"
                                                                   : "I");
    return s;
}

// Finds nothing, so the documents in the titles can only come from the return's own lines.
const TBuscaBoleto nenhumBoleto = [](const QString &, bool) { return QString(); };

} // namespace

TEST(RetornoLeituraTest, GoldenFoldersGiveTheTitlesOfEveryLayoutAndBank)
{
    const QDir raiz(QStringLiteral(TAVIL_GOLDEN_RETORNO));
    const QStringList pastas = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Without this a wrong path or an empty folder would skip the loop and the test would pass
    // having read nothing.
    ASSERT_FALSE(pastas.isEmpty());
    for (const QString &nome : pastas) {
        SCOPED_TRACE(nome.toStdString());
        const QString pasta = raiz.filePath(nome);
        const TArquivoRetorno a = LeArquivoRetorno(pasta + QStringLiteral("/retorno.ret"));
        const TBuscaBoleto busca = buscaDaPasta(pasta);
        TRetornoBanco r;
        // The folder's name picks the reader: names starting with "cnab400" go to LeCnab400 and
        // all others to LeCnab240, so a new folder has to be named accordingly. A wrong
        // recognition ends the whole test, leaving the later folders unread.
        if (nome.startsWith(QLatin1String("cnab400"))) {
            ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab400);
            r = LeCnab400(a, busca);
        } else {
            ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab240);
            r = LeCnab240(a, busca, false);
        }
        QStringList esperado = leTexto(pasta + QStringLiteral("/esperado.txt")).split(QLatin1Char('\n'));
        // Removes the empty piece after the last line end, and blank lines elsewhere too. A null
        // QString equals an empty one, so this matches both.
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
    // Comparing the whole list fixes the order and also that nothing more is searched.
    // 333333333339 is not found whole, so its last digit is dropped and 33333333333 is searched as
    // a prefix; the same happens with the eights.
    EXPECT_EQ(buscas, (QStringList{"=000000000111", "=000000000000", "=222222222229", "=333333333339",
                                   "^33333333333", "=777777777777", "=888888888888", "^88888888888"}));
    // ASSERT, because the lines below index up to the fourth title.
    ASSERT_EQ(r.titulos.size(), 4u);
    // the third search hands on what it searched, not the previous line's number
    EXPECT_EQ(r.titulos[2].nossoNumero, "33333333333");
    EXPECT_EQ(r.titulos[3].nossoNumero, "");
}

TEST(RetornoLeituraTest, PaidAmountOfCnab240FollowsTheSettingForTheAmountPaid)
{
    const QString pasta = QStringLiteral(TAVIL_GOLDEN_RETORNO "/cnab240_104");
    // The last argument chooses the amount: true takes the amount paid, false the net amount
    // ("valor líquido") of segment U.
    const TRetornoBanco r =
        LeCnab240(LeArquivoRetorno(pasta + QStringLiteral("/retorno.ret")), buscaDaPasta(pasta), true);
    ASSERT_EQ(r.titulos.size(), 2u);
    EXPECT_EQ(dinheiro(r.titulos[0].valor), "101,00");
    EXPECT_EQ(dinheiro(r.titulos[1].valor), "50,00");
}

TEST(RetornoLeituraTest, DocumentsTakeTheListsNormalForms)
{
    // Each conversion stands beside near cases that must stay as they are. For 104 the part before
    // the dash of 12345-01 is filled to nine digits, while 1234567-01, 9123-01 and the non-numeric
    // ones are unchanged, and 756 keeps 12345-01. For 033 the leading zeros go, and a number
    // without them is untouched.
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
    // The last two characters go after the dash and the rest is read as a number: 0000123401
    // splits into 00001234 and 01, giving 1234-01. A rest that is empty or not numeric counts as
    // 0, so AB12 becomes 0-12 and an empty text becomes "0-".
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
    // CRLF and LF are mixed in one file on purpose, and the blank line at the end must not count
    // as a line.
    const TArquivoRetorno a = ArquivoDeBytes(QByteArray("ab\r\ncd\nef\r\n\r\n"));
    EXPECT_EQ(a.linhas, (QStringList{"ab", "cd", "ef"}));
    // Column 2 with width 4 runs past the text, so "bc" is filled with two blanks. A field
    // starting beyond the end is all blanks, which lets short lines be read without a length check
    // at each field.
    EXPECT_EQ(Campo(QStringLiteral("abc"), 2, 4), "bc  ");
    EXPECT_EQ(Campo(QStringLiteral("abc"), 9, 2), "  ");
    // Windows-1252
    EXPECT_EQ(ArquivoDeBytes(QByteArray("ITA\xc9")).linhas.first(), QStringLiteral("ITAÉ"));
}

TEST(RetornoLeituraTest, BadFilesAreRefusedWholeWithTheLineAndTheField)
{
    // Sound opening and closing records for both widths. A case takes them unchanged and spoils
    // one thing, so that the expected message can have only that cause.
    const QString h400 = linha(400, {{1, "02RETORNO01"}, {77, "033"}});
    const QString t400 = linha(400, {{1, "9"}});
    const QString h240 = linha(240, {{1, "104"}, {8, "0"}, {143, "2"}});
    const QString t240 = linha(240, {{1, "104"}, {8, "9"}});
    // Segment T carries the movement code at 16 and the document at 106; the segment U after it
    // carries the amount at 93, in 15 digits of cents. Together they make one title over two
    // lines.
    const auto t = [](const char *ocorrencia, const char *doc) {
        return linha(240, {{1, "104"}, {8, "3"}, {14, "T"}, {16, ocorrencia}, {106, doc}});
    };
    const auto u = [](const char *valor) {
        return linha(240, {{1, "104"}, {8, "3"}, {14, "U"}, {16, "06"}, {93, valor}});
    };
    // Line numbers in the messages count from 1 with the opening record included, so a bad U
    // written third gives "Linha 3". A non-blank in column 241 is refused, while an unserved bank
    // in an overlong line padded with blanks is still named as the bank. The date 31022025 has the
    // right shape but is no day of the calendar.
    struct Caso
    {
        const char *nome;
        QStringList linhas;
        TTipoRetorno tipo;
        const char *mensagem; // empty: not one of the bank files
    } casos[] = {
        {"outro banco 400",
         {linha(400, {{1, "02RETORNO01"}, {77, "999"}}), t400},
         TTipoRetorno::Cnab400,
         "Linha 1: banco 999 não atendido."},
        {"outro banco 240",
         {linha(240, {{1, "399"}, {8, "0"}, {143, "2"}}), t240},
         TTipoRetorno::Cnab240,
         "Linha 1: banco 399 não atendido."},
        {"remessa 400", {linha(400, {{1, "01REMESSA01"}, {77, "033"}}), t400}, TTipoRetorno::Outro, ""},
        {"remessa 240", {linha(240, {{1, "104"}, {8, "0"}, {143, "1"}}), t240}, TTipoRetorno::Outro, ""},
        {"linha de 241 colunas",
         {h240, t("06", "1-1"), u("000000000001000") + QLatin1Char('X'), t240},
         TTipoRetorno::Cnab240,
         "Linha 3: tamanho de linha inválido (241 colunas)."},
        {"outro banco 400 com brancos",
         {linha(403, {{1, "02RETORNO01"}, {77, "999"}}), t400},
         TTipoRetorno::Cnab400,
         "Linha 1: banco 999 não atendido."},
        {"outro banco 240 com linhas longas",
         {linha(244, {{1, "399"}, {8, "0"}, {143, "2"}}), linha(300, {{1, "399"}, {8, "9"}})},
         TTipoRetorno::Cnab240,
         "Linha 1: banco 399 não atendido."},
        {"letras no valor 240",
         {h240, t("06", "1-1"), u("0000000000010A0"), t240},
         TTipoRetorno::Cnab240,
         "Linha 3: valor líquido inválido."},
        {"letras no valor 400",
         {h400, linha(400, {{1, "1"}, {109, "06"}, {38, "D1"}, {254, "00000001X0000"}}), t400},
         TTipoRetorno::Cnab400,
         "Linha 2: valor pago inválido."},
        {"última linha truncada 240",
         {h240, t("06", "1-1"), u("000000000001000"), QStringLiteral("10400")},
         TTipoRetorno::Cnab240,
         "Linha 4: arquivo incompleto, falta o registro final."},
        {"última linha truncada 400",
         {h400, linha(400, {{1, "1"}, {109, "06"}, {38, "D1"}, {254, "0000000001000"}}).left(120)},
         TTipoRetorno::Cnab400,
         "Linha 2: arquivo incompleto, falta o registro final."},
        {"data inválida BB",
         {linha(240, {{1, "001"}, {8, "0"}, {143, "2"}}), t("06", "1-1"),
          linha(240,
                {{1, "001"}, {8, "3"}, {14, "U"}, {16, "06"}, {93, "000000000001000"}, {138, "31022025"}}),
          linha(240, {{1, "001"}, {8, "9"}})},
         TTipoRetorno::Cnab240,
         "Linha 3: data de pagamento inválida."},
        {"cartório sem final",
         {linha(600, {{1, "0"}}), linha(600, {{1, "1"}, {261, "00000000001000"}})},
         TTipoRetorno::Cartorio,
         "Linha 2: arquivo incompleto, falta o registro final."},
        {"cartório valor",
         {linha(600, {{1, "0"}}), linha(600, {{1, "1"}, {261, "0000000000x000"}}), linha(600, {{1, "9"}})},
         TTipoRetorno::Cartorio,
         "Linha 2: valor pago inválido."},
    };
    const TBuscaBoleto &nada = nenhumBoleto;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TArquivoRetorno a = arquivo(c.linhas);
        // Recognition doesn't look at whether the bank is served: 999 is still Cnab400, and it is
        // the reader that refuses it. Sending files ("REMESSA", or 1 at column 143) are already
        // Outro here.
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
            // Reached only when the reader returned normally, so a case that stops being refused
            // fails instead of passing silently.
            ADD_FAILURE() << "accepted";
        } catch (const ERetornoInvalido &e) {
            // The whole text is compared: the fixed opening, a lone '\r' and then the line with
            // its reason.
            EXPECT_EQ(e.mensagem(), kRetornoInvalido + QStringLiteral("\r") + QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(RetornoLeituraTest, ProtestReturnReadsKindOneLinesWithTheirProtocol)
{
    // Column 1 tells the kind: 0 opens, 1 is a title, 9 closes, and the kind 5 line must leave no
    // trace. The second title has no amount or protocol written and is accepted all the same.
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
    // Blanks around the number are cut but its leading zeros stay.
    EXPECT_EQ(r.linhas[0].nossoNumero, "000000012345");
    EXPECT_EQ(dinheiro(r.linhas[0].valor), "150,50");
    EXPECT_EQ(r.linhas[0].protocolo, "0000004567");
    EXPECT_EQ(r.linhas[0].dataProtocolo, QDate(2025, 3, 15));
    EXPECT_EQ(r.linhas[0].codigoIrregularidade, "00");
    EXPECT_EQ(r.linhas[1].tipoOcorrencia, "2");
    // A date of zeros means no date here and gives an invalid QDate, without refusing the file.
    EXPECT_FALSE(r.linhas[1].dataProtocolo.isValid());
    EXPECT_EQ(r.linhas[1].linha, 3);
}

// Every bank served in CNAB 240 settles by movement 06 and 17 ("liquidação após baixa ou título não
// registrado"); 02 confirms an entry; anything else is told as ignored with its code.
TEST(RetornoLeituraTest, Cnab240SettlementsAreMovements06And17OfEveryBank)
{
    // Runs over the reader's own table, so a bank added there is tested without touching this
    // loop.
    for (const TCodigosBanco &b : CodigosCnab240()) {
        SCOPED_TRACE(b.banco.toStdString());
        const QByteArray banco = b.banco.toLatin1();
        const auto t = [&](const char *ocorrencia, const char *doc) {
            return linha(240, {{1, banco.constData()}, {8, "3"}, {14, "T"}, {16, ocorrencia}, {106, doc}});
        };
        const auto u = [&](const char *ocorrencia, const char *valor) {
            return linha(240, {{1, banco.constData()},
                               {8, "3"},
                               {14, "U"},
                               {16, ocorrencia},
                               {93, valor},
                               {138, "05032025"}});
        };
        // The opening record is dated 06032025 and the movements 05032025, so the two dates can't
        // be taken for each other unnoticed. The T lines fall on 3, 5, 7 and 9, each followed by
        // its U.
        const TRetornoBanco r =
            LeCnab240(arquivo({linha(240, {{1, banco.constData()}, {8, "0"}, {143, "2"}, {144, "06032025"}}),
                               linha(240, {{1, banco.constData()}, {8, "1"}}), t("06", "A-1"),
                               u("06", "000000000001000"), t("17", "A-2"), u("17", "000000000002550"),
                               t("02", "A-3"), u("02", "000000000003000"), t("09", "A-4"),
                               u("09", "000000000004000"), linha(240, {{1, banco.constData()}, {8, "5"}}),
                               linha(240, {{1, banco.constData()}, {8, "9"}})}),
                      nenhumBoleto, false);
        // A title carries the line of its segment U, where the amount is, while its occurrence
        // carries the line of segment T: movement 06 is title 4 and occurrence 3. The amounts
        // written for 02 and 09 must give no title.
        EXPECT_EQ(titulos(r), (QStringList{"4|A-1|10,00", "6|A-2|25,50"}));
        EXPECT_EQ(classes(r), (QStringList{"3:06:L", "5:17:L", "7:02:C", "9:09:I"}));
        EXPECT_EQ(r.dataArquivo, QDate(2025, 3, 6));
    }
}

// A Banco do Brasil return of 35 settlements, each of movement 17, writes all of them off.
TEST(RetornoLeituraTest, ABancoDoBrasilReturnOfThirtyFiveMovement17SettlementsHandsOnEveryTitle)
{
    QStringList linhas{linha(240, {{1, "001"}, {8, "0"}, {143, "2"}}), linha(240, {{1, "001"}, {8, "1"}})};
    for (int i = 1; i <= 35; ++i) {
        const QByteArray doc = QByteArray::number(i) + "-1";
        linhas << linha(240, {{1, "001"}, {8, "3"}, {14, "T"}, {16, "17"}, {106, doc.constData()}})
               << linha(240, {{1, "001"}, {8, "3"}, {14, "U"}, {16, "17"}, {93, "000000000010000"}});
    }
    linhas << linha(240, {{1, "001"}, {8, "5"}}) << linha(240, {{1, "001"}, {8, "9"}});
    const TRetornoBanco r = LeCnab240(arquivo(linhas), nenhumBoleto, false);
    ASSERT_EQ(r.titulos.size(), 35u);
    EXPECT_EQ(r.titulos.front().documento, "000000001-1");
    EXPECT_EQ(r.titulos.back().linha, 72);
    // One range, 3-72, because the summary counts both the T and the U line of each settlement and
    // they follow one another without a gap. The 35 handed in is the number included in the list.
    EXPECT_EQ(ResumoRetorno(r, 35), "Arquivo de retorno do banco 001: 35 linhas de títulos.\r"
                                    "Liquidações: 35 (código 17: linhas 3-72), 35 incluídas na lista.\r"
                                    "Confirmações de entrada: 0.\rIgnoradas: 0.");
}

// Each bank's CNAB 400 settlement codes hand on a title; its confirmation and any other code do not, and
// the closing record is never a title even with a settlement code at 109,2.
TEST(RetornoLeituraTest, Cnab400ReadsEverySettlementCodeOfEachBank)
{
    // Written out by hand and not taken from CodigosCnab400(), so a change to that table has to be
    // repeated here. The order within each list counts too. A code means something only together
    // with its bank: 01 settles for 136 but confirms an entry for 104.
    const std::map<QString, QStringList> esperados = {
        {"033", {"06", "07", "08", "17"}},
        {"341", {"06", "08"}},
        {"001", {"05", "06", "07", "08", "15"}},
        {"104", {"21", "22"}},
        {"237", {"06", "15", "16", "17"}},
        {"004", {"05", "06", "15"}},
        {"422", {"05", "06", "15"}},
        {"136", {"07", "06", "01"}},
    };
    ASSERT_EQ(CodigosCnab400().size(), esperados.size());
    for (const TCodigosBanco &b : CodigosCnab400()) {
        SCOPED_TRACE(b.banco.toStdString());
        // Together with the size check this shows both tables hold the same banks. It must come
        // before at(), which throws for a bank that isn't there.
        ASSERT_TRUE(esperados.count(b.banco));
        EXPECT_EQ(b.liquidacoes, esperados.at(b.banco));
        const QByteArray banco = b.banco.toLatin1();
        QStringList linhas{linha(400, {{1, "02RETORNO01"}, {77, banco.constData()}, {95, "060325"}})};
        QStringList esperado;
        // Adds a detail line. As the opening record is already in the list, its size after the
        // call is the new line's number, so each expected text has to be built after the call and
        // not before.
        const auto detalhe = [&](const QString &codigo) {
            const QByteArray c = codigo.toLatin1();
            // The same amount stands at 153 and 254, so a bank that starts from the title's value
            // and one that reads the amount paid both give 10,00.
            linhas << linha(400,
                            {{1, "1"}, {109, c.constData()}, {153, "0000000001000"}, {254, "0000000001000"}});
        };
        for (const QString &c : b.liquidacoes) {
            detalhe(c);
            esperado << QStringLiteral("%1:%2:L").arg(linhas.size()).arg(c);
        }
        for (const QString &c : b.confirmacoes) {
            detalhe(c);
            esperado << QStringLiteral("%1:%2:C").arg(linhas.size()).arg(c);
        }
        // 28 is in neither list of any of these banks and so must be told as ignored.
        detalhe(QStringLiteral("28"));
        esperado << QStringLiteral("%1:28:I").arg(linhas.size());
        linhas << linha(400, {{1, "9201"}, {109, b.liquidacoes.first().toLatin1().constData()}});
        const TRetornoBanco r = LeCnab400(arquivo(linhas), nenhumBoleto);
        EXPECT_EQ(classes(r), esperado);
        ASSERT_EQ(r.titulos.size(), std::size_t(b.liquidacoes.size()));
        EXPECT_EQ(dinheiro(r.titulos.front().valor), "10,00");
        EXPECT_EQ(r.dataArquivo, QDate(2025, 3, 6));
    }
}

TEST(RetornoLeituraTest, TheSummaryNamesSettlementsConfirmationsAndIgnoredLinesWithTheirCodes)
{
    // The document goes at 117, and the amount is the same on each line since only the codes
    // matter to the summary.
    const auto d = [](const char *codigo) {
        return linha(400, {{1, "1"}, {109, codigo}, {117, "D1"}, {254, "0000000001000"}});
    };
    const TRetornoBanco r =
        LeCnab400(arquivo({linha(400, {{1, "02RETORNO01"}, {77, "104"}}), d("21"), d("21"), d("01"), d("22"),
                           d("21"), d("23"), d("  "), linha(400, {{1, "9"}})}),
                  nenhumBoleto);
    EXPECT_EQ(ResumoRetorno(r, 3),
              "Arquivo de retorno do banco 104: 7 linhas de títulos.\r"
              "Liquidações: 4 (código 21: linhas 2-3, 6; código 22: linha 5), 3 incluídas na "
              "lista.\r"
              "Confirmações de entrada: 1 (código 01: linha 4).\r"
              "Ignoradas: 2 (código em branco: linha 8; código 23: linha 7).");
}

// Itaú: título + juros - desconto - abatimento, what the payer paid.
TEST(RetornoLeituraTest, ItauPaidAmountLeavesOutTheAbatement)
{
    const TRetornoBanco r =
        LeCnab400(arquivo({linha(400, {{1, "02RETORNO01"}, {77, "341"}}),
                           linha(400, {{1, "1"},
                                       {38, "000000000111"},
                                       {109, "06"},
                                       {153, "0000000010000"},
                                       {228, "0000000001000"},
                                       {241, "0000000000100"},
                                       {254, "0000000008900"},
                                       {267, "0000000000250"}}),
                           linha(400, {{1, "9"}})}),
                  [](const QString &n, bool) {
                      return n == QLatin1String("000000000111") ? QStringLiteral("D-1") : QString();
                  });
    ASSERT_EQ(r.titulos.size(), 1u);
    EXPECT_EQ(dinheiro(r.titulos[0].valor), "91,50"); // 100,00 + 2,50 - 1,00 - 10,00
}

// Blanks past the layout's width are padding and a UTF-8 byte-order mark is skipped: the file reads as the
// same one without them.
TEST(RetornoLeituraTest, PaddingPastTheWidthAndAByteOrderMarkReadAsTheBareFile)
{
    const QStringList simples{
        linha(240, {{1, "104"}, {8, "0"}, {103, "CAIXA ECONÔMICA"}, {143, "2"}}),
        linha(240, {{1, "104"}, {8, "3"}, {14, "T"}, {16, "06"}, {106, "7-1"}}),
        linha(240, {{1, "104"}, {8, "3"}, {14, "U"}, {16, "06"}, {93, "000000000001000"}}),
        linha(240, {{1, "104"}, {8, "9"}}),
    };
    QStringList largas;
    for (const QString &l : simples)
        largas << l + QStringLiteral("     ");
    // Ô is the single byte D4 here and two bytes in UTF-8, while it takes one column either way.
    // The text must therefore be decoded before it is cut into fields, or column 143 of the
    // opening record would shift by one.
    const QByteArray cp1252 = simples.join(QStringLiteral("\r\n")).toLatin1();
    const QByteArray utf8 = kBom + largas.join(QStringLiteral("\n")).toUtf8();
    const TRetornoBanco esperado = LeCnab240(ArquivoDeBytes(cp1252), nenhumBoleto, false);
    // The second variant has CRLF and no padding: only its first line needs converting to UTF-8,
    // since the others are plain ASCII.
    for (const QByteArray &bytes :
         {utf8, kBom + cp1252.left(cp1252.indexOf('\r')).replace("\xd4", "\xc3\x94") + "\r\n" +
                    cp1252.mid(cp1252.indexOf('\n') + 1)}) {
        const TArquivoRetorno a = ArquivoDeBytes(bytes);
        ASSERT_EQ(ReconheceRetorno(a), TTipoRetorno::Cnab240);
        const TRetornoBanco r = LeCnab240(a, nenhumBoleto, false);
        EXPECT_EQ(descreve(r), descreve(esperado));
        // Checked by itself because the comparison above would also hold if both files had their
        // name decoded wrongly in the same way.
        EXPECT_EQ(r.nomeBanco, "CAIXA ECONÔMICA");
    }
    // the same for 400 and 600 columns
    const QString h400 = linha(400, {{1, "02RETORNO01"}, {77, "237"}}) + QStringLiteral("  ");
    EXPECT_EQ(ReconheceRetorno(arquivo({h400, linha(401, {{1, "9"}})})), TTipoRetorno::Cnab400);
    // A file with only its opening and closing records is accepted; having no titles is no reason
    // to refuse it.
    EXPECT_NO_THROW(LeCnab400(arquivo({h400, linha(401, {{1, "9"}})}), nenhumBoleto));
    EXPECT_EQ(ReconheceRetorno(arquivo({linha(610, {{1, "0"}})})), TTipoRetorno::Cartorio);
    // a bank not served is told as such with a byte-order mark and long blank lines too
    const TArquivoRetorno outro = ArquivoDeBytes(
        kBom + (QStringList{linha(402, {{1, "02RETORNO01"}, {77, "999"}}), linha(401, {{1, "9"}})})
                   .join("\r\n")
                   .toLatin1());
    ASSERT_EQ(ReconheceRetorno(outro), TTipoRetorno::Cnab400);
    try {
        LeCnab400(outro, nenhumBoleto);
        ADD_FAILURE() << "accepted";
    } catch (const ERetornoInvalido &e) {
        EXPECT_EQ(e.mensagem(), kRetornoInvalido + QStringLiteral("\rLinha 1: banco 999 não atendido."));
    }
    // a header wider than its layout with something past it is no bank file
    EXPECT_EQ(
        ReconheceRetorno(arquivo({linha(400, {{1, "02RETORNO01"}, {77, "237"}}) + QStringLiteral(" X")})),
        TTipoRetorno::Outro);
    // the digest and size are of the bytes as they came
    const TArquivoRetorno a = ArquivoDeBytes(utf8);
    // The byte-order mark and the padding count, although the reader skips both.
    EXPECT_EQ(a.tamanho, utf8.size());
    EXPECT_EQ(a.resumo,
              QString::fromLatin1(QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex()));
}

TEST(RetornoLeituraTest, AnEmptyFileIsRefusedByEveryReader)
{
    // Nothing at all, only line ends, only the mark, and the mark with a blank line: each must
    // count as having no lines.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\r\n\r\n"), kBom, kBom + "  \n"}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const TArquivoRetorno a = ArquivoDeBytes(bytes);
        EXPECT_EQ(ReconheceRetorno(a), TTipoRetorno::Outro);
        // The readers are called directly although recognition gave Outro, so each has to refuse
        // an empty file by itself. The lambdas hold a by reference and run within the same turn of
        // the loop.
        const std::function<void()> leitores[] = {[&] { LeCnab400(a, nenhumBoleto); },
                                                  [&] { LeCnab240(a, nenhumBoleto, false); },
                                                  [&] { LeRetornoCartorio(a); }};
        for (const auto &le : leitores) {
            try {
                le();
                ADD_FAILURE() << "accepted";
            } catch (const ERetornoInvalido &e) {
                EXPECT_EQ(e.mensagem(), kRetornoInvalido + QStringLiteral("\rLinha 1: arquivo vazio."));
            }
        }
    }
}

} // namespace tavil::test
