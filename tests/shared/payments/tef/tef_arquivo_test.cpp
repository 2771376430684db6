/*
 * Checks how TEF lines and answers are read, typed and written back, with no client program
 * running. Lines are first tested by themselves, then as values, then as whole files kept in key
 * order. The answer classes come next: lines go into `Conteudo`, and `ConteudoToProperty` turns
 * them into fields such as the total, the receipts and the instalments. Answers with impossible
 * counts, amounts or file sizes must end in `Recusa`, with nothing built from the bad value.
 * Amounts in the expectations are raw `Currency` units, 10000 to one real, while the TEF lines
 * carry cents.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/core/cp1252.h"
#include "shared/payments/tef/tef_arquivo.h"
#include "shared/payments/tef/tef_clisitef.h"
#include "shared/payments/tef/tef_resp_txt.h"

using namespace tavil::shared::tef;

namespace {

// Writes the bytes untouched, so a test controls line ends and encoding. The file is closed when
// `f` goes out of scope, before the caller reads it. A failed ASSERT leaves only this helper, not
// the calling test.
void Grava(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Identifier and sequence are padded to three digits but not cut to them: 1000 and 2 give
// "1000-002", and reading that key gives the same numbers back.
TEST(TEFArquivo, ChavesDasLinhas)
{
    struct Caso
    {
        int id, seq;
        const char *chave;
    };
    for (const Caso &c : {Caso{1, 0, "001-000"}, Caso{29, 12, "029-012"}, Caso{999, 999, "999-999"},
                          Caso{1000, 2, "1000-002"}})
        EXPECT_EQ(MontaChaveLinhaTEF(c.id, c.seq), QLatin1String(c.chave));

    TFscTEFLinha linha;
    // The first separator divides key from value, so a later " = " stays part of the value.
    linha.SetLinha(QStringLiteral("1000-002 = abc = def"));
    EXPECT_EQ(linha.Identificacao, 1000);
    EXPECT_EQ(linha.Sequencia, 2);
    EXPECT_EQ(linha.Informacao.AsString(), QStringLiteral("abc = def"));
    EXPECT_EQ(linha.Chave(), QStringLiteral("1000-002"));

    linha.SetLinha(QStringLiteral("030-000 ="));
    EXPECT_EQ(linha.Identificacao, 30);
    EXPECT_EQ(linha.Informacao.AsString(), QString());

    // The same object held identifier 30 just before, so this also shows that a line without a
    // separator clears the old key instead of keeping it.
    linha.SetLinha(QStringLiteral("sem separador"));
    EXPECT_EQ(linha.Identificacao, 0);
    EXPECT_EQ(linha.Sequencia, 0);
}

TEST(TEFArquivo, CodificacaoDosValores)
{
    TFscTEFArquivo arq;
    TFscTEFInformacao v;
    // Raw 500 is R$ 0,05. The text counts cents and is padded to three digits, hence "005"; raw
    // 15000 is R$ 1,50 and gives "150".
    v.SetAsValor(Currency::fromRaw(500));
    EXPECT_EQ(v.AsString(), QStringLiteral("005"));
    v.SetAsValor(Currency::fromRaw(15000));
    EXPECT_EQ(v.AsString(), QStringLiteral("150"));
    arq.GravaInformacao(3, 0, v);
    v.SetAsValor(Currency());
    arq.GravaInformacao(4, 0, v);
    EXPECT_EQ(arq.Count(), 1); // zero writes no line
    EXPECT_EQ(arq.LeInformacao(3, 0).AsValor(), Currency::fromRaw(15000));
    arq.GravaInformacao(3, 0, QString()); // an empty value deletes the line
    EXPECT_EQ(arq.Count(), 0);
    EXPECT_EQ(arq.AchaLinha(3, 0), -1);
    // A missing line reads as one space, not as an empty text, so a caller testing for absence
    // needs `AchaLinha`, which returns -1. As a number the same missing line reads as 0.
    EXPECT_EQ(arq.LeInformacao(3, 0).AsString(), QStringLiteral(" "));
    EXPECT_EQ(arq.LeInformacao(3, 0).AsInteger(), 0);

    struct Leitura
    {
        const char *texto;
        std::int64_t valor;
    };
    // A comma marks decimals: "1.234,56" drops the dot and becomes raw 12345600. Without a comma
    // the digits are cents, so " 150 " is 1,50, raw 15000. An empty text is zero. The comma
    // operator below sets `v` before reading it.
    for (const Leitura &l : {Leitura{"1.234,56", 12345600}, Leitura{" 150 ", 15000}, Leitura{"", 0}})
        EXPECT_EQ((v.SetAsString(QLatin1String(l.texto)), v.AsValor()), Currency::fromRaw(l.valor))
            << l.texto;

    v.SetAsString(QStringLiteral("311224"));
    // A two-digit year belongs to the current century. The integer division drops the last two
    // digits, so 2026 gives 2000 and the year 24 gives 2024.
    const int seculo = QDate::currentDate().year() / 100 * 100;
    EXPECT_EQ(v.AsDate().date(), QDate(seculo + 24, 12, 31));
    v.SetAsString(QStringLiteral("31022024"));
    EXPECT_TRUE(v.AsDate().isZero()); // invalid date
    v.SetAsDate(TDateTime::fromDate(QDate(2026, 3, 5)));
    EXPECT_EQ(v.AsString(), QStringLiteral("05032026"));
    // A zero date is written as an empty text, as the integer zero is further down.
    // `GravaInformacao` treats an empty value as a deletion, so such values leave no line.
    v.SetAsDate(TDateTime());
    EXPECT_EQ(v.AsString(), QString());
    v.SetAsString(QStringLiteral("101530"));
    EXPECT_EQ(v.AsTime().time(), QTime(10, 15, 30));
    // Ten digits are day, month, hour, minute and second with no year: 25/12 at 23:59:59. The year
    // is taken from the current date.
    v.SetAsString(QStringLiteral("2512235959"));
    EXPECT_EQ(v.AsTimeStampSQL().toDateTime(),
              QDateTime(QDate(QDate::currentDate().year(), 12, 25), QTime(23, 59, 59)));
    v.SetAsInteger(0);
    EXPECT_EQ(v.AsString(), QString());
    v.SetAsBoolean(true);
    EXPECT_EQ(v.AsString(), QStringLiteral("1"));
}

TEST(TEFArquivo, LinhasSaemEmOrdemEGravadasEmCp1252)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("resp.001"));
    // The lines are given out of order. They are expected back sorted as text, which puts the
    // keyless "lixo" after the digits; it is kept, not dropped. The byte E3 is "ã" in
    // Windows-1252.
    Grava(nome,
          QByteArray("999-999 = 0\r\n029-001 = \"Cart\xe3o\"\r\n000-000 = CRT\r\nlixo\r\n001-000 = 7\r\n"));
    TFscTEFArquivo arq;
    arq.LeArquivo(nome);
    EXPECT_EQ(arq.Conteudo(), (QStringList{"000-000 = CRT", "001-000 = 7",
                                           QStringLiteral("029-001 = \"Cartão\""), "999-999 = 0", "lixo"}));
    // The copy must have the same bytes as the source line by line, with the accent as the single
    // byte E3 again and CRLF after the last line too.
    arq.GravarArquivo(dir.filePath(QStringLiteral("copia")), true, true);
    QFile copia(dir.filePath(QStringLiteral("copia")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        copia.readAll(),
        QByteArray("000-000 = CRT\r\n001-000 = 7\r\n029-001 = \"Cart\xe3o\"\r\n999-999 = 0\r\nlixo\r\n"));
    // An answer holds payment data, so the written file must give no read permission to the group
    // or to others.
    EXPECT_EQ(copia.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    try {
        arq.LeArquivo(dir.filePath(QStringLiteral("nao_existe")));
        FAIL();
    } catch (const EFscTEFArquivo &e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("Arquivo: %1 não encontrado").arg(dir.filePath(QStringLiteral("nao_existe"))));
    }
}

TEST(TEFArquivo, RespostaDoGerenciadorComDuasVias)
{
    struct Caso
    {
        int linhas029;
        QStringList primeira, segunda;
    };
    // With 028-000 = 3, six 029 lines split into a first copy (A1 to A3) and a second (B1 to B3).
    // When just three are present, both copies get the same three lines.
    for (const Caso &c :
         {Caso{6, {"A1", "A2", "A3"}, {"B1", "B2", "B3"}}, Caso{3, {"A1", "A2", "A3"}, {"A1", "A2", "A3"}}}) {
        TFscTEFDRespTXT r;
        QStringList linhas{"000-000 = CRT",  "001-000 = 12",       "003-000 = 2500", "009-000 = 0",
                           "011-000 = 11",   "012-000 = 998877",   "018-000 = 2",    "019-001 = 01012027",
                           "020-001 = 1250", "019-002 = 01022027", "020-002 = 1250", "028-000 = 3",
                           "899-001 = S",    "899-002 = 03",       "899-003 = 1",    "999-999 = 0"};
        // The fourth text has a space after its closing quote and must still come out as B1, so
        // outer spaces go before the quotes are removed.
        const char *textos[] = {"\"A1\"", "\"A2\"", "\"A3\"", "\"B1\" ", "\"B2\"", "\"B3\""};
        for (int i = 1; i <= c.linhas029; ++i)
            linhas << QStringLiteral("029-%1 = %2")
                          .arg(i, 3, 10, QLatin1Char('0'))
                          .arg(QLatin1String(textos[i - 1]));
        r.Conteudo.AdicionaLinhas(linhas);
        // The lines were put straight into `Conteudo`, so the fields are filled by this call. The
        // tests that load an answer with its own `LeArquivo` check the fields without it.
        r.ConteudoToProperty();
        EXPECT_EQ(r.ImagemComprovante1aVia, c.primeira);
        EXPECT_EQ(r.ImagemComprovante2aVia, c.segunda);
        EXPECT_TRUE(r.Confirmar);
        EXPECT_TRUE(r.TransacaoAprovada());
        EXPECT_TRUE(r.TrailerOk());
        EXPECT_EQ(r.ID, 12);
        EXPECT_EQ(r.ValorTotal, Currency(25));
        EXPECT_EQ(r.NSU, QStringLiteral("998877"));
        EXPECT_TRUE(r.Credito);
        EXPECT_EQ(r.TipoOperacao, opParcelado);
        // ASSERT and not EXPECT, because the next checks index the second instalment. Its value
        // line, 1250 cents, is R$ 12,50 or raw 125000.
        ASSERT_EQ(r.Parcelas.size(), 2u);
        EXPECT_EQ(r.Parcelas[1].Valor, Currency::fromRaw(125000));
        EXPECT_EQ(r.Parcelas[1].Vencimento.date(), QDate(2027, 2, 1));
        // These three come from the 899 lines: 899-001 is the "S" flag, 899-002 keeps its leading
        // zero because it is text, and 899-003 is read as a number.
        EXPECT_TRUE(r.CNFEnviado());
        EXPECT_EQ(r.IndiceFPG_ECF(), QStringLiteral("03"));
        EXPECT_EQ(r.OrdemPagamento(), 1);

        TFscTEFDRespTXT copia;
        copia.Assign(r);
        EXPECT_EQ(copia.ImagemComprovante2aVia, c.segunda);
        EXPECT_EQ(copia.NSU, r.NSU);
    }
}

TEST(TEFArquivo, RespostaTruncadaOuLixoNaoQuebraALeitura)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("lixo"));
    // An array and not a pointer, because the text has zero bytes inside: `sizeof` still knows the
    // full length, and the one taken off below is the literal's own terminator.
    static const char bytes[] = "\x01\xff\x00\x02 = \x00\r\n000-000 = CRT\r\n001-000 = 5\r\n028-000 = 99\r\n";
    Grava(nome, QByteArray(bytes, sizeof bytes - 1));
    TFscTEFDRespTXT r;
    r.LeArquivo(nome);
    EXPECT_FALSE(r.TrailerOk());
    EXPECT_EQ(r.QtdLinhasComprovante, 0); // 99 announced, none present: refused, nothing made up
    EXPECT_TRUE(r.ImagemComprovante1aVia.isEmpty());
    EXPECT_FALSE(r.Recusa.isEmpty());
    EXPECT_FALSE(r.TransacaoAprovada());
}

// Counts an answer announces are bounded by what it holds: receipt lines by the 029 lines present,
// instalments by 99. Beyond that the answer is refused (`Recusa`) and nothing is built from the count.
TEST(TEFArquivo, ContagensAlemDoQueARespostaTrazSaoRecusadas)
{
    struct Caso
    {
        const char *qtdLinhas, *qtdParcelas;
        int linhas029;
        QString recusa;
        int comprovante;
        size_t parcelas;
    };
    // Both limits are tried on each side: 4 receipt lines of 4 present and 99 instalments pass, 5
    // of 4 and 100 do not. A count at the top of the 32-bit range must appear whole in the
    // message. One bad count leaves the other part standing: refused instalments still leave two
    // receipt lines.
    const Caso casos[] = {
        {"2", "2", 4, QString(), 2, 2},
        {"4", "99", 4, QString(), 4, 99},
        {"2000000000", "2", 4,
         QStringLiteral("Resposta do TEF recusada: 2000000000 linhas de comprovante anunciadas (028-000) e 4 "
                        "presentes (029)."),
         0, 2},
        {"5", "2", 4,
         QStringLiteral(
             "Resposta do TEF recusada: 5 linhas de comprovante anunciadas (028-000) e 4 presentes "
             "(029)."),
         0, 2},
        {"2", "100", 4,
         QStringLiteral("Resposta do TEF recusada: 100 parcelas anunciadas (018-000); o máximo é 99."), 2, 0},
        {"2", "2147483647", 4,
         QStringLiteral("Resposta do TEF recusada: 2147483647 parcelas anunciadas (018-000); o máximo é 99."),
         2, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.qtdLinhas + std::string(" ") + c.qtdParcelas);
        TFscTEFDRespTXT r;
        // Just one 019 line is present and no 020 line, yet 99 instalments are accepted. Their
        // limit is the fixed 99, not the number of lines found.
        QStringList linhas{"000-000 = CRT",
                           "001-000 = 7",
                           "003-000 = 2500",
                           "009-000 = 0",
                           "011-000 = 11",
                           "012-000 = 4321",
                           "019-001 = 01012027",
                           QStringLiteral("018-000 = ") + QLatin1String(c.qtdParcelas),
                           QStringLiteral("028-000 = ") + QLatin1String(c.qtdLinhas),
                           "999-999 = 0"};
        for (int i = 1; i <= c.linhas029; ++i)
            linhas << QStringLiteral("029-%1 = \"L%1\"").arg(i, 3, 10, QLatin1Char('0'));
        r.Conteudo.AdicionaLinhas(linhas);
        r.ConteudoToProperty();
        EXPECT_EQ(r.Recusa, c.recusa);
        EXPECT_EQ(r.ImagemComprovante1aVia.size(), c.comprovante);
        EXPECT_EQ(r.Parcelas.size(), c.parcelas);
        // `Confirmar` follows the receipt and not `Recusa`: an answer refused for its instalments
        // still has it set, since its receipt was built.
        EXPECT_EQ(r.Confirmar, c.comprovante > 0);
        EXPECT_EQ(r.NSU, QStringLiteral("4321")); // the rest of the answer is still read
    }
    for (const auto &[parcelas, recusa] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("3"), QString()},
             {QStringLiteral("99"), QString()},
             {QStringLiteral("2000000000"),
              QStringLiteral("Resposta do TEF recusada: 2000000000 parcelas anunciadas; o máximo é 99.")}}) {
        // Either field can carry the number of instalments, so both must obey the same limit. The
        // message has no key here, unlike the one for the text answers.
        for (int campo : {505, 511}) {
            TFscTEFDRespCliSiTef r;
            r.GravaInformacao(campo, parcelas);
            r.ConteudoToProperty();
            EXPECT_EQ(r.Recusa, recusa);
            EXPECT_EQ(r.Parcelas.size(), recusa.isEmpty() ? size_t(parcelas.toInt()) : 0u);
        }
    }
}

// Amounts are read as money, digit by digit: one a double cannot hold goes back to the client to the cent,
// and a text that cannot be an amount refuses the answer instead of reading as zero.
TEST(TEFArquivo, ValoresLidosExatamenteOuARespostaRecusada)
{
    // The base answer has no 003-000 line. Each case adds one line of its own, so a total other
    // than zero can come only from that line.
    const auto resposta = [](const QString &linha) {
        auto r = std::make_unique<TFscTEFDRespTXT>();
        r->Conteudo.AdicionaLinhas({"000-000 = CRT", "001-000 = 7", "009-000 = 0", "011-000 = 11",
                                    "018-000 = 1", "019-001 = 01012027", "999-999 = 0", linha});
        r->ConteudoToProperty();
        return r;
    };
    // R$ 123.456.789.012.345,67: as a double it is ...345,671875, and the amount written back ...345,68
    const auto grande = resposta(QStringLiteral("003-000 = 12345678901234567"));
    EXPECT_EQ(grande->Recusa, QString());
    // Cents become raw units by a factor of 100, which here still fits a signed 64-bit integer.
    EXPECT_EQ(grande->ValorTotal, Currency::fromRaw(1234567890123456700));
    TFscTEFInformacao escrito;
    escrito.SetAsValor(grande->ValorTotal);
    EXPECT_EQ(escrito.AsString(), QStringLiteral("12345678901234567"));

    struct Caso
    {
        const char *linha, *chave;
    };
    // 92233720368547759 cents is the first amount that does not fit: times 100 it passes
    // 9223372036854775807, while one cent less stays under it. The other texts have too many
    // digits, a letter, an exponent or two signs. The message names the key of the offending line.
    for (const Caso &c :
         {Caso{"003-000 = 99999999999999999999", "003-000"}, Caso{"003-000 = 92233720368547759", "003-000"},
          Caso{"003-000 = 12A0", "003-000"}, Caso{"003-000 = 1e5", "003-000"},
          Caso{"003-000 = --5", "003-000"}, Caso{"020-001 = 99999999999999999999", "020-001"},
          Caso{"899-103 = 7x", "899-103"}}) {
        SCOPED_TRACE(c.linha);
        const auto r = resposta(QLatin1String(c.linha));
        EXPECT_EQ(r->Recusa, QStringLiteral("Resposta do TEF recusada: valor fora do intervalo aceito (%1).")
                                 .arg(QLatin1String(c.chave)));
        EXPECT_EQ(r->ValorTotal, Currency());
    }
    TFscTEFDRespCliSiTef cli;
    cli.GravaInformacao(130, QStringLiteral("99999999999999999999"));
    cli.ConteudoToProperty();
    EXPECT_EQ(cli.Recusa,
              QStringLiteral("Resposta do TEF recusada: valor fora do intervalo aceito (130-000)."));
    EXPECT_EQ(cli.Saque, Currency());
}

// An answer is kept by key: a repeated line takes one place (the last read), and the receipt counts its
// distinct sequences. A file larger than any answer is refused unread.
TEST(TEFArquivo, LinhasRepetidasEArquivoGrandeDemais)
{
    QTemporaryDir dir;
    const QByteArray cabeca = "000-000 = CRT\r\n001-000 = 7\r\n009-000 = 0\r\n028-000 = 2\r\n";
    QByteArray repetidas = cabeca;
    for (int i = 0; i < 2000; ++i)
        repetidas += "029-001 = \"LINHA " + QByteArray::number(i) + "\"\r\n";
    repetidas += "999-999 = 0\r\n";
    const QString nome = dir.filePath(QStringLiteral("repetidas"));
    Grava(nome, repetidas);
    TFscTEFDRespTXT r;
    r.LeArquivo(nome);
    // Four header lines, one receipt line and the trailer: the 2000 repetitions share the key
    // 029-001 and take one place.
    EXPECT_EQ(r.Conteudo.Count(), 6);
    EXPECT_EQ(r.Conteudo.LeInformacao(29, 1).AsString(), QStringLiteral("\"LINHA 1999\""));
    EXPECT_EQ(r.Recusa, QStringLiteral("Resposta do TEF recusada: 2 linhas de comprovante anunciadas (028-000) e "
                                       "1 presentes (029)."));
    EXPECT_TRUE(r.ImagemComprovante1aVia.isEmpty());

    // 1.2 MB of repeated receipt lines: the file is refused before a line of it is read.
    QByteArray grande = cabeca;
    while (grande.size() < 1200 * 1024)
        grande += "029-001 = \"COMPROVANTE REPETIDO PARA ENCHER A RESPOSTA DO TEF\"\r\n";
    grande += "999-999 = 0\r\n";
    const QString nomeGrande = dir.filePath(QStringLiteral("grande"));
    Grava(nomeGrande, grande);
    const QString recusa = QStringLiteral("Arquivo do TEF recusado: %1 tem %2 bytes, mais do que uma resposta tem "
                                          "(até 262144).")
                               .arg(nomeGrande)
                               .arg(grande.size());
    TFscTEFArquivo arq;
    // A line is put in first so that the count of zero below shows that a refused load does not
    // leave older content behind.
    arq.AdicionaLinhas({QStringLiteral("001-000 = 1")});
    try {
        arq.LeArquivo(nomeGrande);
        ADD_FAILURE() << "lido";
    } catch (const EFscTEFArquivoGrande &e) {
        EXPECT_EQ(e.mensagem(), recusa);
    }
    EXPECT_EQ(arq.Count(), 0);
    TFscTEFDRespTXT g;
    // The plain file class throws for an oversized file; the answer class turns the same text into
    // `Recusa` and returns normally, with no content.
    g.LeArquivo(nomeGrande);
    EXPECT_EQ(g.Recusa, recusa);
    EXPECT_EQ(g.Conteudo.Count(), 0);
    EXPECT_TRUE(g.ImagemComprovante1aVia.isEmpty());
    EXPECT_FALSE(g.TransacaoAprovada());
}

TEST(TEFArquivo, TotaisDasRespostas)
{
    TFscTEFRespostas lista;
    auto r1 = std::make_unique<TFscTEFResp>();
    r1->ValorTotal = 30;
    r1->Saque = 10;
    r1->Desconto = Currency::fromRaw(15000);
    auto r2 = std::make_unique<TFscTEFResp>();
    r2->ValorTotal = Currency::fromRaw(123450);
    r2->Desconto = Currency::fromRaw(22500);
    lista.Add(std::move(r1));
    lista.Add(std::move(r2));
    // The discounts add up to 1,50 + 2,25 = 3,75 and the total is returned negative.
    EXPECT_EQ(lista.TotalDesconto(), Currency::fromRaw(-37500));
    // The withdrawal is taken off and the discounts are left out: 30 - 10 + 12,345 = 32,345, which
    // is rounded to the cent as 32,35.
    EXPECT_EQ(lista.TotalPago(), Currency::fromRaw(323500));

    TFscTEFResp r;
    r.SetCNFEnviado(true);
    EXPECT_EQ(r.Conteudo.LeInformacao(899, 1).AsString(), QStringLiteral("S"));
    r.SetArqBackup(QStringLiteral("  /tmp/x.tef "));
    EXPECT_EQ(r.ArqBackup(), QStringLiteral("/tmp/x.tef"));
}
