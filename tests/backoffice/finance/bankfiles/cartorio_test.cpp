/*
 * Checks the file that sends unpaid titles to the protest registry, first as single records and
 * then as a whole generation run against the database. The record tests compare 600-character
 * lines with strings built by hand. The CartorioDb tests start from two pending titles in two
 * districts and a sequence number of 5, with the date fixed at 31/12/2026. GeraArquivoCartorio
 * then writes one block per district, marks the titles with the sending date and advances the
 * sequence. The refusal and failure tests check that none of these three effects remains.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "backoffice/finance/bankfiles/cnab/cartorio_registros.h"
#include "backoffice/finance/bankfiles/remittance/cartorio.h"
#include "remessa_db_fixture.h"

using namespace tavil;
using namespace tavil::backoffice::bankfiles;
using namespace Qt::StringLiterals;

namespace {

// Fills text fields up to their width, on the right of the value.
QString sp(int n)
{
    return QString(n, u' ');
}
// Zeros for numeric fields that carry no value.
QString zs(int n)
{
    return QString(n, u'0');
}

// Values as a user would type them, with punctuation and mixed case, so the expected lines also
// show the clean-up: "89010-000" becomes "89010000" and "Rua" becomes "RUA".
TApresentanteCartorio apresentante()
{
    TApresentanteCartorio a;
    a.Codigo = u"ABC"_s;
    a.Nome = u"Loja Tavil Ltda"_s;
    a.Cnpj = u"12.345.678/0001-95"_s;
    a.EndTipo = u"Rua"_s;
    a.EndLograd = u"XV de Novembro"_s;
    a.EndNumero = u"100"_s;
    a.Cep = u"89010-000"_s;
    a.Cidade = u"Blumenau"_s;
    a.Uf = u"SC"_s;
    a.CodConta = u"0718"_s + u"12345"_s;
    return a;
}

} // namespace

// The header, a title of a CPF debtor with a 17-character bank number, and the trailer, derived field by
// field from the layout tables.
TEST(CartorioRegistros, BlockLinesEqualTheHandDerivedOnes)
{
    // The date is an argument, so the lines do not depend on the day the test runs.
    const QDate dia(2026, 12, 31);
    TBlocoCartorio b;
    b.NumeroRemessa = 7;
    b.Titulos = 1;
    b.PorIndicacao = 1;
    b.Comarca = u"9001"_s;
    b.Total = platform::Currency(150);
    // The widths add up to 600: 99 characters up to the district, which is padded to 7, then 497
    // spaces and the 4-digit line number. Remittance 7 is written as "000007".
    const QString header = u"0"_s + u"ABC"_s + u"LOJA TAVIL LTDA"_s + sp(25) + u"31122026"_s +
                           u"BFOSDTTPR"_s + u"000007"_s + u"0001"_s + u"0001"_s + u"0001"_s + u"0000"_s +
                           sp(6) + u"043"_s + u"9001   "_s + sp(497) + u"0001"_s;
    EXPECT_EQ(HeaderCartorio(apresentante(), b, dia), header);

    TTituloCartorio t;
    // Has 17 characters for a field of 15; the record keeps the last 15, so the leading "12" is
    // dropped.
    t.NossoNum = u"12345678901234567"_s;
    t.Documento = u"123/01"_s;
    t.DtEmissao = QDate(2024, 4, 10);
    t.DtVencto = QDate(2024, 5, 10);
    t.Valor = platform::Currency(150);
    t.PracaProtesto = u"Blumenau"_s;
    t.Cidade = u"Blumenau"_s;
    t.Aceite = u"N"_s;
    t.NomeDevedor = u"José da Silva"_s;
    t.IdentificacaoDevedor = u"123.456.789-09"_s;
    t.DocumentoDevedor = u"1234567"_s;
    t.EndTipo = u"Rua"_s;
    t.EndLograd = u"das Flores"_s;
    t.EndNumero = u"10"_s;
    t.Cep = u"89000-000"_s;
    t.Uf = u"SC"_s;
    t.Bairro = u"Centro"_s;
    // Accents are removed and letters raised, so "José" becomes "JOSE". The amount 150 is written
    // in cents over 14 digits, "00000000015000". The debtor's CPF is introduced by "002" and
    // padded to 14 digits, "00012345678909". Unused fields must still be filled, since each field
    // is found by its position.
    const QString titulo = u"1"_s + u"ABC"_s + u"071812345"_s + sp(6) + u"LOJA TAVIL LTDA"_s + sp(30) +
                           u"LOJA TAVIL LTDA"_s + sp(30) + u"12345678000195"_s + u"RUA XV DE NOVEMBRO 100"_s +
                           sp(23) + u"89010000"_s + u"BLUMENAU"_s + sp(12) + u"SC"_s + u"345678901234567"_s +
                           u"DMI"_s + u"123/01"_s + sp(5) + u"10042024"_s + u"10052024"_s + u"001"_s +
                           u"00000000015000"_s + u"00000000015000"_s + u"BLUMENAU"_s + sp(12) + u" "_s +
                           u"N"_s + u"1"_s + u"JOSE DA SILVA"_s + sp(32) + u"002"_s + u"00012345678909"_s +
                           u"1234567"_s + sp(4) + u"RUA DAS FLORES 10"_s + sp(28) + u"89000000"_s +
                           u"BLUMENAU"_s + sp(12) + u"SC"_s + u"00"_s + sp(10) + u" "_s + zs(8) + zs(10) +
                           u"D"_s + zs(8) + sp(2) + u"CENTRO"_s + sp(14) + zs(10) + zs(6) + zs(10) + zs(5) +
                           zs(15) + zs(3) + u" "_s + sp(8) + u" "_s + u" "_s + zs(10) + sp(19) + u"0002"_s;
    // The last argument is the line number within the block and ends the record as "0002".
    EXPECT_EQ(TituloCartorio(apresentante(), t, 2), titulo);

    // The total of 150 is again in cents, but over 18 digits here against 14 in the title record.
    const QString trailer = u"9"_s + u"ABC"_s + u"LOJA TAVIL LTDA"_s + sp(25) + u"31122026"_s + u"00003"_s +
                            u"000000000000015000"_s + sp(521) + u"0003"_s;
    EXPECT_EQ(TrailerCartorio(apresentante(), b, dia, 3), trailer);
}

TEST(CartorioRegistros, SpeciesOccurrencesAndNames)
{
    // Codes without an equivalent, such as "26" or an empty one, fall back to "OU".
    const std::pair<const char *, const char *> especies[] = {{"01", "CH"},  {"03", "DMI"}, {"18", "FAT"},
                                                              {"25", "CPR"}, {"26", "OU"},  {"", "OU"}};
    for (const auto &[codigo, especie] : especies)
        EXPECT_EQ(EspecieCartorio(QString::fromLatin1(codigo)), QString::fromLatin1(especie)) << codigo;
    EXPECT_EQ(DescricaoOcorrenciaCartorio(u"2"_s), u"Protestado");
    EXPECT_EQ(DescricaoOcorrenciaCartorio(u"I"_s), u"Emissão de 2ª Via");
    // An unknown occurrence gives an empty description and not an error.
    EXPECT_EQ(DescricaoOcorrenciaCartorio(u"Z"_s), QString());
    // The name is B, the presenter code, day and month, then the two-digit year and the file's
    // number of the day: 31/12/2026 and 1 give "BABC3112.261".
    EXPECT_EQ(NomeArquivoCartorio(u"ABC"_s, QDate(2026, 12, 31), 1), u"BABC3112.261");
    EXPECT_EQ(NomeArquivoCartorio(u"ABC"_s, QDate(2026, 12, 31), 9), u"BABC3112.269");
    // Only one digit is left for the number, so a tenth file has no valid name and the result is
    // empty.
    EXPECT_EQ(NomeArquivoCartorio(u"ABC"_s, QDate(2026, 12, 31), 10), QString());
}

namespace {

// Shared starting state for the generation tests, with helpers to read back what was written.
class CartorioDb : public test::RemessaDbTest
{
protected:
    void SetUp() override
    {
        // The base must run first: the statements below change rows that it provides, such as
        // receivable 11.
        RemessaDbTest::SetUp();
        // Gives each city its own district, so that the two titles cannot end up in the same
        // block.
        exec("delete from TB_CIDADE_CARTORIO");
        exec("insert into TB_CIDADE_CARTORIO (ID_CIDADE, ID_CIDADE_COMARCA) values (9001, 9001)");
        exec("insert into TB_CIDADE_CARTORIO (ID_CIDADE, ID_CIDADE_COMARCA) values (9002, 9002)");
        // The first block takes this number, which is why the tests expect 5 and 6 in the headers
        // and 7 stored afterwards.
        exec("update TB_PARAMETRO set CONTEUDO = '5' where INFORMACAO = 'NUMERO_SEQ_REMESSA_CARTORIO'");
        // Emptied so that SettingsAreRequired starts without configuration; the other generation
        // tests store it themselves.
        exec("update TB_PARAMETRO set CONTEUDO = '' where INFORMACAO in ('CARTORIO_CONTA_CREDITO', "
             "'CARTORIO_CODIGO_APRESENTANTE')");
        addCarteira(1, "748", "1", "240", "1");
        // Two receivables sent to protest: the CPF customer's (district 9001) and the CNPJ customer's (9002).
        exec("update TB_CTAREC_BOLETO set NOSSO_NUM = '12345678901234567' where ID_CTAREC = 11");
        exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
             "TIP_CTAREC, "
             "ID_CLIENTE) values (14, '14/01', '2024-04-10', '2024-05-10', 200, 'N', 9002)");
        exec("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART, INV_TRANSMIT) values (14, "
             "'748000014', 9001, 'S')");
        // These rows, with status 13, make receivables 11 and 14 count as pending for the
        // registry.
        exec("insert into TB_CTAREC_ADIC (ID_CTAREC, ID_STATUS) values (11, 13)");
        exec("insert into TB_CTAREC_ADIC (ID_CTAREC, ID_STATUS) values (14, 13)");
    }

    TOpcoesCartorio opcoes() const
    {
        // A fixed clock makes the file name and the sending date predictable.
        return {programa(), [] { return QDate(2026, 12, 31); }};
    }

    QStringList linhas(const QString &caminho) const
    {
        QFile f(caminho);
        // EXPECT is needed because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList r;
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.isEmpty()) {
                // Splitting at the line feed leaves the 600-character record and one terminator
                // character, which chopped(1) removes. Latin-1 maps one byte to one character, so
                // the offsets used in the tests match the layout.
                EXPECT_EQ(l.size(), 601);
                r << QString::fromLatin1(l.chopped(1));
            }
        return r;
    }

    QStringList arquivos() const
    {
        // Sorted by name, which is also the order of generation within a day. A folder that does
        // not exist gives an empty list.
        return QDir(QDir(programa()).filePath(u"CARTORIO_EXPRESSO"_s)).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(CartorioDb, SettingsAreRequired)
{
    // The settings are checked one at a time, the credit account before the presenter code.
    EXPECT_EQ(GeraArquivoCartorio(conexao(), opcoes()).Mensagem, u"Nenhuma conta crédito informada!");
    EXPECT_FALSE(GravaConfigCartorio(conexao(), 9001, u""_s));
    EXPECT_FALSE(GravaConfigCartorio(conexao(), 0, u"ABC"_s));
    ASSERT_EQ(ContasCartorio(conexao()).size(), 1u);
    // Written directly because GravaConfigCartorio refuses an account without a code, so it cannot
    // produce this half-configured state.
    exec("update TB_PARAMETRO set CONTEUDO = '9001' where INFORMACAO = 'CARTORIO_CONTA_CREDITO'");
    EXPECT_EQ(GeraArquivoCartorio(conexao(), opcoes()).Mensagem, u"Código do Apresentante não configurado!");
    ASSERT_TRUE(GravaConfigCartorio(conexao(), 9001, u"abc"_s));
    // The code was given as "abc" and is stored in capitals.
    EXPECT_EQ(LeConfigCartorio(conexao()).Apresentante, u"ABC");
    EXPECT_EQ(QuantidadePendentesCartorio(conexao()), 2);
    // A sending date takes a title out of the pending ones, so a valid configuration alone does
    // not produce a file.
    exec("update TB_CTAREC_BOLETO set DT_ENVIO_CARTORIO = '2026-12-01'");
    EXPECT_EQ(GeraArquivoCartorio(conexao(), opcoes()).Mensagem, u"Nenhum registro para envio!");
    // Pending titles that the title query's joins all leave out: nothing written.
    exec("update TB_CTAREC_BOLETO set DT_ENVIO_CARTORIO = null");
    // Customer 8888 is meant to have no row, so the titles still count as pending but yield no
    // record.
    exec("update TB_CONTA_RECEBER set ID_CLIENTE = 8888 where ID_CTAREC in (11, 14)");
    EXPECT_EQ(GeraArquivoCartorio(conexao(), opcoes()).Mensagem, u"Nenhum registro para envio!");
    EXPECT_TRUE(arquivos().isEmpty());
}

// Two districts: two blocks, the second with the next number; both titles marked; the sequence advanced
// by two; a second generation of the day takes the next digit.
TEST_F(CartorioDb, TwoDistrictsGiveTwoBlocks)
{
    ASSERT_TRUE(GravaConfigCartorio(conexao(), 9001, u"ABC"_s));
    const TArquivoCartorio r = GeraArquivoCartorio(conexao(), opcoes());
    ASSERT_EQ(r.Resultado, TResultadoCartorio::Gerado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Caminho, QDir(programa()).filePath(u"CARTORIO_EXPRESSO/BABC3112.261"_s));
    EXPECT_EQ(r.Blocos, 2);
    const QStringList l = linhas(r.Caminho);
    // Two blocks of three lines each: header 0, title 1 and trailer 9, hence "019019" below.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0].left(1) + l[1].left(1) + l[2].left(1) + l[3].left(1) + l[4].left(1) + l[5].left(1),
              u"019019");
    // The remittance number starts at 61, after 1 + 3 + 40 + 8 + 9 characters. Each block takes
    // its own number.
    EXPECT_EQ(l[0].mid(61, 6), u"000005");
    EXPECT_EQ(l[3].mid(61, 6), u"000006");
    EXPECT_EQ(l[0].mid(92, 7), u"9001   ");
    EXPECT_EQ(l[3].mid(92, 7), u"9002   ");
    // Line numbers restart in each block: the second header is 0001 again and its trailer 0003.
    EXPECT_EQ(l[3].right(4), u"0001");
    EXPECT_EQ(l[5].right(4), u"0003");
    // The CPF debtor: "002" and the CPF right-aligned; the 17-character number as its last 15.
    EXPECT_EQ(l[1].mid(342, 17), u"00200012345678909");
    EXPECT_EQ(l[1].mid(198, 15), u"345678901234567");
    // A CNPJ debtor is introduced by "001", and the 14 digits fill the field without padding.
    EXPECT_EQ(l[4].mid(342, 17), u"00198765432000110");
    // The parameter holds the next number to use: 5 plus two blocks.
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NUMERO_SEQ_REMESSA_CARTORIO' and "
                 "ID_FUNCIONARIO = 0"),
              u"7");
    EXPECT_EQ(le("select count(*) from TB_CTAREC_BOLETO where DT_ENVIO_CARTORIO = '2026-12-31'"), u"2");
    EXPECT_EQ(QuantidadePendentesCartorio(conexao()), 0);

    // Clearing the marks makes both titles pending again, so the second run of the same day has
    // something to send and must choose .262.
    exec("update TB_CTAREC_BOLETO set DT_ENVIO_CARTORIO = null");
    EXPECT_EQ(GeraArquivoCartorio(conexao(), opcoes()).Resultado, TResultadoCartorio::Gerado);
    EXPECT_EQ(arquivos(), (QStringList{u"BABC3112.261"_s, u"BABC3112.262"_s}));
}

// A tenth generation of one day is refused: nothing marked, no number consumed.
TEST_F(CartorioDb, TenthFileOfTheDayIsRefused)
{
    ASSERT_TRUE(GravaConfigCartorio(conexao(), 9001, u"ABC"_s));
    // Opening a QFile does not create folders, so the folder has to exist before the loop.
    QDir().mkpath(QDir(programa()).filePath(u"CARTORIO_EXPRESSO"_s));
    // Empty files named .261 to .269 are enough to use up the day's digits, so the limit follows
    // from the files present in the folder.
    for (int n = 1; n <= 9; ++n) {
        QFile f(QDir(programa()).filePath(u"CARTORIO_EXPRESSO/BABC3112.26%1"_s.arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const TArquivoCartorio r = GeraArquivoCartorio(conexao(), opcoes());
    EXPECT_EQ(r.Resultado, TResultadoCartorio::LimiteDoDia);
    EXPECT_EQ(r.Mensagem,
              u"Os nove arquivos do cartório de hoje já foram gerados.\rGere os próximos amanhã."_s);
    // The refusal must come without database changes: the titles stay unsent and the sequence
    // remains at 5, ready for the next day.
    EXPECT_EQ(le("select count(*) from TB_CTAREC_BOLETO where DT_ENVIO_CARTORIO is not null"), u"0");
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NUMERO_SEQ_REMESSA_CARTORIO' and "
                 "ID_FUNCIONARIO = 0"),
              u"5");
    EXPECT_EQ(arquivos().size(), 9);
}

// A trigger failing the second title: nothing marked, no number consumed, no file.
TEST_F(CartorioDb, FailureLeavesNothing)
{
    ASSERT_TRUE(GravaConfigCartorio(conexao(), 9001, u"ABC"_s));
    // The division by zero fires only when title 14 gets its sending date, so title 11, of the
    // other district, can be processed normally before the failure.
    exec("create or alter trigger TR_TESTE_FALHA_CARTORIO for TB_CTAREC_BOLETO active before update as "
         "declare variable x integer; begin if (new.ID_CTAREC = 14 and new.DT_ENVIO_CARTORIO is not null) "
         "then "
         "x = 1 / 0; end");
    // A database error reaches the caller as an exception and not as a value of Resultado.
    EXPECT_ANY_THROW(GeraArquivoCartorio(conexao(), opcoes()));
    // Dropped before the checks so that it does not affect later tests.
    exec("drop trigger TR_TESTE_FALHA_CARTORIO");
    EXPECT_EQ(le("select count(*) from TB_CTAREC_BOLETO where DT_ENVIO_CARTORIO is not null"), u"0");
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NUMERO_SEQ_REMESSA_CARTORIO' and "
                 "ID_FUNCIONARIO = 0"),
              u"5");
    // The file must go as well: left behind, it would hold titles the database still lists as
    // pending and would occupy a digit of the day.
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u',').toStdString();
}

TEST_F(CartorioDb, ResultsOfThePeriod)
{
    // Simulates the registry's answer for title 14 only.
    exec("update TB_CTAREC_BOLETO set NUMERO_PROTOCOLO_CARTORIO = 'P1', TIPO_OCORRENCIA_CARTORIO = '2', "
         "DT_PROTOCOLO_CARTORIO = '2026-12-10', COD_IRREGUL_CARTORIO = '00' where ID_CTAREC = 14");
    // The period includes its last day: the protocol date 10/12 is found with an end of 10/12,
    // while a period starting on 11/12 finds nothing.
    auto r = RetornoCartorio(conexao(), QDate(2026, 12, 1), QDate(2026, 12, 10));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].DescricaoOcorrencia, u"Protestado");
    EXPECT_EQ(r[0].Cliente, u"Comércio Beta Ltda");
    EXPECT_TRUE(RetornoCartorio(conexao(), QDate(2026, 12, 11), QDate(2026, 12, 31)).empty());
    // Both titles still have no sending date, so recording an answer does not by itself remove a
    // title from the pending list.
    EXPECT_EQ(PendentesCartorio(conexao()).size(), 2u);
}
